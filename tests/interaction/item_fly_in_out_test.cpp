// The fly-in item driven by real pointer input: the fly-in, the hint until the first press, the
// delivery as a one-time drag item or as a pointer-following tool, the tap or the pause before
// use, the place of use, the play and the exit.
#include "interaction/steps/item_fly_in_out.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// The item's own action: records when it is asked to play.
class FlyInPlayer : public platform::Behaviour {
  COMPONENT(FlyInPlayer, platform::Behaviour)
 public:
  std::vector<double> plays;
  // METHOD(Play) below registers this method by name, which lets the item's "Play" message reach
  // it. It stores game time, so the tests can measure pauses and the length of the play from it.
  void Play() { plays.push_back(platform::Time::timeAsDouble()); }
};
REGISTER_COMPONENT(FlyInPlayer, METHOD(Play))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;
using test_support::SoundCount;

using test_support::kFrame64;
// Slack around an expected moment. A check placed this far before or after it does not depend on
// the exact frame in which the change lands.
constexpr double kLag = 0.05;
constexpr Vector2 kStart{-1100, -300}, kIn{-500, 0}, kStandBy{300, 0}, kUse{500, 300},
    kOut{1100, 300};

// Canvas points count from the centre of the screen and pointer input from its corner, so kIn
// (-500, 0) is pressed at (460, 540).
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }
// A hundred canvas units make one world unit: kStandBy (300, 0) is expected at world (3, 0, 0).
Vector3 World(Vector2 canvasPoint) { return Vector3(canvasPoint * 0.01f); }

class ItemFlyInOutTest : public test_support::WorldTest {
 protected:
  enum class Mode { Drag, Tool };
  struct Options {
    Mode mode = Mode::Drag;
    bool places = false;       // usePos and outPos
    bool receiver = true;      // the item answers "Play"
    bool ownDelivery = false;  // the item carries a delivery without a place
  };

  // Builds the canvas, the item in its slot, the marker places and the guide, then runs one frame
  // so that the components have started before a test calls Play. Tests set fields such as
  // PlayingTime on the result after this frame and before Play.
  ItemFlyInOut* Scene(const Options& o) {
    fly = Build([&] {
      canvas = ui::ScreenCanvas();
      auto* f = ui::Rect("Fly", canvas)->gameObject()->AddComponent<ItemFlyInOut>();
      slot = ui::Rect("Slot", f->transform(), kStart, {10, 10});
      Image* icon = ui::Image("Wrench", slot, {0, 0}, {120, 120});
      GameObject* go = icon->gameObject();
      if (o.mode == Mode::Drag) {
        item = go->AddComponent<DragItem>();
        // With the drag item's own guide off, a visible hand can be put down to the hint of the
        // fly-in.
        item->AddActionTrigger()->isShowGuide = false;
        item->UIIcon = ui::Image("Icon", icon)->transform();
        // Its triggerPos is left unset on purpose; the fly-in has to fill it in.
        if (o.ownDelivery) go->AddComponent<DragItemTrigger1Time>();
      }
      if (o.receiver) player = go->AddComponent<FlyInPlayer>();
      f->mainItem = go;
      f->mainItemSlot = slot->gameObject();
      f->startPos = Place("Start", kStart);
      f->inPos = Place("In", kIn);
      f->standByPos = Place("StandBy", kStandBy);
      f->isUseDragItem = o.mode == Mode::Drag;
      if (o.places) {
        f->usePos = Place("Use", kUse);
        f->outPos = Place("Out", kOut);
        usePlace = f->usePos->transform();
        outPlace = f->outPos->transform();
        // A turned exit place: the slot's turn to zero there is a real turn.
        slot->SetLocalEulerAngles({0, 0, 30});
      }
      // Stores times instead of a flag, so a test can check both that the finish came once and
      // when it came.
      f->finEvent.AddListener([this] { finishes.push_back(Time::timeAsDouble()); });
      RectTransform* guideRoot = ui::Rect("Guide", canvas, {0, 0}, {0, 0});
      guide = guideRoot->gameObject()->AddComponent<Guide>();
      guide->hand = ui::Rect("Hand", guideRoot);
      guide->finger = ui::Rect("Finger", guide->hand.get());
      guide->circle = ui::Rect("Circle", guideRoot);
      guide->arrow = ui::Rect("Arrow", guideRoot);
      guide->arrowLeft = ui::Rect("ArrowLeft", guideRoot);
      guide->particleCircle = ui::Rect("Sparks", guideRoot);
      guide->ClickPosition = ui::Rect("ClickPosition", guideRoot, {0, 0}, {10, 10});
      return f;
    });
    Frames(1);
    return fly;
  }
  GameObject* Place(const std::string& name, Vector2 at) {
    Image* image = ui::Image(name, canvas, at, {100, 100});
    // The markers are created after the item and lie in front of it. As raycast targets they would
    // take the presses and taps meant for the item at the entry and stand-by places.
    image->raycastTarget = false;
    return image->gameObject();
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Runs only the time still left, so `time` has to lie ahead of the current game time.
  void Until(double time) { Run(time - Time::timeAsDouble()); }
  bool HandShown() { return guide->hand->gameObject()->activeSelf(); }
  // Plays, waits for the fly-in, then carries the item from the entry to the stand-by place.
  // The game time of the release.
  double FlyInAndDeliver() {
    fly->Play();
    // Longer than the half-second fly-in, so the item already rests at the entry place when the
    // finger comes down there.
    Run(0.6);
    finger.Press(Screen(kIn));
    finger.MoveTo(Screen(kStandBy), 8);
    // The finger stays down while the item glides to the stand-by place, so the delivery is over
    // before the release.
    Run(0.6);
    finger.Release();
    return Time::timeAsDouble();
  }

  Canvas* canvas = nullptr;
  ItemFlyInOut* fly = nullptr;
  RectTransform* slot = nullptr;
  // Set in drag mode only and null for a tool, just as player is null without a receiver and the
  // two places are null unless Options asks for them.
  DragItem* item = nullptr;
  FlyInPlayer* player = nullptr;
  Guide* guide = nullptr;
  Transform* usePlace = nullptr;
  Transform* outPlace = nullptr;
  std::vector<double> finishes;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
};

// Follows one whole run with default settings and no places of use or exit, so the item plays
// where it stands by and the group is simply hidden at the end.
TEST_F(ItemFlyInOutTest, FliesInHintsUntilThePressAndPlaysHalfASecondAfterTheDelivery) {
  Scene({});
  // Before Play the item is invisible and also lets the pointer through to whatever lies beneath
  // it.
  EXPECT_FLOAT_EQ(GroupAlphaOf(fly), 0);
  EXPECT_FALSE(fly->GetComponent<CanvasGroup>()->blocksRaycasts);
  fly->Play();
  const double t0 = Time::timeAsDouble();
  EXPECT_FLOAT_EQ(GroupAlphaOf(fly), 1);
  EXPECT_EQ(SoundCount(log, "物品入场"), 1);
  Until(t0 + 0.5 + kLag);
  ExpectNear(slot->position(), World(kIn));
  EXPECT_TRUE(HandShown());
  finger.Press(Screen(kIn));
  Frames(1);
  EXPECT_FALSE(HandShown()) << "the first press ends the hint";
  // The delivery the component added reaches the stand-by place (and only once).
  auto* delivery = item->GetComponent<DragItemTrigger1Time>();
  // Scene added no delivery here, so finding one shows that the fly-in attached it and aimed it at
  // the stand-by place.
  ASSERT_NE(delivery, nullptr);
  EXPECT_EQ(delivery->triggerPos.get(), fly->standByPos->transform());
  int standBys = 0;
  delivery->triggerEvent.AddListener([&] { ++standBys; });
  finger.MoveTo(Screen(kStandBy), 8);
  Run(0.6);
  finger.Release();
  EXPECT_EQ(standBys, 1);
  // Counts back over the 0.6 s hold and adds the 0.25 s glide. With a release at T the item stands
  // by at T - 0.35, so the play is due at T + 0.15, give or take the 0.3 allowed below.
  const double standBy = Time::timeAsDouble() - 0.6 + 0.25;  // the glide ends the delivery
  Run(0.6);
  ExpectNear(slot->position(), World(kStandBy));
  ASSERT_EQ(player->plays.size(), 1u);
  EXPECT_NEAR(player->plays[0], standBy + 0.5, 0.3);
  // PlayingTime is not set in this test, so the five seconds are its default. The checks just
  // before and just after that moment pin the finish between them.
  Until(player->plays[0] + 5 - kLag);
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Until(player->plays[0] + 5 + kLag);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(fly), 0);
  // Neither the release nor the rest of the run may fire the delivery again.
  EXPECT_EQ(standBys, 1);
}

// A delivery that the item already carries is used and completed, and the play that follows shows
// that it works.
TEST_F(ItemFlyInOutTest, ADeliveryWithoutAPlaceIsGivenTheStandByPlace) {
  Scene({.ownDelivery = true});
  FlyInAndDeliver();
  EXPECT_EQ(item->GetComponent<DragItemTrigger1Time>()->triggerPos.get(),
            fly->standByPos->transform());
  Run(1);
  EXPECT_EQ(player->plays.size(), 1u);
}

TEST_F(ItemFlyInOutTest, WithPlacesTheSlotPlaysUnderTheUsePlaceAndLeavesUnderTheExit) {
  Scene({.places = true});
  // A short play keeps the test quick and shows that the exit is timed by this field.
  fly->PlayingTime = 2;
  FlyInAndDeliver();
  Run(1.2);  // to stand-by, the pause, and the slide under the place of use
  EXPECT_EQ(slot->parent(), usePlace);
  ExpectNear(slot->localPosition(), Vector3::zero());
  // Scene turned the slot by 30 degrees, so a zero angle shows that it was straightened by the
  // time it plays here.
  EXPECT_NEAR(slot->localEulerAngles().z, 0, 1e-3);
  ASSERT_EQ(player->plays.size(), 1u);
  Until(player->plays[0] + 2 + kLag);
  EXPECT_EQ(SoundCount(log, "物品离场"), 1);
  // The slot changes parent as soon as the playing time is over. Its move and turn to zero under
  // the new parent take the next half second, and the finish comes after that.
  EXPECT_EQ(slot->parent(), outPlace);
  EXPECT_TRUE(finishes.empty()) << "the finish waits for the end of the turn";
  Until(player->plays[0] + 2.5 + kLag);
  ExpectNear(slot->localPosition(), Vector3::zero());
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0], player->plays[0] + 2.5, kLag);
}

TEST_F(ItemFlyInOutTest, AsAToolTheItemIsCarriedToThePlaceAndStandsByOnce) {
  Scene({.mode = Mode::Tool});
  fly->Play();
  auto* tool = fly->mainItem->GetComponent<FollowMouse>();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->targetPosGO.get(), fly->standByPos.get());
  EXPECT_EQ(tool->followStartType, FollowStartType::ClickStart);
  EXPECT_TRUE(tool->NotCancel && tool->positionResetWhenUntouch && tool->ShakeWhenWait);
  // The tool reports its arrival by message: these three fields make it call StandBy on the
  // ItemFlyInOut that set it up.
  EXPECT_EQ(tool->actionMessage.MessageName, "StandBy");
  EXPECT_EQ(tool->actionMessage.ComponentName, "ItemFlyInOut");
  EXPECT_EQ(tool->actionMessage.TargetGO.get(), fly->gameObject());
  Run(0.6);
  finger.Press(Screen(kIn));
  finger.MoveTo(Screen(kStandBy), 12);
  Run(0.6);
  finger.Release();
  Run(0.6);
  // The tool is removed after the delivery, so the item no longer follows the pointer and cannot
  // report a second arrival.
  EXPECT_EQ(fly->mainItem->GetComponent<FollowMouse>(), nullptr);
  // In this mode the item itself is carried, so its own position is checked and not the slot's.
  ExpectNear(fly->mainItem->transform()->position(), World(kStandBy));
  ASSERT_EQ(player->plays.size(), 1u);
}

TEST_F(ItemFlyInOutTest, WithoutAutoPlayTheFirstTapPlaysAndASecondDoesNothing) {
  Scene({});
  fly->ItemAutoPlay = false;
  FlyInAndDeliver();
  // Well past the half-second pause after which an item with auto play would have started.
  Run(1.5);
  EXPECT_TRUE(player->plays.empty()) << "waits for a tap";
  finger.Tap(Screen(kStandBy));
  Frames(2);
  EXPECT_EQ(player->plays.size(), 1u);
  finger.Tap(Screen(kStandBy));
  Frames(2);
  EXPECT_EQ(player->plays.size(), 1u);
}

// (A drag item answers "Play" itself, so the missing receiver shows with a tool.)
TEST_F(ItemFlyInOutTest, AnItemThatDoesNotPlayIsLoggedAndStillLeavesOnTime) {
  Scene({.mode = Mode::Tool, .receiver = false});
  fly->PlayingTime = 3;
  FlyInAndDeliver();
  // Covers the pause, so the play has been asked for and logged as unanswered, while its three
  // seconds are still running.
  Run(1.2);
  EXPECT_EQ(log.Count("SendMessage Play has no receiver! ('Wrench')"), 1);
  EXPECT_TRUE(finishes.empty());
  // The request fell within the 1.2 s above, so another three seconds are enough to reach the end
  // of the play.
  Run(3);
  EXPECT_EQ(finishes.size(), 1u);
}

}  // namespace

}  // namespace game
