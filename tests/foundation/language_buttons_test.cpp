// The language button and the language panel with its hold gesture, per edition.
#include "foundation/language/language_buttons.h"

#include <gtest/gtest.h>

#include "foundation/services/ad_pages.h"
#include "foundation/services/execution.h"
#include "platform/event/event_bus.h"
#include "platform/io/app.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::AdSeam;
using game::MyChangeLanguageButton;
using game::MyLanguageEvent;
using game::MyLanguageSelectPack;
using game::MyLanguageType;

// A house interstitial that is always ready and counts its shows.
class CountingInterAD : public game::BWInterADSeam {
  COMPONENT(CountingInterAD, game::BWInterADSeam)
 public:
  // Counted instead of displayed. As the advert always reports ready, a count of 0 means that the
  // panel did not ask for it.
  int shows = 0;
  bool IsReady() const override { return true; }
  void Show() override { ++shows; }
};
REGISTER_COMPONENT(CountingInterAD)

class LanguageButtonTest : public test_support::WorldTest {
 protected:
  // Collects the name of every language event in order, so tests can check that an event came, and
  // that it came once.
  void SetUp() override {
    EventBus::Subscribe<MyLanguageEvent>(
        nullptr, [this](const MyLanguageEvent& e) { events.push_back(e.EventName); });
  }
  std::vector<std::string> events;
};

// A tap stores the number of the language, 1 for Chinese and 0 for English, sends one
// "UpdateValue" and changes the scene.
TEST_F(LanguageButtonTest, TheButtonsStoreTheirLanguageAnnounceItAndReload) {
  struct Case {
    MyLanguageType type;
    int stored;
  };
  for (const Case c : {Case{MyLanguageType::Chinese, 1}, Case{MyLanguageType::English, 0}}) {
    // Starts from the other language: 0 before the Chinese tap, 1 before the English one. Without
    // this a button that stores nothing could pass.
    Prefs::SetInt("MyAppLanguage", 1 - c.stored);
    events.clear();
    Button* button = kit::Button("Language", kit::ScreenCanvas());
    button->gameObject()->AddComponent<MyChangeLanguageButton>()->languageType = c.type;
    StepFrames(1);
    bool pendingCallRan = false;
    // Due at 0.5 s, well within the 1 s advanced below, so if it has not run it was cancelled and
    // not just late.
    game::MySuperInvoke::Run(0.5f, [&] { pendingCallRan = true; });
    test_support::Pointer finger;
    finger.Tap(test_support::ScreenPointOf(RectOf(button)));
    // The default of -5 is no language, so a missing key cannot pass for English, which is 0.
    EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), c.stored);
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateValue"}));
    Advance(1);
    EXPECT_FALSE(pendingCallRan);  // a scene change through the loader cancels delayed calls
    Destroy(button->transform()->root()->gameObject());
  }
}

class LanguageSelectPackTest : public LanguageButtonTest {
 protected:
  // The references are set inside the Build callback, because the view is already hidden when this
  // returns, before any frame has run. The two buttons stand 600 units apart so that a tap on one
  // does not hit the other.
  MyLanguageSelectPack* MakePack() {
    return Build([&] {
      Canvas* canvas = kit::ScreenCanvas();
      auto* pack = canvas->gameObject()->AddComponent<MyLanguageSelectPack>();
      pack->view = Make("View", canvas->gameObject());
      pack->showBtn = kit::Button("Show", canvas, {-300, 0});
      pack->closeBtn = kit::Button("Close", canvas, {300, 0});
      return pack;
    });
  }
  CountingInterAD* MakeInterAD() {
    return Build([&] { return Make("BWInterAD")->AddComponent<CountingInterAD>(); });
  }
  // Holds a finger on the screen for `seconds` of game time.
  void Hold(double seconds) {
    InputFeed::TouchBegin(3, {10, 10});
    Advance(seconds);
  }
  void Lift() {
    InputFeed::TouchEnd(3, {10, 10});
    StepFrames(2);
  }
};

TEST_F(LanguageSelectPackTest, ThePanelStartsHiddenAndItsButtonsOpenAndCloseIt) {
  MyLanguageSelectPack* pack = MakePack();
  EXPECT_FALSE(pack->view->activeSelf());
  StepFrames(1);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(RectOf(pack->showBtn.get())));
  EXPECT_TRUE(pack->view->activeSelf());
  EXPECT_TRUE(pack->isShowing);
  finger.Tap(test_support::ScreenPointOf(RectOf(pack->closeBtn.get())));
  EXPECT_FALSE(pack->view->activeSelf());
  EXPECT_FALSE(pack->isShowing);
}

// With nothing stored, the first frame stores the system language and announces it. This also
// happens without an ad manager; only the AmberyHaiWai case stores and announces nothing.
TEST_F(LanguageSelectPackTest, ANewPlayerGetsTheSystemLanguageUnlessTheCountryDecides) {
  struct Case {
    bool manager;
    AdSeam::ADType edition;
    bool stores;
  };
  for (const Case c :
       {Case{false, AdSeam::ADType::All, true}, Case{true, AdSeam::ADType::Quillon, true},
        Case{true, AdSeam::ADType::Ambery, true},
        Case{true, AdSeam::ADType::AmberyHaiWai, false}}) {
    // The previous case may have stored a language, and a stored one is left alone.
    Prefs::DeleteAll();
    events.clear();
    App::SetLocale("zh_CN.UTF-8");
    test_support::FakeAdManager* ad =
        c.manager ? test_support::FakeAdManager::Install(c.edition) : nullptr;
    MyLanguageSelectPack* pack = MakePack();
    StepFrames(1);
    EXPECT_EQ(Prefs::HasKey("MyAppLanguage"), c.stores) << int(c.edition);
    if (c.stores) {
      // The Chinese locale gives 1, the same number the Chinese button stores.
      EXPECT_EQ(Prefs::GetInt("MyAppLanguage"), 1);
      EXPECT_EQ(events, (std::vector<std::string>{"UpdateValue"}));
    } else {
      EXPECT_TRUE(events.empty());
    }
    // The panel and the manager go before the next round, which must find its own edition or no
    // manager at all.
    Destroy(pack->gameObject());
    if (ad) Destroy(ad->gameObject());
    StepFrames(1);
  }
}

TEST_F(LanguageSelectPackTest, AStoredLanguageIsLeftAlone) {
  // 0 is a real stored choice, not a missing one. The locale would give 1, so an overwrite would
  // be noticed.
  Prefs::SetInt("MyAppLanguage", 0);
  App::SetLocale("zh_CN.UTF-8");
  MakePack();
  StepFrames(1);
  EXPECT_EQ(Prefs::GetInt("MyAppLanguage"), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(LanguageSelectPackTest, HoldingFiveSecondsOnTheOpenPanelShowsTheHouseAdvertInAmbery) {
  test_support::FakeAdManager::Install(AdSeam::ADType::Ambery);
  CountingInterAD* inter = MakeInterAD();
  MyLanguageSelectPack* pack = MakePack();
  StepFrames(1);
  // The hold counts only while the panel is open, so it has to be opened before the finger goes
  // down.
  pack->Show();
  Hold(4.9);
  EXPECT_EQ(inter->shows, 0);
  EXPECT_GT(pack->touchTime, 4.8f);
  EXPECT_TRUE(log.Contains("Input.touchCount 插页准备"));
  // 4.9 + 0.2 = 5.1 s crosses the limit once. The count restarts there, leaving about 0.1 although
  // the finger is still down.
  Advance(0.2);
  EXPECT_EQ(inter->shows, 1);
  EXPECT_LT(pack->touchTime, 0.2f);  // counting again from 0
  Lift();
  EXPECT_EQ(pack->touchTime, 0);
  Hold(3);
  Lift();
  Hold(3);  // lifting reset the count: 3 + 3 is no 5 s hold
  EXPECT_EQ(inter->shows, 1);
}

TEST_F(LanguageSelectPackTest, TheOverseasEditionShowsItToo) {
  test_support::FakeAdManager::Install(AdSeam::ADType::AmberyHaiWai);
  CountingInterAD* inter = MakeInterAD();
  MyLanguageSelectPack* pack = MakePack();
  StepFrames(1);
  pack->Show();
  Hold(5.1);
  EXPECT_EQ(inter->shows, 1);
}

// An advert is present and ready in both rounds, so the edition, or the lack of a manager, is what
// keeps it from showing.
TEST_F(LanguageSelectPackTest, OtherEditionsAndNoManagerShowNothing) {
  for (const bool manager : {true, false}) {
    test_support::FakeAdManager* ad =
        manager ? test_support::FakeAdManager::Install(AdSeam::ADType::Quillon) : nullptr;
    CountingInterAD* inter = MakeInterAD();
    MyLanguageSelectPack* pack = MakePack();
    StepFrames(1);
    pack->Show();
    Hold(6);
    EXPECT_EQ(inter->shows, 0) << manager;
    // 6 s of holding minus the reset at 5 s leaves about 1; without the reset it would be about 6.
    EXPECT_LT(pack->touchTime, 1.5f) << manager;  // the count was reset at 5 s all the same
    Lift();
    for (GameObject* go : {pack->gameObject(), inter->gameObject()}) Destroy(go);
    if (ad) Destroy(ad->gameObject());
    StepFrames(1);
  }
}

TEST_F(LanguageSelectPackTest, AClosedPanelDoesNotCount) {
  test_support::FakeAdManager::Install(AdSeam::ADType::Ambery);
  CountingInterAD* inter = MakeInterAD();
  MyLanguageSelectPack* pack = MakePack();
  StepFrames(1);
  // Edition and advert are the ones that show it after 5 s, but Show was never called, so the
  // count does not even start.
  Hold(6);
  EXPECT_EQ(inter->shows, 0);
  EXPECT_EQ(pack->touchTime, 0);
}

}  // namespace
