#include "content/kits/levels/wash_kit.h"

#include <string>
#include <string_view>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/foam_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/foam.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace content::wash {

using namespace platform;

namespace {

constexpr Color32 kMachineColour{90, 200, 120, 255};
constexpr Color32 kGunColour{80, 150, 245, 255};
constexpr Color kHintInk{0.23f, 0.16f, 0.13f, 1};  // the pictures' outline brown

// A fading view on `rect` (a canvas group added), hidden at start.
game::ViewItemDisplay* FadingView(RectTransform* rect) {
  rect->gameObject()->AddComponent<CanvasGroup>();
  auto* view = rect->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Fade;
  return view;
}

// The tools' pictures.
const char* ToolArt(const char* label) {
  return std::string_view(label) == "Foam" ? "tools/foam_machine" : "tools/water_gun";
}

// A tool picture `name` under `parent`, taking pointer hits: its drawing, or while it has none a
// round placeholder with its label.
Image* ToolPicture(const std::string& name, Component* parent, Color32 colour, const char* label) {
  Image* image = kit::Image(name, parent, {0, 0}, {130, 130});
  image->SetSprite(kit::DiscSprite(colour, 48));
  if (!art::Svg(ToolArt(label)).empty()) return art::Show(image, ToolArt(label));
  kit::Text("Label", image, label, {0, 0}, {130, 60}, 28, {0.1f, 0.1f, 0.15f, 1})->raycastTarget =
      false;
  return image;
}

// A drag tool in `slot` with a detector (no targets yet) and a mark child; `spray` adds an
// inactive particle system (the patches play it and the spray sound).
game::DragItem* BuildTool(const std::string& name, RectTransform* slot, Color32 colour,
                          const char* label, bool spray) {
  Image* image = ToolPicture(name, slot, colour, label);
  if (spray) {
    RectTransform* sparks = kit::Rect("Spray", image, {70, 0}, {10, 10});
    sparks->SetLocalEulerAngles({0, 0, -90});  // the spray's up points out of the nozzle
    auto* spray = sparks->gameObject()->AddComponent<ParticleSystem>();
    particles::WaterSpray(*spray);
    particles::OnItsCanvas(*spray);
    sparks->gameObject()->SetActive(false);
  }
  Image* mark =
      demo::Backdrop("Mark", image, {50, 50}, {50, 50}, kit::DiscSprite({255, 215, 60, 255}, 32));
  mark->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->mark = mark->transform();
  item->MarkWhenCall = true;
  item->AddActionTrigger();
  return item;
}

// The wash's tray: its wooden shelf.
void TrayPicture(RectTransform* tray) {
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, tray->rect().size(), {0.3f, 0.3f, 0.32f, 1}),
            "tools/wash_tray");
}

// Car `car` drawn from its parts over `image` (the car's place, left clear so that only the car
// shows); the dirty car is dusty, mud over its side.
void DrawCar(Image* image, int car, bool dirty) {
  const car_pictures::CarParts parts =
      car_pictures::Build("Car", image, car, {0, kCarBoxY}, kCarScale);
  if (!dirty) return;
  for (Image* part :
       {parts.cabin, parts.body, parts.windows, parts.lights, parts.wheels[0], parts.wheels[1]})
    if (part->sprite()) part->SetColor(kDust);
  // Over the body, whichever car: every car's body spans the box's lower middle, over its wheels.
  art::Show(
      demo::Backdrop("Mud", image, {0, kCarBoxY - 22 * kCarScale}, {1000, 220}, Color::clear()),
      "effects/wash_mud");
}

// What every wash has, filled into `game`.
struct Common {
  RectTransform* root;
  RectTransform* tray;
  RectTransform* workSlot;
  Image* clean;
};

Common BuildCommon(game::CarWashGame* game, int car) {
  auto* root = game->gameObject()->GetComponent<RectTransform>();
  const bool drawn = car != kCallerDraws;
  Image* dirty = demo::Backdrop("QingJieQian", root, {0, kCarY}, kCarRect,
                                drawn ? Color::clear() : kDirtyColour.ToColor());
  Image* clean = demo::Backdrop("QingJieHou", root, {0, kCarY}, kCarRect,
                                drawn ? Color::clear() : kPlainCleanColour.ToColor());
  if (drawn) {
    DrawCar(dirty, car, true);
    DrawCar(clean, car, false);
  }
  clean->gameObject()->SetActive(false);
  game->qingJieQian = dirty->gameObject();
  game->qingJieHou = clean->gameObject();

  RectTransform* pack = kit::Rect("PaoPaoPack", root, {0, 0}, {10, 10});
  for (const float x : kPatchXs) BuildFoamPatch("Patch", pack, {x, kCarY}, kPatchSize);
  game->paoPaoPack = pack;

  // Under the car, above the tray: over the car it would hide its roof. Dark on the light sky
  // every wash stands under, so a parent reads it at a glance.
  RectTransform* hint = kit::Rect("QingJieJiGuide", root, {0, kTray.y + 140}, {440, 70});
  kit::Text("Label", hint, "Scrub the car!", {0, 0}, {440, 70}, 44, kHintInk)->raycastTarget =
      false;
  hint->gameObject()->SetActive(false);
  game->qingJieJiGuide = hint;

  RectTransform* tray = kit::Rect("GongJu", root, kTray, {1400, 200});
  TrayPicture(tray);
  game->gongJuView = FadingView(tray);
  RectTransform* workSlot = kit::Rect("QingJieJiSlot2", root, {0, kCarY}, {10, 10});
  return {root, tray, workSlot, clean};
}

template <class Game>
Game* MakeGame(Component* parent) {
  RectTransform* root = kit::Rect("Wash", parent, {0, 0}, {1920, 1080});
  return root->gameObject()->AddComponent<Game>();
}

RectTransform* Slot(const char* name, RectTransform* tray, Vector2 canvasPos) {
  return kit::Rect(name, tray, canvasPos - kTray, {10, 10});
}

}  // namespace

game::QingJieGame* BuildQingJieGame(Component* parent, int car) {
  auto* game = MakeGame<game::QingJieGame>(parent);
  const Common common = BuildCommon(game, car);
  game->qingJieJi = BuildTool("QingJieJi", Slot("QingJieJiSlot1", common.tray, kMachineHome),
                              kMachineColour, "Foam", false);
  game::DragItem* gun = BuildTool("ShuiQiang", Slot("ShuiQiangSlot1", common.tray, kGunHome),
                                  kGunColour, "Gun", true);
  std::vector<Transform*> patches;
  for (int i = 0; i < game->paoPaoPack->childCount(); ++i)
    patches.push_back(game->paoPaoPack->GetChild(i));
  gun->ChangeTarget(patches);
  game->shuiQiangDragItem = gun;
  return game;
}

game::QingJieGameCar1* BuildQingJieGameCar1(Component* parent, bool isCar1, bool isCar2, int car) {
  auto* game = MakeGame<game::QingJieGameCar1>(parent);
  const Common common = BuildCommon(game, car);
  RectTransform* machineSlot = Slot("QingJieJiSlot1", common.tray, kMachineHome);
  RectTransform* gunSlot = Slot("ShuiQiangSlot1", common.tray, kGunHome);
  game->qingJieJiSlot1 = machineSlot;
  game->qingJieJiSlot2 = common.workSlot;
  game->qingJieJiDragItem = BuildTool("QingJieJi", machineSlot, kMachineColour, "Foam", false);
  game->shuiQiangSlot1 = gunSlot;
  game->shuiQiangDragItem = BuildTool("ShuiQiang", gunSlot, kGunColour, "Gun", true);
  game->isCar1 = isCar1;
  game->isCar2 = isCar2;
  return game;
}

namespace {

// The roller: a holder that slides along x (its drag item under it, so the item's home moves
// with it) and a two-frame animation.
void BuildRoller(game::QingJieGame2* game, RectTransform* root) {
  RectTransform* holder = kit::Rect("GunShua", root, kRollerStart, {10, 10});
  holder->gameObject()->AddComponent<CanvasGroup>();
  Image* roller = kit::Image("Roller", holder, {0, 0}, {90, 300}, {0.95f, 0.75f, 0.2f, 1});
  art::Show(roller, "tools/wash_roller");
  RectTransform* frames = kit::Rect("Frames", roller, {0, 0}, {90, 300});
  // Its drum in two frames whose bands shift, so that it turns as it rolls.
  const Color frameColours[] = {{0.85f, 0.6f, 0.1f, 1}, {1, 0.85f, 0.4f, 1}};
  const char* frameArt[] = {"tools/wash_roller_a", "tools/wash_roller_b"};
  for (int i = 0; i < 2; ++i)
    art::Show(demo::Backdrop("Frame", frames, {0, 0}, {60, 260}, frameColours[i]), frameArt[i]);
  auto* anim = frames->gameObject()->AddComponent<game::UIFrameAnim>();
  anim->autoStart = false;
  anim->EditorInit();
  roller->gameObject()->AddComponent<game::DragItem>();
  game->gunShua = holder;
  game->gunShuaAnim = anim;
  const Vector2 stops[] = {kRollerStart, kRollerStop, kRollerStop, kRollerOut};
  Ref<Transform>* fields[] = {&game->gunShuaPos0, &game->gunShuaPos1, &game->gunShuaPos2,
                              &game->gunShuaPos3};
  for (int i = 0; i < 4; ++i)
    *fields[i] = kit::Rect("GunShuaPos" + std::to_string(i), root, stops[i], {10, 10});
}

// The water-gun step: a sequence of one pointer-following gun (lifted by a press on it) that
// counts tenths while rubbed over the clean car.
void BuildGunStep(game::QingJieGame2* game, const Common& common) {
  common.clean->gameObject()->AddComponent<BoxCollider2D>();
  common.clean->gameObject()->AddComponent<game::TriggerActivation>();
  RectTransform* stepRoot = kit::Rect("ShuiQiangStep", common.tray, kGunHome - kTray, {10, 10});
  auto* step = stepRoot->gameObject()->AddComponent<game::DragWithFloatValue>();
  RectTransform* ui = kit::Rect("GunSteps", stepRoot, {0, 0}, {150, 150});
  auto* sequence = ui->gameObject()->AddComponent<game::UIInteractiveManager>();
  sequence->AutoPlayFirst = false;
  sequence->MarkWhenCall = true;
  Image* mark =
      demo::Backdrop("Mark", ui, {50, 50}, {50, 50}, kit::DiscSprite({255, 215, 60, 255}, 32));
  sequence->mark = mark->transform();
  RectTransform* gunRect = kit::Rect("Gun", ui, {0, 0}, {130, 130});
  gunRect->gameObject()->AddComponent<Canvas>();
  gunRect->gameObject()->AddComponent<GraphicRaycaster>();
  ToolPicture("Picture", gunRect, kGunColour, "Gun");
  auto* gun = gunRect->gameObject()->AddComponent<game::FollowMouse>();
  gun->followStartType = game::FollowStartType::ClickStart;
  gun->isTriggerCheck = true;
  gun->targetTriggers = {common.clean->transform()};
  gun->NotCancel = true;
  gun->InTriggerMessage = game::MyMessage(stepRoot->gameObject(), "FloatValueAdd", "", {});
  step->UI = ui;
  step->DragItem = gunRect;
  step->triggerActivation = common.clean->gameObject();  // its small success plays there
  game->shuiQiangDragItem = step;
}

}  // namespace

game::QingJieGame2* BuildQingJieGame2(Component* parent, bool isCar0, bool isCar3, int car) {
  auto* game = MakeGame<game::QingJieGame2>(parent);
  const Common common = BuildCommon(game, car);
  RectTransform* machineSlot = Slot("QingJieJiSlot1", common.tray, kMachineHome);
  game->qingJieJiSlot1 = machineSlot;
  game->qingJieJiSlot2 = common.workSlot;
  game->qingJieJiDragItem = BuildTool("QingJieJi", machineSlot, kMachineColour, "Foam", false);
  BuildRoller(game, common.root);
  BuildGunStep(game, common);
  game->isCar0 = isCar0;
  game->isCar3 = isCar3;
  return game;
}

}  // namespace content::wash
