// The till game on the food truck level "Lv3" (content/game/food_truck_scene.h): the kept truck
// opens in the till stage, its own assistant hops at each tap, six customers pay and the level
// shows its victory, whose next button goes to "Map". On a 4:3, a 16:9 and a 21:9 screen the
// cook's head, the till button, the stall with its dishes and the waiting customers' faces and
// hands keep clear of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/food_truck_scene.h"
#include "content/scenes.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/screen_shape.h"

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

// One thing on the till's stage that nothing of another may cover, with whose it is.
struct Part {
  std::string what;
  int owner;  // parts of one owner (a customer's face and hands) may meet
  Rect box;   // world units
};

void Add(std::vector<Part>& parts, const std::string& what, int owner, Transform* t) {
  ASSERT_NE(t, nullptr) << what;
  parts.push_back({what, owner, RectOf(t)->worldBox()});
}

// The face and hands of the pose a customer shows.
void AddCustomer(std::vector<Part>& parts, game::GuKeCtrl2* customer, int owner) {
  for (const Ref<Transform>& pose :
       {customer->beiMianMove, customer->beiMianStand, customer->zhengMianMove}) {
    if (!pose->gameObject()->activeSelf()) continue;
    const std::string who = "customer " + std::to_string(owner);
    Add(parts, who + "'s face", owner, pose->Find("Figure/Body/Head"));
    Add(parts, who + "'s left hand", owner, pose->Find("Figure/Body/ArmL/Hand"));
    Add(parts, who + "'s right hand", owner, pose->Find("Figure/Body/ArmR/Hand"));
  }
}

class TillStageLayout : public test_support::WorldTest,
                        public ::testing::WithParamInterface<test_support::ScreenShape> {};

TEST_P(TillStageLayout, TheCookTheButtonTheStallAndTheQueueKeepClearOfEachOther) {
  Screen::SetSize(GetParam().width, GetParam().height);
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  StepFrames(2);
  auto* level = FindObjectOfType<game::Lv5GameManager>();
  ASSERT_NE(level, nullptr);
  game::ShouKuanGame* till = level->shouKuanGame.get();
  level->Game6();
  // Nobody is served: the queue fills, a customer every 5 s, each walking 2 s to its place.
  for (int frame = 0; frame < 60 * 30 && till->guKeList.size() < 3; ++frame) StepFrames(1);
  ASSERT_EQ(till->guKeList.size(), 3u);
  Advance(2.5);
  ASSERT_TRUE(till->clickBtn->gameObject()->activeSelf());

  std::vector<Part> parts;
  Transform* cook = game::Lv5Class2Manager::Instance()->cheCtrl->dianYuan.get();
  ASSERT_NE(cook, nullptr);
  Add(parts, "the cook's face", -1, cook->Find("Picture/Head"));
  Add(parts, "the cook's hat", -1, cook->Find("Picture/Hat"));
  Add(parts, "the till button", -2, till->clickBtn->transform());
  Add(parts, "the stall and its dishes", -3, till->uiView->transform()->Find("Food"));
  for (std::size_t i = 0; i < till->guKeList.size(); ++i)
    AddCustomer(parts, till->guKeList[i].get(), static_cast<int>(i));
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (parts[i].owner == parts[j].owner) continue;
      EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box))
          << parts[i].what << " and " << parts[j].what << " overlap";
    }
}

constexpr test_support::ScreenShape kTillShapes[] = {
    {"4to3", 1024, 768}, {"16to9", 1920, 1080}, {"21to9", 3440, 1440}};
INSTANTIATE_TEST_SUITE_P(Shapes, TillStageLayout, ::testing::ValuesIn(kTillShapes),
                         [](const ::testing::TestParamInfo<test_support::ScreenShape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
