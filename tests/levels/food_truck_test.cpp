// The food truck level's parts on small fixtures: the truck's result, the kept truck and its
// device categories, the category menu and the payout base. The whole level's timeline is
// played on the scene "Lv3" (tests/content/food_truck_scene_test.cpp).
#include "levels/food_truck/food_truck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "levels/food_truck/she_bei_display.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/coin_payout.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using game::CheCtrl;
using game::Lv5Class2Manager;

// Fixture for the truck tests. `Menus` builds a whole rig under one root and leaves its trucks and
// device buttons in `trucks` and `devices`. The tests then step a frame, so that the manager picks
// its truck, and read the outcome from these members. The trucks are held as `Ref`, so one the
// manager destroyed reads as false instead of dangling.
class FoodTruckTest : public test_support::WorldTest {
 protected:
  // A child of `parent`, active or not, with a canvas group of `alpha` when given.
  GameObject* Variant(Transform* parent, const std::string& name, bool active, float alpha = -1) {
    GameObject* go = Make(name, parent->gameObject());
    // A negative alpha, the default, adds no canvas group at all. That is a case of its own: a
    // variant without a group counts as shown as long as it is active.
    if (alpha >= 0) go->AddComponent<CanvasGroup>()->SetAlpha(alpha);
    go->SetActive(active);
    return go;
  }

  // The game state serving `car`, four trucks with a `CheCtrl` each, the device buttons and the
  // class-2 manager on a panel with two drag-item parents.
  Lv5Class2Manager* Menus(int car, int trucks = 4) {
    return Build([&] {
      // One game state for the test: its kept object is made once per world.
      game::TotalGameManager* tgm = game::TotalGameManager::Instance();
      (tgm ? tgm : game::CreateTotalGameManager())->carIndex = car;
      // Truck, device buttons, panel and next button all hang under this one root. A test that
      // loops over cases destroys the panel's parent and so removes the entire rig before building
      // the next.
      GameObject* root = Make("Root");
      for (int i = 0; i < trucks; ++i) {
        GameObject* truck = Make("Truck" + std::to_string(i), root);
        truck->AddComponent<CheCtrl>();
        // Trucks are appended, so a test that calls `Menus` more than once has to clear `trucks`
        // first. Otherwise index 0 would still be a truck of the rig before.
        this->trucks.emplace_back(truck->transform());
      }
      devices = Make("Devices", root);
      // The order here is also the order of the children, and the expected lists of offered
      // categories are compared in that order.
      for (const char* name : {"yinliaoji", "bingqilinji", "kaotai", "tiebingjianguo", "jiangliao"})
        Make(name, devices);
      GameObject* panel = Make("Panel", root);
      panel->AddComponent<game::ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
      auto* menus = panel->AddComponent<Lv5Class2Manager>();
      menus->cheCtrlArray = this->trucks;
      menus->class1ItemPack = devices;
      for (const char* name : {"招牌", "挡板"}) {
        GameObject* parent = Make(name, panel);
        // Grade 2 is active and grade 3 is not, so each category holds one item of either kind.
        for (int grade = 2; grade <= 3; ++grade) {
          GameObject* item = Make(std::string(name) + "_" + std::to_string(grade), parent);
          item->AddComponent<game::DragItem>();
          item->SetActive(grade == 2);  // an inactive item counts too
        }
        menus->dragItemParentArray.emplace_back(parent->transform());
      }
      menus->nextBtn = kit::Button("Next", root->transform());
      return menus;
    });
  }

  std::vector<Ref<Transform>> trucks;
  GameObject* devices = nullptr;
};

// The slots are assigned as kaotai, 招牌, 颜色, 挡板, but the result has its own fixed order with 颜色
// first and kaotai last. Slots left null do not appear. A slot that is set but shows nothing still
// appears, with an empty variant name.
TEST_F(FoodTruckTest, ResultListsTheSetSlotsInOrderWithTheirFirstShownVariant) {
  CheCtrl* che = Build([&] {
    GameObject* truck = Make("Truck");
    auto* c = truck->AddComponent<CheCtrl>();
    // Set in an order unlike the result's; the others stay unset.
    c->kaoTai = Make("kaotai", truck)->transform();
    c->zhaoPai = Make("招牌", truck)->transform();
    c->yanSeParent = Make("颜色", truck)->transform();
    c->dangBan = Make("挡板", truck)->transform();
    Variant(c->yanSeParent.get(), "颜色_2", false);
    Variant(c->yanSeParent.get(), "颜色_3", true, 0.3f);   // too faint
    // With 0.3 refused and 0.31 accepted, the alpha limit is pinned between the two. The inactive
    // 颜色_2 is passed over before alpha matters.
    Variant(c->yanSeParent.get(), "颜色_4", true, 0.31f);  // the first shown
    Variant(c->zhaoPai.get(), "招牌_2", true);             // no group: shown
    Variant(c->kaoTai.get(), "kaotai_2", false);           // nothing shown
    return c;
  });
  const CheCtrl::Result want = {
      {"颜色", "颜色_4"}, {"招牌", "招牌_2"}, {"挡板", ""}, {"kaotai", ""}};
  EXPECT_EQ(che->GetResult(), want);
  const game::XuQiuResult map = game::ToXuQiuResult(want);
  // The map is keyed by slot name and keeps its four entries because the four names differ,
  // including the two whose variant is empty.
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.at("颜色"), "颜色_4");
}

TEST_F(FoodTruckTest, ClearResetsColourTyresAndDecorationsButKeepsTheFoodMachines) {
  CheCtrl* che = Build([&] {
    GameObject* truck = Make("Truck");
    auto* c = truck->AddComponent<CheCtrl>();
    // All six slots share the name "Slot", so the expected result tells them apart by position
    // alone: the tyres first, then the four decorations, then the oven.
    for (auto field : {&CheCtrl::lunTai, &CheCtrl::zhaoPai, &CheCtrl::dangBan,
                       &CheCtrl::jinShuJuanLian, &CheCtrl::fanBuLian, &CheCtrl::kaoTai})
      c->*field = Make("Slot", truck)->transform();
    auto* tyres = c->lunTai->gameObject()->AddComponent<game::SheBeiDisplay3>();
    // The default tyre starts inactive. Reading "def" after the clear therefore shows that `Clear`
    // switched it on, where the decorations simply end with no variant.
    tyres->defTran = Variant(c->lunTai.get(), "def", false)->transform();
    Variant(c->lunTai.get(), "轮胎_4", true);
    for (auto field :
         {&CheCtrl::zhaoPai, &CheCtrl::dangBan, &CheCtrl::jinShuJuanLian, &CheCtrl::fanBuLian})
      Variant((c->*field).get(), "v_4", true);
    Variant(c->kaoTai.get(), "kaotai_4", true);
    return c;
  });
  che->Clear();
  const CheCtrl::Result want = {{"Slot", "def"}, {"Slot", ""}, {"Slot", ""},
                                {"Slot", ""},    {"Slot", ""}, {"Slot", "kaotai_4"}};
  EXPECT_EQ(che->GetResult(), want);
}

// Each case serves another car and checks two things after one frame: that just the truck at the
// car's index survives, and which device buttons stay active. Car 0 offers three categories, car 1
// adds bingqilinji, and cars 2 and 3 offer all five.
TEST_F(FoodTruckTest, TheServedTruckIsKeptAndItsDeviceCategoriesOffered) {
  struct Case {
    int car;
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {0, {"yinliaoji", "kaotai", "tiebingjianguo"}},
      {1, {"yinliaoji", "bingqilinji", "kaotai", "tiebingjianguo"}},
      {2, {"yinliaoji", "bingqilinji", "kaotai", "tiebingjianguo", "jiangliao"}},
      {3, {"yinliaoji", "bingqilinji", "kaotai", "tiebingjianguo", "jiangliao"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    trucks.clear();
    Lv5Class2Manager* menus = Menus(c.car);
    StepFrames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<bool>(trucks[i]), i == c.car) << i;
    EXPECT_EQ(menus->cheCtrl.get(), trucks[c.car]->GetComponent<CheCtrl>());
    std::vector<std::string> offered;
    for (Transform* child : devices->transform()->children())
      if (child->gameObject()->activeSelf()) offered.push_back(child->objectName());
    EXPECT_EQ(offered, c.offered);
    // The rig goes before the next case, while the game state stays and is reused by `Menus` with
    // a new `carIndex`. The extra frame lets the destruction take effect.
    Destroy(menus->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

// An index is valid only if the list has a truck for it. Car 7 is past the end and car -1 before
// the start of four trucks, while car 3 would fit four but not the two built here. Each falls back
// to truck 0.
TEST_F(FoodTruckTest, AServedCarWithoutATruckKeepsTruckZeroWithALogLine) {
  struct Case {
    int car, trucks;
  };
  for (const Case c : {Case{7, 4}, Case{-1, 4}, Case{3, 2}}) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    trucks.clear();
    Lv5Class2Manager* menus = Menus(c.car, c.trucks);
    StepFrames(1);
    EXPECT_EQ(menus->keptCar(), 0);
    // An assertion that stops the test, since the next line dereferences the truck.
    ASSERT_TRUE(trucks[0]);
    EXPECT_EQ(menus->cheCtrl.get(), trucks[0]->GetComponent<CheCtrl>());
    EXPECT_FALSE(trucks[1]);
    EXPECT_TRUE(log.Contains("no truck for car " + std::to_string(c.car) + ", truck 0 kept"));
    Destroy(menus->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

// Choosing a category does several things at once: it shows that category's items and hides the
// others, hides the next button, opens the panel and takes back a variant whose first fitting
// still waits. The set-up makes each of these visible by starting from the opposite state.
TEST_F(FoodTruckTest, ACategoryShowsOnlyItsItemsAndDropsAWaitingFirstFitting) {
  Lv5Class2Manager* menus = Menus(0);
  game::SheBeiDisplay* waiting = Build([&] {
    GameObject* slot = Make("招牌", trucks[0]->gameObject());
    Variant(slot->transform(), "招牌_2", true);
    auto* s = slot->AddComponent<game::SheBeiDisplay>();
    s->firstWithHandle = true;
    return s;
  });
  StepFrames(1);
  // The button is shown first so that its disappearance can be put down to the category change.
  menus->ShowNextBtn();
  menus->SetCurrentSheBei(waiting);
  auto* panel = menus->GetComponent<game::ViewItemDisplay>();
  ASSERT_FALSE(panel->isShowing());

  menus->ChangeClass1("挡板");
  EXPECT_FALSE(menus->dragItemParentArray[0]->gameObject()->activeSelf());
  EXPECT_TRUE(menus->dragItemParentArray[1]->gameObject()->activeSelf());
  EXPECT_FALSE(menus->nextBtn->gameObject()->activeSelf());
  EXPECT_FALSE(waiting->transform()->Find("招牌_2")->gameObject()->activeSelf());
  // Dropping the variant does not count as a fitting: the slot is still at its first one.
  EXPECT_TRUE(waiting->isFirst);
  EXPECT_TRUE(panel->isShowing());
  StepFrames(60);  // the show has ended: a second category does not run it again
  menus->ChangeClass1("招牌");
  EXPECT_FALSE(panel->isAnimPlaying);
  EXPECT_TRUE(menus->dragItemParentArray[0]->gameObject()->activeSelf());

  // A slot whose first fitting is done keeps its variant.
  waiting->isFirst = false;
  // The earlier change switched this variant off, so it is put back by hand. With `isFirst` now
  // false it has to survive the next change.
  waiting->transform()->Find("招牌_2")->gameObject()->SetActive(true);
  menus->ChangeClass1("挡板");
  EXPECT_TRUE(waiting->transform()->Find("招牌_2")->gameObject()->activeSelf());
}

TEST_F(FoodTruckTest, DragItemsOfACategoryIncludeInactiveOnesAndAMissingOneIsLogged) {
  Lv5Class2Manager* menus = Menus(0);
  std::vector<std::string> names;
  for (game::DragItem* item : menus->GetDragItems("挡板")) names.push_back(item->objectName());
  EXPECT_EQ(names, (std::vector<std::string>{"挡板_2", "挡板_3"}));
  // An unknown category gives an empty list and a log line with its name, so a caller can loop
  // over the result without a check.
  EXPECT_TRUE(menus->GetDragItems("布帘").empty());
  EXPECT_TRUE(log.Contains("布帘 is null"));
}

TEST_F(FoodTruckTest, TheNextButtonHidesAndRaisesItsEventOnly) {
  Lv5Class2Manager* menus = Menus(0);
  StepFrames(1);
  EXPECT_FALSE(menus->nextBtn->gameObject()->activeSelf()) << "hidden before the first frame";
  int raised = 0;
  menus->nextBtnClickEvent.AddListener([&] { ++raised; });
  menus->ShowNextBtn();
  EXPECT_TRUE(menus->nextBtn->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("play sound:泡泡"));
  // Invoking `onClick` stands in for a tap. One tap raises the event once and hides the button
  // again.
  menus->nextBtn->onClick.Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(menus->nextBtn->gameObject()->activeSelf());
}

// In each row the coins are the stars times the car's base: 500 / 100 gives 5 for car 0, 735 / 105
// gives 7 for car 1, 1650 / 165 gives 10 for car 2 and 1500 / 100 gives 15 for car 3. Car 7 has no
// base of its own and is paid like car 0. No stars pay nothing.
TEST_F(FoodTruckTest, ThePayoutBaseFollowsTheCar) {
  struct Case {
    int car, stars, coins;
  };
  for (const Case c : {Case{0, 0, 0}, Case{0, 100, 500}, Case{3, 100, 1500}, Case{1, 105, 735},
                       Case{2, 165, 1650}, Case{7, 100, 500}}) {
    EXPECT_EQ(game::JinBiJiaoFuAnim2::EndValueOf(static_cast<float>(c.stars),
                                                 game::Lv5GameManager::BaseOf(c.car)),
              c.coins)
        << "car " << c.car << ", " << c.stars << " stars";
  }
}

}  // namespace
