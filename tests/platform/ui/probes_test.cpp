// The shared test probes: what they read where a picture has no group or is gone, which play
// lines they count, and that a tap by object or path reaches the button.
#include "tests/support/platform/probes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::GroupAlphaOf;

class ProbesTest : public test_support::WorldTest {
 protected:
  // Each test starts with one picture that has its own group at alpha 0.25 and one without any
  // group, both directly under the canvas.
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    faded = Build([&] { return ui::Group("Faded", canvas); });
    faded->SetAlpha(0.25f);
    plain = Build([&] { return ui::Rect("Plain", canvas); });
  }
  Canvas* canvas = nullptr;
  CanvasGroup* faded = nullptr;
  RectTransform* plain = nullptr;
};

TEST_F(ProbesTest, AlphaReadsTheOwnGroupAndNoGroupAsFullOnlyWhereAllowed) {
  // The same group is read through a component, an object, a reference and a path; each way has to
  // end at the same 0.25.
  EXPECT_FLOAT_EQ(AlphaOf(faded), 0.25f);
  EXPECT_FLOAT_EQ(GroupAlphaOf(faded->gameObject()), 0.25f);
  EXPECT_FLOAT_EQ(AlphaOf(Ref<Transform>(faded->transform())), 0.25f);
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/Faded"), 0.25f);
  // A child under the faded group has no group of its own: its own alpha is still full.
  auto* child = Build([&] { return ui::Rect("Child", faded); });
  EXPECT_FLOAT_EQ(AlphaOf(child), 1);
  // GroupAlpha takes the parent's group into account and gives 0.25, where AlphaOf above looks
  // only at the object itself and gives 1.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(child->gameObject()), 0.25f);

  EXPECT_FLOAT_EQ(AlphaOf(plain), 1);
  // Starts at 0 so that the -1 checked below can only come from the reader, which returns it after
  // failing the test.
  float read = 0;
  EXPECT_NONFATAL_FAILURE(read = GroupAlphaOf(plain), "has no CanvasGroup");
  EXPECT_EQ(read, -1);
}

TEST_F(ProbesTest, AMissingObjectFailsTheTestWhicheverReaderAsks) {
  // Taken while the object still exists; it must notice the destruction that follows.
  Ref<Transform> gone(faded->transform());
  // Destroyed at once, so that both the reference and the path lookup find nothing in the very
  // next lines.
  DestroyImmediate(faded->gameObject());
  float read = 0;
  EXPECT_NONFATAL_FAILURE(read = AlphaOf(gone), "no object");
  EXPECT_EQ(read, -1);
  EXPECT_NONFATAL_FAILURE(read = GroupAlphaOf(gone), "no object");
  EXPECT_EQ(read, -1);
  EXPECT_NONFATAL_FAILURE(read = AlphaOf("Canvas/Faded"), "no object at Canvas/Faded");
  EXPECT_EQ(read, -1);
}

TEST_F(ProbesTest, SoundsAreCountedFromTheLogOrTheRecorder) {
  for (const char* line : {"play sound:ok", "play sound:okay", "play sound:ok", "sound:ok"})
    Log::Info(line);
  // Matches by the beginning of the name, so "okay" counts too and makes three. The bare
  // "sound:ok" line is not a play line and is left out of each count.
  EXPECT_EQ(test_support::SoundCount(log, "ok"), 3);  // "okay" begins with it
  EXPECT_EQ(test_support::ExactSoundCount(log, "ok"), 2);
  EXPECT_EQ(test_support::ExactSoundCount(log, "okay"), 1);
  EXPECT_EQ(test_support::SoundCount(log, "no"), 0);

  auto recorder = std::make_shared<RecordingAudio>();
  Audio::UseBackend(recorder);
  Audio::Play("ding");
  Audio::Play("ding");
  Audio::Play("dong");
  EXPECT_EQ(test_support::SoundCount(*recorder, "ding"), 2);
  // The recorder is matched by the whole name, unlike the log: "din" does not find "ding".
  EXPECT_EQ(test_support::SoundCount(*recorder, "din"), 0);
  // The backend is set for the whole Audio class, so it is taken out again and the recorder does
  // not stay in use after this test.
  Audio::UseBackend(nullptr);
}

TEST_F(ProbesTest, TapsReachTheButtonByObjectOrPath) {
  int clicks = 0;
  auto* button = Build([&] { return ui::Button("Ok", canvas, {300, 0}, {160, 80}); });
  button->onClick.AddListener([&] { ++clicks; });
  test_support::Pointer finger;
  test_support::TapOn(button, finger);
  test_support::TapOn(button->gameObject(), finger);
  // This form takes no pointer from the caller. Each of the four taps must give exactly one click.
  test_support::TapOn(Ref<Button>(button));
  test_support::TapOn("Canvas/Ok", finger);
  EXPECT_EQ(clicks, 4);
  EXPECT_NONFATAL_FAILURE(test_support::TapOn("Canvas/None", finger), "no object at Canvas/None");
  // The failed tap is reported as a test failure and presses nothing, so the count stays at four.
  EXPECT_EQ(clicks, 4);
}

}  // namespace
