// Counted inventories (the fill share over the slots, the all-or-nothing variant, the full event,
// particle children), the entry of a good into an inventory with cut-short entries, the two
// carrying hands and the pick-up base.
#include "interaction/carry/inventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

class InventoryTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // An inventory of the kind `T` with `slots` slot pictures, before its first frame.
  template <class T>
  T* Inventory(int slots, int capacity, int count) {
    // Count, capacity and slots are all in place when the first frame runs, so the inventory's
    // set-up can draw its level from them. A test must step a frame before it reads any alpha.
    return Build([&] {
      RectTransform* root = ui::Rect("Shelf", canvas, {0, 0}, {400, 100});
      auto* inventory = root->gameObject()->AddComponent<T>();
      inventory->itemCountMax = capacity;
      inventory->itemCount = count;
      // The order in displayArray is the order of filling, here from left to right.
      for (int i = 0; i < slots; ++i)
        inventory->displayArray.emplace_back(
            ui::Rect("Slot" + std::to_string(i), root, {i * 100.0f, 0}, {90, 90}));
      return inventory;
    });
  }
  // One alpha per slot in displayArray order, so index i of the result belongs to slot i.
  static std::vector<float> Alphas(const ItemInventory* inventory) {
    std::vector<float> out;
    for (const Ref<Transform>& slot : inventory->displayArray)
      out.push_back(GroupAlphaOf(slot.get()));
    return out;
  }

  Canvas* canvas = nullptr;
};

// Slot i shows count * slots / capacity - i, held between 0 and 1. With 4 slots for 10 goods, 6
// goods make 2.4 slots: two at 1, the third at 0.4, the last at 0. The counts -1 and 11 check that
// levels outside the range draw as empty and as full.
TEST_F(InventoryTest, SlotsFillOneAfterTheOtherWithThePartlyFilledSlotShowingItsShare) {
  const struct {
    int count;
    std::vector<float> alphas;
  } cases[] = {
      {-1, {0, 0, 0, 0}},   {0, {0, 0, 0, 0}},    {2, {0.8f, 0, 0, 0}}, {5, {1, 1, 0, 0}},
      {6, {1, 1, 0.4f, 0}}, {9, {1, 1, 1, 0.6f}}, {10, {1, 1, 1, 1}},   {11, {1, 1, 1, 1}},
  };
  ItemInventory* shelf = Inventory<ItemInventory>(4, 10, 0);
  StepFrames(1);
  for (const auto& c : cases) {
    shelf->itemCount = c.count;
    // The count was written directly, not through AddItem, so the redraw is asked for here. No
    // time passes before the alphas are read, so a fade would fail the check.
    shelf->UpdateDisplayTest();  // at once
    const std::vector<float> got = Alphas(shelf);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got[i], c.alphas[i], 1e-5f) << c.count << " goods, slot " << i;
  }
}

// The level count * slots / capacity is rounded to whole slots: 3 of 10 over 4 slots is 1.2 and
// fills 1. The halves go to the even neighbour: 1 of 4 over 10 slots is 2.5 and fills 2, while 3
// of 4 is 7.5 and fills 8. Rounding halves up would fill 3 in the first of these.
TEST_F(InventoryTest, TheSecondKindShowsWholeSlotsRoundingHalvesToEven) {
  const struct {
    int capacity, slots, count, full;
  } cases[] = {{10, 4, 5, 2}, {10, 4, 3, 1}, {4, 10, 1, 2}, {4, 10, 3, 8}, {10, 4, 0, 0}};
  for (const auto& c : cases) {
    ItemInventory2* crate = Inventory<ItemInventory2>(c.slots, c.capacity, c.count);
    StepFrames(2);
    const std::vector<float> got = Alphas(crate);
    for (int i = 0; i < c.slots; ++i)
      EXPECT_FLOAT_EQ(got[i], i < c.full ? 1.0f : 0.0f)
          << c.count << " of " << c.capacity << " over " << c.slots << ", slot " << i;
  }
}

// Eight of 10 over 2 slots is a level of 1.6, so the second slot starts at 0.6. The ninth good
// makes it 1.8, and the slot fades to 0.8. The two advances add up to 0.55 s, by which time the
// fade must be over.
TEST_F(InventoryTest, AdditionsFadeInAndEveryOneAtOrAboveCapacityRaisesTheFullEvent) {
  ItemInventory* shelf = Inventory<ItemInventory>(2, 10, 8);
  int fulls = 0;
  shelf->fullEvent.AddListener([&] { ++fulls; });
  StepFrames(1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(shelf->displayArray[1].get()), 0.6f);
  shelf->AddItem();  // 9
  EXPECT_EQ(fulls, 0);
  Advance(0.25);
  const float mid = GroupAlphaOf(shelf->displayArray[1].get());
  EXPECT_GT(mid, 0.6f);
  EXPECT_LT(mid, 0.8f);
  Advance(0.3);
  EXPECT_FLOAT_EQ(GroupAlphaOf(shelf->displayArray[1].get()), 0.8f);
  shelf->AddItem();  // 10
  shelf->AddItem();  // 11: not clamped, full again
  EXPECT_EQ(shelf->itemCount, 11);
  // One event for the tenth good and one for the eleventh.
  EXPECT_EQ(fulls, 2);
  // Removals do not clamp either.
  for (int i = 0; i < 13; ++i) shelf->RemoveItem();
  // 11 - 13 = -2. A negative count must still read as no goods and as free space.
  EXPECT_EQ(shelf->itemCount, -2);
  EXPECT_FALSE(shelf->HaveItem());
  EXPECT_TRUE(shelf->HaveSpace());
}

// One slot for two goods, so a single good is worth an alpha of 0.5.
TEST_F(InventoryTest, ANewLevelReplacesARunningFadeWithoutFinishingIt) {
  ItemInventory* shelf = Inventory<ItemInventory>(1, 2, 0);
  StepFrames(1);
  shelf->AddItem();  // towards 0.5
  Advance(0.1);
  shelf->RemoveItem();  // back towards 0 from where the fade is, not from 0.5
  // Read before any more time passes: a jump to the end of the old fade would show 0.5 here, a
  // jump to the new target 0.
  const float now = GroupAlphaOf(shelf->displayArray[0].get());
  EXPECT_GT(now, 0.0f);
  EXPECT_LT(now, 0.5f);
  // Long enough for both fades. If the replaced one were still running, it could pull the slot
  // back towards 0.5.
  Advance(0.6);
  EXPECT_FLOAT_EQ(GroupAlphaOf(shelf->displayArray[0].get()), 0);
}

// Two slots for two goods, so each good fills exactly one slot and the first one switches the slot
// that holds the particles.
TEST_F(InventoryTest, ASlotsParticleChildPlaysWhileItShowsAndIsLeftAloneByInstantUpdates) {
  ItemInventory* shelf = Inventory<ItemInventory>(2, 2, 0);
  ParticleSystem* sparkle = Build([&] {
    GameObject* go = Make("Sparkle", shelf->displayArray[0]->gameObject());
    auto* p = go->AddComponent<ParticleSystem>();
    // Without this the system could be playing from the start, and isPlaying would say nothing
    // about AddItem.
    p->playOnAwake = false;
    return p;
  });
  StepFrames(1);
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());  // the set-up's instant update leaves it
  shelf->AddItem();
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());
  EXPECT_TRUE(sparkle->isPlaying());
  shelf->RemoveItem();
  EXPECT_FALSE(sparkle->gameObject()->activeSelf());
  // Two goods fill both slots, so an animated change would switch the particles on again. The
  // instant update must leave the child inactive, as RemoveItem left it.
  shelf->itemCount = 2;
  shelf->UpdateDisplayTest();
  EXPECT_FALSE(sparkle->gameObject()->activeSelf());
}

// Two ways of having no usable slot: an empty displayArray and one whose first entry is an empty
// reference. In both the set-up must leave a single entry, the inventory's own transform.
TEST_F(InventoryTest, WithoutUsableSlotsTheInventoryShowsItselfAndGetsACanvasGroup) {
  for (bool missingFirst : {false, true}) {
    ItemInventory* shelf = Inventory<ItemInventory>(0, 4, 4);
    if (missingFirst) shelf->displayArray = {Ref<Transform>{}};
    StepFrames(1);
    ASSERT_EQ(shelf->displayArray.size(), 1u);
    EXPECT_EQ(shelf->displayArray[0].get(), shelf->transform());
    EXPECT_FLOAT_EQ(GroupAlphaOf(shelf->transform()), 1);
  }
}

// --- the entry of a good

class EntryTest : public InventoryTest {
 protected:
  // The base set-up comes first because the basket is built on its canvas.
  void SetUp() override {
    InventoryTest::SetUp();
    entry = Build([&] {
      RectTransform* basket = ui::Rect("Basket", canvas, {500, 0}, {200, 200});
      auto* e = basket->gameObject()->AddComponent<ItemEntersInventory>();
      e->Entranc = ui::Rect("Mouth", basket, {0, 150});
      e->Inner = ui::Rect("Inner", basket, {0, -20});
      e->soundName = "gulp";
      // The template is switched off, so it is no visible effect itself; the tests look for its
      // copy by the name "Puff(Clone)".
      e->effectPrafab = Make("Puff");
      e->effectPrafab->SetActive(false);
      // Times are kept rather than a bare count, so that a test can check when the swallow ended
      // as well as how often.
      e->finishEvent.AddListener([this] { finishes.push_back(Time::time()); });
      return e;
    });
    StepFrames(1);
  }
  Transform* Good(const std::string& name) {
    return Build([&] { return ui::Rect(name, canvas, {-300, 0}, {80, 80}); });
  }

  // Fine steps, so that the three chained legs end close to their nominal times.
  void Fine(double seconds) { Advance(seconds, 1.0 / 240); }

  ItemEntersInventory* entry = nullptr;
  std::vector<double> finishes;
};

// The legs end at about 0.1 s (the mouth), 0.2 s (the inside) and 0.5 s (swallowed). The steps
// below stop just after each: 0.105 s, 0.205 s and 0.515 s.
TEST_F(EntryTest, AGoodFliesToTheMouthDropsInsideAndIsSwallowed) {
  // A Ref tests false once its object is destroyed, which is how the end of the swallow is seen.
  Ref<Transform> good = Good("Apple");
  const double t0 = Time::time();
  entry->Enter(good.get());
  EXPECT_EQ(good->parent(), entry->transform());
  Fine(0.05);
  EXPECT_GT(std::fabs(good->localEulerAngles().z), 45);  // spinning
  Fine(0.055);
  // At the mouth: under the inside, the sound and an effect copy under the basket.
  EXPECT_EQ(good->parent(), entry->Inner.get());
  EXPECT_TRUE(log.Contains("play sound:gulp"));
  EXPECT_NE(entry->transform()->Find("Puff(Clone)"), nullptr);
  Fine(0.1);
  // Inside at 0.2 s: upright after a whole turn of spin, at the inside's zero; the basket hides.
  ExpectNear(good->localPosition(), Vector3{0, 0, 0}, 1e-4f);
  // Brought into 0 to 360 first, since an upright good may read as just under a whole turn: -0.2
  // becomes 359.8 and passes the second half of the check.
  const float z = std::fmod(good->localEulerAngles().z + 360.0f, 360.0f);
  EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
  // The fixture gives the basket no ViewItemDisplay, so finding one shows that the entry added it.
  EXPECT_NE(entry->GetComponent<ViewItemDisplay>(), nullptr);
  EXPECT_TRUE(finishes.empty());
  Fine(0.31);
  EXPECT_FALSE(good);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0] - t0, 0.5, 0.02);
}

// At 0.05 s the first good is still in flight, so cutting it short raises its only event. At 0.3 s
// it is already inside: the cut raises one event, and its swallow, due at 0.5 s, raises another
// 0.2 s after the second entry. The second good needs 0.5 s of its own, so it ends only in the
// last advance.
TEST_F(EntryTest, ASecondEntryCutsTheFirstShortAndItsSwallowStillEnds) {
  const struct {
    double secondAt;
    int eventsBeforeTheSecondEnds;  // for the first good
  } cases[] = {{0.05, 1}, {0.3, 2}};
  for (const auto& c : cases) {
    finishes.clear();
    Ref<Transform> first = Good("First");
    Ref<Transform> second = Good("Second");
    entry->Enter(first.get());
    Advance(c.secondAt);
    entry->Enter(second.get());
    EXPECT_FALSE(first) << c.secondAt;  // destroyed at once
    EXPECT_EQ(finishes.size(), 1u) << c.secondAt;
    Advance(0.3);  // the first's own swallow, when it had got inside, still raises the event
    EXPECT_EQ(static_cast<int>(finishes.size()), c.eventsBeforeTheSecondEnds) << c.secondAt;
    Advance(0.3);
    EXPECT_FALSE(second);
    EXPECT_EQ(static_cast<int>(finishes.size()), c.eventsBeforeTheSecondEnds + 1) << c.secondAt;
  }
}

TEST_F(EntryTest, AnEntryWithoutAGoodOrWithoutAMouthTakesNothingIn) {
  entry->Enter(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no good to take in"));
  entry->Entranc = {};
  Transform* good = Good("Pear");
  // The throw must come before the good is moved to the basket, so that a failed entry leaves it
  // under its old parent.
  EXPECT_THROW(entry->Enter(good), std::runtime_error);
  EXPECT_EQ(good->parent(), canvas->transform());
}

// --- hands and goods

TEST_F(InventoryTest, TheFadingHandAndTheTwoPictureHandAnswerShowAndHide) {
  struct Hands {
    ItemCarryHand* fading;
    ItemCarryHand2* swapping;
  };
  Hands hands = Build([&] {
    RectTransform* a = ui::Rect("HandA", canvas);
    auto* fading = a->gameObject()->AddComponent<ItemCarryHand>();
    fading->DisplayGoods = ui::Rect("Goods", a);
    RectTransform* b = ui::Rect("HandB", canvas);
    auto* swapping = b->gameObject()->AddComponent<ItemCarryHand2>();
    swapping->DisplayGoods = ui::Rect("Goods", b);
    swapping->touchDisplay = ui::Rect("Holding", b);
    swapping->cancelDisplay = ui::Rect("Empty", b);
    return Hands{fading, swapping};
  });
  StepFrames(1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.fading->DisplayGoods.get()), 0);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->touchDisplay.get()), 0);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->cancelDisplay.get()), 1);
  // The two-picture hand's set-up replaces the fading one's: its goods picture is untouched.
  EXPECT_EQ(hands.swapping->DisplayGoods->gameObject()->GetComponent<CanvasGroup>(), nullptr);

  // Both hands get the same messages by name; only their answers differ, one fading its goods and
  // the other swapping two pictures.
  for (GameObject* hand : {hands.fading->gameObject(), hands.swapping->gameObject()})
    hand->SendMessage("ShowItem");
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->touchDisplay.get()), 1);  // at once
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->cancelDisplay.get()), 0);
  EXPECT_EQ(hands.swapping->DisplayGoods->gameObject()->GetComponent<CanvasGroup>(), nullptr);
  // Halfway through the fade; by 0.55 s it must have ended.
  Advance(0.25);
  const float mid = GroupAlphaOf(hands.fading->DisplayGoods.get());
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 1);
  Advance(0.3);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.fading->DisplayGoods.get()), 1);

  for (GameObject* hand : {hands.fading->gameObject(), hands.swapping->gameObject()})
    hand->SendMessage("HideItem");
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->touchDisplay.get()), 0);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.swapping->cancelDisplay.get()), 1);
  Advance(0.55);
  EXPECT_FLOAT_EQ(GroupAlphaOf(hands.fading->DisplayGoods.get()), 0);
}

TEST_F(InventoryTest, APickUpBaseLogsTheCarryMessages) {
  GameObject* good = Build([&] {
    GameObject* go = Make("Good");
    go->AddComponent<PickUpItemAnimBase>();
    return go;
  });
  good->SendMessage("PickUp");
  good->SendMessage("PickDown");
  EXPECT_EQ(log.Count("PickUp"), 1);
  EXPECT_EQ(log.Count("PickDown"), 1);
}

}  // namespace
}  // namespace game
