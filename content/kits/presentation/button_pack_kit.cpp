/*
 * Assembles a foldable row of six buttons on a canvas of its own. Each entry carries a
 * `ButtonItem` with two layouts, one for the folded pack and one for the open pack, and the
 * package component on their common root keeps four of the buttons in its fields. Settings and
 * Cancel take turns in slot 0, while the others show only in the open layout.
 */
#include "content/kits/presentation/button_pack_kit.h"

#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "foundation/services/scene_loader.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/buttons/button_package.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;
using Dir = game::ButtonItem::Direction;

namespace {

// Maps 0..255 channels to 0..1, so 90 becomes about 0.353; the result is opaque whatever `c.a`
// holds.
Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

// `colour` must lie in 0..5, the range of `kButtonPackColors`. It counts colours, not slots: Start
// has colour 2 but slot 1.
Button* Entry(Component* pack, const std::string& name, const std::string& label, int colour,
              game::ButtonItem::ButtonDisplayInfo folded,
              game::ButtonItem::ButtonDisplayInfo open) {
  const Color tint = ColorOf(kButtonPackColors[colour]);
  Button* button =
      demo::LabelledButton(name, pack, label, {0, 0}, {kButtonPackSize, kButtonPackSize}, tint);
  demo::ButtonFace(button->GetComponent<Image>(), tint);
  auto* item = button->gameObject()->AddComponent<game::ButtonItem>();
  item->displayInfo1 = folded;
  item->displayInfo2 = open;
  return button;
}

}  // namespace

game::ButtonPackage* BuildButtonPack(Component* parent, Vector2 at) {
  Canvas* canvas = kit::SubCanvas("ButtonPackCanvas", parent, kButtonPackOrder);
  RectTransform* rect = kit::Rect("ButtonPackage", canvas, at, {kButtonPackSize, kButtonPackSize});
  GameObject* go = rect->gameObject();
  go->AddComponent<game::SceneChangeCtrl>();
  auto* view = go->AddComponent<game::ViewItemDisplay>();
  view->HideAtStart = false;  // the pack is on screen from the start
  auto* pack = go->AddComponent<game::ButtonPackage>();
  // Hidden entries keep index 0, which folds them onto the settings button's place.
  const game::ButtonItem::ButtonDisplayInfo hidden{Dir::horizonta, 0, false};
  auto slot = [](int index) {
    return game::ButtonItem::ButtonDisplayInfo{Dir::horizonta, index, true};
  };
  pack->settingBtn = Entry(rect, "Settings", "Set", 0, slot(0), hidden);
  pack->cancelBtn = Entry(rect, "Cancel", "X", 1, hidden, slot(0));
  pack->startBtn = Entry(rect, "Start", "Start", 2, hidden, slot(1));
  pack->mapBtn = Entry(rect, "Map", "Map", 3, hidden, slot(2));
  // Like and More are kept in no field of the pack; their place in the row comes from their
  // `ButtonItem`.
  Entry(rect, "Like", "Like", 4, hidden, slot(3));
  Entry(rect, "More", "More", 5, hidden, slot(4));
  pack->settingBtn->transform()->SetAsLastSibling();  // drawn above the entries folded under it
  return pack;
}

}  // namespace content
