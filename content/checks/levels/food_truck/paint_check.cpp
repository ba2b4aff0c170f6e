/*
 * Builds one canvas with a truck to spray, a small stage show, two cups to pour into and a
 * camera-like flash. The pieces share the canvas but not their state. The truck and the stage are
 * each started by a `MyGameStart` message and show a label at their finish, while the bottles
 * start through `AutoPlay`. In the truck piece the paint canvas, the brush and the colour slot are
 * built first and then tied together by `Lv5PenSeGame`, which needs all three.
 */
#include "content/checks/levels/food_truck/paint_check.h"

#include <algorithm>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/colouring_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/done_label_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/trigger_activation.h"
#include "levels/food_truck/pen_se_game.h"
#include "levels/food_truck/truck_shows.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/reveal_effects.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// Counts from one: 0 gives "yanse_1" and 2 gives "yanse_3". `Truck` uses it both for the brush
// names and for the objects in the colour slot, so the two sets of names can't drift apart.
std::string PaintVariant(int i) { return "yanse_" + std::to_string(i + 1); }

namespace {

constexpr int kOutline = 6;
constexpr Color32 kGlass{200, 225, 240, 255};
constexpr Color32 kBottle{120, 80, 50, 255};

// Takes the distance to the nearest edge and draws the line colour where it is below `kOutline`.
// Columns 0 to 5 are line and column 6 is paper, if the other edges are far enough away; on the
// right, w - 1 - x is 0 in the last column, so that band is 6 wide too.
Color32 Outlined(int x, int y, int w, int h) {
  return std::min({x, y, w - 1 - x, h - 1 - y}) < kOutline ? kPaintLine : kPaintPaper;
}

// The truck: its colour canvas and, over it, the colour slot showing `shown`.
game::ImageChange3* Truck(Canvas* canvas, Transform*& colourSlot, int shown) {
  // One size serves the collider, the picture and the colour slot, so they cover each other
  // exactly and a canvas unit equals a pixel of the painted sprite.
  const Vector2 size{float(kPaintW), float(kPaintH)};
  RectTransform* face = kit::Rect("TruckCanvas", canvas, kPaintTruck, size);
  face->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  face->gameObject()->AddComponent<game::TriggerActivation>();
  auto* paint = face->gameObject()->AddComponent<game::ImageChange3>();
  paint->width = kPaintW;
  paint->height = kPaintH;
  paint->drawRange = kPaintDrawRange;
  paint->imageCanvas = kit::Image("Picture", face, {0, 0}, size);
  paint->imageCanvas->SetSprite(kit::MakeSprite(kPaintW, kPaintH, Outlined));
  // The picture must not catch the pointer in place of what lies under it.
  paint->imageCanvas->raycastTarget = false;
  RectTransform* slot = kit::Rect("ColourSlot", canvas, kPaintTruck, size);
  // Names and sprites are added in step, so index i means the same colour in both arrays and in
  // the slot's children. The sprites have the full size of the paint canvas.
  for (int i = 0; i < 3; ++i) {
    paint->brushNameArray.push_back(PaintVariant(i));
    paint->brushSpriteArray.push_back(kit::SolidSprite(kPaintColours[i], kPaintW, kPaintH));
    Image* variant = demo::FadingPicture(PaintVariant(i), slot, {0, 0}, size, kPaintColours[i]);
    demo::Backdrop("Window", variant, kPaintWindow, {100, 60}, kit::SolidSprite(kPaintGlass));
    // Just one variant starts active: with `shown` = 1 that is "yanse_2", and the other two are
    // hidden.
    variant->gameObject()->SetActive(i == shown);
  }
  // The slot goes back through the reference parameter, since the return value is taken by the
  // paint canvas.
  colourSlot = slot;
  return paint;
}

void Paint(Canvas* canvas) {
  Transform* slot = nullptr;
  game::ImageChange3* truck = Truck(canvas, slot, 1);
  // The truck's lines over its paint, so the spray fills a truck rather than a box.
  Image* lines = kit::Image("TruckLines", canvas, kPaintTruck, {float(kPaintW), float(kPaintH)});
  // The lines cover the whole truck, so they would otherwise take the pointer's hits.
  lines->raycastTarget = false;
  art::Show(lines, "crafts/truck_lines");
  game::DragItem* tool = BuildColouringBrush(canvas, kPaintToolHome, 80, "crafts/spray_can");
  // The same tool goes to the paint canvas here and to the game as `huaShua` below; replacing it
  // means setting both.
  truck->dragItem = tool;
  auto* paint = truck->gameObject()->AddComponent<game::Lv5PenSeGame>();
  paint->yanSeParent = slot;
  paint->imageChange = truck;
  paint->huaShua = tool;
  // The view is put on the tool's parent, so the parent and the tool under it fade as one.
  paint->gongJuView = demo::FadingView(tool->transform()->parent()->gameObject());
  canvas->gameObject()->AddComponent<PaintPreview>()->paint = paint;
  paint->finEvent.AddSceneListener(
      BuildDoneLabel(canvas, kPaintTruck + Vector2{0, -160}, kPaintDone), "Done");
  rewards::BuildSharedBar(canvas, kPaintBar);
  // The truck's object carries several components, so the message names the one whose `Play` is
  // meant.
  canvas->gameObject()->AddComponent<game::MyGameStart>()->myMessage =
      game::MyMessage(truck->gameObject(), "Play", "Lv5PenSeGame", {});
}

void Flash(Canvas* canvas) {
  // The slots are empty rects that only mark places; the single flash picture is a sibling of them
  // and begins at the first.
  RectTransform* root = kit::Rect("Flashes", canvas, {0, 0}, {10, 10});
  auto* flash = root->gameObject()->AddComponent<game::Lv5FlashCtrl>();
  for (int i = 0; i < 2; ++i)
    flash->slots.emplace_back(
        kit::Rect("FlashSlot" + std::to_string(i + 1), root, kPaintFlashSlots[i], {10, 10}));
  flash->flashImage = demo::FadingPicture("Flash", root, kPaintFlashSlots[0], {130, 130},
                                          {255, 255, 250, 255}, true)
                          ->transform();
}

void Stage(Canvas* canvas) {
  RectTransform* root = kit::Rect("Stage", canvas, kPaintStage, {10, 10});
  art::Show(demo::Backdrop("Floor", root, {0, 40}, {420, 220}, {0.25f, 0.2f, 0.35f, 1}),
            "crafts/stage");
  auto* show = root->gameObject()->AddComponent<game::Lv5BiaoYanCtrl>();
  for (int i = 0; i < 3; ++i)
    show->guangGOArray.emplace_back(
        art::Show(demo::FadingPicture("Light" + std::to_string(i), root, kPaintLights[i], {80, 80},
                                      kPaintLight, true),
                  "crafts/stage_light")
            ->gameObject());
  // The two sparkles stand at x -80 and 80, on either side of the stage's middle. Their objects,
  // each with a particle system, are what the show receives.
  for (int i = 0; i < 2; ++i) {
    Image* sparkle = demo::FadingPicture("Sparkle" + std::to_string(i), root, {-80.0f + 160 * i, 0},
                                         {60, 60}, {250, 120, 220, 255}, true);
    sparkle->gameObject()->AddComponent<ParticleSystem>();
    show->liZiArray.emplace_back(sparkle->gameObject());
  }
  RectTransform* buttons = kit::Rect("StageButtons", root, {0, 0}, {10, 10});
  // The view is on the buttons' common parent, so both can be shown or hidden together.
  demo::FadingView(buttons->gameObject());
  show->guangBtn = demo::LabelledButton("LightButton", buttons, "Light", kPaintLightButton,
                                        {180, 80}, {0.8f, 0.6f, 0.1f, 1});
  show->liZiBtn = demo::LabelledButton("ParticleButton", buttons, "Sparkle", kPaintParticleButton,
                                       {180, 80}, {0.6f, 0.2f, 0.6f, 1});
  // The label is a child of the canvas, not of the stage, so the stage's position is added to its
  // offset.
  show->finEvent.AddSceneListener(
      BuildDoneLabel(canvas, kPaintStage + Vector2{0, 200}, kPaintShowOver), "Done");
  root->gameObject()->AddComponent<game::MyGameStart>()->myMessage =
      game::MyMessage(root->gameObject(), "Play", "Lv5BiaoYanCtrl", {});
}

// The common parts of a cup: glass, the holder slot above its right rim tilted towards it with
// the pouring bottle in it, and the way off screen.
template <class T>
T* Cup(const std::string& name, Canvas* canvas, int i) {
  // T has to offer `slot`, `jiuJingPing2` and `outScreenPos`; the two pour games share no base
  // here, so a template fills them by name. What differs between the cups is added by `Pours`.
  RectTransform* root = kit::Rect(name, canvas, kPaintCups[i], {160, 220});
  art::Show(demo::Backdrop("Glass", root, {0, 0}, {150, 210}, kit::SolidSprite(kGlass)),
            "kitchen/cup");
  auto* pour = root->gameObject()->AddComponent<T>();
  // The glass reaches 75 to the right and 105 up from its middle, so the slot is 5 beyond its side
  // and 65 above its rim. The bottle is a child of the slot and takes over the 60 degree tilt.
  RectTransform* slot = kit::Rect("Slot", root, {80, 170}, {10, 10});
  slot->SetLocalEulerAngles({0, 0, 60});
  pour->slot = slot;
  pour->jiuJingPing2 =
      art::Show(demo::FadingPicture("PouringBottle", slot, {0, 0}, {70, 150}, kBottle),
                "kitchen/bottle")
          ->transform();
  // The canvas is the parent so that x = 1200 is counted from the screen's centre, not from the
  // cup. The screen ends at 960, so a bottle 70 wide is fully out of sight there.
  pour->outScreenPos = kit::Rect(name + "Away", canvas, {1200, kPaintCups[i].y}, {10, 10});
  return pour;
}

// A bottle on its own canvas, dropped on `cup`.
void Bottle(const std::string& name, Canvas* canvas, int i, Transform* cup) {
  Image* bottle = kit::Image(name, canvas, kPaintBottles[i], {70, 150});
  bottle->SetSprite(kit::SolidSprite(kBottle));
  art::Show(bottle, "kitchen/bottle");
  // With a canvas of its own the bottle can be sorted apart from the rest, but then it also needs
  // its own raycaster to be hit by the pointer.
  bottle->gameObject()->AddComponent<Canvas>();
  bottle->gameObject()->AddComponent<GraphicRaycaster>();
  auto* item = bottle->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  item->AddActionTrigger();
  // The target is the cup's root, the object that holds the pour game.
  item->ChangeTarget(cup);
}

void Pours(Canvas* canvas) {
  auto* juice = Cup<game::Lv5_3JiaJiuGame>("JuiceCup", canvas, 0);
  RectTransform* inside = kit::Rect("Inside", juice, {0, -10}, {130, 170});
  // Clips the juice to the inside of the glass, which is what makes the rising level below work.
  inside->gameObject()->AddComponent<RectMask2D>();
  Transform* liquid =
      demo::FadingPicture("Juice", inside, {0, 0}, {130, 170}, kPaintJuice)->transform();
  auto* level = inside->gameObject()->AddComponent<game::WaterDisplayAnim>();
  level->waterImg = liquid;
  // The juice is as tall as the mask, 170, so at -170 it lies wholly below it and can't be seen,
  // at -85 it fills the lower half and at 0 the whole glass.
  level->startY = -170;
  level->endY = 0;
  juice->waterDisplayAnim = level;
  juice->hideImg = demo::FadingPicture("Lid", juice, {0, 110}, {160, 16}, kPaintLine)->transform();
  juice->shuiQingDao =
      demo::FadingPicture("Stream", juice, {15, 100}, {16, 200}, kPaintJuice)->transform();
  Bottle("JuiceBottle", canvas, 0, juice->transform());

  // This cup has no mask or level animation: the game gets the water picture itself, and the
  // stream a place to run to.
  auto* water = Cup<game::Lv5_3JiaJiuGame2>("WaterCup", canvas, 1);
  water->shuiInBeiZi =
      demo::FadingPicture("Water", water, {0, -20}, {130, 150}, kPaintWater)->transform();
  water->shuiQingDao =
      demo::FadingPicture("Stream", water, {15, 190}, {16, 40}, kPaintWater)->transform();
  // The stream's middle starts at y 190 and this mark is at 20 with the same x, so the way is 170
  // straight down.
  water->shuiLiuEndPos = kit::Rect("StreamEnd", water, {15, 20}, {10, 10});
  Bottle("WaterBottle", canvas, 1, water->transform());
}

}  // namespace

void BuildPaintCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Spray the truck, light the stage, pour both bottles", {0, 490},
            {1850, 70}, 40);
  Paint(canvas);
  Stage(canvas);
  Pours(canvas);
  // Comes last so that the flash is drawn over the other pieces.
  Flash(canvas);
}

}  // namespace content

CONTENT_SCENE("PaintCheck", content::order::kDemo, content::BuildPaintCheck);
