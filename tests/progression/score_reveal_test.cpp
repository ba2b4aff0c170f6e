// The three-digit score reveal: which digit each wheel stops on, when each stops, and the loop
// sound's 3.2 s.
#include "progression/scoreboards/score_reveal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/picture_cycles.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/timeline.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::kFrame;

// A digit: a two-frame spin "Spin" (inactive) and ten still pictures.
ScoreAnimItem* Digit(Component* parent, const std::string& name) {
  RectTransform* root = ui::Rect(name, parent);
  auto* item = root->gameObject()->AddComponent<ScoreAnimItem>();
  RectTransform* spin = ui::Rect("Spin", root);
  ui::Rect("A", spin);
  ui::Rect("B", spin);
  auto* frames = spin->gameObject()->AddComponent<UIFrameAnim>();
  frames->EditorInit();
  // With autoStart off and the spin object inactive, a wheel turns only when a test or Play starts
  // it.
  frames->autoStart = false;
  spin->gameObject()->SetActive(false);
  item->frame = frames;
  // The pictures are added in order from 0 to 9, so an index in displayArray is the digit itself.
  // Shown relies on this.
  for (int d = 0; d < 10; ++d)
    item->displayArray.emplace_back(ui::Rect(std::to_string(d), root)->gameObject());
  return item;
}

class ScoreRevealTest : public test_support::TimelineTest {
 protected:
  // The recording backend and the looping clip are in place before the reveal is built, so its
  // sounds are captured from the start. The fixture makes the recorder as a member, so it already
  // exists here.
  void SetUp() override {
    Audio::UseBackend(audio);
    Audio::AddClip(AudioClip(std::string(ScoreAnim::kLoopSound), /*loop=*/true));
    reveal = Build([] {
      RectTransform* root = ui::Rect("Reveal", ui::ScreenCanvas());
      auto* anim = root->gameObject()->AddComponent<ScoreAnim>();
      anim->item0 = Digit(root, "Units");
      anim->item1 = Digit(root, "Tens");
      anim->item2 = Digit(root, "Hundreds");
      return anim;
    });
    StepFrames(1);
  }
  // Units come first, the reverse of how a score is written: 456 shows as {6, 5, 4}.
  std::vector<ScoreAnimItem*> Items() const {
    return {reveal->item0.get(), reveal->item1.get(), reveal->item2.get()};
  }
  // The digits shown, units first; -1 for none.
  static std::vector<int> Shown(const std::vector<ScoreAnimItem*>& items) {
    std::vector<int> shown;
    for (ScoreAnimItem* item : items) {
      int digit = -1;
      for (int d = 0; d < 10; ++d)
        if (item->displayArray[d]->activeSelf()) digit = digit == -1 ? d : -2;  // -2: several
      shown.push_back(digit);
    }
    return shown;
  }
  // Both conditions are needed, since a wheel counts as stopped if its spin object is hidden or
  // its animation is no longer playing.
  static bool Spinning(const ScoreAnimItem* item) {
    return item->frame->gameObject()->activeSelf() && item->frame->isPlaying;
  }

  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
  ScoreAnim* reveal = nullptr;
};

TEST_F(ScoreRevealTest, BeforeItsFirstFrameEveryDigitIsOff) {
  EXPECT_EQ(Shown(Items()), (std::vector<int>{-1, -1, -1}));
}

TEST_F(ScoreRevealTest, EachWheelStopsOnItsDigitOfTheScore) {
  struct Case {
    int score;
    std::vector<int> shown;  // units, tens, hundreds
  };
  // Leading zeros are shown, and digits above the hundreds are dropped: 1234 gives 4, 3, 2.
  // Integer remainders keep the sign, so -125 yields -5, -2 and -1, which have no picture and
  // leave the wheels blank.
  const std::vector<Case> cases = {
      {7, {7, 0, 0}}, {1234, {4, 3, 2}}, {100, {0, 0, 1}}, {-125, {-1, -1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The same reveal is replayed for each score, so Play also has to hide the digits of the last
    // one. The check before time advances proves that.
    reveal->Play(c.score);
    for (ScoreAnimItem* item : Items()) EXPECT_TRUE(Spinning(item));
    EXPECT_EQ(Shown(Items()), (std::vector<int>{-1, -1, -1}));
    // Just past the last wheel's stop near 3.1 s and the loop sound's end at 3.2 s, so one run is
    // over before the next starts.
    Advance(3.3);
    EXPECT_EQ(Shown(Items()), c.shown);
    for (ScoreAnimItem* item : Items()) EXPECT_FALSE(item->frame->gameObject()->activeSelf());
  }
  // -5, -2 and -1: no picture for any of them
  EXPECT_EQ(log.Count("no picture for digit -"), 3);
}

TEST_F(ScoreRevealTest, TheUnitsStopFirstTheHundredsLastAndTheLoopEndsAt3Point2Seconds) {
  timeline.Start();
  reveal->Play(456);
  // Watched only after Play, because an idle wheel isn't spinning and its condition would already
  // hold at time zero.
  Watch("units", [this] { return !Spinning(reveal->item0.get()); });
  Watch("tens", [this] { return !Spinning(reveal->item1.get()); });
  Watch("hundreds", [this] { return !Spinning(reveal->item2.get()); });
  RunTo(4);
  EXPECT_NEAR(At("units"), 1.5, 2 * kFrame);
  EXPECT_NEAR(At("tens"), 3, 2 * kFrame);
  EXPECT_NEAR(At("hundreds"), 3.1, 2 * kFrame);

  EXPECT_EQ(audio->Count(RecordingAudio::Kind::Start, ScoreAnim::kLoopSound), 1);
  const std::vector<AudioRecord> stops = audio->Of(RecordingAudio::Kind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].name, ScoreAnim::kLoopSound);
  // Measured between the two recorded sounds rather than from the call to Play, so a delay before
  // the sound starts wouldn't affect it.
  EXPECT_NEAR(stops[0].time - audio->Of(RecordingAudio::Kind::Start)[0].time, 3.2, 2 * kFrame);
}

TEST_F(ScoreRevealTest, PlayWithoutAValueOnlySpins) {
  ScoreAnimItem* units = reveal->item0.get();
  // The spin object starts inactive, and Spinning needs it active, so the test turns it on before
  // calling Play without a value.
  units->frame->gameObject()->SetActive(true);
  units->Play();
  EXPECT_TRUE(Spinning(units));
  // Five seconds is well past the 3.1 s at which the last wheel stops in a scored run, so a
  // leftover stop would show here.
  Advance(5);
  EXPECT_TRUE(Spinning(units));
  EXPECT_EQ(Shown({units}), (std::vector<int>{-1}));
}

}  // namespace
}  // namespace game
