// The till game in its check scene (content/checks/levels/food_truck/till_check.h): the customer
// order, the timeline of a whole game tapped as soon as the button shows, the end (tasks, coins,
// victory, saved), a customer served once however quickly the till is tapped again, the poses and
// the assistant.
#include "content/checks/levels/food_truck/till_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/kits/levels/till_kit.h"
#include "content/scenes.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::GuKeCtrl2;
using game::ShouKuanGame;
using test_support::TapOn;

// Drives a whole till game with simulated taps and checks it against the clock. The fixture loads
// the scene, swaps in two tasks and a finish listener, and only then lets the game start, so times
// are counted from that start. Tests either tap through ServeAll or run their own loop to record
// arrivals, button showings and taps. The pose tests build on the same fixture and take over the
// first customer, and the last test exercises the assistant alone. The coin checks compare the
// final balance with this starting one.
constexpr int kStartCoins = 2000;

class TillCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("TillCheck");
    StepFrames(1);  // built at the end of this frame
    tgm = game::TotalGameManager::Instance();
    ASSERT_NE(tgm, nullptr);
    game::RenWuInfo customers, coins;
    customers.index = 5;  // counts customers served
    customers.scoreMax = 6;
    coins.index = 3;  // counts coins earned
    // This goal lies below the 120 coins that six customers bring, so the end of the game shows
    // the score running past its goal to 120.
    coins.scoreMax = 100;
    tgm->currentRenWuInfos = {customers, coins};
    till = FindObjectOfType<ShouKuanGame>();
    ASSERT_NE(till, nullptr);
    // Records the number of finishes as well as the time, so that a second finish would be
    // noticed; finishTime stays -1 until the first.
    till->finEvent.AddListener([this] {
      ++finished;
      finishTime = Time::time();
    });
    // Taken before the frame that starts the game, after the tasks and the listener are in place.
    played = Time::time();
    StepFrames(1);  // started: the game plays
  }
  bool ButtonShown() const { return till->clickBtn->gameObject()->activeSelf(); }
  // Taps the till as soon as the button shows, six times; the queue never holds more than three.
  void ServeAll() {
    // On return the sixth tap has just been made; its score, the hiding of the view and the finish
    // are still to come, and the callers time them from here.
    for (int served = 0; served < 6;) {
      StepFrames(1);
      EXPECT_LE(till->guKeList.size(), 3u);
      if (!ButtonShown()) continue;
      TapOn(till->clickBtn);
      ++served;
    }
  }
  double Since() const { return Time::time() - played; }

  game::TotalGameManager* tgm = nullptr;
  ShouKuanGame* till = nullptr;
  float played = 0;
  int finished = 0;
  float finishTime = -1;
};

TEST_F(TillCheckTest, EveryOrderIsAShuffleWithTheFirstOrSecondTemplateAgain) {
  std::set<int> repeatedAt;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    // A fixed seed makes each order repeatable, and the seed printed on failure is enough to
    // reproduce it.
    Random::InitState(seed);
    till->Play();
    const std::vector<int>& order = till->randomIndexList;
    ASSERT_EQ(order.size(), 6u);
    // Sorting the first five must give 0 to 4, so each template comes once before the repeat. An
    // order of 3, 0, 4, 1, 2 may end in 3 or 0, but not in 4, 1 or 2.
    std::vector<int> firstFive(order.begin(), order.begin() + 5);
    std::sort(firstFive.begin(), firstFive.end());
    EXPECT_EQ(firstFive, (std::vector<int>{0, 1, 2, 3, 4})) << seed;
    ASSERT_TRUE(order[5] == order[0] || order[5] == order[1]) << seed;
    repeatedAt.insert(order[5] == order[0] ? 0 : 1);
  }
  // Both repeats must turn up over the 200 seeds; a draw that always repeated the first template
  // would pass the check inside the loop.
  EXPECT_EQ(repeatedAt, (std::set<int>{0, 1}));
}

TEST_F(TillCheckTest, AWholeGameTappedAsSoonAsTheButtonShows) {
  std::vector<double> created, shown, taps;
  std::vector<std::string> scores;
  int made = 0;
  std::size_t maxQueue = 0;
  // The 60 s limit ends the loop if the game never finishes; the assertion on finished then
  // reports it.
  while (finished == 0 && Since() < 60) {
    StepFrames(1);
    // An arrival is seen as a change of peopleCount between frames. Two arrivals in one frame
    // would be recorded as one, and the count of six below would fail.
    if (till->peopleCount != made) {
      made = till->peopleCount;
      created.push_back(Since());
    }
    maxQueue = std::max(maxQueue, till->guKeList.size());
    if (scores.empty() || scores.back() != till->game6ScoreTxt->text())
      scores.push_back(till->game6ScoreTxt->text());
    if (!ButtonShown()) continue;
    shown.push_back(Since());
    // One greeting for each time the button shows, already played when the button is first seen.
    EXPECT_EQ(log.Count("play sound:hi"), static_cast<int>(shown.size()));
    TapOn(till->clickBtn);
    taps.push_back(Since());
    // The tap hides the button at once, so the next time it is seen it belongs to another
    // customer.
    EXPECT_FALSE(ButtonShown());
  }
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(created.size(), 6u);
  ASSERT_EQ(taps.size(), 6u);
  EXPECT_NEAR(created[0], 2, 0.05);
  EXPECT_NEAR(shown[0], 4, 0.05);
  // Arrivals are 5 s apart, less a hair for rounding. There is only a lower bound, because a full
  // queue can hold the next customer back.
  for (std::size_t i = 1; i < created.size(); ++i) EXPECT_GE(created[i] - created[i - 1], 4.99);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - taps[i - 1], 1.5);
  EXPECT_LE(maxQueue, 3u);
  EXPECT_EQ(scores, (std::vector<std::string>{"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}));

  // Taps were stored relative to the start of play, while finishTime is absolute, so the start is
  // added back before comparing.
  const double lastTap = taps.back() + played;
  EXPECT_NEAR(finishTime - lastTap, 3, 0.05);
  EXPECT_EQ(tgm->goldCoin, kStartCoins + 120);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), kStartCoins + 120);
  EXPECT_EQ(tgm->currentRenWuInfos[0].score, 6);    // customers, once
  EXPECT_EQ(tgm->currentRenWuInfos[1].score, 120);  // coins
  EXPECT_FALSE(till->isPlaying);
  EXPECT_TRUE(game::VictoryView::Instance()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(till->uiView->isShowing());
  // One of these sounds for each of the six customers served.
  EXPECT_EQ(log.Count("play sound:泡泡"), 6);
}

TEST_F(TillCheckTest, TheLastTapEndsTheGameOnItsTimeline) {
  ServeAll();
  const float tap = Time::time();
  // The steps bracket each event after the last tap: 1.45 s and 1.55 s lie around the score at 1.5
  // s, 2.45 s and 2.55 s around the view hiding at 2.5 s, and 3.05 s is just past the finish at 3
  // s.
  Advance(1.45);
  EXPECT_EQ(till->game6ScoreTxt->text(), "5/6");
  Advance(0.1);
  EXPECT_EQ(till->game6ScoreTxt->text(), "6/6");
  Advance(0.9);
  EXPECT_TRUE(till->uiView->isShowing());
  Advance(0.1);
  EXPECT_FALSE(till->uiView->isShowing());
  EXPECT_EQ(finished, 0);
  Advance(0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(finishTime - tap, 3, 0.05);
  Advance(2);
  EXPECT_EQ(finished, 1);
}

TEST_F(TillCheckTest, TheCustomerJustServedIsNotServedAgain) {
  ServeAll();
  log.Clear();
  StepFrames(1, 1.5);  // the walk off and a till test in one frame
  EXPECT_FALSE(ButtonShown());
  // Called directly, since the button is hidden and cannot be tapped; the customer walking off
  // must not pay a second time.
  till->Click();
  EXPECT_EQ(tgm->goldCoin, kStartCoins + 120);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  Advance(3);
  // By now 4.5 s have passed since the last tap and the game has ended by itself, so this call
  // must add neither a finish nor task score.
  till->Finish();  // once only
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(tgm->currentRenWuInfos[0].score, 6);
}

TEST_F(TillCheckTest, NoMoreThanThreeWaitAndSixCome) {
  // With arrivals from 2 s on and 5 s apart, 40 s would be time enough for all six, so it is the
  // queue limit that holds the count at three.
  Advance(40);  // nobody served
  EXPECT_EQ(till->guKeList.size(), 3u);
  EXPECT_EQ(till->peopleCount, 3);
  const Vector3 atTill = till->paiDuiPosArray[0]->position();
  EXPECT_LT(Vector3::Distance(till->guKeList[0]->transform()->position(), atTill), 0.01f);
  EXPECT_TRUE(ButtonShown());
  ServeAll();
  EXPECT_EQ(till->peopleCount, 6);
  Advance(4);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(till->entityParent->childCount(), 0);
}

// ---------------------------------------------------------------------------------- the poses

class TillPosesTest : public TillCheckTest {
 protected:
  // Stops just after the first customer arrives at 2 s and before the till is reached at 4 s, so
  // the tests start with one customer walking in.
  void SetUp() override {
    TillCheckTest::SetUp();
    Advance(2.1);
    ASSERT_EQ(till->guKeList.size(), 1u);
    customer = till->guKeList[0].get();
  }
  // The shown pose's name, "" for none, "several" for more than one.
  std::string Shown() const {
    // The first active pose gives its name and any further one turns the result into "several", so
    // a leftover pose fails the comparison instead of going unseen.
    std::string name;
    for (const auto* pose :
         {&customer->beiMianMove, &customer->beiMianStand, &customer->zhengMianMove})
      if ((*pose)->gameObject()->activeSelf())
        name = name.empty() ? (*pose)->gameObject()->name() : "several";
    return name;
  }
  SkeletonAnimation* Skeleton(const Ref<Transform>& pose) const {
    return pose->GetComponent<SkeletonAnimation>();
  }
  GuKeCtrl2* customer = nullptr;
};

TEST_F(TillPosesTest, EverySwitchShowsExactlyOnePose) {
  struct Case {
    std::function<void(GuKeCtrl2&)> op;
    const char* shown;
    bool playing;
  };
  // The cases run on one customer in this order, so each starts from the pose the one before left
  // behind. BeiMianStand and BuyAnim show the same pose and differ only in whether its skeleton
  // plays.
  const Case cases[] = {
      {[](GuKeCtrl2& g) { g.ZhengMianMove(); }, "ZhengMianMove", true},
      {[](GuKeCtrl2& g) { g.BeiMianStand(); }, "BeiMianStand", false},
      {[](GuKeCtrl2& g) { g.BeiMianMove(); }, "BeiMianMove", true},
      {[](GuKeCtrl2& g) { g.BuyAnim(); }, "BeiMianStand", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    c.op(*customer);
    EXPECT_EQ(Shown(), c.shown);
    const Ref<Transform>& pose = std::string(c.shown) == "BeiMianMove"    ? customer->beiMianMove
                                 : std::string(c.shown) == "BeiMianStand" ? customer->beiMianStand
                                                                          : customer->zhengMianMove;
    EXPECT_EQ(Skeleton(pose)->isPlaying(), c.playing);
  }
  EXPECT_GE(log.Count("play sound:走路"), 3);  // arrival, front walk, back walk
  EXPECT_EQ(log.Count("play sound:男子笑声"), 1);
}

TEST_F(TillPosesTest, TheBuyingAnimationStopsAfterItsTime) {
  Advance(2);  // at the till
  // Ends the customer's remaining tweens, so that from here on BuyAnim alone decides the pose.
  Tweens::Kill(customer->transform());
  customer->BuyAnim();
  SkeletonAnimation* standing = Skeleton(customer->beiMianStand);
  // Checks at 1.45 s and 1.55 s place the stop at 1.5 s; the pose itself stays shown afterwards.
  Advance(1.45);
  EXPECT_TRUE(standing->isPlaying());
  Advance(0.1);
  EXPECT_FALSE(standing->isPlaying());
  EXPECT_EQ(Shown(), "BeiMianStand");
}

TEST_F(TillPosesTest, APoseWithoutAnimationOnlySwitches) {
  Destroy(Skeleton(customer->beiMianStand));
  // The frame lets the removal take effect before BuyAnim looks for the animation.
  StepFrames(1);
  customer->BuyAnim();
  Advance(2);
  EXPECT_EQ(Shown(), "BeiMianStand");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// ------------------------------------------------------------------------------ the assistant

TEST_F(TillCheckTest, TheAssistantDipsOnceAndLandsAtItsPlace) {
  auto* assistant = FindObjectOfType<game::DianYuanCtrl>();
  ASSERT_NE(assistant, nullptr);
  Transform* picture = assistant->jumpAnim.get();
  assistant->Jump1Time();
  Advance(0.25);
  EXPECT_LT(picture->localPosition().y, -5);
  EXPECT_EQ(log.Count("play sound:泡泡"), 0);
  // Called again mid-jump: a new jump from where the picture is.
  assistant->Jump1Time();
  // This is 0.55 s after the first call but 0.3 s after the second: the first sound still comes,
  // while the picture is on its way in the newer jump.
  Advance(0.3);
  EXPECT_EQ(log.Count("play sound:泡泡"), 1);  // the first call's
  EXPECT_GT(Vector3::Distance(picture->localPosition(), Vector3{}), 1e-3f);
  // Now 0.55 s after the second call, so the second sound has played and the picture must be back
  // at exactly zero, with no offset kept from starting mid-jump.
  Advance(0.25);
  EXPECT_EQ(picture->localPosition(), Vector3{});
  EXPECT_EQ(log.Count("play sound:泡泡"), 2);
}

}  // namespace
}  // namespace content
