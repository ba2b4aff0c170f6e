/*
 * Fills, loads and reveals the tiles of other games and passes on their presses. Setting an entry
 * stores its texts and hides the tile. ShowImageWithAnim then asks the picture cache, and the
 * answer arrives in Shown, which reveals the tile and runs the caller's action. The address and
 * the request number held by the tile decide whether an answer still counts. A press uses the link
 * and the flag stored when the tile was filled.
 */
#include "host/more_games/promo_tiles.h"

#include "foundation/utilities/object_tools.h"
#include "host/adverts/ad_host.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/download_caches.h"
#include "platform/base/log.h"
#include "platform/core/http_service.h"
#include "platform/image/http_image.h"
#include "platform/image/sprite.h"
#include "platform/io/app.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;
using platform::Texture2D;

REGISTER_COMPONENT(RecommendedGameDisplayItem, METHOD(ShowWait), METHOD(Hide), METHOD(RotateAnim),
                   METHOD(Click), METHOD(SetImageUrl))
REGISTER_COMPONENT(RecommendedGameDisplayItem_AmberyOverseas, METHOD(Click))

namespace {

void SetTitle(platform::Text* text, const std::string& title) {
  if (text) text->SetText(title);
}

// The tile's button calls `click` on the tile; a tile without one is only never pressed.
template <class Tile>
void WireButton(Tile* tile) {
  if (auto* button = tile->gameObject()->template GetComponent<platform::Button>())
    button->onClick.AddListener(tile, &Tile::Click);
}

}  // namespace

void SetWholePicture(platform::Image* image, const std::shared_ptr<Texture2D>& texture) {
  if (!image || !texture) return;
  const platform::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
  image->SetSprite(platform::Sprite::Create(texture, whole, {0, 0}));
}

// Both arguments are taken by value because the routine outlives the call: while it is suspended,
// a reference to the caller's string could dangle.
platform::Routine DownloadTilePicture(std::string url,
                                      platform::Ref<RecommendedGameDisplayItem> item) {
  platform::HttpRequest request = platform::Http().Download(url);
  auto done = platform::WaitUntilDone(request);
  co_await done;
  auto texture = Texture2D::Create();
  if (platform::Status s = platform::DecodeDownload(request.response(), *texture); !s) {
    Log::Warning("Tile picture: " + url + ": " + s.error());
    co_return;
  }
  // The tile may have been destroyed during the wait, so the reference is tested only now.
  if (item) item->ChangeData(texture);
}

// ------------------------------------------------------------------------------ the tile

void RecommendedGameDisplayItem::Start() {
  for (const auto& mark : finMarkArray) GameObjectTools::SetActive(mark.get(), false);
  WireButton(this);
}

void RecommendedGameDisplayItem::SetData(const StatisticsGame* entry) {
  if (!entry) return;
  SetTitle(txt.get(), entry->app_name);
  imageUrl_ = entry->app_image;
  link = entry->app_url;
  // An entry without a code leaves the earlier `app_code` in place.
  if (entry->app_code) app_code = *entry->app_code;
  ios_id = entry->tag_name;
  // Hiding does not cancel a load in progress. Its answer is dropped in Shown if the address has
  // changed, but still counts if the new entry has the same one.
  Hide();
}

void RecommendedGameDisplayItem::SetData2(const PromotedGame* entry) {
  if (!entry) return;
  SetTitle(txt.get(), entry->app_name);
  imageUrl_ = entry->app_image;
  link = entry->app_link;
  ios_id = DownloadFlagOfRecommend(entry->is_recommend);
  Hide();
}

// Changes title and link only; the picture address and the download flag stay as they were.
void RecommendedGameDisplayItem::ChangeData(const std::string& appName,
                                            const std::string& newLink) {
  SetTitle(txt.get(), appName);
  link = newLink;
}

void RecommendedGameDisplayItem::ChangeData(const std::shared_ptr<Texture2D>& texture) {
  SetWholePicture(image.get(), texture);
}

void RecommendedGameDisplayItem::ShowWait() { GameObjectTools::SetActive(waitImage.get(), true); }

void RecommendedGameDisplayItem::Hide() {
  GameObjectTools::SetActive(waitImage.get(), false);
  GameObjectTools::SetActive(imagePack.get(), false);
  GameObjectTools::SetActive(txt.get(), false);
  MyUGUI::Ray(transform(), false);
}

void RecommendedGameDisplayItem::ShowImageWithAnim(Action action) {
  // The action, the request number and the copy of the address are all in place before the cache
  // is asked, so the answer finds them however soon it comes.
  shownEvent_ = std::move(action);
  GameObjectTools::SetActive(waitImage.get(), true);
  GameObjectTools::SetActive(imagePack.get(), false);
  GameObjectTools::SetActive(txt.get(), false);
  const unsigned request = ++request_;
  const std::string url = imageUrl_;
  DownloadCachesMgr::Instance()->LoadImage(
      url,
      {[this, url, request](std::shared_ptr<Texture2D> texture) { Shown(url, request, texture); },
       this});
}

// After two calls of ShowImageWithAnim `request_` is 2, so an answer carrying 1 is ignored. A
// dropped answer leaves `shownEvent_` untouched, still waiting for one that counts.
void RecommendedGameDisplayItem::Shown(const std::string& url, unsigned request,
                                       const std::shared_ptr<Texture2D>& texture) {
  // A newer request, or a refill with another game, makes this answer stale.
  if (request != request_ || url != imageUrl_) return;
  if (texture) ChangeData(texture);  // a failed download keeps the picture there was
  GameObjectTools::SetActive(waitImage.get(), false);
  GameObjectTools::SetActive(imagePack.get(), true);
  GameObjectTools::SetActive(txt.get(), true);
  MyUGUI::FadeImmediate(transform(), 1);
  if (yuanJiao) yuanJiao->SetAlpha(1);
  if (image) {
    // A fade still running would keep writing the alpha, so it is stopped before the picture
    // starts again from 0.
    platform::Tweens::Kill(image.get());
    image->SetAlpha(0);
    platform::Tweens::Fade(image.get(), 1, kRevealTime);
  }
  MyUGUI::Ray(transform(), true);
  // One-shot: taken out before it runs, so a repeated answer cannot advance a chain twice.
  Action shown = std::move(shownEvent_);
  // Emptied explicitly because a moved-from object need not be empty. Doing it before the call
  // keeps a new action, set from inside `shown`, from being wiped.
  shownEvent_ = {};
  // Runs as the fade starts, not when it ends, so the next tile of a chain can load during the 0.7
  // s.
  shown();
  for (const auto& mark : finMarkArray) GameObjectTools::SetActive(mark.get(), true);
}

void RecommendedGameDisplayItem::RotateAnim() {
  if (!imagePack) return;
  // Finishing the running wobble first lets the new one start from the resting angle instead of a
  // tilted one.
  platform::Tweens::Complete(imagePack.get());
  platform::Tweens::PunchRotation(imagePack.get(), {0, 0, 20}, 1, 4, 5)
      .SetEase(platform::Ease::Linear);
}

// The domestic canvas is tried first, and with neither canvas present a press does nothing. Flags
// are compared as text: "1" asks for a download in the domestic branch but goes to
// ClickNewGameIcon in the overseas one.
void RecommendedGameDisplayItem::Click() {
  if (Canvas_Start_Ambery::Instance()) {
    if (ios_id == "2" || ios_id == "1")
      Canvas_Start_Ambery::DownloadGame(link);
    else
      Canvas_Start_Ambery::ClickNewGameIcon(link);
  } else if (Canvas_Start_Ambery_overseas::Instance()) {
    if (ios_id == "2")
      Canvas_Start_Ambery_overseas::DownloadGame(link);
    else
      Canvas_Start_Ambery_overseas::ClickNewGameIcon(link);
  }
}

// ------------------------------------------------------------------------------ simple tile

void RecommendedGameDisplayItem_AmberyOverseas::Start() { WireButton(this); }

void RecommendedGameDisplayItem_AmberyOverseas::ChangeData(
    const std::shared_ptr<Texture2D>& texture) {
  SetWholePicture(image.get(), texture);
}

void RecommendedGameDisplayItem_AmberyOverseas::ChangeData(const std::string& appName,
                                                           const std::string& newLink) {
  SetTitle(txt.get(), appName);
  link = newLink;
}

// Needs no start canvas, unlike the other tile, and has no download case.
void RecommendedGameDisplayItem_AmberyOverseas::Click() {
  ADManager::SendStoreLink(ADManager::kShowNewGame, link);
}

// ------------------------------------------------------------------------------ constants

std::string AppInfo::PackName() {
  std::string id = platform::App::PackageId();
  Log::Info("AppInfo PackName:" + id);
  return id;
}

}  // namespace game
