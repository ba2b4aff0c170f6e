// The finish checks of carry set-ups: goods swallowed by an inventory one after another (with
// entries cut short), goods used up by any means, triggered goods shown on the shared bar, and
// destination inventories filled; the carry hand built between sources and destinations.
#include "interaction/carry/carry_finish_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/carry/inventory.h"
#include "interaction/carry/item_carry.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/progress_bars.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::SoundCount;
namespace ui = test_support::ui;

class CarryFinishTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      receiver = ui::Rect("Receiver", canvas)->gameObject()->AddComponent<MessageCounter>();
      return 0;
    });
  }
  // The start button's sequence, playing, and the hand's (playing when `handPlaying`).
  void Sequences(bool handPlaying = true) {
    Build([&] {
      start = TwoStepSequence("StartBtn", true);
      hand = TwoStepSequence("Hand", handPlaying);
      return 0;
    });
  }
  // A sequence of two steps that wait for ever, played before its first frame when `playing`.
  UIInteractiveManager* TwoStepSequence(const std::string& name, bool playing) {
    RectTransform* seq = ui::Rect(name, canvas);
    auto* manager = seq->gameObject()->AddComponent<UIInteractiveManager>();
    manager->AutoPlayFirst = playing;
    manager->ShakeWhenDisable2 = false;
    for (const char* step : {"Step0", "Step1"})
      ui::Rect(step, seq)->gameObject()->AddComponent<DelayOneTime>()->delayTime = 1000;
    return manager;
  }
  // `n` goods under "Goods", each a trigger target with a box.
  std::vector<GameObject*> Goods(int n, RectTransform*& parent) {
    std::vector<GameObject*> out;
    Build([&] {
      parent = ui::Rect("Goods", canvas);
      for (int i = 0; i < n; ++i) {
        GameObject* good =
            ui::Image("Good" + std::to_string(i), parent, {100.0f * i, 0})->gameObject();
        good->AddComponent<TriggerActivation>();
        good->AddComponent<BoxCollider2D>();
        out.push_back(good);
      }
      return 0;
    });
    return out;
  }
  // A basket taking goods in, and the check on its entries, reporting to the receiver.
  ItemDrag2Inventory* InventoryCheck(RectTransform* goodsParent, ItemEntersInventory*& basket) {
    return Build([&] {
      Image* image = ui::Image("Basket", canvas, {0, -300}, {200, 200});
      basket = image->gameObject()->AddComponent<ItemEntersInventory>();
      basket->Entranc = ui::Rect("Mouth", image, {0, 120});
      basket->Inner = ui::Rect("Inner", image);
      auto* check = ui::Rect("Check", canvas)->gameObject()->AddComponent<ItemDrag2Inventory>();
      check->StartBtn = start->transform();
      check->Hand = hand->transform();
      check->GoodsParent = goodsParent;
      check->Inventory = image->transform();
      check->finMsg = ToReceiver();
      return check;
    });
  }
  MyMessage ToReceiver() const { return MyMessage(receiver->gameObject(), "Play", "", {}); }
  int Cheers() const { return SoundCount(log, "hecai"); }

  Canvas* canvas = nullptr;
  UIInteractiveManager *start = nullptr, *hand = nullptr;
  MessageCounter* receiver = nullptr;
  LogCapture log;
};

TEST_F(CarryFinishTest, AnInventoryCheckFinishesOnceWhenTheLastGoodHasGoneIn) {
  Sequences();
  RectTransform* goodsParent = nullptr;
  std::vector<GameObject*> goods = Goods(3, goodsParent);
  ItemEntersInventory* basket = nullptr;
  ItemDrag2Inventory* check = InventoryCheck(goodsParent, basket);
  int finished = 0;
  check->finEvent.AddListener([&] { ++finished; });
  StepFrames(1);

  for (int i = 0; i < 2; ++i) {
    basket->Enter(goods[i]->transform());
    Advance(1);  // swallowed, its entry over
    EXPECT_EQ(start->currentIndex, 0) << i;
    EXPECT_EQ(Cheers(), 0);
  }
  basket->Enter(goods[2]->transform());
  Advance(1);
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(hand->currentIndex, 1);
  EXPECT_EQ(Cheers(), 1);
  EXPECT_EQ(receiver->plays, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(CarryFinishTest, EntriesCutShortFinishOnceAndLeaveAnIdleHandAlone) {
  Sequences(false);
  RectTransform* goodsParent = nullptr;
  std::vector<GameObject*> goods = Goods(3, goodsParent);
  ItemEntersInventory* basket = nullptr;
  ItemDrag2Inventory* check = InventoryCheck(goodsParent, basket);
  int finished = 0;
  check->finEvent.AddListener([&] { ++finished; });
  StepFrames(1);
  // Goods in the hand have left `GoodsParent`. The second entry cuts the first short once it is
  // inside: that first `finishEvent` finds no good left and finishes; the first entry's own end
  // (its second `finishEvent`) and the last entry find the check gone from the event.
  RectTransform* inHand = Build([&] { return ui::Rect("InHand", canvas); });
  auto pickUp = [&](GameObject* good) { good->transform()->SetParent(inHand, true); };
  pickUp(goods[0]);
  basket->Enter(goods[0]->transform());
  Advance(0.25);
  pickUp(goods[1]);
  pickUp(goods[2]);
  basket->Enter(goods[1]->transform());
  EXPECT_EQ(finished, 1);
  Advance(1);
  basket->Enter(goods[2]->transform());
  Advance(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(hand->currentIndex, -1);  // not playing: left alone
}

TEST_F(CarryFinishTest, AnInventoryCheckWithoutAnEntryIsNamedOnceAndThrowsNothing) {
  auto* check = Build([&] {
    auto* c = ui::Rect("Check", canvas)->gameObject()->AddComponent<ItemDrag2Inventory>();
    c->Inventory = ui::Rect("NoEntry", canvas);
    c->GoodsParent = ui::Rect("NoGoods", canvas);
    return c;
  });
  StepFrames(1);
  check->FinishCheck();  // no good left: it finishes, with no entry to leave
  EXPECT_EQ(log.Count("ItemDrag2Inventory on 'Check': no ItemEntersInventory on Inventory"), 1);
  EXPECT_FALSE(log.Contains("Exception in"));
}

TEST_F(CarryFinishTest, AUsedUpCheckWaitsForTheLastGoodThenFinishesAtEveryCall) {
  Sequences();
  RectTransform* goodsParent = nullptr;
  std::vector<GameObject*> goods = Goods(2, goodsParent);
  auto* check = Build([&] {
    auto* c = ui::Rect("Check", canvas)->gameObject()->AddComponent<ItemDrag2Nothing>();
    c->StartBtn = start->transform();
    c->Hand = hand->transform();
    c->GoodsParent = goodsParent;
    c->finMsg = ToReceiver();
    return c;
  });
  StepFrames(1);
  Destroy(goods[0]->GetComponent<TriggerActivation>());
  goods[1]->SetActive(false);  // an inactive good counts as done too
  goods[1]->SetActive(true);
  check->FinishCheck();
  EXPECT_EQ(start->currentIndex, 0);
  EXPECT_EQ(receiver->plays, 0);

  Destroy(goods[1]);
  check->FinishCheck();
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(hand->currentIndex, 1);
  EXPECT_EQ(Cheers(), 1);
  EXPECT_EQ(receiver->plays, 1);
  check->FinishCheck();  // again: the start button finishes, the hand moves on again
  EXPECT_TRUE(start->isFinish);
  EXPECT_EQ(Cheers(), 2);
  EXPECT_EQ(receiver->plays, 2);
}

// --- the trigger check and the shared bar

class TriggerFinishTest : public CarryFinishTest {
 protected:
  ProgressBar* AddBar() {
    return Build([&] {
      Image* back = ui::Image("Bar", canvas, {0, -400}, {600, 40});
      auto* slider = back->gameObject()->AddComponent<Slider>();
      auto* bar = back->gameObject()->AddComponent<ProgressBar>();
      bar->slider = slider;
      bar->IsInstance = true;
      return bar;
    });
  }
  ItemDrag2Trigger* Check(const std::vector<GameObject*>& goods) {
    return Build([&] {
      auto* c = ui::Rect("Check", canvas)->gameObject()->AddComponent<ItemDrag2Trigger>();
      c->StartBtn = start->transform();
      c->Hand = hand->transform();
      for (GameObject* g : goods) c->GoodsArray.emplace_back(g);
      c->finMsg = ToReceiver();
      c->CompletionChangeEvent.AddListener([this](float v) { raised.push_back(v); });
      return c;
    });
  }
  // A trigger step used the good up: its box goes (the step's `finishCheckMsg` then calls).
  static void UseUp(GameObject* good) { Destroy(good->GetComponent<BoxCollider2D>()); }

  std::vector<float> raised;
};

TEST_F(TriggerFinishTest, EveryCheckRefillsTheBarToTheShareUsedUpAndTheLastFinishes) {
  Sequences();
  ProgressBar* bar = AddBar();
  RectTransform* parent = nullptr;
  std::vector<GameObject*> goods = Goods(4, parent);
  ItemDrag2Trigger* check = Check(goods);
  StepFrames(1);
  UseUp(goods[0]);
  MyMessage(check->gameObject(), "FinishCheck", "", {}).SendMessage();
  EXPECT_FLOAT_EQ(check->completion, 0.25f);
  EXPECT_EQ(raised, std::vector<float>{0.25f});
  EXPECT_EQ(bar->slider->value(), 0);
  EXPECT_TRUE(bar->isShowing);
  Advance(0.25);
  EXPECT_FLOAT_EQ(bar->slider->value(), 0.25f);

  UseUp(goods[1]);
  check->FinishCheck();
  EXPECT_EQ(bar->slider->value(), 0);  // from 0 again
  Advance(0.25);
  EXPECT_FLOAT_EQ(bar->slider->value(), 0.5f);
  EXPECT_EQ(receiver->plays, 0);

  Destroy(goods[2]);  // gone counts as used up
  UseUp(goods[3]);
  check->FinishCheck();
  EXPECT_FLOAT_EQ(raised.back(), 1);
  EXPECT_EQ(receiver->plays, 1);
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(hand->currentIndex, 1);
  EXPECT_FALSE(bar->isShowing);
}

TEST_F(TriggerFinishTest, WithoutABarOrGoodsTheShareIsStillRaised) {
  Sequences();
  RectTransform* parent = nullptr;
  std::vector<GameObject*> goods = Goods(2, parent);
  ItemDrag2Trigger* check = Check(goods);
  StepFrames(1);
  UseUp(goods[0]);
  check->FinishCheck();  // no shared bar: its steps skipped
  EXPECT_EQ(raised, std::vector<float>{0.5f});

  ItemDrag2Trigger* empty = Check({});
  raised.clear();
  empty->FinishCheck();
  EXPECT_EQ(raised, std::vector<float>{1});  // nothing to do is all done
  EXPECT_EQ(receiver->plays, 1);
}

// --- destinations filled, and the carry hand

TEST_F(CarryFinishTest, DestinationsFinishOnlyWhenAllAreFullAndTheHandIsBuiltOnce) {
  ItemDrag2InventoryType2* check = nullptr;
  std::vector<ItemInventory*> ends;
  Build([&] {
    RectTransform* root = ui::Rect("Carry", canvas);
    check = root->gameObject()->AddComponent<ItemDrag2InventoryType2>();
    for (const char* name : {"Shelf0", "Shelf1"})
      check->StartInvs.emplace_back(ui::Rect(name, root));
    for (const char* name : {"Crate0", "Crate1"}) check->EndInvs.emplace_back(ui::Rect(name, root));
    check->Hand = ui::Rect("Hand", root);
    check->finishMessage = ToReceiver();
    check->EditorInit();
    check->EditorInit();  // nothing twice
    for (const auto& end : check->EndInvs) {
      auto* inv = end->GetComponent<ItemInventory>();
      inv->itemCountMax = 2;
      ends.push_back(inv);
    }
    return 0;
  });
  int finished = 0;
  check->finEvent.AddListener([&] { ++finished; });
  // The hand: one check point, one hand picture, one carry checking shelves, then crates.
  Transform* hand = check->Hand.get();
  EXPECT_EQ(hand->childCount(), 1);
  EXPECT_EQ(hand->gameObject()->GetComponents<ItemCarryHand>().size(), 1u);
  ASSERT_EQ(hand->gameObject()->GetComponents<ItemCarry2>().size(), 1u);
  auto* carry = hand->GetComponent<ItemCarry2>();
  EXPECT_EQ(carry->followStartType, FollowStartType::ClickStart);
  EXPECT_EQ(carry->Hand.get(), hand->gameObject());
  ASSERT_EQ(carry->StartingPoint.targetTriggers.size(), 2u);
  EXPECT_EQ(carry->StartingPoint.targetTriggers[1].get(), check->StartInvs[1]->gameObject());
  ASSERT_EQ(carry->EndPoint.targetTriggers.size(), 2u);
  EXPECT_EQ(carry->EndPoint.checkPoint.get(), hand->Find("CheckPoint"));
  for (const auto& s : check->StartInvs) EXPECT_NE(s->GetComponent<ItemInventory>(), nullptr);
  StepFrames(1);

  ends[0]->AddItem();
  ends[0]->AddItem();  // full: its event, no finish
  EXPECT_EQ(finished, 0);
  ends[1]->AddItem();
  ends[1]->AddItem();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  EXPECT_EQ(receiver->plays, 1);
  check->Finish();  // all still full: finishes again
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace game
