// One-time drags to a place, driven by real pointer input: the delivery's timing (glide, fade,
// report, return), repeated deliveries and the three endings, the hold during the delivery, the
// arming after a display shows, the missing partners, and the scene-changing variant.
#include "interaction/drag/drag_item_trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Counts the "Play" messages it receives (the delivery messages).
class DeliveryCounter : public platform::Behaviour {
  COMPONENT(DeliveryCounter, platform::Behaviour)
 public:
  int count = 0;
  void Play() { ++count; }
};
REGISTER_COMPONENT(DeliveryCounter, METHOD(Play))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;

using test_support::kFrame64;
// Both are canvas points, measured from the centre. The cup starts 900 units left of the place and
// 100 below it, so a drag between them reaches the edge of the place before its centre.
constexpr Vector2 kHome{-600, 0}, kPlace{300, 100};

// Pointer input is in pixels from a corner, so half of a 1920 by 1080 screen is added: kHome
// {-600, 0} becomes {360, 540} and kPlace becomes {1260, 640}.
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }
// One world unit is 100 canvas units, so kPlace {300, 100} lies at world {3, 1}.
Vector3 World(Vector2 canvasPoint) { return Vector3(canvasPoint * 0.01f); }

// Fixture that builds the cup, its detector and the place, and stamps the world clock at the hit
// and at the report. Tests measure their checkpoints from hitAt, because the hit comes at some
// point during the move and not when the drag helper returns.
class DeliveryTest : public test_support::WorldTest {
 protected:
  // An armed cup at kHome whose detector lists the place; `T` is the delivery component.
  template <class T>
  T* MakeCup(const std::function<void(T*)>& configure = {}) {
    // The scene is put together inside one Build call and then given a frame. Several tests set
    // triggerTime and fadeTime only after this helper returns, so the step has to read them when
    // it delivers, not during set-up.
    T* step = Build([&] {
      canvas = ui::ScreenCanvas();
      home = ui::Rect("Home", canvas, kHome, {300, 300});
      Image* icon = ui::Image("Cup", home, {0, 0}, {120, 120});
      item = icon->gameObject()->AddComponent<DragItem>();
      item->AutoPlay = true;
      detector = item->AddActionTrigger();
      detector->isShowGuide = false;
      Image* placeImage = ui::Image("Place", canvas, kPlace, {100, 100});
      // Keeps the picture of the place out of pointer hit tests, so the finger's events stay with
      // the cup while it is dragged over the place.
      placeImage->raycastTarget = false;
      place = placeImage->transform();
      // The same place goes into the detector's list and into the step's triggerPos. The hit
      // empties the list, and the step puts its place back when a delivery remains.
      detector->targetTrans = {place};
      detector->triggerEvent.AddListener([this](GameObject*) { hitAt = Time::time(); });
      auto* s = icon->gameObject()->AddComponent<T>();
      s->triggerPos = place;
      // The alpha has to be sampled inside the callback: the item goes home and starts to fade
      // back in straight after the report, so a later reading would miss the zero.
      s->triggerEvent.AddListener([this] {
        ++reports;
        reportedAt = Time::time();
        alphaAtReport = AlphaOf(item);
      });
      item->finEvent.AddListener([this] { ++finished; });
      counter = Make("Counter")->AddComponent<DeliveryCounter>();
      s->actionMsg.TargetGO = counter->gameObject();
      // Runs after the default wiring and before the first frame, so a caller can use the canvas
      // and the item here and can still fill in fields before any frame has passed.
      if (configure) configure(s);
      return s;
    });
    Frames(1);
    return step;
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Runs until `seconds` after the hit.
  void UntilAfterHit(double seconds) { Run(hitAt + seconds - Time::time()); }
  // Picks the cup up at home and drags it onto the place (it fires on the way).
  void DragOnto() {
    finger.Press(Screen(kHome));
    // The finger stays down after the move. A test that drags twice must release in between, and a
    // test about early release lifts the finger itself.
    finger.MoveTo(Screen(kPlace), 6);
  }
  bool Blocks() const { return item->GetComponent<CanvasGroup>()->blocksRaycasts; }

  Canvas* canvas = nullptr;
  RectTransform* home = nullptr;
  DragItem* item = nullptr;
  ItemActionTrigger* detector = nullptr;
  Transform* place = nullptr;
  DeliveryCounter* counter = nullptr;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
  // Times on the world clock, with -1 meaning that it has not happened yet. Set hitAt back to -1
  // before another drag, or the check that a hit came would pass on the old value.
  double hitAt = -1, reportedAt = -1;
  float alphaAtReport = -1;
  int reports = 0, finished = 0;
};

// --- DragItemTrigger1Time

TEST_F(DeliveryTest, TwoDeliveriesBringTheItemBackArmedThenFinishItAsSet) {
  // FadeBack stands for both finish flags being false. The other two endings set exactly one flag
  // each.
  enum class End { Destroy, Hide, FadeBack };
  for (End end : {End::Destroy, End::Hide, End::FadeBack}) {
    SCOPED_TRACE(static_cast<int>(end));
    auto* step = MakeCup<DragItemTrigger1Time>();
    // With two deliveries and a 0.3 s fade the timeline from the hit is: glide until 0.25, fade
    // out until 0.55, report and return, fade in until 0.85. The checkpoints below sit just before
    // or just after these moments.
    step->triggerTime = 2;
    step->fadeTime = 0.3f;
    step->IsDestoryWhenFinish = end == End::Destroy;
    step->IsHideWhenFinish = end == End::Hide;

    DragOnto();
    ASSERT_GE(hitAt, 0);
    EXPECT_TRUE(item->isInAction);  // held still for the delivery
    EXPECT_TRUE(detector->targetTrans.empty());
    UntilAfterHit(0.26);  // glided onto the place (check point = item), fading
    ExpectNear(item->transform()->position(), World(kPlace), 1e-3f);
    // Only about 0.01 s of the 0.3 s fade has passed here, so the cup is still nearly opaque.
    EXPECT_GT(AlphaOf(item), 0.5f);
    EXPECT_EQ(reports, 0);
    // About 0.03 s of the fade is left, so some alpha remains and the report must not have come
    // yet.
    UntilAfterHit(0.52);
    EXPECT_GT(AlphaOf(item), 0);
    EXPECT_EQ(reports, 0);
    UntilAfterHit(0.57);  // faded out, reported, home at once, the place listed again
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(alphaAtReport, 0);
    EXPECT_EQ(counter->count, 1);
    // The report is due after the 0.25 s glide plus the 0.3 s fade. The tolerance leaves room for
    // the clock moving in whole frames.
    EXPECT_NEAR(reportedAt - hitAt, 0.55, 0.02);
    // Each report takes one off the count. Going from 2 to 1 leaves a delivery to make, which is
    // why the item is re-armed instead of finished.
    EXPECT_EQ(step->triggerTime, 1);
    EXPECT_FALSE(item->isPickUp);
    EXPECT_FALSE(item->isInAction);
    EXPECT_EQ(item->transform()->parent(), home);
    ExpectNear(item->transform()->localPosition(), Vector3{}, 1e-4f);
    ASSERT_EQ(detector->targetTrans.size(), 1u);
    EXPECT_EQ(detector->targetTrans[0].get(), place);
    UntilAfterHit(0.86);
    EXPECT_FLOAT_EQ(AlphaOf(item), 1);
    EXPECT_TRUE(item->isActive);
    EXPECT_EQ(finished, 0);

    // The cup is already home, but the finger is still down at the place. It has to be lifted
    // before the next press.
    finger.Release();
    Frames(2);
    hitAt = -1;
    DragOnto();  // the second delivery finishes the item
    ASSERT_GE(hitAt, 0);
    UntilAfterHit(0.57);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(item->isFinish);
    // A Ref tests false once its object is destroyed, so the ending can be checked without
    // touching a dead pointer.
    const Ref<GameObject> cup = item->gameObject();
    // The report came at 0.55, yet the object still exists at 0.6 and is gone by 0.7. The gap lets
    // the finish event run while the item is still alive.
    UntilAfterHit(0.6);
    EXPECT_TRUE(cup);
    UntilAfterHit(0.7);
    switch (end) {
      case End::Destroy:
        EXPECT_FALSE(cup);
        break;
      case End::Hide:
        // A fade-in started at 0.55 would be about half done at 0.7, so an alpha of zero shows
        // that none is running.
        EXPECT_FLOAT_EQ(AlphaOf(item), 0);
        EXPECT_FALSE(Blocks());
        break;
      case End::FadeBack:
        UntilAfterHit(0.86);
        EXPECT_FLOAT_EQ(AlphaOf(item), 1);
        EXPECT_TRUE(Blocks());
        break;
    }
    EXPECT_EQ(finished, 1);
    finger.Release();
    Frames(2);
    // Only the hidden and the faded-back cups are still alive here. MakeCup makes a new counter on
    // each pass, so its count starts at zero without a reset, while the fixture's own tallies are
    // cleared by hand.
    if (cup) DestroyImmediate(cup.get());
    DestroyImmediate(canvas->gameObject());
    reports = finished = 0;
    hitAt = -1;
  }
}

TEST_F(DeliveryTest, WithoutFadesTheDeliveryReportsWhenTheGlideEnds) {
  // Nothing is configured: the defaults are one delivery and no fade, so the report is due at the
  // end of the 0.25 s glide.
  auto* step = MakeCup<DragItemTrigger1Time>();
  DragOnto();
  UntilAfterHit(0.23);
  EXPECT_EQ(reports, 0);
  UntilAfterHit(0.26);
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(reportedAt - hitAt, 0.25, 0.02);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(AlphaOf(item), 1);  // faded back at once
  EXPECT_EQ(step->triggerTime, 0);
}

TEST_F(DeliveryTest, AReleaseDuringTheDeliveryIsIgnored) {
  auto* step = MakeCup<DragItemTrigger1Time>();
  step->triggerTime = 2;
  DragOnto();
  // Well inside the 0.25 s glide, so the release arrives while the step still holds the item.
  UntilAfterHit(0.1);
  finger.Release();  // the item is held: its list is empty, yet it must not go home and finish
  Frames(2);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(item->isPickUp);
  UntilAfterHit(0.3);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(item->isPickUp);
  // The finger is already up from the early release, so the next drag can press again without
  // another one.
  hitAt = -1;
  DragOnto();  // the second delivery still works
  ASSERT_GE(hitAt, 0);
  UntilAfterHit(0.1);
  // The same early release during the last delivery: the finish has to come from the report, and
  // just once.
  finger.Release();
  UntilAfterHit(0.3);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(finished, 1);
}

TEST_F(DeliveryTest, PlayArmsAtOnceOrAfterTheDisplayShows) {
  enum class View { None, Showing, Hidden };
  struct Case {
    View view;
    bool display;  // the scene-changing variant
    double delay;
  };
  // The plain step waits 0.5 s, and only when it has to show a hidden view. The scene-changing
  // step waits 0.8 s whenever there is a view, even one that is already showing. Without a view
  // both arm at once.
  const std::vector<Case> cases = {
      {View::None, false, 0}, {View::Showing, false, 0},  {View::Hidden, false, 0.5},
      {View::None, true, 0},  {View::Showing, true, 0.8}, {View::Hidden, true, 0.8},
  };
  for (const Case& c : cases) {
    // Adds 10 for the scene-changing step so that each row has its own number: a hidden view gives
    // 2 for the plain step and 12 for the other.
    SCOPED_TRACE(static_cast<int>(c.view) + (c.display ? 10 : 0));
    std::function<void()> play;
    if (c.display) {
      auto* step = MakeCup<DragItemTrigger1Time_Display>();
      play = [step] { step->Play(); };
    } else {
      auto* step = MakeCup<DragItemTrigger1Time>();
      play = [step] { step->Play(); };
    }
    // MakeCup leaves the item armed, so it is disarmed by hand. Otherwise the checks after play()
    // would pass without it doing anything.
    item->isActive = false;
    ViewItemDisplay* view = nullptr;
    if (c.view != View::None) {
      view = item->gameObject()->AddComponent<ViewItemDisplay>();
      // Lets the new view finish its own set-up first, so that this cannot override the state
      // forced on it next.
      Frames(1);
      if (c.view == View::Showing) view->ShowImmediately();
      if (c.view == View::Hidden) view->HideImmediately();
    }
    play();
    // No frame runs between play() and this check, so a zero delay means armed within the call
    // itself.
    if (c.delay == 0) {
      EXPECT_TRUE(item->isActive);
    } else {
      EXPECT_FALSE(item->isActive);
      EXPECT_TRUE(view->isShowing());
      // Brackets the delay from both sides: for 0.8 the item must still be unarmed at 0.75 and
      // armed at 0.85.
      Run(c.delay - 0.05);
      EXPECT_FALSE(item->isActive);
      Run(0.1);
      EXPECT_TRUE(item->isActive);
    }
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(DeliveryTest, MissingPartnersAreLoggedAndNothingReacts) {
  // No drag item, then a drag item without a detector: each stops its set-up with its line.
  Build([&] {
    Make("Bare")->AddComponent<DragItemTrigger1Time>();
    GameObject* lone = Make("Lone");
    lone->AddComponent<DragItem>();
    lone->AddComponent<DragItemTrigger1Time>();
    return 0;
  });
  // The two objects fail at different points: the bare one has no item, the lone one has an item
  // but no detector. Each message therefore appears once.
  EXPECT_EQ(log.Count("dragItem is null"), 1);
  EXPECT_EQ(log.Count("itemActionTrigger is null"), 1);

  // The step added before its item and detector still finds them (asked for at creation).
  GameObject* late = Build([&] {
    GameObject* go = ui::Image("Late", ui::ScreenCanvas(), {0, 0}, {50, 50})->gameObject();
    go->AddComponent<DragItemTrigger1Time>();
    go->AddComponent<DragItem>()->AddActionTrigger();
    return go;
  });
  // The count is still the one from the lone object, so the late step found its detector.
  EXPECT_EQ(log.Count("itemActionTrigger is null"), 1);
  // The single listener is the step's own, which shows that it also subscribed to the detector.
  EXPECT_EQ(late->GetComponent<DragItem>()->GetItemActionTrigger()->triggerEvent.listenerCount(),
            1);

  // A target change without an item: "Error", only the place changes.
  auto* bare = FindObjectOfType<DragItemTrigger1Time>();
  GameObject* target = Make("Target");
  // Drops the set-up messages, so the "Error" looked for below can only come from the target
  // change.
  log.Clear();
  bare->ChangeTarget(target);
  EXPECT_EQ(bare->triggerPos.get(), target->transform());
  EXPECT_TRUE(log.Contains("Error"));
}

TEST_F(DeliveryTest, ChangeTargetMovesThePlaceAndTheDetectorsList) {
  auto* step = MakeCup<DragItemTrigger1Time>();
  GameObject* other = Build([&] { return ui::Rect("Other", canvas, {300, -300})->gameObject(); });
  // The step's place and the detector's list have to change together, because the list is refilled
  // with that place after a delivery.
  step->ChangeTarget(other);
  EXPECT_EQ(step->triggerPos.get(), other->transform());
  ASSERT_EQ(detector->targetTrans.size(), 1u);
  EXPECT_EQ(detector->targetTrans[0].get(), other->transform());
}

TEST_F(DeliveryTest, StartingWithNoDeliveriesLeftNeverFinishes) {
  auto* step = MakeCup<DragItemTrigger1Time>();
  // The item finishes only when the count arrives at zero. Starting from 0 the two deliveries take
  // it to -1 and then -2, so both report and neither finishes.
  step->triggerTime = 0;
  for (int i = 0; i < 2; ++i) {
    hitAt = -1;
    DragOnto();
    ASSERT_GE(hitAt, 0);
    UntilAfterHit(0.3);
    finger.Release();
    Frames(2);
  }
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(step->triggerTime, -2);
}

// --- DragItemTrigger1Time_Display

class DisplayDeliveryTest : public DeliveryTest {
 protected:
  void SetUp() override {
    // The configure callback runs once the canvas exists, so the pictures can be made on it and
    // handed to the step before its first frame.
    step = MakeCup<DragItemTrigger1Time_Display>([&](DragItemTrigger1Time_Display* s) {
      goNew = ui::Image("New", canvas, kPlace, {100, 100})->gameObject();
      goNew->AddComponent<ViewItemDisplay>();
      goHide = ui::Image("Old", canvas, {0, -300}, {100, 100})->gameObject();
      burst = Make("Burst")->AddComponent<ParticleSystem>();
      // Starts inactive, so an active and playing burst later on is the work of the delivery.
      burst->gameObject()->SetActive(false);
      s->guide = ui::Rect("Hint", canvas, {0, 300});
      s->goNew = goNew;
      s->goHide = goHide;
      s->liZi = burst;
      s->soundName = "放下";
    });
    // This is the step's own event, counted in fins. The item's finEvent is counted separately in
    // finished, and the two come at different times.
    step->finEvent.AddListener([this] {
      ++fins;
      finAt = Time::time();
    });
    // Scene content wires the delivery to the detector.
    detector->triggerEvent.AddListener(step, [this](GameObject*) { step->Action(); });
    Frames(1);
  }

  DragItemTrigger1Time_Display* step = nullptr;
  GameObject* goNew = nullptr;
  GameObject* goHide = nullptr;
  ParticleSystem* burst = nullptr;
  int fins = 0;
  double finAt = -1;
};

TEST_F(DisplayDeliveryTest, TheDefaultDeliveryRemovesTheItemAndShowsTheNewPicture) {
  // The new picture and the hint were both created active, so the step must have hidden them
  // during set-up.
  EXPECT_FALSE(goNew->activeSelf());
  EXPECT_FALSE(step->guide->gameObject()->activeSelf());
  step->fadeTime = 0.3f;
  DragOnto();
  EXPECT_TRUE(step->guide->gameObject()->activeSelf());  // shown while held
  // The sound belongs to the end of the 0.25 s glide, so it is absent at 0.23 and present at 0.26.
  UntilAfterHit(0.23);
  EXPECT_EQ(log.Count("play sound:放下"), 0);
  UntilAfterHit(0.26);
  EXPECT_EQ(log.Count("play sound:放下"), 1);  // as the fade-out starts
  const Ref<GameObject> cup = item->gameObject();
  UntilAfterHit(0.57);
  // Here the item is gone 0.02 s after the report, sooner than with the plain step, which keeps it
  // a little longer.
  EXPECT_FALSE(cup);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(counter->count, 1);
  EXPECT_TRUE(goNew->activeSelf());
  EXPECT_TRUE(goNew->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(goHide->activeSelf());
  EXPECT_TRUE(burst->gameObject()->activeSelf());
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(fins, 0);
  // The step's event is due 1 s after the report, at about 1.55 from the hit.
  UntilAfterHit(1.6);  // raised although the item and its component are gone
  EXPECT_EQ(fins, 1);
  EXPECT_NEAR(finAt - reportedAt, 1, 0.02);
}

TEST_F(DisplayDeliveryTest, AKeptItemGoesHomeFinishedAndFadesBackIn) {
  step->IsDestoryWhenFinish = false;
  // With a 0.2 s fade the report comes at 0.45, the item is visible again by 0.65 and the step's
  // event follows at 1.45.
  step->fadeTime = 0.2f;
  DragOnto();
  UntilAfterHit(0.1);
  finger.Release();  // ignored: the delivery holds the item
  Frames(1);
  EXPECT_TRUE(step->guide->gameObject()->activeSelf());
  UntilAfterHit(0.46);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(item->transform()->parent(), home);
  EXPECT_FALSE(step->guide->gameObject()->activeSelf());
  EXPECT_TRUE(goNew->activeSelf());
  UntilAfterHit(0.7);
  EXPECT_FLOAT_EQ(AlphaOf(item), 1);
  UntilAfterHit(1.5);
  EXPECT_EQ(fins, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(DisplayDeliveryTest, TheSharedViewComesBackWhenTheHeldItemIsDestroyed) {
  auto* view = Build([&] {
    RectTransform* layer = ui::Stretch("ControlLayer", canvas);
    // The view has to be showing before the drag, or finding it hidden during the drag would prove
    // nothing.
    layer->gameObject()->AddComponent<ViewDisplay>()->HideAtStart = false;
    layer->gameObject()->AddComponent<UIView>()->isWithSound = false;
    return layer->gameObject()->GetComponent<ViewDisplay>();
  });
  Frames(2);
  item->HideUIWhenDrag = true;
  DragOnto();
  EXPECT_FALSE(view->isShowing());
  UntilAfterHit(0.3);
  // The finger is never lifted in this test, so no release can bring the view back. It has to
  // return because the held item went away.
  Run(1);
  EXPECT_TRUE(view->isShowing());
}

}  // namespace

}  // namespace game
