// The scene "Lv3" (content/game/food_truck_scene.h) opened directly: car 0 served to a customer
// wanting drink and grill; colour, tyre, sign and fender. Variants are fitted here by showing
// them in their slot, as a fitting leaves them; the level's steps are then run on game time
// (frames of 1/60 s) and checked on either side of each step's due time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "content/game/food_truck_scene.h"
#include "content/scenes.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/she_bei_display.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using game::Lv5GameManager;
using test_support::GroupAlphaOf;

class Lv3Test : public test_support::WorldTest {
 protected:
  void Open() {
    content::RegisterScenes(world());
    world().scenes().LoadScene("Lv3");
    StepFrames(2);
    game = FindObjectOfType<Lv5GameManager>();
    menus = game::Lv5Class2Manager::Instance();
    truck = menus->cheCtrl.get();
    box = game::XuQiuKuangCtrl::Instance();
    tgm = game::TotalGameManager::Instance();
    ASSERT_NE(truck, nullptr);
  }
  void SetUp() override { Open(); }

  Transform* Slot(std::string_view key) { return truck->transform()->Find(std::string(key)); }
  // Exactly the variant key + "_" + grade shown in the slot.
  void Fit(std::string_view key, int grade) {
    const std::string name = std::string(key) + "_" + std::to_string(grade);
    for (Transform* child : Slot(key)->children())
      child->gameObject()->SetActive(child->objectName() == name);
  }
  // Every demanded slot at the top grade.
  void FitDemand(int grade = content::lv3::kTopGrade) {
    for (std::string_view key : {"颜色", "轮胎", "招牌", "挡板", "yinliaoji", "kaotai"})
      Fit(key, grade);
  }
  bool Shown(const Ref<Button>& button) const { return button->gameObject()->activeSelf(); }
  bool ViewShown(const Ref<Button>& button) const {
    return button->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // The compact mark of the demanded slot `key`.
  game::ZhengQueMark* MarkOf(std::string_view key) {
    for (const auto& icon : box->targetTranList)
      if (game::XuQiu::SlotKey(icon.get()) == key) return game::XuQiu::MarkUnder(icon->parent());
    return nullptr;
  }
  // Runs frames until `frame` frames have passed since the last `Mark()`. A step chained on
  // others may land a frame after its due time for each link, so checks sit a few frames off.
  void Mark() { frame_ = 0; }
  void At(int frame) {
    StepFrames(frame - frame_);
    frame_ = frame;
  }
  int frame_ = 0;
  // From the delivery's start to the payout's end (collect) and the count 2 s later.
  void DeliverAndCollect() {
    game->Part1End();
    StepFrames(6 * 60 + 40);
    game->jinBiJiaoFuAnim->Collect();
    StepFrames(2 * 60 + 5);
  }

  Lv5GameManager* game = nullptr;
  game::Lv5Class2Manager* menus = nullptr;
  game::CheCtrl* truck = nullptr;
  game::XuQiuKuangCtrl* box = nullptr;
  game::TotalGameManager* tgm = nullptr;
};

TEST_F(Lv3Test, TheScoreFollowsEachFittingAndTheEndButtonWaitsForTheWholeDemand) {
  game->ShowRightMark();
  StepFrames(7);
  EXPECT_EQ(box->starCount, 20) << "the right car alone";
  EXPECT_EQ(game->lastScore, 20);

  Fit("招牌", 2);  // 5 points and one slot of six: 13 of the 80
  game->ShowRightMark();
  StepFrames(5);
  EXPECT_EQ(game->lastScore, 20) << "not before 0.1 s";
  StepFrames(2);
  EXPECT_EQ(game->lastScore, 38);
  EXPECT_EQ(box->xuQiuFenShuCtrls[0]->currentScore, 38);
  EXPECT_FALSE(Shown(game->part1EndBtn));

  FitDemand();
  game->ShowRightMark();
  StepFrames(5);
  EXPECT_FALSE(Shown(game->part1EndBtn));
  StepFrames(2);
  EXPECT_TRUE(Shown(game->part1EndBtn));
  EXPECT_EQ(game->lastScore, 20 + 6 * 10 + 80);
}

TEST_F(Lv3Test, TheDeliveryRunsOnItsTimeline) {
  FitDemand();
  Fit("招牌", content::lv3::kTaggedGrade);  // bought with coins: its flag serves one delivery
  Prefs::SetInt("招牌_3", 1);
  game->ShowRightMark();
  StepFrames(10);
  ASSERT_GT(GroupAlphaOf(MarkOf("招牌")->zhengQue), 0.5f);
  const int stars = box->starCount;
  EXPECT_EQ(stars, 20 + 5 * 10 + 5 + 80);

  game->Part1End();
  Mark();
  At(28);  // 0.47 s
  EXPECT_FALSE(game->lv5Pack->activeSelf());
  At(33);  // 0.55 s: the dark point
  EXPECT_TRUE(game->lv5Pack->activeSelf());
  EXPECT_EQ(box->transform()->parent(), game->xuQiuSlot2.get());
  EXPECT_EQ(game->car->parent(), game->carSlot.get());
  EXPECT_EQ(GroupAlphaOf(MarkOf("招牌")->zhengQue), 0);
  At(58);  // 0.97 s
  EXPECT_EQ(log.Count("play sound:开车"), 0);
  EXPECT_TRUE(Prefs::HasKey("招牌_3"));
  At(63);  // 1.05 s: the drive
  EXPECT_EQ(log.Count("play sound:开车"), 1);
  EXPECT_FALSE(Prefs::HasKey("招牌_3"));
  At(298);  // 4.97 s
  EXPECT_LT(GroupAlphaOf(box->carRightMark->zhengQue), 0.5f);
  EXPECT_NEAR(game->car->position().x, game->carPos->position().x, 0.01f);
  At(304);  // 5.07 s: the check
  EXPECT_GT(GroupAlphaOf(box->carRightMark->zhengQue), 0.5f);
  At(388);  // 6.47 s
  EXPECT_EQ(game->jinBiJiaoFuAnim->endValue, 0);
  At(395);  // 6.58 s: the payout
  EXPECT_EQ(game->jinBiJiaoFuAnim->startValue, 500);
  EXPECT_EQ(game->jinBiJiaoFuAnim->endValue, game::JinBiJiaoFuAnim2::EndValueOf(stars, 500));
}

TEST_F(Lv3Test, AfterThePayoutTheCustomerWalksTheJobCountsAndTheExitsShow) {
  for (const bool levelUp : {false, true}) {
    SCOPED_TRACE(levelUp ? "level-up" : "top level");
    tgm->GamePassTime = levelUp ? 0 : game::TotalGameManager::kMaxLevel;
    const int passed = tgm->GamePassTime;
    log.Clear();
    game->JiaoFu();
    Mark();
    At(58);
    EXPECT_EQ(log.Count("play sound:走路"), 0);
    At(63);
    EXPECT_EQ(log.Count("play sound:走路"), 1);
    At(118);
    EXPECT_EQ(tgm->GamePassTime, passed);
    EXPECT_FALSE(ViewShown(game->nextBtn));
    At(125);  // 2.08 s: counted
    EXPECT_EQ(tgm->GamePassTime, passed + 1);
    EXPECT_EQ(game->levelUpAnim->blackBGView->isShowing(), levelUp);
    EXPECT_EQ(ViewShown(game->nextBtn), !levelUp);
    if (levelUp) {
      At(238);  // 3.97 s
      EXPECT_FALSE(ViewShown(game->nextBtn));
      At(246);
    }
    EXPECT_TRUE(ViewShown(game->nextBtn));
    EXPECT_TRUE(ViewShown(game->backBtn));
    // The payout's end counts once per level run: the next case needs a fresh one.
    world().scenes().LoadScene("Lv3");
    StepFrames(2);
    game = FindObjectOfType<Lv5GameManager>();
  }
}

TEST_F(Lv3Test, TheHireOfCarTwoOrThreeEndsWithTheJob) {
  struct Case {
    int car;
    std::set<std::string> kept;
  };
  for (const Case& c : {Case{0, {"car11Time", "car21Time", "car31Time"}},
                        Case{1, {"car11Time", "car21Time", "car31Time"}},
                        Case{2, {"car11Time", "car31Time"}}, Case{3, {"car11Time", "car21Time"}}}) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    for (const char* key : {"car11Time", "car21Time", "car31Time"}) Prefs::SetInt(key, 1);
    tgm->carIndex = c.car;
    game->JiaoFu();
    std::set<std::string> kept;
    for (const char* key : {"car11Time", "car21Time", "car31Time"})
      if (Prefs::HasKey(key)) kept.insert(key);
    EXPECT_EQ(kept, c.kept);
    world().scenes().LoadScene("Lv3");
    StepFrames(2);
    game = FindObjectOfType<Lv5GameManager>();
  }
}

TEST_F(Lv3Test, TheTillStageOpensAtTheDarkPointAndItsGameStartsAtTheEnd) {
  game->Game6();
  Mark();
  At(28);
  EXPECT_FALSE(game->game6Pack->activeSelf());
  At(33);
  EXPECT_TRUE(game->game6Pack->activeSelf());
  EXPECT_EQ(game->car->parent(), game->carGame6Slot.get());
  EXPECT_TRUE(truck->dianYuan->gameObject()->activeSelf());
  At(58);
  EXPECT_TRUE(game->shouKuanGame->randomIndexList.empty());
  At(63);
  EXPECT_EQ(game->shouKuanGame->randomIndexList.size(), 6u);  // played
}

TEST_F(Lv3Test, BackLeadsToTheMap) {
  game->backBtn->onClick.Invoke();
  for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
  EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
}

TEST_F(Lv3Test, TheDecorationFinishStartsTheDeliveryHalfASecondLater) {
  StepFrames(60);  // the menu has shown
  menus->class1_2FinBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(menus->class1_2FinBtn));
  EXPECT_TRUE(menus->class1View->isShowing());
  Mark();
  At(58);  // 0.97 s: the transition's dark point is 0.5 s after its start
  EXPECT_FALSE(game->lv5Pack->activeSelf());
  At(65);
  EXPECT_TRUE(game->lv5Pack->activeSelf());
}

TEST_F(Lv3Test, BothEndButtonsDeliverOnce) {
  FitDemand();
  game->ShowRightMark();
  StepFrames(10);
  ASSERT_TRUE(Shown(game->part1EndBtn));
  menus->class1_2FinBtn->onClick.Invoke();
  StepFrames(15);
  game->part1EndBtn->onClick.Invoke();
  StepFrames(20);
  game->jinBiJiaoFuAnim->Collect();  // not offered yet: nothing
  StepFrames(7 * 60);
  game->jinBiJiaoFuAnim->Collect();
  StepFrames(3 * 60);
  EXPECT_EQ(log.Count("play sound:开车"), 1);
  EXPECT_EQ(log.Count("play sound:走路"), 1);
  EXPECT_EQ(tgm->GamePassTime, 1);
  EXPECT_EQ(tgm->goldCoin, 2000 + 160 * 5);
}

TEST_F(Lv3Test, ClearingScoresTheTruckAgain) {
  Fit("招牌", 4);
  Fit("挡板", 4);
  Fit("轮胎", 4);
  game->ShowRightMark();
  StepFrames(10);
  ASSERT_EQ(box->starCount, 20 + 30 + 40);
  menus->clearBtn->onClick.Invoke();
  StepFrames(10);
  EXPECT_EQ(box->starCount, 20);
  EXPECT_EQ(game->lastScore, 20);
  EXPECT_TRUE(Slot("轮胎")->Find("def")->gameObject()->activeSelf());
  DeliverAndCollect();
  EXPECT_EQ(tgm->goldCoin, 2000 + 100);
}

class Lv3FileStoreTest : public Lv3Test {
 protected:
  void SetUp() override {
    file = TempDir() / "settings.db";
    Prefs::Use(OpenStoreFile(file));
    Open();
  }
  void TearDown() override {
    Lv3Test::TearDown();
    Prefs::Use(nullptr);
  }
  std::filesystem::path file;
};

TEST_F(Lv3FileStoreTest, TheJobIsOnDiskWithItsDeletions) {
  tgm->carIndex = 2;  // paid as car 2, whose hire ends with the job
  Prefs::SetInt("car21Time", 1);
  Prefs::SetInt("招牌_3", 1);
  Fit("招牌", 3);
  game->ShowRightMark();
  StepFrames(10);
  const int coins = game::JinBiJiaoFuAnim2::EndValueOf(box->starCount, 1000);
  DeliverAndCollect();

  Prefs::Use(nullptr);
  Prefs::Use(OpenStoreFile(file));
  EXPECT_FALSE(Prefs::HasKey("car21Time"));
  EXPECT_FALSE(Prefs::HasKey("招牌_3"));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + coins);
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
}

TEST_F(Lv3Test, NoVariantIsNamedLikeAStoredKey) {
  tgm->Save();
  std::set<std::string> stored;
  for (const std::string& key : Prefs::Keys()) stored.insert(key);
  ASSERT_TRUE(stored.contains("goldCoin"));
  for (const auto& slot : content::lv3::kSlots)
    for (Transform* variant : Slot(slot.key)->children())
      EXPECT_FALSE(stored.contains(variant->objectName())) << variant->objectName();
}

// Every truck's every roof board carries the shop's sign (its picture found) on its panel, inside
// the board, and shows it once the board is fitted; the slot's own children stay its variants.
TEST_F(Lv3Test, EveryRoofBoardCarriesTheShopsSign) {
  const std::string_view kSignKey = content::lv3::kSlots[2].key;  // the roof board
  ASSERT_EQ(menus->cheCtrlArray.size(), 4u);
  for (const Ref<Transform>& che : menus->cheCtrlArray) {
    if (!che) continue;  // a truck not served is gone
    Transform* slot = che->Find(std::string(kSignKey));
    ASSERT_NE(slot, nullptr);
    for (int grade = 2; grade <= content::lv3::kTopGrade; ++grade) {
      const std::string name = std::string(kSignKey) + "_" + std::to_string(grade);
      Transform* board = slot->Find(name);
      ASSERT_NE(board, nullptr) << name;
      Transform* sign = board->Find("ShopSign");
      ASSERT_NE(sign, nullptr) << name << " is a blank board";
      auto* picture = sign->GetComponent<Image>();
      ASSERT_NE(picture, nullptr);
      EXPECT_NE(picture->sprite(), nullptr) << name;
      const Rect b = RectOf(board)->worldBox(), s = RectOf(sign)->worldBox();
      EXPECT_TRUE(s.xMin() >= b.xMin() && s.xMax() <= b.xMax() && s.yMin() >= b.yMin() &&
                  s.yMax() <= b.yMax())
          << name;
    }
    for (Transform* variant : slot->children())
      EXPECT_TRUE(variant->objectName().starts_with(std::string(kSignKey) + "_"))
          << variant->objectName();
  }
  Fit(kSignKey, content::lv3::kTopGrade);
  EXPECT_TRUE(Slot(kSignKey)
                  ->Find(std::string(kSignKey) + "_4/ShopSign")
                  ->gameObject()
                  ->activeInHierarchy());
}

}  // namespace
