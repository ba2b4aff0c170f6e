// The screenshot mode: the pieces that show or hide with it, opening and closing it, the camera
// buttons, the controller with messages around its show and hide, and the panels' statics.
#include "presentation/screenshot/screenshot_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/screenshot/screenshot_preview.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;

// Each read-back is counted and answered with one flat 8 x 4 picture, since these tests ask
// whether and when a capture happens, not what it shows.
class ScreenshotModeTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    ScreenCapture::SetScreenReadBack([this] {
      ++readBacks;
      return CaptureImage(8, 4, 200, 100, 50);
    });
    ScreenCapture::AddResolution("screen", 0, 0);
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // The screenshot panel (a ViewDisplay), with a preview and a taker unless told otherwise.
  ScreenShotManager* Panel(bool withPreview = true, bool isInstance = true) {
    // The taker is added either way; without a preview the manager's validationCanvas stays unset.
    // With isInstance false the panel does not claim the static Instance, which the statics test
    // relies on.
    return Build([&] {
      RectTransform* panel = ui::Rect("ScreenShotPackage", canvas, {0, 0}, {1600, 900});
      panel->gameObject()->AddComponent<ViewDisplay>();
      auto* manager = panel->gameObject()->AddComponent<ScreenShotManager>();
      manager->isInstance = isInstance;
      manager->screenshotTaker = panel->gameObject()->AddComponent<ScreenshotTaker>();
      if (withPreview) {
        auto* preview =
            ui::Rect("Preview", canvas)->gameObject()->AddComponent<MyValidationCanvas>();
        preview->isInstance = true;
        preview->m_Texture = ui::Rect("Photo", preview)->gameObject()->AddComponent<RawImage>();
        manager->validationCanvas = preview;
      }
      return manager;
    });
  }
  // Filters the fake audio's play requests by clip name. Copies are returned, so a test can keep
  // the result while more sounds come in.
  std::vector<AudioRecord> Plays(const std::string& name) {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : fakes.audio->Of(Kind::Request))
      if (r.name == name) out.push_back(r);
    return out;
  }
  // The names heard on the bus from now on.
  void Listen() {
    // The subscription hangs on an object of its own, so it does not depend on the panels a test
    // builds or destroys.
    listener = Build([&] { return Make("Listener"); });
    EventBus::Subscribe<ScreenShotEvent>(
        listener, [this](const ScreenShotEvent& e) { heard.push_back(e.EventName); });
  }

  Canvas* canvas = nullptr;
  int readBacks = 0;
  GameObject* listener = nullptr;
  std::vector<std::string> heard;
  test_support::MediaFakes fakes;
};

// ------------------------------------------------------------------------------ DisplayWithSS

TEST_F(ScreenshotModeTest, DisplayWithSSFollowsTheModeOnEveryKindOfDisplay) {
  enum class Holder { Item, View, Both };
  enum class Result { Shown, Hidden, Unchanged };
  struct Case {
    bool active, same;
    const char* name;
    Result result;
  };
  // Same follows the mode and not-same inverts it, but only for the two known names: Other hides
  // in both settings, where a plain inversion would show the piece when same is false. An inactive
  // piece keeps its state.
  const Case cases[] = {
      {true, true, "OpenScreenShot", Result::Shown},
      {true, true, "CloseScreenShot", Result::Hidden},
      {true, true, "Other", Result::Hidden},
      {true, false, "OpenScreenShot", Result::Hidden},
      {true, false, "CloseScreenShot", Result::Shown},
      {true, false, "Other", Result::Hidden},
      {false, true, "OpenScreenShot", Result::Unchanged},
      {false, true, "CloseScreenShot", Result::Unchanged},
      {false, false, "OpenScreenShot", Result::Unchanged},
      {false, false, "CloseScreenShot", Result::Unchanged},
      {false, false, "Other", Result::Unchanged},
  };
  // 3 holders, 11 cases and 2 starting states make 66 passes. Starting both shown and hidden
  // proves that Shown and Hidden cause a change and that Unchanged keeps either state.
  for (Holder holder : {Holder::Item, Holder::View, Holder::Both})
    for (const Case& c : cases)
      for (bool startShown : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " active " + std::to_string(c.active) + " same " +
                     std::to_string(c.same) + " holder " + std::to_string(int(holder)) +
                     " start shown " + std::to_string(startShown));
        ViewItemDisplay* item = nullptr;
        ViewDisplay* view = nullptr;
        auto* piece = Build([&] {
          GameObject* go = ui::Rect("Piece", canvas, {0, 0}, {100, 100})->gameObject();
          ui::Rect("Part", go->GetComponent<RectTransform>());
          // Both puts the two displays on one object, and each of them must then follow the event.
          if (holder != Holder::View) item = go->AddComponent<ViewItemDisplay>();
          if (holder != Holder::Item) view = go->AddComponent<ViewDisplay>();
          auto* d = go->AddComponent<DisplayWithSS>();
          d->IsActive = c.active;
          d->IsSameDisplay = c.same;
          return d;
        });
        if (item) startShown ? item->ShowImmediately() : item->HideImmediately();
        if (view) startShown ? view->Show() : view->Hide();
        // Lets the starting show or hide run out, so that the states read later come from the
        // event alone.
        Advance(2);
        ScreenShotEvent::Trigger(c.name);
        Advance(2);
        const bool shown = c.result == Result::Unchanged ? startShown : c.result == Result::Shown;
        if (item) {
          EXPECT_EQ(item->isShowing(), shown);
        }
        if (view) {
          EXPECT_EQ(view->isShowing(), shown);
        }
        // Otherwise this piece would go on hearing the events of later passes.
        Destroy(piece->gameObject());
      }
}

TEST_F(ScreenshotModeTest, ADisabledDisplayWithSSHearsNothing) {
  auto* item = Build([&] {
    GameObject* go = ui::Rect("Piece", canvas)->gameObject();
    auto* display = go->AddComponent<ViewItemDisplay>();
    auto* d = go->AddComponent<DisplayWithSS>();
    d->IsActive = true;
    d->IsSameDisplay = true;
    return display;
  });
  // The same message is sent twice, first with the component off and then with it on. The second
  // half shows that the settings would have let the first one through.
  item->GetComponent<DisplayWithSS>()->SetEnabled(false);
  ScreenShotEvent::SendEvent(true);
  Advance(1);
  EXPECT_FALSE(item->isShowing());
  item->GetComponent<DisplayWithSS>()->SetEnabled(true);
  ScreenShotEvent::SendEvent(true);
  Advance(1);
  EXPECT_TRUE(item->isShowing());
}

TEST_F(ScreenshotModeTest, TheBaseListenerLogsWhatItHears) {
  Build([&] { return Make("Base")->AddComponent<MyScreenShotEventBase>(); });
  ScreenShotEvent::Trigger("OpenScreenShot");
  EXPECT_TRUE(log.Contains(" Receive message: OpenScreenShot"));
  // The shared event keeps the last name after Trigger has returned.
  EXPECT_EQ(ScreenShotEvent::e().EventName, "OpenScreenShot");
}

// ------------------------------------------------------------------------------------ the mode

TEST_F(ScreenshotModeTest, ShowAndHideOpenAndCloseTheMode) {
  auto* ad = test_support::FakeAdManager::Install();
  ScreenShotManager* panel = Panel();
  int finished = 0;
  panel->FinishEvent.AddListener([&] { ++finished; });
  auto* view = panel->GetComponent<ViewDisplay>();
  Listen();
  StepFrames(1);

  panel->Show();
  // Checked with no frame in between: the banner call and the bus message both happen inside Show,
  // while the view is only checked after 2 seconds.
  EXPECT_EQ(ad->calls, std::vector<std::string>{"HideBanner"});
  EXPECT_EQ(heard, std::vector<std::string>{"OpenScreenShot"});
  Advance(2);
  EXPECT_TRUE(view->isShowing());

  panel->Hide();
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"OpenScreenShot", "CloseScreenShot"}));
  // The finish event belongs to Hide; the two calls of Show further down leave the count at 1.
  EXPECT_EQ(finished, 1);
  Advance(2);
  EXPECT_FALSE(view->isShowing());

  panel->Show();
  // Show does not check whether the mode is open already: the second call sends the message again.
  panel->Show();
  EXPECT_EQ(heard, (std::vector<std::string>{"OpenScreenShot", "CloseScreenShot", "OpenScreenShot",
                                             "OpenScreenShot"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(ScreenshotModeTest, TheModeRunsWithoutAnAdvertManager) {
  ScreenShotManager* panel = Panel();
  Listen();
  panel->Show();
  panel->Hide();
  EXPECT_EQ(heard, (std::vector<std::string>{"OpenScreenShot", "CloseScreenShot"}));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ScreenshotModeTest, ShowPreviewCapturesAndShowsThePreview) {
  ScreenShotManager* panel = Panel();
  StepFrames(1);
  panel->ShowPreview();
  auto* display = panel->validationCanvas->GetComponent<ViewItemDisplay>();
  EXPECT_TRUE(display->isShowing());
  // The preview is up at once, but the picture arrives with the next frame, so the texture is
  // checked after this step.
  StepFrames(1);
  EXPECT_EQ(readBacks, 1);
  EXPECT_NE(panel->validationCanvas->m_Texture->texture, nullptr);
}

TEST_F(ScreenshotModeTest, ShareImgBeforeAnyCaptureWritesAndSharesNothing) {
  ScreenShotManager* panel = Panel();
  panel->ShareImg();
  StepFrames(2);
  EXPECT_FALSE(std::filesystem::exists(Folders::Cache() / kSharedImageName));
  EXPECT_TRUE(fakes.share->records().empty());
}

TEST_F(ScreenshotModeTest, ShareImgSharesTheTakersLatestPicture) {
  // With no preview on the panel, the picture has to come from the taker.
  ScreenShotManager* panel = Panel(/*withPreview=*/false);
  panel->screenshotTaker->Take();
  StepFrames(1);
  panel->ShareImg();
  StepFrames(1);
  // ASSERT stops the test when the list is empty, as the next lines read its first record.
  ASSERT_EQ(fakes.share->records().size(), 1u);
  EXPECT_TRUE(fakes.share->records()[0].isPng);
  EXPECT_EQ(fakes.share->records()[0].file, Folders::Cache() / kSharedImageName);
}

// ----------------------------------------------------------------------------------- buttons

// When each step of a camera button's press happened (seconds after the press; -1: never).
struct PressTimes {
  double hide = -1, shutter = -1, capture = -1, show = -1;
};

class CameraButtonTest : public ScreenshotModeTest {
 protected:
  // Fires the click and then polls the fakes every millisecond, keeping the time each step was
  // first seen. The ad calls, the play requests and the read-back count must be empty beforehand,
  // or an old entry makes its step appear at 0.
  PressTimes Press(ScreenShotBtn* button, test_support::FakeAdManager* ad, double seconds) {
    PressTimes t;
    const double start = world().clock().time();
    button->GetComponent<Button>()->onClick.Invoke();
    const double step = 0.001;
    for (double now = 0; now <= seconds; now = world().clock().time() - start) {
      auto note = [&](double& at, bool happened) {
        if (at < 0 && happened) at = now;
      };
      // The first look comes before any frame has run, so a hide time of 0 means that the click
      // itself hid the banner.
      note(t.hide, ad->Count("HideBanner") > 0);
      note(t.shutter, !Plays("拍照").empty());
      // A capture may be under way before its read-back comes, so either sign counts.
      note(t.capture, ScreenCapture::isCapturing() || readBacks > 0);
      note(t.show, ad->Count("ShowBanner") > 0);
      StepFrames(1, step);
    }
    return t;
  }
  template <class T>
  T* CameraButton() {
    return Build([&] { return ui::Button("Camera", canvas)->gameObject()->AddComponent<T>(); });
  }
};

TEST_F(CameraButtonTest, ThePressHidesTheBannerCapturesAndShowsTheBannerAgain) {
  struct Case {
    const char* name;
    bool withSave;
    double show;
  };
  // Expected order: banner off at 0, shutter sound and capture at 0.01 s, banner back at 0.02 s,
  // or at 0.11 s for the button with save.
  for (const Case& c : {Case{"ScreenShotBtn", false, 0.02}, Case{"WithSave", true, 0.11}}) {
    SCOPED_TRACE(c.name);
    auto* ad = test_support::FakeAdManager::Install();
    ad->calls.clear();
    ScreenShotManager* panel = Panel();
    ScreenShotBtn* button =
        c.withSave ? CameraButton<ScreenShotBtnWithSave>() : CameraButton<ScreenShotBtn>();
    StepFrames(1);
    // Left over from the first pass, this count would make Press report a capture at time 0.
    readBacks = 0;
    fakes.audio->Clear();
    const PressTimes t = Press(button, ad, 0.2);
    EXPECT_NEAR(t.hide, 0, 1e-9);
    // The tolerances allow about two polling steps here and three for the banner's return: 0.01
    // may be seen anywhere from 0.0079 to 0.0121.
    EXPECT_NEAR(t.shutter, 0.01, 0.0021);
    EXPECT_NEAR(t.capture, 0.01, 0.0021);
    EXPECT_NEAR(t.show, c.show, 0.0031);
    EXPECT_EQ(readBacks, 1);
    // The four have different types, so they are cast to Component* to share one list. Destroying
    // them leaves the second pass with its own advert manager, panel, preview and button.
    for (Component* gone :
         {static_cast<Component*>(ad), static_cast<Component*>(panel),
          static_cast<Component*>(panel->validationCanvas.get()), static_cast<Component*>(button)})
      Destroy(gone->gameObject());
  }
}

TEST_F(CameraButtonTest, TwoPressesASecondApartSoundTwiceButCaptureOnce) {
  Panel();
  auto* button = CameraButton<ScreenShotBtn>();
  StepFrames(1);
  button->GetComponent<Button>()->onClick.Invoke();
  Advance(1);
  button->GetComponent<Button>()->onClick.Invoke();
  Advance(1);
  // The sound is not tied to a new picture: the second press is heard but starts no further
  // read-back.
  EXPECT_EQ(Plays("拍照").size(), 2u);
  EXPECT_EQ(readBacks, 1);
}

TEST_F(CameraButtonTest, APressWithoutAPreviewOnlySounds) {
  // No Panel is built here, so there is no preview to take the picture.
  auto* button = CameraButton<ScreenShotBtn>();
  int finished = 0;
  button->finEvent.AddListener([&] { ++finished; });
  StepFrames(1);
  button->GetComponent<Button>()->onClick.Invoke();
  Advance(0.5);
  EXPECT_EQ(Plays("拍照").size(), 1u);
  EXPECT_EQ(readBacks, 0);
  // The count of 1 afterwards also shows that the press did not fire finEvent by itself.
  button->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(ScreenshotModeTest, ShowButtonMakesThePanelVisibleAndPreviews) {
  auto* show = Build([&] { return Make("ShowButton")->AddComponent<ScreenShotShowBtn>(); });
  show->ShowScreenShot();  // no panel: nothing
  StepFrames(2);
  EXPECT_TRUE(Plays("拍照").empty());
  EXPECT_EQ(readBacks, 0);

  ScreenShotManager* panel = Panel();
  auto* group = panel->gameObject()->GetOrAddComponent<CanvasGroup>();
  // Made invisible and click-through first, so the checks after ShowScreenShot prove that it turns
  // both back.
  group->SetAlpha(0);
  group->blocksRaycasts = false;
  StepFrames(1);
  show->ShowScreenShot();
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(Plays("拍照").size(), 1u);
  EXPECT_TRUE(panel->validationCanvas->GetComponent<ViewItemDisplay>()->isShowing());
  // The sound and the preview come inside the call, the read-back a frame later.
  StepFrames(1);
  EXPECT_EQ(readBacks, 1);
}

// ---------------------------------------------------------------------------- MyScreenShowCtrl

class ScreenShowCtrlTest : public ScreenshotModeTest {
 protected:
  // With targets, the controller has a Ping to send before showing and another after hiding, each
  // to its own probe; without them both messages keep their defaults. The probes write into the
  // fixture's two traces, which the tests read through Pings.
  MyScreenShowCtrl* Ctrl(bool withTargets) {
    auto* made = Build([&] {
      GameObject* go = ui::Rect("Ctrl", canvas)->gameObject();
      ui::Rect("Part", go->GetComponent<RectTransform>());
      go->AddComponent<ViewDisplay>();
      auto* ctrl = go->AddComponent<MyScreenShowCtrl>();
      if (withTargets) {
        auto* before = Make("Before")->AddComponent<test_support::Probe>();
        before->trace = &beforeTrace;
        auto* after = Make("After")->AddComponent<test_support::Probe>();
        after->trace = &afterTrace;
        ctrl->BeforeShowMsg = MyMessage(before->gameObject(), "Ping", "", {});
        ctrl->AfterHideMsg = MyMessage(after->gameObject(), "Ping", "", {});
      }
      return ctrl;
    });
    // Hidden to begin with.
    made->GetComponent<ViewDisplay>()->Hide();
    // Waits for the hide to finish, so the tests start from a settled, hidden view.
    Advance(2);
    return made;
  }
  static int Pings(const test_support::Trace& trace) {
    int n = 0;
    // The comparison adds 0 or 1, and entries in the trace that end otherwise are skipped.
    for (const std::string& s : trace) n += s.ends_with(".Ping");
    return n;
  }
  test_support::Trace beforeTrace, afterTrace;
};

TEST_F(ScreenShowCtrlTest, PlayShowsOnceASecondAfterItsMessage) {
  MyScreenShowCtrl* ctrl = Ctrl(true);
  auto* view = ctrl->GetComponent<ViewDisplay>();
  StepFrames(1);
  ctrl->Play();
  // This call comes while the first one is still waiting and adds nothing: one message now, and
  // one sound later.
  ctrl->Play();
  EXPECT_EQ(Pings(beforeTrace), 1);
  // The checks at 0.95 s and 1.05 s bracket the one-second wait.
  Advance(0.95);
  EXPECT_FALSE(view->isShowing());
  Advance(0.1);
  EXPECT_TRUE(view->isShowing());
  EXPECT_EQ(Plays("chuxian").size(), 1u);
  Advance(2);
  EXPECT_EQ(Plays("chuxian").size(), 1u);
}

TEST_F(ScreenShowCtrlTest, WithoutATargetPlayShowsTheNextFrame) {
  MyScreenShowCtrl* ctrl = Ctrl(false);
  auto* view = ctrl->GetComponent<ViewDisplay>();
  StepFrames(1);
  // With no message target the one-second wait falls away, yet the view is still not shown inside
  // the call.
  ctrl->Play();
  EXPECT_FALSE(view->isShowing());
  StepFrames(1);
  EXPECT_TRUE(view->isShowing());
}

TEST_F(ScreenShowCtrlTest, EndHidesAndSendsItsMessageASecondLater) {
  MyScreenShowCtrl* ctrl = Ctrl(true);
  auto* view = ctrl->GetComponent<ViewDisplay>();
  StepFrames(1);
  ctrl->End();  // hidden: nothing
  Advance(2);
  EXPECT_EQ(Pings(afterTrace), 0);

  ctrl->Play();
  // Covers the second before the view appears and the showing itself, so End meets a visible view.
  Advance(2);
  ctrl->End();
  // The message trails End by a second: none at 0.95 s, one at 1.05 s.
  Advance(0.95);
  EXPECT_EQ(Pings(afterTrace), 0);
  Advance(0.1);
  EXPECT_EQ(Pings(afterTrace), 1);
  Advance(1);
  EXPECT_FALSE(view->isShowing());
  EXPECT_FALSE(ctrl->isShowing);
}

// ------------------------------------------------------------------------------------ statics

TEST_F(ScreenshotModeTest, ThePanelStaticsFollowTheirRulesAndForgetDestroyedPanels) {
  EXPECT_EQ(ScreenShotManager::Instance(), nullptr);
  ScreenShotManager* first = Panel(false);
  ScreenShotManager* last = Panel(false);
  Panel(false, /*isInstance=*/false);
  // The newest panel with isInstance set wins; the third, built later with it off, does not take
  // over.
  EXPECT_EQ(ScreenShotManager::Instance(), last);
  Destroy(last->gameObject());
  // The first panel still exists, but the static does not fall back to it.
  EXPECT_EQ(ScreenShotManager::Instance(), nullptr);
  (void)first;

  auto second = [&] {
    return Build([&] {
      GameObject* go = Make("Second");
      go->AddComponent<ViewDisplay>();
      return go->AddComponent<ScreenShotManager2>();
    });
  };
  ScreenShotManager2* one = second();
  second();
  // The opposite rule to ScreenShotManager: the first one built keeps the static.
  EXPECT_EQ(ScreenShotManager2::Instance(), one);
  one->Show();
  EXPECT_TRUE(one->GetComponent<ViewDisplay>()->isShowing());
  Destroy(one->gameObject());
  // Here too the surviving second one is not promoted.
  EXPECT_EQ(ScreenShotManager2::Instance(), nullptr);
}

}  // namespace
}  // namespace game
