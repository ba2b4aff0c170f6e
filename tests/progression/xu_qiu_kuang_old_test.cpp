// The earlier demand box: its own draw before the first frame (distinct items, the rest
// destroyed, one variant kept per item) and its slow, exact delivery check.
#include "progression/customer/xu_qiu_kuang_old.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::XuQiuKuangCtrl_old;
using game::XuQiuResult;
namespace ui = test_support::ui;
namespace XuQiu = game::XuQiu;

// A mark counts as shown once its alpha is above one half, so a fade needn't have finished. A mark
// without a CanvasGroup counts as hidden.
bool ShowsRight(const game::ZhengQueMark* mark) {
  const auto* group = mark->zhengQue->gameObject()->GetComponent<CanvasGroup>();
  return group && group->alpha() > 0.5f;
}
bool ShowsWrong(const game::ZhengQueMark* mark) {
  const auto* group = mark->cuoWu->gameObject()->GetComponent<CanvasGroup>();
  return group && group->alpha() > 0.5f;
}

class XuQiuKuangOldTest : public test_support::WorldTest {
 protected:
  // The box depends on the game state for its car, so the state must exist before a box is built.
  void SetUp() override {
    tgm = Build([] { return game::CreateTotalGameManager(); });
  }
  // Both car indices are set before the build, since Init runs in the first frame and makes its
  // draw for them. Setting them later would leave a box drawn for another car.
  XuQiuKuangCtrl_old* Make(int need) {
    tgm->carIndex_need = need;
    tgm->carIndex = need;
    auto* box = Build([] { return content::BuildXuQiuKuangOld(ui::ScreenCanvas()); });
    StepFrames(1);  // Start: Init
    return box;
  }
  game::TotalGameManager* tgm = nullptr;
};

TEST_F(XuQiuKuangOldTest, CarZeroDemandsTwoDistinctFoodsAndDestroysTheThird) {
  // A fixed seed gives the same twelve draws in each run of the test.
  Random::InitState(3);
  std::set<std::set<std::string>> seen;
  for (int run = 0; run < 12; ++run) {
    XuQiuKuangCtrl_old* box = Make(0);
    // Six slots for car 0: two foods in the first two places and four parts after them, matching
    // the two and four candidates that are still alive below.
    ASSERT_EQ(box->targetTranList.size(), 6u);
    std::set<std::string> foods;
    // A set drops repeated names, so a size of 2 means that the two foods differ.
    for (int i = 0; i < 2; ++i) foods.insert(box->targetTranList[i]->gameObject()->name());
    EXPECT_EQ(foods.size(), 2u);
    for (const auto& name : foods)
      EXPECT_TRUE(name == "YinLiao" || name == "KaoTai" || name == "JianGuo") << name;
    int liveFoodCandidates = 0;
    for (const auto& c : {box->yinLiaoPrefab, box->kaoTaiPrefab, box->jianGuoPrefab})
      liveFoodCandidates += c ? 1 : 0;
    EXPECT_EQ(liveFoodCandidates, 2);
    EXPECT_TRUE(box->bingQiLinPrefab);  // no candidate for car 0: left alone
    int liveParts = 0;
    for (const auto& c : {box->yanSePrefab, box->lunTaiPrefab, box->zhaoPaiPrefab,
                          box->dangBanPrefab, box->jinShuJuanLianPrefab, box->fanBuLianPrefab})
      liveParts += c ? 1 : 0;
    EXPECT_EQ(liveParts, 4);
    // The second child holds an icon's variants, and exactly one must be left after the draw.
    for (const auto& icon : box->targetTranList) EXPECT_EQ(icon->GetChild(1)->childCount(), 1);
    seen.insert(foods);
    Destroy(box->gameObject());
    StepFrames(1);
  }
  // Three foods allow three pairs. Seeing more than one of them shows that the draw varies and
  // doesn't drop the same food each time.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(XuQiuKuangOldTest, CheckResultWantsTheKeptVariantOneSlotASecond) {
  XuQiuKuangCtrl_old* box = Make(3);
  ASSERT_EQ(box->targetTranList.size(), 9u);
  // Filled from the variants the box itself kept, so each slot would match; one entry is then
  // changed to bring about a single mismatch.
  XuQiuResult result;
  for (const auto& icon : box->targetTranList)
    result[std::string(XuQiu::SlotKey(icon.get()))] =
        icon->GetChild(1)->GetChild(0)->gameObject()->name();
  Transform* second = box->targetTranList[1].get();
  const std::string key(XuQiu::SlotKey(second));
  result[key] = key + "_0";  // the same slot, another variant
  box->CheckResult(result);
  // The car's own mark shows at once, while the slot marks wait for their turn.
  EXPECT_TRUE(ShowsRight(box->carRightMark.get()));
  const auto mark = [&](int i) { return XuQiu::MarkUnder(box->targetTranList[i]->parent()); };
  // The checks sit 0.05 s to either side of the full second, so they pin the pace of one slot a
  // second without landing on the boundary.
  Advance(0.95);
  EXPECT_FALSE(ShowsRight(mark(0)));
  Advance(0.1);  // 1.05 s
  EXPECT_TRUE(ShowsRight(mark(0)));
  EXPECT_FALSE(ShowsWrong(mark(1)));
  Advance(1.0);  // 2.05 s
  EXPECT_TRUE(ShowsWrong(mark(1)));
  EXPECT_FALSE(ShowsRight(mark(2)));
  // At 3.05 s the third slot is marked right, so the mismatch in the second neither stops nor
  // delays the checks after it.
  Advance(1.0);
  EXPECT_TRUE(ShowsRight(mark(2)));
}

}  // namespace
