// The runner plays the pop-up check (content/kits/levels/part_pop_up.h) with its committed input
// script (tests/data/scripts/pop_up.input), headless on a 1920 x 1080 screen: the wrench takes the
// part's three screws out one by one and the pop-up closes once, leaving the scene behind it.
#include <gtest/gtest.h>

#include "content/checks/levels/repair/pop_up_check.h"
#include "content/kits/levels/screw_kit.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class PopUpCheckRun : public test_support::RunnerTest {
 protected:
  PopUpCheckRun() : RunnerTest("pop-up-check") { shotsOnly = true; }
  static Color32 At(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(PopUpCheckRun, TheWrenchTakesEveryScrewOutAndThePopUpClosesOnce) {
  Play("PopUpCheck", "pop_up.input", 1400, {150, 1390});
  EXPECT_EQ(log.Count(content::pop_up::kFinished), 1);
  EXPECT_EQ(log.Count("play sound:弹出框"), 1);
  EXPECT_EQ(log.Count("play sound:飞入飞出"), 3);  // each screw flies out

  const Texture2D open = Picture(150), done = Picture(1390);
  // Open: the panel, the part, every screw in place (its head just above its slot mark).
  EXPECT_TRUE(Near(At(open, {-700, -380}), content::pop_up::kPanelColour));
  EXPECT_TRUE(Near(At(open, {-200, 120}), content::pop_up::kPartColour));
  for (const float x : {-400.0f, 0.0f, 400.0f})
    EXPECT_TRUE(Near(At(open, {x, 165}), content::kScrewHeadColour)) << x;
  // Closed: the panel has gone.
  EXPECT_FALSE(Near(At(done, {-200, 120}), content::pop_up::kPartColour));
  EXPECT_FALSE(Near(At(done, {-700, -380}), content::pop_up::kPanelColour));
}

}  // namespace
