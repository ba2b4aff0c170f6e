/*
 * Runs the dialogs that show other games on exit or pause: each opens its views, hides the advert
 * banner and fills its tiles with a random choice of games, then brings the banner back when
 * closed. The two domestic dialogs fetch candidates with a blocking request at each showing, while
 * the overseas one draws on the list its start canvas already holds. The shared base shows and
 * hides the views, filters the fetched list and puts entries on tiles. When no list is to be had,
 * the dialog still opens and its tiles stay as they were.
 */
#include "host/more_games/recommendation_dialogs.h"

#include <algorithm>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/download_caches.h"
#include "platform/base/log.h"
#include "platform/io/app.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(RecommendationDialog)
REGISTER_COMPONENT(ExitWithRecommendedGame, METHOD(Show), METHOD(Hide), METHOD(TopViewInit))
REGISTER_COMPONENT(ExitWithRecommendedGame_AmberyOverseas, METHOD(Show), METHOD(Hide),
                   METHOD(TopViewInit))
REGISTER_COMPONENT(GameOverWithRecommendedGame, METHOD(Show), METHOD(Hide), METHOD(TopViewInit))

namespace {

// Only names the request in the reader's warning; the address fetched is built by AppListUrl and
// has to stay on the same path.
constexpr std::string_view kAppListPath = "/port/api/appList";

// Handles: none once their object is gone.
platform::Ref<GameOverWithRecommendedGame> gameOver;
// Each handle is filled in its dialog's Awake, so Instance() gives null until one has been
// created.
platform::Ref<ExitWithRecommendedGame_AmberyOverseas> overseasExit;
platform::Ref<ExitWithRecommendedGame> domesticExit;

AdSeam::ADType Edition() {
  const AdSeam* m = AdSeam::Instance();
  // Without an AdSeam the edition counts as Ambery, for which the request carries no source id.
  return m ? m->aDType : AdSeam::ADType::Ambery;
}

void Quit() { platform::App::Quit(); }

// The banner asked for again after `delay`, whatever becomes of the dialog meanwhile.
void BannerLater(float delay) {
  MySuperInvoke::Run(delay, [] { AdSeam::StaticShowBanner(); });
}

}  // namespace

// ------------------------------------------------------------------------------ shared

bool RecommendationDialog::isShowing() const { return scaleView && scaleView->isShowing(); }

// The backdrop goes first when showing and last when hiding. Either view may be unset, but
// isShowing() follows the body alone, so a dialog without scaleView never counts as showing.
void RecommendationDialog::ShowViews() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
}

void RecommendationDialog::HideViews() {
  if (scaleView) scaleView->Hide();
  if (BGView) BGView->Hide();
}

std::optional<std::vector<PromotedGame>> RecommendationDialog::FetchCandidates(bool readNum) {
  // Stalls the frame until the reply or a time-out. A refused base gives an empty url and empty
  // text, which then fails in the reader like any bad reply.
  const std::string text = FetchCrossPromotion(AppListUrl("1", Edition()));
  auto list = ReadPromotedList(text, kAppListPath, readNum);
  if (!list) {
    Log::Info("获取数据失败");
    return std::nullopt;
  }
  std::vector<PromotedGame> candidates;
  for (PromotedGame& app : Canvas_Start_Ambery::GetJsonDataList(list->apps)) {
    // Games are told apart by package, not by whole link: "a?id=com.x" and "b?id=com.x" are one
    // game, and the first in server order stays. The package is copied out before the entry is
    // moved into the list.
    const std::string package = PackageOfLink(app.app_link);
    if (std::ranges::none_of(candidates, [&](const PromotedGame& c) {
          return PackageOfLink(c.app_link) == package;
        }))
      candidates.push_back(std::move(app));
  }
  return candidates;
}

void RecommendationDialog::SetDisplayItem(RecommendedGameDisplayItem* item,
                                          const PromotedGame& jsonData) {
  if (!item) return;
  item->ChangeData(jsonData.app_name, jsonData.app_link);
  // The picture arrives in a later step of the routine, after title and link are already on the
  // tile.
  StartRoutine(DownloadImage(jsonData.app_image, item));
}

platform::Routine RecommendationDialog::DownloadImage(
    std::string url, platform::Ref<RecommendedGameDisplayItem> item) {
  // The tile is held by a handle, not a raw pointer, because it may be destroyed while the
  // download is under way.
  return DownloadTilePicture(std::move(url), std::move(item));
}

template <class Entry>
void RecommendationDialog::Fill(const std::vector<Entry>& chosen) {
  // Stops at the shorter of the two lists: with 3 tiles and 2 games, tiles 0 and 1 change. An
  // unset tile uses up its entry, so game i goes to tile i or to none.
  for (std::size_t i = 0; i < displayItems.size() && i < chosen.size(); ++i) {
    RecommendedGameDisplayItem* tile = displayItems[i].get();
    if (!tile) continue;
    // The list type selects the setter at compile time. The template is defined in this source
    // file, so only code here can use it without an explicit instantiation.
    if constexpr (std::is_same_v<Entry, StatisticsGame>)
      tile->SetData(&chosen[i]);
    else
      tile->SetData2(&chosen[i]);
    tile->ShowImageWithAnim();
  }
}

// ------------------------------------------------------------------------------ domestic exit

ExitWithRecommendedGame* ExitWithRecommendedGame::Instance() { return domesticExit.get(); }

void ExitWithRecommendedGame::Awake() {
  if (!domesticExit) domesticExit = this;
}

void ExitWithRecommendedGame::Start() {
  if (backBtn) backBtn->onClick.AddListener(this, &ExitWithRecommendedGame::Hide);
  if (exitBtn) exitBtn->onClick.AddListener(this, [] { Quit(); });
}

void ExitWithRecommendedGame::Show() {
  ShowViews();
  // The banner is dealt with before TopViewInit, which may block for seconds on the request.
  AdSeam::StaticHideBanner();
  TopViewInit();
}

void ExitWithRecommendedGame::TopViewInit() {
  // Passing true makes "num" compulsory: although the number is not used here, a reply without it
  // counts as a failed fetch.
  auto candidates = FetchCandidates(true);
  if (!candidates) return;
  // Replaced only after a successful fetch, so a failure leaves the earlier candidates in place.
  appInfoList = std::move(*candidates);
  Fill(ArrayTools::GetRandomItem(appInfoList, 3));
}

void ExitWithRecommendedGame::Hide() {
  HideViews();
  BannerLater(kBannerDelay);
}

// Not virtual: it hides the base version by name, so a call through a RecommendationDialog pointer
// takes the direct download instead of the cache.
void ExitWithRecommendedGame::SetDisplayItem(RecommendedGameDisplayItem* item,
                                             const PromotedGame& jsonData) {
  if (!item) return;
  item->ChangeData(jsonData.app_name, jsonData.app_link);
  DownloadCachesMgr::Instance()->LoadImage(
      jsonData.app_image, {[item = platform::Ref<RecommendedGameDisplayItem>(item)](auto texture) {
                             // The picture may come after the tile is gone or without a texture;
                             // in both cases nothing is changed.
                             if (item && texture) item->ChangeData(texture);
                           },
                           this});
}

// ------------------------------------------------------------------------------ overseas exit

ExitWithRecommendedGame_AmberyOverseas* ExitWithRecommendedGame_AmberyOverseas::Instance() {
  return overseasExit.get();
}

void ExitWithRecommendedGame_AmberyOverseas::Awake() {
  if (!overseasExit) overseasExit = this;
}

void ExitWithRecommendedGame_AmberyOverseas::Start() {
  if (backBtn)
    backBtn->onClick.AddListener(this, [this] {
      // Back closes the dialog 0.3 s after the press, whereas a direct call of Hide() closes it at
      // once.
      MySuperInvoke::Run(kBackDelay, {this, &ExitWithRecommendedGame_AmberyOverseas::Hide});
    });
  if (exitBtn) exitBtn->onClick.AddListener(this, [] { Quit(); });
  for (platform::Button* more : {moreGameBtn.get(), moreGameBtn2.get()})
    if (more)
      more->onClick.AddListener(this, [] {
        // The canvas is looked up at the click, not at Start, so one created later is found and a
        // missing one makes the click do nothing.
        if (Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance())
          c->ShowMoreGameView2();
      });
  // Starting state: the first more-games button and quit are visible, the second is hidden. The
  // second has its listener already, so showing it later is enough.
  GameObjectTools::SetActive(moreGameBtn2.get(), false);
  GameObjectTools::SetActive(moreGameBtn.get(), true);
  GameObjectTools::SetActive(exitBtn.get(), true);
}

void ExitWithRecommendedGame_AmberyOverseas::Show() {
  ShowViews();
  TopViewInit();
  AdSeam::StaticHideBanner();
}

void ExitWithRecommendedGame_AmberyOverseas::TopViewInit() {
  const Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance();
  const std::vector<StatisticsGame>* list = c ? c->GetAppDataList() : nullptr;
  // No request is made here: without a canvas or a list the tiles keep what they had.
  if (!list) return;
  Fill(ArrayTools::GetRandomItem(*list, 3));
}

void ExitWithRecommendedGame_AmberyOverseas::Hide() {
  HideViews();
  // The banner comes back through the canvas, not through BannerLater; without a canvas it is not
  // asked for here.
  if (Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance()) c->ShowBanner();
}

// ------------------------------------------------------------------------------ game over

GameOverWithRecommendedGame* GameOverWithRecommendedGame::Instance() { return gameOver.get(); }

void GameOverWithRecommendedGame::Awake() {
  if (!gameOver) gameOver = this;
}

void GameOverWithRecommendedGame::Start() {
  if (backBtn) backBtn->onClick.AddListener(this, &GameOverWithRecommendedGame::Hide);
}

void GameOverWithRecommendedGame::Show() {
  // Counted before anything else, so a showing whose fetch fails counts too.
  ++showCalls;
  ShowViews();
  AdSeam::StaticHideBanner();
  TopViewInit();
}

void GameOverWithRecommendedGame::TopViewInit() {
  // Here "num" is not required, so a list without it is accepted. The candidates are local and not
  // kept after the tiles are filled.
  auto candidates = FetchCandidates(false);
  if (!candidates) return;
  Fill(ArrayTools::GetRandomItem(*candidates, static_cast<int>(displayItems.size())));
}

void GameOverWithRecommendedGame::Hide() {
  HideViews();
  // Listeners run after the views were told to hide and before the banner's delay starts. Nothing
  // checks whether the dialog was open, so a repeated Hide() raises the event again.
  closeEvent.Invoke();
  BannerLater(kBannerDelay);
}

}  // namespace game
