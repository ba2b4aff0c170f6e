// The dialogs that offer the publisher's other games when the player leaves or pauses:
//
//   ExitWithRecommendedGame                 domestic exit: 3 games fetched at each showing, back,
//   quit ExitWithRecommendedGame_AmberyOverseas  overseas exit: 3 games of the overseas canvas's
//   list,
//                                           back, quit and a more-games button
//   GameOverWithRecommendedGame             domestic pause: as many games as tiles, back
//
//   if (auto* d = ExitWithRecommendedGame::Instance()) d->Show();
//
// Each keeps the first created that still lives as `Instance()` (a destroyed one leaves the slot
// to the next created) and tells the start canvases through `isShowing()` (its body's flag) that
// the banner must stay hidden. Showing hides the banner; closing asks for it again 0.5 s later
// (domestic) or through the overseas canvas (0.2 s). The domestic fetches are one blocking GET
// of "/port/api/appList?type=1" with the edition's source id; a failed one logs "获取数据失败" and
// keeps the tiles. Games already installed are never offered, and each game at most once.
#pragma once

#include <string>
#include <vector>

#include "host/more_games/more_games_buttons.h"
#include "host/more_games/promo_tiles.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}

namespace game {

class ViewItemDisplay;

// What the three dialogs share: backdrop, body and tiles.
class RecommendationDialog : public platform::Behaviour {
  COMPONENT(RecommendationDialog, platform::Behaviour)

 public:
  platform::Ref<ViewItemDisplay> BGView, scaleView;
  platform::Ref<platform::Button> backBtn;
  TileRefs displayItems;

  // The body shows (or is showing).
  bool isShowing() const;
  // The entry's title and link on the tile, its picture downloaded directly (nothing calls it).
  void SetDisplayItem(RecommendedGameDisplayItem* item, const PromotedGame& jsonData);
  platform::Routine DownloadImage(std::string url, platform::Ref<RecommendedGameDisplayItem> item);

 protected:
  void ShowViews();
  void HideViews();
  // The entries of a cross-promotion list of the server that are not installed, each package
  // once; none (logged "获取数据失败") when the fetch or its read failed.
  static std::optional<std::vector<PromotedGame>> FetchCandidates(bool readNum);
  // Tile i with chosen entry i, its picture revealed; later tiles keep what they showed.
  template <class Entry>
  void Fill(const std::vector<Entry>& chosen);
};

class ExitWithRecommendedGame : public RecommendationDialog {
  COMPONENT(ExitWithRecommendedGame, RecommendationDialog)

 public:
  static constexpr float kBannerDelay = 0.5f;

  platform::Ref<platform::Button> exitBtn;

  static ExitWithRecommendedGame* Instance();
  void Show();
  void Hide();
  void TopViewInit();
  // The entry's title and link on the tile, its picture through the cache while this lives.
  void SetDisplayItem(RecommendedGameDisplayItem* item, const PromotedGame& jsonData);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<PromotedGame> appInfoList;  // the candidates of the last fetch
};

class ExitWithRecommendedGame_AmberyOverseas : public RecommendationDialog {
  COMPONENT(ExitWithRecommendedGame_AmberyOverseas, RecommendationDialog)

 public:
  static constexpr float kBackDelay = 0.3f;

  platform::Ref<platform::Button> exitBtn, moreGameBtn, moreGameBtn2;  // moreGameBtn2 optional

  static ExitWithRecommendedGame_AmberyOverseas* Instance();
  void Show();
  void Hide();
  void TopViewInit();

 protected:
  void Awake() override;
  void Start() override;
};

class GameOverWithRecommendedGame : public RecommendationDialog {
  COMPONENT(GameOverWithRecommendedGame, RecommendationDialog)

 public:
  static constexpr float kBannerDelay = 0.5f;

  platform::Event<> closeEvent;  // raised at every Hide
  int showCalls = 0;             // how often Show() was asked for

  static GameOverWithRecommendedGame* Instance();
  void Show();
  void Hide();
  void TopViewInit();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
