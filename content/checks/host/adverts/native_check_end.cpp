// The scene "NativeCheckEnd", reached from "NativeCheck" (it is on the manager's list of scenes
// that show the native advert): a title and the host calls.
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

void BuildNativeCheckEnd() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "The end scene: reached past the native page", {0, 480}, {1800, 80},
            48);
  BuildTrafficPanel(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("NativeCheckEnd", content::order::kDemo, content::BuildNativeCheckEnd);
