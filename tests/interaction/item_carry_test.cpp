// The carrying hands, driven by a finger through the real input: the carry step (three goods in
// one press, the release with a good in hand, goods used up without an inventory, the return
// home), the trigger step (its timeline, the finish check, a release inside the pause) and the
// inventory-to-inventory hand (pick-ups and put-downs, releases in both start modes, and a random
// walk that must never lose or make a good).
#include "interaction/carry/item_carry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "interaction/carry/inventory.h"
#include "interaction/guide.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/step_probes.h"
#include "tests/interaction/test_guide.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Records the carry messages it receives as "<object> <message>".
class CarryRecorder : public platform::Behaviour {
  COMPONENT(CarryRecorder, platform::Behaviour)
 public:
  // Borrowed from the fixture, not owned. While it is null the messages are dropped.
  std::vector<std::string>* seen = nullptr;
  void AnimPlay() { Note("AnimPlay"); }
  // The object's name becomes part of the note, as in "Hand AnimPlay Good1", so a test can tell
  // this overload from the one without a value.
  void AnimPlay(platform::GameObject* go) { Note("AnimPlay " + (go ? go->name() : "none")); }
  void AnimStop() { Note("AnimStop"); }
  void ShowItem() { Note("ShowItem"); }
  void HideItem() { Note("HideItem"); }
  void PickUp() { Note("PickUp"); }
  void PickDown() { Note("PickDown"); }

 private:
  void Note(const std::string& what) {
    if (seen) seen->push_back(objectName() + " " + what);
  }
};
// "AnimPlay" with a value reaches the overload taking an object.
REGISTER_COMPONENT(CarryRecorder, METHOD_NOARG(AnimPlay),
                   METHOD_OVERLOAD(AnimPlay, platform::GameObject*), METHOD(AnimStop),
                   METHOD(ShowItem), METHOD(HideItem), METHOD(PickUp), METHOD(PickDown))

// A finish check that notes whether the triggered good still has its box when it is asked.
class BoxWitness : public platform::Behaviour {
  COMPONENT(BoxWitness, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> good;
  std::vector<bool> boxSeen;
  // False covers both a destroyed good and a living one without its box, so a test that means the
  // box must also know that the good still exists.
  void Play() { boxSeen.push_back(good && good->GetComponent<platform::BoxCollider2D>()); }
};
REGISTER_COMPONENT(BoxWitness, METHOD(Play))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;

// Canvas positions, measured from the centre of the canvas; Screen and World below turn them into
// pixels and world units.
constexpr Vector2 kHandHome{-700, -350};
constexpr Vector2 kGoods[] = {{-450, 250}, {-150, 250}, {150, 250}};
constexpr Vector2 kBasket{600, -250};

// The centre of the canvas is at pixel (960, 540), so the hand's home (-700, -350) is pressed at
// (260, 190).
Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2{960, 540}; }
// 100 canvas units make one world unit: the basket at (600, -250) stands at (6, -2.5, 0).
Vector3 World(Vector2 canvasPos) { return {canvasPos.x / 100, canvasPos.y / 100, 0}; }

class CarryTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  Guide* MakeGuide() {
    return Build([&] { return test_support::BareGuide(canvas); });
  }

  // All recorders of a test write into the one `seen` list; the object's name at the start of a
  // note keeps the hand and the goods apart.
  GameObject* Recorded(GameObject* go) {
    go->AddComponent<CarryRecorder>()->seen = &seen;
    return go;
  }
  // A sequence that does not start by itself, holding `step` on the hand and a probe after it.
  template <class Step>
  Step* InSequence(const std::function<void(Step*, GameObject* hand)>& set) {
    // The step's own object and hand are set before `set` runs, so a test can add to them or
    // replace them, and all of it is in place before the first frame.
    return Build([&] {
      RectTransform* seq = ui::Rect("Seq", canvas, {0, 0}, {1920, 1080});
      manager = seq->gameObject()->AddComponent<UIInteractiveManager>();
      // The tests start the sequence themselves in PressAndStart, once the finger is down.
      manager->AutoPlayFirst = false;
      manager->ShakeWhenDisable2 = false;
      // The hand sits at zero inside a holder, so the holder's place is the hand's home.
      RectTransform* holder = ui::Rect("HandHolder", seq, kHandHome, {10, 10});
      GameObject* hand = Recorded(ui::Rect("Hand", holder, {0, 0}, {60, 60})->gameObject());
      auto* step = hand->AddComponent<Step>();
      step->InteractiveItem = hand;
      step->Hand = hand;
      set(step, hand);
      // The probe becomes the manager's current step when the carrying step passes on, which is
      // what Passed looks for.
      next = ui::Rect("Next", seq)->gameObject()->AddComponent<ProbeStep>();
      return step;
    });
  }
  std::vector<GameObject*> Goods() {
    std::vector<GameObject*> out;
    Build([&] {
      // The shelf stands at the canvas centre, so the goods' places on it are also their canvas
      // places. Its name is checked later as the parent a good returns to.
      RectTransform* shelf = ui::Rect("Shelf", canvas, {0, 0}, {10, 10});
      int i = 0;
      for (Vector2 at : kGoods)
        out.push_back(
            Recorded(ui::Image("Good" + std::to_string(i++), shelf, at, {80, 80})->gameObject()));
      // The value is not used; the goods leave through `out`.
      return 0;
    });
    return out;
  }
  ItemEntersInventory* Basket() {
    return Build([&] {
      Image* basket = ui::Image("Basket", canvas, kBasket, {200, 200});
      basket->raycastTarget = false;
      auto* entry = basket->gameObject()->AddComponent<ItemEntersInventory>();
      entry->Entranc = ui::Rect("Mouth", basket, {0, 120});
      entry->Inner = ui::Rect("Inner", basket, {0, 0});
      auto* view = basket->gameObject()->AddComponent<ViewItemDisplay>();
      // The basket starts out shown, so that the hand can reach it and a test can see it being
      // hidden later.
      view->HideAtStart = false;
      return entry;
    });
  }
  // Press at the hand and start the sequence under the held finger.
  void PressAndStart() {
    // The order matters: the step has to begin with the finger already down on the hand. The frame
    // after Play lets it begin.
    finger.Press(Screen(kHandHome));
    manager->Play();
    StepFrames(1);
  }
  bool Passed() const { return manager->current() == next; }
  // Counts notes equal to the whole text, object name included: "Hand AnimPlay" does not count
  // "Hand AnimPlay Good1".
  int Seen(const std::string& what) const {
    return static_cast<int>(std::count(seen.begin(), seen.end(), what));
  }
  // The object must already have a UIScaleAnim, since the pointer is not checked. The fixture adds
  // none; the goods have theirs after the step's set-up.
  static bool Pulsing(const GameObject* go) { return go->GetComponent<UIScaleAnim>()->isPlaying; }

  Canvas* canvas = nullptr;
  UIInteractiveManager* manager = nullptr;
  ProbeStep* next = nullptr;
  std::vector<std::string> seen;
  test_support::Pointer finger;
};

// --- the carry step

TEST_F(CarryTest, ThreeGoodsCarriedIntoTheBasketInOnePressAndTheReleasePassesOn) {
  Guide* guide = MakeGuide();
  std::vector<GameObject*> goods = Goods();
  ItemEntersInventory* basket = Basket();
  int swallowed = 0;
  basket->finishEvent.AddListener([&] { ++swallowed; });
  // The first check finds the goods, the second the basket. InventoryGO is the object that then
  // takes the good in.
  ItemCarry* carry = InSequence<ItemCarry>([&](ItemCarry* c, GameObject*) {
    for (GameObject* g : goods) c->myTriggerCheck.targetTriggers.emplace_back(g);
    c->myTriggerCheck2.targetTriggers = {basket->gameObject()};
    c->InventoryGO = basket->gameObject();
  });
  StepFrames(1);
  // The test never fills goodsList; the set-up takes it from the three triggers.
  EXPECT_EQ(carry->goodsList.size(), 3u);
  ExpectNear(carry->InventoryDisplayPos, World(kBasket), 1e-4f);
  EXPECT_FALSE(Pulsing(goods[0]));  // goods wait for the step

  PressAndStart();
  // As the test goes on, 1 is looking for a good, 2 is a good in the hand and 3 is the delivery.
  EXPECT_EQ(carry->currentStep, 1);
  for (GameObject* g : goods) EXPECT_TRUE(Pulsing(g));
  // From the hand's home the first good is 650 units away and the second about 814.
  ExpectNear(guide->arrow->position(), World(kGoods[0]), 1e-3f);  // the nearest good

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    finger.MoveTo(Screen(kGoods[i]), 12);
    ASSERT_EQ(carry->currentStep, 2);
    EXPECT_EQ(goods[i]->transform()->parent(), carry->transform());  // in the hand
    EXPECT_EQ(Seen(goods[i]->name() + " PickUp"), 1);
    EXPECT_EQ(log.Count("play sound:doudou"), i + 1);
    EXPECT_TRUE(carry->isAction);
    // Starts at i because the goods before it no longer exist, and Pulsing would follow a dead
    // pointer.
    for (int j = i; j < 3; ++j) EXPECT_FALSE(Pulsing(goods[j]));  // earlier ones are swallowed
    EXPECT_TRUE(Pulsing(basket->gameObject()));
    EXPECT_TRUE(guide->isLineGuide);
    Advance(0.12);  // following pauses for the hand animation
    // (Later shows queue behind the display's hide at the entry before.)
    if (i == 0) {
      EXPECT_TRUE(basket->GetComponent<ViewItemDisplay>()->isShowing());
    }
    EXPECT_FALSE(carry->isAction);
    finger.MoveTo(Screen(kBasket), 12);
    EXPECT_EQ(carry->currentStep, 3);
    EXPECT_EQ(goods[i]->transform()->parent(), basket->transform());
    // The entry is emptied in place, so the goods after it keep their indices and
    // targetTriggers[i] still belongs to goods[i].
    EXPECT_FALSE(carry->myTriggerCheck.targetTriggers[i]);  // cleared, never removed
    EXPECT_EQ(carry->myTriggerCheck.targetTriggers.size(), 3u);
    EXPECT_EQ(log.Count("Step2"), i + 1);
    // The delivery lasts as long as the basket's entry, about 0.5 s; after it the step looks for
    // the next good.
    Advance(0.52);
    EXPECT_EQ(carry->currentStep, 1);
    if (i < 2) {
      EXPECT_TRUE(Pulsing(goods[i + 1]));
      // Nearest to the hand, which is over the basket: the right-hand good.
      ExpectNear(guide->arrow->position(), World(kGoods[2]), 1e-3f);
    }
  }
  EXPECT_EQ(swallowed, 3);
  EXPECT_EQ(Seen("Hand AnimPlay"), 3);
  // Using up the last good does not end the step; only the release passes on.
  EXPECT_FALSE(Passed());
  finger.Release();
  StepFrames(1);
  EXPECT_TRUE(Passed());
  EXPECT_FALSE(carry->enabled());
  EXPECT_FALSE(basket->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_EQ(Seen("PickDown"), 0);
}

// Both start modes run through the same release over empty canvas. The good must come home in
// either; only the hand's resting place differs.
TEST_F(CarryTest, ReleasedWithAGoodInHandTheGoodSlidesHomeAndTheHandGoesHomeWithClickStart) {
  for (FollowStartType start : {FollowStartType::AutoStart, FollowStartType::ClickStart}) {
    SCOPED_TRACE(static_cast<int>(start));
    seen.clear();
    log.Clear();
    std::vector<GameObject*> goods = Goods();
    ItemEntersInventory* basket = Basket();
    ItemCarry* carry = InSequence<ItemCarry>([&](ItemCarry* c, GameObject*) {
      for (GameObject* g : goods) c->myTriggerCheck.targetTriggers.emplace_back(g);
      c->myTriggerCheck2.targetTriggers = {basket->gameObject()};
      c->InventoryGO = basket->gameObject();
      c->followStartType = start;
    });
    StepFrames(1);
    PressAndStart();
    finger.MoveTo(Screen(kGoods[1]), 12);
    ASSERT_EQ(carry->currentStep, 2);
    Advance(0.12);
    finger.MoveTo(Screen({0, 0}), 4);
    finger.Release();
    StepFrames(1);
    EXPECT_TRUE(Passed());
    // The parent changes back at once, while the slide to the old place is still to come; the
    // position is checked only after 0.55 s.
    EXPECT_EQ(goods[1]->transform()->parent()->gameObject()->name(), "Shelf");
    EXPECT_EQ(Seen("Good1 PickDown"), 1);
    // Once for the pick-up and once for the put-down.
    EXPECT_EQ(log.Count("play sound:doudou"), 2);
    Advance(0.55);
    ExpectNear(goods[1]->transform()->position(), World(kGoods[1]), 1e-3f);
    const Vector3 handAt = carry->transform()->position();
    if (start == FollowStartType::ClickStart)
      ExpectNear(handAt, World(kHandHome), 1e-4f);
    else
      ExpectNear(handAt, World({0, 0}), 1e-2f);  // stays where it was let go
    // The next round builds objects with the same names, so the old ones go first. The hand goes
    // with "Seq", which holds it.
    for (const char* name : {"Seq", "Shelf", "Basket"})
      if (Transform* t = canvas->transform()->Find(name)) Destroy(t->gameObject());
    StepFrames(1);
  }
}

// Neither a second check nor an inventory is set. The touch destroys the good, step 3 follows
// after 0.1 s and step 1 after another 0.5 s. The advances stop at 0.11 s, 0.56 s and 0.62 s, on
// either side of those changes.
TEST_F(CarryTest, WithoutAnInventoryATouchedGoodIsUsedUpAndTheNextLookComesLater) {
  std::vector<GameObject*> goods = Goods();
  ItemCarry* carry = InSequence<ItemCarry>([&](ItemCarry* c, GameObject*) {
    for (GameObject* g : goods) c->myTriggerCheck.targetTriggers.emplace_back(g);
  });
  StepFrames(1);
  PressAndStart();
  // Held as a Ref, since the plain pointer in `goods` cannot tell that the good is gone.
  Ref<GameObject> good = goods[0];
  finger.MoveTo(Screen(kGoods[0]), 12);
  EXPECT_FALSE(good);  // gone at once
  EXPECT_EQ(carry->currentStep, 2);
  Advance(0.11);
  EXPECT_EQ(carry->currentStep, 3);
  EXPECT_EQ(log.Count("Step2"), 1);
  Advance(0.45);
  EXPECT_EQ(carry->currentStep, 3);
  Advance(0.06);  // 0.1 s + 0.5 s after the touch
  EXPECT_EQ(carry->currentStep, 1);
}

// The bin has a display but no ItemEntersInventory, so the delivery fails when the hand arrives.
// The failure must end as a logged error and leave the step as it was: still at 2, with the good
// in the hand.
TEST_F(CarryTest, AnInventoryThatCannotTakeGoodsEndsTheDeliveryInTheGuard) {
  std::vector<GameObject*> goods = Goods();
  GameObject* bin = Build([&] {
    GameObject* go = ui::Image("Bin", canvas, kBasket, {200, 200})->gameObject();
    go->AddComponent<ViewItemDisplay>()->HideAtStart = false;  // shown: its box can be hit
    return go;
  });
  ItemCarry* carry = InSequence<ItemCarry>([&](ItemCarry* c, GameObject*) {
    c->myTriggerCheck.targetTriggers = {goods[0]};
    c->myTriggerCheck2.targetTriggers = {bin};
    c->InventoryGO = bin;
  });
  StepFrames(1);
  PressAndStart();
  finger.MoveTo(Screen(kGoods[0]), 12);
  Advance(0.12);
  finger.MoveTo(Screen(kBasket), 12);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no ItemEntersInventory"));
  EXPECT_EQ(carry->currentStep, 2);
  EXPECT_EQ(goods[0]->transform()->parent(), carry->transform());  // still in hand
}

// --- the trigger step

TEST_F(CarryTest, ATriggeredGoodPlaysIsUsedUpAndTheFinishCheckFindsItsBoxGone) {
  MakeGuide();
  std::vector<GameObject*> goods = Goods();
  BoxWitness* witness = Build([&] { return Make("Witness")->AddComponent<BoxWitness>(); });
  witness->good = goods[1];
  ItemTrigger* trigger = InSequence<ItemTrigger>([&](ItemTrigger* t, GameObject*) {
    for (GameObject* g : goods) t->myTriggerCheck.targetTriggers.emplace_back(g);
    t->goodsList = {goods[2]};
    // Makes the hand's AnimPlay carry the touched good, hence the note "Hand AnimPlay Good1"
    // below.
    t->sendTrigger2Hand = true;
    // The hand jumps to the touched good plus triggerPosOffset: (-150, 250) and (30, -20) make
    // (-120, 230), or (-1.2, 2.3) in world units.
    t->autoCloseToTrigger = true;
    t->triggerPosOffset = {30, -20, 0};
    // Only the target is named; the message it gets by default reaches the witness's Play.
    t->finishCheckMsg.TargetGO = witness->gameObject();
  });
  StepFrames(1);
  PressAndStart();
  EXPECT_EQ(trigger->currentStep, 1);
  finger.MoveTo(Screen(kGoods[1]), 10);
  EXPECT_EQ(trigger->currentStep, 2);
  EXPECT_EQ(Seen("Hand AnimPlay Good1"), 1);
  ExpectNear(trigger->transform()->position(), World(kGoods[1] + Vector2{30, -20}), 1e-4f);
  // The good carries a TriggerActivation during the pause and loses it when it is used up, 0.2 s
  // after the touch.
  EXPECT_NE(goods[1]->GetComponent<TriggerActivation>(), nullptr);
  Advance(0.21);
  EXPECT_EQ(trigger->currentStep, 3);
  EXPECT_EQ(Seen("Good1 AnimPlay"), 1);
  EXPECT_EQ(goods[1]->GetComponent<TriggerActivation>(), nullptr);
  // The good itself still exists here, as the line before reads a component from it, so false
  // means that the box went before the finish check was asked.
  EXPECT_EQ(witness->boxSeen, std::vector<bool>{false});
  StepFrames(1);
  EXPECT_EQ(trigger->currentStep, 1);
  // The used-up good is not found again; the next one is.
  finger.MoveTo(Screen(kGoods[1] + Vector2{0, 30}), 4);
  // The hand leaves the used-up good and comes back over it, so a second touch would be noticed if
  // the good could still be found.
  finger.MoveTo(Screen(kGoods[1]), 4);
  EXPECT_EQ(trigger->currentStep, 1);
  finger.MoveTo(Screen(kGoods[2]), 10);
  EXPECT_EQ(trigger->currentStep, 2);
  Advance(0.21);
  EXPECT_EQ(witness->boxSeen.size(), 2u);
  finger.Release();
  StepFrames(1);
  EXPECT_TRUE(Passed());
}

// The pause before a good is used up lasts 0.2 s. The release comes at its start, so the rest of
// the timeline must not run.
TEST_F(CarryTest, ATriggerReleasedInsideItsPauseKeepsTheGood) {
  std::vector<GameObject*> goods = Goods();
  ItemTrigger* trigger = InSequence<ItemTrigger>([&](ItemTrigger* t, GameObject*) {
    for (GameObject* g : goods) t->myTriggerCheck.targetTriggers.emplace_back(g);
  });
  StepFrames(1);
  PressAndStart();
  finger.MoveTo(Screen(kGoods[0]), 10);
  ASSERT_EQ(trigger->currentStep, 2);
  // sendTrigger2Hand is left alone here, so the message comes without a value.
  EXPECT_EQ(Seen("Hand AnimPlay"), 1);  // without the good
  finger.Release();
  StepFrames(1);
  EXPECT_TRUE(Passed());
  // Goes well past the end of the pause. A timeline that was still running would by now have taken
  // the box and sent the good its AnimPlay.
  Advance(0.3);
  EXPECT_NE(goods[0]->GetComponent<TriggerActivation>(), nullptr);
  EXPECT_NE(goods[0]->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(Seen("Good0 AnimPlay"), 0);
}

// --- the inventory-to-inventory hand

class HandTest : public CarryTest {
 protected:
  static constexpr Vector2 kHand{0, -420};
  static constexpr Vector2 kSources[] = {{-600, 250}, {-600, -150}};
  static constexpr Vector2 kDestinations[] = {{600, 250}, {600, -150}};

  // Each destination is a pair of count and capacity; every source has room for 8. There are two
  // places of each kind, so pass at most two sources and two destinations. The inventories are
  // appended to the members, so a test that calls this more than once has to clear the lists
  // first.
  ItemCarry2* MakeHand(FollowStartType start, const std::vector<int>& sourceCounts,
                       const std::vector<std::pair<int, int>>& destinations) {
    return Build([&] {
      auto place = [&](const std::string& name, Vector2 at, int count, int capacity) {
        Image* image = ui::Image(name, canvas, at, {200, 200});
        image->raycastTarget = false;
        // No slots are given, so each inventory shows its level on itself.
        auto* inventory = image->gameObject()->AddComponent<ItemInventory>();
        inventory->itemCount = count;
        inventory->itemCountMax = capacity;
        return inventory;
      };
      for (std::size_t i = 0; i < sourceCounts.size(); ++i)
        sources.push_back(place("Source" + std::to_string(i), kSources[i], sourceCounts[i], 8));
      // `this->` is needed because the parameter hides the member of the same name.
      for (std::size_t i = 0; i < destinations.size(); ++i)
        this->destinations.push_back(place("Destination" + std::to_string(i), kDestinations[i],
                                           destinations[i].first, destinations[i].second));
      RectTransform* holder = ui::Rect("HandHolder", canvas, kHand, {10, 10});
      GameObject* hand = Recorded(ui::Image("Hand", holder, {0, 0}, {100, 100})->gameObject());
      auto* carry = hand->AddComponent<ItemCarry2>();
      carry->followStartType = start;
      // Sources are where the hand may pick up and destinations where it may put down; a good
      // returned on release goes back to its source without being listed in EndPoint.
      for (ItemInventory* s : sources)
        carry->StartingPoint.targetTriggers.emplace_back(s->gameObject());
      for (ItemInventory* d : this->destinations)
        carry->EndPoint.targetTriggers.emplace_back(d->gameObject());
      return carry;
    });
  }
  // Press the hand, carry to `from`, wait out the pick-up pause.
  void PickAt(Vector2 from) {
    finger.Press(Screen(kHand));
    finger.MoveTo(Screen(from), 12);
    // The pause lasts 0.2 s. The finger is still down when this returns, so the caller can go
    // straight on to a destination.
    Advance(0.22);
  }
  // Counts only what lies in inventories. A good in the hand has already left its source and has
  // to be added by the caller.
  int Total() const {
    int sum = 0;
    for (ItemInventory* s : sources) sum += s->itemCount;
    for (ItemInventory* d : destinations) sum += d->itemCount;
    return sum;
  }

  std::vector<ItemInventory*> sources;
  std::vector<ItemInventory*> destinations;
};

// The touch takes the good from the source and the arrival adds it to the destination: 3 and 0
// become 2 and 1. An empty source still plays the touch but leaves nothing to add. At a full
// destination, 4 of 4, the good stays in the hand until the release.
TEST_F(HandTest, PickUpsAndPutDownsMoveOnlyGoodsThatExist) {
  const struct {
    const char* name;
    int source, destination, capacity;
    int sourceAfter, destinationAfter;
    bool stillCarrying;
  } cases[] = {
      {"goods to a destination with space", 3, 0, 4, 2, 1, false},
      {"an empty source carries nothing", 0, 0, 4, 0, 0, false},
      {"a full destination ignores the hand", 3, 4, 4, 2, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    log.Clear();
    // The lists still point at the inventories destroyed in the last round.
    sources.clear();
    destinations.clear();
    ItemCarry2* carry =
        MakeHand(FollowStartType::ClickStart, {c.source}, {{c.destination, c.capacity}});
    StepFrames(1);
    PickAt(kSources[0]);
    EXPECT_EQ(carry->currentStep, 2);
    EXPECT_EQ(log.Count("play sound:shua"), 1);
    EXPECT_EQ(Seen("Hand AnimPlay"), 1);
    // AnimPlay comes with each touch, ShowItem only when a good was really taken.
    EXPECT_EQ(Seen("Hand ShowItem"), c.source > 0 ? 1 : 0);
    finger.MoveTo(Screen(kDestinations[0]), 12);
    EXPECT_EQ(sources[0]->itemCount, c.sourceAfter);
    EXPECT_EQ(destinations[0]->itemCount, c.destinationAfter);
    EXPECT_EQ(carry->isHaveGoods, c.stillCarrying);
    // An arrival at a destination with space ends the round even with empty hands. A full one does
    // not count as an arrival, so the step stays at 2.
    EXPECT_EQ(carry->currentStep, c.stillCarrying ? 2 : 1);
    EXPECT_EQ(log.Count("Step2"), c.stillCarrying ? 0 : 1);
    finger.Release();
    StepFrames(2);
    // A good still carried at the release goes back where it came from.
    EXPECT_EQ(sources[0]->itemCount, c.stillCarrying ? c.source : c.sourceAfter);
    EXPECT_EQ(Total(), c.source + c.destination);
    for (ItemInventory* i : sources) Destroy(i->gameObject());
    for (ItemInventory* i : destinations) Destroy(i->gameObject());
    // Destroying the holder takes the hand with it, so the next round starts with only its own
    // hand.
    Destroy(carry->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

// The picture can be touched like a source but has no ItemInventory to take from. The hand moves
// on to step 2 with sound and animation, yet must not believe that it carries a good.
TEST_F(HandTest, ATouchOnSomethingWithoutAnInventoryStillPlaysButCountsNothing) {
  ItemCarry2* carry = Build([&] {
    Image* crate = ui::Image("Plain", canvas, kSources[0], {200, 200});
    crate->raycastTarget = false;
    RectTransform* holder = ui::Rect("HandHolder", canvas, kHand, {10, 10});
    GameObject* hand = Recorded(ui::Image("Hand", holder, {0, 0}, {100, 100})->gameObject());
    auto* c = hand->AddComponent<ItemCarry2>();
    c->StartingPoint.targetTriggers = {crate->gameObject()};
    return c;
  });
  StepFrames(1);
  PickAt(kSources[0]);
  EXPECT_EQ(carry->currentStep, 2);
  EXPECT_EQ(log.Count("play sound:shua"), 1);
  EXPECT_EQ(Seen("Hand AnimPlay"), 1);
  EXPECT_FALSE(carry->isHaveGoods);
  EXPECT_EQ(Seen("Hand ShowItem"), 0);
}

// Four inventories: sources with 3 and 0 goods, destinations with 0 of 4 and 4 of 4. The arrow may
// point only at one that can be used. The empty source is about 658 units from the hand and the
// stocked one about 899, so distance alone would choose wrongly.
TEST_F(HandTest, AClickStartReleaseReturnsTheGoodOnceAndSendsTheHandHome) {
  Guide* guide = MakeGuide();
  ItemCarry2* carry = MakeHand(FollowStartType::ClickStart, {3, 0}, {{0, 4}, {4, 4}});
  StepFrames(1);
  finger.Press(Screen(kHand));
  StepFrames(1);
  // At the source with goods, not at the nearer empty one.
  ExpectNear(guide->arrow->position(), World(kSources[0]), 1e-3f);
  finger.MoveTo(Screen(kSources[0]), 12);
  // The good leaves the source at the touch, before the pick-up pause is over.
  EXPECT_EQ(sources[0]->itemCount, 2);
  // At the destination with space, not at the nearer full one.
  ExpectNear(guide->arrow->position(), World(kDestinations[0]), 1e-3f);
  Advance(0.22);
  // Let go over empty canvas, away from both destinations, so the good has to go back.
  finger.MoveTo(Screen({0, 0}), 6);
  finger.Release();
  StepFrames(2);
  EXPECT_EQ(sources[0]->itemCount, 3);
  EXPECT_FALSE(carry->isActive);
  ExpectNear(carry->transform()->position(), World(kHand), 1e-4f);
  // A press and release that picks nothing returns nothing.
  finger.Press(Screen(kHand));
  finger.Release();
  StepFrames(2);
  EXPECT_EQ(sources[0]->itemCount, 3);
  // 3 + 0 + 0 + 4, as at the start.
  EXPECT_EQ(Total(), 7);
}

// With AutoStart a release does not end the following: the hand stays active, and a press anywhere
// moves it again, where ClickStart sends it home.
TEST_F(HandTest, AnAutoStartHandStaysWhereLetGoAndFollowsTheNextPressAnywhere) {
  ItemCarry2* carry = MakeHand(FollowStartType::AutoStart, {3}, {{0, 4}});
  StepFrames(1);
  finger.Press(Screen(kHand));
  finger.MoveTo(Screen({0, 100}), 6);
  finger.Release();
  StepFrames(3);
  EXPECT_TRUE(carry->isActive);
  ExpectNear(carry->transform()->position(), World({0, 100}), 1e-2f);
  EXPECT_GE(Seen("Hand HideItem"), 3);  // every released frame
  finger.Press(Screen({-300, 0}));      // not on the hand
  finger.MoveTo(Screen(kSources[0]), 12);
  // The hand reached the source although the press was 300 units away from it and off the hand.
  EXPECT_EQ(sources[0]->itemCount, 2);
  Advance(0.22);
  finger.MoveTo(Screen(kDestinations[0]), 14);
  EXPECT_EQ(destinations[0]->itemCount, 1);
}

// Random input looks for orders of events that the tests above do not spell out, such as a release
// inside the pick-up pause. One rule is checked after every move: goods in inventories plus the
// one in the hand stay at the starting number, here 6.
TEST_F(HandTest, ARandomWalkOfPressesMovesAndReleasesNeverLosesOrMakesAGood) {
  for (FollowStartType start : {FollowStartType::AutoStart, FollowStartType::ClickStart}) {
    SCOPED_TRACE(static_cast<int>(start));
    sources.clear();
    destinations.clear();
    ItemCarry2* carry = MakeHand(start, {5, 0}, {{1, 3}, {0, 4}});
    StepFrames(1);
    const int total = Total();
    // A fixed seed per start mode, so a failing walk can be repeated and the move number in the
    // message leads to the same place.
    std::mt19937 random(1234 + static_cast<int>(start));
    const std::vector<Vector2> places = {kSources[0],      kSources[1], kDestinations[0],
                                         kDestinations[1], kHand,       {0, 0}};
    auto anywhere = [&] { return places[random() % places.size()]; };
    for (int move = 0; move < 250; ++move) {
      switch (random() % 4) {
        case 0:
          // At least half of the presses aim at the hand's home, because with ClickStart a press
          // elsewhere would not start the hand.
          if (!finger.pressed()) finger.Press(Screen(random() % 2 ? kHand : anywhere()));
          break;
        case 1:
          if (finger.pressed()) finger.Release();
          break;
        case 2:
          // Runs with the finger up as well as down, so moves without a press are part of the
          // walk.
          finger.MoveTo(Screen(anywhere()), 1 + static_cast<int>(random() % 10));
          break;
        default:
          // Waits of 0 to 0.25 s, so some end inside the 0.2 s pick-up pause and some after it.
          Advance(0.05 * static_cast<double>(random() % 6));
      }
      // The good in the hand is in no inventory at that moment; without this the sum would be one
      // short after every pick-up.
      const int carried = carry->isHaveGoods ? 1 : 0;
      ASSERT_EQ(Total() + carried, total) << "after move " << move;
      // The inventories do not clamp their counts, so it is the hand that must keep them from
      // going below zero or above capacity.
      for (ItemInventory* i : sources) ASSERT_GE(i->itemCount, 0);
      for (ItemInventory* i : destinations) ASSERT_LE(i->itemCount, i->itemCountMax);
    }
    EXPECT_GT(log.Count("Step2"), 0);  // the walk did put goods down
    // Letting go returns a carried good to its source, so afterwards the inventories alone must
    // hold the full number.
    if (finger.pressed()) finger.Release();
    StepFrames(2);
    EXPECT_EQ(Total(), total);
    for (ItemInventory* i : sources) Destroy(i->gameObject());
    for (ItemInventory* i : destinations) Destroy(i->gameObject());
    Destroy(carry->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

}  // namespace
}  // namespace game
