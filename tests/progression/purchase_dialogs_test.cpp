// The purchase dialogs, tapped like a player taps them: the price, one request at a time, what
// confirm, cancel and the video offer run (once), the video button's visibility, and the
// coin locks' price spread.
#include "progression/coins/purchase_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kits/progression/coin_kit.h"
#include "foundation/services/ad_seam.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_locks.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::BuyAlertView;
using game::BuyAlertView2;
using game::TotalGameManager;
using test_support::FakeAdManager;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// Builds the dialogs with the game's own content kit, taps them through a pointer, then reads two
// counters: purchases rises when the Buy action runs, grants when the video reward runs. Together
// with tgm->goldCoin they show which of the two answers a request got, and how often.
class PurchaseDialogTest : public test_support::WorldTest {
 protected:
  // The coin sums in the tests start from the 2000 coins of a new game state: a purchase of 300
  // must leave 1700, and an untouched balance reads 2000.
  void SetUp() override {
    Build([&] {
      tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      return 0;
    });
  }
  // The two frames let the world run the new dialog before a test looks at it. Passing the canvas
  // in means SetUp must have run first.
  BuyAlertView* MakeDialog() {
    auto* dialog = Build([&] { return content::coins::BuildBuyAlertView(canvas); });
    StepFrames(2);
    return dialog;
  }
  // With withVideo false the kit builds the layout that has no video button; a test on that layout
  // must not touch shiPinBtn.
  BuyAlertView2* MakeDialog2(bool withVideo = true) {
    auto* dialog = Build([&] { return content::coins::BuildBuyAlertView2(canvas, withVideo); });
    StepFrames(2);
    return dialog;
  }
  // The flag drops when hiding begins, not when the animation ends: the cancel test reads false
  // right after its tap, while a tap a few frames later can still hit the dialog.
  static bool Showing(const Component* dialog) {
    return dialog->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // The purchase action every buyer hands over: deduct, and count.
  game::Action Buy(int price) {
    // The price is captured by value because the action runs long after Buy has returned.
    // Capturing this ties the action to the fixture, so it must not be run once the test is over.
    return [this, price] {
      tgm->GoldReduce(price);
      ++purchases;
    };
  }
  // Counts without touching the coins, so an unchanged goldCoin also proves that the video path
  // did not run the purchase.
  game::Action Grant() {
    return [this] { ++grants; };
  }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  // googletest makes a new fixture object for each TEST_F, so both counters start at 0 without a
  // reset.
  int purchases = 0, grants = 0;
};

TEST_F(PurchaseDialogTest, TheDialogStartsHiddenAndKeepsTheLastPriceWritten) {
  BuyAlertView* dialog = MakeDialog();
  EXPECT_FALSE(Showing(dialog));
  dialog->SetPrice(1500);
  EXPECT_EQ(dialog->priceTxt->text(), "1500");
  dialog->Show(Buy(1500));  // a caller that skips SetPrice shows the previous price
  EXPECT_EQ(dialog->priceTxt->text(), "1500");
  // Instance must hand out the dialog that was built, since code without a pointer of its own
  // reaches it that way.
  EXPECT_EQ(BuyAlertView::Instance(), dialog);
}

TEST_F(PurchaseDialogTest, ConfirmPlaysTheTillRunsTheLatestActionOnceAndHides) {
  BuyAlertView* dialog = MakeDialog();
  int first = 0;
  dialog->Show([&] { ++first; });
  dialog->Show(Buy(300));  // replaces the first request
  Advance(1);
  EXPECT_TRUE(Showing(dialog));
  TapOn(dialog->commitBtn, finger);
  // Show has to replace the listener rather than add one. Were the two kept side by side, this tap
  // would raise first to 1 as well as charge 300.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(tgm->goldCoin, 1700);
  EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 1);
  Advance(1);  // the second show's animation ends first
  EXPECT_FALSE(Showing(dialog));
}

TEST_F(PurchaseDialogTest, CancelRunsNothingAndLeavesTheActionRegistered) {
  BuyAlertView* dialog = MakeDialog();
  dialog->Show(Buy(300));
  Advance(1);
  TapOn(dialog->cancelBtn, finger);
  // Read with no time step after the tap, so cancelling must mark the view as hidden in the same
  // call.
  EXPECT_FALSE(Showing(dialog));
  EXPECT_EQ(purchases, 0);
  EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 0);
  // The cancel has used up the request, and Commit checks that before it reaches the event.
  dialog->Commit();  // answered: a late confirm does nothing
  EXPECT_EQ(purchases, 0);
  // Invoking the event directly goes round that check and purchases becomes 1. The once-only rule
  // therefore lives in Commit, and clearing the event on cancel would break this expectation.
  dialog->finEvent.Invoke();  // the action itself is still the event's
  EXPECT_EQ(purchases, 1);
}

TEST_F(PurchaseDialogTest, TwoConfirmTapsChargeOnceAndANewShowArmsAgain) {
  BuyAlertView* dialog = MakeDialog();
  dialog->Show(Buy(300));
  Advance(1);
  TapOn(dialog->commitBtn, finger);
  StepFrames(4);  // 0.1 s after the first tap, the dialog still scaling out
  TapOn(dialog->commitBtn, finger);
  // The second tap comes in through the button and this call through the method; both must meet
  // the same guard, or 300 would be taken again and 1400 would remain.
  dialog->Commit();
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(tgm->goldCoin, 1700);
  EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 1);

  // Showing again is what lifts the guard: 1700 - 200 = 1500, with purchases going from 1 to 2.
  dialog->Show(Buy(200));
  Advance(1);
  TapOn(dialog->commitBtn, finger);
  EXPECT_EQ(purchases, 2);
  EXPECT_EQ(tgm->goldCoin, 1500);
}

TEST_F(PurchaseDialogTest, TheSecondDialogConfirmsSilently) {
  BuyAlertView2* dialog = MakeDialog2();
  dialog->SetPrice(800);
  EXPECT_EQ(dialog->priceTxt->text(), "800");
  // This dialog's Show takes two actions, first the purchase for the confirm button, then the
  // reward for the video button. One request is answered by one of them.
  dialog->Show(Buy(800), Grant());
  Advance(1);
  TapOn(dialog->commitBtn, finger);
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 0);
  EXPECT_FALSE(Showing(dialog));
  // After a confirm, neither a cancel tap nor another Commit may run anything more, so purchases
  // stays at 1.
  TapOn(dialog->cancelBtn, finger);
  dialog->Commit();
  EXPECT_EQ(purchases, 1);
}

TEST_F(PurchaseDialogTest, TestModeGrantsTheVideoAtOnceWithoutAnAdvert) {
  // A manager is installed on purpose: the count of 0 below then shows that test mode skips the
  // advert, not that there was nobody to play it.
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(); });
  tgm->isTest = true;
  BuyAlertView2* dialog = MakeDialog2();
  dialog->Show(Buy(800), Grant());
  Advance(1);
  TapOn(dialog->shiPinBtn, finger);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(purchases, 0);
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 0);
  EXPECT_FALSE(Showing(dialog));
}

TEST_F(PurchaseDialogTest, OnlyAFinishedVideoGrantsAndOnlyOnce) {
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(); });
  BuyAlertView2* dialog = MakeDialog2();

  dialog->Show(Buy(800), Grant());
  Advance(1);
  TapOn(dialog->shiPinBtn, finger);
  EXPECT_FALSE(Showing(dialog));  // hidden before the video ends
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 1);
  ASSERT_TRUE(ad->CloseVideo());
  Advance(1);
  // A video closed early neither grants nor brings the dialog back; the player has to be shown the
  // offer again.
  EXPECT_EQ(grants, 0);
  EXPECT_FALSE(Showing(dialog));

  // A second request on the same dialog, which shows that the closed video left nothing behind
  // that blocks or doubles the next grant.
  dialog->Show(Buy(800), Grant());
  Advance(1);
  TapOn(dialog->shiPinBtn, finger);
  ASSERT_TRUE(ad->FinishVideo());
  EXPECT_EQ(grants, 1);
  // The first finish has spent the request, so a second report for the same video must leave
  // grants at 1.
  dialog->RewardVideoFinish();  // a repeated finish
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(purchases, 0);
  // The balance is still the starting 2000: neither round of the video path ran Buy(800).
  EXPECT_EQ(tgm->goldCoin, 2000);
}

TEST_F(PurchaseDialogTest, AConfirmDuringTheVideosHideWinsAndTheLaterFinishGrantsNothing) {
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(); });
  BuyAlertView2* dialog = MakeDialog2();
  dialog->Show(Buy(800), Grant());
  Advance(1);
  TapOn(dialog->shiPinBtn, finger);
  // Two frames keep the hide animation under way, so the confirm button can still be hit while the
  // video is pending.
  StepFrames(2);
  TapOn(dialog->commitBtn, finger);  // the hiding dialog still catches it
  dialog->Commit();
  EXPECT_EQ(purchases, 1);
  // The video does finish, but the confirm has already answered the request. Both answers share
  // one guard, so the balance is 2000 - 800 = 1200 and nothing is granted on top.
  ASSERT_TRUE(ad->FinishVideo());
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(tgm->goldCoin, 1200);
}

TEST_F(PurchaseDialogTest, TheVideoButtonShowsWhenOffersAreNotHiddenOrAVideoStandsBy) {
  // One setup and its outcome. The button is shown if offers are not hidden or a video stands by;
  // Ambery hides them here, so Ambery without a standing video is the one row that expects false.
  struct Row {
    bool manager;
    game::AdSeam::ADType edition;
    bool standingBy;
    bool shown;
  };
  using T = game::AdSeam::ADType;
  const std::vector<Row> rows = {
      {false, T::Quillon, false, true},  // no manager: offers are not hidden
      {true, T::Quillon, false, true},  {true, T::Quillon, true, true},
      {true, T::Ambery, false, false},  {true, T::Ambery, true, true},
  };
  for (const Row& row : rows) {
    FakeAdManager* ad = nullptr;
    if (row.manager) {
      // The manager has to exist, with its flag set, before the dialog is built, because the
      // dialog decides about its button while starting and this test sends no refresh.
      ad = Build([&] { return FakeAdManager::Install(row.edition); });
      ad->isRewardStandBY = row.standingBy;
    }
    BuyAlertView2* dialog = MakeDialog2();
    EXPECT_EQ(dialog->shiPinBtn->gameObject()->activeSelf(), row.shown)
        << row.manager << " " << static_cast<int>(row.edition) << " " << row.standingBy;
    // Dialog and manager both go before the next row, since a leftover manager would change what
    // the next dialog decides.
    Destroy(dialog->gameObject());
    if (ad) Destroy(ad->gameObject());
    StepFrames(1);
  }
}

TEST_F(PurchaseDialogTest, RefreshAllDecidesAgainOnlyWhileTheDialogIsEnabled) {
  FakeAdManager* ad = Build([] { return FakeAdManager::Install(game::AdSeam::ADType::Ambery); });
  BuyAlertView2* dialog = MakeDialog2();
  GameObject* video = dialog->shiPinBtn->gameObject();
  EXPECT_FALSE(video->activeSelf());
  // Changing the flag does not move the button by itself; the dialog has to be told. An event with
  // another name does not count, so the button stays hidden until RefreshAll.
  ad->isRewardStandBY = true;
  game::RewardBtnEvent::Trigger("Other");
  EXPECT_FALSE(video->activeSelf());
  game::RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(video->activeSelf());

  // By the rule the button should now go, but a disabled dialog does not hear the event and keeps
  // its last state. Once enabled again, the next RefreshAll hides it.
  ad->isRewardStandBY = false;
  dialog->SetEnabled(false);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(video->activeSelf());
  dialog->SetEnabled(true);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_FALSE(video->activeSelf());
}

TEST_F(PurchaseDialogTest, WithoutAVideoButtonTheDialogStillWorks) {
  BuyAlertView2* dialog = MakeDialog2(false);
  // Refresh is reached twice, directly and through the event, and must cope with a null video
  // button both times.
  dialog->Refresh();
  game::RewardBtnEvent::RefreshAll();
  dialog->Show(Buy(100), Grant());
  Advance(1);
  TapOn(dialog->commitBtn, finger);
  EXPECT_EQ(purchases, 1);
  // A missing video button is a supported layout, so it must not be reported as a warning.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "BuyAlertView2"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PurchaseDialogTest, WithoutAManagerTheVideoTapPlaysNothingOutsideTestMode) {
  BuyAlertView2* dialog = MakeDialog2();
  dialog->Show(Buy(800), Grant());
  Advance(1);
  // With no manager the offer counts as not hidden, so the player can tap a button that has no
  // video behind it.
  ASSERT_TRUE(dialog->shiPinBtn->gameObject()->activeSelf());
  TapOn(dialog->shiPinBtn, finger);
  Advance(1);
  EXPECT_EQ(grants, 0);
  // The tap still hides the dialog although nothing plays, and the request stays unanswered, which
  // is why the finish below can grant.
  EXPECT_FALSE(Showing(dialog));
  dialog->RewardVideoFinish();  // still armed: a finish from elsewhere is the request's
  EXPECT_EQ(grants, 1);
}

// --- the coin locks' prices

class CoinLockPriceTest : public test_support::WorldTest {
 protected:
  // A price spread over `n` locks, one per child object.
  game::GoldCoinValueSet* Spread(int n, int min = 100, int max = 200) {
    // Locks are made in index order under one root, so the prices come back in the same order.
    // With n = 0 the root carries the price setter alone.
    return Build([&] {
      GameObject* root = Make("Locks");
      for (int i = 0; i < n; ++i)
        Make("Lock" + std::to_string(i), root)->AddComponent<game::GoldCoinLockBtn>();
      auto* set = root->AddComponent<game::GoldCoinValueSet>();
      set->min = min;
      set->max = max;
      return set;
    });
  }
  static std::vector<int> Prices(const game::GoldCoinValueSet* set) {
    std::vector<int> out;
    // The true argument takes in inactive locks too, so the list matches the locks that Play
    // prices.
    for (auto* lock : set->gameObject()->GetComponentsInChildren<game::GoldCoinLockBtn>(true))
      out.push_back(lock->coinSpend());
    return out;
  }
};

TEST_F(CoinLockPriceTest, PricesRiseInStepsOfTenHalvesToEven) {
  // Lock i of n, counted from 1, costs min + (max - min) * i / n, rounded to tens with halves to
  // the even ten. For 4 locks over 100 to 200 that gives 125, 150, 175, 200, so 120, 150, 180,
  // 200. The last lock lands on max, and a min above max makes the prices fall.
  struct Row {
    int n, min, max;
    std::vector<int> prices;
  };
  const std::vector<Row> rows = {
      {4, 100, 200, {120, 150, 180, 200}}, {3, 100, 200, {130, 170, 200}}, {1, 100, 200, {200}},
      {4, 200, 100, {180, 150, 120, 100}}, {2, 0, 50, {20, 50}},  // 25 / 10 = 2.5 goes to 2
      {4, 100, 100, {100, 100, 100, 100}},
  };
  for (const Row& row : rows) {
    game::GoldCoinValueSet* set = Spread(row.n, row.min, row.max);
    // The step comes from the number of locks. Divided by 7, the first price would be 114, so 110
    // instead of 120.
    set->interval = 7;  // never the divisor
    set->Play();
    EXPECT_EQ(Prices(set), row.prices) << row.n << " " << row.min << " " << row.max;
    Destroy(set->gameObject());
  }
}

// The spread is divided by the number of locks, so zero locks is the case to guard. Finish must
// still tell its listeners once.
TEST_F(CoinLockPriceTest, NoLocksNothingToPrice) {
  game::GoldCoinValueSet* set = Spread(0);
  set->Play();
  EXPECT_TRUE(Prices(set).empty());
  int finished = 0;
  set->finEvent.AddListener([&] { ++finished; });
  set->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(CoinLockPriceTest, InactiveAndNestedLocksCountInPreOrderOwnObjectFirst) {
  game::GoldCoinLockBtn *own = nullptr, *a = nullptr, *inner = nullptr, *off = nullptr,
                        *b = nullptr;
  // Expected order: the root, A, Deep inside A, Off, B. Shelf has no lock and takes no step. Five
  // locks over 100 to 200 give steps of 20; min and max are left at their defaults here.
  game::GoldCoinValueSet* set = Build([&] {
    GameObject* root = Make("Locks");
    GameObject* first = Make("A", root);
    GameObject* deep = Make("Deep", Make("Shelf", first));
    GameObject* hidden = Make("Off", root);
    GameObject* last = Make("B", root);
    a = first->AddComponent<game::GoldCoinLockBtn>();
    inner = deep->AddComponent<game::GoldCoinLockBtn>();
    off = hidden->AddComponent<game::GoldCoinLockBtn>();
    b = last->AddComponent<game::GoldCoinLockBtn>();
    own = root->AddComponent<game::GoldCoinLockBtn>();  // added last, still first in order
    // The inactive lock still takes its place at 180. If it were skipped, four locks would share
    // the spread and the lock of A would cost 150 instead of 140.
    hidden->SetActive(false);
    return root->AddComponent<game::GoldCoinValueSet>();
  });
  set->Play();
  EXPECT_EQ(own->coinSpend(), 120);
  EXPECT_EQ(a->coinSpend(), 140);
  EXPECT_EQ(inner->coinSpend(), 160);
  EXPECT_EQ(off->coinSpend(), 180);
  EXPECT_EQ(b->coinSpend(), 200);
}

}  // namespace
