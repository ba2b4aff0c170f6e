/*
 * Requests a fixed set of pictures through the picture cache and shows, on screen and in the log,
 * how each one arrived. Load goes through the tiles in order and hands LoadImage a callback, which
 * works out the outcome from the picture it gets and from loading_. Show then turns that outcome
 * into a sprite, a line of text and, for final outcomes, a log entry. One index ties a path, its
 * tile and its line together, so the three arrays must keep the same order.
 */
#include "content/checks/host/more_games/picture_cache_check.h"

#include <string>
#include <utility>

#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/more_games/download_caches.h"
#include "host/more_games/publisher_http.h"
#include "platform/base/log.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

REGISTER_COMPONENT(PictureCacheCheck, METHOD(Load))

namespace {
constexpr Color32 kPlaceholder{115, 115, 122, 255};
}

void PictureCacheCheck::Load() {
  const std::string base = game::PublisherServers::Current().CrossPromotion();
  for (int i = 0; i < static_cast<int>(kPaths.size()); ++i) {
    if (base.empty()) {
      Show(i, "failed", nullptr);
      continue;
    }
    // A cached picture calls back inside LoadImage; a download comes frames later.
    Show(i, "loading", nullptr);
    // Holds the tile's index just for the length of the call. A callback run inside LoadImage
    // finds its own index here and reports "cached"; one run after the loop finds -1 and reports
    // "downloaded".
    loading_ = i;
    game::DownloadCachesMgr::Instance()->LoadImage(
        base + kPaths[i],
        {[this, i](std::shared_ptr<Texture2D> picture) {
           // The null test comes first, so a failure reported inside the call reads "failed" and
           // not "cached".
           const char* how = !picture ? "failed" : loading_ == i ? "cached" : "downloaded";
           Show(i, how, std::move(picture));
         },
         this});
    loading_ = -1;
  }
}

void PictureCacheCheck::Show(int tile, const std::string& how, std::shared_ptr<Texture2D> picture) {
  if (Image* image = tiles[tile].get())
    image->SetSprite(picture ? Sprite::Create(std::move(picture)) : kit::SolidSprite(kPlaceholder));
  // Drops the five characters of "/img/", so each path in kPaths must start with a prefix of that
  // length; substr throws when the path is shorter than five.
  const std::string text = std::string(kPaths[tile]).substr(5) + ": " + how;  // "a.png: cached"
  if (how != "loading") Log::Info("Picture cache check: " + text);
  if (Text* line = lines[tile].get()) line->SetText(text);
}

void BuildPictureCacheCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Load again asks for the three pictures once more", {0, 440},
            {1600, 100}, 56);
  auto* check = canvas->gameObject()->AddComponent<PictureCacheCheck>();
  for (int i = 0; i < 3; ++i) {
    // Gives x = -560, 0 and 560, which leaves 160 units between tiles 400 wide.
    const float x = -560.0f + 560.0f * i;
    Image* tile = kit::Image("Tile" + std::to_string(i), canvas, {x, 100}, {400, 300});
    tile->SetSprite(kit::SolidSprite(kPlaceholder));
    check->tiles[i] = tile;
    check->lines[i] = kit::Text("Line" + std::to_string(i), canvas, "", {x, -110}, {500, 70}, 40);
  }
  const Color blue{0.3f, 0.45f, 0.8f, 1};
  Button* again = ButtonFace(
      demo::LabelledButton("ButtonLoadAgain", canvas, "Load again", {0, -300}, {320, 100}, blue),
      blue);
  again->onClick.AddSceneListener(check, "Load");
}

}  // namespace content

CONTENT_SCENE("PictureCacheCheck", content::order::kDemo, content::BuildPictureCacheCheck);
