// The cutting check (content/checks/levels/kitchen/cutting_check.h) with its committed input script
// (tests/data/scripts/cut.input: the arrow rows swept, the first line traced with a short lift,
// the second cancelled by a long lift and traced again, the piece cut, Chop and Swish tapped):
// fed frame by frame as the runner feeds it (every finish once, the cancelled line first among
// the scissors' targets while they rest at home), and played by the runner headless (the
// scissors on the line while tracing, both lines cut and the carrot chopped at the end).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/levels/kitchen/cutting_check.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "levels/kitchen/cutting.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;
using namespace content::cutting;

constexpr int kFrames = 2000, kTraceShot = 1285, kDoneShot = 1980;
constexpr int kCancelled = 1500;  // the second line's long lift has sent the scissors home

class CuttingScript : public test_support::SceneRunTest {};

TEST_F(CuttingScript, EveryGameFinishesOnceAndTheCancelledLineIsCutOnItsRetry) {
  auto loaded = app::InputScript::Load(fs::path(TESTS_SOURCE_DIR) / "data/scripts/cut.input");
  ASSERT_TRUE(loaded) << loaded.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("CuttingCheck");
  bool homeFirst = false, cutWhileHome = true;
  for (int frame = 1; frame <= kFrames; ++frame) {
    loaded->Feed(frame);
    StepFrames(1);
    if (frame != kCancelled) continue;
    auto* flow = FindObjectOfType<CuttingCheckFlow>();
    game::DragItem* scissors = flow->scissors.get();
    game::HuaXianCaiJianAnim* second = flow->lines->huaXianCaiJianAnims[1].get();
    homeFirst = scissors->transform()->parent() == scissors->oldParent.get() &&
                !scissors->targetTrans().empty() &&
                scissors->targetTrans().front().get() == second->transform();
    cutWhileHome = log.Count(kLineCutLog) != 1;
  }
  EXPECT_TRUE(homeFirst);
  EXPECT_FALSE(cutWhileHome);  // only the first line was cut by then
  for (const char* end : {kFruitsCut, kSnipped, kLinesCut, kPieceCut, kChopped})
    EXPECT_EQ(log.Count(end), 1) << end;
  EXPECT_EQ(log.Count(kLineCutLog), 2);
  EXPECT_EQ(log.Count("play sound:切"), 3);
}

class CuttingRun : public test_support::RunnerTest {
 protected:
  CuttingRun() : RunnerTest("cutting") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(CuttingRun, TheScissorsTraceTheLineAndEverythingEndsCut) {
  Play("CuttingCheck", "cut.input", kFrames, {kTraceShot, kDoneShot});
  const Texture2D trace = Picture(kTraceShot), done = Picture(kDoneShot);
  const auto scissors = [](Color32 c) { return test_support::Near(c, {242, 140, 76, 255}); };
  // Held in the cutter a third of the way along the first line: its two orange finger loops.
  EXPECT_GT(Count(trace, 470, 340, 590, 440, scissors), 1200);
  for (const float y : kLineYs)
    EXPECT_TRUE(test_support::Near(Pixel(done, {(kLineFromX + kLineToX) / 2, y}), kLineCut)) << y;
  EXPECT_FALSE(
      test_support::Near(Pixel(trace, {(kLineFromX + kLineToX) / 2, kLineYs[0]}), kLineCut));
  EXPECT_TRUE(test_support::Near(Pixel(done, kCarrot), kCarrotChopped));
}

}  // namespace
