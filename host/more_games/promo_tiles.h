// The tiles of the publisher's other games: a picture, a title and a press that opens the game's
// store page or downloads it through the host.
//
//   tile->SetData2(&entry);                 // a cross-promotion entry: title, address, link, flag
//   tile->ShowImageWithAnim({this, [this] { Next(); }});  // picture from the cache, then Next
//
// `RecommendedGameDisplayItem` is the tile of the more-games views, buttons and dialogs. Its
// picture comes through the scene's picture cache (`DownloadCachesMgr`); the tile shows its
// waiting indicator until then. Only the answer to the latest request counts, and only while the
// tile still holds that address: a stale picture (the tile was refilled or asked again) is
// dropped without a trace. A failed download keeps the picture the tile had but still finishes
// the reveal, so a chain of tiles goes on past it. An empty address never answers: the chain
// stops there.
//
// A press goes through the start canvas of the edition, whose store links are checked
// (`IsAllowedStoreLink`). `RecommendedGameDisplayItem_AmberyOverseas` is the simple tile of the
// scene content: its press sends its link to the host as "ShowNewGame", checked the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/execution.h"
#include "host/adverts/ad_manager.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/image/texture.h"

namespace platform {
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class RecommendedGameDisplayItem : public platform::Behaviour {
  COMPONENT(RecommendedGameDisplayItem, platform::Behaviour)

 public:
  static constexpr float kRevealTime = 0.7f;  // the picture's fade-in

  // --- scene content
  platform::Ref<platform::Image> image;           // the game's picture
  platform::Ref<platform::Image> yuanJiao;        // the rounded frame over it
  platform::Ref<platform::Text> txt;              // the title
  platform::Ref<platform::Transform> imagePack;   // the group holding the picture (it wobbles)
  platform::Ref<platform::GameObject> waitImage;  // on while the picture is awaited
  std::vector<platform::Ref<platform::GameObject>> finMarkArray;  // on once the picture is in

  // --- the game shown
  std::string link;      // passed on when pressed
  std::string app_code;  // statistics entries only
  std::string ios_id;    // download flag: "2" (domestic editions also "1") asks for a download

  // A statistics entry: title, picture address, link "app_url", app code (when present), flag
  // "tag_name"; then hidden. Nothing for none.
  void SetData(const StatisticsGame* entry);
  // A cross-promotion entry: title, picture address, link "app_link", flag from "is_recommend"
  // ("1" becomes "2"); then hidden. Nothing for none.
  void SetData2(const PromotedGame* entry);
  void ChangeData(const std::string& appName, const std::string& newLink);
  // The picture: a sprite over the whole texture, pivot at its lower left corner.
  void ChangeData(const std::shared_ptr<platform::Texture2D>& texture);
  void SetImageUrl(const std::string& url) { imageUrl_ = url; }
  const std::string& imageUrl() const { return imageUrl_; }

  // Loads the picture and reveals it; `action` (when given) runs once it shows, and replaces
  // whatever an earlier call asked for.
  void ShowImageWithAnim(Action action = {});
  void ShowWait();
  // Waiting indicator, picture group and title off; the tile lets presses through.
  void Hide();
  // One wobble of the picture group; a running one ends at once first.
  void RotateAnim();
  // The game's store page or its download, through the edition's start canvas.
  void Click();

 protected:
  void Start() override;

 private:
  void Shown(const std::string& url, unsigned request,
             const std::shared_ptr<platform::Texture2D>& texture);

  std::string imageUrl_;
  Action shownEvent_;     // the one listener of the reveal
  unsigned request_ = 0;  // the latest picture request; earlier answers are stale
};

// The simple tile whose title and link are scene content; its press asks the host for the
// store page ("ShowNewGame").
class RecommendedGameDisplayItem_AmberyOverseas : public platform::Behaviour {
  COMPONENT(RecommendedGameDisplayItem_AmberyOverseas, platform::Behaviour)

 public:
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Text> txt;
  std::string link;

  void ChangeData(const std::shared_ptr<platform::Texture2D>& texture);
  void ChangeData(const std::string& appName, const std::string& newLink);
  void Click();

 protected:
  void Start() override;
};

// Two build constants nothing reads.
struct AppInfo {
  static constexpr CompanyType companyType = CompanyType::Corvane;
  static constexpr std::string_view appId = "com.example.carservice";
  // The platform's package identifier of this app (logged).
  static std::string PackName();
};

// The picture of a tile: a sprite over the whole texture, pivot at its lower left corner.
void SetWholePicture(platform::Image* image, const std::shared_ptr<platform::Texture2D>& texture);

// A direct download (no cache) of the picture into the tile, while the tile lives; a failed one
// is logged and changes nothing. Start it on the component that owns the request.
platform::Routine DownloadTilePicture(std::string url,
                                      platform::Ref<RecommendedGameDisplayItem> item);

}  // namespace game
