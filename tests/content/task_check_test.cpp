// The task check played through real taps (open, chest, a card, take), and the task panel on the
// hub: its pool and its cards, whose items are the showroom's keys.
#include "content/checks/host/rewards/task_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/game/map_scene.h"
#include "content/kits/progression/ren_wu_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "progression/map/ren_wu_ctrl.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::CardItem;
using game::RenWuCtrl;
using game::TotalGameManager;
using test_support::TapOn;

// Plays the task panel in two scenes. Load switches the scene and hands back its RenWuCtrl, on
// which the first test goes through one whole reward by taps and then compares what the manager
// holds in memory with what was saved. The second test taps nothing and only inspects how the
// hub's panel is wired. The timed steps depend on each other: a tap counts only once the animation
// before it has brought up its button.
class TaskCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override { content::RegisterScenes(world()); }
  RenWuCtrl* Load(const char* scene) {
    world().scenes().LoadScene(scene);
    // Leaves frames for the scene switch and for the new objects to start; the result is null if
    // the scene has no panel, so callers assert it.
    StepFrames(3);
    return FindObjectOfType<RenWuCtrl>();
  }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
};

TEST_F(TaskCheckTest, TappingThroughTheChestTakesOneRewardAndDrawsAgain) {
  RenWuCtrl* panel = Load("TaskCheck");
  ASSERT_NE(panel, nullptr);
  TotalGameManager* tgm = TotalGameManager::Instance();
  ASSERT_NE(tgm, nullptr);
  ASSERT_TRUE(panel->btn->interactable());
  EXPECT_TRUE(panel->hongDian->gameObject()->activeInHierarchy());

  TapOn(panel->openBtn.get(), finger);
  Advance(0.6);
  TapOn(panel->btn.get(), finger);
  Advance(1.8);
  CardItem* card = panel->cardItems[1].get();
  ASSERT_TRUE(card->ParentView()->isShowing());
  TapOn(card->clickBtn.get(), finger);
  Advance(1.9);
  ASSERT_TRUE(card->zhengMian->gameObject()->activeInHierarchy());
  // The test does not fix which reward comes up, so it notes the kind and key before the take
  // button is tapped, while the card still shows this draw, and then checks the matching store.
  const bool coins = card->IsCoinReward();
  const std::string key = card->jiangLiItems[card->jiangLiIndex]->gameObject()->name();
  TapOn(card->closeBtn.get(), finger);
  Advance(3);
  if (coins) {
    EXPECT_EQ(Prefs::GetInt("goldCoin", 0), 2500);
  } else {
    EXPECT_TRUE(tgm->IsDressUpItemUnLock(key));
    // The saved list puts a comma after each key, and searching with it keeps a key from matching
    // a longer one: "a1" would be found in "a10,", but "a1," is not.
    EXPECT_NE(Prefs::GetString(tgm->dressUpSaveKey).find(key + ","), std::string::npos);
  }
  // Three tasks must be current again, each saved under the key of its own position.
  EXPECT_EQ(tgm->currentRenWuInfos.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Prefs::GetString(TotalGameManager::TaskKey(i)),
              tgm->currentRenWuInfos[i].ToSaveString());
  // The pool is complete as configured: the new draw is ready again.
  EXPECT_TRUE(panel->btn->interactable());
}

TEST_F(TaskCheckTest, TheHubPanelDrawsFromSixTasksAndItsCardsHoldTheShowroomKeys) {
  RenWuCtrl* panel = Load("Map");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->renWuInfos.size(), 6u);
  std::set<int> kinds;
  for (const auto& task : panel->renWuInfos) kinds.insert(task.index);
  EXPECT_GE(kinds.size(), 3u);
  ASSERT_EQ(panel->cardItems.size(), 3u);
  for (const auto& ref : panel->cardItems) {
    const CardItem* card = ref.get();
    // There is one more entry than there are keys; the loop compares the leading ones in key order
    // and leaves the last one's name unchecked.
    ASSERT_EQ(card->jiangLiItems.size(), content::tasks::kCardItemKeys.size() + 1);
    for (std::size_t k = 0; k < content::tasks::kCardItemKeys.size(); ++k)
      EXPECT_EQ(card->jiangLiItems[k]->gameObject()->name(), content::tasks::kCardItemKeys[k]);
  }
  // Won items fly to the hub's collection button.
  EXPECT_EQ(panel->shouCangPos->gameObject()->name(), "CollectionBtn");
}

}  // namespace
