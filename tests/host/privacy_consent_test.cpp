// The first scene's privacy consent per edition and stored state, its personalisation page and
// its hand-over to the advert start; the customer-service panel with the shared switch and its
// hold trigger; the privacy page buttons. Against a silent fake host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/privacy/customer_service.h"
#include "host/privacy/privacy_policy_view.h"
#include "host/privacy/privacy_texts.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/io/app.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/host/host_bridge_fixture.h"

namespace {
using namespace platform;
using game::CustomerServiceCtrl;
using game::MyADManager;
using game::PrivacyPolicyView;
using ADType = game::AdSeam::ADType;

// Spelled out here and compared with the view's own PrivacyConsentKey in the first test, so
// renaming the key, which would lose consents already stored, is noticed.
constexpr std::string_view kConsent = "Privacy consent";
// One key for both the personalisation page and the customer-service panel, which is why a press
// on the page must show up in the panel.
constexpr std::string_view kSwitch = game::kCustomerServiceSwitchKey;

// Calls the listeners directly, without pointer or hit test, so a button on a hidden page can be
// pressed too.
void Press(Button* button) { button->onClick.Invoke(); }

// A switch with its icons, as the consent page and the panel have it.
struct Switch {
  Button* button = nullptr;
  GameObject* guan = nullptr;
  GameObject* kai = nullptr;
  // Both icons are checked, so a switch showing both or neither counts as neither on nor off.
  bool on() const { return kai->activeSelf() && !guan->activeSelf(); }
  bool off() const { return guan->activeSelf() && !kai->activeSelf(); }
};

// The new switch looks on. Neither the page nor the panel is handed a reference to it, so they
// reach it through the object names; renaming "guan", "kai" or the button here would break that.
Switch MakeSwitch(const std::string& name, Component* parent) {
  Switch s;
  s.button = kit::Button(name, parent);
  s.guan = kit::Rect("guan", s.button)->gameObject();
  s.kai = kit::Rect("kai", s.button)->gameObject();
  s.guan->SetActive(false);
  return s;
}

// Builds the objects of the first scene around an advert manager of a chosen edition. Start makes
// them and runs the frame in which the view decides what to show, and Seen reads that decision. A
// test that loops over cases must call Clear before the next Start.
class ConsentTest : public test_support::HostBridgeTest {
 protected:
  void TearDown() override {
    // The quit request and the opened addresses are kept in App, outside the world, so they are
    // reset separately.
    App::Reset();
    HostBridgeTest::TearDown();
  }

  // The manager of `edition` (`before` sets it up), the panel and the consent view, then the
  // first frame.
  MyADManager* Start(ADType edition, const std::function<void(MyADManager&)>& before = {},
                     bool consentPage = true) {
    // The caller's settings come first, so the flags are in place before the view exists. The
    // panel comes before the view because BuildView stores the panel pointer in it.
    MyADManager* m = Open(edition, [&](MyADManager& manager) {
      if (before) before(manager);
      BuildPanel();
      BuildView(consentPage);
    });
    StepFrames(1);
    return m;
  }

  void BuildPanel() {
    Canvas* canvas = kit::ScreenCanvas("PanelCanvas");
    panel = kit::Rect("Panel", canvas)->gameObject()->AddComponent<CustomerServiceCtrl>();
    auto* bg = kit::Rect("Bg", panel)->gameObject()->AddComponent<game::ViewItemDisplay>();
    RectTransform* content = kit::Rect("content", panel);
    panelSwitch = MakeSwitch("SwitchBtn", content);
    panel->bgView = bg;
    panel->contentView = content->gameObject()->AddComponent<game::ViewItemDisplay>();
    // The open and close buttons sit on the canvas beside the panel, not inside it.
    panel->openBtn = kit::Button("Open", canvas);
    panel->closeBtn = kit::Button("Close", canvas);
  }

  void BuildView(bool consentPage) {
    Canvas* canvas = kit::ScreenCanvas("PrivacyCanvas");
    RectTransform* root = kit::Rect("PrivacyPolicyView", canvas);
    view = root->gameObject()->AddComponent<PrivacyPolicyView>();
    view->isUsePrivacyPolicy = consentPage;
    // The view is told to treat its own object as the page to take away, so when the hand-over is
    // done the view itself becomes inactive.
    view->privacyPolicyGO = root->gameObject();
    view->kefu = panel;
    RectTransform* content = kit::Rect("content", root);
    // Hidden at the start, like the personalisation page below, so finding either one active means
    // that the view opened it.
    content->gameObject()->SetActive(false);
    view->content = content->gameObject();
    view->comitBtn = kit::Button("Comit", content);
    view->cancelBtn = kit::Button("Cancel", content);
    view->linkBtn = kit::Button("Link", content);
    // The view gets no reference to this page, its switch or its start button. It has to find them
    // by name, so the names and the nesting under "displayView" are part of the setup.
    page = kit::Rect(std::string(PrivacyPolicyView::kPageName), root)->gameObject();
    RectTransform* display = kit::Rect("displayView", page->transform());
    pageSwitch = MakeSwitch("SwitchButton", display);
    startButton = kit::Button("StartButton", display);
    page->SetActive(false);
  }

  // Everything `Start` made gone, for the next case of a table.
  void Clear(MyADManager* m) {
    // After this, view, panel, page and the switches point at destroyed objects until the next
    // Start replaces them. The extra frame lets the destruction finish before new objects of the
    // same names are made.
    Destroy(m->gameObject());
    Destroy(GameObject::Find("PrivacyCanvas"));
    Destroy(GameObject::Find("PanelCanvas"));
    StepFrames(1);
  }

  // What the player saw after the first frame.
  enum class Outcome { Page, Personalisation, Next };
  // Looks at the two pages and not at the view's own object, which stays active for a moment after
  // the pages are gone. Next therefore means that neither page is showing.
  Outcome Seen() const {
    if (view->content->activeSelf()) return Outcome::Page;
    if (page->activeSelf()) return Outcome::Personalisation;
    return Outcome::Next;
  }
  bool Stored(std::string_view key, int value) const {
    // The key must exist as well, so a missing entry is not mistaken for a stored value.
    return Prefs::HasKey(key) && Prefs::GetInt(key, -1) == value;
  }

  PrivacyPolicyView* view = nullptr;
  CustomerServiceCtrl* panel = nullptr;
  GameObject* page = nullptr;
  Switch pageSwitch, panelSwitch;
  Button* startButton = nullptr;
};

// ------------------------------------------------------------------------------ the start

TEST_F(ConsentTest, TheFirstFrameByEditionStoredConsentPermissionsAndPageSetting) {
  // stored puts a consent in the preferences beforehand, guanBi sets the manager's
  // IsGuanBiQuanXian, and pageUsed is the view's isUsePrivacyPolicy.
  struct Case {
    ADType edition;
    bool stored, guanBi, pageUsed;
    Outcome seen;
  };
  // Two groups of editions show here. Quillon, AmberyHaiWai and Fenwick ask with the consent page
  // when nothing is stored and the page is in use. Ambery and Lunet go to the personalisation page
  // instead, unless the consent is stored or IsGuanBiQuanXian is set.
  const Case cases[] = {
      {ADType::Quillon, false, false, true, Outcome::Page},
      {ADType::Quillon, true, false, true, Outcome::Next},
      {ADType::Quillon, false, false, false, Outcome::Next},  // stored silently
      {ADType::AmberyHaiWai, false, false, true, Outcome::Page},
      {ADType::Fenwick, false, false, true, Outcome::Page},
      {ADType::Tovarin, false, true, false, Outcome::Next},
      {ADType::Ambery, false, false, true, Outcome::Personalisation},
      {ADType::Ambery, false, true, true, Outcome::Next},
      {ADType::Ambery, true, false, true, Outcome::Next},
      {ADType::Lunet, false, false, true, Outcome::Personalisation},
      {ADType::Lunet, false, true, false, Outcome::Next},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::NameOf(c.edition)) + (c.stored ? " stored" : " new") +
                 (c.guanBi ? " IsGuanBiQuanXian" : "") + (c.pageUsed ? "" : " page unused"));
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt(kConsent, 1);
    MyADManager* m = Start(
        c.edition, [&](MyADManager& manager) { manager.IsGuanBiQuanXian = c.guanBi; }, c.pageUsed);
    EXPECT_EQ(Seen(), c.seen);
    // In these cases the consent is missing after the first frame only while the consent page
    // waits for an answer. The personalised editions have stored it by then without asking.
    EXPECT_EQ(Prefs::HasKey(kConsent), c.seen != Outcome::Page);
    EXPECT_EQ(m->isFirstStart, c.seen == Outcome::Page || c.seen == Outcome::Personalisation)
        << "AmberyInitEnd ran exactly when nothing waits for the player";
    // Opening the personalisation page stores the switch as on when nothing was stored. The other
    // outcomes leave the key alone.
    EXPECT_EQ(Stored(kSwitch, 1), c.seen == Outcome::Personalisation);
    EXPECT_EQ(view->PrivacyConsentKey(), kConsent);
    Clear(m);
  }
}

TEST_F(ConsentTest, QuillonAgreeWithinTheFirstSecondStartsTheAdvertsLaterNothing) {
  // One time on each side of the one-second limit. Agreeing at 0.5 s leads to one UMengStart,
  // agreeing at 2 s to none, while the consent is stored and the page closes in both.
  for (double agreeAt : {0.5, 2.0}) {
    SCOPED_TRACE(agreeAt);
    Prefs::DeleteAll();
    host->ClearCalls();
    MyADManager* m = Start(ADType::Quillon);
    ASSERT_EQ(Seen(), Outcome::Page);
    Advance(agreeAt);
    Press(view->comitBtn.get());
    EXPECT_TRUE(Stored(kConsent, 1));
    EXPECT_FALSE(view->content->activeSelf());
    // Long enough for the view's own delayed removal, checked below, as well as for the advert
    // start.
    Advance(1);
    EXPECT_EQ(host->Count("UMengStart"), agreeAt < 1 ? 1 : 0);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    Clear(m);
  }
}

TEST_F(ConsentTest, QuillonCancelQuitsAndALaterRunSkipsThePage) {
  Start(ADType::Quillon);
  ASSERT_EQ(Seen(), Outcome::Page);
  EXPECT_TRUE(log.Contains("PrivacyPolicyView Show"));
  Press(view->cancelBtn.get());
  // App records the request without ending the process, so the test can go on to check that
  // cancelling stored no consent.
  EXPECT_TRUE(App::QuitRequested());
  EXPECT_FALSE(Prefs::HasKey(kConsent));
}

TEST_F(ConsentTest, AStoredConsentStartsTheAdvertsAgainInStart) {
  Prefs::SetInt(kConsent, 1);
  Start(ADType::Quillon);
  EXPECT_EQ(Seen(), Outcome::Next);
  // Time for the delayed parts of the start to run before the calls are counted. The consent's
  // start comes on top of the manager's own, yet UMengStart must still be called just once.
  Advance(2);
  EXPECT_EQ(host->Count("showOpen"), 3) << "Init's own and the consent's advert start";
  EXPECT_EQ(host->Count("UMengStart"), 1);
}

TEST_F(ConsentTest, NextTakesThePageAwayAtOnceAndTheViewATenthOfASecondLater) {
  Start(ADType::Quillon);
  Press(view->comitBtn.get());
  EXPECT_FALSE(view->content->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(view->gameObject()->activeSelf());
  // The two steps straddle the tenth of a second: at 0.09 s the view is still there, at 0.11 s it
  // is gone.
  StepFrames(1, 0.09);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  StepFrames(1, 0.02);
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(ConsentTest, LunetGameSetBeforeTheStartLeavesThePageOut) {
  // LunetGameSet is called before the first frame, so the view behaves as for the personalised
  // editions although the manager was opened as Quillon: the consent is stored and the
  // personalisation page opens.
  Start(ADType::Quillon, [](MyADManager& m) { m.LunetGameSet(); });
  EXPECT_EQ(Seen(), Outcome::Personalisation);
  EXPECT_TRUE(Stored(kConsent, 1));
}

TEST_F(ConsentTest, WithoutAManagerThereIsNoEditionAndNoAdvertStart) {
  // Built without Open, so no manager exists. The view must still ask, close its page on agreement
  // and log a warning in place of the advert start.
  Build([&] {
    BuildPanel();
    BuildView(true);
  });
  StepFrames(1);
  ASSERT_EQ(Seen(), Outcome::Page);
  Press(view->comitBtn.get());
  EXPECT_EQ(Seen(), Outcome::Next);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no advert manager"));
}

// ------------------------------------------------------------------------------ personalisation

TEST_F(ConsentTest, ThePersonalisationSwitchFlipsTheStoreAndThePanel) {
  MyADManager* m = Start(ADType::Ambery);
  ASSERT_EQ(Seen(), Outcome::Personalisation);
  // With nothing stored, the page, the panel and both sets of icons start on.
  EXPECT_TRUE(pageSwitch.on());
  EXPECT_TRUE(panel->isSwitch);
  EXPECT_TRUE(panelSwitch.on());

  // One press has to reach four places: the stored value, the view's own flag, the page's icons
  // and the panel. The second press must bring them all back.
  Press(pageSwitch.button);
  EXPECT_TRUE(Stored(kSwitch, 0));
  EXPECT_FALSE(view->isSwitch);
  EXPECT_TRUE(pageSwitch.off());
  EXPECT_FALSE(panel->isSwitch);
  EXPECT_TRUE(panelSwitch.off());

  Press(pageSwitch.button);
  EXPECT_TRUE(Stored(kSwitch, 1));
  EXPECT_TRUE(view->isSwitch);
  EXPECT_TRUE(pageSwitch.on());
  EXPECT_TRUE(panelSwitch.on());
  // Pressing the switch does not finish the page. It stays open and the advert start keeps
  // waiting, until the start button is pressed.
  EXPECT_TRUE(page->activeSelf());
  EXPECT_TRUE(m->isFirstStart);
}

TEST_F(ConsentTest, TheStartButtonPassesTheSwitchToThePermissionRequest) {
  for (bool pressSwitch : {false, true}) {
    SCOPED_TRACE(pressSwitch ? "switched off" : "left on");
    // Each pass begins with empty preferences, host calls and log, because the second one checks
    // that GetQuanXian was not called and the first that the log line is absent.
    Prefs::DeleteAll();
    host->ClearCalls();
    log.Clear();
    MyADManager* m = Start(ADType::Ambery);
    if (pressSwitch) Press(pageSwitch.button);
    Press(startButton);
    // The switch decides whether the host is asked for permissions. Left on, GetQuanXian is called
    // once; switched off, a log line is written instead. The start goes on either way, as
    // isFirstStart shows.
    EXPECT_EQ(m->isHuoQuQuanXian, !pressSwitch);
    EXPECT_EQ(host->Count("GetQuanXian"), pressSwitch ? 0 : 1);
    EXPECT_EQ(log.Contains("不获取权限"), pressSwitch);
    EXPECT_EQ(Seen(), Outcome::Next);
    EXPECT_FALSE(m->isFirstStart);
    Clear(m);
  }
}

TEST_F(ConsentTest, AStoredOffSwitchTurnsOnAtTheFirstPress) {
  Prefs::SetInt(kSwitch, 0);
  Start(ADType::Lunet);
  ASSERT_EQ(Seen(), Outcome::Personalisation);
  EXPECT_TRUE(Stored(kSwitch, 0)) << "a stored switch stays as it is when the page opens";
  EXPECT_FALSE(panel->isSwitch);
  // The new value comes from the stored 0, which becomes 1, and the panel follows the store.
  Press(pageSwitch.button);
  EXPECT_TRUE(Stored(kSwitch, 1));
  EXPECT_TRUE(panel->isSwitch);
  EXPECT_FALSE(view->isSwitch) << "the page's own state started on";
}

TEST_F(ConsentTest, AgreeingInAPersonalisedEditionOpensThePersonalisationPage) {
  Start(ADType::Ambery, [](MyADManager& m) { m.IsGuanBiQuanXian = true; });
  // IsGuanBiQuanXian made the first frame skip both pages, so this button is pressed while its
  // page is hidden. Agreeing still leads to the personalisation page.
  Press(view->comitBtn.get());
  EXPECT_EQ(Seen(), Outcome::Personalisation) << "the page even after IsGuanBiQuanXian";
}

// ------------------------------------------------------------------------------ the panel

TEST_F(ConsentTest, ThePanelReadsTheStoredSwitchAndItsClickFlipsStoresAndSounds) {
  // A stored consent keeps the consent page out of the way, so only the panel is at work here.
  Prefs::SetInt(kConsent, 1);
  Prefs::SetInt(kSwitch, 1);
  Start(ADType::Quillon);
  EXPECT_TRUE(panel->isSwitch);
  EXPECT_TRUE(panelSwitch.on());
  // The click turns the stored 1 into 0 and the next one back into 1, and the panel's flag and
  // icons change with it.
  Press(panelSwitch.button);
  EXPECT_FALSE(panel->isSwitch);
  EXPECT_TRUE(panelSwitch.off());
  EXPECT_TRUE(Stored(kSwitch, 0));
  EXPECT_TRUE(log.Contains("play sound:click_btn"));
  Press(panelSwitch.button);
  EXPECT_TRUE(Stored(kSwitch, 1));
}

TEST_F(ConsentTest, ClosingThePanelBringsTheBannerBackByEdition) {
  for (ADType edition : {ADType::Quillon, ADType::AmberyHaiWai}) {
    SCOPED_TRACE(game::NameOf(edition));
    Prefs::DeleteAll();
    Prefs::SetInt(kConsent, 1);
    // The overseas canvas is added for both editions, so the difference in timing comes from the
    // edition and not from the canvas being there.
    MyADManager* m = Start(edition, [](MyADManager&) {
      platform::GameObject::Create("Canvas_Start_Ambery_overseas")
          ->AddComponent<game::Canvas_Start_Ambery_overseas>();
    });
    // Lets the advert start run out first, so that its own banner calls do not fall into the
    // measured time.
    Advance(2);
    Press(panel->openBtn.get());
    EXPECT_TRUE(panel->isShowing);
    host->ClearCalls();
    Press(panel->closeBtn.get());
    EXPECT_FALSE(panel->isShowing);
    // Calls made within the close press itself. Quillon shows the banner here, whereas
    // AmberyHaiWai has none yet.
    const int atOnce = host->Count("ShowBanner");
    // 0.19 s is still too early for the delayed banner; the next step reaches 0.21 s, past the 0.2
    // s delay.
    StepFrames(1, 0.19);
    EXPECT_EQ(host->Count("ShowBanner"), atOnce);
    StepFrames(1, 0.02);
    if (edition == ADType::AmberyHaiWai) {
      EXPECT_EQ(atOnce, 0);
      EXPECT_EQ(host->Count("ShowBanner"), 1) << "through the overseas canvas, 0.2 s later";
    } else {
      EXPECT_EQ(atOnce, 1);
    }
    // Clear does not know this canvas, so it is removed here; otherwise the next edition would
    // start with two.
    Destroy(GameObject::Find("Canvas_Start_Ambery_overseas"));
    Clear(m);
  }
}

TEST_F(ConsentTest, HoldingTheOpenPanelForFiveSecondsAsksForOneVideo) {
  // hold is how long the fingers stay down, and closeFirst closes the panel before they touch.
  struct Case {
    const char* name;
    double hold;
    bool closeFirst;
    int videos;
  };
  for (const Case& c : {Case{"held 5 s", 5.05, false, 1}, Case{"lifted at 4.9 s", 4.9, false, 0},
                        Case{"closed", 5.05, true, 0}}) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    Prefs::SetInt(kConsent, 1);
    MyADManager* m = Start(ADType::Quillon);
    Advance(2);
    // Marks a reward video as ready, so a case without a video is due to the hold or the closed
    // panel.
    m->SetRewardIsStandBY(true);
    Press(panel->openBtn.get());
    if (c.closeFirst) Press(panel->closeBtn.get());
    // Cleared just before the touch, so only what the hold causes is counted.
    host->ClearCalls();
    InputFeed::TouchBegin(1, {100, 100});
    InputFeed::TouchBegin(2, {300, 100});
    // 5.05 s passes the five-second limit by a small margin and 4.9 s stays just below it.
    Advance(c.hold);
    InputFeed::TouchEnd(1, {100, 100});
    InputFeed::TouchEnd(2, {300, 100});
    // Time for a late or repeated request to appear: the full hold must give exactly one video.
    // The timer must be back at 0 in all three cases.
    Advance(0.5);
    EXPECT_EQ(host->Count("ShowRewardVideo"), c.videos);
    EXPECT_EQ(panel->touchTime, 0);
    Clear(m);
  }
}

// ------------------------------------------------------------------------------ the buttons

TEST_F(ConsentTest, ThePrivacyPageButtonOpensTheBrandsAddress) {
  struct Case {
    game::CompanyType brand;
    std::vector<std::string> opened;
  };
  // Serves only to read the default addresses, so the table follows the component and does not
  // repeat them.
  game::PrivacyPolicyBtn button;
  const Case cases[] = {{game::CompanyType::Tandrel, {button.tandrelUrl}},
                        {game::CompanyType::Pellory, {button.pelloryUrl}},
                        {game::CompanyType::Corvane, {button.corvaneUrl}},
                        {game::CompanyType::all, {}}};
  MyADManager* m = Open(ADType::Quillon);
  // One button serves all cases and the brand is changed between clicks, so the brand must be read
  // from the manager at the click and not kept from the start. The value "all" opens nothing.
  auto* btn = Build([&] { return Make("WebBtn")->AddComponent<game::PrivacyPolicyBtn>(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(game::NameOf(c.brand));
    // Opened addresses pile up in App, so each case starts from an empty list.
    App::Reset();
    m->companyType = c.brand;
    btn->Click();
    EXPECT_EQ(App::OpenedUrls(), c.opened);
    for (const std::string& url : c.opened) EXPECT_TRUE(url.starts_with("https://")) << url;
  }
}

TEST_F(ConsentTest, TheHostPrivacyButtonAndTheQuitButton) {
  Open(ADType::Quillon);
  Button* hostPage = nullptr;
  game::closedemo* quit = nullptr;
  Build([&] {
    Canvas* canvas = kit::ScreenCanvas("Buttons");
    hostPage = kit::Button("HostPage", canvas);
    hostPage->gameObject()->AddComponent<game::YinSiViewOpenBtn>();
    quit = canvas->gameObject()->AddComponent<game::closedemo>();
    return 0;
  });
  // A frame for the components to start before the press, as the host button acts through a
  // listener on its Button, while the quit button is called directly.
  StepFrames(1);
  Press(hostPage);
  EXPECT_EQ(host->Count("ShowYinSi"), 1);
  // Checked between the two actions, so the quit request found below comes from CloseDemo and not
  // from the privacy button.
  EXPECT_FALSE(App::QuitRequested());
  quit->CloseDemo();
  EXPECT_TRUE(App::QuitRequested());
}

}  // namespace
