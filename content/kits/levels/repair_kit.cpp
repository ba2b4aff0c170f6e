/*
 * Builds the object trees of the three repair games and hands their parts to the game components.
 * Each builder makes a full-screen root carrying its game, adds pictures, controls and tools below
 * it, and stores pointers to them in the game's fields; the stages themselves are run by those
 * components, not here. Creation order is drawing order among siblings, so backdrops come first,
 * parts that cover others come later, and the tray with its tools comes after the pictures.
 * Positions are canvas units measured from the screen centre, so a child of an off-centre parent
 * needs its parent's position subtracted.
 */
#include "content/kits/levels/repair_kit.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/art.h"
#include "content/kits/interaction/cut_kit.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/levels/wipe_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/repair/repair_games.h"
#include "levels/repair/screw_reactions.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::repair {

using namespace platform;

namespace {

// Equal to kScrewPadOrder of screw_kit.h but a constant of its own, so changing one leaves the
// other pads where they are.
constexpr int kPadOrder = 90;  // above a held tool
// Centred on kTray (0, -380), this covers x -700 to 700 and y -480 to -280, inside the canvas
// whose bottom edge is at -540.
constexpr Vector2 kTraySize{1400, 200};

// The colour is baked into a solid sprite instead of being set as a tint, so showing a drawing
// later replaces the colour together with the sprite.
Image* Flat(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color32 colour) {
  return demo::Backdrop(name, parent, at, size, kit::SolidSprite(colour));
}

// A `Flat` showing the picture `picture` (its colour stays while there is none).
Image* Drawn(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color32 colour,
             std::string_view picture) {
  return art::Show(Flat(name, parent, at, size, colour), picture);
}

// A fading view showing `drawing` (or while there is none one colour), hidden at start unless
// `shown`.
game::ViewItemDisplay* FlatView(const std::string& name, Component* parent, Vector2 at,
                                Vector2 size, Color32 colour, bool shown,
                                std::string_view drawing = {}) {
  Image* picture = Flat(name, parent, at, size, colour);
  // Callers may leave `drawing` out; the view then keeps its flat colour and no picture is looked
  // up.
  if (!drawing.empty()) art::Show(picture, drawing);
  game::ViewItemDisplay* view = demo::FadingView(picture->gameObject());
  // The two flags are set as opposites, so one of them holds whatever `shown` is and the starting
  // state does not rest on the component's defaults.
  view->HideAtStart = !shown;
  view->ShowAtStart = shown;
  return view;
}

// A full-screen rect under `parent` carrying `Game`; with `panel` it is a fading panel over the
// repair bay (`colour` while the bay has no picture), hidden at start.
template <class Game>
Game* GameRoot(const std::string& name, Component* parent, bool panel, Color32 colour = {}) {
  // The root is centred and as large as the canvas, so children placed directly under it can use
  // canvas positions unchanged. Without `panel` there is neither backdrop nor fading view, and
  // `colour` is not used.
  RectTransform* root = kit::Rect(name, parent, {0, 0}, {1920, 1080});
  if (panel) {
    Drawn("Backdrop", root, {0, 0}, {1920, 1080}, colour, "repair/bay_backdrop");
    demo::FadingView(root->gameObject());
  }
  // The game is added last, when the backdrop and the fading view are already on the root.
  return root->gameObject()->AddComponent<Game>();
}

// The game's tray: a metal tray along the bottom, hidden at start.
RectTransform* Tray(game::RepairGame* game, Component* parent) {
  RectTransform* tray = kit::Rect("GongJuView", parent, kTray, kTraySize);
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, kTraySize, {0.3f, 0.3f, 0.32f, 1}),
            "repair/tray");
  // The view sits on the tray's own rect, and the tools are later added under that rect, so the
  // game shows or hides tray and tools together through this one field.
  game->gongJuView = demo::FadingView(tray->gameObject());
  return tray;
}

// A tool in the tray at the canvas position `home` (not armed).
game::DragItem* TrayTool(const std::string& name, RectTransform* tray, Vector2 home, Color32 colour,
                         Vector2 size, std::string_view picture) {
  // Tools are children of the tray, so the canvas position is made relative to it: the pump's home
  // (300, -380) becomes (300, 0), on the tray's middle line.
  return BuildTrayTool(name, tray, home - kTray, colour, size, false, picture);
}

// The sweep is created from a world position, while the layout is in canvas units. An empty rect
// placed at `at` does the conversion; it stays in the tree but draws nothing.
game::ArrowOrbitBtn* SweepAt(const std::string& name, Component* parent, Vector2 at) {
  return game::ArrowOrbitBtn::Create(kit::Rect(name, parent, at)->position(), parent->transform());
}

// A faint round pad on a canvas of its own, taking the pointer above a held tool; transparent and
// not pressable until its control plays.
Image* Pad(const std::string& name, Component* parent, Vector2 at, float size) {
  Image* pad = kit::Image(name, parent, at, {size, size}, {1, 1, 1, 0.12f});
  pad->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  auto* canvas = pad->gameObject()->AddComponent<Canvas>();
  // Without the override the nested canvas would keep its parent's sorting and the pad could end
  // up beneath the tool being held.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kPadOrder);
  // A nested canvas needs a raycaster of its own, otherwise its graphics get no pointer events.
  pad->gameObject()->AddComponent<GraphicRaycaster>();
  auto* group = pad->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  // Alpha alone does not stop a graphic from taking presses, so blocking is switched off too; an
  // unseen pad would otherwise swallow input meant for the things under it.
  group->blocksRaycasts = false;
  return pad;
}

// ----------------------------------------------------------------------------------- the body

game::DrawDottedLine* CutLine(Component* parent, RectTransform* tray) {
  // The dots are 100 apart and centred on the plate: it covers x -520 to -80, the dots run from
  // -450 to -150, leaving 70 at each end. Moving kPlate means moving kDotXs as well.
  RectTransform* pack = kit::Rect("Dots", parent, {0, 0}, {10, 10});
  for (const float x : kDotXs) {
    RectTransform* dot = kit::Rect("Dot", pack, {x, kPlate.y}, {60, 60});
    Image* picture =
        demo::Backdrop("Picture", dot, {0, 0}, {40, 40}, kit::DiscSprite({255, 255, 255, 255}, 32));
    picture->SetColor({0.15f, 0.15f, 0.2f, 1});
    art::Show(picture, "repair/cut_dot");
    // The item lives on the 60 unit rect while `display` points at the 40 unit picture inside, so
    // the picture can change without touching the dot's own rect.
    dot->gameObject()->AddComponent<game::DrawDottedLineItem>()->display = picture->transform();
  }
  auto* line =
      kit::Rect("DrawDottedLine", parent)->gameObject()->AddComponent<game::DrawDottedLine>();
  line->pointPack = pack;
  game::DragItem* cutter =
      TrayTool("Cutter", tray, kCutterHome, {120, 180, 240, 255}, {130, 130}, "repair/cutter");
  // The mark is a child of the cutter and so moves with it. At (45, 45) and 40 wide it reaches
  // from 25 to 65 on both axes, exactly into the top right corner of the 130 unit cutter. Its
  // group starts at alpha 0, so it is there but unseen.
  Image* mark =
      demo::Backdrop("Mark", cutter, {45, 45}, {40, 40}, kit::DiscSprite({255, 215, 60, 255}, 32));
  mark->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  cutter->mark = mark->transform();
  line->dragItem = cutter;
  return line;
}

}  // namespace

// Assembles the body game from the wash, the cutting and the pumping parts. The wash is built
// first, so the scratches, the plate and the tools are drawn over it. The tray must exist before
// CutLine and the pump, which both put a tool into it, and the tyre before the pump that targets
// it.
game::Lv4CheXing4Game* BuildBodyGame(Component* parent, bool isCar3) {
  auto* game = GameRoot<game::Lv4CheXing4Game>("Body", parent, false);
  RectTransform* root = game->gameObject()->GetComponent<RectTransform>();
  game->qingJieGame2 = wash::BuildQingJieGame2(root, false, isCar3);
  // The scratches over the car's lower half; they go once the car is washed.
  Image* film =
      Drawn("BiaoMian", root, {0, 240}, {1100, 80}, {60, 60, 70, 255}, "repair/scratches");
  // The group starts at 0.6 instead of 1, so the car stays visible through the scratches.
  film->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.6f);
  game->biaoMian = film->transform();
  game->qieXiaTieBan = FlatView("QieXiaTieBan", root, kPlate, kPlateSize, {150, 150, 160, 255},
                                true, "repair/plate_damaged");
  RectTransform* tray = Tray(game, root);
  game->drawDottedLine = CutLine(root, tray);
  // The machine is only placed under the root; no pointer to it is stored in the game here.
  cut_check::BuildCuttingMachine(root);
  game->arrowOrbitBtn = SweepAt("PlateSweepAt", root, kPlate);
  game::DaQiTongAnim* tyre = BuildPumpTyre(root, kTyre);
  game::DragItem* pump =
      TrayTool("DaQiTong", tray, kPumpHome, {200, 60, 60, 255}, {50, 150}, "tools/pump");
  // The target is the transform of the tyre's reaction, so dropping the pump there reaches the
  // component BuildPumpTyre returned.
  pump->ChangeTarget(tyre->transform());
  pump->gameObject()->SetActive(false);  // until its stage
  game->daQiTong = pump;
  return game;
}

// ----------------------------------------------------------------------------------- the hood

namespace {

// The hammer lying on the hood: its pivot at the end of the handle, the head above.
void HammerOnHood(game::Lv4CheGaiGame* game, Component* parent) {
  // The view is a transparent 10 x 10 point at (260, 60), the end of the handle. The handle is 220
  // long and centred 110 above it, so it starts exactly at the pivot; the head spans 200 to 260
  // and overlaps the handle by 20. Turning the slot therefore swings the whole hammer about the
  // handle's end.
  game::ViewItemDisplay* view =
      FlatView("ChuiZiView", parent, kDent + Vector2{260, -60}, {10, 10}, {0, 0, 0, 0}, false);
  RectTransform* slot = kit::Rect("ChuiZiRotateSlot", view, {0, 0}, {10, 10});
  Drawn("Handle", slot, {0, 110}, {30, 220}, {150, 100, 60, 255}, "repair/hammer_handle");
  Drawn("Head", slot, {0, 230}, {130, 60}, {90, 90, 100, 255}, "repair/hammer_head");
  game->chuiZiView = view;
  game->chuiZiRotateSlot = slot;
}

// The crack tool: a sequence of one pointer-following tool (lifted by a press) that counts
// tenths while rubbed over the crack.
game::DragWithFloatValue2* CrackTool(RectTransform* tray, RectTransform* crackArea) {
  // Two levels are needed: the step with its count sits on `stepRoot`, and the sequence with the
  // tool sits on a child rect that the step refers to as its UI.
  RectTransform* stepRoot = kit::Rect("CrackTool", tray, kCrackToolHome - kTray, {10, 10});
  auto* step = stepRoot->gameObject()->AddComponent<game::DragWithFloatValue2>();
  RectTransform* ui = kit::Rect("CrackSteps", stepRoot, {0, 0}, {150, 150});
  auto* sequence = ui->gameObject()->AddComponent<game::UIInteractiveManager>();
  // The sequence must not begin by itself when the scene starts; the tool waits in the tray until
  // its stage.
  sequence->AutoPlayFirst = false;
  RectTransform* toolRect = kit::Rect("Glue", ui, {0, 0}, {130, 130});
  toolRect->gameObject()->AddComponent<Canvas>();
  toolRect->gameObject()->AddComponent<GraphicRaycaster>();
  Image* picture = kit::Image("Picture", toolRect, {0, 0}, {130, 130});
  picture->SetSprite(kit::DiscSprite({120, 220, 120, 255}, 48));
  art::Show(picture, "repair/glue");
  auto* follow = toolRect->gameObject()->AddComponent<game::FollowMouse>();
  follow->followStartType = game::FollowStartType::ClickStart;
  follow->isTriggerCheck = true;
  follow->targetTriggers = {crackArea};
  follow->NotCancel = true;
  // The follower only notices that the tool is over the area; the count belongs to the step. The
  // message is addressed to the step's object and finds its handler by name, so this text must
  // stay the same as the handler's.
  follow->InTriggerMessage = game::MyMessage(stepRoot->gameObject(), "FloatValueAdd", "", {});
  step->UI = ui;
  step->DragItem = toolRect;
  step->targetPos = crackArea;
  step->triggerActivation = crackArea->gameObject();
  return step;
}

}  // namespace

// Builds the hood panel. Dent, crack, hammer spot, pad and crack area all share the centre kDent,
// so one constant moves them together. The crack area gets its collider and its trigger before
// CrackTool receives it as a target.
game::Lv4CheGaiGame* BuildHoodGame(Component* parent) {
  auto* game = GameRoot<game::Lv4CheGaiGame>("Hood", parent, true, kHoodPanelColour);
  RectTransform* root = game->gameObject()->GetComponent<RectTransform>();
  Drawn("HoodPicture", root, kDent, {1100, 460}, kHoodColour, "repair/hood");
  Image* dent = art::Show(
      demo::FadingPicture("AoXian", root, kDent, kDentSize, kDentColour, true, 1), "repair/dent");
  game->aoXian = dent->transform();
  // The crack: a dark zigzag across the dent, shown as the dent goes.
  RectTransform* crack = kit::Rect("LieHen", root, kDent, kDentSize);
  // The crack lies over the dent from the start at alpha 0. The group is on the outer rect, so
  // fading it takes the zigzag picture inside along.
  crack->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  Drawn("Zigzag", crack, {0, 0}, kDentSize, {30, 30, 30, 255}, "repair/crack");
  game->lieHen = crack;
  RectTransform* spot = kit::Rect("ChuiZiPos", root, kDent, {10, 10});
  HammerOnHood(game, root);
  RectTransform* hint = kit::Rect("Guide", root, kDent + Vector2{0, 300}, {600, 70});
  // The label does not take the pointer, so it cannot block a gesture that strays over it.
  kit::Text("Label", hint, "Circle over the dent!", {0, 0}, {600, 70}, 40, {1, 0.9f, 0.3f, 1})
      ->raycastTarget = false;
  game->guide = hint->gameObject();
  // At 360 across, the pad reaches 20 beyond the 320 wide dent on the left and right, which leaves
  // room to circle around its edge.
  Image* pad = Pad("TouchControl", root, kDent, 360);
  game->rotatingTouchControl = pad->gameObject()->AddComponent<game::RotatingTouchControl>();
  game->rotatingTouchControl->ShowProgressBar = false;
  // The area is 360 x 240, the dent plus 20 on every side, so rubbing slightly past the crack's
  // ends still counts.
  RectTransform* crackArea = kit::Rect("CrackArea", root, kDent, kDentSize + Vector2{40, 40});
  crackArea->gameObject()->AddComponent<BoxCollider2D>();
  crackArea->gameObject()->AddComponent<game::TriggerActivation>();
  game->arrowOrbitBtn = SweepAt("HoodSweepAt", root, kHoodSweep);
  RectTransform* tray = Tray(game, root);
  game::DragItem* hammer =
      TrayTool("ChuiZi", tray, kHammerHome, {150, 100, 60, 255}, {60, 160}, "repair/hammer");
  // The drag item and its one-time trigger each hold their own target; both must name the same
  // spot, or the hammer would be dropped in one place and checked against another.
  hammer->ChangeTarget(spot);
  auto* once = hammer->gameObject()->AddComponent<game::DragItemTrigger1Time>();
  once->triggerPos = spot;
  once->IsHideWhenFinish = true;
  game->chuiZiDragItem = once;
  game::DragWithFloatValue2* glue = CrackTool(tray, crackArea);
  glue->hideItems = {crack};
  game->dragWithFloatValue = glue;
  return game;
}

// --------------------------------------------------------------------------------- the engine

game::Lv4YinQingGame* BuildEngineGame(Component* parent) {
  // Builds the engine panel. Old and new engine share one place and size, the first shown and the
  // second hidden, so the swap is a change of views. Screws are collected while they are built
  // because each wrench takes its whole list at once; the wrenches therefore come after both sets.
  auto* game = GameRoot<game::Lv4YinQingGame>("Engine", parent, true, kEnginePanelColour);
  RectTransform* root = game->gameObject()->GetComponent<RectTransform>();
  game::ViewItemDisplay* oldEngine = FlatView("YinQingOld", root, kEngine, kEngineSize,
                                              kOldEngineColour, true, "repair/engine_old");
  game::ViewItemDisplay* newEngine = FlatView("YinQingNew", root, kEngine, kEngineSize,
                                              kNewEngineColour, false, "repair/engine_new");
  game->yinQingOld = oldEngine;
  game->yinQingNew = newEngine;
  std::vector<Transform*> oldScrews, newScrews;
  // The old screws are children of the old engine and leave with it, so their positions are
  // relative: -430 - (-250) gives -180, the other gives 180, both at height 0.
  for (const float x : kScrewXs)
    oldScrews.push_back(
        BuildGestureScrew("LuoSi", oldEngine, Vector2{x, kEngine.y} - kEngine)->transform());
  // The new screws hang on a pack of their own rather than on the new engine, so they can be shown
  // separately from it. The pack is at the canvas centre, so their positions need no conversion.
  RectTransform* newPack = kit::Rect("LuoSiView", root, {0, 0}, {10, 10});
  game->luoSiView = demo::FadingView(newPack->gameObject());
  for (const float x : kScrewXs)
    newScrews.push_back(BuildGestureFitScrew("LuoSi", newPack, {x, kEngine.y})->transform());
  game->arrowOrbitBtn = SweepAt("SwapSweepAt", root, kEngineSweep);

  Image* tank = Drawn("YouXiang", root, kTank, {260, 320}, {200, 170, 60, 255}, "repair/tank");
  game->youXiang = tank->transform();
  // The filler has no picture; it is a bare launcher at the cap's position that gives the petrol
  // can something to be dropped on.
  RectTransform* filler = kit::Rect("YouXiangKou", root, kCap, {10, 10});
  filler->gameObject()->AddComponent<game::DragItemAnimLauncher>();
  // The cap's white notch is drawn on it, so its turn shows.
  game::ViewItemDisplay* cap =
      FlatView("GaiZi", root, kCap, {140, 90}, {230, 60, 60, 255}, true, "repair/tank_cap");
  game->gaiZiView = cap;
  game->arrowOrbitBtn2 = SweepAt("CapSweepAt", root, kCapSweep);
  // This stands exactly where the swap's sweep does, so the two belong to different stages and
  // should not be shown together.
  game->arrowOrbitBtn3 = SweepAt("CoverSweepAt", root, kEngineSweep);
  // The cover is 600 x 360, 20 past the engine on each side, and is made after the engines and
  // screws so that it hides them when shown.
  game->yinQingGaiView = FlatView("YinQingGai", root, kEngine, kEngineSize + Vector2{40, 40},
                                  {160, 160, 170, 255}, false, "repair/engine_cover");

  RectTransform* tray = Tray(game, root);
  game::DragItem* first = BuildWrench("BanShou", tray, kWrenchHome - kTray);
  game::DragItem* second = BuildWrench("BanShou2", tray, kWrenchHome - kTray);
  // BuildWrench returns its wrench armed. Both share one home and must wait for their stage, so
  // the flag is cleared here, before their first frame.
  for (game::DragItem* wrench : {first, second}) wrench->AutoPlay = false;
  first->ChangeTarget(oldScrews);
  second->ChangeTarget(newScrews);
  game->banShou = first;
  game->banShou2 = second;
  game::DragItem* can =
      TrayTool("QiYou", tray, kCanHome, {60, 160, 60, 255}, {120, 150}, "repair/petrol_can");
  can->ChangeTarget(filler);
  game->qiYou = can;
  return game;
}

}  // namespace content::repair
