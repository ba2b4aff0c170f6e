// The demand box check scene (content/kits/progression/xu_qiu_kuang_kit.h): the drawn demand, the
// delivery.
#include "content/checks/progression/xu_qiu_kuang_check.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/graphics/text.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class XuQiuKuangCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("XuQiuKuangCheck");
    StepFrames(2);
    check = FindObjectOfType<XuQiuKuangCheck>();
    ASSERT_NE(check, nullptr);
  }
  XuQiuKuangCheck* check = nullptr;
};

TEST_F(XuQiuKuangCheckTest, TheSceneDrawsCarThreesDemandOnce) {
  game::XuQiuKuangCtrl* box = check->box.get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->targetTranList.size(), 9u);  // laid out once: the box does not load again
  EXPECT_EQ(box->targetTranList2.size(), 9u);
  const int target = game::TotalGameManager::Instance()->starCountTarget;
  EXPECT_GE(target, 12);
  EXPECT_LE(target, 21);
  EXPECT_EQ(box->xuQiuFenShuCtrls[0]->targetScoreTxt->text(), "/" + std::to_string(target));
}

TEST_F(XuQiuKuangCheckTest, DeliverScoresEightOfNineAtTopGrade) {
  check->Deliver();
  Advance(2);
  // 20 for the car, 8 x 10, round(8 / 9 x 80) = 71
  EXPECT_EQ(check->box->starCount, 171);
  EXPECT_EQ(check->box->xuQiuFenShuCtrls[0]->currentScoreTxt->text(), "171");
  EXPECT_EQ(log.Count(XuQiuKuangCheck::kDeliveredLog), 1);
}

}  // namespace
}  // namespace content
