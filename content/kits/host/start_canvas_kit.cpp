#include "content/kits/host/start_canvas_kit.h"

#include <string>
#include "content/kits/host/promo_templates.h"
#include "foundation/services/singleton.h"
#include "host/editions/start_canvases.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::Canvas_Start_Ambery;

namespace {

// A kept screen canvas named `name` carrying `Canvas` with its two slots (both over the whole
// screen: the views are full-screen) and its view template.
template <class CanvasType>
CanvasType* BuildStartCanvas(const std::string& name, GameObject* view) {
  Canvas* root = kit::ScreenCanvas(name, {1920, 1080}, 5);
  auto* canvas = root->gameObject()->AddComponent<CanvasType>();
  root->gameObject()->AddComponent<game::DontDestoryGO>();
  canvas->moreGameViewSlot = kit::Stretch("MoreGameViewSlot", root)->transform();
  canvas->moreGameViewSlot2 = kit::Stretch("MoreGameViewSlot2", root)->transform();
  canvas->moreGameViewPrefab = view;
  return canvas;
}

}  // namespace

Canvas_Start_Ambery* BuildDomesticStartCanvas() {
  return BuildStartCanvas<Canvas_Start_Ambery>("Canvas_Start_Ambery", DomesticListTemplate());
}

game::Canvas_Start_Ambery_overseas* BuildOverseasStartCanvas() {
  return BuildStartCanvas<game::Canvas_Start_Ambery_overseas>("Canvas_Start_Ambery_overseas",
                                                              OverseasListTemplate());
}

}  // namespace content
