// The runner plays the repair check (content/kits/levels/repair_kit.h) with its committed input
// script (tests/data/scripts/repair.input), headless on a 1920 x 1080 screen: the car is washed,
// the plate cut and swept off, the tyre pumped; the hammer knocks the dent out, the crack is glued
// and swept; both wrenches swap the engine, the cap comes off, the petrol goes in and the cover
// comes back. The scene reaches its "done" once, without an error line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/checks/levels/repair/repair_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

constexpr int kHammerShot = 1382, kEngineShot = 3203, kFrames = 3520;

class RepairCheckRun : public test_support::RunnerTest {
 protected:
  RepairCheckRun() : RunnerTest("repair-check") { shotsOnly = true; }
  static Color32 At(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(RepairCheckRun, TheScriptRepairsBodyHoodAndEngine) {
  Play("RepairCheck", "repair.input", kFrames, {kHammerShot, kEngineShot});
  EXPECT_EQ(log.Count(content::repair::kDone), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_EQ(log.Count("ran already"), 0);  // every tool reported its end once
  EXPECT_EQ(log.Count("play sound:放上锤子"), 1);
  EXPECT_GE(log.Count("play sound:敲引擎"), 3);
  EXPECT_EQ(log.Count("play sound:车引擎发动"), 1);

  // Half way through the circling the dent is half faded: its red lies midway between the
  // dent's and the hood's (both seen through the faint circling pad).
  const Texture2D hammer = Picture(kHammerShot);
  const Color32 dent = At(hammer, content::repair::kDent + Vector2{0, 60});
  const Color32 hood = At(hammer, content::repair::kDent + Vector2{170, 0});
  const int full = content::repair::kDentColour.r, none = content::repair::kHoodColour.r;
  EXPECT_GT(hood.r, none - 10);
  EXPECT_LT(std::abs(dent.r - (full + hood.r) / 2), 30) << int{dent.r} << " vs " << int{hood.r};

  const Texture2D engine = Picture(kEngineShot);
  EXPECT_TRUE(Near(At(engine, content::repair::kEngine), content::repair::kNewEngineColour));
}

}  // namespace
