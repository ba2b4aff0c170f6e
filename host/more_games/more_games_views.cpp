/*
 * Fills and runs the two more-games views. Opening one puts entries of its start canvas into the
 * fixed top-row tiles, creates grid tiles from a template for the others and queues both kinds in
 * `displayItemList`. The chain then loads pictures one after another: a tile's reveal callback
 * advances `imageIndex` and asks for the next. Loading follows the queue, so the top row has to be
 * queued before the grid. Closing takes the view off the screen, destroys its object and asks for
 * the banner.
 */
#include "host/more_games/more_games_views.h"

#include <algorithm>
#include <cmath>

#include "foundation/services/ad_seam.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "host/editions/start_canvases.h"
#include "platform/base/log.h"
#include "platform/core/screen.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::GameObject;
using platform::RectTransform;

REGISTER_COMPONENT(MoreGamesChain, METHOD(ShowNextImage))
REGISTER_COMPONENT(RecommendedGameListCtrl, METHOD(Show), METHOD(Test), METHOD(TopViewInit),
                   METHOD(SubViewInit), METHOD(Hide))
REGISTER_COMPONENT(RecommendedGameListCtrl_AmberyOverseas, METHOD(Show), METHOD(Hide),
                   METHOD(Editor))

namespace {

constexpr const char* kNoData = "获取数据失败";

platform::Ref<RecommendedGameListCtrl> domesticView;  // none once its object is gone

bool IsFenwick() {
  const AdSeam* m = AdSeam::Instance();
  return m && m->aDType == AdSeam::ADType::Fenwick;
}

// A new grid tile from the template under the grid; none (logged) when the template has no tile.
RecommendedGameDisplayItem* NewGridTile(const GameObject* prefab, RectTransform* parent) {
  GameObject* go = GameObjectTools::CreateEntity(prefab, parent);
  if (!go) return nullptr;
  auto* tile = go->GetComponent<RecommendedGameDisplayItem>();
  if (!tile) Log::Warning("More games: the tile template '" + go->name() + "' has no tile");
  return tile;
}

// The content keeps its width and takes the height.
void SetHeight(RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

// The divisors are floating point so that a partly filled row counts as a whole one. For 13
// entries landscape gives ceil(2.17) = 3 rows and 435; portrait gives 4 rows, which is 840 in
// Fenwick and otherwise 1005.6, rounded to 1006.
DomesticGridSize DomesticGrid(int n, bool landscape, bool fenwick) {
  if (landscape) return {static_cast<int>(std::lround(std::ceil(n / 6.0) * 145)), 589};
  const double row = fenwick ? 210 : 251.4;
  return {static_cast<int>(std::lround(row * std::ceil(n * 0.25))), 1200};
}

// Only entries beyond the top row need grid rows. On a narrow screen 20 entries with 4 on top
// leave 16, so 4 rows and 1005 + 4 x 178.2 = 1717.8. With fewer entries than top slots the row
// count could go negative; the max then leaves the bare base height.
float OverseasContentHeight(int n, int top, bool wideScreen) {
  const double rows = wideScreen ? std::ceil((n - top) / 6.0) : std::ceil((n - top) * 0.25);
  const double base = wideScreen ? 400 : 1005;
  return static_cast<float>(base + std::max(rows, 0.0) * 135 * 1.32);
}

// ------------------------------------------------------------------------------ the chain

void MoreGamesChain::ShowNextImage() {
  if (imageIndex < 0 || imageIndex >= static_cast<int>(displayItemList.size())) return;
  RecommendedGameDisplayItem* tile = displayItemList[imageIndex].get();
  if (!tile) return;  // a tile destroyed by other code ends the chain
  // The callback keeps its own copy of the generation to tell whether its chain is still current.
  // Without that check a callback from before a restart would also advance `imageIndex`, and tiles
  // would be skipped.
  const int generation = chuShiHuaXuHao;
  tile->ShowImageWithAnim(Action(this, [this, generation] {
    if (generation != chuShiHuaXuHao) return;
    ++imageIndex;
    ShowNextImage();
  }));
}

// The generation goes up before the first request, so callbacks still pending from the earlier
// chain find a different number and do nothing.
void MoreGamesChain::RestartChain() {
  imageIndex = 0;
  ++chuShiHuaXuHao;
  ShowNextImage();
}

void MoreGamesChain::AddBadges(const GameObject* markNew, const TileRefs& tiles, int count) {
  if (!markNew) return;
  for (const auto& tile : ArrayTools::GetRandomItem(tiles, count))
    if (tile && tile->imagePack) GameObjectTools::CreateEntity(markNew, tile->imagePack.get());
}

// ------------------------------------------------------------------------------ domestic

RecommendedGameListCtrl* RecommendedGameListCtrl::Instance() { return domesticView.get(); }

void RecommendedGameListCtrl::Awake() {
  // Claims the shared reference only while it is empty. A view that awakes while another holds it
  // is not registered later, as nothing else assigns it.
  if (!domesticView) domesticView = this;
}

void RecommendedGameListCtrl::Start() {
  if (backBtn) backBtn->onClick.AddListener(this, &RecommendedGameListCtrl::Hide);
}

void RecommendedGameListCtrl::Show() {
  Test();
  isShow = true;
}

void RecommendedGameListCtrl::Test() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
  if (isInit_) return;
  // Set before the fill, so opening again only shows the two views and does not add a second set
  // of tiles.
  isInit_ = true;
  TopViewInit();
}

// Pairs entries with the fixed slots until either runs out: 3 entries for 4 slots fill and queue
// the first 3. It ends in SubViewInit, which queues the grid behind them and starts the chain.
void RecommendedGameListCtrl::TopViewInit() {
  const Canvas_Start_Ambery* canvas = Canvas_Start_Ambery::Instance();
  if (!canvas) {
    Log::Info(kNoData);
    return;
  }
  const auto& list = canvas->topAppDataList;
  for (std::size_t i = 0; i < list.size() && i < topViewItems.size(); ++i) {
    if (RecommendedGameDisplayItem* tile = topViewItems[i].get()) tile->SetData2(&list[i]);
    displayItemList.push_back(topViewItems[i]);
  }
  SubViewInit();
}

void RecommendedGameListCtrl::SubViewInit() {
  const Canvas_Start_Ambery* canvas = Canvas_Start_Ambery::Instance();
  if (!canvas) {
    Log::Info(kNoData);
    return;
  }
  const auto& list = canvas->subAppDataList;
  const DomesticGridSize grid = DomesticGrid(static_cast<int>(list.size()), IsH, IsFenwick());
  if (RectTransform* content = subViewContent.get()) {
    SetHeight(content, static_cast<float>(grid.height));
    // Minus half the height, by integer division: a grid of 435 is placed at -217.
    content->SetAnchoredPosition({0, static_cast<float>(-(grid.height / 2))});
  }
  SetHeight(ScrollViewContent.get(), static_cast<float>(grid.height + grid.extra));

  TileRefs gridTiles;
  if (!itemPrefab && !list.empty()) Log::Warning("RecommendedGameListCtrl: no tile template");
  for (const PromotedGame& entry : list) {
    if (!itemPrefab) break;
    RecommendedGameDisplayItem* tile = NewGridTile(itemPrefab.get(), subViewContent.get());
    if (!tile) continue;
    // SetData2 also hides the tile, so it has to run before the chain reaches the tile and reveals
    // it.
    tile->SetData2(&entry);
    if (IsH) tile->transform()->SetLocalScale({0.667f, 0.667f, 0.667f});
    displayItemList.push_back(tile);
    gridTiles.push_back(tile);
  }
  RestartChain();
  AddBadges(markNew.get(), topViewItems, 4);
  AddBadges(markNew.get(), gridTiles, 6);
}

void RecommendedGameListCtrl::Hide() {
  if (scaleView) scaleView->Hide();
  isShow = false;
  if (BGView) BGView->Hide();
  // The destroy is tied to the view and lapses if the object is gone earlier; the banner request
  // below is tied to nothing and still runs.
  MySuperInvoke::Run(kDestroyDelay,
                     Action(this, [this] { GameObjectTools::Destroy(gameObject()); }));
  // Not the view's: it is gone by then.
  MySuperInvoke::Run(kDestroyDelay + kBannerDelay, [] { AdSeam::StaticShowBanner(); });
}

platform::Routine RecommendedGameListCtrl::DownloadImage(
    std::string url, platform::Ref<RecommendedGameDisplayItem> item) {
  return DownloadTilePicture(std::move(url), std::move(item));
}

// ------------------------------------------------------------------------------ overseas

void RecommendedGameListCtrl_AmberyOverseas::Start() {
  if (backBtn)
    backBtn->onClick.AddListener(this, [this] {
      MySuperInvoke::Run(kBackDelay, {this, &RecommendedGameListCtrl_AmberyOverseas::Hide});
    });
}

void RecommendedGameListCtrl_AmberyOverseas::Show() {
  const Canvas_Start_Ambery_overseas* canvas = Canvas_Start_Ambery_overseas::Instance();
  const std::vector<StatisticsGame>* list = canvas ? canvas->GetAppDataList() : nullptr;
  // Checked before anything is changed, so a panel with nothing to offer goes away without
  // touching the banner or the backdrop.
  if (!list || list->empty()) {
    GameObjectTools::Destroy(gameObject());
    return;
  }
  AdSeam::StaticHideBanner();
  GameObjectTools::SetActive(BG.get(), true);
  if (moveItem) {
    MyUGUI::FadeWithRay(moveItem.get(), 1);
    // The jump gives the slide its starting point. Without `outScreenPos` the panel moves from
    // wherever it stands, and without `centerPos` it does not slide.
    if (outScreenPos) moveItem->SetPosition(outScreenPos->position());
    if (centerPos)
      platform::Tweens::Move(moveItem.get(), centerPos->position(), kSlideTime)
          .SetEase(platform::Ease::OutBack);
  }
  if (isInit) return;
  isInit = true;
  ShowItem(*list);
}

void RecommendedGameListCtrl_AmberyOverseas::ShowItem(const std::vector<StatisticsGame>& appInfos) {
  MethodExtensionForTransform::DestoryAllChild(subViewContent.get());
  const int n = static_cast<int>(appInfos.size());
  const int t = static_cast<int>(topViewItems.size());
  // Holds only slots that received an entry, so that no badge lands on an unused one.
  TileRefs filledTop;
  for (int i = 0; i < t && i < n; ++i) {
    if (RecommendedGameDisplayItem* tile = topViewItems[i].get()) {
      tile->SetData(&appInfos[i]);
      filledTop.push_back(tile);
    }
    displayItemList.push_back(topViewItems[i]);
  }
  int end = n;
  if (IsIos) {
    // The fixed height goes with a limited grid. With 4 top slots, 20 entries and landscape, `end`
    // is 4 + 7 = 11, so entries 4 to 10 become grid tiles and the rest are left out.
    end = std::min(n, t + (IsHeng ? 7 : 8));
    SetHeight(ScrollViewContent.get(), 1024);
  } else {
    const bool wide = platform::Screen::width() >= platform::Screen::height();
    SetHeight(ScrollViewContent.get(), OverseasContentHeight(n, t, wide));
  }
  if (ScrollViewContent) ScrollViewContent->SetLocalPosition({0, 0, 0});

  TileRefs gridTiles;
  if (!itemPrefab && end > t)
    Log::Warning("RecommendedGameListCtrl_AmberyOverseas: no tile template");
  for (int i = t; i < end && itemPrefab; ++i) {
    RecommendedGameDisplayItem* tile = NewGridTile(itemPrefab.get(), subViewContent.get());
    if (!tile) continue;
    tile->SetData(&appInfos[i]);
    displayItemList.push_back(tile);
    gridTiles.push_back(tile);
  }
  AddBadges(markNew.get(), filledTop, 4);
  AddBadges(markNew.get(), gridTiles, 2);
  RestartChain();
}

void RecommendedGameListCtrl_AmberyOverseas::Hide() {
  // The last steps, shared by the slide and the immediate close below. Destroying the object comes
  // last because the steps before it still use the panel's members.
  auto closed = [this] {
    GameObjectTools::SetActive(BG.get(), false);
    if (moveItem) MyUGUI::FadeWithRay(moveItem.get(), 0, 0);
    if (Canvas_Start_Ambery_overseas* canvas = Canvas_Start_Ambery_overseas::Instance())
      canvas->ShowBanner();
    GameObjectTools::Destroy(gameObject());
  };
  if (!moveItem || !centerPos || !outScreenPos) return closed();
  // Starts the slide from the centre even if the opening slide had not arrived there yet.
  moveItem->SetPosition(centerPos->position());
  platform::Tweens::Move(moveItem.get(), outScreenPos->position(), kSlideTime)
      .SetEase(platform::Ease::OutExpo)
      .OnComplete(closed, this);
}

}  // namespace game
