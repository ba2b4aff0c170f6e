// The two more-games views a start canvas creates in one of its slots: the domestic view
// `RecommendedGameListCtrl` (a top row and a scrolling grid of the canvas's two lists) and the
// overseas panel `RecommendedGameListCtrl_AmberyOverseas` (slides in over a dark backdrop with
// the canvas's statistics list). Each is filled once when first shown and destroys itself when
// closed; a second opening builds a fresh view.
//
//   canvas->ShowMoreGameView1();   // creates the view under slot 1 and calls its Show()
//
// Pictures load one tile at a time in list order (the top row first): each tile's reveal
// starts the next. A new chain (a generation number) silently ends an older one, and a chain
// stops at a tile whose picture never comes (an empty address); later tiles keep waiting.
// A destroyed view gets no callback.
#pragma once

#include <string>
#include <vector>

#include "host/more_games/promo_tiles.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class ViewItemDisplay;
using TileRefs = std::vector<platform::Ref<RecommendedGameDisplayItem>>;

// The height of the domestic grid and the extra height of its scroll content for n entries:
// landscape round(ceil(n / 6) x 145) and 589; portrait round(r x ceil(n / 4)) and 1200, r 210
// in Fenwick and 251.4 otherwise.
struct DomesticGridSize {
  int height = 0, extra = 0;
};
DomesticGridSize DomesticGrid(int n, bool landscape, bool fenwick);
// The overseas panel's scroll content height for n entries of which `top` fill the top row:
// base + rows x 135 x 1.32 with rows = ceil((n - top) / 4) and base 1005, or on a screen at
// least as wide as high rows = ceil((n - top) / 6) and base 400; rows never below 0.
float OverseasContentHeight(int n, int top, bool wideScreen);

// Shared by both views: the picture chain over `displayItemList`.
class MoreGamesChain : public platform::Behaviour {
  COMPONENT(MoreGamesChain, platform::Behaviour)

 public:
  TileRefs displayItemList;  // tiles in picture-loading order (never cleared)
  int imageIndex = 0;        // next tile whose picture loads
  int chuShiHuaXuHao = 0;    // generation of the loading chain

  // The picture of tile `imageIndex`; once it shows, while the generation is still the one of
  // this step, the next.
  void ShowNextImage();

 protected:
  // The generation + 1 and the chain from the first tile.
  void RestartChain();
  // Badges from `markNew` in the picture group of up to `count` distinct random tiles.
  static void AddBadges(const platform::GameObject* markNew, const TileRefs& tiles, int count);
};

class RecommendedGameListCtrl : public MoreGamesChain {
  COMPONENT(RecommendedGameListCtrl, MoreGamesChain)

 public:
  static constexpr float kDestroyDelay = 0.5f;  // after Hide
  static constexpr float kBannerDelay = 0.1f;   // after the destroy

  // --- scene content
  platform::Ref<ViewItemDisplay> BGView, scaleView;  // scaleView optional
  platform::Ref<platform::Button> backBtn;
  TileRefs topViewItems;
  platform::Ref<platform::GameObject> itemPrefab, markNew;
  platform::Ref<platform::RectTransform> subViewContent, ScrollViewContent;
  bool IsH = false;  // landscape layout

  // --- state
  bool isShow = false;  // open (the back key closes it first)

  // The first created that still lives; none once its object is gone.
  static RecommendedGameListCtrl* Instance();

  void Show();
  void Test();  // opens like Show without setting isShow
  void TopViewInit();
  void SubViewInit();
  // Hides both views, destroys the view 0.5 s later and asks for the banner 0.1 s after that.
  void Hide();
  // A direct download of the picture into the tile (nothing calls it).
  platform::Routine DownloadImage(std::string url, platform::Ref<RecommendedGameDisplayItem> item);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool isInit_ = false;
};

class RecommendedGameListCtrl_AmberyOverseas : public MoreGamesChain {
  COMPONENT(RecommendedGameListCtrl_AmberyOverseas, MoreGamesChain)

 public:
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kBackDelay = 0.25f;

  // --- scene content
  platform::Ref<platform::Button> backBtn;
  platform::Ref<platform::GameObject> BG;  // the dark backdrop
  platform::Ref<platform::Transform> moveItem, centerPos, outScreenPos,
      rightPos;  // rightPos unused
  TileRefs topViewItems;
  platform::Ref<platform::GameObject> itemPrefab, markNew;
  platform::Ref<platform::RectTransform> subViewContent, ScrollViewContent;
  bool IsIos = false;   // fixed-height layout
  bool IsHeng = false;  // landscape
  bool isInit = false;

  // Without a list (or an empty one) the panel destroys itself; else it slides in over the
  // backdrop with the banner hidden, filled the first time.
  void Show();
  void ShowItem(const std::vector<StatisticsGame>& appInfos);
  // Slides out, then the backdrop off, the panel destroyed and the banner asked for.
  void Hide();
  void Editor() {}

 protected:
  void Start() override;
};

}  // namespace game
