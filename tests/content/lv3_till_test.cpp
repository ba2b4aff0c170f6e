// The till game on the food truck level "Lv3" (content/game/food_truck_scene.h): the kept truck
// opens in the till stage, its own assistant hops at each tap, six customers pay and the level
// shows its victory, whose next button goes to "Map".
#include <gtest/gtest.h>

#include "content/game/food_truck_scene.h"
#include "content/scenes.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using test_support::TapOn;

class Lv3TillTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    world().scenes().LoadScene("Lv3");
    StepFrames(2);
    level = FindObjectOfType<game::Lv5GameManager>();
    ASSERT_NE(level, nullptr);
    till = level->shouKuanGame.get();
    ASSERT_NE(till, nullptr);
    truck = game::Lv5Class2Manager::Instance()->cheCtrl.get();
    ASSERT_NE(truck, nullptr);
  }
  bool ButtonShown() const { return till->clickBtn->gameObject()->activeSelf(); }

  game::Lv5GameManager* level = nullptr;
  game::ShouKuanGame* till = nullptr;
  game::CheCtrl* truck = nullptr;
};

TEST_F(Lv3TillTest, SixCustomersPayAndTheLevelShowsItsVictory) {
  const int coins = game::TotalGameManager::Instance()->goldCoin;
  level->Game6();
  Advance(1.5);  // the transition, then the till plays
  EXPECT_TRUE(till->carView->isShowing());
  ASSERT_EQ(truck->transform()->parent()->parent(), level->carGame6Slot.get());
  auto* assistant = truck->dianYuan->GetComponent<game::DianYuanCtrl>();
  ASSERT_NE(assistant, nullptr);
  int served = 0;
  for (int frame = 0; frame < 60 * 60 && served < 6; ++frame) {
    StepFrames(1);
    if (!ButtonShown()) continue;
    TapOn(till->clickBtn);
    ++served;
    Advance(0.2);  // mid-hop: the kept truck's assistant dips
    EXPECT_LT(assistant->jumpAnim->localPosition().y, -1) << served;
  }
  ASSERT_EQ(served, 6);
  Advance(3.2);
  EXPECT_EQ(game::TotalGameManager::Instance()->goldCoin, coins + 120);
  EXPECT_TRUE(game::VictoryView::Instance()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(log.Contains("no Lv5GameManager"));
  EXPECT_EQ(log.Count("play sound:通关"), 1);

  game::VictoryView::Instance()->nextBtn->onClick.Invoke();
  for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
  EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
}

}  // namespace
