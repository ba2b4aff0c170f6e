// The wash check (content/kits/levels/wash_kit.h) with its committed input script
// (tests/data/scripts/wash.input: the machine over the four patches, three roller sweeps, the water
// gun rubbed over the car): fed frame by frame as the runner feeds it (the bar in each phase, the
// clean car, one finish), and played by the runner headless (the thinned foam under the roller, the
// clean car at the end).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/levels/cleaning/foam_check.h"
#include "content/checks/levels/cleaning/wash_check.h"
#include "content/scenes.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/foam.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/ui/controls/slider.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;
using namespace content::wash;

constexpr int kFrames = 760, kRollerShot = 390, kCleanShot = 740, kRubbing = 480;

class WashScript : public test_support::SceneRunTest {};

TEST_F(WashScript, EachPhaseFillsTheBarAndTheWashFinishesOnce) {
  // The bar where it rests in each phase: a quarter per foamed patch (the machine finishes as it
  // foams the last, and its bar hides), from zero for the roller, a third per sweep.
  struct Sample {
    int frame;
    float bar;
  };
  const Sample samples[] = {{61, 0.25f}, {75, 0.5f},       {90, 0.75f},
                            {124, 0},    {275, 4 / 12.0f}, {355, 8 / 12.0f}};
  auto loaded = app::InputScript::Load(fs::path(TESTS_SOURCE_DIR) / "data/scripts/wash.input");
  ASSERT_TRUE(loaded) << loaded.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("WashCheck");
  game::QingJieGame2* wash = nullptr;  // once the scene is built
  float rubbing = 0;
  bool cleanWhileRolling = false;
  for (int frame = 1; frame <= kFrames; ++frame) {
    loaded->Feed(frame);
    StepFrames(1);
    if (!wash) wash = FindObjectOfType<game::QingJieGame2>();
    const float bar = game::ProgressBar::Instance()->slider->value();
    for (const Sample& sample : samples) {
      if (frame == sample.frame) {
        EXPECT_NEAR(bar, sample.bar, 1e-4) << frame;
      }
    }
    if (frame == kRubbing) rubbing = bar;
    if (frame == kRollerShot) cleanWhileRolling = wash->qingJieHou->activeSelf();
  }
  EXPECT_GT(rubbing, 0.1f);  // the water gun's tenths
  EXPECT_LT(rubbing, 1);
  EXPECT_TRUE(cleanWhileRolling);
  ASSERT_TRUE(wash);
  for (int i = 0; i < wash->paoPaoPack->childCount(); ++i)
    EXPECT_EQ(
        wash->paoPaoPack->GetChild(i)->gameObject()->GetComponent<game::PaoPaoItemDisplay>()->score,
        3);
  EXPECT_GE(wash->shuiQiangDragItem->floatValue, 1);
  EXPECT_EQ(log.Count(kWashed), 1);
}

class WashRun : public test_support::RunnerTest {
 protected:
  WashRun() : RunnerTest("wash") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(WashRun, TheRollerThinsTheFoamAndTheCarEndsClean) {
  Play("WashCheck", "wash.input", kFrames, {kRollerShot, kCleanShot});
  EXPECT_EQ(log.Count(kWashed), 1);
  const Texture2D rolling = Picture(kRollerShot), clean = Picture(kCleanShot);
  for (const float x : kPatchXs) {
    const Color32 foam = Pixel(rolling, {x, kCarY - 60});
    // Thinned foam: neither the white of full foam nor the bare car.
    EXPECT_FALSE(test_support::Near(foam, content::kFoamColour)) << x;
    EXPECT_FALSE(test_support::Near(foam, kCleanColour)) << x;
    EXPECT_TRUE(test_support::Near(Pixel(clean, {x, kCarY - 60}), kCleanColour)) << x;
  }
}

}  // namespace
