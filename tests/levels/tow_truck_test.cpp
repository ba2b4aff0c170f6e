// The tow truck: its sounds, and its visit as a car script runs it (called from the tray, in on
// the call tool's delivery, parked, loaded, gone), timed frame by frame with a real call tool.
#include "levels/car_service/tow_truck.h"

#include <gtest/gtest.h>

#include <string>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using game::DragItem;
using game::DragItemTrigger1Time;
using game::TuoCheCtrl;
using test_support::kFrame;
using test_support::SoundCount;

// A script that only calls the truck: `Play` calls it, the delivery brings it in (once per play),
// `Loaded` sends it away.
class TowScript : public game::Lv2TowCarScript {
  COMPONENT(TowScript, game::Lv2TowCarScript)
 public:
  int arrivals = 0, parks = 0, gones = 0;
  void Play() override { CallTowTruck(); }
  void Loaded() {
    TowTruckLoaded([this] { ++gones; });
  }

 protected:
  void Start() override {
    // The listener is hooked up in Start, so Start must have run before a test invokes the call
    // tool's triggerEvent. BuildRig steps one frame after building for that.
    ListenToCallTool([this] {
      // Step lets its body through once per play: a second delivery leaves arrivals at 1 and does
      // not drive the truck in again.
      Step("TowTruckIn", [this] {
        ++arrivals;
        TowTruckIn([this] { ++parks; });
      });
    });
  }
};

}  // namespace

REGISTER_COMPONENT(TowScript)

namespace {

class TowTruckTest : public test_support::WorldTest {
 protected:
  // Wires car, truck, tray and call tool together by hand in place of a scene. Passing false
  // leaves TuoCheCtrl off the truck, so the missing-control path can be played with the same rig.
  void BuildRig(bool withCtrl = true) {
    Build([&] {
      Canvas* canvas = kit::ScreenCanvas();
      script = Make("Car")->AddComponent<TowScript>();
      RectTransform* truck = kit::Rect("TuoChe", canvas, {0, -100});
      if (withCtrl) truck->gameObject()->AddComponent<TuoCheCtrl>();
      truck->gameObject()->SetActive(false);
      script->tuoChe = truck;
      // The truck and its three places are laid out at four different heights (-100, 200, 0 and
      // 300), so a move that took over a place's y along with its x would fail the y checks.
      script->tuoChePos = kit::Rect("TuoChePos", canvas, {100, 200});
      script->tuoCheRightPos = kit::Rect("TuoCheRightPos", canvas, {1200, 0});
      script->tuoCheLeftPos = kit::Rect("TuoCheLeftPos", canvas, {-1200, 300});
      RectTransform* tray = kit::Rect("GongJuView", canvas, {0, -400});
      tray->gameObject()->AddComponent<CanvasGroup>();
      auto* view = tray->gameObject()->AddComponent<game::ViewItemDisplay>();
      view->displayAnimType = game::DisplayAnimType::Fade;
      view->HideAtStart = true;
      script->gongJuView = view;
      RectTransform* tool = kit::Rect("CallTool", tray);
      item = tool->gameObject()->AddComponent<DragItem>();
      item->AddActionTrigger();
      mark = kit::Rect("Mark", tool);
      mark->gameObject()->SetActive(false);
      item->mark = mark;
      call = tool->gameObject()->AddComponent<DragItemTrigger1Time>();
      call->triggerPos = script->tuoChePos;
      script->tuoCheDragItem = call;
    });
    StepFrames(1);
  }
  float TruckX() const { return script->tuoChe->position().x; }
  float X(const Ref<Transform>& t) const { return t->position().x; }

  test_support::MediaFakes fakes;
  Ref<TowScript> script;
  Ref<DragItem> item;
  Ref<DragItemTrigger1Time> call;
  Ref<Transform> mark;
};

TEST_F(TowTruckTest, ItsThreeCallsPlayTheirSounds) {
  auto* truck = Build([&] { return Make("TuoChe")->AddComponent<TuoCheCtrl>(); });
  truck->MoveIn();
  truck->MoveOut();
  truck->WanCheng();
  // Driving in and driving out share one clip, hence 2, while WanCheng has a clip of its own.
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 2);
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
}

TEST_F(TowTruckTest, CalledItWaitsOnTheRightUntilTheToolIsDelivered) {
  BuildRig();
  script->Play();
  EXPECT_TRUE(script->gongJuView->isShowing());
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoCheRightPos));
  EXPECT_FALSE(item->isActive);
  // Stopping half a frame short of 0.5 s and then adding a whole frame puts one check on each side
  // of the limit, so rounding of the frame times cannot decide the result.
  Advance(0.5 - kFrame / 2);
  EXPECT_FALSE(item->isActive) << "the tool comes 0.5 s after the tray";
  Advance(kFrame);
  EXPECT_TRUE(item->isActive);
  Advance(2);
  EXPECT_FALSE(script->tuoChe->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoCheRightPos));
  EXPECT_EQ(script->arrivals, 0);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 0);
}

TEST_F(TowTruckTest, DeliveredItDrivesInParksAndAfterLoadingLeaves) {
  BuildRig();
  script->Play();
  Advance(1.6);  // the tray's fade-in has ended
  const float y = script->tuoChe->position().y;
  // Invoking the event stands in for the player's drag. No frame passes before the next checks, so
  // the tray must hide, the truck appear and its sound play inside this call.
  call->triggerEvent.Invoke();
  EXPECT_FALSE(script->gongJuView->isShowing());
  EXPECT_TRUE(script->tuoChe->gameObject()->activeSelf());
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 1);
  // The drive takes 0.5 s. At 0.25 s the truck must be strictly between its start and the parking
  // place; another 0.25 s plus one frame carries it past the end, where the parked callback has
  // run once.
  Advance(0.25);
  EXPECT_LT(TruckX(), X(script->tuoCheRightPos));
  EXPECT_GT(TruckX(), X(script->tuoChePos));
  EXPECT_EQ(script->parks, 0);
  Advance(0.25 + kFrame);
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoChePos));
  EXPECT_FLOAT_EQ(script->tuoChe->position().y, y) << "only along the road";
  EXPECT_EQ(script->parks, 1);

  call->triggerEvent.Invoke();  // a second delivery brings nothing more
  EXPECT_EQ(script->arrivals, 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 1);

  script->Loaded();
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  // The finishing sound comes at once, but the truck stays put for 1 s. The checks half a frame
  // before and after that mark catch the second driving sound on the right side of it.
  Advance(1 - kFrame / 2);
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoChePos)) << "it waits a second";
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 1);
  Advance(kFrame);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 2);
  // The drive away lasts 0.5 s as well; two spare frames allow for the wait and the move each
  // ending on a frame boundary.
  Advance(0.5 + 2 * kFrame);
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoCheLeftPos));
  EXPECT_FLOAT_EQ(script->tuoChe->position().y, y);
  EXPECT_EQ(script->gones, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(TowTruckTest, TheCallToolFinishingShowsItsMark) {
  BuildRig();
  script->Play();
  Advance(0.6);
  item->finEvent.Invoke();
  EXPECT_TRUE(mark->gameObject()->activeSelf());
}

TEST_F(TowTruckTest, TheScriptDestroyedMidMoveStopsTheTruck) {
  BuildRig();
  script->Play();
  Advance(0.6);
  call->triggerEvent.Invoke();
  // With 0.2 s of the 0.5 s drive gone, the truck is still under way when its script is destroyed.
  Advance(0.2);
  // The reference is copied out first, because the script that holds it is about to be destroyed.
  // The truck sits under the canvas, not under the car, so it outlives the script.
  const Ref<Transform> truck = script->tuoChe;
  const float at = truck->position().x;
  Destroy(script->gameObject());
  Advance(1);
  ASSERT_TRUE(truck);
  EXPECT_FLOAT_EQ(truck->position().x, at);
}

TEST_F(TowTruckTest, ATruckWithoutItsControlStillMovesAndLogs) {
  BuildRig(false);
  script->Play();
  Advance(0.6);
  call->triggerEvent.Invoke();
  // Without the control the move must still finish and report the parking: 0.6 s covers the whole
  // 0.5 s drive.
  Advance(0.6);
  EXPECT_FLOAT_EQ(TruckX(), X(script->tuoChePos));
  EXPECT_EQ(script->parks, 1);
  EXPECT_EQ(log.Count("TowScript on 'Car': no TuoCheCtrl on tuoChe"), 1);
}

}  // namespace
