// The task panel and its reward cards: the draw at the start, the rows and the chest, the deal,
// a card's reward and its video bonus, the claim that stores everything and the new draw.
#include "progression/map/ren_wu_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/kits/progression/ren_wu_kit.h"
#include "foundation/language/app_language.h"
#include "foundation/services/ad_seam.h"
#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::CardItem;
using game::RenWuCtrl;
using game::RenWuInfo;
using game::TotalGameManager;
using test_support::FakeAdManager;
namespace ui = test_support::ui;
namespace tasks = content::tasks;

// The last two numbers are score and target. No record is complete, so a draw from this pool
// leaves the chest shut. The starting scores of 100 and 1 expose a draw that resets scores to 0
// instead of copying the record.
const std::vector<RenWuInfo> kOpenPool = {{0, "完成1次服务", "Finish 1 job", 0, 1},
                                          {3, "赚500金币", "Earn 500 coins", 100, 500},
                                          {5, "服务3位顾客", "Serve 3 customers", 1, 3},
                                          {6, "服务6位顾客", "Serve 6 customers", 0, 6}};
// Each record is complete and there are exactly three, so a draw takes them all and the chest is
// ready again at once.
const std::vector<RenWuInfo> kDonePool = {{0, "完成1次服务", "Finish 1 job", 1, 1},
                                          {3, "赚500金币", "Earn 500 coins", 500, 500},
                                          {5, "服务3位顾客", "Serve 3 customers", 3, 3}};

// Looks at the whole hierarchy, so an object that is switched on under a switched-off parent
// counts as not active.
bool Active(const Ref<Transform>& t) { return t->gameObject()->activeInHierarchy(); }
bool Active(const Ref<Button>& b) { return b->gameObject()->activeInHierarchy(); }
// A missing view is recorded as a failure and answered with false, so the caller goes on without a
// null access.
bool ViewShowing(Component* c) {
  auto* view = c->GetComponent<game::ViewItemDisplay>();
  EXPECT_NE(view, nullptr) << c->objectName() << " alive " << c->gameObject()->activeSelf();
  return view && view->isShowing();
}

// Builds the task panel with the real content kit beside a game state. A test sets the state's
// tasks first, then calls MakePanel, because the panel decides at its start whether to keep or
// redraw them. Deal and Claim then walk through chest, cards and reward, waiting just long enough
// for each stage.
class TaskPanelTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Registers the clips by the names under which Requests later looks up their play times.
    for (const char* clip : {"打开箱子", "飞入", "泡泡", "星星声响", "鼓掌欢呼"})
      Audio::AddClip(AudioClip(clip, false, 0.5));
    Build([&] {
      tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      // The place an item reward flies to; the kit hands it to the panel.
      target = ui::Rect("ShouCang", canvas, {-800, 300}, {50, 50})->transform();
      return 0;
    });
  }
  // Set tgm->currentRenWuInfos before this call. The pool is taken by value, so the constant pools
  // cannot be changed through the panel.
  RenWuCtrl* MakePanel(std::vector<RenWuInfo> pool) {
    panel = Build([&] {
      return tasks::BuildTaskPanel(canvas, nullptr, {820, 170}, std::move(pool), target);
    });
    // Two frames let the panel's start run, so the draw, the rows and the chest are settled when
    // the caller looks.
    StepFrames(2);
    return panel;
  }
  CardItem* Card(int i) const { return panel->cardItems[i].get(); }
  // Opens the chest and waits for the whole deal.
  void Deal() {
    // Cards come at 0.2, 0.7 and 1.2 s; 1.6 s leaves 0.4 s for the last one to finish showing. The
    // chest must be ready beforehand.
    panel->BtnClick();
    Advance(1.6);
  }
  // Forces every card to grant coins: each item is owned already.
  void OwnEveryItem() {
    // Changes the list in memory and does not save it. With each item owned, a card falls back to
    // the coins, which makes the reward a predictable 500.
    for (std::string_view key : tasks::kCardItemKeys) tgm->dressUpKeyList.emplace_back(key);
  }
  // Pick, wait for the take button, take, and wait for the new draw.
  void Claim(int card) {
    // Needs dealt cards. The take button appears 1.5 s after the pick, and the new draw comes 2.5
    // s after the take, hence waits of 1.6 and 2.8 s.
    panel->CardSelect(card);
    Advance(1.6);
    Card(card)->closeBtn->onClick.Invoke();
    Advance(2.8);
  }
  // Returns the times relative to since. The margin of 1e-9 keeps a request made at that very
  // moment from being dropped by a rounding error.
  std::vector<double> Requests(std::string_view name, double since) const {
    std::vector<double> out;
    for (const AudioRecord& r : fakes.audio->records())
      if (r.kind == AudioRecord::Kind::Request && r.name == name && r.time >= since - 1e-9)
        out.push_back(std::round((r.time - since) * 1000) / 1000);  // to the millisecond
    return out;
  }
  // Sound times against the wanted ones, within two frames (a delayed call runs at the first
  // frame at or after its time, and a chain of them can add a frame per link).
  static void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // Stops before the loop could index past the end of want. In a helper, ASSERT leaves the
    // helper alone; the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.035) << i;
  }
  double Now() { return world().clock().time(); }
  // Steps to a time counted from t0, not from now, so rounding up to whole frames does not add up
  // over a long timeline. The 1e-6 avoids an extra frame when the clock falls short by a rounding
  // error. A time already past steps nothing.
  void RunTo(double t0, double seconds) {
    while (Now() - t0 < seconds - 1e-6) StepFrames(1);
  }

  test_support::MediaFakes fakes;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  Transform* target = nullptr;
  // Set by MakePanel. After a test destroys the panel, Card, Deal and Claim must wait for the next
  // MakePanel.
  RenWuCtrl* panel = nullptr;
};

// --- the draw at the start

TEST_F(TaskPanelTest, StartKeepsAFullListAndReplacesAShortOne) {
  // None of these records is in the pool, so a kept list and a drawn one cannot be mistaken for
  // each other.
  const std::vector<RenWuInfo> three = {
      {0, "a", "a", 5, 9}, {1, "b", "b", 1, 2}, {2, "c", "c", 0, 1}};
  struct Case {
    const char* name;
    std::vector<RenWuInfo> loaded;
    std::vector<RenWuInfo> pool;
    std::size_t want;
    bool kept;
  };
  // A list of fewer than three is thrown away whole, not topped up: with two loaded, a and b must
  // be gone afterwards. A pool of two can give no more than 2 tasks.
  const Case cases[] = {
      {"three loaded", three, kOpenPool, 3, true},
      {"two loaded", {three[0], three[1]}, kOpenPool, 3, false},
      {"none loaded", {}, kOpenPool, 3, false},
      {"a pool of two", {}, {kOpenPool[0], kOpenPool[1]}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tgm->currentRenWuInfos = c.loaded;
    MakePanel(c.pool);
    const auto& now = tgm->currentRenWuInfos;
    ASSERT_EQ(now.size(), c.want);
    if (c.kept) {
      EXPECT_EQ(now, c.loaded);
    } else {
      // Fresh copies of distinct pool records, each as the pool configured it.
      std::set<std::string> seen;
      // The comparison covers the whole record, score included, so a task with altered progress
      // would not be found in the pool. The set catches a record drawn twice.
      for (const RenWuInfo& task : now) {
        EXPECT_NE(std::ranges::find(c.pool, task), c.pool.end()) << task.content_eng;
        EXPECT_TRUE(seen.insert(task.content_eng).second) << task.content_eng;
      }
    }
    Destroy(panel->gameObject());
    StepFrames(1);
  }
}

TEST_F(TaskPanelTest, APoolOfTwoDrawsAgainAtEveryStart) {
  tgm->currentRenWuInfos.clear();
  MakePanel({kOpenPool[0], kOpenPool[1]});
  // A score of 1 matches neither record, which start at 0 and 100. If the second start kept this
  // list, the search below would fail.
  tgm->currentRenWuInfos[0].score = 1;  // progress the next start discards
  Destroy(panel->gameObject());
  // Two tasks are fewer than the three a full list has, so this start draws again although a list
  // is there.
  MakePanel({kOpenPool[0], kOpenPool[1]});
  ASSERT_EQ(tgm->currentRenWuInfos.size(), 2u);
  for (const RenWuInfo& task : tgm->currentRenWuInfos)
    EXPECT_NE(std::ranges::find(kOpenPool, task), kOpenPool.end());
}

TEST_F(TaskPanelTest, SeededDrawsNeverRepeatARecord) {
  MakePanel(kOpenPool);
  // Seeding makes a failure repeatable. If repeats were allowed, 3 picks from 4 records would be
  // distinct in just 24 of 64 cases, so 40 seeds would almost surely show one.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    // Draws again whatever the state of the current tasks; the method itself does not ask whether
    // they are complete.
    panel->SetNewItem();
    std::set<std::string> seen;
    for (const RenWuInfo& task : tgm->currentRenWuInfos) seen.insert(task.content_eng);
    EXPECT_EQ(seen.size(), 3u) << "seed " << seed;
  }
}

TEST_F(TaskPanelTest, WithoutAGameStateThePanelLogsAndDrawsNothing) {
  Destroy(tgm->gameObject());
  StepFrames(1);
  // The complete pool is chosen on purpose: had the panel drawn from it, hongDian would be active.
  // With an open pool the last check would prove nothing.
  MakePanel(kDonePool);
  EXPECT_GE(log.Count("no game state to draw tasks into"), 1);
  EXPECT_FALSE(Active(panel->hongDian));
}

// --- rows and chest

TEST_F(TaskPanelTest, RowsShowTheTextOfTheLanguageAndTheBarMovesInAFifthOfASecond) {
  struct Case {
    game::MyAppLanguageType language;
    const char* want;
  };
  for (const Case& c : {Case{game::MyAppLanguageType::Chinese, "赚500金币"},
                        Case{game::MyAppLanguageType::English, "Earn 500 coins"}}) {
    // The language is set before the panel is built, so the rows have their text right from the
    // start.
    game::MyAppLanguage::Instance()->Set(c.language);
    // One row per case: half way at 250 of 500, exactly complete, and past its target at 7 of 3.
    tgm->currentRenWuInfos = {
        {3, "赚500金币", "Earn 500 coins", 250, 500}, {0, "x", "x", 1, 1}, {5, "y", "y", 7, 3}};
    MakePanel(kOpenPool);
    game::RenWuItem* row = panel->renWuItems[0].get();
    EXPECT_EQ(row->wenZiTxt->text(), c.want);
    Image* fill = row->progressBar->display->fill.get();
    // After 0.1 of 0.2 s the bar is on its way from 0 to 0.5. The wide bounds catch a bar that
    // jumps or stands still without fixing its exact path.
    Advance(0.1);
    EXPECT_GT(fill->fillAmount(), 0.1f);
    EXPECT_LT(fill->fillAmount(), 0.4f);
    Advance(0.15);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_FALSE(Active(row->finishMark));
    // complete, and past its target: full bar and the mark
    EXPECT_TRUE(Active(panel->renWuItems[1]->finishMark));
    EXPECT_TRUE(Active(panel->renWuItems[2]->finishMark));
    // 7 / 3 is about 2.33, but the fill must stop at 1.
    EXPECT_FLOAT_EQ(panel->renWuItems[2]->progressBar->display->fill->fillAmount(), 1);
    Destroy(panel->gameObject());
    StepFrames(1);
  }
}

TEST_F(TaskPanelTest, TheChestIsReadyExactlyWhenEveryTaskIsComplete) {
  struct Case {
    const char* name;
    std::vector<RenWuInfo> tasks;
    bool ready;
  };
  // All three lists are full, so the start keeps them and the pool plays no part. The target of 0
  // must not hold the chest shut.
  const Case cases[] = {
      {"all complete", kDonePool, true},
      {"one short", {kDonePool[0], kDonePool[1], {5, "y", "y", 2, 3}}, false},
      {"a target of 0", {kDonePool[0], kDonePool[1], {5, "y", "y", 0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tgm->currentRenWuInfos = c.tasks;
    MakePanel(kOpenPool);
    // Four signs follow one decision: the button, its scale animation, hongDian and guang. They
    // must change together.
    EXPECT_EQ(panel->btn->interactable(), c.ready);
    EXPECT_EQ(panel->btn->GetComponent<game::UIScaleAnim>()->isPlaying, c.ready);
    EXPECT_EQ(Active(panel->hongDian), c.ready);
    EXPECT_EQ(Active(panel->guang), c.ready);
    Destroy(panel->gameObject());
    StepFrames(1);
  }
}

TEST_F(TaskPanelTest, ATargetOfZeroOrLessGivesAnEmptyBarNoMarkAndCountsComplete) {
  // The ratio is 0 here, which avoids a division by zero, yet the task is complete. Completeness
  // must therefore compare score with target, 3 against 0 or -4, and not ask whether the ratio
  // reaches 1.
  for (int target : {0, -4}) {
    const RenWuInfo task{5, "y", "y", 3, target};
    EXPECT_EQ(RenWuCtrl::Ratio(task), 0);
    EXPECT_TRUE(RenWuCtrl::AllComplete({task}));
  }
  // An empty list counts as complete, as no task in it is short.
  EXPECT_TRUE(RenWuCtrl::AllComplete({}));
  // The ratio itself is not capped: 750 / 500 stays 1.5, and the limit belongs to the bar.
  EXPECT_FLOAT_EQ(RenWuCtrl::Ratio({3, "", "", 750, 500}), 1.5f);

  tgm->currentRenWuInfos = {kDonePool[0], kDonePool[1], {5, "y", "y", 3, 0}};
  MakePanel(kOpenPool);
  Advance(0.3);
  // The mark follows the ratio, not completeness, so this row stays unmarked while the chest
  // counts it as done.
  EXPECT_FALSE(Active(panel->renWuItems[2]->finishMark));
  EXPECT_EQ(panel->renWuItems[2]->progressBar->display->fill->fillAmount(), 0);
}

TEST_F(TaskPanelTest, TheOpenButtonShowsThePanelWithFreshRows) {
  tgm->currentRenWuInfos = kDonePool;
  MakePanel(kOpenPool);
  tgm->currentRenWuInfos[1].score = 0;  // progress lost elsewhere: the panel shows it on opening
  test_support::Pointer finger;
  // A tap at the button's place on the screen, so the button must really be reachable there,
  // unlike a direct onClick.Invoke.
  finger.Tap(test_support::ScreenPointOf(panel->openBtn.get()));
  Advance(0.5);
  EXPECT_TRUE(ViewShowing(panel));
  EXPECT_FALSE(Active(panel->renWuItems[1]->finishMark));
  // Opening decides about the chest again as well: one task at 0 of 500 is enough to shut it.
  EXPECT_FALSE(panel->btn->interactable());
}

// --- the deal

TEST_F(TaskPanelTest, TheChestOpensAndDealsOneCardEveryHalfSecond) {
  tgm->currentRenWuInfos = kDonePool;
  MakePanel(kOpenPool);
  const double t0 = Now();
  panel->BtnClick();
  EXPECT_FALSE(Active(panel->baoXiangGuan));
  EXPECT_TRUE(Active(panel->baoXiangKai));
  EXPECT_FALSE(panel->btn->GetComponent<game::UIScaleAnim>()->isPlaying);
  EXPECT_EQ(Requests("打开箱子", t0), std::vector<double>{0});
  panel->BtnClick();  // a second tap deals nothing more
  StepFrames(1);
  // The card view does not open with the chest but with the first card, 0.2 s later.
  EXPECT_FALSE(ViewShowing(panel->kaPaiView.get()));

  // Card i comes at 0.2 + 0.5 * i seconds. Each is checked 0.02 s before and after that, so both
  // an early and a late card are caught.
  const double dealt[] = {0.2, 0.7, 1.2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RunTo(t0, dealt[i] - 0.02);
    EXPECT_EQ(ViewShowing(panel->kaPaiView.get()), i > 0);
    EXPECT_FALSE(Card(i)->ParentView()->isShowing());
    RunTo(t0, dealt[i] + 0.02);
    EXPECT_TRUE(Card(i)->ParentView()->isShowing());
    // exactly one reward shown
    int shown = 0;
    // Adds up booleans: each active reward counts 1, so a sum of 1 means that just one is visible.
    for (const auto& item : Card(i)->jiangLiItems) shown += item->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(TaskPanelTest, RandomDisplayKeepsALockedItemAndTurnsAnOwnedOneIntoCoins) {
  MakePanel(kOpenPool);
  CardItem* card = Card(0);
  // The coins are the last entry and the items stand before them, so this is both the index of the
  // coins and the number of items.
  const int coins = static_cast<int>(card->jiangLiItems.size()) - 1;
  struct Case {
    const char* name;
    int owned;  // how many of the items are owned already
  };
  for (const Case& c : {Case{"none owned", 0}, Case{"half owned", 3}, Case{"all owned", 6}}) {
    SCOPED_TRACE(c.name);
    tgm->dressUpKeyList.clear();
    for (int k = 0; k < c.owned; ++k) tgm->dressUpKeyList.emplace_back(tasks::kCardItemKeys[k]);
    // The same seed for each case, so the 60 draws can be repeated after a failure.
    Random::InitState(7);
    int items = 0;
    for (int draw = 0; draw < 60; ++draw) {
      card->RandomDisplay();
      const int index = card->jiangLiIndex;
      for (int k = 0; k <= coins; ++k)
        EXPECT_EQ(card->jiangLiItems[k]->gameObject()->activeSelf(), k == index);
      // Coins are allowed in all three cases, drawn directly or put in place of an owned item.
      if (index == coins) continue;
      ++items;
      // The first c.owned keys are owned, so an item that stays must come after them: with 3
      // owned, index 3 or higher.
      EXPECT_GE(index, c.owned) << "an owned item stayed";
    }
    // Guards against a card that gives nothing but coins: while any item is unowned, at least one
    // of the 60 draws must keep an item.
    EXPECT_EQ(items > 0, c.owned < 6);
  }
  // A card that holds only the coins draws them directly.
  card->jiangLiItems = {card->jiangLiItems.back()};
  // Here the coins sit at index 0, so the coin reward cannot be tied to a fixed index.
  card->RandomDisplay();
  EXPECT_EQ(card->jiangLiIndex, 0);
  EXPECT_TRUE(card->IsCoinReward());
}

// --- a claim

TEST_F(TaskPanelTest, AClaimFollowsItsTimeline) {
  tgm->currentRenWuInfos = kDonePool;
  OwnEveryItem();
  MakePanel(kDonePool);
  Deal();
  const double t0 = Now();
  Card(1)->clickBtn->onClick.Invoke();
  EXPECT_EQ(Requests("星星声响", t0), std::vector<double>{0});
  // All three cards stop taking taps at the pick, the picked one too, until its face has turned
  // up.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(Card(i)->GetComponent<CanvasGroup>()->blocksRaycasts) << i;
  // Invoked directly, so the blocked raycasts do not help: the selection itself must refuse a
  // second pick.
  Card(2)->clickBtn->onClick.Invoke();  // a second pick does nothing
  // The turn comes at 0.5 s. Just before it the picked card still shows its back, and the other
  // two are already hiding.
  RunTo(t0, 0.45);
  EXPECT_FALSE(Active(Card(1)->zhengMian));
  EXPECT_FALSE(ViewShowing(Card(0)));
  EXPECT_FALSE(ViewShowing(Card(2)));
  EXPECT_TRUE(ViewShowing(Card(1)));
  RunTo(t0, 0.55);
  EXPECT_TRUE(Active(Card(1)->zhengMian));
  EXPECT_FALSE(Active(Card(1)->beiMian));
  EXPECT_EQ(Requests("鼓掌欢呼", t0).size(), 1u);
  RunTo(t0, 0.75);
  EXPECT_FALSE(Card(1)->GetComponent<CanvasGroup>()->blocksRaycasts);
  // The picked card takes taps again at 0.8 s, ahead of the take button at 1.5 s; the others stay
  // blocked.
  RunTo(t0, 0.85);
  EXPECT_TRUE(Card(1)->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(Card(0)->GetComponent<CanvasGroup>()->blocksRaycasts);
  auto* take = Card(1)->closeBtn->GetComponent<game::ViewItemDisplay>();
  RunTo(t0, 1.45);
  EXPECT_FALSE(take->isShowing());
  RunTo(t0, 1.55);
  EXPECT_TRUE(take->isShowing());

  const int gold = tgm->goldCoin;
  // A copy, because the take changes the scores and the new draw later replaces the list.
  const auto before = tgm->currentRenWuInfos;
  const double c0 = Now();
  // The reward is paid and stored in this call, before any animation, so leaving during the flight
  // cannot lose it.
  Card(1)->closeBtn->onClick.Invoke();
  EXPECT_FALSE(Active(Card(1)->closeBtn));
  EXPECT_EQ(Requests("飞入", c0), std::vector<double>{0});
  EXPECT_EQ(tgm->goldCoin, gold + 500);
  EXPECT_EQ(Prefs::GetInt("goldCoin", 0), gold + 500);  // stored at once
  // The coins count for the tasks still held: the coin task is past its target now.
  EXPECT_EQ(tgm->currentRenWuInfos[1].score, before[1].score + 500);
  RunTo(c0, 1.45);
  EXPECT_TRUE(ViewShowing(panel->kaPaiView.get()));
  RunTo(c0, 1.55);
  EXPECT_FALSE(ViewShowing(panel->kaPaiView.get()));
  // The sound 泡泡 comes at 2.0, 2.25 and 2.5 s. At 2.45 s two have played and the chest is still
  // open; the third comes with the new draw and the closed chest.
  RunTo(c0, 2.45);
  ExpectTimes(Requests("泡泡", c0), {2.0, 2.25});
  EXPECT_TRUE(Active(panel->baoXiangKai));
  RunTo(c0, 2.55);
  EXPECT_EQ(Requests("泡泡", c0).size(), 3u);
  EXPECT_TRUE(Active(panel->baoXiangGuan));
  EXPECT_FALSE(Active(panel->baoXiangKai));
  // The new draw: fresh copies, the coin task's score back to what the pool configured.
  for (const RenWuInfo& task : tgm->currentRenWuInfos)
    EXPECT_NE(std::ranges::find(kDonePool, task), kDonePool.end());
  // The stored text must match the list in memory, so the new draw is saved as well and not just
  // shown.
  EXPECT_EQ(Prefs::GetString(TotalGameManager::TaskKey(1)),
            tgm->currentRenWuInfos[1].ToSaveString());
  EXPECT_FALSE(ViewShowing(panel->renWuItems[1].get()));
  RunTo(c0, 3.3);  // row 1 shows once its hiding has ended
  EXPECT_TRUE(ViewShowing(panel->renWuItems[0].get()));
  EXPECT_TRUE(ViewShowing(panel->renWuItems[1].get()));
}

TEST_F(TaskPanelTest, AnItemRewardFliesToTheCollectionAndItsKeyIsStored) {
  tgm->currentRenWuInfos = kDonePool;
  MakePanel(kDonePool);
  Deal();
  CardItem* card = Card(0);
  // Overrides the random draw after the deal and before the pick, so the reward does not depend on
  // chance. Index 2 belongs to the key shoucang_3, since the keys count from 1.
  card->jiangLiIndex = 2;  // the third showcase
  panel->CardSelect(0);
  Advance(1.6);
  const int gold = tgm->goldCoin;
  card->closeBtn->onClick.Invoke();
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("shoucang_3"));
  // The stored list ends each key with a comma, and searching with it keeps shoucang_3 from
  // matching a longer key such as shoucang_30.
  EXPECT_NE(Prefs::GetString(tgm->dressUpSaveKey).find("shoucang_3,"), std::string::npos);
  EXPECT_EQ(tgm->goldCoin, gold);
  // The flight takes about 1 s: by then the card sits on the target at a quarter of its size, and
  // it fades out in the half second after.
  Advance(1.02);
  EXPECT_NEAR(card->transform()->position().x, target->position().x, 1);
  EXPECT_NEAR(card->transform()->localScale().x, 0.25f, 1e-3);
  Advance(0.55);
  EXPECT_NEAR(card->GetComponent<CanvasGroup>()->alpha(), 0, 1e-3);
}

// Rewards reach the file store: after a claim a new game state read from the same file holds
// the coins, the three new tasks, and a chest that is not ready.
TEST_F(TaskPanelTest, AClaimIsStoredWithTheNewTasks) {
  const auto file = TempDir() / "settings.db";
  Prefs::Use(OpenStoreFile(file));
  // The old state was built on the previous store. The file store is put in place first, so the
  // new state loads from it and saves to it.
  Destroy(tgm->gameObject());
  tgm = Build([&] { return Make("State")->AddComponent<TotalGameManager>(); });
  tgm->currentRenWuInfos = kDonePool;
  OwnEveryItem();
  tgm->SaveDressUpKeyList();
  MakePanel(kOpenPool);
  const int gold = tgm->goldCoin;
  Deal();
  Claim(0);
  Destroy(panel->gameObject());
  Destroy(tgm->gameObject());
  StepFrames(1);

  // Dropping the store before opening the file again makes the next state read what was really
  // written, not what an open store still held in memory.
  Prefs::Use(nullptr);
  Prefs::Use(OpenStoreFile(file));
  tgm = Build([&] { return Make("State2")->AddComponent<TotalGameManager>(); });
  EXPECT_EQ(tgm->goldCoin, gold + 500);
  ASSERT_EQ(tgm->currentRenWuInfos.size(), 3u);
  for (const RenWuInfo& task : tgm->currentRenWuInfos)
    EXPECT_NE(std::ranges::find(kOpenPool, task), kOpenPool.end()) << task.content_eng;
  MakePanel(kOpenPool);
  // The tasks came from the open pool, so a ready chest here would mean that the old, finished
  // ones had been loaded.
  EXPECT_FALSE(panel->btn->interactable());
  Prefs::Use(nullptr);
}

TEST_F(TaskPanelTest, TwoClaimsInOneVisitPayOnceEach) {
  tgm->currentRenWuInfos = kDonePool;
  OwnEveryItem();
  MakePanel(kDonePool);  // the new draw is complete again
  const int gold = tgm->goldCoin;
  // The second round is the real check: in the first, card 0 was turned over and taken and the
  // others were hidden, and all three must come back as new.
  for (int claim : {1, 2}) {
    SCOPED_TRACE(claim);
    ASSERT_TRUE(panel->btn->interactable());
    Deal();
    // every card back as the scene made it
    for (int i = 0; i < 3; ++i) {
      CardItem* card = Card(i);
      EXPECT_TRUE(ViewShowing(card)) << i;
      EXPECT_FALSE(Active(card->zhengMian)) << i;
      EXPECT_TRUE(Active(card->beiMian)) << i;
      EXPECT_FLOAT_EQ(card->GetComponent<CanvasGroup>()->alpha(), 1) << i;
      EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1) << i;
      EXPECT_FLOAT_EQ(card->transform()->localPosition().x, 0) << i;
      EXPECT_FALSE(card->isJinBiJiaBei) << i;
    }
    Claim(0);
    // The card has already paid. Without a guard the balance would be 500 above gold + 500 *
    // claim.
    Card(0)->closeBtn->onClick.Invoke();  // a late second take grants nothing more
    EXPECT_EQ(tgm->goldCoin, gold + 500 * claim);
  }
}

TEST_F(TaskPanelTest, DrawnTasksStartFromTheConfiguredScoresAndPlayLeavesThePoolAlone) {
  tgm->currentRenWuInfos.clear();
  MakePanel(kOpenPool);
  OwnEveryItem();
  // Completes the state's tasks, not the pool's. If the two shared records, the pool would be
  // complete too and the chest would be ready after the claim.
  for (RenWuInfo& task : tgm->currentRenWuInfos) task.score = task.scoreMax;
  // The scores were changed behind the panel's back, so it must be told before the chest can
  // become ready.
  panel->UpdateDisplay();
  ASSERT_TRUE(panel->btn->interactable());
  Deal();
  Claim(0);
  for (const RenWuInfo& task : tgm->currentRenWuInfos)
    EXPECT_NE(std::ranges::find(kOpenPool, task), kOpenPool.end()) << task.content_eng;
  EXPECT_FALSE(panel->btn->interactable());
  // A finished game is another way for tasks to gain progress; the pool must come through it
  // unchanged too.
  tgm->GameOver(true, true, 1000, 10);
  EXPECT_EQ(panel->renWuInfos, kOpenPool);
}

// --- the video bonus

TEST_F(TaskPanelTest, AWatchedVideoTriplesTheCoinsAndAClosedOneChangesNothing) {
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(); });
  struct Case {
    bool watched;
    int coins;
  };
  tgm->currentRenWuInfos = kDonePool;
  OwnEveryItem();
  MakePanel(kDonePool);
  int gold = tgm->goldCoin;
  // The watched round comes first on purpose: 500 * 3 = 1500, then 500. A bonus flag that survived
  // the new deal would make the second round pay 1500 as well.
  for (const Case& c : {Case{true, 1500}, Case{false, 500}}) {
    SCOPED_TRACE(c.watched);
    Deal();
    CardItem* card = Card(2);
    ASSERT_TRUE(Active(card->jinBiBtn));
    card->jinBiBtn->onClick.Invoke();
    ASSERT_TRUE(c.watched ? ad->FinishVideo() : ad->CloseVideo());
    EXPECT_EQ(card->isJinBiJiaBei, c.watched);
    // A used bonus takes its button away, while a closed video leaves the offer open.
    EXPECT_EQ(Active(card->jinBiBtn), !c.watched);
    Claim(2);
    EXPECT_EQ(tgm->goldCoin, gold + c.coins);
    gold = tgm->goldCoin;
  }
}

TEST_F(TaskPanelTest, TheVideoOfferShowsWhenOffersAreNotHiddenOrAVideoStandsBy) {
  MakePanel(kOpenPool);
  CardItem* card = Card(0);
  // No card has been dealt in this test, so the refresh is called directly to make the card
  // decide.
  card->Refresh();
  EXPECT_TRUE(Active(card->jinBiBtn)) << "no manager: offers are not hidden";
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(game::AdSeam::ADType::Ambery); });
  struct Case {
    bool hidden, standBy, shown;
  };
  for (const Case& c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, false},
                        Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.hidden << c.standBy);
    // Offers are hidden when the manager's own edition is in this list, so an empty list means not
    // hidden even for Ambery.
    ad->hideRewardADList =
        c.hidden ? std::vector{game::AdSeam::ADType::Ambery} : std::vector<game::AdSeam::ADType>{};
    ad->isRewardStandBY = c.standBy;
    game::RewardBtnEvent::RefreshAll();
    EXPECT_EQ(Active(card->jinBiBtn), c.shown);
  }
  // Heard only while enabled.
  ad->isRewardStandBY = false;
  // The loop ended with the button shown because a video stood by. That is no longer so, but the
  // disabled card misses the event and keeps the button until it is enabled and told again.
  card->SetEnabled(false);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(Active(card->jinBiBtn));
  card->SetEnabled(true);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_FALSE(Active(card->jinBiBtn));
}

}  // namespace
