/*
 * Builds the two foam pieces by adding components to plain pictures. A patch carries its canvas
 * group, its fading view and the foam component on one object. A tool is an image with a drag
 * item, resting in the middle of a separate tray.
 */
#include "content/kits/levels/foam_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "interaction/drag/drag_item.h"
#include "levels/cleaning/foam.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

game::PaoPaoItemDisplay* BuildFoamPatch(const std::string& name, Component* parent, Vector2 pos,
                                        Vector2 size) {
  Image* foam = art::Show(demo::Backdrop(name, parent, pos, size, kit::DiscSprite(kFoamColour, 48)),
                          "effects/foam");
  foam->gameObject()->AddComponent<CanvasGroup>();
  foam->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  return foam->gameObject()->AddComponent<game::PaoPaoItemDisplay>();
}

game::DragItem* BuildFoamTool(const std::string& name, Component* parent, Vector2 home,
                              Color32 colour, bool spray, bool autoPlay, std::string_view picture) {
  RectTransform* tray = kit::Rect(name + "Tray", parent, home, {180, 180});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {170, 170}, {0.3f, 0.3f, 0.3f, 1}),
            "tools/wash_tray_small");
  Image* image = kit::Image(name, tray, {0, 0}, {110, 110});
  image->SetSprite(kit::DiscSprite(colour, 48));
  // With no picture named, the disc set above stays as the tool's look.
  if (!picture.empty()) art::Show(image, picture);
  if (spray) {
    // The tool is 110 wide, so x = 60 puts the spray 5 past its right edge; as a child it follows
    // the tool.
    RectTransform* sparks = kit::Rect("Spray", image, {60, 0}, {10, 10});
    sparks->SetLocalEulerAngles({0, 0, -90});  // the spray's up points out of the nozzle
    auto* spray = sparks->gameObject()->AddComponent<ParticleSystem>();
    particles::WaterSpray(*spray);
    particles::OnItsCanvas(*spray);
    sparks->gameObject()->SetActive(false);
  }
  // The drag item sits on the image, a child of the tray, so the tray keeps its place while the
  // tool is dragged.
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = autoPlay;
  item->AddActionTrigger();
  return item;
}

}  // namespace content
