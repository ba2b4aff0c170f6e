// The more-games buttons by edition and brand, the two animated groups (slide, fill, wobble),
// the single tile, and the exit and game-over dialogs against the fake publisher server: what
// they offer, their buttons, the banner around them and their instances.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/more_games_buttons.h"
#include "host/more_games/publisher_http.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/http_service.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/image/sprite.h"
#include "platform/io/app.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/host/kept_manager.h"
#include "tests/host/promo_fixture.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::Canvas_Start_Ambery;
using game::Canvas_Start_Ambery_overseas;
using game::CompanyType;
using game::MyADManager;
using game::PromotedGame;
using game::RecommendedGameDisplayItem;
using game::StatisticsGame;
using platform::FakeHost;
using platform::GameObject;
using platform::RectTransform;
using test_support::FakePublisherServer;
using test_support::PromotedApp;
using ADType = game::AdSeam::ADType;
using Texts = std::vector<std::string>;
using test_support::GroupAlphaOf;
namespace kit = platform::kit;

RecommendedGameDisplayItem* MakeTile(platform::Component* parent, const std::string& name) {
  return test_support::MakePromoTile(parent, name);
}

// One name fills several fields and the link, so a tile's title alone tells which entry it was
// filled from.
StatisticsGame Statistic(const std::string& name) {
  return {name, "0", name, "", "market://details?id=" + name, std::nullopt};
}
PromotedGame Promoted(const std::string& name) {
  return {name, "", "market://details?id=" + name, "0"};
}
// Without an image the entry carries no picture address; the test of late pictures passes one of
// the fake server's.
PromotedApp App(const std::string& name, const std::string& image = "") {
  return {name, image, "market://details?id=" + name, "0"};
}

// Objects are put together inside Build, so their creation hooks run only once the whole tree and
// its fields are set. The canvases, groups, dialogs and buttons need that, as their parts are
// assigned after AddComponent.
class MoreGameButtonsTest : public test_support::PromoTest {
 protected:
  // The scenes have empty builders. They are registered up front because the banner and game-over
  // tests later load "Lv1" and "Lv2" by name.
  void SetUp() override {
    PromoTest::SetUp();
    for (const char* name : {"Start", "Lv1", "Lv2"}) AddScene(name, [] {});
  }
  // The edition is fixed before the manager's creation, while the brand and the two flags are set
  // after it, so only code that reads them later sees them. The manager is kept across scene
  // loads, so a test that needs a second one destroys the first itself.
  MyADManager* Manager(ADType edition, CompanyType brand = CompanyType::Pellory,
                       bool fenwickGame = true, bool aggregation = true) {
    MyADManager* m = test_support::MakeKeptManager(edition);
    m->companyType = brand;
    m->isFenwickGame = fenwickGame;
    m->isLunetJuHe = aggregation;
    return m;
  }
  // A canvas with one game and a slot pair whose view templates are plain controllers.
  template <class CanvasType, class View>
  CanvasType* CanvasWithViews(const std::string& name) {
    // The view template is inactive and hangs beside the slots, not under them. A child found
    // under a slot is therefore an opened view and never the template.
    return Build([&] {
      GameObject* go = Make(name);
      auto* c = go->AddComponent<CanvasType>();
      c->moreGameViewSlot = Make("Slot1", go)->transform();
      c->moreGameViewSlot2 = Make("Slot2", go)->transform();
      GameObject* view = Make("View", go);
      view->AddComponent<View>();
      view->SetActive(false);
      c->moreGameViewPrefab = view;
      return c;
    });
  }
  // Both canvases, each with one game listed.
  void BothCanvases() {
    // Both canvases exist in each row whatever the edition, so a button that opens the wrong one
    // shows up in Opened(). The overseas canvas keeps its count apart from its list, and the two
    // must agree.
    domestic = CanvasWithViews<Canvas_Start_Ambery, game::RecommendedGameListCtrl>("Domestic");
    domestic->topAppDataList = {Promoted("d")};
    overseas =
        CanvasWithViews<Canvas_Start_Ambery_overseas, game::RecommendedGameListCtrl_AmberyOverseas>(
            "Overseas");
    overseas->appInfos = {Statistic("o")};
    overseas->appInfoNum = 1;
  }
  // Which view opened: "domestic 1", "overseas 2", ... or "".
  std::string Opened() const {
    // Needs both canvases to be set. Several open views are joined, as in "domestic 1, overseas
    // 1", so a button that opens more than one view fails the comparison with a single name.
    std::string out;
    const auto note = [&](const char* kind, const platform::Transform* slot, const char* n) {
      for (const platform::Transform* t : slot->children())
        if (t->alive()) out += std::string(out.empty() ? "" : ", ") + kind + " " + n;
    };
    note("domestic", domestic->moreGameViewSlot.get(), "1");
    note("domestic", domestic->moreGameViewSlot2.get(), "2");
    note("overseas", overseas->moreGameViewSlot.get(), "1");
    note("overseas", overseas->moreGameViewSlot2.get(), "2");
    return out;
  }
  // An animated group with two sliding groups, their marks and three tiles.
  template <class Group>
  Group* MakeGroup() {
    // Group 1 slides from x -300 to its resting place at 0, group 2 from x 300 to the end mark at
    // 100. The end mark lies at y -300 and the start mark at -200, which lets a test tell a slide
    // along x alone from one to the mark itself.
    return Build([&] {
      RectTransform* root = kit::Rect("Group", nullptr);
      auto* g = root->gameObject()->AddComponent<Group>();
      g->moveItem1 = kit::Rect("Move1", root, {0, 0});
      g->startPos1 = kit::Rect("Start1", root, {-300, 0});
      g->moveItem2 = kit::Rect("Move2", root, {0, -200});
      g->startPos2 = kit::Rect("Start2", root, {300, -200});
      g->endPos2 = kit::Rect("End2", root, {100, -300});
      for (int i = 0; i < 3; ++i)
        g->items.push_back(MakeTile(g->moveItem2.get(), "T" + std::to_string(i)));
      return g;
    });
  }
  // A dialog with backdrop, body, back and quit buttons and `tiles` tiles.
  template <class Dialog>
  Dialog* MakeDialog(int tiles = 3) {
    // The quit button is assigned under if constexpr, so the branch is dropped for the game-over
    // dialog and that type needs no exitBtn member. The buttons and tiles sit under the body, not
    // the backdrop.
    return Build([&] {
      RectTransform* root = kit::Rect("Dialog", nullptr);
      auto* d = root->gameObject()->AddComponent<Dialog>();
      d->BGView = kit::Rect("BG", root)->gameObject()->AddComponent<game::ViewItemDisplay>();
      RectTransform* body = kit::Rect("Body", root);
      d->scaleView = body->gameObject()->AddComponent<game::ViewItemDisplay>();
      d->backBtn = kit::Button("Back", body);
      if constexpr (!std::is_same_v<Dialog, game::GameOverWithRecommendedGame>)
        d->exitBtn = kit::Button("Quit", body);
      for (int i = 0; i < tiles; ++i)
        d->displayItems.push_back(MakeTile(body, "T" + std::to_string(i)));
      return d;
    });
  }
  // Titles come in tile order. Where the order in which entries land on tiles is not fixed, the
  // tests sort them before comparing.
  Texts Titles(const game::TileRefs& tiles) const {
    Texts out;
    for (const auto& t : tiles) out.push_back(t->txt->text());
    return out;
  }
  // The cross-promotion lists of every type.
  void List(const std::vector<PromotedApp>& apps) {
    // Works on a copy of the server's data and puts it back, so the rest of the data stays as it
    // was. Clearing the lists by type leaves this one list to answer for each type. Dialogs fetch
    // anew at each Show, so a change takes effect at the next showing.
    test_support::PublisherData data = server.data();
    data.promoted_apps = apps;
    data.promoted_apps_by_type.clear();
    server.SetData(data);
  }

  // Plain pointers to objects the world owns. They are null until BothCanvases or the test itself
  // sets them.
  Canvas_Start_Ambery* domestic = nullptr;
  Canvas_Start_Ambery_overseas* overseas = nullptr;
};

// ------------------------------------------------------------------------------ buttons

TEST_F(MoreGameButtonsTest, EachButtonLeadsWhereItsEditionSays) {
  enum Kind { Btn, Btn2, Zentari };
  struct Row {
    Kind kind;
    std::optional<ADType> edition;  // none: no manager
    CompanyType brand;
    bool fenwickGame;
    std::string opened, hostCall, link;
  };
  const std::string search = "market://search?q=pub%3A";
  // A row expects at most one of the three outcomes: a view, a host call or a link. Fenwick shows
  // how a flag decides: with its game set the first button calls the host and opens no view,
  // without it the same button opens the domestic view in slot 1.
  const Row rows[] = {
      {Btn, ADType::Quillon, CompanyType::Pellory, true, "overseas 1", "", ""},
      {Btn, ADType::AmberyHaiWai, CompanyType::Pellory, true, "overseas 1", "", ""},
      {Btn, ADType::Fenwick, CompanyType::Pellory, true, "", "MoreGameBtnClick", ""},
      {Btn, ADType::Fenwick, CompanyType::Pellory, false, "domestic 1", "", ""},
      {Btn, ADType::Ambery, CompanyType::Pellory, true, "domestic 1", "", ""},
      {Btn, ADType::Lunet, CompanyType::Pellory, true, "domestic 1", "", ""},
      {Btn, ADType::Tovarin, CompanyType::Corvane, true, "", "", search + "Corvane&c=apps"},
      {Btn, ADType::Tovarin, CompanyType::Pellory, true, "", "", search + "Pellory&c=apps"},
      {Btn, ADType::Tovarin, CompanyType::Tandrel, true, "", "", search + "Tandrel&c=apps"},
      {Btn, ADType::Tovarin, CompanyType::all, true, "", "", search + "Tandrel&c=apps"},
      {Btn, std::nullopt, CompanyType::Pellory, true, "", "", ""},
      {Btn2, ADType::Ambery, CompanyType::Pellory, true, "domestic 2", "", ""},
      {Btn2, ADType::Fenwick, CompanyType::Pellory, true, "domestic 2", "", ""},
      {Btn2, ADType::Lunet, CompanyType::Pellory, true, "domestic 2", "", ""},
      {Btn2, ADType::AmberyHaiWai, CompanyType::Pellory, true, "overseas 2", "", ""},
      {Btn2, ADType::Quillon, CompanyType::Pellory, true, "", "", ""},
      {Btn2, ADType::Tovarin, CompanyType::Pellory, true, "", "", ""},
      {Zentari, ADType::AmberyHaiWai, CompanyType::Pellory, true, "overseas 1", "", ""},
      {Zentari, ADType::Quillon, CompanyType::Pellory, true, "overseas 1", "", ""},
      {Zentari, ADType::Ambery, CompanyType::Pellory, true, "domestic 1", "", ""},
      {Zentari, ADType::Tovarin, CompanyType::Pellory, true, "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + " " +
                 (row.edition ? std::string(game::NameOf(*row.edition)) : "no manager") + " " +
                 std::string(game::NameOf(row.brand)) + (row.fenwickGame ? "" : " without"));
    MyADManager* m = row.edition ? Manager(*row.edition, row.brand, row.fenwickGame) : nullptr;
    BothCanvases();
    // The first two components get no reference and sit on the button's own object; the third is
    // handed its button through a field.
    auto* button = Build([&] {
      platform::Button* b = kit::Button("More", nullptr);
      if (row.kind == Btn) b->gameObject()->AddComponent<game::MoreGameBtn>();
      if (row.kind == Btn2) b->gameObject()->AddComponent<game::MoreGameBtn2>();
      if (row.kind == Zentari)
        b->gameObject()->AddComponent<game::MoreGameBtn_zentariHaiWai>()->moreGameBtn = b;
      return b;
    });
    StepFrames(1);  // wired before the first frame
    // Calls, opened addresses and log lines from the set-up are dropped here, so the checks below
    // see only what the press causes.
    host->ClearCalls();
    platform::App::Reset();
    log.Clear();
    button->onClick.Invoke();
    EXPECT_EQ(Opened(), row.opened);
    // The row's hostCall counts only as empty or not; the call looked for is MoreGameBtnClick in
    // each case.
    EXPECT_EQ(HostCount("MoreGameBtnClick"), row.hostCall.empty() ? 0 : 1);
    EXPECT_EQ(platform::App::OpenedUrls(), row.link.empty() ? Texts{} : Texts{row.link});
    if (!row.edition) {
      EXPECT_TRUE(log.Contains("MoreGameBtn: no advert manager"));
    }
    // The row's objects go, the kept manager included, and a frame runs, so the next row does not
    // meet an earlier canvas or edition.
    for (GameObject* go : {domestic->gameObject(), overseas->gameObject(), button->gameObject()})
      platform::Destroy(go);
    if (m) platform::Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(MoreGameButtonsTest, ThePackDisplayShowsTheEditionsArtwork) {
  struct Row {
    std::optional<ADType> edition;
    CompanyType brand;
    bool fenwickGame;
    const char* child;  // "" for none
  };
  const Row rows[] = {{ADType::Quillon, CompanyType::Pellory, true, "quillon_pellor"},
                      {ADType::Quillon, CompanyType::Corvane, true, "quillon_corvan"},
                      {ADType::Quillon, CompanyType::Tandrel, true, ""},
                      {ADType::Fenwick, CompanyType::Pellory, true, "fenwickGame"},
                      {ADType::Fenwick, CompanyType::Pellory, false, "ambery"},
                      {ADType::Ambery, CompanyType::Pellory, true, "ambery"},
                      {ADType::Lunet, CompanyType::Pellory, true, "ambery"},
                      {ADType::AmberyHaiWai, CompanyType::Pellory, true, "ambery_海外"},
                      {ADType::Tovarin, CompanyType::Pellory, true, ""},
                      {std::nullopt, CompanyType::Pellory, true, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.child);
    MyADManager* m = row.edition ? Manager(*row.edition, row.brand, row.fenwickGame) : nullptr;
    // The display component is added before its children, which works because creation hooks wait
    // for the end of the build. The children all start inactive, so any found active afterwards
    // was switched on by the component.
    GameObject* pack = Build([&] {
      GameObject* go = Make("Pack");
      go->AddComponent<game::MoreGamePackDisplay>();
      for (const char* name :
           {"quillon_pellor", "quillon_corvan", "fenwickGame", "ambery", "ambery_海外"})
        Make(name, go)->SetActive(false);
      return go;
    });
    StepFrames(1);
    Texts on;
    for (const platform::Transform* t : pack->transform()->children())
      if (t->gameObject()->activeSelf()) on.push_back(t->gameObject()->name());
    // An empty child name has a zero first character, so the condition is false and no active
    // child is expected.
    EXPECT_EQ(on, *row.child ? Texts{row.child} : Texts{});
    platform::Destroy(pack);
    if (m) platform::Destroy(m->gameObject());
    StepFrames(1);
  }
}

// ------------------------------------------------------------------------------ groups

TEST_F(MoreGameButtonsTest, TheGroupsSlideInOneAfterTheOtherThenFillAndWobbleInTurn) {
  // The steps are 1/60 s, so frame counts below read as times: 9 frames are 0.15 s, 40 are 0.667
  // s. Group 1 takes about 0.3 s, group 2 follows it, and the tiles are filled once both are in
  // place.
  Manager(ADType::AmberyHaiWai);
  auto* group = MakeGroup<game::MoreGameBtnAnim>();
  StepFrames(1);
  EXPECT_EQ(GroupAlphaOf(group->moveItem1.get()), 0) << "hidden before the first frame";
  EXPECT_EQ(GroupAlphaOf(group->moveItem2.get()), 0);
  EXPECT_FALSE(
      group->moveItem1->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts);

  group->ShowItem({Statistic("a"), Statistic("b"), Statistic("c"), Statistic("d")});
  EXPECT_EQ(group->moveItem1->position().x, group->startPos1->position().x);
  StepFrames(9);  // 0.15 s
  // Halfway through 0.3 s a linear slide from -300 to 0 stands near -150. A quadratic ease-out
  // would already be at -75 and fail the upper bound.
  const float half = group->moveItem1->localPosition().x;
  EXPECT_GT(half, -200);
  EXPECT_LT(half, -100) << "linear";
  EXPECT_EQ(group->moveItem2->localPosition().x, 0) << "group 2 waits";
  // A new list mid-slide begins again.
  group->ShowItem({Statistic("a"), Statistic("b")});
  // ShowItem puts group 1 back on its start mark at once, before any frame runs. The 19 and 21
  // frames below count from this second call.
  EXPECT_EQ(group->moveItem1->position().x, group->startPos1->position().x);
  StepFrames(19);  // 0.317 s
  EXPECT_NEAR(group->moveItem1->localPosition().x, 0, 1e-3);
  EXPECT_GT(group->moveItem2->position().x, group->endPos2->position().x) << "group 2 moving";
  EXPECT_EQ(group->items[0]->txt->text(), "") << "no tile before 0.6 s";
  StepFrames(21);  // 0.667 s
  EXPECT_NEAR(group->moveItem2->position().x, group->endPos2->position().x, 1e-3);
  EXPECT_EQ(group->moveItem2->position().y, group->startPos2->position().y) << "along x only";
  // The entries may land on any tiles, hence the sort. That neither "c" nor "d" appears shows that
  // the first list was dropped with its slide and did not fill the tiles later.
  Texts titles = Titles(group->items);
  std::ranges::sort(titles);
  EXPECT_EQ(titles, (Texts{"", "a", "b"})) << "two entries fill two tiles";
  EXPECT_TRUE(group->isPlaying);

  // One wobble a second, in turn.
  std::vector<int> wobbled;
  // A wobble lasts several frames, so a tile is noted only when it differs from the last one
  // noted. The 200 frames give 3.33 s, room for four wobbles a second apart. The turn returns to
  // tile 0 after tile 2, and the tile left without an entry takes its turn too.
  for (int frame = 0; frame < 200 && wobbled.size() < 4; ++frame) {
    StepFrames(1);
    for (int i = 0; i < 3; ++i)
      if (platform::TweenManager::Get().Count(group->items[i]->imagePack.get()) > 0 &&
          (wobbled.empty() || wobbled.back() != i))
        wobbled.push_back(i);
  }
  EXPECT_EQ(wobbled, (std::vector<int>{0, 1, 2, 0}));

  group->ShowItem({});
  StepFrames(40);
  EXPECT_EQ(GroupAlphaOf(group->moveItem1.get()), 1) << "an empty list still slides in";
}

TEST_F(MoreGameButtonsTest, ABareGroupShowsNothingAndTheDomesticOneStaysOffInLunetAlone) {
  Manager(ADType::AmberyHaiWai);
  // Instance() yields a usable group even with none in the scene, but one without groups, marks or
  // tiles. The 180 frames, 3 s, run past the time at which a full group would have slid in, filled
  // and begun to wobble, and it must get through them without a word in the log.
  auto* bare = game::MoreGameBtnAnim::Instance();  // the scene has none
  bare->ShowItem({Statistic("a")});
  log.Clear();
  StepFrames(180);
  EXPECT_FALSE(bare->isPlaying);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, ""));

  platform::Destroy(MyADManager::Instance()->gameObject());
  // The last argument turns aggregation off. The canvas below has three entries for three tiles,
  // so the group stays off because of the edition and not for want of games.
  Manager(ADType::Lunet, CompanyType::Pellory, true, false);
  auto* canvas = Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
  canvas->topAppDataList = {Promoted("a")};
  canvas->subAppDataList = {Promoted("b"), Promoted("c")};
  auto* group = MakeGroup<game::MoreGameBtnAnim_guoNei>();
  StepFrames(1);
  EXPECT_FALSE(group->gameObject()->activeSelf());
  // Both ways of starting the group are tried, the canvas reporting its lists and a direct
  // ShowItem. The count stays at 0 even so, which means the call is turned away before it is
  // counted.
  canvas->DataGetFinish();
  group->ShowItem();
  StepFrames(60);
  EXPECT_FALSE(group->isPlaying);
  EXPECT_EQ(group->showItemCalls, 0);
}

TEST_F(MoreGameButtonsTest, TheDomesticGroupFillsFromTheCanvasDrawsWhenItsListsAreIn) {
  Manager(ADType::Ambery);
  auto* canvas = Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
  canvas->topAppDataList = {Promoted("top")};
  canvas->subAppDataList = {Promoted("s1"), Promoted("s2")};
  auto* group = MakeGroup<game::MoreGameBtnAnim_guoNei>();
  // 40 frames pass the 0.6 s at which the tiles are filled. The top entry takes the first tile;
  // the two others share the rest in either order, so only those are sorted.
  StepFrames(40);  // lists already there: it starts by itself
  EXPECT_EQ(Titles(group->items)[0], "top");
  Texts rest{group->items[1]->txt->text(), group->items[2]->txt->text()};
  std::ranges::sort(rest);
  EXPECT_EQ(rest, (Texts{"s1", "s2"}));
}

// ------------------------------------------------------------------------------ single tile

TEST_F(MoreGameButtonsTest, TheSingleTileWobblesEveryTwoSecondsAndChangesEveryFive) {
  // In these editions the object switches itself off by the first frame, so it needs neither slot
  // nor tile here.
  for (ADType edition : {ADType::Ambery, ADType::Quillon}) {
    MyADManager* m = Manager(edition);
    GameObject* go = Build([&] {
      GameObject* g = Make("Single");
      g->AddComponent<game::DanGeMoreGameBtn>();
      return g;
    });
    StepFrames(1);
    EXPECT_FALSE(go->activeSelf()) << game::NameOf(edition);
    platform::Destroy(go);
    platform::Destroy(m->gameObject());
  }
  Manager(ADType::AmberyHaiWai);
  auto* canvas =
      Build([&] { return Make("Overseas")->AddComponent<Canvas_Start_Ambery_overseas>(); });
  canvas->appInfos = {Statistic("a"), Statistic("b"), Statistic("c")};
  canvas->appInfoNum = 3;
  auto* single = Build([&] {
    GameObject* g = Make("Single");
    auto* s = g->AddComponent<game::DanGeMoreGameBtn>();
    s->rotateSlot = kit::Rect("Slot", g->transform());
    s->item = MakeTile(s->rotateSlot.get(), "Tile");
    return s;
  });
  std::vector<double> wobbles, games;
  // 11 s take in the games expected at 0, 5 and 10 s and more wobbles than the three checked. A
  // wobble spans several frames, so a new one is noted only 1.5 s after the last, below the 2 s
  // period. A new game is noticed by the growing count of its log line.
  for (int frame = 0; frame < 11 * 60; ++frame) {
    StepFrames(1);
    const double t = platform::Time::timeAsDouble();
    if (platform::TweenManager::Get().Count(single->rotateSlot.get()) > 0 &&
        (wobbles.empty() || t - wobbles.back() > 1.5))
      wobbles.push_back(t);
    if (log.Count("Brimwell插页:") > static_cast<int>(games.size())) games.push_back(t);
  }
  ASSERT_GE(wobbles.size(), 3u);
  ASSERT_GE(games.size(), 3u);
  // Times are measured from the first wobble, not from zero, as the clock has already run for the
  // earlier editions. A tolerance of 0.05 s is three frames, and 0.02 s is little more than one.
  const double t0 = wobbles[0];
  EXPECT_NEAR(wobbles[1] - t0, 2, 0.05);
  EXPECT_NEAR(wobbles[2] - t0, 4, 0.1);
  EXPECT_NEAR(games[0] - t0, 0, 0.02) << "a game in the first frame";
  EXPECT_NEAR(games[1] - t0, 5, 0.05);
  EXPECT_NEAR(games[2] - t0, 10, 0.1);
  EXPECT_FALSE(single->item->txt->text().empty());
}

TEST_F(MoreGameButtonsTest, TheTestTileAsksForTheDirectDownloadOfItsPackage) {
  // The test supplies only the tile; the component writes the link and id into it by the first
  // frame. The link is a bare package name, not a market address like those of the other entries.
  auto* test = Build([&] {
    GameObject* g = Make("Test");
    auto* t = g->AddComponent<game::DanGeMoreGameBtnTest>();
    t->item = MakeTile(g->transform(), "Tile");
    return t;
  });
  StepFrames(1);
  EXPECT_EQ(test->item->link, "com.example.carservice");
  EXPECT_EQ(test->item->ios_id, "2");
}

// ------------------------------------------------------------------------------ dialogs

TEST_F(MoreGameButtonsTest, TheDomesticExitOffersOnlyGamesNotInstalledEachOnce) {
  Manager(ADType::Fenwick);
  auto* canvas = Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
  // The canvas's name list stands for the games already installed, and the dialog leaves these out
  // of its offer.
  canvas->appNameList = {"i1", "i2"};
  auto* dialog = MakeDialog<game::ExitWithRecommendedGame>();
  StepFrames(1);

  List({App("i1"), App("i2")});
  for (const auto& t : dialog->displayItems) t->txt->SetText("old");
  // Show has the list fetched and the titles set by the time it returns, as the checks follow with
  // no frame between. With nothing left to offer it leaves the tiles untouched.
  dialog->Show();
  EXPECT_EQ(Titles(dialog->displayItems), (Texts{"old", "old", "old"})) << "all installed";
  const auto requests = server.RequestsTo("/port/api/appList");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Query("type"), "1");
  EXPECT_EQ(requests[0].Query("source_id"), "3");

  // Dropping the installed "i1" and the second "a" leaves two games for three tiles. The first two
  // tiles are filled in either order and the third is not cleared.
  List({App("i1"), App("a"), App("a"), App("b")});
  dialog->Show();
  Texts titles = Titles(dialog->displayItems);
  EXPECT_EQ(titles[2], "old") << "the third keeps its game";
  titles.pop_back();
  std::ranges::sort(titles);
  EXPECT_EQ(titles, (Texts{"a", "b"})) << "a listed twice is offered once";

  std::vector<PromotedApp> many{App("i1"), App("i2")};
  // Eight games, "c" to "j", remain beside the two installed ones, more than the three tiles can
  // hold. Repeating the showing makes a wrong draw, a duplicate or an installed game, likely to
  // turn up.
  for (char c = 'c'; c <= 'j'; ++c) many.push_back(App(std::string(1, c)));
  List(many);
  server.ClearRequests();
  for (int showing = 0; showing < 20; ++showing) {
    dialog->Show();
    const Texts shown = Titles(dialog->displayItems);
    const std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), 3u) << showing;
    EXPECT_EQ(distinct.count("i1") + distinct.count("i2"), 0u) << showing;
  }
  EXPECT_EQ(server.RequestsTo("/port/api/appList").size(), 20u) << "one fetch per showing";

  const Texts before = Titles(dialog->displayItems);
  // A reply that cannot be parsed must leave the games of the last showing in place and be logged.
  server.ReplyNotJson("/port/api/appList");
  log.Clear();
  dialog->Show();
  EXPECT_EQ(Titles(dialog->displayItems), before);
  EXPECT_TRUE(log.Contains("获取数据失败"));
}

TEST_F(MoreGameButtonsTest, DialogButtonsCloseQuitAndLeadToMoreGames) {
  Manager(ADType::AmberyHaiWai);
  overseas =
      CanvasWithViews<Canvas_Start_Ambery_overseas, game::RecommendedGameListCtrl_AmberyOverseas>(
          "Overseas");
  auto* exit = MakeDialog<game::ExitWithRecommendedGame_AmberyOverseas>();
  // The extra buttons are assigned after the dialog's creation, so it can only take them up at its
  // first frame. The quit button is switched off beforehand to show that the dialog itself
  // switches it on.
  exit->moreGameBtn = kit::Button("More", exit);
  exit->moreGameBtn2 = kit::Button("More2", exit);
  exit->exitBtn->gameObject()->SetActive(false);
  auto* over = MakeDialog<game::GameOverWithRecommendedGame>(2);
  auto* domesticExit = MakeDialog<game::ExitWithRecommendedGame>();
  StepFrames(1);
  EXPECT_FALSE(exit->moreGameBtn2->gameObject()->activeSelf());
  EXPECT_TRUE(exit->moreGameBtn->gameObject()->activeSelf());
  EXPECT_TRUE(exit->exitBtn->gameObject()->activeSelf());

  exit->Show();
  EXPECT_EQ(Titles(exit->displayItems), (Texts{"", "", ""})) << "no list: tiles unfilled";
  overseas->appInfos = {Statistic("x")};
  overseas->appInfoNum = 1;
  exit->moreGameBtn->onClick.Invoke();
  // The plain more-games button opens slot 1 in this edition, but the one in the dialog opens slot
  // 2.
  EXPECT_EQ(overseas->moreGameViewSlot2->childCount(), 1) << "the second slot's view";

  int closed = 0;
  over->closeEvent.AddListener([&] { ++closed; });
  over->Show();
  // The back button closes through Hide and raises the event once. The direct Hide raises it again
  // although the dialog is already closed, so a listener must bear repeated calls.
  over->backBtn->onClick.Invoke();
  over->Hide();
  EXPECT_EQ(closed, 2) << "once per Hide";

  EXPECT_FALSE(platform::App::QuitRequested());
  domesticExit->exitBtn->onClick.Invoke();
  EXPECT_TRUE(platform::App::QuitRequested());
}

TEST_F(MoreGameButtonsTest, TheBannerStaysAwayWhileADialogShowsAndComesBackAfterItCloses) {
  struct Row {
    ADType edition;
    int dialog;          // 0 domestic exit, 1 game over, 2 overseas exit
    int framesToBanner;  // from the back press
  };
  for (const Row& row :
       {Row{ADType::Ambery, 0, 30}, Row{ADType::Ambery, 1, 30}, Row{ADType::AmberyHaiWai, 2, 30}}) {
    SCOPED_TRACE(row.dialog);
    MyADManager* m = Manager(row.edition);
    // The manager survives this load. The canvas and dialog are made after it, as they are not
    // kept and belong to the new scene.
    world().scenes().LoadScene("Lv1");  // a scene with a banner
    StepFrames(1);
    GameObject* canvas = nullptr;
    game::RecommendationDialog* dialog = nullptr;
    std::function<void()> show;
    if (row.dialog < 2) {
      canvas = Build([&] {
                 return Make("Domestic")->AddComponent<Canvas_Start_Ambery>();
               })->gameObject();
      if (row.dialog == 0) {
        auto* d = MakeDialog<game::ExitWithRecommendedGame>();
        show = [d] { d->Show(); };
        dialog = d;
      } else {
        auto* d = MakeDialog<game::GameOverWithRecommendedGame>();
        show = [d] { d->Show(); };
        dialog = d;
      }
    } else {
      canvas = Build([&] {
                 return Make("Overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
               })->gameObject();
      auto* d = MakeDialog<game::ExitWithRecommendedGame_AmberyOverseas>();
      show = [d] { d->Show(); };
      dialog = d;
    }
    StepFrames(1);
    const auto canShow = [&] {
      if (auto* d = canvas->GetComponent<Canvas_Start_Ambery>()) return d->IsCanShowBanner();
      return canvas->GetComponent<Canvas_Start_Ambery_overseas>()->IsCanShowBanner();
    };
    EXPECT_TRUE(canShow());
    host->ClearCalls();
    show();
    EXPECT_FALSE(canShow());
    EXPECT_EQ(HostCount("HideBanner"), 1);
    // The dialog stays open for a second, then the calls are cleared, so ShowBanner is counted
    // from the back press on.
    StepFrames(60);
    host->ClearCalls();
    dialog->backBtn->onClick.Invoke();
    // Domestic: 0.5 s after the close; overseas: the back waits 0.3 s, the canvas 0.2 s more.
    StepFrames(row.framesToBanner - 2);
    // At 28 frames, 0.467 s after the press, the banner must still be away; four frames later, at
    // 0.533 s, it must have been asked for exactly once. That allows two frames either side of the
    // 0.5 s.
    EXPECT_EQ(HostCount("ShowBanner"), 0);
    StepFrames(4);
    EXPECT_EQ(HostCount("ShowBanner"), 1);
    EXPECT_TRUE(canShow());
    for (GameObject* go : {canvas, dialog->gameObject(), m->gameObject()}) platform::Destroy(go);
    StepFrames(1);
  }
}

TEST_F(MoreGameButtonsTest, ADestroyedDialogLeavesItsPlaceToTheNextCreated) {
  // The first dialog created holds Instance() and a later one does not displace it. When the
  // holder is destroyed the place falls empty at once, without a frame, and the second dialog,
  // though alive, does not inherit it. Only the next one created takes it, so Show reaches the
  // third.
  auto* first = MakeDialog<game::GameOverWithRecommendedGame>();
  auto* second = MakeDialog<game::GameOverWithRecommendedGame>();
  EXPECT_EQ(game::GameOverWithRecommendedGame::Instance(), first);
  platform::Destroy(first->gameObject());
  EXPECT_EQ(game::GameOverWithRecommendedGame::Instance(), nullptr);
  auto* third = MakeDialog<game::GameOverWithRecommendedGame>();
  EXPECT_EQ(game::GameOverWithRecommendedGame::Instance(), third);
  game::GameOverWithRecommendedGame::Instance()->Show();
  EXPECT_EQ(third->showCalls, 1);
  EXPECT_EQ(second->showCalls, 0);

  auto* exit = MakeDialog<game::ExitWithRecommendedGame>();
  platform::Destroy(exit->gameObject());
  auto* exit2 = MakeDialog<game::ExitWithRecommendedGame>();
  EXPECT_EQ(game::ExitWithRecommendedGame::Instance(), exit2);

  auto* group = MakeGroup<game::MoreGameBtnAnim_guoNei>();
  platform::Destroy(group->gameObject());
  EXPECT_EQ(game::MoreGameBtnAnim_guoNei::Instance(), nullptr);
  auto* group2 = MakeGroup<game::MoreGameBtnAnim_guoNei>();
  EXPECT_EQ(game::MoreGameBtnAnim_guoNei::Instance(), group2);
}

TEST_F(MoreGameButtonsTest, OnlyTheRotationShowsTheGameOverDialogNotASceneOfTheCanvasList) {
  Manager(ADType::Ambery);
  auto* canvas = Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
  canvas->sceneNameList_ShowBWAD = {"Lv2"};
  // The canvas and the dialog are kept across the load; otherwise the dialog would be gone before
  // it could be shown and the check would say nothing.
  platform::DontDestroyOnLoad(canvas->gameObject());
  auto* dialog = MakeDialog<game::GameOverWithRecommendedGame>();
  platform::DontDestroyOnLoad(dialog->gameObject());
  StepFrames(1);
  // The seam is told of the start before the load and of the end after it, with a frame between.
  // The 60 frames that follow leave a second for a delayed showing.
  game::AdSeam::OnSceneLoadStart("Lv2");
  world().scenes().LoadScene("Lv2");
  StepFrames(1);
  game::AdSeam::OnSceneLoadEnd();
  StepFrames(60);
  EXPECT_EQ(dialog->showCalls, 0) << "the listed scene shows nothing";
}

TEST_F(MoreGameButtonsTest, ADialogShownAgainBeforeItsPicturesArriveShowsOnlyTheNewGames) {
  Manager(ADType::Ambery);
  Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
  // A single tile forces both showings onto the same one, so the late picture of the first game
  // and the picture of the second compete for it.
  auto* dialog = MakeDialog<game::ExitWithRecommendedGame>(1);
  StepFrames(1);
  const std::string slow = "/img/slow.png";
  server.SetReply(slow, 200, FakePublisherServer::Png().bytes, "image/png");
  server.DelayReply(slow, 0.3);
  List({App("old", server.url() + slow)});
  dialog->Show();
  List({App("new", server.url() + FakePublisherServer::Jpeg().path)});
  dialog->Show();
  // 0.7 s outlasts the 0.3 s delay, so the slow picture arrives after the tile has been given its
  // new game.
  Serve(0.7);
  RecommendedGameDisplayItem* tile = dialog->displayItems[0].get();
  EXPECT_EQ(tile->txt->text(), "new");
  ASSERT_NE(tile->image->sprite(), nullptr);
  EXPECT_EQ(tile->image->sprite()->rect().width, 16) << "the new game's picture";
  // The one request shows that the old picture really was asked for, so its late arrival was put
  // to the test.
  EXPECT_EQ(server.RequestsTo(slow).size(), 1u);
}

}  // namespace
