// The baking check (content/checks/levels/kitchen/bake_check.h) played with its committed input
// script (tests/data/scripts/bake.input) on a 1920 x 1080 screen: through the runner, headless,
// against its reference pictures (the oven lit with its door shut, the dough half rolled), and
// frame by frame as the runner feeds it, with the sounds recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/input_script.h"
#include "content/checks/levels/kitchen/bake_check.h"
#include "content/scenes.h"
#include "levels/kitchen/baking.h"
#include "platform/audio/recorder.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;
using namespace content::bake_check;

// Plays one 1250-frame script through two fixtures. BakeCheckRun lets the runner play it, then
// counts log lines and matching pixels in two pictures, so Play has to come before those checks.
// BakeCheckScript steps the world itself, because the test has to know the frame at which the
// oven's loop first stops. Frame numbers, tap script and shot frames belong together: a change to
// the script's timing can move the moments that 150 and 1030 are meant to catch.
constexpr int kFrames = 1250;
constexpr int kOvenShot = 150, kDoughShot = 1030;
constexpr const char* kGames[] = {"oven", "knob", "sieve", "dough"};

class BakeCheckRun : public test_support::ReferenceRunTest {
 protected:
  BakeCheckRun() : ReferenceRunTest("bake-check") { shotsOnly = true; }
  // Canvas positions are measured from the screen's centre and picture pixels from its corner, so
  // (-100, 50) becomes (860, 590). Y is added, not flipped: picture rows count upwards too.
  static int X(Vector2 p) { return 960 + int(p.x); }
  static int Y(Vector2 p) { return 540 + int(p.y); }
  static bool Lamp(Color32 c) { return c.r > 230 && c.g > 190 && c.g < 235 && c.b < 90; }
  static bool DoorShut(Color32 c) { return Near(c, {64, 69, 77, 255}); }
  static bool Dough(Color32 c) { return Near(c, {245, 217, 153, 255}); }
  static bool Pin(Color32 c) { return Near(c, {153, 102, 51, 255}); }
  // Each colour channel may differ by at most 19 and alpha is ignored; red 64 of the shut door
  // accepts 45 to 83.
  static bool Near(Color32 c, Color32 want) {
    return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 &&
           std::abs(c.b - want.b) < 20;
  }
};

TEST_F(BakeCheckRun, EveryGameFinishesInTurnWithTheOvenLitAndTheDoughRolled) {
  Play("BakeCheck", "bake.input", kFrames, {kOvenShot, kDoughShot});
  // Exactly one line per game, so a game that never ends fails, and so does one that reports its
  // end twice.
  for (const char* game : kGames)
    EXPECT_EQ(log.Count(std::string("BakeCheck: ") + game + " done"), 1) << game;
  EXPECT_EQ(log.Count("play sound:冰箱门"), 2);

  const Texture2D oven = Picture(kOvenShot);
  // The box is 60 x 60, about 3600 pixels, so a few hundred may miss the lamp's colour.
  EXPECT_GT(Count(oven, X(kLamp) - 30, Y(kLamp) - 30, X(kLamp) + 30, Y(kLamp) + 30, Lamp), 3000);
  EXPECT_GT(Count(oven, X(kOven) - 100, Y(kOven) - 80, X(kOven) + 100, Y(kOven) + 80, DoorShut),
            30000);
  ExpectLikeReference(kOvenShot, "bake_check_oven.png");

  // Half rolled: the second, wider picture, the pin at the bottom.
  const Texture2D dough = Picture(kDoughShot);
  // This 20 px box lies 85 to 105 px left of the dough's centre, so it fills with dough colour
  // only if the picture reaches that far out.
  EXPECT_GT(Count(dough, X(kDough) - 105, Y(kDough) - 10, X(kDough) - 85, Y(kDough) + 10, Dough),
            300);
  EXPECT_GT(
      Count(dough, X(kPinDown) - 100, Y(kPinDown) - 10, X(kPinDown) + 100, Y(kPinDown) + 10, Pin),
      3000);
  ExpectLikeReference(kDoughShot, "bake_check_dough.png");
}

class BakeCheckScript : public test_support::SceneRunTest {
 protected:
  test_support::MediaFakes fakes;
};

TEST_F(BakeCheckScript, TheOvensLoopPlaysOnlyWhileTheOvenRuns) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/bake.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("BakeCheck");
  std::int64_t stoppedAt = -1;
  for (int frame = 1; frame <= kFrames; ++frame) {
    // The frame's input goes in before the step that is to see it; frames count from 1.
    script->Feed(frame);
    // The loop runs on after the stop is found, so a second start later in the script would still
    // break the count of one below.
    StepFrames(1);
    if (stoppedAt < 0 &&
        fakes.audio->Count(RecordingAudio::Kind::Stop, game::KaoXiangCtrl::kLoopSound) > 0)
      stoppedAt = frame;
  }
  using Kind = RecordingAudio::Kind;
  EXPECT_EQ(fakes.audio->Count(Kind::Start, game::KaoXiangCtrl::kLoopSound), 1);
  EXPECT_GT(stoppedAt, 0);
  for (const AudioRecord& r : fakes.audio->Of(Kind::Start)) {
    if (r.name == game::KaoXiangCtrl::kLoopSound) {
      EXPECT_LT(r.frame, stoppedAt);
    }
  }
}

}  // namespace
