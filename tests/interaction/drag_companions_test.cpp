// The drag item companions, beside real drag items and tools: the spring hint's timeline and its
// skips, the guide hand on a waiting item, the pick-up sound's interval, objects shown while
// dragging or while untouched, the area clamp after the follow, the rub wiggle, the click with a
// travel tolerance, and the picture swap of a trigger target.
#include "interaction/drag/drag_companions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/trigger_activation.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"
#include "tests/interaction/test_guide.h"
#include "tests/interaction/tween_starts.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2{960, 540}; }

class CompanionTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // A drag item "Item" at `at` (armed before its first frame unless `armed` is false) with a
  // detector aiming at a slot far to the right (none with `withTarget` false); `add` puts the
  // companion on the item's object inside the build.
  DragItem* Item(const std::function<void(GameObject*)>& add, bool armed = true,
                 bool withTarget = true, Vector2 at = {-400, 0}) {
    return Build([&] {
      Image* slot = ui::Image("Slot", canvas, {600, 0}, {100, 100});
      slot->raycastTarget = false;
      Image* image = ui::Image("Item", canvas, at, {100, 100});
      auto* item = image->gameObject()->AddComponent<DragItem>();
      item->AutoPlay = armed;
      ItemActionTrigger* detector = item->AddActionTrigger();
      if (withTarget) detector->targetTrans = {slot->transform()};
      add(image->gameObject());
      return item;
    });
  }
  Guide* MakeGuide() {
    return Build([&] { return test_support::BareGuide(canvas); });
  }

  Canvas* canvas = nullptr;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
  test_support::MediaFakes fakes;  // an audio player that keeps what plays
};

// --- the spring hint

// The item starts springing: a frame where its scale tweens and the one before it did not.
using SpringWatch = test_support::TweenStarts;

TEST_F(CompanionTest, AnArmedUntouchedItemSpringsInPairsEveryThreeSeconds) {
  DragItem* item = Item([](GameObject* go) { go->AddComponent<DragItemGuide>(); });
  const Transform* t = item->transform();
  const double t0 = Time::time();
  // Tweening from the first frame to the end of the second spring (0.5 s + 0.5 s), then still.
  StepFrames(1);
  EXPECT_TRUE(Tweens::IsTweening(t));
  Advance(0.7);
  EXPECT_TRUE(Tweens::IsTweening(t));  // the second spring, started at 0.5 s
  Advance(0.4);
  EXPECT_FALSE(Tweens::IsTweening(t));
  SpringWatch watch(t);
  while (Time::time() - t0 < 3.3) {
    StepFrames(1);
    watch.Frame(Time::time() - t0);
  }
  ASSERT_EQ(watch.starts.size(), 1u);
  EXPECT_GT(watch.starts[0], 3.0);  // the first frame after 3 s
  EXPECT_LT(watch.starts[0], 3.05);
  Advance(0.3);
  EXPECT_TRUE(Tweens::IsTweening(t));  // its second, 0.5 s later
}

TEST_F(CompanionTest, NoSpringWhileHeldInActionOrUnarmedAndAHeldDueMomentSkipsItsPair) {
  {
    DragItem* unarmed = Item([](GameObject* go) { go->AddComponent<DragItemGuide>(); }, false);
    Advance(4);
    EXPECT_FALSE(Tweens::IsTweening(unarmed->transform()));
    EXPECT_FALSE(unarmed->GetComponent<DragItemGuide>()->isActive);
    Destroy(unarmed->gameObject());
  }
  DragItem* item = Item([](GameObject* go) { go->AddComponent<DragItemGuide>(); });
  const Transform* t = item->transform();
  StepFrames(1);
  item->isInAction = true;  // a reaction runs
  Advance(4);
  EXPECT_FALSE(Tweens::IsTweening(t));
  item->isInAction = false;
  StepFrames(1);
  EXPECT_TRUE(Tweens::IsTweening(t));  // due since long: at once
  Advance(1.1);
  // Held over the next due moment (3 s after the last): that pair is used up unseen.
  mouse.Press(Screen({300, 300}));
  Advance(2.2);
  EXPECT_FALSE(Tweens::IsTweening(t));
  mouse.Release();
  Advance(2.5);
  EXPECT_FALSE(Tweens::IsTweening(t));
  Advance(0.6);  // 6 s after the last shown pair
  EXPECT_TRUE(Tweens::IsTweening(t));
}

TEST_F(CompanionTest, WithoutADragItemTheHintsLogAndStayOff) {
  auto* spring = Build([&] { return Make("Lone")->AddComponent<DragItemGuide>(); });
  auto* hand = Build([&] { return Make("Lone2")->AddComponent<DragItemGuide2>(); });
  StepFrames(2);
  EXPECT_EQ(log.Count("Dragitem is null"), 2);
  EXPECT_FALSE(spring->isActive);
  EXPECT_FALSE(hand->isActive);
  EXPECT_FALSE(Tweens::IsTweening(spring->transform()));
}

// --- the guide's hand on the waiting item

TEST_F(CompanionTest, TheGuidesHandStaysOnAWaitingItemThatHasSomewhereToGo) {
  Guide* guide = MakeGuide();
  DragItem* item = Item([](GameObject* go) {
    auto* g = go->AddComponent<DragItemGuide2>();
    g->ShowGuide = false;
  });
  auto* companion = item->GetComponent<DragItemGuide2>();
  StepFrames(1);
  ItemActionTrigger* detector = item->GetComponent<ItemActionTrigger>();
  EXPECT_EQ(companion->itemActionTrigger.get(), detector);
  EXPECT_FALSE(detector->isShowGuide);  // written at set-up
  EXPECT_TRUE(detector->guideTypeIsHand);
  EXPECT_TRUE(guide->isPointGuide);
  ExpectNear(guide->hand->position(), item->transform()->position(), 1e-4f);
  // Every frame: ended, it is back the next frame.
  guide->End();
  StepFrames(1);
  EXPECT_TRUE(guide->isPointGuide);

  item->isInAction = true;
  guide->End();
  StepFrames(2);
  EXPECT_FALSE(guide->isPointGuide);
  item->isInAction = false;
  detector->targetTrans.clear();  // nowhere to go
  StepFrames(2);
  EXPECT_FALSE(guide->isPointGuide);
  companion->ShowGuideSelf2 = true;  // shown anyway
  StepFrames(1);
  EXPECT_TRUE(guide->isPointGuide);
  guide->End();
  mouse.Press(Screen({300, 300}));  // held: not placed
  StepFrames(2);
  EXPECT_FALSE(guide->isPointGuide);
}

TEST_F(CompanionTest, TheGuidesHandWithoutADetectorCountsAsNoTarget) {
  Guide* guide = MakeGuide();
  auto* companion = Build([&] {
    Image* image = ui::Image("Bare", canvas, {0, 0}, {100, 100});
    image->gameObject()->AddComponent<DragItem>()->AutoPlay = true;
    return image->gameObject()->AddComponent<DragItemGuide2>();
  });
  StepFrames(3);
  EXPECT_EQ(companion->itemActionTrigger.get(), nullptr);
  EXPECT_FALSE(guide->isPointGuide);
}

// --- the pick-up sound

TEST_F(CompanionTest, PickUpSoundsKeepTheirIntervalAndStopEndsThem) {
  Audio::AddClip(AudioClip("wrench", true, 1));
  DragItem* item =
      Item([](GameObject* go) { go->AddComponent<DragItemSound>()->soundName = "wrench"; });
  auto* sound = item->GetComponent<DragItemSound>();
  StepFrames(1);
  const struct {
    double gap;
    int plays;
  } cases[] = {{0.3, 1}, {0.6, 2}};
  for (const auto& c : cases) {
    log.Clear();
    Advance(1);  // clear of the last one
    item->ChildActionStartEvent.Invoke();
    Advance(c.gap);
    item->ChildActionStartEvent.Invoke();
    EXPECT_EQ(log.Count("play sound:wrench"), c.plays) << c.gap;
  }
  EXPECT_TRUE(Audio::IsPlaying("wrench"));
  sound->SoundStop();
  EXPECT_FALSE(Audio::IsPlaying("wrench"));
}

TEST_F(CompanionTest, APickUpSoundWithoutADragItemEndsInTheSetUpGuard) {
  Build([&] { return Make("Lone")->AddComponent<DragItemSound>(); });
  StepFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no DragItem to listen to"));
}

// --- objects shown while dragging or while untouched

TEST_F(CompanionTest, AnArrowShowsFromPickUpToTheStopEventOfEitherSource) {
  struct Setup {
    DragItem* item;
    FollowMouse* tool;
    GameObject* arrow;
  };
  Setup s = Build([&] {
    Image* image = ui::Image("Item", canvas, {-400, 0}, {100, 100});
    auto* item = image->gameObject()->AddComponent<DragItem>();
    auto* tool = ui::Rect("Tool", canvas)->gameObject()->AddComponent<FollowMouse>();
    GameObject* arrow = ui::Rect("Arrow", canvas)->gameObject();
    auto* show = Make("Shower")->AddComponent<DisplayWhenDragItemPlay>();
    show->dragItem = item;
    show->dragItem2 = tool;
    show->guideTran = arrow->transform();
    return Setup{item, tool, arrow};
  });
  StepFrames(1);
  EXPECT_TRUE(s.arrow->activeSelf());  // the start state is left alone
  s.item->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(s.arrow->activeSelf());
  s.item->PlayNext();  // its stop event
  EXPECT_FALSE(s.arrow->activeSelf());
  s.tool->dragStartEvent.Invoke();
  EXPECT_TRUE(s.arrow->activeSelf());
  s.tool->dragEndEvent.Invoke();
  EXPECT_FALSE(s.arrow->activeSelf());
  // Both at once: the last event decides.
  s.item->ChildActionStartEvent.Invoke();
  s.tool->dragEndEvent.Invoke();
  EXPECT_FALSE(s.arrow->activeSelf());
}

TEST_F(CompanionTest, AHintShowsExactlyWhileNothingTouches) {
  GameObject* hint = Build([&] {
    GameObject* h = ui::Rect("Hint", canvas)->gameObject();
    Make("Watcher")->AddComponent<DisableWhenTouch>()->display = h;
    return h;
  });
  StepFrames(1);
  EXPECT_TRUE(hint->activeSelf());
  mouse.Press(Screen({0, 0}));
  EXPECT_FALSE(hint->activeSelf());
  mouse.Release();
  EXPECT_TRUE(hint->activeSelf());
  test_support::Pointer finger;
  finger.Press(Screen({100, 0}));
  EXPECT_FALSE(hint->activeSelf());
  finger.Release();  // a lifted finger counts in its frame
  StepFrames(1);
  EXPECT_TRUE(hint->activeSelf());
}

// --- the area clamp

TEST_F(CompanionTest, ADraggedItemEndsEveryFrameInsideItsBoxWithItsDepthKept) {
  RectTransform* lt = Build([&] { return ui::Rect("LeftTop", canvas, {-500, 200}); });
  RectTransform* rb = Build([&] { return ui::Rect("RightBottom", canvas, {0, -200}); });
  DragItem* item = Item([&](GameObject* go) {
    auto* area = go->AddComponent<DragItemRangeArea>();
    area->leftTop = lt;
    area->rightBottom = rb;
  });
  StepFrames(1);
  const float z = item->transform()->position().z;
  mouse.Press(Screen({-400, 0}));
  for (Vector2 to : {Vector2{300, 0}, Vector2{-900, 450}, Vector2{-200, -500}}) {
    for (int i = 0; i < 6; ++i) {
      mouse.MoveTo(Screen(to), 1);
      const Vector3 p = item->transform()->position();
      EXPECT_GE(p.x, -5.0f - 1e-4f);
      EXPECT_LE(p.x, 0.0f + 1e-4f);
      EXPECT_GE(p.y, -2.0f - 1e-4f);
      EXPECT_LE(p.y, 2.0f + 1e-4f);
      EXPECT_FLOAT_EQ(p.z, z);
    }
  }
  ExpectNear(item->transform()->position(), Vector3{-2, -2, z}, 1e-4f);  // at the bottom edge
  // A corner unset: nothing clamped.
  item->GetComponent<DragItemRangeArea>()->rightBottom = {};
  mouse.MoveTo(Screen({300, -400}), 2);
  ExpectNear(item->transform()->position(), Vector3{3, -4, z}, 1e-4f);
}

TEST_F(CompanionTest, CrossedCornersClampBelowTheLowBoundFirst) {
  const struct {
    float value, low, high, kept;
  } cases[] = {
      {5, 0, 10, 5},  {-1, 0, 10, 0},  {11, 0, 10, 10},  // ordered
      {5, 10, 0, 10}, {-1, 10, 0, 10}, {11, 10, 0, 0},   // crossed: below low -> low, above high
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DragItemRangeArea::Keep(c.value, c.low, c.high), c.kept)
        << c.value << " in [" << c.low << ", " << c.high << "]";
}

// --- the rub wiggle

TEST_F(CompanionTest, ARubGoesOutAndBackTwiceWithASoundAtEachTurn) {
  DragItemRub* rub = Build([&] {
    RectTransform* picture = ui::Rect("Picture", canvas);
    auto* r = ui::Rect("Rub", canvas)->gameObject()->AddComponent<DragItemRub>();
    r->displayTran = picture;
    return r;
  });
  StepFrames(1);
  rub->gameObject()->SendMessage("AnimPlay");
  RectTransform* picture = rub->displayTran.get();
  const double dt = 1.0 / 200;
  const struct {
    double at;
    float low, high;  // of the anchored x (= y)
    int sounds;
  } marks[] = {{0.05, 8, 19, 0},
               {0.105, 17, 20, 1},
               {0.2, 0, 3, 1},
               {0.305, 17, 20, 2},
               {0.4, 0, 1, 2}};  // just after each turn: heading back
  double elapsed = 0;
  for (const auto& m : marks) {
    Advance(m.at - elapsed, dt);
    elapsed = m.at;
    const Vector2 p = picture->anchoredPosition();
    EXPECT_GE(p.x, m.low) << m.at;
    EXPECT_LE(p.x, m.high) << m.at;
    EXPECT_FLOAT_EQ(p.x, p.y);
    EXPECT_EQ(log.Count("play sound:shua"), m.sounds) << m.at;
  }
  Advance(0.1, dt);
  EXPECT_EQ(picture->anchoredPosition(), (Vector2{0, 0}));
}

// --- the click with a travel tolerance

class ClickTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    click = Build([&] {
      Image* button = ui::Image("Button", canvas, {0, 0}, {300, 300});
      auto* c = button->gameObject()->AddComponent<DragItemClickCtrl>();
      c->clickEvent.AddListener([this] { ++clicks; });
      return c;
    });
    StepFrames(1);
  }
  DragItemClickCtrl* click = nullptr;
  int clicks = 0;
};

TEST_F(ClickTest, UnderTenPixelsOfTravelIsAClick) {
  const Vector2 at = Screen({0, 0});
  const struct {
    const char* name;
    std::vector<Vector2> path;  // moves, one frame each, after the press
    bool click;
  } cases[] = {
      {"still", {}, true},
      {"9 pixels", {at + Vector2{9, 0}}, true},
      {"10 pixels", {at + Vector2{6, 8}}, false},
      {"6 out, 6 back", {at + Vector2{6, 0}, at}, false},
      {"3 out, 3 back, 3 out", {at + Vector2{3, 0}, at, at + Vector2{3, 0}}, true},
  };
  for (const auto& c : cases) {
    clicks = 0;
    mouse.Press(at);
    for (Vector2 p : c.path) mouse.MoveTo(p, 1);
    mouse.Release();
    EXPECT_EQ(clicks, c.click ? 1 : 0) << c.name;
    EXPECT_FALSE(click->clickStart) << c.name;
  }
}

TEST_F(ClickTest, AReleaseWithoutAPressOnItOrAMoveInTheReleaseFrameCountsNothing) {
  mouse.Press(Screen({700, 400}));  // off the button
  mouse.MoveTo(Screen({0, 0}), 3);
  mouse.Release();
  EXPECT_EQ(clicks, 0);
  PointerEventData e;
  click->OnPointerUp(e);  // not pressed: nothing
  EXPECT_EQ(clicks, 0);

  // The release comes in the pointer step, before the frame step that would sum this move.
  mouse.Press(Screen({0, 0}));
  InputFeed::MouseMove(Screen({40, 0}));
  InputFeed::MouseButton(0, false);
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(click->moveDistance, 0);
}

// --- the picture swap of a trigger target

class SwapTest : public CompanionTest {
 protected:
  // A target with a before and an after picture; the swap sits on `onChild` ? a child : the
  // target itself.
  DisplayChangeWithTrigger* Target(bool onChild) {
    return Build([&] {
      Image* target = ui::Image("Target", canvas, {0, 0}, {200, 200});
      activation = target->gameObject()->AddComponent<TriggerActivation>();
      before = ui::Rect("Dirty", target);
      after = ui::Rect("Clean", target);
      GameObject* holder = onChild ? ui::Rect("Swap", target)->gameObject() : target->gameObject();
      auto* swap = holder->AddComponent<DisplayChangeWithTrigger>();
      swap->tranArray1 = {before};
      swap->tranArray2 = {after};
      return swap;
    });
  }

  TriggerActivation* activation = nullptr;
  RectTransform* before = nullptr;
  RectTransform* after = nullptr;
};

TEST_F(SwapTest, AHitSwapsThePicturesOnceForGood) {
  for (bool onChild : {false, true}) {
    SCOPED_TRACE(onChild);
    Target(onChild);
    StepFrames(1);
    EXPECT_FLOAT_EQ(GroupAlphaOf(before), 1);
    EXPECT_FLOAT_EQ(GroupAlphaOf(after), 0);
    activation->Activation({1, 2, 0}, nullptr);
    EXPECT_FLOAT_EQ(GroupAlphaOf(before), 0);
    EXPECT_FLOAT_EQ(GroupAlphaOf(after), 1);
    MyUGUI::FadeImmediate(after, 0.5f);  // a second hit swaps again to the same state
    activation->Activation(activation->gameObject());
    EXPECT_FLOAT_EQ(GroupAlphaOf(before), 0);
    EXPECT_FLOAT_EQ(GroupAlphaOf(after), 1);
    Destroy(activation->gameObject());
    StepFrames(1);
  }
}

TEST_F(SwapTest, WithoutATargetAboveItTheSwapEndsInTheSetUpGuard) {
  Build([&] { return Make("Lone")->AddComponent<DisplayChangeWithTrigger>(); });
  StepFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no TriggerActivation on it or above it"));
}

TEST_F(SwapTest, AuthoringTakesTheFirstTwoChildren) {
  DisplayChangeWithTrigger* swap = Target(false);
  swap->tranArray1.clear();
  swap->tranArray2.clear();
  swap->EditorInit();
  ASSERT_EQ(swap->tranArray1.size(), 1u);
  EXPECT_EQ(swap->tranArray1[0].get(), before);
  EXPECT_EQ(swap->tranArray2[0].get(), after);
  EXPECT_FLOAT_EQ(GroupAlphaOf(after), 0);
  // Set already: left alone.
  swap->tranArray1 = {after};
  swap->EditorInit();
  EXPECT_EQ(swap->tranArray1[0].get(), after);
}

// --- carried only

TEST_F(CompanionTest, TheUnfinishedCompanionsLoadAndAnswerWithoutDoingAnything) {
  GameObject* go = Build([&] {
    GameObject* g = Make("Carrier");
    g->AddComponent<DragItemAnimReceiver>();
    g->AddComponent<DragItemToTarget>();
    g->AddComponent<DragToTrigger>()->isDraging = true;
    return g;
  });
  StepFrames(2);
  go->SendMessage("AnimPlay", go);
  go->SendMessage("TriggerCheck", Vector3{1, 2, 3});
  EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace game
