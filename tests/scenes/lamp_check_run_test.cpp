// The runner plays the lamp check (content/kits/levels/car_lamp.h) with its committed input script
// (tests/data/scripts/lamp.input), headless on a 1920 x 1080 screen: three sweeps take the cover
// off and swap the bulb, and the game ends once, its panel gone.
#include <gtest/gtest.h>

#include "content/checks/levels/repair/lamp_check.h"
#include "content/kits/levels/part_pop_up.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class LampCheckRun : public test_support::RunnerTest {
 protected:
  LampCheckRun() : RunnerTest("lamp-check") { shotsOnly = true; }
  static Color32 At(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(LampCheckRun, ThreeSweepsSwapTheBulbAndTheGameEndsOnce) {
  Play("LampCheck", "lamp.input", 600, {340, 590});
  EXPECT_EQ(log.Count(content::lamp::kFinished), 1);
  EXPECT_EQ(log.Count("play sound:飞入"), 1);      // the cover off
  EXPECT_EQ(log.Count("play sound:螺丝落下"), 2);  // the old bulb out, the new one in

  const Texture2D swap = Picture(340), done = Picture(590);
  EXPECT_TRUE(Near(At(swap, content::lamp::kLamp), content::lamp::kNewBulb));
  EXPECT_TRUE(Near(At(swap, {-700, -380}), content::pop_up::kPanelColour));
  EXPECT_FALSE(Near(At(done, {-700, -380}), content::pop_up::kPanelColour));
  EXPECT_FALSE(Near(At(done, content::lamp::kLamp), content::lamp::kNewBulb));
}

}  // namespace
