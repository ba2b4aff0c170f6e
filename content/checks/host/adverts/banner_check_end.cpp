// The scene "BannerCheckEnd", reached from "BannerCheck": the banner strip
// (content/kits/host/banner_kit.h) and a `NoBannerSceneList` naming this scene, so no banner is
// asked for here.
#include "content/kits/host/banner_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/adverts/banner.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

void BuildBannerCheckEnd() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "No banner is asked for in this scene", {0, 300}, {1600, 100}, 64);
  BuildBannerStrip(canvas);
  GameObject::Create("NoBanner")->AddComponent<game::NoBannerSceneList>()->sceneNameList_NoBanner =
      {"bannercheckend"};
}

}  // namespace

}  // namespace content

CONTENT_SCENE("BannerCheckEnd", content::order::kDemo, content::BuildBannerCheckEnd);
