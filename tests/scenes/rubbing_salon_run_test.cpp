// The rubbing salon scene (content/game/rubbing_salon.h) played by the runner headless with its
// input script (tests/data/scripts/rub.input): the worn hair h1, then h2 chosen and combed in while
// h1 is rubbed away, then the shoe s2, and the finish. Halfway through the combing both hairs show
// in parts; at the end only h2 and s2 are worn. Both pictures look like their references
// (tests/data/reference/rub_rubbing.png and rub_done.png; UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr int kRubbing = 150, kDone = 400;
// The hair's box on the screen, and its two colours.
constexpr int kX0 = 380, kY0 = 590, kX1 = 640, kY1 = 850;
constexpr Color32 kBrown{150, 80, 40, 255}, kYellow{250, 215, 60, 255};

class RubbingSalonRun : public test_support::RunnerTest {
 protected:
  RubbingSalonRun() : RunnerTest("rubbing-salon") {}
  int Pixels(const Texture2D& picture, Color32 colour) {
    return Count(picture, kX0, kY0, kX1, kY1, [colour](Color32 c) {
      return std::abs(c.r - colour.r) < 20 && std::abs(c.g - colour.g) < 20 &&
             std::abs(c.b - colour.b) < 20;
    });
  }
};

TEST_F(RubbingSalonRun, TheCombRubsTheNewHairInAndTheOutfitIsStored) {
  Play("RubbingSalon", "rub.input", 420, {kRubbing, kDone});
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h2}&{Shoe|s2}&");
  EXPECT_EQ(log.Count("play sound:变身音效"), 1);
  EXPECT_GE(log.Count("play sound:换装小件"), 2);  // the revealed hair and the shoe

  const Texture2D rubbing = Picture(kRubbing);
  EXPECT_GT(Pixels(rubbing, kBrown), 2000);   // the old hair not yet rubbed away
  EXPECT_GT(Pixels(rubbing, kYellow), 2000);  // the new one coming in
  const Texture2D done = Picture(kDone);
  EXPECT_EQ(Pixels(done, kBrown), 0);
  EXPECT_GT(Pixels(done, kYellow), 10000);
  test_support::ExpectLooksLikeReference(Shot(kRubbing), "rub_rubbing.png");
  test_support::ExpectLooksLikeReference(Shot(kDone), "rub_done.png");
}

}  // namespace
