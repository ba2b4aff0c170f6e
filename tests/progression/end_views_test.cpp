// The victory and failure views: start state, showing with and without celebration, the
// screenshot model, stop, the next and restart buttons, the weak instances, the placeholder.
#include "progression/customer/end_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/kits/progression/payout_kit.h"
#include "content/scenes.h"
#include "foundation/services/sounds.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/views/view_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::FailView;
using game::VictoryView;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// Puts the two end views into a small scene that the tests load, then drives them through their
// static instances. Scene registration, loading and two stepped frames happen in `SetUp`, so a
// test body starts with both views built and still hidden. A test then calls a view's show or stop
// method, advances time so that the fades can run, and reads back the title's alpha, the recorded
// sounds or the active scene's name.
class EndViewTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    // A scene of its own, so that restart has something to reload.
    AddScene("EndCheck", [this] {
      // The builder captures `this` and reads the two flags each time the scene is built, so a
      // reload by the restart button brings back the same set of views.
      Canvas* canvas = ui::ScreenCanvas();
      if (withVictory) content::payout::BuildVictoryView(canvas);
      if (withFail) content::payout::BuildFailView(canvas);
    });
    world().scenes().LoadScene("EndCheck");
    StepFrames(2);
  }
  // The title card faded in (the view shows its groups, not itself).
  static bool Showing(const Component* view) {
    // `Find` is dereferenced unchecked, so pass only views that have a `group_titlefade` with a
    // child. A title without a canvas group counts as not showing, and a fade counts as shown once
    // it is past half.
    Transform* title = view->transform()->Find("group_titlefade")->GetChild(0);
    auto* group = title->gameObject()->GetComponent<CanvasGroup>();
    return group && group->alpha() > 0.5f;
  }
  // The view shown and settled, as the player sees it before tapping.
  void ShowAndSettle(game::EndView* view) {
    // The two views are shown by differently named methods, so the cast picks the right one and
    // the other cast yields null and is skipped.
    if (auto* v = dynamic_cast<VictoryView*>(view)) v->Victory();
    if (auto* f = dynamic_cast<FailView*>(view)) f->Play();
    Advance(2);
  }
  // An empty list gives true for either value of `active`, so check the size first where the list
  // must hold something.
  static bool AllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const auto& go : objects)
      if (go->activeSelf() != active) return false;
    return true;
  }
  std::string Active() { return world().scenes().activeScene()->name(); }
  // Steps until `done`, for at most `limit` seconds.
  bool RunUntil(const std::function<bool()>& done, double limit = 10) {
    // Measured in unscaled time, so the limit still runs out if the game's time scale is changed.
    // The condition is tested before the limit and before the first step: one that already holds
    // returns true without stepping a frame.
    const double start = Time::unscaledTimeAsDouble();
    while (!done()) {
      if (Time::unscaledTimeAsDouble() - start > limit) return false;
      StepFrames(1);
    }
    return true;
  }

  // Read when the scene is built, so a derived fixture has to change them before `SetUp` runs.
  bool withVictory = true, withFail = true;
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
};

TEST_F(EndViewTest, TheViewsStartHiddenWithTheirCelebrationOff) {
  for (const game::EndView* view :
       std::initializer_list<const game::EndView*>{VictoryView::Instance(), FailView::Instance()}) {
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Showing(view));
    // Without this size check the next expectation would also pass on an empty list.
    ASSERT_EQ(view->particles.size(), 2u);
    EXPECT_TRUE(AllActive(view->particles, false));
    EXPECT_EQ(view->nextSceneName, "Map");
  }
}

TEST_F(EndViewTest, VictoryShowsWithItsSoundAndCelebration) {
  VictoryView* view = VictoryView::Instance();
  // Added before `Victory`, which is expected to switch its `IsActive` on.
  auto* ss = view->gameObject()->AddComponent<game::DisplayWithSS>();
  view->Victory();
  Advance(1.5);
  EXPECT_TRUE(ss->IsActive);
  EXPECT_TRUE(Showing(view));
  EXPECT_EQ(SoundCount(*fakes.audio, "通关"), 1);
  EXPECT_TRUE(AllActive(view->particles, true));
  for (const auto& go : view->particles)
    EXPECT_TRUE(go->GetComponent<ParticleSystem>()->isPlaying());

  view->Stop();
  Advance(1.5);
  EXPECT_FALSE(Showing(view));
  EXPECT_TRUE(AllActive(view->particles, false));
  // The count is cumulative, so still 1 here means that stopping did not play the sound again.
  EXPECT_EQ(SoundCount(*fakes.audio, "通关"), 1);
}

TEST_F(EndViewTest, VictoryWithoutCelebrationShowsAndSoundsOnly) {
  VictoryView* view = VictoryView::Instance();
  // Only the view's list is emptied; showing and sounding must not depend on it.
  view->particles.clear();
  view->Victory();
  Advance(1.5);
  EXPECT_TRUE(Showing(view));
  EXPECT_EQ(SoundCount(*fakes.audio, "通关"), 1);
  view->PlaySound();
  EXPECT_EQ(SoundCount(*fakes.audio, "通关"), 2);
}

TEST_F(EndViewTest, StopEndsTheLongCheerNotTheVictorySound) {
  Audio::AddClip(AudioClip("成功通关", true, 5));
  Audio::AddClip(AudioClip("通关", false, 5));
  game::MyPlaySound::Play("成功通关");
  VictoryView::Instance()->Victory();
  // Drops the records made while starting the sounds, so the list below holds only what `Stop`
  // itself stopped. Comparing the whole list also proves that the victory sound is not in it.
  fakes.audio->Clear();
  VictoryView::Instance()->Stop();
  std::vector<std::string> stopped;
  for (const AudioRecord& r : fakes.audio->Of(AudioRecord::Kind::Stop)) stopped.push_back(r.name);
  EXPECT_EQ(stopped, std::vector<std::string>{"成功通关"});
}

TEST_F(EndViewTest, TheScreenshotModelOpensThePanelAndLeavesTheViewHidden) {
  auto* panel = Build([&] {
    GameObject* go = ui::Rect("ScreenShot", ui::ScreenCanvas("Shots"))->gameObject();
    go->AddComponent<game::ViewDisplay>();
    return go->AddComponent<game::ScreenShotManager>();
  });
  StepFrames(1);
  std::vector<std::string> events;
  EventBus::Subscribe<game::ScreenShotEvent>(
      nullptr, [&](const game::ScreenShotEvent& e) { events.push_back(e.EventName); });
  VictoryView* view = VictoryView::Instance();
  auto* ss = view->gameObject()->AddComponent<game::DisplayWithSS>();
  view->VictoryWithSrceenShotModel();
  EXPECT_TRUE(ss->IsActive);
  // No frame is stepped between the call and this check, so the event has to be delivered within
  // the call.
  EXPECT_EQ(events, std::vector<std::string>{"OpenScreenShot"});
  Advance(1.5);
  EXPECT_TRUE(panel->GetComponent<game::ViewDisplay>()->isShowing());
  EXPECT_FALSE(Showing(view));

  Destroy(panel->gameObject());
  StepFrames(1);
  view->VictoryWithSrceenShotModel();  // no panel: a log line, nothing else
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no screenshot panel"));
}

TEST_F(EndViewTest, NextGoesToTheMapHub) {
  ShowAndSettle(VictoryView::Instance());
  TapOn(VictoryView::Instance()->nextBtn, finger);
  // The change of scene is polled for, since it need not be complete when the tap returns.
  EXPECT_TRUE(RunUntil([this] { return Active() == "Map"; }));
}

TEST_F(EndViewTest, RestartReloadsTheSceneAndFailSoundsItsOwn) {
  FailView* view = FailView::Instance();
  ShowAndSettle(view);
  EXPECT_TRUE(Showing(view));
  EXPECT_EQ(SoundCount(*fakes.audio, "失败"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "通关"), 0);
  // The reloaded scene's view may take the old one's memory: tell them apart by identity.
  const std::uint64_t id = view->instanceId();
  TapOn(view->restartBtn, finger);
  // The instance may be null while the scene is being replaced, hence the null test before the id.
  // The id is captured by value so that the old view is not touched after the reload.
  EXPECT_TRUE(
      RunUntil([id] { return FailView::Instance() && FailView::Instance()->instanceId() != id; }));
  // The name is the same before and after a reload, so this only shows that the game did not go
  // elsewhere; the changed id above proves the reload.
  EXPECT_EQ(Active(), "EndCheck");
}

TEST_F(EndViewTest, TheInstancesAreTheLatestCreatedAndNoneOnceDestroyed) {
  VictoryView* first = VictoryView::Instance();
  VictoryView* second = Build([] { return content::payout::BuildVictoryView(ui::ScreenCanvas()); });
  EXPECT_NE(first, second);
  EXPECT_EQ(VictoryView::Instance(), second);
  Destroy(second->gameObject());
  // The first view still exists here, so the instance does not fall back to an older one. No frame
  // is stepped either: the reference is empty as soon as the object is destroyed.
  EXPECT_EQ(VictoryView::Instance(), nullptr);
  Destroy(FailView::Instance()->gameObject());
  EXPECT_EQ(FailView::Instance(), nullptr);
}

class BareFailViewTest : public EndViewTest {
 protected:
  // GoogleTest constructs the fixture before it calls `SetUp`, so the flag is already off when the
  // scene is built.
  BareFailViewTest() { withVictory = false; }
};

TEST_F(BareFailViewTest, AFailureViewWorksWithWhicheverButtonsItHas) {
  FailView *bare = nullptr, *nextOnly = nullptr;
  Build([&] {
    Canvas* canvas = ui::ScreenCanvas("Bare");
    GameObject* go = ui::Rect("BareFail", canvas)->gameObject();
    go->AddComponent<game::ViewDisplay>();
    bare = go->AddComponent<FailView>();
    GameObject* other = ui::Rect("NextOnly", canvas, {0, 0}, {1920, 1080})->gameObject();
    // This view is never told to play, so it must not hide itself at the start, or its button
    // could not be tapped below.
    other->AddComponent<game::ViewDisplay>()->HideAtStart = false;
    nextOnly = other->AddComponent<FailView>();
    nextOnly->nextBtn = ui::Button("Next", other->transform(), {0, -300});
    return 0;
  });
  StepFrames(2);
  // This view has neither buttons nor title groups, and both calls must get through without them.
  bare->Play();
  bare->Stop();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "FailView"));
  TapOn(nextOnly->nextBtn, finger);
  EXPECT_TRUE(RunUntil([this] { return Active() == "Map"; }));
}

class VictoryViewCtrlTest : public test_support::WorldTest {};

TEST_F(VictoryViewCtrlTest, ShowLogsVictory) {
  auto* ctrl = Build([&] { return Make("Ctrl")->AddComponent<game::VictoryViewCtrl>(); });
  EXPECT_EQ(game::VictoryViewCtrl::Instance(), ctrl);
  ctrl->Show();
  EXPECT_EQ(log.Count("Victory"), 1);
}

}  // namespace
