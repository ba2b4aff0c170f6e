/*
 * Builds ready-wired node trees for cleaning and repair play: a tool in a tray, a rag game, a web,
 * a tyre with its pump and a grating game. The game builders make a root rect, add the reaction
 * component to it, then create the child pictures and store them in that component's fields, so
 * the caller gets one pointer with its parts connected. Creation order is also drawing order among
 * siblings, so moving a line can change what covers what. Trays hang beside a game's root, not
 * under it.
 */
#include "content/kits/levels/wipe_kit.h"

#include "content/art.h"
#include "content/kits/levels/pour_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/touch_pads.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// The drag item sits on the picture, not on the tray, so the tool can leave while its tray stays
// behind. The detector starts without targets; a caller adds them later, as BuildRagGame does with
// ChangeTarget.
game::DragItem* BuildTrayTool(const std::string& name, Component* parent, Vector2 home,
                              Color32 colour, Vector2 size, bool autoPlay,
                              std::string_view picture) {
  RectTransform* tray = kit::Rect(name + "Tray", parent, home, {180, 180});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {170, 170}, {0.3f, 0.3f, 0.3f, 1}),
            "tools/wash_tray_small");
  Image* image = kit::Image(name, tray, {0, 0}, size);
  image->SetSprite(kit::SolidSprite(colour));
  // The flat colour above stays in use when no picture name is given.
  if (!picture.empty()) art::Show(image, picture);
  image->gameObject()->AddComponent<Canvas>();
  // A nested canvas needs a raycaster of its own, or the pointer would not find the tool's image.
  image->gameObject()->AddComponent<GraphicRaycaster>();
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = autoPlay;
  item->AddActionTrigger();
  return item;
}

namespace {

constexpr int kPadOrder = 90;  // above a held tool

// A faint pad on a canvas of its own, taking the pointer above a held tool.
Image* Pad(const std::string& name, Component* parent, float size) {
  Image* pad = kit::Image(name, parent, {0, 0}, {size, size}, {1, 1, 1, 0.12f});
  auto* canvas = pad->gameObject()->AddComponent<Canvas>();
  // Without the override a nested canvas follows its parent's order, and the sorting order set
  // next would have no effect.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kPadOrder);
  pad->gameObject()->AddComponent<GraphicRaycaster>();
  return pad;
}

}  // namespace

Image* BuildCircleHint(Component* parent, float size) {
  Image* ring = art::Show(kit::Image("Hint", parent, {0, 0}, {size, size}), "ui/circle_hint");
  ring->raycastTarget = false;
  // A slow clockwise turn, the way the finger goes.
  auto* turn = ring->gameObject()->AddComponent<game::UIRotate>();
  turn->m_duration = 0.1f;
  turn->offsetZ = -9;
  return ring;
}

game::ZhiZhuWangAnim* BuildWeb(Component* parent, Vector2 at) {
  RectTransform* root = kit::Rect("Corner", parent, at, {200, 200});
  auto* web = root->gameObject()->AddComponent<game::ZhiZhuWangAnim>();
  // The web is created before the spider, so the spider is drawn on top of it.
  web->zhiZhuWang =
      art::Show(demo::FadingPicture("Web", root, {0, 0}, {180, 180}, {230, 230, 230, 255}, true),
                "effects/wipe_web")
          ->transform();
  Transform* spider =
      art::Show(demo::FadingPicture("Spider", root, {0, -20}, {40, 40}, {20, 20, 20, 255}, true),
                "effects/wipe_spider")
          ->transform();
  auto* jump = spider->gameObject()->AddComponent<game::UIJumpAnim>();
  // The spider does not jump by itself; the web's component holds the reference through which the
  // jump can be started.
  jump->autoStart = false;
  web->jumpAnim = jump;
  // The duster's parking place last, so the duster shows over the web it knocks off.
  web->dragSlot = kit::Rect("Slot", root, {0, 0}, {10, 10});
  return web;
}

// The spots hang under the game's root, while the rag's tray is added to `parent` afterwards, so
// the rag draws over the glass and does not go away with the root. An empty `spots` still gives a
// game and a rag, with no targets.
game::MaBuGame* BuildRagGame(Component* parent, Vector2 home, const std::vector<Vector2>& spots) {
  RectTransform* root = kit::Rect("RagGame", parent, {0, 0}, {10, 10});
  auto* game = root->gameObject()->AddComponent<game::MaBuGame>();
  std::vector<Transform*> targets;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    RectTransform* spotRoot =
        kit::Rect("Spot" + std::to_string(i + 1), root, spots[i], {kWipePadSize, kWipePadSize});
    art::Show(demo::Backdrop("Glass", spotRoot, {0, 0}, {kWipePadSize, kWipePadSize},
                             {0.6f, 0.8f, 0.9f, 1}),
              "effects/wipe_glass");
    auto* spot = spotRoot->gameObject()->AddComponent<game::MaBuCaAnim2>();
    spot->display =
        art::Show(demo::FadingPicture("Dirt", spotRoot, {0, 0}, {150, 150}, kWipeDirt, true),
                  "effects/wipe_smudge")
            ->transform();
    spot->slot = kit::Rect("Slot", spotRoot, {0, 0}, {10, 10});
    // The pad covers the whole 180-unit glass, not just the 150-unit dirt, so it also takes
    // strokes that begin beside the smudge.
    spot->touchPad =
        Pad("TouchPad", spotRoot, kWipePadSize)->gameObject()->AddComponent<game::MyTouchPad>();
    // The rag is aimed at the spot's root, which carries the reaction, and not at the dirt
    // picture.
    targets.push_back(spotRoot);
  }
  game::DragItem* rag =
      BuildTrayTool("Rag", parent, home, {240, 220, 90, 255}, {120, 90}, false, "tools/wipe_rag");
  rag->ChangeTarget(targets);
  game->maBu = rag;
  return game;
}

game::DaQiTongAnim* BuildPumpTyre(Component* parent, Vector2 pos) {
  RectTransform* root = kit::Rect("Tyre", parent, pos, {220, 220});
  auto* pump = root->gameObject()->AddComponent<game::DaQiTongAnim>();
  // The flat and the full tyre overlap with nearly the same ground line: the flat one spans -85 to
  // 25 in height (centre -30, 110 tall), the full one -95 to 95.
  pump->hideItem =
      art::Show(demo::FadingPicture("Flat", root, {0, -30}, {200, 110}, {90, 90, 95, 255}, true),
                "tools/tyre_flat")
          ->transform();
  pump->showItem =
      art::Show(demo::FadingPicture("Full", root, {0, 0}, {190, 190}, kWipeFullTyre, true, 0),
                "tools/tyre_full")
          ->transform();
  pump->display =
      art::Show(demo::FadingPicture("PumpPicture", root, {-130, 30}, {50, 160}, {200, 60, 60, 255}),
                "tools/pump")
          ->transform();
  // The handle is a child of the pump picture and moves with it, so pump->display must be set
  // before this line. At 90 up it sits 10 units above the top edge of the 160-unit picture.
  Transform* handle = art::Show(demo::FadingPicture("Handle", pump->display.get(), {0, 90},
                                                    {70, 16}, {60, 60, 60, 255}),
                                "tools/pump_handle")
                          ->transform();
  auto* jump = handle->gameObject()->AddComponent<game::UIJumpAnim>();
  jump->autoStart = false;
  pump->jumpAnim = jump;
  // The circling area takes the finger unseen: the ring arrow round the tyre is its picture.
  Image* pad = Pad("TouchControl", root, 260);
  pad->SetColor(Color::clear());
  auto* group = pad->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  // With raycasts off the pad lets the finger through until the group is switched on again.
  group->blocksRaycasts = false;
  pump->rotatingTouchControl = pad->gameObject()->AddComponent<game::RotatingTouchControl>();
  pump->huaDongTiShi = BuildCircleHint(root, kPumpHintSize)->gameObject();
  return pump;
}

game::RubbingGame* BuildRubbingGame(Component* parent, Vector2 home, Vector2 rows) {
  RectTransform* root = kit::Rect("Rubbing", parent, {0, 0}, {10, 10});
  auto* rub = root->gameObject()->AddComponent<game::RubbingGame>();
  // Positions under the root use the same coordinates as `home`, since the root stands at zero in
  // `parent`: a home of {300, -200} puts the vegetable at {50, 0}.
  Transform* veg = art::Show(demo::FadingPicture("Vegetable", root, home + Vector2{-250, 200},
                                                 {140, 90}, {240, 140, 40, 255}, true),
                             "food/wipe_carrot")
                       ->transform();
  game::ViewItemDisplay* view = demo::FadingView(veg->gameObject());
  view->HideAtStart = false;
  rub->caiView = view;
  rub->paoSiAnim = BuildGrater("Grating", root, home + Vector2{-100, 200}, 3);
  // This repeats the tray of BuildTrayTool because the grater needs a DragItemWithArrowBtn, and
  // that builder adds a plain DragItem.
  RectTransform* tray = kit::Rect("GraterTray", parent, home, {180, 180});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {170, 170}, {0.3f, 0.3f, 0.3f, 1}),
            "tools/wash_tray_small");
  Image* grater = kit::Image("Grater", tray, {0, 0}, {70, 140});
  grater->SetSprite(kit::SolidSprite({170, 170, 180, 255}));
  art::Show(grater, "tools/wipe_grater");
  grater->gameObject()->AddComponent<Canvas>();
  grater->gameObject()->AddComponent<GraphicRaycaster>();
  auto* item = grater->gameObject()->AddComponent<game::DragItemWithArrowBtn>();
  item->AddActionTrigger()->isShowGuide = false;
  rub->dragItem = item;
  // An empty marker that turns `rows`, given in the coordinates of `parent`, into the position
  // that Create is called with below.
  RectTransform* at = kit::Rect("RowsAt", parent, rows, {10, 10});
  // Pointers to the three fields let one loop fill them. The rows are all created at the same
  // point.
  platform::Ref<game::ArrowOrbitBtn>* btns[] = {&rub->arrowBtn1, &rub->arrowBtn2, &rub->arrowBtn3};
  for (auto* btn : btns) *btn = game::ArrowOrbitBtn::Create(at->position(), root);
  return rub;
}

}  // namespace content
