// The advert-manager seam, the banner state and the advert pieces of the lower layers.
#include "foundation/services/ad_seam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::AdSeam;
using game::BWInterADSeam;
using game::LikeBtn2;
using game::MyADBannerManager;
using game::MyADEvent;
using game::NativeADLoadAnim;
using test_support::FakeAdManager;
using ADType = AdSeam::ADType;

// Calls the statics in a fixed order that the expected lists in StaticsReachTheManagerByEdition
// repeat entry for entry, so a line added or moved here means editing those rows too. The argument
// "Map" comes back there as "OnSceneLoadStart:Map". The reward statics are left out because they
// have tests of their own.
void CallEveryStatic() {
  AdSeam::StaticShowReview();
  AdSeam::OnSceneLoadStart("Map");
  AdSeam::OnSceneLoadEnd();
  AdSeam::StaticHideBanner();
  AdSeam::StaticShowBanner();
  AdSeam::StaticShowNative();
  AdSeam::StaticCloseNative();
}

// Runs every test against a recording FakeHost, so a test can check which platform calls were made
// or that there were none. The later fixtures build on it; one that overrides SetUp has to call
// this one first or the fake host is not in place.
class AdSeamTest : public test_support::WorldTest {
 protected:
  void SetUp() override { Host::UseBackend(host); }
  void TearDown() override {
    Host::UseBackend(nullptr);
    // The hook outlives a single test. The one set in the like button test captures locals of its
    // test by reference, so leaving it in place would let a later press reach variables that no
    // longer exist.
    AdSeam::SetCommentClickHook({});
    WorldTest::TearDown();
  }
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
};

TEST_F(AdSeamTest, StaticsDoNothingWithoutAManager) {
  int events = 0;
  EventBus::Subscribe<MyADEvent>(nullptr, [&](const MyADEvent&) { ++events; });
  CallEveryStatic();
  EXPECT_EQ(AdSeam::Instance(), nullptr);
  EXPECT_FALSE(AdSeam::IsNativeADDisplayed());
  EXPECT_EQ(events, 0);
  // The bus and the host are checked as well as the manager, to show that a static without a
  // manager takes no other route.
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(AdSeamTest, StaticsDoNothingOnceTheManagersObjectIsGone) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  ASSERT_EQ(AdSeam::Instance(), ad);
  // Instance() turns null at once, while the component's memory stays readable until the frame
  // ends. Do not step a frame between this line and the last use of ad.
  Destroy(ad->gameObject());
  EXPECT_EQ(AdSeam::Instance(), nullptr);
  CallEveryStatic();
  EXPECT_TRUE(ad->calls.empty());  // still readable until the end of the frame
  EXPECT_FALSE(AdSeam::IsNativeADDisplayed());
}

TEST_F(AdSeamTest, StaticsReachTheManagerByEdition) {
  struct Row {
    ADType edition;
    bool nativeDisplayed;
    std::vector<std::string> calls;
  };
  // Only the Quillon row starts with showReview, although every row gets the same calls. The last
  // entry, closeNative, appears exactly in the rows where nativeDisplayed is true.
  const std::vector<Row> rows = {
      {ADType::Quillon,
       true,
       {"showReview", "OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner",
        "showNative", "closeNative"}},
      {ADType::Ambery,
       true,
       {"OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner", "showNative",
        "closeNative"}},
      {ADType::AmberyHaiWai,
       true,
       {"OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner", "showNative",
        "closeNative"}},
      // Outside the native list the static close does not reach the manager.
      {ADType::Fenwick,
       false,
       {"OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner", "showNative"}},
      {ADType::Tovarin,
       false,
       {"OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner", "showNative"}},
      {ADType::Lunet,
       false,
       {"OnSceneLoadStart:Map", "OnSceneLoadEnd", "HideBanner", "ShowBanner", "showNative"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.edition));
    // A new manager for each row also means a new, empty call list, so the comparison below can be
    // exact.
    FakeAdManager* ad = FakeAdManager::Install(row.edition);
    EXPECT_EQ(AdSeam::IsNativeADDisplayed(), row.nativeDisplayed);
    CallEveryStatic();
    EXPECT_EQ(ad->calls, row.calls);
    Destroy(ad->gameObject());
  }
}

TEST_F(AdSeamTest, RewardedVideosGoThroughTheManager) {
  std::vector<std::string> got;
  // Each phase sends the same pair of actions, and got records which of them ran and in what
  // order. It is cleared between phases so that each check sees one request only.
  auto request = [&] {
    AdSeam::StaticShowRewardVideo([&] { got.push_back("finish"); },
                                  [&] { got.push_back("close"); });
  };
  request();
  EXPECT_TRUE(got.empty()) << "no manager: neither action runs";
  EXPECT_FALSE(AdSeam::IsHideReward());

  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  request();
  EXPECT_TRUE(got.empty());
  // Finishing runs the reward action first and the close action second. The pending request is
  // used up by this, so the next FinishVideo finds nothing and returns false.
  EXPECT_TRUE(ad->FinishVideo());
  EXPECT_EQ(got, (std::vector<std::string>{"finish", "close"}));
  EXPECT_FALSE(ad->FinishVideo()) << "one video, one reward";
  got.clear();
  request();
  // Closing early runs the close action alone, so no reward is given.
  EXPECT_TRUE(ad->CloseVideo());
  EXPECT_EQ(got, std::vector<std::string>{"close"});
  got.clear();
  // With adverts hidden the finish action runs inside the request itself, and close does not run
  // at all.
  ad->IsHideAllAD = true;
  request();
  EXPECT_EQ(got, std::vector<std::string>{"finish"}) << "no adverts: the reward at once";
  // Four requests were made, but the first had no manager to count it. The one with adverts hidden
  // still reaches ShowRewardVideo, which makes three.
  EXPECT_EQ(ad->Count("ShowRewardVideo"), 3);
}

TEST_F(AdSeamTest, RewardOffersHideByEdition) {
  struct Row {
    ADType edition;
    bool juHe;
    bool hidden;
  };
  // Lunet is the edition listed with both flag values: true hides the offers and false shows them.
  // Quillon and AmberyHaiWai keep them visible even with the flag set, while Ambery hides them.
  for (const Row& row : {Row{ADType::Quillon, true, false}, Row{ADType::Ambery, true, true},
                         Row{ADType::Lunet, true, true}, Row{ADType::Lunet, false, false},
                         Row{ADType::AmberyHaiWai, true, false}}) {
    SCOPED_TRACE(static_cast<int>(row.edition));
    FakeAdManager* ad = FakeAdManager::Install(row.edition);
    ad->isLunetJuHe = row.juHe;
    EXPECT_EQ(AdSeam::IsHideReward(), row.hidden);
    Destroy(ad->gameObject());
  }
}

TEST_F(AdSeamTest, RewardStateReadsFalseWithoutAManager) {
  EXPECT_FALSE(AdSeam::IsRewardStandBY());
  EXPECT_FALSE(AdSeam::IsRewardUnlockSameType());
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  EXPECT_FALSE(AdSeam::IsRewardStandBY());
  // A newly installed manager reads true here, yet the same static gave false without one, so
  // false can also mean that there is no manager.
  EXPECT_TRUE(AdSeam::IsRewardUnlockSameType());
  // Both fields are set to the opposite of their starting values, which shows that the statics
  // read the manager on each call.
  ad->isRewardStandBY = true;
  ad->isRewardUnlockSameType = false;
  EXPECT_TRUE(AdSeam::IsRewardStandBY());
  EXPECT_FALSE(AdSeam::IsRewardUnlockSameType());
  Destroy(ad->gameObject());
  EXPECT_FALSE(AdSeam::IsRewardStandBY());
}

TEST_F(AdSeamTest, RewardEventsShareOneRecord) {
  using game::RewardBtnEvent;
  std::vector<std::string> seen;
  // Each event is written as name, key and object. A destroyed object tests as null, so it prints
  // as "-" just like one that was never set.
  EventBus::Subscribe<RewardBtnEvent>(nullptr, [&](const RewardBtnEvent& e) {
    seen.push_back(e.EventName + ":" + e.rewardKey + ":" + (e.clickGO ? e.clickGO->name() : "-"));
  });
  GameObject* lock = Build([&] { return Make("Lock"); });
  RewardBtnEvent::RefreshAll();
  RewardBtnEvent::FinishReward("Map/Shop/Lock", lock);
  RewardBtnEvent::RefreshAll();  // still carries the key and the object
  // Trigger changes the name only; the key and the object are still those of the last
  // FinishReward.
  RewardBtnEvent::Trigger("Other");
  // Only the object drops out of the shared record. The key stays, giving
  // "RefreshAll:Map/Shop/Lock:-" for the next event.
  Destroy(lock);
  RewardBtnEvent::RefreshAll();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"RefreshAll::-", "FinishReward:Map/Shop/Lock:Lock",
                                      "RefreshAll:Map/Shop/Lock:Lock", "Other:Map/Shop/Lock:Lock",
                                      "RefreshAll:Map/Shop/Lock:-"}));
}

TEST_F(AdSeamTest, AManagerMadeLaterTakesTheSlot) {
  FakeAdManager* first = FakeAdManager::Install();
  FakeAdManager* second = FakeAdManager::Install(ADType::Ambery);
  EXPECT_EQ(AdSeam::Instance(), second);
  // The first manager is still alive at this point, but destroying the second does not put it back
  // in the slot.
  Destroy(second->gameObject());
  EXPECT_EQ(AdSeam::Instance(), nullptr) << "the slot holds one manager, not a list";
  (void)first;
}

// --- banner state

class BannerTest : public AdSeamTest {
 protected:
  // Looks the manager up on each call instead of keeping a pointer. No test here adds one to the
  // scene by hand.
  MyADBannerManager* banner() { return MyADBannerManager::Instance(); }
};

TEST_F(BannerTest, FollowsTheBusAndAddsTheMargin) {
  EXPECT_FALSE(banner()->IsBannerShowing);
  EXPECT_EQ(banner()->BannerHeight, 0);
  EXPECT_EQ(banner()->GetBannerWithOtherHeight(), 0);

  MyADEvent::ShowBanner();
  EXPECT_TRUE(banner()->IsBannerShowing);
  EXPECT_EQ(banner()->GetBannerWithOtherHeight(), 0) << "no height known yet";
  banner()->SetBannerHeight(90);
  // The margin is 15, so a height of 90 gives 105. It is added only while the banner shows and a
  // height is known; otherwise the result is 0, not 15.
  EXPECT_EQ(banner()->GetBannerWithOtherHeight(), 105);
  EXPECT_EQ(banner()->GetBannerHeight(), 90);

  MyADEvent::HideBanner();
  EXPECT_EQ(banner()->GetBannerWithOtherHeight(), 0);
  EXPECT_EQ(banner()->GetBannerHeight(), 0);
  MyADEvent::UpdateHeight();
  EXPECT_FALSE(banner()->IsBannerShowing) << "other names change nothing";
}

TEST_F(BannerTest, TheFirstUsableHeightStays) {
  int updates = 0;
  EventBus::Subscribe<MyADEvent>(nullptr, [&](const MyADEvent& e) {
    if (e.EventName == "UpdateHeight") ++updates;
  });
  // Values of zero or less are neither stored nor announced. The first positive one, 90, is stored
  // and sends a single UpdateHeight; the later 150 changes nothing and sends nothing.
  banner()->SetBannerHeight(-5);
  banner()->SetBannerHeight(0);
  EXPECT_EQ(banner()->BannerHeight, 0);
  EXPECT_EQ(updates, 0);
  banner()->SetBannerHeight(90);
  banner()->SetBannerHeight(150);
  EXPECT_EQ(banner()->BannerHeight, 90);
  EXPECT_EQ(updates, 1);
}

TEST_F(BannerTest, DisabledItStopsFollowing) {
  banner()->SetEnabled(false);
  MyADEvent::ShowBanner();
  EXPECT_FALSE(banner()->IsBannerShowing);
  banner()->SetEnabled(true);
  // The event is sent again because the one sent while the component was disabled was not taken
  // in.
  MyADEvent::ShowBanner();
  EXPECT_TRUE(banner()->IsBannerShowing);
}

TEST_F(BannerTest, OneInstanceAcrossLoads) {
  // Both scenes are empty, so a manager found after loading B must have been carried over and not
  // built by the scene.
  AddScene("A", [] {});
  AddScene("B", [] {});
  world().scenes().LoadScene("A");
  StepFrames(1);
  MyADBannerManager* first = banner();
  first->SetBannerHeight(90);
  StepFrames(1);  // its first frame: it keeps itself
  world().scenes().LoadScene("B");
  StepFrames(2);
  EXPECT_EQ(banner(), first);
  EXPECT_EQ(banner()->BannerHeight, 90);
  // Comparing pointers alone would miss a spare copy, so the live objects are counted as well.
  EXPECT_EQ(FindObjectsOfType<MyADBannerManager>().size(), 1u);
}

TEST_F(BannerTest, ShowAsksTheManager) {
  FakeAdManager* ad = FakeAdManager::Install();
  banner()->Show();
  EXPECT_EQ(ad->Count("ShowBanner"), 1);
  EXPECT_TRUE(banner()->IsBannerShowing);
}

// --- the native-advert loading page

class NativePageTest : public AdSeamTest {
 protected:
  void SetUp() override {
    AdSeamTest::SetUp();
    Build([&] {
      GameObject* page = Make("YuanSheng");
      anim = page->AddComponent<NativeADLoadAnim>();
      // The percent text and the fill sit under Pack, while the continue button hangs directly
      // from the page. That is why hiding Pack at the end of the countdown leaves the button
      // usable.
      GameObject* pack = Make("Pack", page);
      anim->displayPack = pack;
      anim->text = GameObject::Create("Percent", pack->transform(), &RectTransform::StaticType())
                       ->AddComponent<Text>();
      anim->fill = GameObject::Create("Fill", pack->transform(), &RectTransform::StaticType())
                       ->AddComponent<Image>();
      anim->jiXuBtn = GameObject::Create("JiXu", page->transform(), &RectTransform::StaticType())
                          ->AddComponent<Button>();
      return page;
    });
    StepFrames(1);
  }
  // Counts how often the page ends and notes the game time at which it does, so the tests can
  // check both.
  void Play() {
    anim->Play([this] {
      ++finished;
      finishedAt = Time::time();
    });
  }
  bool ContinueShown() const { return anim->jiXuBtn->gameObject()->activeSelf(); }

  NativeADLoadAnim* anim = nullptr;
  int finished = 0;
  float finishedAt = 0;
};

TEST_F(NativePageTest, CountsThePercentOnGameTime) {
  Play();
  EXPECT_EQ(anim->text->text(), "0");
  EXPECT_FLOAT_EQ(anim->fill->fillAmount(), 0);
  EXPECT_TRUE(anim->displayPack->activeSelf());
  EXPECT_FALSE(ContinueShown());
  // The countdown lasts four seconds and 60 frames make one second, so each block of 60 adds a
  // quarter.
  StepFrames(60);
  EXPECT_EQ(anim->text->text(), "25%");
  EXPECT_NEAR(anim->fill->fillAmount(), 0.25f, 1e-3f);
  StepFrames(60);
  EXPECT_EQ(anim->text->text(), "50%");
  // At half speed 120 frames are two real seconds but one game second, so the percent moves from
  // 50 to 75. On real time it would reach 100.
  SetTimeScale(0.5);
  StepFrames(120);
  EXPECT_EQ(anim->text->text(), "75%") << "game time, not real time";
}

TEST_F(NativePageTest, WithoutAManagerItEndsAfterFourSeconds) {
  const float start = Time::time();
  Play();
  // 239 frames are about 3.98 seconds, just short of the end. Two more make about 4.02, which
  // leaves room for rounding in the summed frame times.
  StepFrames(239);
  EXPECT_EQ(finished, 0);
  StepFrames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(finishedAt - start, 4.0f, 0.02f);
  EXPECT_EQ(anim->text->text(), "100%");
  StepFrames(60);
  EXPECT_EQ(finished, 1) << "the page ends once";
}

TEST_F(NativePageTest, PlayMakesItsActionTheOnlyListener) {
  int earlier = 0;
  // Play clears the listeners already on finEvent before adding its own, so this one must stay at
  // zero. Code that needs to listen as well has to subscribe after Play.
  anim->finEvent.AddListener([&] { ++earlier; });
  Play();
  Advance(4.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(earlier, 0);
}

TEST_F(NativePageTest, AskesForTheAdvertAndClosesItWhenPassingOn) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  Play();
  // The advert is requested inside Play, before any frame has run. The close comes only when the
  // countdown is over.
  EXPECT_EQ(ad->calls, std::vector<std::string>{"showNative"});
  Advance(4.1);
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"showNative", "closeNative"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(NativePageTest, WithoutAutoPassTheContinueButtonEndsIt) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Ambery);
  ad->IsAutoPassLoading = false;
  Play();
  Advance(4.1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(ContinueShown());
  // The button takes the place of the progress display, and the finish action is held back until
  // it is pressed.
  EXPECT_FALSE(anim->displayPack->activeSelf());
  Advance(10);
  EXPECT_EQ(finished, 0) << "it waits for the player";
  anim->jiXuBtn->Press();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(ContinueShown());
}

TEST_F(NativePageTest, FenwickClosesItsAdvertOnlyOnTheContinueButton) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Fenwick);
  ad->IsAutoPassLoading = false;
  Play();
  Advance(4.1);
  // The countdown has ended, but the advert stays open while the page waits. For this edition
  // StaticCloseNative does not reach the manager, so the single close after the press comes by
  // another route.
  EXPECT_EQ(ad->Count("closeNative"), 0);
  anim->jiXuBtn->Press();
  EXPECT_EQ(ad->Count("closeNative"), 1);
}

// --- house interstitial

TEST_F(AdSeamTest, HouseInterstitialIsLookedUpAndOnlyLogs) {
  EXPECT_EQ(BWInterADSeam::Instance(), nullptr);
  BWInterADSeam *first = nullptr, *second = nullptr;
  Build([&] {
    first = Make("First")->AddComponent<BWInterADSeam>();
    second = Make("Second")->AddComponent<BWInterADSeam>();
    return first;
  });
  EXPECT_EQ(BWInterADSeam::Instance(), first);
  BWInterADSeam::Instance()->Show();
  EXPECT_TRUE(log.Contains("BWInterAD not ready"));
  // Show leaves the time scale at 1, so the game is not paused for an advert that never appears.
  EXPECT_EQ(Time::timeScale(), 1.f);
  // Unlike the AdSeam slot, this lookup moves on to another live object once the cached one is
  // destroyed.
  Destroy(first->gameObject());
  EXPECT_EQ(BWInterADSeam::Instance(), second);
  // One that switched its object off is passed over, also when it was the cached one.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(BWInterADSeam::Instance(), nullptr);
}

// --- like button

class LikeButtonTest : public AdSeamTest {
 protected:
  // Button and LikeBtn2 share one object, and a frame is run before the button is handed out so
  // that its components have started when a test presses it.
  Button* MakeLikeButton() {
    Button* button = Build([&] {
      GameObject* go = GameObject::Create("Like", nullptr, &RectTransform::StaticType());
      go->AddComponent<Image>();
      auto* b = go->AddComponent<Button>();
      go->AddComponent<LikeBtn2>();
      return b;
    });
    StepFrames(1);
    return button;
  }
};

TEST_F(LikeButtonTest, AsksTheHostByEdition) {
  struct Row {
    bool manager;
    ADType edition;
    const char* call;
  };
  // AmberyHaiWai alone leads to RateUs. Having no manager gives the same call as Quillon and
  // Ambery.
  for (const Row& row :
       {Row{false, ADType::Quillon, "ShowCommon"}, Row{true, ADType::Quillon, "ShowCommon"},
        Row{true, ADType::Ambery, "ShowCommon"}, Row{true, ADType::AmberyHaiWai, "RateUs"}}) {
    SCOPED_TRACE(row.call);
    FakeAdManager* ad = row.manager ? FakeAdManager::Install(row.edition) : nullptr;
    Button* button = MakeLikeButton();
    // Drops what earlier rows and the setup recorded, so the list compared below holds the calls
    // of this press only.
    host->ClearCalls();
    button->Press();
    EXPECT_EQ(host->CallNames(), std::vector<std::string>{row.call});
    if (ad) Destroy(ad->gameObject());
    Destroy(button->gameObject());
  }
}

TEST_F(LikeButtonTest, RunsTheHookFirstThenLogs) {
  std::vector<std::string> order;
  GameObject* owner = Make("Canvas_Start");
  // The hook notes the number of host calls at the moment it runs. A count of 0, with the log line
  // still absent, proves that it comes before both.
  AdSeam::SetCommentClickHook(game::Action(owner, [&] {
    order.push_back("hook, host calls so far: " + std::to_string(host->calls().size()));
    EXPECT_FALSE(log.Contains("RateUs 二次确认页面"));
  }));
  Button* button = MakeLikeButton();
  button->Press();
  EXPECT_EQ(order, std::vector<std::string>{"hook, host calls so far: 0"});
  EXPECT_TRUE(log.Contains("RateUs 二次确认页面"));

  Destroy(owner);
  button->Press();
  EXPECT_EQ(order.size(), 1u) << "a hook bound to a destroyed owner is dropped";
  // The second press skipped the hook but still reached the host, hence two calls.
  EXPECT_EQ(host->Count("ShowCommon"), 2);
}

}  // namespace
