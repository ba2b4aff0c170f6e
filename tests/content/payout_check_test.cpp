// The payout check played to its end: the payout for car 2 at 165 stars, the collect, the job
// counted, the level-up from the level before to the one after, the victory view.
#include "content/checks/host/rewards/payout_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::TotalGameManager;

// Loads the check scene and keeps its manager and check object at hand. The test then taps the
// collect button and follows the coins, the job count, the level and the views. Each Advance after
// the tap adds to the same clock, so changing one wait shifts every later check.
class PayoutCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    world().scenes().LoadScene("PayoutCheck");
    StepFrames(2);
    tgm = TotalGameManager::Instance();
    ASSERT_NE(tgm, nullptr);
    check = FindObjectOfType<content::PayoutCheck>();
    ASSERT_NE(check, nullptr);
  }
  // The path must lead to an object that carries a Text, since neither lookup is tested before
  // use.
  std::string Shown(const std::string& path) {
    return GameObject::Find(path)->GetComponent<Text>()->text();
  }
  bool VictoryShowing() {
    Transform* title = GameObject::Find("Canvas/Victory/group_titlefade")->transform()->GetChild(0);
    // Half alpha is the dividing line, so a title still early in its fade does not count as
    // showing.
    return title->gameObject()->GetComponent<CanvasGroup>()->alpha() > 0.5f;
  }

  // As a member it is built before SetUp runs, so the fakes are in place when the scene loads.
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  content::PayoutCheck* check = nullptr;
};

TEST_F(PayoutCheckTest, TheJobEndsInPayoutLevelUpAndVictory) {
  EXPECT_EQ(tgm->level(), 0);
  Advance(3.5);
  game::JinBiJiaoFuAnim2* payout = check->payout.get();
  EXPECT_EQ(payout->endValue, 1650);
  EXPECT_EQ(Shown("Canvas/Payout/Result"), "1650");
  ASSERT_TRUE(payout->clickBtn->gameObject()->activeInHierarchy());
  EXPECT_TRUE(payout->doubleBtn->gameObject()->activeInHierarchy());  // the scene's manager

  int levelUps = 0;
  check->levelUp->finEvent.AddListener([&] { ++levelUps; });
  finger.Tap(
      test_support::ScreenPointOf(payout->clickBtn->gameObject()->GetComponent<RectTransform>()));
  // Read with no Advance after the tap: the totals change at once, while the counter on screen is
  // given 1.5 s to catch up. 3650 less the 1650 payout leaves 2000 held before.
  EXPECT_EQ(tgm->goldCoin, 3650);
  EXPECT_EQ(tgm->GamePassTime, 1);
  EXPECT_EQ(tgm->level(), 1);
  EXPECT_TRUE(log.Contains("PayoutCheck: paid, 3650 coins, level 0 -> 1"));
  Advance(1.5);
  EXPECT_EQ(Shown("Canvas/GoldCounter/Count"), "3650");
  EXPECT_FALSE(VictoryShowing());
  Advance(2);
  EXPECT_EQ(levelUps, 1);
  EXPECT_TRUE(GameObject::Find("Canvas/LevelUp/Corner/Badge1")->activeSelf());
  // Now 5 s after the tap; the title was still hidden at 1.5 s, so the view must come in between.
  Advance(1.5);
  EXPECT_TRUE(VictoryShowing());
  EXPECT_EQ(fakes.audio->Count(AudioRecord::Kind::Request, "通关"), 1);
}

}  // namespace
