// The coin payout (its amounts, timeline, collect and double offer, paid once), the level-up,
// the star landing and the earlier payout view.
#include "progression/customer/coin_payout.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/payout_kit.h"
#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "content/scenes.h"
#include "foundation/services/ad_seam.h"
#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::JinBiJiaoFuAnim2;
using game::TotalGameManager;
using test_support::FakeAdManager;
using test_support::TapOn;
namespace ui = test_support::ui;

class PayoutTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    Build([&] {
      tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      return 0;
    });
  }
  // Tests that want the double offer call this before MakePayout, since the payout decides about
  // its button while it is set up. A later change needs RewardBtnEvent::RefreshAll.
  FakeAdManager* Manager(game::AdSeam::ADType edition = game::AdSeam::ADType::Quillon) {
    return Build([&] { return FakeAdManager::Install(edition); });
  }
  // The payout for car 2 at 165 stars, with a counter, and optionally the demand box.
  JinBiJiaoFuAnim2* MakePayout(bool withBox = true) {
    // The box is built before the payout, which is not handed it and finds the star group itself;
    // without it box stays null. A base of 1000 at 165 stars is worth 1000 x 165 / 100 = 1650
    // coins.
    payout = Build([&] {
      if (withBox) box = content::BuildXuQiuKuang(canvas, false);
      counter = content::coins::BuildGoldCounter(canvas, {-700, 400}, false)->valueTxt.get();
      return content::payout::BuildPayoutView(canvas);
    });
    payout->startValue = 1000;
    payout->biLv = 165;
    payout->finEvent.AddListener([this] { ++finished; });
    StepFrames(2);
    return payout;
  }
  // The default of 3.1 s ends just past 3.0 s, when the collect button appears. t0 and audioMark
  // are taken before Play, so a sound asked for inside Play still counts.
  void PlayAndWait(double seconds = 3.1) {
    t0 = Time::time();
    audioMark = fakes.audio->records().size();
    payout->Play();
    Advance(seconds);
  }
  double Since() const { return Time::time() - t0; }
  // Steps until `seconds` after Play.
  void RunTo(double seconds) {
    while (Since() < seconds) StepFrames(1);
  }
  // When the sound was asked for (kind Request) or stopped (Cancel/Stop), after Play.
  std::vector<double> Times(AudioRecord::Kind kind, std::string_view name) const {
    // Records before audioMark are skipped and times are counted from t0, so a test that calls
    // Play itself has to set t0 first, and audioMark too if earlier sounds could match.
    std::vector<double> out;
    const auto& all = fakes.audio->records();
    for (std::size_t i = audioMark; i < all.size(); ++i)
      if (all[i].kind == kind && all[i].name == name) out.push_back(all[i].time - t0);
    return out;
  }
  // The double offer opened through its button.
  void OpenOffer() {
    // A failed ASSERT_TRUE leaves this helper only; the calling test runs on. The second after the
    // tap gives the offer time to open.
    ASSERT_TRUE(Active(payout->doubleBtn));
    TapOn(payout->doubleBtn, finger);
    Advance(1);
  }
  void CloseOffer() {
    TapOn(payout->shuangBeiCloseBtn, finger);
    Advance(1);
  }
  static bool Active(const Ref<Button>& b) { return b->gameObject()->activeInHierarchy(); }
  bool Showing() const { return payout->GetComponent<game::ViewItemDisplay>()->isShowing(); }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  game::XuQiuKuangCtrl* box = nullptr;
  Text* counter = nullptr;
  JinBiJiaoFuAnim2* payout = nullptr;
  int finished = 0;
  double t0 = 0;
  std::size_t audioMark = 0;
};

// Halves go to the even side: 1 x 50 / 100 = 0.5 gives 0, while 3 x 50 / 100 = 1.5 gives 2. The
// last product is far beyond int and has to stop at INT_MAX instead of wrapping.
TEST(PayoutAmount, StarsTimesBaseOverAHundredHalvesToEven) {
  struct Row {
    float stars;
    int base, coins;
  };
  for (const Row& row : std::vector<Row>{{165, 1000, 1650},
                                         {101, 500, 505},
                                         {105, 700, 735},
                                         {0, 1500, 0},
                                         {1, 50, 0},  // 0.5
                                         {3, 50, 2},  // 1.5
                                         {1.5f, 3000, 45},
                                         {1e9f, INT_MAX, INT_MAX}})
    EXPECT_EQ(JinBiJiaoFuAnim2::EndValueOf(row.stars, row.base), row.coins)
        << row.stars << " x " << row.base;
}

TEST_F(PayoutTest, BeforeItsFirstFrameTheRateIsZeroAndTheStarsPackOff) {
  MakePayout();
  EXPECT_EQ(payout->biLvTxt->text(), "0.00");
  EXPECT_FALSE(payout->biLvPack->gameObject()->activeSelf());
  EXPECT_FALSE(Active(payout->clickBtn));
  EXPECT_FALSE(Active(payout->doubleBtn));  // no advert manager
  EXPECT_FALSE(Showing());
}

TEST_F(PayoutTest, TheTimelineFliesTheStarsCountsAndOffersTheCollect) {
  // A looping clip does not end by itself, so the Stop expected at 2.5 s has to come from the
  // payout.
  Audio::AddClip(AudioClip(std::string(JinBiJiaoFuAnim2::kCountSound), true, 1));  // a loop
  MakePayout();
  Transform* stars = box->xingXingPack.get();
  t0 = Time::time();
  payout->Play();
  EXPECT_EQ(payout->jiChuTxt->text(), "1000");
  // The amounts are settled when Play is called: 1650 for the plain collect and twice that, 3300,
  // for the double one. jieGuoTxt is the text that counts up to the result later.
  EXPECT_EQ(payout->endValue, 1650);
  EXPECT_EQ(payout->jinBiTxt->text(), "1650");
  EXPECT_EQ(payout->jinBiTxt2->text(), "3300");
  EXPECT_EQ(payout->biLvFromXuQiu.get(), stars);
  EXPECT_TRUE(Showing());
  RunTo(0.52);
  test_support::ExpectNear(stars->position(), payout->biLvPack->position(), 0.5f);
  // Checks stand on both sides of an event, with room for RunTo to overshoot by a frame. The swap
  // from the flying stars to the payout's own pack at 0.75 s is looked at after 0.73 and 0.77 s,
  // the collect button at 3.0 s after 2.95 and 3.05 s.
  RunTo(0.73);
  EXPECT_EQ(payout->biLvTxt->text(), "0.00");
  EXPECT_TRUE(stars->gameObject()->activeSelf());
  RunTo(0.77);
  EXPECT_EQ(payout->biLvTxt->text(), "165");
  EXPECT_FALSE(stars->gameObject()->activeSelf());
  EXPECT_TRUE(payout->biLvPack->gameObject()->activeSelf());
  RunTo(1.5);
  // The count has begun by 1.5 s and is not yet done, so a value strictly between the ends is due.
  // Text that is no number becomes -1 and fails the check against 0.
  const int midway = game::TextChangeAnim::ParseInt(payout->jieGuoTxt->text()).value_or(-1);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1650);
  RunTo(2.95);
  EXPECT_EQ(payout->jieGuoTxt->text(), "1650");
  EXPECT_FALSE(Active(payout->clickBtn));
  RunTo(3.05);
  EXPECT_TRUE(Active(payout->clickBtn));

  // Exactly one record is accepted, from the wanted time to 0.05 s after it. The 1e-6 absorbs
  // rounding from the subtraction of t0; a sound that comes a frame early fails.
  auto near = [](std::vector<double> got, double want) {
    return got.size() == 1 && got[0] >= want - 1e-6 && got[0] <= want + 0.05;
  };
  using K = AudioRecord::Kind;
  EXPECT_TRUE(near(Times(K::Request, JinBiJiaoFuAnim2::kCountSound), 1.0));
  EXPECT_TRUE(near(Times(K::Stop, JinBiJiaoFuAnim2::kCountSound), 2.5));
  EXPECT_TRUE(near(Times(K::Request, JinBiJiaoFuAnim2::kCheerSound), 2.5));
  EXPECT_TRUE(near(Times(K::Request, "小成功"), 2.5));
  EXPECT_EQ(tgm->goldCoin, 2000);  // nothing paid yet
  EXPECT_EQ(finished, 0);
}

// The collect makes 2000 + 1650 = 3650, and a second Collect must add nothing and raise no second
// event. The payment changes the balance in memory and the counter; Prefs keeps 2000 until Save is
// called.
TEST_F(PayoutTest, CollectPaysOnceAndTheStoreWaitsForTheNextSave) {
  MakePayout();
  PlayAndWait();
  TapOn(payout->clickBtn, finger);
  EXPECT_EQ(tgm->goldCoin, 3650);
  EXPECT_EQ(counter->text(), "3650");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Active(payout->clickBtn));
  EXPECT_FALSE(Showing());
  payout->Collect();
  EXPECT_EQ(tgm->goldCoin, 3650);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000);
  tgm->Save();
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 3650);
}

// A finished video pays 2 x 1650, so 2000 becomes 5300. That uses up the payout: the buttons go
// off, both views close, and a later Collect adds neither coins nor an event.
TEST_F(PayoutTest, AFinishedVideoPaysDoubleOnceAndTurnsEverythingOff) {
  FakeAdManager* ad = Manager();
  MakePayout();
  PlayAndWait();
  OpenOffer();
  EXPECT_TRUE(payout->shuangBeiView->isShowing());
  TapOn(payout->shuangBeiClickBtn, finger);
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 1);
  ASSERT_TRUE(ad->FinishVideo());
  EXPECT_EQ(tgm->goldCoin, 5300);
  EXPECT_EQ(finished, 1);
  for (const auto* b : {&payout->clickBtn, &payout->doubleBtn, &payout->shuangBeiClickBtn})
    EXPECT_FALSE(Active(*b));
  EXPECT_FALSE(payout->shuangBeiView->isShowing());
  EXPECT_FALSE(Showing());
  payout->Collect();
  EXPECT_EQ(tgm->goldCoin, 5300);
  EXPECT_EQ(finished, 1);
}

// A video closed early does not use up the payout. Once the offer is out of the way, the plain
// collect still pays its 1650.
TEST_F(PayoutTest, AClosedVideoPaysNothingAndTheCollectStays) {
  FakeAdManager* ad = Manager();
  MakePayout();
  PlayAndWait();
  OpenOffer();
  TapOn(payout->shuangBeiClickBtn, finger);
  ASSERT_TRUE(ad->CloseVideo());
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(Active(payout->clickBtn));
  CloseOffer();
  TapOn(payout->clickBtn, finger);
  EXPECT_EQ(tgm->goldCoin, 3650);
}

TEST_F(PayoutTest, TwoVideoTapsWithinASecondAskOnceAndAFinishAfterCollectPaysNothing) {
  FakeAdManager* ad = Manager();
  MakePayout();
  PlayAndWait();
  OpenOffer();
  TapOn(payout->shuangBeiClickBtn, finger);
  // Ten frames stay within a second of the first request, so the second tap asks for nothing.
  // After 1.1 s more the wait is over and a new request goes through.
  StepFrames(10);
  TapOn(payout->shuangBeiClickBtn, finger);
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 1);
  Advance(1.1);
  payout->WatchVideo();
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 2);
  CloseOffer();
  TapOn(payout->clickBtn, finger);  // collected while the video plays
  // The finish arrives after the collect. It must not add 3300 on top, so the balance stays at
  // 2000 + 1650 and the event count at 1.
  ASSERT_TRUE(ad->FinishVideo());
  EXPECT_EQ(tgm->goldCoin, 3650);
  EXPECT_EQ(finished, 1);
}

// No manager means no offer. With one, Quillon shows it even while isRewardStandBY is false, and
// Ambery follows that flag. The flag is set before MakePayout so that the first decision already
// sees it.
TEST_F(PayoutTest, TheVideoButtonsNeedAManagerAndAnOfferThatShows) {
  struct Row {
    bool manager;
    game::AdSeam::ADType edition;
    bool standingBy, shown;
  };
  using T = game::AdSeam::ADType;
  for (const Row& row : std::vector<Row>{{false, T::Quillon, false, false},
                                         {true, T::Quillon, false, true},
                                         {true, T::Ambery, false, false},
                                         {true, T::Ambery, true, true}}) {
    FakeAdManager* ad = nullptr;
    if (row.manager) {
      ad = Manager(row.edition);
      ad->isRewardStandBY = row.standingBy;
    }
    MakePayout(false);
    EXPECT_EQ(Active(payout->doubleBtn), row.shown) << row.manager << row.standingBy;
    EXPECT_EQ(Active(payout->shuangBeiClickBtn), row.shown);
    Destroy(payout->gameObject());
    // The offer's view is destroyed separately from the payout, and a frame runs afterwards so
    // that the old objects are gone before the next row builds its own.
    Destroy(payout->shuangBeiView->gameObject());
    if (ad) Destroy(ad->gameObject());
    StepFrames(1);
  }
}

TEST_F(PayoutTest, RefreshAllDecidesAgainAtOnceWhileEnabledOnly) {
  FakeAdManager* ad = Manager(game::AdSeam::ADType::Ambery);
  MakePayout();
  PlayAndWait(1);
  EXPECT_FALSE(Active(payout->doubleBtn));
  // The payout has already decided against the button, so it takes RefreshAll to ask again, and
  // the answer shows without a frame in between. Later the flag is off but the payout is disabled,
  // so the refresh passes it by and the button stays on.
  ad->isRewardStandBY = true;
  game::RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(Active(payout->doubleBtn));
  ad->isRewardStandBY = false;
  payout->SetEnabled(false);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(Active(payout->doubleBtn));
}

// Neither gap stops the sequence. The star flight is skipped but the rate still turns to 165, and
// the collect pays nothing yet raises finEvent, so whatever waits for the event can go on.
TEST_F(PayoutTest, WithoutABoxOrAGameStateTheStepsAreSkippedWithALogLine) {
  MakePayout(false);
  Destroy(tgm->gameObject());
  PlayAndWait();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no demand box star group"));
  EXPECT_EQ(payout->biLvTxt->text(), "165");
  payout->Collect();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no game state to pay 1650 coins"));
  EXPECT_EQ(finished, 1);
}

TEST_F(PayoutTest, APayoutDestroyedMidCountRunsNoFurtherSteps) {
  MakePayout();
  t0 = Time::time();
  audioMark = fakes.audio->records().size();
  payout->Play();
  RunTo(1.5);
  Destroy(payout->gameObject());
  // The payout goes at 1.5 s, inside the count, and two more seconds pass both the cheer due at
  // 2.5 s and the button due at 3.0 s. Steps still pending must not run for the destroyed object.
  Advance(2);
  EXPECT_TRUE(Times(AudioRecord::Kind::Request, JinBiJiaoFuAnim2::kCheerSound).empty());
  EXPECT_EQ(finished, 0);
}

// --- level-up

class LevelUpTest : public PayoutTest {
 protected:
  game::LevelUpAnim* MakeLevelUp() {
    auto* anim = Build([&] { return content::payout::BuildLevelUpView(canvas); });
    anim->finEvent.AddListener([this] { ++finished; });
    StepFrames(2);
    return anim;
  }
  // The index of the one active badge; -1 when none or several are.
  static int Shown(const std::vector<Ref<Transform>>& badges) {
    int shown = -1;
    for (std::size_t i = 0; i < badges.size(); ++i) {
      if (!badges[i]->gameObject()->activeSelf()) continue;
      if (shown != -1) return -1;
      shown = static_cast<int>(i);
    }
    return shown;
  }
};

TEST_F(LevelUpTest, BeforeItsFirstFrameBothArraysShowThePlayerLevel) {
  for (int level = 0; level <= 4; ++level) {
    // The level is set before the view is built, because the badges take it during set-up. The
    // centre badge stays hidden until Anim is called.
    tgm->GamePassTime = level;
    game::LevelUpAnim* anim = MakeLevelUp();
    EXPECT_EQ(Shown(anim->displayArray1), level);
    EXPECT_EQ(Shown(anim->displayArray2), level);
    EXPECT_FALSE(anim->centerTran->gameObject()->activeSelf());
    Destroy(anim->gameObject());
  }
}

TEST_F(LevelUpTest, AnimGrowsFliesLandsAndFinishesAtThreeSeconds) {
  game::LevelUpAnim* anim = MakeLevelUp();
  Transform* centre = anim->centerTran.get();
  t0 = Time::time();
  audioMark = fakes.audio->records().size();
  // displayArray2 shows the new level at once, displayArray1 only when the centre badge lands at
  // 2.5 s. The centre badge appears small at 0.5 s, reaches scale 2 by about 1.0 s and is back at
  // 1 when it arrives at leftUpView. finEvent follows half a second after the landing.
  anim->Anim(0, 1);
  EXPECT_TRUE(anim->blackBGView->isShowing());
  EXPECT_EQ(Shown(anim->displayArray1), 0);
  EXPECT_EQ(Shown(anim->displayArray2), 1);
  RunTo(0.48);
  EXPECT_FALSE(centre->gameObject()->activeSelf());
  RunTo(0.53);
  EXPECT_TRUE(centre->gameObject()->activeSelf());
  EXPECT_LT(centre->localScale().x, 0.5f);
  RunTo(1.02);
  EXPECT_NEAR(centre->localScale().x, 2, 0.01);
  RunTo(2.48);
  test_support::ExpectNear(centre->position(), anim->leftUpView->transform()->position(), 2);
  EXPECT_NEAR(centre->localScale().x, 1, 0.02);
  EXPECT_EQ(Shown(anim->displayArray1), 0);
  RunTo(2.53);
  EXPECT_EQ(Shown(anim->displayArray1), 1);
  EXPECT_FALSE(centre->gameObject()->activeSelf());
  EXPECT_EQ(Times(AudioRecord::Kind::Request, "小成功").size(), 1u);
  EXPECT_FALSE(anim->blackBGView->isShowing());
  RunTo(2.97);
  EXPECT_EQ(finished, 0);
  RunTo(3.03);
  EXPECT_EQ(finished, 1);

  // Test plays the animation again on the same object and ends on level 3. The count going from 1
  // to 2 shows that each run raises the event once.
  anim->Test();
  Advance(3.1);
  EXPECT_EQ(Shown(anim->displayArray1), 3);
  EXPECT_EQ(finished, 2);
}

// --- the star landing

TEST_F(PayoutTest, TheStarGrowsFliesSettlesAndSparklesWithoutAnEvent) {
  auto* effect = Build([&] {
    return content::payout::BuildStarEffect(canvas, {-300, -200}, {400, 300});
  });
  int raised = 0;
  // The listener is there to show that this effect does not raise finEvent, so nothing may wait
  // for it.
  effect->finEvent.AddListener([&] { ++raised; });
  StepFrames(2);
  Transform* star = effect->star.get();
  EXPECT_FALSE(star->gameObject()->activeSelf());
  t0 = Time::time();
  audioMark = fakes.audio->records().size();
  // The star shows at startPos at once, has grown to scale 3 by 0.5 s and is at endPos by 0.75 s
  // with the landing sound. The particles start only after that, while it settles back to scale 1.
  effect->Play();
  EXPECT_TRUE(star->gameObject()->activeSelf());
  test_support::ExpectNear(star->position(), effect->startPos->position(), 0.01f);
  RunTo(0.52);
  EXPECT_NEAR(star->localScale().x, 3, 0.01);
  RunTo(0.77);
  test_support::ExpectNear(star->position(), effect->endPos->position(), 0.5f);
  EXPECT_EQ(Times(AudioRecord::Kind::Request, "字体砸下").size(), 1u);
  EXPECT_FALSE(effect->liZi->isPlaying());
  RunTo(0.9);
  EXPECT_TRUE(effect->liZi->isPlaying());
  EXPECT_NEAR(star->localScale().x, 1, 0.01);
  Advance(1);
  EXPECT_EQ(raised, 0);
}

// --- the earlier payout view

TEST_F(PayoutTest, TheEarlierPayoutCountsClosesIntoItsButtonAndPaysNothing) {
  game::JinBiJiaoFuAnim* anim = nullptr;
  game::UIScaleAnim* pulse = nullptr;
  Build([&] {
    auto rolling = [&](const std::string& name, float y) {
      Text* t = ui::Text(name, canvas, "", {0, y});
      t->gameObject()->AddComponent<game::TextChangeAnim>();
      return t;
    };
    GameObject* view = ui::Image("Earlier", canvas, {0, 0}, {600, 400})->gameObject();
    // fades, so that only the fly-out moves and scales it
    view->AddComponent<game::ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
    anim = view->AddComponent<game::JinBiJiaoFuAnim>();
    anim->display = view->transform();
    anim->jiChuTxt = ui::Text("Base", view->transform(), "");
    anim->biLvTxt = rolling("Rate", 100);
    anim->starTxt = rolling("Stars", 50);
    anim->jieGuoTxt = rolling("Result", 0);
    Button* close = ui::Button("Close", view->transform(), {0, -150});
    // It starts off, so finding it active after 2.0 s shows that the payout turned it on.
    close->gameObject()->SetActive(false);
    anim->closeBtn = close;
    GameObject* target = ui::Button("Target", canvas, {700, 400})->gameObject();
    anim->targetBtnTran = target->transform();
    anim->btnTxt = ui::Text("Label", target->transform(), "");
    pulse =
        ui::Image("Pulse", target->transform())->gameObject()->AddComponent<game::UIScaleAnim>();
    // With an automatic start isPlaying could be true before the close, and the check after the
    // tap would prove nothing.
    pulse->autoStart = false;
    return 0;
  });
  anim->startValue = 1000;
  // biLv is a factor here, not a star count as in the other payout: 1000 x 1.65 = 1650, and the
  // rate text ends at 165, a hundred times the factor.
  anim->biLv = 1.65f;
  anim->finEvent.AddListener([this] { ++finished; });
  StepFrames(2);
  EXPECT_EQ(anim->biLvTxt->text(), "0.00");
  EXPECT_EQ(anim->starTxt->text(), "15.00");

  t0 = Time::time();
  anim->Play();
  EXPECT_EQ(anim->jiChuTxt->text(), "1000");
  RunTo(1.9);  // 50 steps of at least a frame each
  EXPECT_EQ(anim->biLvTxt->text(), "165");
  EXPECT_EQ(anim->starTxt->text(), "0");
  EXPECT_EQ(anim->jieGuoTxt->text(), "1650");
  RunTo(1.97);
  EXPECT_FALSE(anim->closeBtn->gameObject()->activeSelf());
  RunTo(2.03);
  ASSERT_TRUE(anim->closeBtn->gameObject()->activeSelf());

  // By the end of the tap the button is off, the label holds the result and finEvent has been
  // raised, so a listener must not expect the view to have left. The flight into targetBtnTran,
  // down to scale 0.01, is over within the next 0.6 s.
  TapOn(anim->closeBtn, finger);
  EXPECT_FALSE(anim->closeBtn->gameObject()->activeSelf());
  EXPECT_EQ(anim->btnTxt->text(), "1650");
  EXPECT_TRUE(pulse->isPlaying);
  EXPECT_EQ(finished, 1);
  Advance(0.6);
  test_support::ExpectNear(anim->display->position(), anim->targetBtnTran->position(), 0.5f);
  EXPECT_NEAR(anim->display->localScale().x, 0.01f, 0.001f);
  EXPECT_EQ(tgm->goldCoin, 2000);
}

}  // namespace
