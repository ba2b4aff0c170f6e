// The game tiles and the two more-games views against the fake publisher server: fills, the
// reveal and its stale or failed pictures, presses by canvas and flag, the simple tile's checked
// link, the wobble, both layouts, the one-at-a-time picture chain, the badges and the closing
// timelines.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/editions/start_canvases.h"
#include "host/more_games/more_games_views.h"
#include "host/more_games/promo_tiles.h"
#include "host/more_games/publisher_http.h"
#include "platform/core/http_service.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/image/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "tests/host/promo_fixture.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::Canvas_Start_Ambery;
using game::Canvas_Start_Ambery_overseas;
using game::PromotedGame;
using game::RecommendedGameDisplayItem;
using game::RecommendedGameListCtrl;
using game::RecommendedGameListCtrl_AmberyOverseas;
using game::StatisticsGame;
using platform::FakeHost;
using platform::GameObject;
using platform::RectTransform;
using test_support::FakeAdManager;
using test_support::FakePublisherServer;
using ADType = game::AdSeam::ADType;
namespace kit = platform::kit;

// Builds game tiles, canvases and views in a test world and compares what they show, what they
// request from a local fake server and what they send to the fake host. The fixture registers the
// templates, then a test places a canvas holding the game lists, builds a view and shows it. The
// views' Show is not handed a canvas, so one with its lists has to exist beforehand; ShowItem
// takes its list directly. Picture order is read from the server's request log, and closing and
// wobble times are measured in stepped frames.
constexpr const char* kTileTemplate = "Test/PromoTile";
constexpr const char* kBadgeTemplate = "Test/Badge";

RecommendedGameDisplayItem* MakeTile(platform::Component* parent, const std::string& name) {
  return test_support::MakePromoTile(parent, name);
}

// The image defaults to an empty address, and a picture chain stops at such an entry. Layout and
// badge tests use this default, so they check tiles and sizes without waiting for pictures. The
// store link is built from the name, which keeps the entries apart.
PromotedGame Promoted(const std::string& name, const std::string& image = "",
                      const std::string& recommend = "0") {
  return {name, image, "market://details?id=" + name, recommend};
}

// The second field is the flag a fill copies to the tile's ios_id, and the last is the app code.
// Statistic("g4") therefore gives a tile with text "g4", flag "0" and app code "c-g4".
StatisticsGame Statistic(const std::string& name, const std::string& image = "") {
  return {name, "0", name, image, "market://details?id=" + name, "c-" + name};
}

// Counts direct children of imagePack by object name, so the name given to the badge template in
// SetUp has to stay "Badge". Destroyed children may still be listed under the parent, hence the
// alive() test.
int Badges(const RecommendedGameDisplayItem* tile) {
  int n = 0;
  for (const platform::Transform* t : tile->imagePack->children())
    n += t->alive() && t->gameObject()->name() == "Badge";
  return n;
}

// Shared setup for the tile and view tests. The builders return bare pointers to objects owned by
// the world, so a test that builds several in a loop destroys them at the end of a pass; otherwise
// the next pass could pick up an old canvas or manager.
class MoreGamesTest : public test_support::PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    world().resources().RegisterTemplate(kTileTemplate,
                                         [] { return MakeTile(nullptr, "Tile")->gameObject(); });
    world().resources().RegisterTemplate(kBadgeTemplate,
                                         [] { return kit::Rect("Badge", nullptr)->gameObject(); });
  }
  // A picture of its own at /img/<name>.png (the small PNG), optionally answered late.
  std::string Picture(const std::string& name, double delay = 0) {
    // The pictures share the same PNG bytes but have their own paths, so the request log can tell
    // which tile asked. With a delay the reply is held back, which gives a test time to restart a
    // chain or destroy a view while a request is open.
    const std::string path = "/img/" + name + ".png";
    server.SetReply(path, 200, FakePublisherServer::Png().bytes, "image/png");
    if (delay > 0) server.DelayReply(path, delay);
    return server.url() + path;
  }
  std::vector<std::string> PicturePaths() const {
    // Keeps the log's order and its duplicates, because the chain tests compare the whole
    // sequence: a picture asked for twice has to appear twice. Requests outside /img/, such as
    // click reports, are left out.
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path.starts_with("/img/")) out.push_back(r.path);
    return out;
  }
  Canvas_Start_Ambery* Domestic(std::vector<PromotedGame> top, std::vector<PromotedGame> sub) {
    auto* c = Build([&] { return Make("Domestic")->AddComponent<Canvas_Start_Ambery>(); });
    c->topAppDataList = std::move(top);
    c->subAppDataList = std::move(sub);
    return c;
  }
  Canvas_Start_Ambery_overseas* Overseas(std::vector<StatisticsGame> list, int listed = -1) {
    auto* c = Build([&] { return Make("Overseas")->AddComponent<Canvas_Start_Ambery_overseas>(); });
    // The size has to be read before the next line moves the list away. A negative `listed` means
    // "as many as given"; a larger explicit number describes games that were listed but are absent
    // from appInfos, as when Overseas({}, 3) stands for three games already installed.
    c->appInfoNum = listed < 0 ? static_cast<int>(list.size()) : listed;
    c->appInfos = std::move(list);
    return c;
  }
  // A domestic view with `tops` top tiles, a grid and its scroll content.
  RecommendedGameListCtrl* DomesticView(int tops, bool landscape) {
    return Build([&] {
      RectTransform* root = kit::Rect("ListDomestic", nullptr);
      auto* v = root->gameObject()->AddComponent<RecommendedGameListCtrl>();
      v->IsH = landscape;
      for (int i = 0; i < tops; ++i)
        v->topViewItems.push_back(MakeTile(root, "Top" + std::to_string(i)));
      // The starting heights of 10 match none of the expected results, so a height check passes
      // only if the view has set it. The widths of 900 and 800 are there to be found unchanged
      // afterwards.
      v->ScrollViewContent = kit::Rect("Content", root, {0, 0}, {900, 10});
      v->subViewContent = kit::Rect("Grid", v->ScrollViewContent.get(), {0, 0}, {800, 10});
      v->itemPrefab = world().resources().LoadTemplate(kTileTemplate);
      v->markNew = world().resources().LoadTemplate(kBadgeTemplate);
      v->backBtn = kit::Button("Back", root);
      return v;
    });
  }
  RecommendedGameListCtrl_AmberyOverseas* OverseasView(int tops) {
    return Build([&] {
      RectTransform* root = kit::Rect("ListOverseas", nullptr);
      auto* v = root->gameObject()->AddComponent<RecommendedGameListCtrl_AmberyOverseas>();
      // Top tiles hang directly under the root, outside the grid's content, so Grid() does not
      // count them. Their number is fixed here, while the grid tiles are made by the view from
      // itemPrefab.
      for (int i = 0; i < tops; ++i)
        v->topViewItems.push_back(MakeTile(root, "Top" + std::to_string(i)));
      v->ScrollViewContent = kit::Rect("Content", root, {0, 0}, {900, 10});
      v->subViewContent = kit::Rect("Grid", v->ScrollViewContent.get());
      v->itemPrefab = world().resources().LoadTemplate(kTileTemplate);
      v->markNew = world().resources().LoadTemplate(kBadgeTemplate);
      v->BG = kit::Rect("BG", root)->gameObject();
      // Starts inactive so that a test can see the panel switch it on. The three rects below give
      // the slide its ends: moveItem travels between outScreenPos, 1500 below, and centerPos.
      v->BG->SetActive(false);
      v->moveItem = kit::Rect("MoveItem", root);
      v->centerPos = kit::Rect("Center", root, {0, 0});
      v->outScreenPos = kit::Rect("Out", root, {0, -1500});
      v->backBtn = kit::Button("Back", root);
      return v;
    });
  }
  static std::vector<RecommendedGameDisplayItem*> Grid(const RectTransform* content) {
    // Returns the tiles in child order, which lets a test take the first grid entry as index 0.
    // Destroyed children are skipped, so the size is the number of tiles really in use.
    std::vector<RecommendedGameDisplayItem*> out;
    for (platform::Transform* t : content->children())
      if (t->alive()) out.push_back(t->gameObject()->GetComponent<RecommendedGameDisplayItem>());
    return out;
  }
};

// ------------------------------------------------------------------------------ fills

TEST_F(MoreGamesTest, FillsTakeTheirFieldsAndHideTheTile) {
  auto* tile = Build([&] { return MakeTile(nullptr, "Tile"); });
  StatisticsGame s{"bag", "2", "Stat", "https://p/1.png", "https://store/1", "c9"};
  tile->SetData(&s);
  EXPECT_EQ(tile->txt->text(), "Stat");
  EXPECT_EQ(tile->imageUrl(), "https://p/1.png");
  EXPECT_EQ(tile->link, "https://store/1");
  EXPECT_EQ(tile->app_code, "c9");
  EXPECT_EQ(tile->ios_id, "2");
  // The app code is optional in the entry. Filling again without one shows that SetData overwrites
  // the tile's code only when a new one is present, so a reused tile can still carry the code of
  // its earlier game.
  s.app_code.reset();
  tile->SetData(&s);
  EXPECT_EQ(tile->app_code, "c9") << "an entry without an app code keeps the old one";
  EXPECT_FALSE(tile->txt->gameObject()->activeSelf());
  EXPECT_FALSE(tile->imagePack->gameObject()->activeSelf());
  EXPECT_FALSE(tile->waitImage->activeSelf());
  EXPECT_FALSE(tile->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts);

  struct Row {
    const char* recommend;
    const char* flag;
  };
  // SetData2 does not copy the recommend value as it stands: "1" and "2" both become flag "2", and
  // "0" stays "0". The click test further down shows what the flag decides.
  for (const Row& row : {Row{"1", "2"}, Row{"0", "0"}, Row{"2", "2"}}) {
    const PromotedGame p{"Promo", "https://p/2.png", "market://details?id=x", row.recommend};
    tile->SetData2(&p);
    EXPECT_EQ(tile->ios_id, row.flag) << row.recommend;
    EXPECT_EQ(tile->txt->text(), "Promo");
    EXPECT_EQ(tile->imageUrl(), "https://p/2.png");
    EXPECT_EQ(tile->link, "market://details?id=x");
  }
  tile->SetData(nullptr);
  tile->SetData2(nullptr);
  EXPECT_EQ(tile->txt->text(), "Promo") << "an absent entry changes nothing";
  EXPECT_EQ(tile->link, "market://details?id=x");
}

// ------------------------------------------------------------------------------ reveal

TEST_F(MoreGamesTest, TheRevealShowsThePictureFadesItInAndRunsTheActionOnce) {
  auto* tile = Build([&] { return MakeTile(nullptr, "Tile"); });
  StepFrames(1);
  EXPECT_FALSE(tile->finMarkArray[0]->activeSelf()) << "marks off before the first frame";
  const PromotedGame p = Promoted("a", server.url() + FakePublisherServer::Png().path);
  tile->SetData2(&p);
  int shown = 0;
  // The action runs when the reveal has its picture, not when it is asked for. Until then the wait
  // image is on and the picture pack off, and the state swaps by the time the action has been
  // counted.
  tile->ShowImageWithAnim([&] { ++shown; });
  EXPECT_TRUE(tile->waitImage->activeSelf());
  EXPECT_FALSE(tile->imagePack->gameObject()->activeSelf());
  WaitUntil([&] { return shown > 0; });
  ASSERT_EQ(shown, 1);
  const platform::Sprite* sprite = tile->image->sprite().get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(sprite->rect().height, 3);
  EXPECT_EQ(sprite->pivot().x, 0);
  EXPECT_EQ(sprite->pivot().y, 0);
  EXPECT_FALSE(tile->waitImage->activeSelf());
  EXPECT_TRUE(tile->imagePack->gameObject()->activeSelf());
  EXPECT_TRUE(tile->txt->gameObject()->activeSelf());
  EXPECT_TRUE(tile->finMarkArray[0]->activeSelf());
  EXPECT_TRUE(tile->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts);
  EXPECT_LT(tile->image->color().a, 0.5f) << "fading in";
  // 45 frames are 0.75 s at 60 frames a second, enough for the fade to reach full alpha. The check
  // above it, taken as soon as the action ran, catches a picture that appears without fading.
  StepFrames(45);
  EXPECT_FLOAT_EQ(tile->image->color().a, 1);
  // The second reveal passes no action, so the count staying at 1 proves that the first action was
  // not kept in the tile and run again.
  tile->ShowImageWithAnim();
  WaitUntil([&] { return !tile->waitImage->activeSelf(); });
  EXPECT_EQ(shown, 1) << "a later reveal without action runs none";
}

TEST_F(MoreGamesTest, AFailedPictureKeepsTheOldOneAndTheChainGoesOn) {
  const std::string broken = "/img/broken.png";
  server.SetReply(broken, 200, FakePublisherServer::Png().bytes, "image/png");
  server.BreakPicture(broken);
  auto* chain = Build([&] {
    GameObject* go = Make("Chain");
    auto* c = go->AddComponent<game::MoreGamesChain>();
    for (int i = 0; i < 3; ++i)
      c->displayItemList.push_back(MakeTile(go->transform(), "T" + std::to_string(i)));
    return c;
  });
  // One shared sprite is put on the three tiles as their old picture. Comparing sprite pointers
  // with it afterwards tells a replaced picture from a kept one, even though the good replies
  // carry identical bytes.
  const auto placeholder = kit::SolidSprite({1, 2, 3, 255});
  const std::vector<std::string> urls{Picture("one"), server.url() + broken, Picture("three")};
  for (int i = 0; i < 3; ++i) {
    chain->displayItemList[i]->image->SetSprite(placeholder);
    chain->displayItemList[i]->SetImageUrl(urls[i]);
  }
  chain->ShowNextImage();
  // The index moves on after a failed picture as well as a good one, and 3 means past the last
  // tile. If a failure did not report back, the chain would stay at the second tile and
  // /img/three.png would not be requested.
  WaitUntil([&] { return chain->imageIndex == 3; });
  EXPECT_EQ(chain->imageIndex, 3);
  EXPECT_EQ(PicturePaths(), (std::vector<std::string>{"/img/one.png", broken, "/img/three.png"}));
  EXPECT_NE(chain->displayItemList[0]->image->sprite(), placeholder);
  EXPECT_EQ(chain->displayItemList[1]->image->sprite(), placeholder) << "kept";
  EXPECT_TRUE(chain->displayItemList[1]->imagePack->gameObject()->activeSelf());
  EXPECT_NE(chain->displayItemList[2]->image->sprite(), placeholder);
}

TEST_F(MoreGamesTest, APictureForAnAddressTheTileNoLongerHoldsIsDropped) {
  auto* tile = Build([&] { return MakeTile(nullptr, "Tile"); });
  // A's reply is held back 0.3 s, so B's picture, asked for later, is there first. The two differ
  // in size, 4 wide for the PNG and 16 for the JPEG, which shows whose picture the tile ended
  // with.
  const PromotedGame a = Promoted("a", Picture("slow", 0.3));
  const PromotedGame b = Promoted("b", server.url() + FakePublisherServer::Jpeg().path);
  int shown = 0;
  tile->SetData2(&a);
  tile->ShowImageWithAnim([&] { ++shown; });
  tile->SetData2(&b);
  tile->ShowImageWithAnim([&] { ++shown; });
  // 0.6 s is well past A's delay. Without a check of the address on arrival, A's reply would
  // replace B's picture and run its action too, giving a width of 4 and a count of 2.
  Serve(0.6);
  EXPECT_EQ(shown, 1);
  ASSERT_NE(tile->image->sprite(), nullptr);
  EXPECT_EQ(tile->image->sprite()->rect().width, 16) << "B's picture";
  EXPECT_EQ(server.RequestsTo("/img/slow.png").size(), 1u) << "A's arrived and was dropped";
}

TEST_F(MoreGamesTest, ASecondWobbleEndsTheFirstAtOnce) {
  auto* tile = Build([&] { return MakeTile(nullptr, "Tile"); });
  tile->RotateAnim();
  StepFrames(18);
  EXPECT_NE(tile->imagePack->localEulerAngles().z, 0);
  tile->RotateAnim();
  EXPECT_EQ(platform::TweenManager::Get().Count(tile->imagePack.get()), 1);
  // The second wobble began at 0.3 s, 18 frames after the first. 45 more frames put it at 0.75 s
  // of its second while the first would be at 1.05 s and over, so an angle other than zero comes
  // from the second. The last 20 frames bring it to 1.083 s, back at rest.
  StepFrames(45);
  EXPECT_NE(tile->imagePack->localEulerAngles().z, 0) << "the second one runs its full second";
  StepFrames(20);
  EXPECT_NEAR(tile->imagePack->localEulerAngles().z, 0, 1e-3);
}

// ------------------------------------------------------------------------------ presses

TEST_F(MoreGamesTest, APressGoesThroughTheEditionsCanvasByBothFlags) {
  enum Canvases { None, DomesticOnly, OverseasOnly, Both };
  struct Row {
    Canvases canvases;
    const char* canvasFlag;  // of the domestic canvas, else the overseas one
    const char* tileFlag;
    const char* call;  // "" for none
  };
  // With a domestic canvas the call is onDownApp when the canvas flag is "2" and the tile flag is
  // "1" or "2". With an overseas canvas alone both flags have to be "2", so the pair "2" and "1"
  // gives onApp there. If both canvases exist the domestic rule applies, and without a canvas
  // nothing is sent.
  const Row rows[] = {
      {DomesticOnly, "2", "2", "onDownApp"},
      {DomesticOnly, "2", "1", "onDownApp"},
      {DomesticOnly, "2", "0", "onApp"},
      {DomesticOnly, "", "2", "onApp"},
      {DomesticOnly, "", "1", "onApp"},
      {DomesticOnly, "", "0", "onApp"},
      {OverseasOnly, "2", "2", "onDownApp"},
      {OverseasOnly, "2", "1", "onApp"},
      {OverseasOnly, "2", "0", "onApp"},
      {OverseasOnly, "", "2", "onApp"},
      {OverseasOnly, "", "0", "onApp"},
      {Both, "2", "1", "onDownApp"},
      {Both, "", "2", "onApp"},
      {None, "", "2", ""},
      {None, "", "0", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.canvases) + " " + row.canvasFlag + " " + row.tileFlag);
    GameObject* domestic = nullptr;
    GameObject* overseas = nullptr;
    if (row.canvases == DomesticOnly || row.canvases == Both)
      domestic = Domestic({}, {})->gameObject();
    if (row.canvases == OverseasOnly || row.canvases == Both) overseas = Overseas({})->gameObject();
    // With both canvases present the flag goes to the domestic one and the overseas one keeps its
    // default, so the "2", "1" row can reach onDownApp only through the domestic canvas.
    if (domestic)
      domestic->GetComponent<Canvas_Start_Ambery>()->ios_id = row.canvasFlag;
    else if (overseas)
      overseas->GetComponent<Canvas_Start_Ambery_overseas>()->ios_id = row.canvasFlag;
    auto* tile = Build([&] { return MakeTile(nullptr, "Tile"); });
    tile->link = "market://details?id=g";
    tile->ios_id = row.tileFlag;
    host->ClearCalls();
    server.ClearRequests();
    tile->Click();
    ASSERT_EQ(host->calls().size(), *row.call ? 1u : 0u);
    if (*row.call) {
      EXPECT_EQ(host->calls()[0].name, row.call);
      EXPECT_EQ(host->calls()[0].text, "market://details?id=g");
    }
    // A click is reported to the server just when the overseas canvas stands alone. The report
    // arrives some time after the press, so it has to be waited for, while the host call is
    // checked directly after Click().
    const bool report = row.canvases == OverseasOnly;
    if (report) WaitUntil([&] { return !server.RequestsTo("/v1/api/MoreClick").empty(); });
    EXPECT_EQ(server.RequestsTo("/v1/api/MoreClick").size(), report ? 1u : 0u);
    for (GameObject* go : {domestic, overseas, tile->gameObject()})
      if (go) platform::Destroy(go);
  }
}

TEST_F(MoreGamesTest, TheSimpleTileSendsOnlyAllowedStoreLinks) {
  struct Row {
    const char* link;
    int calls;
  };
  for (const Row& row : {Row{"http://x", 0}, Row{"market://details?id=a", 1}}) {
    auto* tile = Build([&] {
      platform::Button* b = kit::Button("Simple", nullptr);
      auto* t = b->gameObject()->AddComponent<game::RecommendedGameDisplayItem_AmberyOverseas>();
      t->link = row.link;
      return t;
    });
    // Gives the tile its first frame before the button is pressed, since this test goes through
    // onClick rather than calling the tile. The total number of host calls is compared as well as
    // ShowNewGame, so a refused link cannot leave by another call.
    StepFrames(1);
    host->ClearCalls();
    log.Clear();
    tile->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(HostCount("ShowNewGame"), row.calls) << row.link;
    EXPECT_EQ(static_cast<int>(host->calls().size()), row.calls) << row.link;
    EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "refused a link"), row.calls == 0)
        << row.link;
    platform::Destroy(tile->gameObject());
  }
}

// ------------------------------------------------------------------------------ layouts

TEST_F(MoreGamesTest, TheDomesticGridIsSizedByEditionAndOrientation) {
  struct Row {
    ADType edition;
    bool landscape;
    int n;
    float height, content, y, scale;
  };
  // In portrait the content is the grid height plus 1200: 420 gives 1620, 503 gives 1703, and an
  // empty grid leaves 1200. In landscape 290 gives 879, which is 589 more. The grid sits half its
  // height down, with the fraction dropped: 503 / 2 is 251.5 and y is -251.
  for (const Row& row : {Row{ADType::Fenwick, false, 7, 420, 1620, -210, 1},
                         Row{ADType::Ambery, false, 7, 503, 1703, -251, 1},
                         Row{ADType::Lunet, true, 7, 290, 879, -145, 0.667f},
                         Row{ADType::Ambery, false, 0, 0, 1200, 0, 1}}) {
    SCOPED_TRACE(std::to_string(row.n) + (row.landscape ? " landscape" : " portrait"));
    FakeAdManager* ad = FakeAdManager::Install(row.edition);
    std::vector<PromotedGame> sub;
    for (int i = 0; i < row.n; ++i) sub.push_back(Promoted("s" + std::to_string(i)));
    Canvas_Start_Ambery* canvas = Domestic({Promoted("t")}, sub);
    RecommendedGameListCtrl* view = DomesticView(2, row.landscape);
    view->Show();
    EXPECT_EQ(view->subViewContent->sizeDelta().y, row.height);
    EXPECT_EQ(view->subViewContent->sizeDelta().x, 800) << "width kept";
    EXPECT_EQ(view->subViewContent->anchoredPosition().y, row.y);
    EXPECT_EQ(view->ScrollViewContent->sizeDelta().y, row.content);
    const auto grid = Grid(view->subViewContent.get());
    ASSERT_EQ(static_cast<int>(grid.size()), row.n);
    for (const auto* tile : grid) EXPECT_FLOAT_EQ(tile->transform()->localScale().x, row.scale);
    if (row.n) {
      EXPECT_EQ(grid[0]->txt->text(), "s0");
    }
    // Just the tiles that received an entry join the chain's list. With one top entry and seven
    // grid entries it holds 8, and the second top tile stays out, so it cannot hold up the
    // pictures behind it.
    EXPECT_EQ(view->displayItemList.size(), 1u + row.n) << "one top entry for two top tiles";
    for (GameObject* go : {ad->gameObject(), canvas->gameObject(), view->gameObject()})
      platform::Destroy(go);
  }
}

TEST_F(MoreGamesTest, TheOverseasContentHeightAndGridFollowTheScreenAndLayout) {
  struct Row {
    int n;
    bool portrait, ios, heng;
    float height;
    int grid;
  };
  // The first four games go to the top tiles and the grid takes what follows: 11 games leave 7,
  // and 2 leave none. In the two rows with 20 games the grid stops at 8 or 7 instead of 16. The
  // same 11 games need 1361.4 in portrait and 756.4 in landscape.
  for (const Row& row :
       {Row{11, true, false, false, 1361.4f, 7}, Row{11, false, false, false, 756.4f, 7},
        Row{2, false, false, false, 400, 0}, Row{20, true, true, false, 1024, 8},
        Row{20, false, true, true, 1024, 7}}) {
    SCOPED_TRACE(std::to_string(row.n) + (row.portrait ? " portrait" : " landscape"));
    platform::Screen::SetSize(row.portrait ? 1080 : 1920, row.portrait ? 1920 : 1080);
    std::vector<StatisticsGame> list;
    for (int i = 0; i < row.n; ++i) list.push_back(Statistic("g" + std::to_string(i)));
    RecommendedGameListCtrl_AmberyOverseas* view = OverseasView(4);
    view->IsIos = row.ios;
    view->IsHeng = row.heng;
    // Moves the content off its place so that the x of 0 checked below has to come from ShowItem;
    // a fresh rect would pass without any reset.
    view->ScrollViewContent->SetLocalPosition({5, 5, 0});
    view->ShowItem(list);
    EXPECT_FLOAT_EQ(view->ScrollViewContent->sizeDelta().y, row.height);
    EXPECT_EQ(view->ScrollViewContent->sizeDelta().x, 900);
    EXPECT_EQ(view->ScrollViewContent->localPosition().x, 0);
    const auto grid = Grid(view->subViewContent.get());
    ASSERT_EQ(static_cast<int>(grid.size()), row.grid);
    if (row.grid) {
      EXPECT_EQ(grid[0]->txt->text(), "g4");
    }
    EXPECT_EQ(view->topViewItems[1]->txt->text(), "g1");
    platform::Destroy(view->gameObject());
  }
}

// ------------------------------------------------------------------------------ the chain

TEST_F(MoreGamesTest, PicturesLoadOneAtATimeTopRowFirstAndARestartRunsOnce) {
  std::vector<PromotedGame> top, sub;
  for (const char* name : {"t0", "t1"}) top.push_back(Promoted(name, Picture(name, 0.3)));
  for (const char* name : {"s0", "s1"}) sub.push_back(Promoted(name, Picture(name, 0.3)));
  Domestic(top, sub);
  RecommendedGameListCtrl* view = DomesticView(2, true);
  view->Show();
  WaitUntil([&] { return !PicturePaths().empty(); });
  // Half of the 0.3 s delay: the first request has reached the server but its reply has not come
  // back, so a second path in the log would mean that two pictures load at once.
  Serve(0.15);
  EXPECT_EQ(PicturePaths().size(), 1u) << "the next waits for the first";
  // A new chain while the first picture waits: the old one's step does nothing.
  view->imageIndex = 0;
  // The raised number marks the waiting step as belonging to an old chain. Its reply still
  // arrives, but if it also advanced the index, later pictures would be requested twice or
  // skipped. The log therefore shows t0 twice, once per chain, and the other three once.
  ++view->chuShiHuaXuHao;
  view->ShowNextImage();
  WaitUntil([&] { return view->imageIndex == 4; });
  Serve(0.4);
  EXPECT_EQ(view->imageIndex, 4);
  EXPECT_EQ(PicturePaths(), (std::vector<std::string>{"/img/t0.png", "/img/t0.png", "/img/t1.png",
                                                      "/img/s0.png", "/img/s1.png"}));
}

TEST_F(MoreGamesTest, AnEmptyAddressStopsTheChainAndADestroyedViewGetsNoCallback) {
  Canvas_Start_Ambery* canvas = Domestic({Promoted("t0", Picture("t0")), Promoted("t1", "")},
                                         {Promoted("s0", Picture("s0"))});
  RecommendedGameListCtrl* view = DomesticView(2, true);
  view->Show();
  WaitUntil([&] { return view->imageIndex == 1; });
  // Time for a wrong further request to show up. The chain stands at index 1, the tile with the
  // empty address, and s0 behind it is not asked for although it has a picture.
  Serve(0.2);
  EXPECT_EQ(view->imageIndex, 1);
  EXPECT_EQ(PicturePaths(), std::vector<std::string>{"/img/t0.png"});

  server.ClearRequests();
  // The second entry has an address this time. If a reply to the destroyed view still moved its
  // chain on, /img/t1.png would appear in the log; with an empty address the chain would have
  // stopped anyway and the check would prove nothing.
  canvas->topAppDataList = {Promoted("t0", Picture("late", 0.3)), Promoted("t1", Picture("t1"))};
  canvas->subAppDataList = {};
  platform::Destroy(view->gameObject());
  RecommendedGameListCtrl* second = DomesticView(2, true);
  second->Show();
  WaitUntil([&] { return !PicturePaths().empty(); });
  platform::Destroy(second->gameObject());
  Serve(0.6);
  EXPECT_EQ(PicturePaths(), std::vector<std::string>{"/img/late.png"}) << "no next request";
}

TEST_F(MoreGamesTest, BadgesGoOnRandomTopAndGridTiles) {
  std::vector<PromotedGame> sub;
  for (int i = 0; i < 7; ++i) sub.push_back(Promoted("s" + std::to_string(i)));
  Domestic({Promoted("t0")}, sub);
  RecommendedGameListCtrl* view = DomesticView(4, true);
  view->Show();
  int top = 0, grid = 0;
  for (const auto& t : view->topViewItems) top += Badges(t.get());
  for (const auto* t : Grid(view->subViewContent.get())) grid += Badges(t);
  // The domestic view has one top entry but four top tiles, and the total is still 4. The overseas
  // panel below goes by its entries instead: two games give two top badges and none in the grid.
  EXPECT_EQ(top, 4) << "filled or not";
  EXPECT_EQ(grid, 6);

  std::vector<StatisticsGame> list;
  for (int i = 0; i < 11; ++i) list.push_back(Statistic("g" + std::to_string(i)));
  for (int n : {11, 2}) {
    RecommendedGameListCtrl_AmberyOverseas* panel = OverseasView(4);
    panel->ShowItem({list.begin(), list.begin() + n});
    top = grid = 0;
    for (const auto& t : panel->topViewItems) top += Badges(t.get());
    for (const auto* t : Grid(panel->subViewContent.get())) grid += Badges(t);
    EXPECT_EQ(top, std::min(n, 4)) << n;
    EXPECT_EQ(grid, n > 4 ? 2 : 0) << n;
    platform::Destroy(panel->gameObject());
  }
}

// ------------------------------------------------------------------------------ closing

TEST_F(MoreGamesTest, TheDomesticViewIsDestroyedHalfASecondAfterHideAndTheBannerAskedAfter) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Ambery);
  Domestic({Promoted("t0")}, {});
  RecommendedGameListCtrl* view = DomesticView(1, true);
  EXPECT_EQ(RecommendedGameListCtrl::Instance(), view);
  view->Show();
  EXPECT_TRUE(view->isShow);
  StepFrames(1);
  // A Ref turns false once its object is destroyed, so it can be tested where the plain pointer
  // `view` could no longer be used. The frame counts below add up from the press: 29, 31, 35 and
  // 38 frames.
  platform::Ref<RecommendedGameListCtrl> handle = view;
  view->backBtn->onClick.Invoke();  // wired before the first frame
  EXPECT_FALSE(view->isShow);
  StepFrames(29);  // 0.483 s
  EXPECT_TRUE(handle);
  StepFrames(2);  // 0.517 s
  EXPECT_FALSE(handle);
  EXPECT_EQ(RecommendedGameListCtrl::Instance(), nullptr);
  EXPECT_EQ(ad->Count("ShowBanner"), 0);
  StepFrames(4);  // 0.583 s
  EXPECT_EQ(ad->Count("ShowBanner"), 0);
  StepFrames(3);  // 0.633 s
  EXPECT_EQ(ad->Count("ShowBanner"), 1);
}

TEST_F(MoreGamesTest, TheOverseasPanelSlidesInAndOutOrGoesAtOnceWithoutGames) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::AmberyHaiWai);
  // The list is empty although three games are listed, so the panel has nothing to offer. It goes
  // away inside Show, before it has hidden the banner, and so leaves no banner to bring back.
  Canvas_Start_Ambery_overseas* canvas = Overseas({}, 3);  // every listed game installed
  platform::Ref<RecommendedGameListCtrl_AmberyOverseas> gone = OverseasView(4);
  gone->Show();
  EXPECT_FALSE(gone) << "destroyed at once";
  EXPECT_EQ(ad->Count("HideBanner"), 0);

  canvas->appInfos = {Statistic("a"), Statistic("b")};
  RecommendedGameListCtrl_AmberyOverseas* panel = OverseasView(4);
  platform::Ref<RecommendedGameListCtrl_AmberyOverseas> handle = panel;
  panel->Show();
  EXPECT_EQ(ad->Count("HideBanner"), 1);
  EXPECT_TRUE(panel->BG->activeSelf());
  EXPECT_EQ(panel->moveItem->position().y, panel->outScreenPos->position().y);
  // 31 frames are 0.517 s, by which time the panel has come from outScreenPos to the centre. The
  // tolerance allows for rounding in the positions.
  StepFrames(31);
  EXPECT_NEAR(panel->moveItem->position().y, panel->centerPos->position().y, 1e-3);
  EXPECT_EQ(panel->topViewItems[1]->txt->text(), "b");

  panel->backBtn->onClick.Invoke();
  // The press does not move the panel at once. It is still centred at 0.233 s, on its way out at
  // 0.3 s, destroyed between 0.717 and 0.783 s, and the banner is asked for between 0.917 and
  // 0.967 s, when the panel no longer exists to run the request itself.
  StepFrames(14);  // 0.233 s
  EXPECT_NEAR(panel->moveItem->position().y, panel->centerPos->position().y, 1e-3);
  StepFrames(4);  // 0.3 s
  EXPECT_LT(panel->moveItem->position().y, panel->centerPos->position().y - 1) << "sliding out";
  StepFrames(25);  // 0.717 s
  EXPECT_TRUE(handle);
  StepFrames(4);  // 0.783 s
  EXPECT_FALSE(handle);
  EXPECT_EQ(ad->Count("ShowBanner"), 0);
  StepFrames(8);  // 0.917 s
  EXPECT_EQ(ad->Count("ShowBanner"), 0);
  StepFrames(3);  // 0.967 s
  EXPECT_EQ(ad->Count("ShowBanner"), 1);
}

}  // namespace
