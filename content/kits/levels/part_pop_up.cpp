/*
 * Builds the pieces of a screw panel and joins them into the part pop-up. The panel comes first
 * because the game component is added to it; `BuildScrewPack` and `BuildTray` then take that game
 * and fill in its fields as well as creating the objects. In the pop-up the order of the calls
 * also sets the layers: shade, backdrop, part, screws, and the tray on top.
 */
#include "content/kits/levels/part_pop_up.h"

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/part_pop_up.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::pop_up {

using namespace platform;

namespace {

constexpr Vector2 kPartSize{1100, 360};
constexpr Vector2 kTraySize{1200, 200};
constexpr Vector2 kShadeSize{6000, 4000};  // past the edges of any screen shape
constexpr Color kShade{0.05f, 0.05f, 0.1f, 0.6f};

// A sliding view on `go` that makes no sound of its own: the game plays its sounds.
game::ViewItemDisplay* SlidingView(GameObject* go, game::DisplayAnimType kind) {
  // Reuses a canvas group already on the object instead of adding a second one.
  go->GetOrAddComponent<CanvasGroup>();
  auto* view = go->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = kind;
  view->SoundDelayTime = -1;
  return view;
}

}  // namespace

RectTransform* BuildPanel(const std::string& name, Component* parent) {
  RectTransform* panel = kit::Rect(name, parent, {0, 0}, kPanelSize);
  // The scene dims behind the open panel, whatever its shape: the child looks at the pop-up.
  kit::Image("Shade", panel, {0, 0}, kShadeSize, kShade)->raycastTarget = false;
  art::Show(demo::Backdrop("Back", panel, {0, 0}, kPanelSize, kit::SolidSprite(kPanelColour)),
            "ui/popup_panel");
  // The view is on the panel itself, so the shade and the children added later slide with it.
  SlidingView(panel->gameObject(), game::DisplayAnimType::MoveUp);
  return panel;
}

// The tray becomes a child of the game's own object, so the game has to be on its panel before
// this is called.
game::DragItem* BuildTray(game::ScrewPanelGame* game, const std::string& wrench) {
  RectTransform* tray = kit::Rect("DaoJuView", game, kTray, kTraySize);
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, kTraySize, {0.2f, 0.22f, 0.3f, 1}),
            "tools/popup_tray");
  game->daoJuView = SlidingView(tray->gameObject(), game::DisplayAnimType::MoveDown);
  game::DragItem* item = BuildWrench(wrench, tray, {0, 0});
  item->AutoPlay = false;  // the game arms it
  return item;
}

void BuildScrewPack(game::ScrewPanelGame* game, Component* parent,
                    const std::vector<Vector2>& places, bool fitting, int showLuoSiNum) {
  // The pack has no offset, so the places are read in the parent's units.
  RectTransform* pack = kit::Rect("LuoSiPack", parent, {0, 0}, {10, 10});
  int n = 0;
  for (const Vector2 place : places) {
    const std::string screw = "LuoSi" + std::to_string(++n);
    if (fitting)
      BuildGestureFitScrew(screw, pack, place);
    else
      BuildGestureScrew(screw, pack, place);
  }
  game->luoSiPack = pack;
  // A negative number means every screw: three places with -1 give 3, while 2 stays 2 although
  // three screws are built. No places with -1 give 0.
  game->showLuoSiNum = showLuoSiNum < 0 ? n : showLuoSiNum;
}

game::Lv2CheXing4TanKuang1* BuildPartPopUp(const std::string& name, Component* parent,
                                           const PopUpLayout& layout) {
  RectTransform* panel = BuildPanel(name, parent);
  auto* popUp = panel->gameObject()->AddComponent<game::Lv2CheXing4TanKuang1>();
  // The part takes its height from the first place alone (120 by default), so places on other rows
  // do not move it. An empty list gives 0, since `front()` must not be called on it.
  const float partY = layout.places.empty() ? 0 : layout.places.front().y;
  // A panel sheet in the part's colour (the car's paint, or the old or the new part's).
  Image* part = demo::Backdrop("Part", panel, {0, partY}, kPartSize, Color::white());
  art::Show(part, "ui/popup_part")->SetColor(layout.part.ToColor());
  BuildScrewPack(popUp, panel, layout.places, layout.fitting, layout.showLuoSiNum);
  // Built after the screws, so the wrench is drawn over them when it is dragged there.
  popUp->banShou = BuildTray(popUp, "BanShou");
  popUp->isLv5 = layout.isLv5;
  return popUp;
}

}  // namespace content::pop_up
