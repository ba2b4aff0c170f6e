/*
 * Assembles the lamp repair panel: a screw panel carries the game component, whose fields are then
 * pointed at the pictures, arrow rows, screw packs and wrenches built under it. Creation order is
 * also drawing order, so the housing comes first, then the bulbs, then the cover with its screws.
 * The shared helpers for the screw pack and the tray write their results into the game too, so the
 * component has to exist before they are called.
 */
#include "content/kits/levels/car_lamp.h"

#include <string_view>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/car_lamp_game.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::lamp {

using namespace platform;

namespace {

constexpr float kBulbSize = 240;
constexpr float kNewScrewSize = 90;
constexpr Vector2 kSecondWrench{250, 0};  // in the tray, right of the first

// A fading view on the picture `drawing` (`colour` while it has none), shown from the start or
// hidden until asked.
game::ViewItemDisplay* Part(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                            Color32 colour, bool disc, bool shown, std::string_view drawing) {
  Image* picture = art::Show(demo::FadingPicture(name, parent, pos, size, colour, disc), drawing);
  game::ViewItemDisplay* view = demo::FadingView(picture->gameObject());
  // Exactly one of the two start flags is set, so a part begins either shown or hidden.
  view->HideAtStart = !shown;
  view->ShowAtStart = shown;
  return view;
}

// An arrow row centred on the panel point `at`.
game::ArrowOrbitBtn* Row(const std::string& name, RectTransform* panel, Vector2 at) {
  // The row is created from a position, not from panel units, so this marker converts one to the
  // other; it stays in the panel afterwards.
  RectTransform* marker = kit::Rect(name + "At", panel, at, {10, 10});
  game::ArrowOrbitBtn* row = game::ArrowOrbitBtn::Create(marker->position(), panel);
  if (row) row->gameObject()->SetName(name);
  return row;
}

}  // namespace

game::CheDengGame* BuildCarLamp(const std::string& name, Component* parent,
                                const LampLayout& layout) {
  RectTransform* panel = pop_up::BuildPanel(name, parent);
  auto* lamp = panel->gameObject()->AddComponent<game::CheDengGame>();
  // The housing is 600 x 460, which leaves a rim of 20 on every side of the 560 x 420 cover.
  art::Show(demo::Backdrop("Housing", panel, kLamp, {kCoverSize.x + 40, kCoverSize.y + 40},
                           kit::DiscSprite({60, 60, 70, 255}, 64)),
            "repair/lamp_housing");
  lamp->dengPao1 = Part("DengPao1", panel, kLamp, {kBulbSize, kBulbSize}, kOldBulb, true, true,
                        "repair/bulb_old");
  lamp->dengPao2 = Part("DengPao2", panel, kLamp, {kBulbSize, kBulbSize}, kNewBulb, true, false,
                        "repair/bulb_new");
  lamp->gaiZi = Part("GaiZi", panel, kLamp, kCoverSize, {kCover.r, kCover.g, kCover.b, 230}, false,
                     true, "repair/lamp_cover");
  // The cover's own screws go with it; they sit around it, in panel units.
  RectTransform* screws =
      kit::Rect("CoverScrews", lamp->gaiZi.get(), {-kLamp.x, -kLamp.y}, {10, 10});
  // The holder undoes the cover's offset: the cover is at (0, 120) and the holder at (0, -120)
  // inside it, so a screw at {-480, 240} lands on that same point of the panel.
  pop_up::BuildScrewPack(lamp, screws, layout.screws, false, layout.showLuoSiNum);
  // Parented to the panel and not to the cover, so the new screws do not go away with it.
  lamp->luoSiPack2 =
      demo::FadingView(kit::Rect("LuoSiPack2", panel, {0, 0}, {10, 10})->gameObject());
  for (const Vector2 at : layout.screws) {
    Image* screw =
        art::Show(demo::FadingPicture("NewScrew", lamp->luoSiPack2.get(), at,
                                      {kNewScrewSize, kNewScrewSize}, kScrewHeadColour, true),
                  "tools/screw_head");
    art::Show(demo::Backdrop("Slot", screw, {0, 0}, {76, 12}, {0.2f, 0.2f, 0.25f, 1}),
              "tools/screw_slot");
  }
  lamp->leftMoveBtn = Row("CoverRow", panel, kLamp);
  // The out and in rows share one point, 200 below the cover row.
  lamp->btn1 = Row("OutRow", panel, kBulbRow);
  lamp->btn2 = Row("InRow", panel, kBulbRow);
  // Sets `daoJuView`, which the second wrench takes as its parent on the next line, so the tray
  // has to come first.
  lamp->banShou = pop_up::BuildTray(lamp, "BanShou");
  game::DragItem* second = BuildWrench("BanShou2", lamp->daoJuView.get(), kSecondWrench);
  second->AutoPlay = false;  // armed as the game ends
  lamp->banShou2 = second;
  lamp->isLv5 = layout.isLv5;
  lamp->isType2 = layout.isType2;
  return lamp;
}

}  // namespace content::lamp
