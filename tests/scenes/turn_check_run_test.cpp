// The turn check scene (content/checks/interaction/controls/turn_check.h) with its committed input
// script (tests/data/scripts/turn_check.input): fed frame by frame as the runner feeds it, the dial
// ends at 60, the knob's text says "90", the rub area finished the job (bar hidden, wheel
// turned), the hold button is full and the star burst; played by the runner headless, the last
// screenshot looks like its reference picture (tests/data/reference/turn_check.png; a pixel counts
// as different beyond 8 per channel, and up to 1 % may differ). UPDATE_REFERENCE=1 rewrites the
// reference: look at it before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/input_script.h"
#include "content/checks/interaction/controls/turn_check.h"
#include "content/scenes.h"
#include "interaction/controls/touch_pads.h"
#include "interaction/controls/turning_controls.h"
#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

constexpr int kFrames = 480, kShot = 470;

fs::path Script(const std::string& name) {
  return fs::path(TESTS_SOURCE_DIR) / "data/scripts" / name;
}
fs::path Reference(const std::string& name) {
  return fs::path(TESTS_SOURCE_DIR) / "data/reference" / name;
}

class TurnCheckScript : public test_support::SceneRunTest {
 protected:
  void SetUp() override {
    auto loaded = app::InputScript::Load(Script("turn_check.input"));
    ASSERT_TRUE(loaded) << loaded.error();
    script.emplace(std::move(*loaded));
    content::RegisterScenes(world());
    world().scenes().LoadScene("TurnCheck");
  }
  void PlayTo(int last) {
    for (; frame <= last; ++frame) {
      script->Feed(frame);
      StepFrames(1);
    }
  }
  template <class T>
  static T* Find(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }

  std::optional<app::InputScript> script;
  int frame = 1;
};

TEST_F(TurnCheckScript, EveryControlEndsWhereTheScriptLeavesIt) {
  PlayTo(39);  // the dial let go at about 46 degrees, its snap over
  auto* dial = Find<game::TurntableCtrl>("Dial");
  EXPECT_EQ(dial->valueIndex, 2);
  EXPECT_TRUE(test_support::SameAngle(dial->rotateSlot->localEulerAngles().z, 60));

  PlayTo(60);
  EXPECT_EQ(Find<Text>("Angle")->text(), "90");
  EXPECT_TRUE(log.Contains("y <=0 :270"));  // right of its centre

  PlayTo(175);
  auto* rub = Find<game::RotatingTouchControl>("RubArea");
  EXPECT_TRUE(rub->isFinish);
  // Ten counts: faded out, the control no longer catches the pointer, so the eleventh move
  // leaves it.
  EXPECT_NEAR(rub->completion, 1, 1e-4f);
  // Each count ends the wheel's running turn where it stands: nearly ten turns of 10 degrees.
  const float wheel = GameObject::Find("Canvas/Wheel")->transform()->localEulerAngles().z;
  EXPECT_GT(wheel, 250);
  EXPECT_LT(wheel, 290);

  PlayTo(kFrames);
  EXPECT_FALSE(game::ProgressBar::Instance()->isShowing);
  auto* hold = Find<game::TouchBtn>("HoldButton");
  EXPECT_GE(hold->value, 1);
  EXPECT_EQ(Find<Image>("HoldButton/Fill")->fillAmount(), 1);
  auto* star = Find<game::ClickBoom>("Star");
  EXPECT_TRUE(star->isTrigger);
  EXPECT_EQ(star->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_EQ(log.Count("play sound:星星"), 1);
  // (The shared bar's builder logs one error of its own about its sparkle's rect.)
  for (const LogRecord& r : log.Records()) {
    const bool barBuilder = r.text.find("'Sparkle'") != std::string::npos;
    EXPECT_TRUE(barBuilder || r.level != LogLevel::Error) << r.text;
  }
}

class TurnCheckRun : public test_support::RunnerTest {
 protected:
  TurnCheckRun() : RunnerTest("turn-check") { shotsOnly = true; }
};

TEST_F(TurnCheckRun, TheLastPictureLooksLikeItsReference) {
  Play("TurnCheck", "turn_check.input", kFrames, {kShot});
  const Texture2D actual = Picture(kShot);
  const fs::path reference = Reference("turn_check.png");
  if (const char* update = std::getenv("UPDATE_REFERENCE"); update && std::string(update) == "1") {
    fs::copy_file(Shot(kShot), reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << reference << "; look at it before committing it";
  }
  Texture2D expected;
  ASSERT_TRUE(ImageCodec::ReadFile(reference, expected)) << reference;
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  const std::size_t off = test_support::PixelsApart(actual, expected);
  if (off > actual.pixels().size() / 100) {
    const fs::path drawn = fs::temp_directory_path() / "turn_check_drawn.png";
    fs::copy_file(Shot(kShot), drawn, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << off << " pixels differ (at most 1 % may); the picture drawn is " << drawn;
  }
  EXPECT_EQ(log.Count("RotatingTouchControl enter"), 1);
}

}  // namespace
