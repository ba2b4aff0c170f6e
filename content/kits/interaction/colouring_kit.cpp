/*
 * Supplies pixel functions for a colouring canvas and builds the brush used on it. The pixel
 * functions depend on nothing but their coordinates and the shared constants. The brush's drag,
 * trigger and painting components sit together on one object inside the tray.
 */
#include "content/kits/interaction/colouring_kit.h"

#include <algorithm>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

Color32 ColouringStripe(int, int y) {
  // Rows 0 to 11 are blue, 12 to 23 pale, 24 to 35 blue again; x plays no part.
  return (y / kColouringBand) % 2 ? Color32{190, 205, 250, 255} : kColouringBlue;
}

Color32 ColouringPicture(int x, int y) {
  // Distance to the nearest border, counted from 0. At mid-height x = 7 gives 7 and is outline, x
  // = 8 is paper, and on the right x = 472 gives 7 again.
  const int edge = std::min({x, y, kColouringW - 1 - x, kColouringH - 1 - y});
  return edge < kColouringOutline ? kColouringLine : kColouringPaper;
}

game::DragItem* BuildColouringBrush(Component* parent, Vector2 home, float size,
                                    const char* picture) {
  RectTransform* tray = kit::Rect("BrushTray", parent, home, {size + 100, size + 100});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {size + 90, size + 90}, {0.3f, 0.3f, 0.3f, 1}),
            "crafts/tray");
  Image* tip = kit::Image("Brush", tray, {0, 0}, {size, size});
  tip->SetSprite(kit::DiscSprite({250, 200, 60, 255}, 32));
  if (picture) art::Show(tip, picture);
  auto* brush = tip->gameObject()->AddComponent<game::DragItem>();
  tip->gameObject()->AddComponent<game::ItemActionTrigger3>();
  tip->gameObject()->AddComponent<game::BrushDragItem>();
  return brush;
}

}  // namespace content
