// The banner: the height the host reports (converted to canvas units, the first usable report
// kept), the banner rule per edition with a scene's own no-banner list, the hide at every
// scene-load start, and the separator strip's placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "foundation/utilities/culture_text.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/banner.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "tests/host/dialog_body.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyADBannerManager;
using game::MyADManager;
using game::MyADSlitLine;
using game::NoBannerSceneList;
using game::UIPosition;
using ADType = game::AdSeam::ADType;

// The shared fixture: a silent fake host records what reaches the device, and a bus subscription
// records the advert events by name. Tests drive the manager or the banner directly and then
// compare the two records, so a test can tell a state change from a call that really went out.
class BannerTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Host::UseBackend(host);
    // Both scenes are empty. They exist for their names, which the no-banner lists are matched
    // against.
    for (const char* name : {"Map", "Plain"}) AddScene(name, [] {});
    // The handler writes into the fixture's own vector, in the order the events are published, so
    // a test can compare whole sequences and not just presence.
    EventBus::Subscribe<game::MyADEvent>(
        nullptr, [this](const game::MyADEvent& e) { events.push_back(e.EventName); });
  }
  // The backend is taken away before the world is torn down, so nothing done during the teardown
  // is recorded by the fake.
  void TearDown() override {
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // A kept manager in the scene "Plain", its start-up (1.2 s) done and forgotten.
  MyADManager* Open(ADType edition) {
    // The scene is entered before the manager is made, so that scene load is not part of what the
    // manager's tests see.
    EnterScene("Plain");
    MyADManager* m = test_support::MakeKeptManager(edition);
    Advance(1.2);  // the start-up's delayed steps
    Banner();      // the banner's state follows the bus from here on
    // Both records are emptied last, after the delayed steps have run. Shown() and the event list
    // therefore start from zero for whatever the test does next.
    host->ClearCalls();
    events.clear();
    return m;
  }
  void EnterScene(const std::string& name) {
    world().scenes().LoadScene(name);
    StepFrames(1);
  }
  // Moves the game clock to an absolute time in a single frame: At(52) after At(50) is one frame
  // of 2 s. A time already reached does nothing, since the clock cannot go back, so calls must be
  // in rising order.
  void At(double t) {
    const double d = t - Time::timeAsDouble();
    if (d > 0) StepFrames(1, d);
  }
  // Counts since the last ClearCalls. Tests that do not clear in between compare running totals,
  // for instance 1 and then 2.
  int Shown() const { return host->Count("ShowBanner"); }
  static MyADBannerManager& Banner() { return *MyADBannerManager::Instance(); }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  std::vector<std::string> events;
};

// ------------------------------------------------------------------------------ the height

struct HeightRow {
  std::string label;
  int screen, root;  // screen height in pixels, root canvas height in units
  std::vector<std::string> reports;
  int height;
  // When false, the root is a plain object without a scaler, so there is nothing to convert pixels
  // with and the height must stay 0.
  bool scaler = true;
};

class HeightTable : public BannerTest, public testing::WithParamInterface<HeightRow> {};

TEST_P(HeightTable, TheFirstUsableReportIsConvertedAndKept) {
  const HeightRow& row = GetParam();
  // Screen and canvas both get a width of half their height, so their proportions are alike and
  // the conversion is simply root / screen: 1334 / 2400 in most rows.
  Screen::SetSize(row.screen / 2, row.screen);
  MyADManager* m = Build([&] {
    GameObject* root =
        row.scaler
            ? kit::MatchCanvas("ADRoot", {float(row.root) / 2, float(row.root)}, 1)->gameObject()
            : Make("ADRoot");
    GameObject* go = Make("MyADManager", root);
    // The object is inactive while the manager is added, so the edition is already set when
    // activation brings the component to life. Adding it to an active object would start it with
    // the edition not yet chosen.
    go->SetActive(false);
    auto* manager = go->AddComponent<MyADManager>();
    manager->aDType = ADType::Tovarin;
    go->SetActive(true);
    return manager;
  });
  StepFrames(1);
  // Every report goes to the same manager without a reset. That is what lets a row show both that
  // an unusable report leaves room for the next one and that a usable one closes the door.
  for (const std::string& r : row.reports) m->getBannerHeight(r);
  EXPECT_EQ(Banner().BannerHeight, row.height);
  if (!row.scaler) {
    EXPECT_TRUE(log.Contains("no CanvasScaler at the root"));
  }
}

// With 1334 units on 2400 pixels, 120 gives 66.7 and so 67, and 90 gives 50.025 and so 50. At 1080
// on 2160 the results fall on halves: 5 gives 2.5 and becomes 2, 7 gives 3.5 and becomes 4, so a
// half goes to the even neighbour. A number too large for an int is ignored and the next report is
// used, whereas 100000 is a valid number and is capped at the root's height.
INSTANTIATE_TEST_SUITE_P(
    Reports, HeightTable,
    testing::Values(HeightRow{"Converted", 2400, 1334, {"120"}, 67},
                    HeightRow{"SecondReportKeepsTheFirst", 2400, 1334, {"120", "150"}, 67},
                    HeightRow{"ZeroThenUsable", 2400, 1334, {"0", "120"}, 67},
                    HeightRow{"NegativeIgnored", 2400, 1334, {"-50", "120"}, 67},
                    HeightRow{"CappedAtTheRoot", 2400, 1334, {"100000"}, 1334},
                    HeightRow{"NotWholeNumbers", 2400, 1334, {"12a", "1.5", " 120", "", "+"}, 0},
                    HeightRow{"PlusSign", 2400, 1334, {"+120"}, 67},
                    HeightRow{"BeyondInt", 2400, 1334, {"99999999999", "120"}, 67},
                    HeightRow{"NearestWhole", 2400, 1334, {"90"}, 50},
                    HeightRow{"HalfDown", 2160, 1080, {"5"}, 2},
                    HeightRow{"HalfUp", 2160, 1080, {"7"}, 4},
                    HeightRow{"NoScaler", 2400, 1334, {"120"}, 0, false}),
    [](const testing::TestParamInfo<HeightRow>& info) { return info.param.label; });

// No manager is involved: the banner object is driven by its own methods and by the bus. Its room
// is zero unless it is showing and a height is known; both conditions are taken away in turn.
TEST_F(BannerTest, TheRoomOfTheBannerWhileItShows) {
  MyADBannerManager& b = Banner();
  b.ShowBanner();
  EXPECT_EQ(b.GetBannerHeight(), 0) << "before any height";
  EXPECT_EQ(b.GetBannerWithOtherHeight(), 0);
  b.SetBannerHeight(67);
  EXPECT_EQ(b.GetBannerHeight(), 67);
  // The second height is the banner's 67 plus 15 for the strip beside it. The extra 15 is not
  // added while the banner's own height is 0, as the checks above and below show.
  EXPECT_EQ(b.GetBannerWithOtherHeight(), 82);
  // From here the state changes through events alone, which shows that the banner object follows
  // the bus and needs no direct call.
  game::MyADEvent::HideBanner();
  EXPECT_EQ(b.GetBannerHeight(), 0);
  EXPECT_EQ(b.GetBannerWithOtherHeight(), 0);
  game::MyADEvent::ShowBanner();
  EXPECT_TRUE(b.IsBannerShowing);
  game::MyADEvent::Trigger("Other");
  EXPECT_TRUE(b.IsBannerShowing) << "other names are ignored";
}

// ------------------------------------------------------------------------------ the rule

struct RuleRow {
  std::string label;
  ADType edition;
  std::string list;    // the scene's no-banner list: "yes", "no", "" (none)
  std::string canvas;  // the start canvases' answer: "yes", "no", "" (none)
  // The flags are positional in the rows below, in the order review, native, hidden, shown. A row
  // that stops early keeps the defaults: nothing blocks and the banner is expected to show.
  bool review = false, native = false, hidden = false;
  bool shown = true;
};

class RuleTable : public BannerTest, public testing::WithParamInterface<RuleRow> {};

TEST_P(RuleTable, TheBannerShowsWhenTheRuleAllows) {
  const RuleRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  // The list names "map": it says no in the scene "Map", yes in "Plain".
  if (row.list == "no") EnterScene("Map");
  if (!row.canvas.empty()) {
    // Both kinds of canvas are built with the same answer, so a row need not know which of the two
    // its edition consults.
    Build([&] {
      auto* overseas = Make("Overseas")->AddComponent<game::Canvas_Start_Ambery_overseas>();
      auto* domestic = Make("Domestic")->AddComponent<game::Canvas_Start_Ambery>();
      // The canvases say no in a scene on their own list.
      const platform::Scene* scene = platform::World::Current().scenes().activeScene();
      overseas->sceneNameList_NoBanner.clear();
      domestic->sceneNameList_NoBanner.clear();
      // The entry is the lower-cased scene name, the form the lists are matched in. Pushing "Map"
      // or "Plain" as it stands would not match, and the canvas would answer yes.
      if (row.canvas == "no") {
        overseas->sceneNameList_NoBanner.push_back(game::ToLower(scene->name()));
        domestic->sceneNameList_NoBanner.push_back(game::ToLower(scene->name()));
      }
      return overseas;
    });
  }
  if (!row.list.empty()) Build([&] { return Make("NoBanner")->AddComponent<NoBannerSceneList>(); });
  if (row.review) m->showReview();
  m->isNativeADShowing = row.native;
  m->IsHideAllAD = row.hidden;
  // Entering a scene or showing the review may already have reached the host; those calls are
  // dropped so that just the request below is counted.
  host->ClearCalls();
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), row.shown ? 1 : 0);
}

// The rows rank the conditions. Hidden wins over everything: a list saying yes does not help. Next
// comes the scene's list, which replaces the edition's own test both ways: Quillon shows despite a
// native advert when the list says yes, and Tovarin stays away on a no even though the canvas says
// yes. Without a list the edition decides: Quillon and Tovarin disregard the canvas, while
// AmberyHaiWai, Ambery and Fenwick obey its no. A canvas that does not exist counts as a yes for
// AmberyHaiWai and Lunet.
INSTANTIATE_TEST_SUITE_P(
    EditionsListsAndCanvases, RuleTable,
    testing::Values(
        RuleRow{"Quillon", ADType::Quillon, "", ""},
        RuleRow{"QuillonReview", ADType::Quillon, "", "", true, false, false, false},
        RuleRow{"QuillonNative", ADType::Quillon, "", "", false, true, false, false},
        RuleRow{"QuillonCanvasNo", ADType::Quillon, "", "no"},
        RuleRow{"QuillonListYesSkipsTheEditionTest", ADType::Quillon, "yes", "", false, true},
        RuleRow{"QuillonListNo", ADType::Quillon, "no", "", false, false, false, false},
        RuleRow{"QuillonListYesHidden", ADType::Quillon, "yes", "", false, false, true, false},
        RuleRow{"TovarinCanvasNo", ADType::Tovarin, "", "no"},
        RuleRow{"TovarinHidden", ADType::Tovarin, "", "", false, false, true, false},
        RuleRow{"TovarinListNo", ADType::Tovarin, "no", "yes", false, false, false, false},
        RuleRow{"HaiWaiCanvasNo", ADType::AmberyHaiWai, "", "no", false, false, false, false},
        RuleRow{"HaiWaiCanvasYes", ADType::AmberyHaiWai, "", "yes"},
        RuleRow{"HaiWaiNoCanvas", ADType::AmberyHaiWai, "", ""},
        RuleRow{"HaiWaiNativeDoesNotBlock", ADType::AmberyHaiWai, "", "", false, true},
        RuleRow{"AmberyCanvasNo", ADType::Ambery, "", "no", false, false, false, false},
        RuleRow{"AmberyReviewDoesNotBlock", ADType::Ambery, "", "yes", true},
        RuleRow{"AmberyListYesSkipsTheCanvas", ADType::Ambery, "yes", "no"},
        RuleRow{"FenwickCanvasNo", ADType::Fenwick, "", "no", false, false, false, false},
        RuleRow{"FenwickListNo", ADType::Fenwick, "no", "yes", false, false, false, false},
        RuleRow{"LunetCanvasYes", ADType::Lunet, "", "yes"},
        RuleRow{"LunetNoCanvas", ADType::Lunet, "", ""}),
    [](const testing::TestParamInfo<RuleRow>& info) { return info.param.label; });

// Runs the same scene through each edition within one world. The list is used with its default
// entries, which name "map".
TEST_F(BannerTest, AListNamingMapKeepsTheBannerAwayInMapInEveryEdition) {
  for (ADType edition : {ADType::Quillon, ADType::Tovarin, ADType::Ambery, ADType::AmberyHaiWai,
                         ADType::Fenwick, ADType::Lunet}) {
    MyADManager* m = Open(edition);
    EnterScene("Map");
    Build([&] { return Make("NoBanner")->AddComponent<NoBannerSceneList>(); });
    MyADManager::StaticShowBanner();
    EXPECT_EQ(Shown(), 0) << game::NameOf(edition);
    // The manager is kept across scenes, so it must be destroyed by hand, with a frame for the
    // removal, before Open makes the next edition's.
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

// Creation overwrites the shared instance and destruction of the current one empties it. There is
// no stack of earlier lists: the first object still exists at the end, yet the instance is null.
TEST_F(BannerTest, TheListIsTheLatestCreatedAndGoesWithItsObject) {
  EXPECT_EQ(NoBannerSceneList::Instance(), nullptr);
  auto* first = Build([&] { return Make("A")->AddComponent<NoBannerSceneList>(); });
  auto* second = Build([&] { return Make("B")->AddComponent<NoBannerSceneList>(); });
  EXPECT_EQ(NoBannerSceneList::Instance(), second);
  Destroy(second->gameObject());
  EXPECT_EQ(NoBannerSceneList::Instance(), nullptr) << "the earlier one does not come back";
  (void)first;
}

// The list's answer has two parts, the overseas exit dialog and the scene's name. The dialog is
// tested first, by toggling it while the scene stays the same.
TEST_F(BannerTest, TheOverseasExitDialogKeepsTheBannerAwayWhileItShows) {
  auto* list = Build([&] { return Make("NoBanner")->AddComponent<NoBannerSceneList>(); });
  EXPECT_TRUE(list->IsCanShowBanner()) << "no dialog: not showing";
  auto* exit = Build(
      [&] { return Make("Exit")->AddComponent<game::ExitWithRecommendedGame_AmberyOverseas>(); });
  test_support::SetShowing(exit, true);
  EXPECT_FALSE(list->IsCanShowBanner());
  test_support::SetShowing(exit, false);
  EXPECT_TRUE(list->IsCanShowBanner());
  // The scene's name is lower-cased before the comparison but the entries are not, so an entry
  // with a capital letter never matches. Entries must be written in lower case to have an effect.
  list->sceneNameList_NoBanner = {"Plain"};
  EnterScene("Plain");
  auto* again = Build([&] { return Make("NoBanner")->AddComponent<NoBannerSceneList>(); });
  again->sceneNameList_NoBanner = {"Plain"};
  EXPECT_TRUE(again->IsCanShowBanner()) << "entries match exactly: \"Plain\" is not \"plain\"";
  int finished = 0;
  again->finEvent.AddListener([&] { ++finished; });
  // Playing the list does not end it: the finish event waits for an explicit Finish, and fires
  // once for it.
  again->Play();
  EXPECT_EQ(finished, 0);
  again->Finish();
  EXPECT_EQ(finished, 1);
}

// Two separate blocks for this edition: a native advert holds the banner back until it is closed,
// a review holds it back for a span of time.
TEST_F(BannerTest, QuillonWaitsForTheNativeAdvertAndTheReview) {
  MyADManager* m = Open(ADType::Quillon);
  m->isNativeADShowing = true;
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 0);
  MyADManager::StaticCloseNative();
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 1);

  // The wait is 5 s counted from the review at 50, so it ends at 55. The scene change at 52 does
  // not restart it; if it did, the request at 55.1 would still be refused until 57.
  At(50);
  m->showReview();
  At(52);
  EnterScene("Map");
  At(54.9);
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 1) << "4.9 s after the review";
  At(55.1);
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 2) << "5.1 s after it";
}

// The close is at 100, so the wait ends at 160: a request at 150 is swallowed and one at 161 goes
// through. The refused request is not kept for later, since the count is still one after the
// second.
TEST_F(BannerTest, AmberyKeepsAClosedBannerAwayForSixtySeconds) {
  MyADManager* m = Open(ADType::Ambery);
  At(100);
  m->CloseBanner("");
  EXPECT_EQ(host->CallNames(), std::vector<std::string>{"HideBanner"});
  At(150);
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 0);
  At(161);
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Shown(), 1);
}

// The end of an interstitial asks for the banner under the same rule as a direct request. The
// second end comes with a native advert up, so the total stays at 1.
TEST_F(BannerTest, AnInterstitialsEndBringsTheBannerBackUnderTheRule) {
  MyADManager* m = Open(ADType::Quillon);
  m->ZentariInterFinish("");
  EXPECT_EQ(Shown(), 1);
  m->isNativeADShowing = true;
  m->ZentariInterFinish("");
  EXPECT_EQ(Shown(), 1);
}

TEST_F(BannerTest, EverySceneLoadStartHidesTheBanner) {
  Open(ADType::Quillon);
  MyADManager::StaticShowBanner();
  EXPECT_TRUE(Banner().IsBannerShowing);
  // Showing the banner published events and called the host too. Both records are emptied so that
  // the exact comparisons below see the load start alone.
  events.clear();
  host->ClearCalls();
  MyADManager::OnSceneLoadStart("Map");
  // The order matters to listeners: the banner is already marked as gone when UpdateHeight asks
  // them to place themselves again.
  EXPECT_EQ(events, (std::vector<std::string>{"HideBanner", "UpdateHeight"}));
  EXPECT_EQ(host->CallNames(), std::vector<std::string>{"HideBanner"});
  EXPECT_FALSE(Banner().IsBannerShowing);
}

// The static entry points must do nothing when no manager exists. The banner object does not
// depend on one and still answers, with zero.
TEST_F(BannerTest, WithoutAManagerNothingShowsAndHeightsAreZero) {
  MyADManager::StaticShowBanner();
  MyADManager::StaticHideBanner();
  EXPECT_TRUE(host->calls().empty());
  EXPECT_EQ(Banner().GetBannerWithOtherHeight(), 0);
}

// ------------------------------------------------------------------------------ the strip

class StripTest : public BannerTest {
 protected:
  // The pieces of one strip, as plain pointers to objects that belong to the world. The alpha is
  // read afresh on each call, so one Strip can be checked before and after an event.
  struct Strip {
    MyADSlitLine* line;
    RectTransform* rect;
    RectTransform* bg;
    Text* label;
    float alpha() const { return line->gameObject()->GetComponent<CanvasGroup>()->alpha(); }
  };
  // Builds a strip 15 high with a background of 1920 by 10. The background is assigned inside the
  // build, before the frame that follows, so the strip's first placement already finds it.
  Strip MakeStrip() {
    Strip s{};
    Build([&] {
      Canvas* canvas = kit::ScreenCanvas("Canvas");
      RectTransform* rect = kit::Rect("Strip", canvas, {0, 0}, {0, 15});
      auto* line = rect->gameObject()->AddComponent<MyADSlitLine>();
      RectTransform* bg = kit::Rect("BG", rect, {0, 0}, {1920, 10});
      line->BGImg = bg;
      s = Strip{line, rect, bg, kit::Text("Label", rect, "AD")};
      return line;
    });
    StepFrames(1);
    return s;
  }
  // Checks the whole placement, including what must not move: x stays 0 and the background's width
  // stays as built while its height follows the banner.
  void Expect(const Strip& s, float stripY, float bgY, float bgHeight) const {
    EXPECT_FLOAT_EQ(s.rect->anchoredPosition().y, stripY);
    EXPECT_FLOAT_EQ(s.rect->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(s.bg->anchoredPosition().y, bgY);
    EXPECT_FLOAT_EQ(s.bg->rect().height, bgHeight);
    EXPECT_FLOAT_EQ(s.bg->rect().width, 1920) << "the background keeps its width";
  }
};

// A strip places itself even while invisible: with no banner showing it sits at 7 with a
// background of height 0. Showing a banner of 67 moves it to 67 + 7 = 74, and the background's
// centre to -(33.5 + 7.5) = -41.
TEST_F(StripTest, AtTheBottomAndAtTheTopOfABanner67High) {
  Open(ADType::Quillon);
  Banner().SetBannerHeight(67);
  Strip s = MakeStrip();
  EXPECT_EQ(s.alpha(), 0) << "no banner shows yet";
  Expect(s, 7, -7.5f, 0);
  MyADManager::StaticShowBanner();
  EXPECT_EQ(s.alpha(), 1);
  EXPECT_EQ(s.rect->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(s.rect->anchorMax(), (Vector2{1, 0}));
  Expect(s, 74, -41, 67);

  // The position is a plain field, so the strip is told through UpdateHeight. At the top the
  // anchors go to the upper edge and the signs turn: -74 for the strip, and 33.5 + 7 = 40.5 for
  // the background.
  Banner().BannerPos = UIPosition::Top;
  game::MyADEvent::UpdateHeight();
  EXPECT_EQ(s.rect->anchorMin(), (Vector2{0, 1}));
  EXPECT_EQ(s.rect->anchorMax(), (Vector2{1, 1}));
  Expect(s, -74, 40.5f, 67);
  EXPECT_TRUE(s.label->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains(" Receive message: UpdateHeight"));
}

// With a line height of 0 the additions of 7 and 7.5 vanish: the strip sits at exactly 67 and the
// background's centre at -33.5. The banner is already showing when the strip is made, so the
// placement comes from its start-up and not from an event.
TEST_F(StripTest, DomesticStripsHaveNoLineAndNoLabel) {
  Open(ADType::Fenwick);
  Banner().SetBannerHeight(67);
  Banner().ShowBanner();
  Strip s = MakeStrip();
  EXPECT_EQ(s.line->lineHeight, 0);
  EXPECT_FALSE(s.label->gameObject()->activeSelf());
  Expect(s, 67, -33.5f, 67);
}

// The strip's visibility follows the bus events. Disabling it while hidden and then showing the
// banner proves that the last alpha is kept, not recomputed.
TEST_F(StripTest, TheEventsToggleTheAlphaWhileEnabled) {
  Open(ADType::Tovarin);
  Banner().SetBannerHeight(67);
  Strip s = MakeStrip();
  game::MyADEvent::ShowBanner();
  EXPECT_EQ(s.alpha(), 1);
  game::MyADEvent::HideBanner();
  EXPECT_EQ(s.alpha(), 0);
  s.line->SetEnabled(false);
  game::MyADEvent::ShowBanner();
  EXPECT_EQ(s.alpha(), 0) << "a disabled strip ignores them";
}

// The background is optional. It is removed after the start-up, and the next UpdateHeight must
// still reach the strip's own placement, 67 + 7 = 74.
TEST_F(StripTest, AStripWithoutBackgroundStillPlacesItself) {
  Open(ADType::Tovarin);
  Banner().SetBannerHeight(67);
  Banner().ShowBanner();
  Strip s = MakeStrip();
  s.line->BGImg = nullptr;
  game::MyADEvent::UpdateHeight();
  EXPECT_FLOAT_EQ(s.rect->anchoredPosition().y, 74);
}

}  // namespace
