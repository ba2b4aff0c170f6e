// The box, food and display drop reactions, each on a target reached by a real drag item with its
// detector, driven by pointer input: the timeline of each (parent, place, draw order, blocking,
// hand-back, pictures, sounds, particles, finish), what all six share, and the two mends.
#include "interaction/drag/drop_reactions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::SoundCount;

using test_support::kFrame64;
// The box lies level with the toy, so the drag runs straight along y 0. The other target is 350
// units lower, and with a height of 120 it reaches up only to -290, so the drag never touches it.
constexpr Vector2 kHome{-600, 0}, kBox{300, 0}, kOther{300, -350};

// Adds half of a 1920 by 1080 screen, so kBox {300, 0} is pressed at pixel {1260, 540}.
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }
// Divides by 100 canvas units per world unit, so kBox is at world {3, 0}.
Vector3 World(Vector2 canvasPoint) { return Vector3(canvasPoint * 0.01f); }

// Fixture with a toy, a box and a second target. A test adds one reaction to the box, drags the
// toy onto it and checks the timeline from dropAt, which the detector's listener stamps.
class ReactionTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // The particle manager below asks for this path on a small success. Its copies are named
    // "Spark(Clone)", which is how Sparks() tells them from other particle systems.
    world().resources().RegisterTemplate("fx/spark", [this] {
      GameObject* root = Make("Spark");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    BuildScene();
  }
  // The toy at home, its detector listing the box, the particle manager and the guide; again
  // after the last scene is taken down.
  void BuildScene() {
    // Null the first time. On later calls the old scene is destroyed before the finger is lifted,
    // so the release cannot reach the old toy and set off its return.
    if (canvas) DestroyImmediate(canvas->gameObject());
    if (finger.pressed()) finger.Release();
    Frames(1);
    dropAt = -1;
    finished = 0;
    // Sounds and messages are counted from the log, so each pass needs an empty one.
    log.Clear();
    Build([&] {
      canvas = ui::ScreenCanvas();
      home = ui::Rect("Home", canvas, kHome, {300, 300});
      Image* icon = ui::Image("Toy", home, {0, 0}, {100, 100});
      item = icon->gameObject()->AddComponent<DragItem>();
      item->AutoPlay = true;
      item->finEvent.AddListener([this] { ++finished; });
      detector = item->AddActionTrigger();
      // Keeps the detector from showing the guide, so an arrow seen in a test is one that the test
      // itself created.
      detector->isShowGuide = false;
      detector->triggerEvent.AddListener([this](GameObject*) { dropAt = Time::time(); });
      box = Target("Box", kBox);
      other = Target("Other", kOther);
      // With the box as the only target, a drop uses up the list and the toy finishes. Tests that
      // need it re-armed instead also list the other target.
      detector->targetTrans = {box};
      auto* manager = ui::Rect("Particles", canvas, {0, 0}, {10, 10})
                          ->gameObject()
                          ->AddComponent<ParticleManager>();
      manager->SmallSuccessPathArray = {"fx/spark"};
      RectTransform* guideRoot = ui::Rect("Guide", canvas, {0, 0}, {0, 0});
      guide = guideRoot->gameObject()->AddComponent<Guide>();
      guide->hand = ui::Rect("Hand", guideRoot);
      guide->finger = ui::Rect("Finger", guide->hand.get());
      guide->circle = ui::Rect("Circle", guideRoot);
      guide->arrow = ui::Rect("Arrow", guideRoot);
      guide->arrowLeft = ui::Rect("ArrowLeft", guideRoot);
      guide->particleCircle = ui::Rect("Sparks", guideRoot);
      guide->ClickPosition = ui::Rect("ClickPosition", guideRoot, {0, 0}, {10, 10});
      return 0;
    });
  }
  Transform* Target(const std::string& name, Vector2 at) {
    Image* image = ui::Image(name, canvas, at, {120, 120});
    image->raycastTarget = false;
    return image->transform();
  }
  // A child of the box (a slot, a picture) at `at` relative to it.
  Transform* Part(const std::string& name, Vector2 at = {}) {
    // Offsets are relative to the box, so {0, -40} ends up at canvas {300, -40}. Parts belong to
    // the current box and go with it when the scene is rebuilt, so they must be made again after
    // that.
    return Build([&] { return ui::Image(name, box, at, {40, 40})->transform(); });
  }
  // Adds reaction T to the box (configured before its set-up) and runs the set-ups.
  template <class T>
  T* React(const std::function<void(T*)>& configure = {}) {
    T* r = Build([&] { return box->gameObject()->AddComponent<T>(); });
    // Has to come before the frame below, because during set-up some reactions hide the pictures
    // named in these fields.
    if (configure) configure(r);
    Frames(1);
    return r;
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Runs until `seconds` after the drop.
  void At(double seconds) { Run(dropAt + seconds - Time::time()); }
  // Picks the toy up and drags it onto the box (it fires on the way, the finger stays down).
  void Drop() {
    finger.Press(Screen(kHome));
    finger.MoveTo(Screen(kBox), 4);
    // A failed ASSERT leaves only this helper, not the test that called it. With dropAt still at
    // -1 the later checkpoints would be counted from the wrong moment.
    ASSERT_GE(dropAt, 0);
  }
  bool Blocks() const { return item->GetComponent<CanvasGroup>()->blocksRaycasts; }
  // The toy has a Canvas of its own, and overriding its sorting is what lifts it above the rest of
  // the scene.
  bool OnTop() const { return item->GetComponent<Canvas>()->overrideSorting(); }
  Transform* ItemT() const { return item->transform(); }
  // The small-success copies spawned so far, and where the last one is.
  std::vector<Transform*> Sparks() const {
    std::vector<Transform*> out;
    // The search has no promised order, so tests check that there is exactly one copy before they
    // read its position.
    for (auto* p : FindObjectsOfType<ParticleSystem>())
      if (p->gameObject()->name() == "Spark(Clone)") out.push_back(p->transform());
    return out;
  }

  Canvas* canvas = nullptr;
  RectTransform* home = nullptr;
  DragItem* item = nullptr;
  ItemActionTrigger* detector = nullptr;
  Transform* box = nullptr;
  Transform* other = nullptr;
  Guide* guide = nullptr;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
  double dropAt = -1;
  int finished = 0;
};

// --- Item2BoxAnim

TEST_F(ReactionTest, IntoTheBoxWithOrWithoutAnEndPoint) {
  // Without an end point the toy only makes the 0.2 s move to the box. With one it then settles
  // for another 0.5 s, so the hand-back comes at 0.2 or at 0.7.
  for (bool withEnd : {false, true}) {
    SCOPED_TRACE(withEnd);
    BuildScene();
    Transform* bottom = Part("Bottom", {0, -40});
    Transform* shown = Part("Shown", {0, 60});
    Transform* lid = Part("Lid", {0, 80});
    // Faded out beforehand, so that full alpha at the end can only come from the reaction.
    MyUGUI::FadeImmediate(shown, 0);
    React<Item2BoxAnim>([&](Item2BoxAnim* r) {
      if (withEnd) r->endPos = bottom;
      r->displayItem = shown;
      r->hideItem = lid;
      r->soundName = "放入";
    });
    // A size other than 1 makes the settling visible: the scale has to shrink from 1.5 to exactly
    // 1 at the end point.
    ItemT()->SetLocalScale({1.5f, 1.5f, 1});
    Drop();
    EXPECT_EQ(ItemT()->parent(), box);  // under the content at once, frozen
    EXPECT_TRUE(item->isInAction);
    EXPECT_FALSE(Blocks());
    EXPECT_FALSE(OnTop());
    At(withEnd ? 0.45 : 0.18);
    EXPECT_EQ(finished, 0);
    if (withEnd) {
      EXPECT_LT(ItemT()->localScale().x, 1.5f);
    }                           // settling
    At(withEnd ? 0.72 : 0.22);  // handed back with the box as its home: the last target, finished
    EXPECT_EQ(finished, 1);
    // oldParent is where a return home leads. It already names the box when the toy finishes, so
    // finishing leaves the toy there instead of sending it back to its first place.
    EXPECT_EQ(item->oldParent.get(), box);
    EXPECT_EQ(ItemT()->parent(), box);
    EXPECT_TRUE(Blocks());
    EXPECT_EQ(SoundCount(log, "放入"), 1);
    if (withEnd) {
      ExpectNear(ItemT()->position(), bottom->position(), 1e-3f);
      EXPECT_NEAR(ItemT()->localScale().x, 1, 1e-4f);
    } else {
      ExpectNear(ItemT()->position(), World(kBox), 1e-3f);
    }
    // The two pictures cross-fade for 0.5 s from the hand-back, so they are done at 1.2 with an
    // end point and at 0.7 without. The check comes 0.02 s later.
    At((withEnd ? 0.7 : 0.2) + 0.52);
    EXPECT_FLOAT_EQ(AlphaOf(shown), 1);
    EXPECT_FLOAT_EQ(AlphaOf(lid), 0);
    finger.Release();
    Frames(2);
    item->BackHomeImmediate();  // a later return goes into the box
    EXPECT_EQ(ItemT()->parent(), box);
  }
}

TEST_F(ReactionTest, AnEmptySoundIsStillPlayed) {
  React<Item2BoxAnim>();
  Drop();
  At(0.25);
  int empty = 0;
  // Compares the whole text, since "play sound:" is also how the lines that do name a sound begin.
  for (const LogRecord& r : log.Records()) empty += r.text == "play sound:";
  EXPECT_EQ(empty, 1);
}

// --- ItemChangeBoxAnim and ItemOutBoxAnim

TEST_F(ReactionTest, ThePourChangesTheBoxContent) {
  Transform* slot = Part("Slot", {-80, 80});
  Transform* content = Part("Content");
  Transform* shadow = Part("Shadow");
  Transform* slotNew = Part("SlotNew", {0, -50});
  Transform* changed = Part("Changed");
  int fins = 0;
  auto* r = React<ItemChangeBoxAnim>([&](ItemChangeBoxAnim* c) {
    c->slot = slot;
    c->moveItem = content;
    c->moveItemShadow = shadow;
    c->slotNew = slotNew;
    c->itemNew = changed;
    c->finEvent.AddListener([&] { ++fins; });
  });
  // The new content starts visible and is hidden by the reaction's set-up, so it cannot show
  // before the pour.
  EXPECT_FLOAT_EQ(AlphaOf(changed), 0);  // before the first frame
  // Tilts the toy so the test can see that gliding into the slot also straightens it.
  ItemT()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  Drop();
  EXPECT_TRUE(OnTop());
  At(0.22);
  EXPECT_EQ(ItemT()->parent(), slot);
  ExpectNear(ItemT()->localPosition(), Vector3{}, 1e-3f);
  ExpectNear(ItemT()->localEulerAngles(), Vector3{}, 1e-2f);
  EXPECT_FALSE(shadow->gameObject()->activeSelf());
  // Halfway through the 1 s in which the content sinks from the box to the new slot, 50 units
  // lower. Checking only that it lies strictly between the two leaves the easing free to change.
  At(0.7);
  const float travelled = content->position().y;
  EXPECT_LT(travelled, box->position().y);
  EXPECT_GT(travelled, slotNew->position().y);
  // The success sound and its particles are due at 1.2: 0.2 s of glide plus 1 s of pouring.
  At(1.18);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  At(1.22);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  ASSERT_EQ(Sparks().size(), 1u);
  ExpectNear(Sparks()[0]->position(), changed->position(), 1e-3f);
  // The swap of the two contents takes 0.25 s from the success, so it is complete at 1.45 while
  // the toy is still held.
  At(1.47);
  EXPECT_FLOAT_EQ(AlphaOf(changed), 1);
  EXPECT_FLOAT_EQ(AlphaOf(content), 0);
  EXPECT_TRUE(item->isInAction);
  EXPECT_EQ(fins, 0);
  // The reaction ends at 1.7, half a second after the success, and only then gives the toy back.
  At(1.72);
  EXPECT_EQ(fins, 1);
  EXPECT_EQ(finished, 1);  // the last target: handed back, home and finished
  EXPECT_FALSE(item->isInAction);
  // The one listener is the test's own, so the reaction has left nothing behind on its event.
  EXPECT_EQ(r->finEvent.listenerCount(), 1);
}

TEST_F(ReactionTest, TwoDropsOnThePourRunTheChangeTwice) {
  int fins = 0;
  React<ItemChangeBoxAnim>([&](ItemChangeBoxAnim* c) {
    c->itemNew = Part("Changed");
    c->finEvent.AddListener([&] { ++fins; });
  });
  // Listing the box twice allows two hits, since a hit uses up one entry. Only the second leaves
  // the list empty, which is why the toy finishes once.
  detector->targetTrans = {box, box};
  Drop();
  At(1.75);  // handed back still over the box: it fires again
  // The listener stamps dropAt again on each hit, so after the second one this counts from there.
  // A run takes about 1.7 s, which leaves plenty of room.
  At(3.5);
  EXPECT_EQ(fins, 2);
  EXPECT_EQ(SoundCount(log, "小成功"), 2);
  EXPECT_EQ(finished, 1);
}

TEST_F(ReactionTest, TakingOutSwapsThePicturesWithParticles) {
  for (bool withParticles : {true, false}) {
    SCOPED_TRACE(withParticles);
    BuildScene();
    Transform* before = Part("Before");
    Transform* after = Part("After", {0, 40});
    ParticleSystem* sparkle = nullptr;
    // Made outside the canvas, so it is not tied to the box. Its name differs from the success
    // copies, so Sparks() does not count it.
    if (withParticles)
      sparkle = Build([&] { return Make("Sparkle")->AddComponent<ParticleSystem>(); });
    int fins = 0;
    React<ItemOutBoxAnim>([&](ItemOutBoxAnim* r) {
      r->slot = Part("Slot");
      r->hideTran = before;
      r->displayTran = after;
      r->liZi = sparkle;
      r->finEvent.AddListener([&] { ++fins; });
    });
    EXPECT_FLOAT_EQ(AlphaOf(after), 0);
    if (sparkle) {
      EXPECT_FALSE(sparkle->gameObject()->activeSelf());
    }
    Drop();
    EXPECT_TRUE(OnTop());
    // The particles start when the 0.2 s glide ends and play for 1 s. Without any, a message is
    // logged instead and the rest of the timeline keeps the same times.
    At(0.22);
    if (sparkle) {
      EXPECT_TRUE(sparkle->gameObject()->activeSelf());
      EXPECT_TRUE(sparkle->isPlaying());
    } else {
      EXPECT_TRUE(log.Contains("缺失粒子"));
    }
    At(1.22);
    if (sparkle) {
      EXPECT_FALSE(sparkle->isPlaying());
    }
    // The pictures have already swapped while the particles were playing, so the change is
    // complete when the success sounds.
    EXPECT_FLOAT_EQ(AlphaOf(before), 0);
    EXPECT_FLOAT_EQ(AlphaOf(after), 1);
    EXPECT_EQ(SoundCount(log, "小成功"), 1);
    ASSERT_EQ(Sparks().size(), 1u);
    ExpectNear(Sparks()[0]->position(), after->position(), 1e-3f);
    // The end comes at 1.7, half a second after the success, as with the pour.
    At(1.68);
    EXPECT_EQ(fins, 0);
    At(1.72);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(finished, 1);
  }
}

// --- ItemMoveToNewPosAnim

TEST_F(ReactionTest, TheSlotBecomesTheItemsNewHome) {
  Transform* slot = Part("Slot", {0, 50});
  int moved = 0;
  auto* r = React<ItemMoveToNewPosAnim>([&](ItemMoveToNewPosAnim* m) {
    m->slot = slot;
    m->soundName = "放好";
    m->itemMoveToEvent.AddListener([&] { ++moved; });
  });
  detector->targetTrans = {box, other};  // a target is left: the item is re-armed, not finished
  // Twice the normal size, so the move has to bring the scale back to 1 as well as change the
  // parent.
  ItemT()->SetLocalScale({2, 2, 1});
  Drop();
  EXPECT_EQ(r->target.get(), ItemT());
  EXPECT_EQ(ItemT()->parent(), slot);
  EXPECT_EQ(SoundCount(log, "放好"), 1);
  At(0.18);
  EXPECT_EQ(moved, 0);
  At(0.22);
  EXPECT_EQ(moved, 1);
  EXPECT_TRUE(detector->isActive);
  EXPECT_TRUE(Blocks());
  // The slot has replaced the old home before the finger is lifted, so the release that follows
  // leads there.
  EXPECT_EQ(item->oldParent.get(), slot);
  EXPECT_NEAR(ItemT()->localScale().x, 1, 1e-4f);
  finger.Release();  // its release sends it to the new home
  Run(0.3);
  EXPECT_EQ(ItemT()->parent(), slot);
  ExpectNear(ItemT()->position(), slot->position(), 1e-3f);
  // Blocking is switched off by hand, so the next check shows that DragItemUnlock restores it on
  // its own.
  item->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  r->DragItemUnlock();
  EXPECT_TRUE(Blocks());
}

// --- EatAnim

TEST_F(ReactionTest, FoodIsEatenThenHandedBackHiddenOrVisible) {
  using Kind = EatAnim::EatAnimFinTypeEnum;
  // The three kinds share one timeline: 0.2 s to the mouth, the eating sound, 1 s of eating and
  // the hand-back at 1.2. They differ only in whether the food is visible afterwards.
  for (Kind kind : {Kind::FoodHide, Kind::FoodMoveOut, Kind::FoodBakcHome}) {
    SCOPED_TRACE(static_cast<int>(kind));
    BuildScene();
    Transform* mouth = Part("Mouth", {0, -20});
    auto* r = React<EatAnim>([&](EatAnim* e) {
      e->slot = mouth;
      e->eatAnimFinType = kind;
    });
    int fins = 0;
    r->finEvent.AddListener([&] { ++fins; });
    Drop();
    // Unlike the pour, eating does not lift the food above the rest of the scene.
    EXPECT_FALSE(OnTop());
    At(0.18);
    EXPECT_EQ(SoundCount(log, "吃东西"), 0);
    At(0.22);
    EXPECT_EQ(SoundCount(log, "吃东西"), 1);
    EXPECT_EQ(ItemT()->parent(), mouth);
    ExpectNear(ItemT()->localPosition(), Vector3{}, 1e-3f);
    At(1.18);
    EXPECT_TRUE(item->isInAction);
    EXPECT_EQ(finished, 0);
    At(1.22);
    // Handed back (the last target: home and finished); the moved-out food no longer freezes.
    EXPECT_FALSE(item->isInAction);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(AlphaOf(ItemT()), kind == Kind::FoodBakcHome ? 1 : 0);
    EXPECT_TRUE(Blocks());  // the hand-back blocks again, also for the invisible food
    // A further second shows that nothing started by the hand-back or the finish changes the alpha
    // later, such as a fade that would bring eaten food back.
    Run(1);
    EXPECT_FLOAT_EQ(AlphaOf(ItemT()), kind == Kind::FoodBakcHome ? 1 : 0);
    // This reaction hands the food back without raising its own finEvent, so a caller cannot wait
    // for that event.
    EXPECT_EQ(fins, 0);
  }
}

TEST_F(ReactionTest, MovedOutFoodWithATargetLeftIsReArmed) {
  React<EatAnim>([&](EatAnim* e) { e->eatAnimFinType = EatAnim::EatAnimFinTypeEnum::FoodMoveOut; });
  // The other target is still listed after the drop, so the food is armed again although it cannot
  // be seen.
  detector->targetTrans = {box, other};
  Drop();
  At(1.22);
  EXPECT_TRUE(detector->isActive);
  EXPECT_FALSE(item->isInAction);
  EXPECT_FLOAT_EQ(AlphaOf(ItemT()), 0);
}

// --- ItemDrag2DIsplay

TEST_F(ReactionTest, TheItemTurnsIntoTheHiddenPictureAndFinishesOnItsLastTarget) {
  for (bool targetLeft : {false, true}) {
    SCOPED_TRACE(targetLeft);
    BuildScene();
    React<ItemDrag2DIsplay>();
    // The reaction sits on the hidden picture itself and makes it invisible during set-up.
    EXPECT_FLOAT_EQ(AlphaOf(box), 0);
    if (targetLeft) detector->targetTrans = {box, other};
    Drop();
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(SoundCount(log, "小成功"), 1);
    EXPECT_EQ(Sparks().size(), 1u);
    // The hand-back waits until the detector has taken the box off its list. Done earlier, it
    // would still find a target there and the toy would not finish.
    Frames(2);  // handed back after the detector's bookkeeping
    EXPECT_EQ(finished, targetLeft ? 0 : 1);
    EXPECT_EQ(detector->isActive, targetLeft);
    // The picture fades in for 0.5 s from the drop, so it is fully visible here.
    At(0.52);
    EXPECT_FLOAT_EQ(AlphaOf(box), 1);
    // Waits past the end of the fade to show that the toy does not finish a second time.
    Run(1);
    EXPECT_EQ(finished, targetLeft ? 0 : 1);
  }
}

// --- what the six share

TEST_F(ReactionTest, EveryReactionEndsTheGuideAndIgnoresAReleaseWhileItRuns) {
  // The entries are callables because each reaction has to be added after BuildScene has made a
  // new box. The names label the traces and single out the one reaction that hands back at once.
  const std::vector<std::pair<std::string, std::function<void()>>> reactions = {
      {"Item2BoxAnim",
       [&] { React<Item2BoxAnim>([&](Item2BoxAnim* r) { r->endPos = Part("End"); }); }},
      {"ItemChangeBoxAnim", [&] { React<ItemChangeBoxAnim>(); }},
      {"ItemOutBoxAnim", [&] { React<ItemOutBoxAnim>(); }},
      {"ItemMoveToNewPosAnim", [&] { React<ItemMoveToNewPosAnim>(); }},
      {"EatAnim", [&] { React<EatAnim>(); }},
      {"ItemDrag2DIsplay", [&] { React<ItemDrag2DIsplay>(); }},
  };
  for (const auto& [name, make] : reactions) {
    SCOPED_TRACE(name);
    BuildScene();
    make();
    // With a second target listed, a hand-back re-arms the toy instead of finishing it.
    detector->targetTrans = {box, other};
    guide->CreateArrowAt(box);
    ASSERT_TRUE(guide->arrow->gameObject()->activeSelf());
    Drop();
    EXPECT_FALSE(guide->arrow->gameObject()->activeSelf());
    // Half of the 0.2 s first move, so the release comes while the held reactions are still
    // running.
    At(0.1);
    finger.Release();
    Frames(2);
    if (name == "ItemDrag2DIsplay") {
      EXPECT_TRUE(detector->isActive);  // handed back at once: the release sends it home
      continue;
    }
    EXPECT_TRUE(item->isPickUp);  // the reaction holds it; the release changed nothing
    EXPECT_TRUE(item->isInAction);
  }
}

TEST_F(ReactionTest, AnObjectWithoutADragItemEndsInTheGuardAndNothingElseRuns) {
  auto* pour =
      React<ItemChangeBoxAnim>([&](ItemChangeBoxAnim* c) { c->itemNew = Part("Changed"); });
  GameObject* plain = Build([&] { return ui::Rect("Plain", canvas, {0, 300})->gameObject(); });
  // Run as a delayed call, so the exception is caught and logged by the guard around such calls
  // instead of ending the test.
  world().delayedCalls().Run(0, [&] { pour->AnimPlay(nullptr); });
  Run(0.1);
  EXPECT_EQ(log.Count("Exception in"), 1);
  world().delayedCalls().Run(0, [&] { pour->AnimPlay(plain); });
  // Longer than the 1.7 s a full pour takes, so a step that had been scheduled before the failure
  // would show up in the checks below.
  Run(2);
  // The count adds up over both calls: one for the null object and one for the object without a
  // drag item.
  EXPECT_EQ(log.Count("Exception in"), 2);
  EXPECT_EQ(plain->transform()->parent(), canvas->transform());  // not moved into the slot
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  EXPECT_FLOAT_EQ(AlphaOf(pour->itemNew.get()), 0);
}

TEST_F(ReactionTest, PendingStepsDieWithTheReaction) {
  int fins = 0;
  auto* pour = React<ItemChangeBoxAnim>(
      [&](ItemChangeBoxAnim* c) { c->finEvent.AddListener([&] { ++fins; }); });
  Drop();
  // The toy is in the slot and the content is moving, while the success at 1.2 and the end at 1.7
  // are still to come.
  At(0.5);
  // Removes only the component. The box, the toy and the detector stay, so what stops is the
  // reaction's own schedule.
  DestroyImmediate(pour);
  At(2);
  EXPECT_EQ(fins, 0);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  // Handing the toy back is itself one of the pending steps, so it is lost with the others and the
  // toy stays held.
  EXPECT_TRUE(item->isInAction);  // never handed back
}

}  // namespace
}  // namespace game
