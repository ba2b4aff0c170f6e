// The slide projector's timeline, its strip layout, short caption and duration lists, `Skip`,
// and the comic panel: its timeline, the close guard and its authoring.
#include "presentation/screens/story_shows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/scene2d/typewriter.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/timeline.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;
using test_support::kFrame;
using test_support::SoundCount;

// Each wait lands on the first frame at or after its due time; a chain of them runs a few late.
constexpr double kNear = 4 * kFrame;

// A receiver of finish messages: counts its "Ping"s.
class Pings {
 public:
  // Only a reference is kept, so the trace has to outlive this object. Both fixtures declare
  // `trace` before `pings` for that reason.
  explicit Pings(test_support::Trace& trace) : trace_(trace) {}
  int Count() const {
    // Only entries that match in full are counted, so other lines in the trace do not matter.
    // Clearing the trace also sets the count back to zero.
    return static_cast<int>(std::count(trace_.begin(), trace_.end(), "Receiver.Ping"));
  }

 private:
  test_support::Trace& trace_;
};

// ---------------------------------------------------------------------------------- projector

// A projector with `slides` slides in its strip "Strip" and a caption label, laid out by `Init`.
class ProjectorTest : public test_support::TimelineTest {
 protected:
  // The caption and duration lists go in as they are and may be shorter than `slides`.
  // `referenceWidth` changes only the canvas, while the view and strip stay 1920 wide.
  void BuildProjector(int slides, std::vector<std::string> captions, std::vector<float> durations,
                      bool withLabel = true, float referenceWidth = 1920) {
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas("Canvas", {referenceWidth, 1080});
      RectTransform* view = ui::Rect("Projector", canvas, {0, 0}, {1920, 1080});
      auto* display = view->gameObject()->AddComponent<ViewItemDisplay>();
      display->displayAnimType = DisplayAnimType::Fade;
      strip = ui::Rect("Strip", view, {0, 0}, {1920, 1080});
      for (int i = 0; i < slides; ++i) ui::Rect("Slide" + std::to_string(i), strip);
      projector = view->gameObject()->AddComponent<SlideProjector>();
      projector->content = strip;
      projector->texts = std::move(captions);
      projector->durationTimes = std::move(durations);
      if (withLabel) projector->messageTxt = ui::Text("Caption", view, "");
      auto* receiver = Make("Receiver")->AddComponent<test_support::Probe>();
      receiver->trace = &trace;
      receiver->logUpdates = false;
      projector->finMsg = MyMessage(receiver->gameObject(), "Ping", "", {});
      // `Init` comes last because it lays out the slides that already hang under `content`.
      projector->Init();
      return 0;
    });
    // One frame lets the new components start before a test looks at them. The trace is cleared
    // afterwards, so nothing logged while building counts as a message.
    StepFrames(1);
    trace.clear();
    Audio::AddClip(AudioClip(SlideProjector::kWhirr, /*loop=*/true));  // plays until stopped
  }
  // The timeline starts together with the run, so every `At` and `RunTo` time below is in seconds
  // since `Play`. Watches are set before this call.
  void Play() {
    projector->Play();
    timeline.Start();
  }
  // Slide n sits (n + 1) widths to the right in the strip, so it fills the screen when this reads
  // -(n + 1) * 1920.
  float StripX() const { return strip->localPosition().x; }
  ViewItemDisplay* View() const { return projector->GetComponent<ViewItemDisplay>(); }
  std::string Caption() const { return projector->messageTxt->text(); }
  // A slide's mark falls when `currentIndex` becomes its number, which is when its glide begins,
  // not when it has arrived.
  void WatchSlides(int slides) {
    for (int i = 0; i < slides; ++i)
      Watch("slide " + std::to_string(i), [this, i] { return projector->currentIndex == i; });
    Watch("finished", [this] { return pings.Count() > 0; });
  }
  double Whirrs(Kind kind) const { return fakes.audio->Count(kind, SlideProjector::kWhirr); }

  test_support::MediaFakes fakes;
  test_support::Trace trace;
  Pings pings{trace};
  RectTransform* strip = nullptr;
  SlideProjector* projector = nullptr;
};

// The first slide comes after 1 s, and each later step follows after the slide's duration plus 1 s
// of padding: 1, 1 + 3 + 1 = 5, 5 + 2 + 1 = 8, and the finish at 8 + 4 + 1 = 13.
TEST_F(ProjectorTest, SlidesGlideInOneByOneWhileTheirCaptionsAreTyped) {
  BuildProjector(3, {"abcdefg", "gh", "ijkl"}, {3, 2, 4});
  WatchSlides(3);
  Watch("whirr", [this] { return Whirrs(Kind::Request) > 0; });
  // The first slide starts one width to the right, so it is in place once the strip has moved to
  // -1920.
  Watch("at slide 0", [this] { return std::abs(StripX() + 1920) < 0.5f; });
  Play();
  EXPECT_TRUE(View()->isShowing());
  RunTo(2.5);
  EXPECT_NEAR(At("whirr"), 1, kNear);
  EXPECT_NEAR(At("slide 0"), 1, kNear);
  // Only a lower bound is checked, since the strip can be within half a unit of its goal shortly
  // before the glide ends at 1 + 1.5 = 2.5 s.
  EXPECT_GT(At("at slide 0"), 2.3);  // a 1.5 s glide
  EXPECT_EQ(Caption(), "abc");       // half of the 3 s typing: 3.5 of 7 letters
  RunTo(14);
  EXPECT_NEAR(At("slide 1"), 5, kNear);
  EXPECT_NEAR(At("slide 2"), 8, kNear);
  EXPECT_NEAR(At("finished"), 13, kNear);
  EXPECT_FLOAT_EQ(StripX(), -3 * 1920);
  EXPECT_EQ(Caption(), "ijkl");
  // One stop serves the whole run of three slides. The clip loops, so without that stop it would
  // still be playing here.
  EXPECT_EQ(Whirrs(Kind::Stop), 1);
  EXPECT_FALSE(Audio::IsPlaying(SlideProjector::kWhirr));
  EXPECT_EQ(pings.Count(), 1);
  EXPECT_FALSE(View()->isShowing());  // the projector leaves the screen
  EXPECT_FALSE(projector->isShowing);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ProjectorTest, StayWhenFinishLeavesTheViewAsItIs) {
  BuildProjector(1, {"a"}, {1});
  projector->stayWhenFinish = true;
  Play();
  // The finish is due at 1 + 1 + 1 = 3 s, so by 4 s the run is over. The message is sent as usual,
  // and only the hiding is left out.
  RunTo(4);
  EXPECT_EQ(pings.Count(), 1);
  EXPECT_TRUE(View()->isShowing());
  EXPECT_TRUE(projector->isShowing);
}

TEST_F(ProjectorTest, OneSlideFinishesItsDurationAndThePaddingAfterItCameIn) {
  BuildProjector(1, {"a"}, {2});
  // The first slide still comes at 1 s with this shorter padding, so the lead-in does not depend
  // on `paddingTime`. Only the wait after the slide shrinks.
  projector->paddingTime = 0.5f;
  WatchSlides(1);
  Play();
  RunTo(5);
  EXPECT_NEAR(At("slide 0"), 1, kNear);
  EXPECT_NEAR(At("finished"), 1 + 2 + 0.5, kNear);
}

TEST_F(ProjectorTest, InitLaysTheSlidesOutOneScreenWidthApart) {
  for (float width : {1920.0f, 1280.0f}) {
    BuildProjector(3, {}, {}, true, width);
    // With a width of 1280 the slides stand at 1280, 2560 and 3840. Position 0 stays empty, so the
    // screen shows no slide before the first glide.
    ASSERT_EQ(projector->items.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(RectOf(projector->items[i].get())->anchoredPosition(),
                (Vector2{width * (i + 1), 0}))
          << width << " " << i;
    // The old canvas must go before the next round builds another of the same name. Until then
    // `strip` and `projector` point at destroyed objects, and the next `BuildProjector` sets them
    // again.
    Destroy(GameObject::Find("Canvas"));
    StepFrames(1);
  }
}

TEST_F(ProjectorTest, InitTakesItsOwnTransformWithoutAStrip) {
  BuildProjector(0, {}, {});
  Build([&] {
    for (int i = 0; i < 2; ++i) ui::Rect("Own" + std::to_string(i), projector->transform());
    return 0;
  });
  // The first `Init` ran on an empty strip. With `content` cleared, the second call falls back to
  // the projector's own transform and collects the children again.
  projector->content = nullptr;
  projector->Init();
  EXPECT_EQ(projector->content.get(), projector->transform());
  // Its children: the strip, the caption and the two new slides.
  ASSERT_EQ(projector->items.size(), 4u);
  // The last of the four children stands at 4 * 1920 = 7680, by the same rule as slides in a
  // strip.
  EXPECT_EQ(RectOf(projector->items[3].get())->anchoredPosition(), (Vector2{4 * 1920, 0}));
}

TEST_F(ProjectorTest, InitWithoutACanvasScalerSaysSoAndStacksTheSlides) {
  SlideProjector* loose = nullptr;
  Build([&] {
    RectTransform* root = ui::Rect("Loose", nullptr);
    // The slides start at (50, 50), so finding them at (0, 0) later proves that `Init` moved them
    // even though it had no width to space them by.
    for (int i = 0; i < 2; ++i) ui::Rect("Slide" + std::to_string(i), root, {50, 50});
    loose = root->gameObject()->AddComponent<SlideProjector>();
    loose->Init();
    return 0;
  });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no canvas scaler above"));
  for (const auto& slide : loose->items)
    EXPECT_EQ(RectOf(slide.get())->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ProjectorTest, MissingCaptionsAndDurationsAreSkipped) {
  BuildProjector(3, {"ab", "cd"}, {2});
  WatchSlides(3);
  Play();
  RunTo(4.5);
  // The second slide came at 4 s and has no duration to spread its typing over, yet its whole
  // caption is up half a second later.
  EXPECT_EQ(Caption(), "cd");
  RunTo(8);
  EXPECT_NEAR(At("slide 0"), 1, kNear);
  EXPECT_NEAR(At("slide 1"), 1 + 2 + 1, kNear);
  EXPECT_NEAR(At("slide 2"), 5, kNear);  // a slide without a duration stays the padding
  EXPECT_NEAR(At("finished"), 6, kNear);
  EXPECT_EQ(Caption(), "");  // no caption, not the one before
  EXPECT_EQ(pings.Count(), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ProjectorTest, WithoutALabelNothingIsTyped) {
  BuildProjector(2, {"ab", "cd"}, {1, 1}, false);
  WatchSlides(2);
  Play();
  RunTo(6);
  // `messageTxt` is null in this test, so `Caption()` must not be called here. The timing does not
  // change: 1 + 2 * (1 + 1) = 5 s.
  EXPECT_FALSE(projector->typewriter);
  EXPECT_NEAR(At("finished"), 5, kNear);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ProjectorTest, SkipEndsTheRunOnce) {
  BuildProjector(3, {"abcdef", "gh", "ijkl"}, {3, 2, 4});
  Play();
  // At 6 s the second slide, which came at 5 s, is still gliding in and would arrive at 6.5 s.
  RunTo(6);
  projector->Skip();
  // The message and the stop are checked before another frame runs, so `Skip` has to finish the
  // run within the call itself.
  EXPECT_EQ(pings.Count(), 1);
  EXPECT_EQ(Whirrs(Kind::Stop), 1);
  RunTo(6.6);  // the glide under way ends where it was going
  const float x = StripX();
  EXPECT_FLOAT_EQ(x, -2 * 1920);
  // The full run would have ended at 13 s, so 20 s is late enough to show that no leftover wait
  // brings in the third slide or a second message.
  RunTo(20);
  EXPECT_EQ(projector->currentIndex, 1);
  EXPECT_FLOAT_EQ(StripX(), x);
  EXPECT_EQ(pings.Count(), 1);
  EXPECT_EQ(Whirrs(Kind::Request), 1);
  projector->Skip();  // again: finished already
  EXPECT_EQ(pings.Count(), 1);
}

TEST_F(ProjectorTest, SkipBeforeTheFirstSlideStartsNoWhirr) {
  BuildProjector(2, {"a", "b"}, {1, 1});
  Play();
  // Half a second lies inside the 1 s lead-in, before any slide or sound. `currentIndex` is
  // therefore still -1, but the message is sent all the same.
  RunTo(0.5);
  projector->Skip();
  RunTo(5);
  EXPECT_EQ(Whirrs(Kind::Request), 0);
  EXPECT_EQ(projector->currentIndex, -1);
  EXPECT_EQ(pings.Count(), 1);
}

TEST_F(ProjectorTest, ASecondPlayShowsAgainAndFinishesAgain) {
  BuildProjector(1, {"a"}, {1});
  Play();
  RunTo(4);
  ASSERT_EQ(pings.Count(), 1);
  // This calls the projector directly and not the fixture's `Play`, so the timeline keeps counting
  // from the first run. The second finish is due at about 4 + 3 = 7 s.
  projector->Play();
  EXPECT_TRUE(View()->isShowing());
  RunTo(8);
  EXPECT_EQ(pings.Count(), 2);
}

TEST_F(ProjectorTest, PendingSlidesDieWithTheProjector) {
  BuildProjector(2, {"a", "b"}, {1, 1});
  Play();
  RunTo(1.5);
  // Only the component is destroyed, in the middle of the first glide. The second slide was due at
  // 3 s and the finish at 5 s, so running to 6 s covers both.
  Destroy(projector);
  RunTo(6);
  EXPECT_EQ(pings.Count(), 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ProjectorTest, StartTakesThePositionAndATypewriterOnTheLabel) {
  BuildProjector(1, {"a"}, {1});
  // The stored position is that of the projector's own transform, not of the strip that moves.
  EXPECT_EQ(projector->origionPos, projector->transform()->position());
  ASSERT_TRUE(projector->typewriter);
  EXPECT_EQ(projector->typewriter->gameObject(), projector->messageTxt->gameObject());
}

// -------------------------------------------------------------------------------------- comic

class ComicTest : public test_support::TimelineTest {
 protected:
  void BuildComic(bool withText = true) {
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      panel = ui::Rect("Comic", canvas, {0, 0}, {400, 300});
      text = withText ? ui::Rect("Text", panel) : nullptr;
      comic = panel->gameObject()->AddComponent<ComicShow>();
      // The text panel must be set before `EditorInit`, which gives it the display that
      // `TextView()` reads. With `withText` false it stays null and `TextView()` cannot be used.
      comic->wenZiView = text;
      auto* receiver = Make("Receiver")->AddComponent<test_support::Probe>();
      receiver->trace = &trace;
      receiver->logUpdates = false;
      comic->finMsg = MyMessage(receiver->gameObject(), "Ping", "", {});
      comic->EditorInit();
      return 0;
    });
    StepFrames(1);
    trace.clear();
  }
  ViewItemDisplay* Panel() const { return comic->GetComponent<ViewItemDisplay>(); }
  ViewItemDisplay* TextView() const { return text->GetComponent<ViewItemDisplay>(); }
  // The click sound marks a close that was accepted, so this counts closes that got past the
  // guard.
  int Clicks() const { return SoundCount(*fakes.audio, "click_btn"); }

  test_support::MediaFakes fakes;
  test_support::Trace trace;
  Pings pings{trace};
  RectTransform* panel = nullptr;
  RectTransform* text = nullptr;
  ComicShow* comic = nullptr;
};

TEST_F(ComicTest, ThePanelComesFirstAndTheTextHalfASecondLater) {
  BuildComic();
  Watch("text", [this] { return TextView()->isShowing(); });
  comic->Play();
  timeline.Start();
  EXPECT_TRUE(Panel()->isShowing());
  RunTo(1);
  EXPECT_NEAR(At("text"), 0.5, kNear);
}

TEST_F(ComicTest, TwoClosesHalfASecondApartCloseOnce) {
  BuildComic();
  comic->Play();
  // Two seconds bring the text up and carry the run past its first second, in which closes are
  // ignored.
  Advance(2);
  test_support::Pointer finger;
  finger.Tap({960, 540});  // the clear close button over the whole screen
  EXPECT_EQ(Clicks(), 1);
  // The text starts to leave within the tap itself. The panel follows 0.5 s later and the message
  // 0.5 s after that.
  EXPECT_FALSE(TextView()->isShowing());
  Watch("panel off", [this] { return !Panel()->isShowing(); });
  Watch("message", [this] { return pings.Count() > 0; });
  timeline.Start();  // the click
  RunTo(0.5);
  // This second close comes while the first is still under way. If it got through, there would be
  // a second click sound.
  comic->CloseBtnClick();
  RunTo(3);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_NEAR(At("panel off"), 0.5, kNear);
  EXPECT_NEAR(At("message"), 1, kNear);
  EXPECT_EQ(pings.Count(), 1);
}

TEST_F(ComicTest, ACloseInTheRunsFirstSecondIsIgnored) {
  BuildComic();
  comic->Play();
  while (Time::time() < 0.5f) StepFrames(1);
  // The guard goes by the time since the run began, so even a first close is dropped at 0.5 s.
  comic->CloseBtnClick();
  // These frames let the text come up, which shows that the ignored close did not cancel the
  // opening either.
  StepFrames(120);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_TRUE(TextView()->isShowing());
  EXPECT_EQ(pings.Count(), 0);
}

TEST_F(ComicTest, EditorInitMakesAClearFullScreenCloseButton) {
  BuildComic();
  EXPECT_EQ(Panel()->displayAnimType, DisplayAnimType::Fade);
  // The panel was built 400 by 300, so anchors from corner to corner can only come from
  // `EditorInit`.
  EXPECT_EQ(panel->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(panel->anchorMax(), (Vector2{1, 1}));
  ASSERT_TRUE(comic->wenZiViewCloseBtn);
  EXPECT_EQ(comic->wenZiViewCloseBtn->gameObject()->name(), "nextBtn");
  EXPECT_EQ(comic->wenZiViewCloseBtn->parent(), panel);
  EXPECT_NE(comic->wenZiViewCloseBtn->GetComponent<Button>(), nullptr);
  // The image has zero alpha but has to exist, as it gives the button an area to be tapped without
  // covering the comic.
  EXPECT_EQ(comic->wenZiViewCloseBtn->GetComponent<Image>()->color().a, 0);
  EXPECT_EQ(RectOf(comic->wenZiViewCloseBtn.get())->anchorMax(), (Vector2{1, 1}));
  EXPECT_NE(TextView(), nullptr);
}

TEST_F(ComicTest, EditorInitMakesASetCloseObjectAButton) {
  ComicShow* made = nullptr;
  RectTransform* close = nullptr;
  Build([&] {
    Canvas* canvas = ui::ScreenCanvas();
    RectTransform* page = ui::Rect("Comic", canvas);
    close = ui::Image("Close", page, {50, 50}, {80, 80}, Color::red())->rectTransform();
    made = page->gameObject()->AddComponent<ComicShow>();
    // The close object is set before `EditorInit`, which then adds a button to it and stretches it
    // over the page instead of making its own.
    made->wenZiViewCloseBtn = close;
    made->EditorInit();  // no text panel: nothing to give a display
    return 0;
  });
  EXPECT_NE(close->GetComponent<Button>(), nullptr);
  EXPECT_EQ(close->GetComponent<Image>()->color(), Color::red());  // its own picture stays
  EXPECT_EQ(close->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(close->anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(made->transform()->childCount(), 1);  // no "nextBtn" made
  StepFrames(1);
  made->Play();  // without a text panel only the page shows
  StepFrames(60);
  EXPECT_TRUE(made->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace game
