// The shared small views: the control layer reached statically, the waiting overlay and the
// one-line alert.
#include "presentation/views/shared_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;

using test_support::kFrame128;

class SharedViewsTest : public test_support::WorldTest {
 protected:
  // A control layer whose first child holds `buttons` buttons.
  UIView* Layer(int buttons, bool withSound = true, bool isInstance = true) {
    return Build([&] {
      // Made on the first call and reused, so several layers in one test share a canvas.
      if (!canvas) canvas = ui::ScreenCanvas();
      RectTransform* layer = ui::Stretch("ControlLayer", canvas);
      // Must be created before "Second", since child order decides which object is searched for
      // buttons.
      RectTransform* row = ui::Rect("Buttons", layer, {0, -400}, {1600, 120});
      for (int i = 0; i < buttons; ++i)
        ui::Button("Button" + std::to_string(i), row, {200.0f * i, 0});
      ui::Rect("Second", layer);
      // Keeps the layer from being hidden when it starts.
      layer->gameObject()->AddComponent<ViewDisplay>()->HideAtStart = false;
      auto* view = layer->gameObject()->AddComponent<UIView>();
      view->isWithSound = withSound;
      view->IsInstance = isInstance;
      return view;
    });
  }
  std::vector<AudioRecord> Plays(const std::string& name) {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : fakes.audio->Of(Kind::Request))
      if (r.name == name) out.push_back(r);
    return out;
  }
  void Run(double seconds) { Advance(seconds, kFrame128); }

  Canvas* canvas = nullptr;
  test_support::MediaFakes fakes;
};

TEST_F(SharedViewsTest, UIViewCallsWithoutAViewDoNothing) {
  EXPECT_EQ(UIView::Instance(), nullptr);
  UIView::Show();
  UIView::Hide();
  UIView* view = Layer(2);
  EXPECT_EQ(UIView::Instance(), view);
  // Destroying the registered view clears the instance, so the static calls after it find nothing
  // to act on instead of a dead object.
  Destroy(view->gameObject());
  EXPECT_EQ(UIView::Instance(), nullptr);
  UIView::Show();
  Run(1);
  EXPECT_TRUE(fakes.audio->Of(Kind::Request).empty());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
}

// A later view replaces an earlier one, but one with IsInstance off leaves the current instance in
// place.
TEST_F(SharedViewsTest, TheLastRegisteredViewWins) {
  UIView* first = Layer(1);
  UIView* second = Layer(1);
  Layer(1, true, /*isInstance=*/false);
  EXPECT_NE(first, second);
  EXPECT_EQ(UIView::Instance(), second);
}

TEST_F(SharedViewsTest, UIViewShowSoundsEachButtonAfterTheView) {
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with sound" : "without sound");
    // Drops the sounds of the previous round, so each round counts its own.
    fakes.audio->Clear();
    UIView* view = Layer(4, withSound);
    const double start = world().clock().time();
    UIView::Show();
    EXPECT_TRUE(view->GetComponent<ViewDisplay>()->isShowing());
    // The view's own sound plays in both rounds; isWithSound affects just the sounds of the
    // buttons.
    EXPECT_EQ(Plays("chuxian").size(), 1u);
    Run(0.6);
    EXPECT_TRUE(Plays("daojuchuxian").empty());
    Run(0.2);
    const auto plays = Plays("daojuchuxian");
    ASSERT_EQ(plays.size(), withSound ? 4u : 0u);
    for (std::size_t i = 0; i < plays.size(); ++i) {
      // The requests are made together at about 0.65 s and spread out by their delays, not by
      // separate timers. Two frames of tolerance cover the stepping.
      EXPECT_NEAR(plays[i].time - start, 0.65, 2 * kFrame128);
      EXPECT_FLOAT_EQ(plays[i].delay, 0.1f * i);  // heard at 0.65, 0.75, 0.85, 0.95 s
    }
    UIView::Hide();
    // Lets the hide finish before the next round builds its layer.
    Run(2);
    EXPECT_FALSE(view->GetComponent<ViewDisplay>()->isShowing());
  }
}

TEST_F(SharedViewsTest, WaitViewAddsAHiddenDisplayAndShowsItAtOnce) {
  WaitView* wait = Build([] {
    RectTransform* cover = ui::Stretch("Wait", ui::ScreenCanvas());
    return cover->gameObject()->AddComponent<WaitView>();
  });
  EXPECT_EQ(WaitView::Instance(), wait);
  // The fixture gives the object no display; the first Show adds it, along with its canvas group.
  EXPECT_EQ(wait->GetComponent<ViewItemDisplay>(), nullptr);
  wait->Show();
  auto* display = wait->GetComponent<ViewItemDisplay>();
  ASSERT_NE(display, nullptr);
  // No frame has run since Show, so the overlay is fully visible and blocks touches at once,
  // without a fade.
  EXPECT_TRUE(display->isShowing());
  EXPECT_FLOAT_EQ(wait->GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(wait->GetComponent<CanvasGroup>()->blocksRaycasts);
  wait->Hide();
  EXPECT_FALSE(display->isShowing());
  EXPECT_FLOAT_EQ(wait->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_TRUE(fakes.audio->Of(Kind::Request).empty());  // no sound
}

class WordAlertTest : public SharedViewsTest {
 protected:
  // The alert sits on the root while its display sits on the panel, so showing and hiding act on
  // the panel and the alert object itself stays active.
  void SetUp() override {
    alert = Build([&] {
      RectTransform* root = ui::Stretch("Alert", ui::ScreenCanvas());
      RectTransform* panel = ui::Rect("Panel", root, {0, 0}, {600, 300});
      text = ui::Text("Text", panel, "");
      close = ui::Button("Close", panel, {0, -100});
      auto* a = root->gameObject()->AddComponent<WordAlertView>();
      a->contentTxt = text;
      a->content = panel->gameObject()->AddComponent<ViewItemDisplay>();
      a->hideBtn = close;
      return a;
    });
    StepFrames(1, kFrame128);  // Start binds the close button
  }
  ViewItemDisplay* Panel() { return alert->content.get(); }

  WordAlertView* alert = nullptr;
  Text* text = nullptr;
  Button* close = nullptr;
};

TEST_F(WordAlertTest, ShowPutsTheTextAtOnceAndTheLatestRequestRuns) {
  int done = 0;
  Panel()->finishDelegate.AddListener([&] { ++done; });
  WordAlertView::Instance()->Show("Not enough coins");
  EXPECT_EQ(text->text(), "Not enough coins");
  // The show is still playing at 0.2 s, so the tap's hide has to wait, and the next Show takes its
  // place.
  Run(0.2);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(close));  // a hide request, waiting
  alert->Show("Still not enough");
  EXPECT_EQ(text->text(), "Still not enough");
  Run(2);
  EXPECT_TRUE(Panel()->isShowing());  // the hide was dropped
  EXPECT_EQ(done, 2);                 // two shows played

  finger.Tap(test_support::ScreenPointOf(close));
  Run(1);
  EXPECT_FALSE(Panel()->isShowing());
  // finishDelegate also fires for a finished hide, which makes three with the two shows before it.
  EXPECT_EQ(done, 3);
}

TEST_F(WordAlertTest, FinishRaisesTheEvent) {
  int raised = 0;
  alert->finEvent.AddListener([&] { ++raised; });
  alert->Finish();
  EXPECT_EQ(raised, 1);
}

TEST_F(SharedViewsTest, ABareAlertLogsAndDoesNothing) {
  // No alert is built in this test, yet Instance() still returns one, with neither text nor panel
  // set.
  WordAlertView* bare = WordAlertView::Instance();
  ASSERT_NE(bare, nullptr);
  bare->Show("Hello");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no text or panel set"));
  // Lets the bare alert go through its start, where a close button is normally bound, with none
  // set.
  StepFrames(2);
}

}  // namespace
}  // namespace game
