#include "content/game/car_service_scene.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/game/openings.h"
#include "content/kits/interaction/cut_kit.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/interaction/repeat_drag_kit.h"
#include "content/kits/levels/car_lamp.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/repair_kit.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/levels/wipe_kit.h"
#include "content/kits/platform/button_face.h"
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
#include "interaction/steps/repeated_drags.h"
#include "levels/car_service/car3_service.h"
#include "levels/car_service/car_service.h"
#include "levels/car_service/seat_cars.h"
#include "levels/car_service/tow_truck.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/repair/car_lamp_game.h"
#include "levels/repair/part_pop_up.h"
#include "levels/repair/repair_games.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/screens/transitions.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace content::lv2 {

using namespace platform;

namespace {

constexpr float kDriveInSeconds = 2;

Image* Flat(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color32 colour) {
  return demo::Backdrop(name, parent, at, size, kit::SolidSprite(colour));
}

// The sky behind a view outside the car, over the whole of `parent`.
void OutsideSky(Component* parent) {
  kit::Stretch("Sky", parent)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(kOutsideColour.ToColor());
}

// A fading view of one colour, hidden at start unless `shown`.
game::ViewItemDisplay* FlatView(const std::string& name, Component* parent, Vector2 at,
                                Vector2 size, Color32 colour, bool shown) {
  game::ViewItemDisplay* view =
      demo::FadingView(Flat(name, parent, at, size, colour)->gameObject());
  view->HideAtStart = !shown;
  return view;
}

constexpr const char* kRemoveIcon = "ui/icon_remove";  // an arrow lifting a part out
constexpr const char* kFitIcon = "ui/icon_fit";        // and one putting it in

// A step's button at the bottom: a rounded face in `colour`, its word over it; with `icon` a
// picture of what it does beside the word.
Button* StepButton(const std::string& name, Component* parent, const std::string& label,
                   Color colour, const char* icon = nullptr) {
  Button* button = demo::LabelledButton(name, parent, label, kButton, {320, 120}, colour);
  art::Show(button->GetComponent<Image>(), "ui/step_button")->SetColor(colour);
  // Dark on the light face, as every drawn button's word.
  button->gameObject()->GetComponentInChildren<Text>()->SetColor({0.12f, 0.12f, 0.16f, 1});
  if (icon) ButtonIcon(button, icon);
  return button;
}

// A one-off burst of stars at `at`, off until a step plays it; it ends with its last star.
ParticleSystem* Sparkles(const std::string& name, Component* parent, Vector2 at, Color32 colour) {
  RectTransform* root = kit::Rect(name, parent, at, {10, 10});
  auto* system = root->gameObject()->AddComponent<ParticleSystem>();
  particles::StarBurst(*system, 16, {colour, {255, 255, 255, 255}}, 420, 44, 1);
  particles::OnItsCanvas(*system);
  root->gameObject()->SetActive(false);
  return system;
}

// The drive-in's moves over its `kDriveInSeconds`: the car rolls in from the left and brakes
// (its wheels, `wheelSize` across, turning as far as it rolls), then its body bounces on the
// springs and settles where the car inside is shown.
SkeletonAnimationInfo DriveInAnimation(float wheelSize) {
  constexpr float kRoll = 1.4f;   // seconds to the stop
  constexpr float kFrom = -1500;  // the whole car off the left edge
  const SkeletonTrack car{"Car", {{0, {kFrom, 0}, 0, {1, 1}, 1, Ease::OutQuad}, {kRoll}}};
  // One turn per 2 pi r of road, eased like the car, clockwise as it rolls to the right.
  const float turns = -kFrom / (mathf::kPi * wheelSize);
  const float angle = -360 * turns;
  const SkeletonTrack wheelL{"WheelL", {{0, {}, angle, {1, 1}, 1, Ease::OutQuad}, {kRoll}}};
  SkeletonTrack wheelR = wheelL;
  wheelR.part = "WheelR";
  // A light bob on the road, the nose dipping as it brakes, then the springs' bounces.
  const SkeletonTrack body{"Body",
                           {{0},
                            {0.3f, {0, 8}, 0, {1, 1}, 1, Ease::InOutSine},
                            {0.6f, {0, 0}, 0, {1, 1}, 1, Ease::InOutSine},
                            {0.9f, {0, 8}, 0, {1, 1}, 1, Ease::InOutSine},
                            {kRoll, {0, -24}, -2, {1.01f, 0.97f}, 1, Ease::OutQuad},
                            {1.62f, {0, 14}, 1, {0.99f, 1.02f}, 1, Ease::InOutSine},
                            {1.8f, {0, -7}, 0, {1, 1}, 1, Ease::InOutSine},
                            {kDriveInSeconds - 0.05f}}};
  return {"drive_in", kDriveInSeconds, {car, body, wheelL, wheelR}};
}

// Car `index` drawn from its parts over the whole of `car` (the box scaled to its width), the
// cabin, paint, windows and lights under `body`.
car_pictures::CarParts CarPicture(RectTransform* car, Component* body, int index) {
  return car_pictures::BuildInto(car, body, index, kCarSize.x / car_pictures::kBox.x);
}

// The drive-in: a skeleton stand-in playing once, car `index` in its parts: the body's group
// (cabin, paint, windows and lights, bouncing on the springs) and two wheels that turn.
Transform* DriveIn(Component* parent, int index) {
  RectTransform* slot = kit::Rect("AnimSlot", parent, kCar, kCarSize);
  RectTransform* rig = kit::Rect("Skeleton", slot, {0, 0}, kCarSize);
  RectTransform* car = kit::Rect("Car", rig, {0, 0}, kCarSize);
  RectTransform* body = kit::Rect("Body", car, {0, 0}, kCarSize);
  const car_pictures::CarParts parts = CarPicture(car, body, index);
  auto* skeleton = rig->gameObject()->AddComponent<SkeletonAnimation>();
  skeleton->animations = {DriveInAnimation(parts.wheels[0]->rectTransform()->rect().size().x)};
  skeleton->defaultAnimation = "drive_in";
  return slot;
}

// Car 0's floors, drawn out to both sides of any screen and deep enough for a 4:3 one (whose
// canvas reaches 720 units below the centre): the service bay's floor, its yellow line just
// behind the line the car's wheels stand on inside, and the wash bay's, its gutter just behind the
// wheels of the wash's car.
constexpr float kCar0FloorWidth = 2600, kCar0FloorBottom = -740;
constexpr float kCar0ServiceFloorTop = -185, kCar0WashFloorTop = -160;

// A floor `name` under `parent` from `top` down, drawn as `picture`.
void Car0Floor(const std::string& name, Component* parent, float top, const char* picture) {
  backdrop::DrawOut(art::Show(Flat(name, parent, {0, (top + kCar0FloorBottom) / 2},
                                   {kCar0FloorWidth, top - kCar0FloorBottom}, kRoadColour),
                              picture));
}

// Inside the car: the car picture with the part, the buttons, the sweep over the part.
void Inside(game::Lv2Che1GameManager* car, Component* root) {
  // The car as it stopped, its picture over a clear view.
  game::ViewItemDisplay* carView = FlatView("CarView", root, kCar, kCarSize, {0, 0, 0, 0}, false);
  auto* carRect = carView->GetComponent<RectTransform>();
  CarPicture(carRect, carRect, 0);
  car->carView = carView;
  // The door panel swapped: the old one, then the new one.
  car->xieXiaView = FlatView("XieXiaView", carView, kPart - kCar, kPartSize, kOldPartColour, true);
  art::Show(car->xieXiaView->GetComponent<Image>(), "cars/car0_door_old");
  car->anZhuangView =
      FlatView("AnZhuangView", carView, kPart - kCar, kPartSize, kNewPartColour, false);
  art::Show(car->anZhuangView->GetComponent<Image>(), "cars/car0_door_new");
  car->xieXiaBtn = StepButton("XieXiaBtn", root, "Remove", {0.85f, 0.4f, 0.3f, 1}, kRemoveIcon);
  car->anZhuangBtn = StepButton("AnZhuangBtn", root, "Fit", {0.35f, 0.75f, 0.4f, 1}, kFitIcon);
  car->arrowOrbitBtn1 =
      game::ArrowOrbitBtn::Create(kit::Rect("SweepAt", root, kPart)->position(), root->transform());
}

// The back tyre before the pump: its height and its width as parts of the round wheel's (a flat
// tyre sags onto the ground and bulges out at the bottom).
constexpr float kFlatHeight = 0.62f, kFlatWidth = 1.1f;
constexpr float kPumpStepTime = 0.1f;               // each count of the circling, a step rounder
constexpr Vector3 kPumpBesideTheCar{-260, -38, 0};  // from the axle: its foot on the ground

// The car's own back wheel is the flat tyre: on its axle on the dusty car and on the clean one,
// squashed about its bottom edge, which stays on the ground line of the front wheel. The pump's
// tyre is put on that axle (its control and ring arrow round the wheel) and each count of the
// circling pumps both wheels a step rounder, so the flat tyre becomes the round wheel in place:
// nothing is drawn over it. The pump's own pictures of a flat and a full tyre stay unused.
void FlatBackWheel(game::QingJieGame2* wash, game::DaQiTongAnim* tyre) {
  std::vector<Ref<RectTransform>> wheels;  // the dusty car's, then the clean car's
  Vector3 axle;
  for (GameObject* car : {wash->qingJieQian.get(), wash->qingJieHou.get()}) {
    Transform* found = car->transform()->Find("Car/WheelL");
    auto* wheel = found ? found->GetComponent<RectTransform>() : nullptr;
    if (!wheel) continue;
    axle = wheel->position();
    const float height = wheel->rect().height;
    wheel->SetPivot({0.5f, 0});
    wheel->SetAnchoredPosition(wheel->anchoredPosition() - Vector2{0, height / 2});
    wheel->SetLocalScale({kFlatWidth, kFlatHeight, 1});
    wheels.emplace_back(wheel);
  }
  for (Transform* picture : {tyre->hideItem.get(), tyre->showItem.get()})
    if (picture) picture->gameObject()->SetActive(false);
  tyre->hideItem = nullptr;
  tyre->showItem = nullptr;
  if (wheels.empty() || !tyre->rotatingTouchControl) return;
  tyre->transform()->SetPosition(axle);
  // The pump stands on the ground behind the car, outside the ring arrow round the wheel.
  if (tyre->display) tyre->display->SetLocalPosition(kPumpBesideTheCar);
  tyre->rotatingTouchControl->ValueChangeEvent.AddListener(tyre, [wheels](float full) {
    const float v = std::clamp(full, 0.0f, 1.0f);
    const Vector3 scale{kFlatWidth + (1 - kFlatWidth) * v, kFlatHeight + (1 - kFlatHeight) * v, 1};
    for (const Ref<RectTransform>& wheel : wheels) {
      if (!wheel) continue;
      Tweens::Kill(wheel.get());
      Tweens::Scale(wheel.get(), scale, kPumpStepTime);
    }
  });
}

// Outside the car: the wash's dirty car carries the sponges' stains; the tyre and the pump.
void Outside(game::Lv2Che1GameManager* car, Component* root, Component* canvas) {
  OutsideSky(root);
  Car0Floor("Ground", root, kCar0WashFloorTop, "cars/car0_wash_floor");
  game::QingJieGame2* wash = wash::BuildQingJieGame2(root, true, false, 0);
  car->qingJieGame = wash;
  car->repeatedlyDragItemToChange =
      repeat_drag_check::BuildSpongePart(root, wash->qingJieQian->GetComponent<RectTransform>());
  // The sponges wait on the wash's shelf.
  art::Show(car->repeatedlyDragItemToChange->GetComponent<Image>(), "tools/wash_tray");
  game::DaQiTongAnim* tyre = BuildPumpTyre(root, kTyre);
  FlatBackWheel(wash, tyre);
  // The pump's own tray is the view: it fades in when the pump is wanted.
  RectTransform* tray = kit::Rect("GongJuView", root, kPumpHome, {240, 240});
  car->gongJuView = demo::FadingView(tray->gameObject());
  game::DragItem* pump =
      BuildTrayTool("DaQiTong", tray, {0, 0}, {200, 60, 60, 255}, {50, 150}, false, "tools/pump");
  pump->ChangeTarget(tyre->transform());
  pump->gameObject()->SetActive(false);
  car->daQiTong = pump;
  (void)canvas;
}

game::Lv2Che1GameManager* BuildCar0(Canvas* canvas) {
  RectTransform* root = kit::Stretch("Car0", canvas);
  auto* car = root->gameObject()->AddComponent<game::Lv2Che1GameManager>();
  Car0Floor("Floor", root, kCar0ServiceFloorTop, "cars/car0_service_floor");
  car->animSlot = DriveIn(root, 0);
  Inside(car, root);
  RectTransform* outside = kit::Stretch("CheWai", root);
  car->cheWaiGO = outside->gameObject();
  Outside(car, outside, canvas);
  car->liZi = Sparkles("LiZi", root, kPart, {255, 230, 120, 255});
  car->cheXiangPinZhuangLiZi = Sparkles("CheXiangPinZhuangLiZi", root, kCar, {200, 240, 255, 255});
  car->shanLiangLiZiPart2 = Sparkles("ShanLiangLiZiPart2", root, kCar, {255, 255, 255, 255});
  return car;
}

// ------------------------------------------------------------------------------- cars 1 and 2

constexpr Color32 kPlateColour{150, 150, 160, 255};  // the old plate while it has no picture

// What the scene gives each of cars 1 and 2.
struct SeatCarLook {
  int index;  // the car's number, naming its pictures
  Color32 body;
  int seats;  // 2 for car 1, 1 for car 2
};

// The name of car `index`'s picture `part` ("cars/car1_door").
std::string CarArt(int index, const std::string& part) {
  return "cars/car" + std::to_string(index) + "_" + part;
}

// A drag tool `name` of one colour and `size` at `at` under `parent`, drawn as `picture`, with a
// hidden mark, on a canvas of its own so that it draws above the scene while dragged, with a
// detector.
game::DragItem* Tool(const std::string& name, Component* parent, Vector2 at, Vector2 size,
                     Color32 colour, const std::string& picture) {
  Image* image = kit::Image(name, parent, at, size);
  image->SetSprite(kit::SolidSprite(colour));
  art::Show(image, picture);
  image->gameObject()->AddComponent<Canvas>();
  image->gameObject()->AddComponent<GraphicRaycaster>();
  Image* mark = demo::FadingPicture("Mark", image, size / 2, {44, 44}, kMarkColour, true, 0);
  mark->gameObject()->SetActive(false);
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->mark = mark->transform();
  item->AddActionTrigger();
  return item;
}

// The wash `game`'s dirty and clean car drawn as car `index`'s `look` ("inside", "side").
void WashLooks(game::CarWashGame* game, int index, const std::string& look) {
  art::Show(game->qingJieQian->GetComponent<Image>(), CarArt(index, look + "_dirty"));
  art::Show(game->qingJieHou->GetComponent<Image>(), CarArt(index, look + "_clean"));
}

// The removal pop-up `name` under `parent`, its part drawn as `picture`: what the screws hold
// on this car, seen up close.
game::Lv2CheXing4TanKuang1* PartPopUp(const std::string& name, Component* parent,
                                      const pop_up::PopUpLayout& layout,
                                      const std::string& picture) {
  game::Lv2CheXing4TanKuang1* popUp = pop_up::BuildPartPopUp(name, parent, layout);
  if (Transform* part = popUp->transform()->Find("Part"))
    art::Show(part->GetComponent<Image>(), picture);
  return popUp;
}

// A web with its spider in a corner of the car, knocked off by the duster, which it holds over
// itself while it does.
Transform* Web(Component* parent, Vector2 at) {
  game::ZhiZhuWangAnim* web = BuildWeb(parent, at);
  art::Show(web->zhiZhuWang->GetComponent<Image>(), "effects/cobweb");
  art::Show(web->jumpAnim->GetComponent<Image>(), "effects/spider");
  return web->transform();
}

// The floors reach past the sides of a 21:9 screen (and repeat beyond a wider one); the service
// bay's floor's top edge.
constexpr float kFloorWidth = 2600, kFloorTop = -210;

// The service bay's floor under `parent`, from the truck's wheels' height to the bottom, and the
// lift's two posts the car's wheels stand on, their pads at `carBottom`, their feet behind the
// floor.
void Floor(Component* parent, float carBottom) {
  for (const float x : {-420.0f, 420.0f})  // under the wheels
    art::Show(Flat("Lift", parent, {x, carBottom - 150}, {150, 300}, {0, 0, 0, 0}),
              "cars/service_lift");
  backdrop::DrawOut(art::Show(
      Flat("Road", parent, {0, (kFloorTop - 540) / 2}, {kFloorWidth, kFloorTop + 540}, kRoadColour),
      "cars/service_floor"));
}

// The wash bay's floor outside under `parent`, up to the wheels of the wash's car.
void WashBayFloor(Component* parent) {
  backdrop::DrawOut(art::Show(Flat("Ground", parent, {0, -300}, {kFloorWidth, 480}, kRoadColour),
                              "cars/wash_bay_floor"));
}

// Behind a car driving in, the bay stands empty down to the floor: the car's inside (at `at`,
// `size`) shows once it has stopped and the drive-in's `slot` goes off.
void EmptyBay(Transform* slot, Vector2 at, Vector2 size) {
  const float top = at.y + size.y / 2 + 20, bottom = kFloorTop;
  Flat("EmptyBay", slot, Vector2{at.x, (top + bottom) / 2} - kCar, {size.x + 40, top - bottom},
       kBackColour)
      ->transform()
      ->SetAsFirstSibling();
}

// What the tow truck carries: `count` loads of `size`, the first at `first` on its bed and
// each next one `step` further back, drawn as `picture`.
struct TruckLoads {
  int count;
  Vector2 first, step, size;
  const char* picture;
};
// The seats: side by side on the bed, each with its centre where the bed shows it loaded.
constexpr TruckLoads SeatLoads(int seats) {
  return {seats, {-20, 50}, {130, 0}, kLoadSize, "cars/seat"};
}
// Car 3's boxes: three smaller ones in a row, the last one just before the crane.
constexpr TruckLoads kBoxLoads{3, {-40, 41}, {95, 0}, {90, 106}, "cars/box"};

// The tow truck, switched off on the right: its cab facing left, a picture on its bed per load
// (each a drop reaction the load turns into), its parking place (the call tool's target) and the
// points it comes from and leaves to. The truck's rect is its cab and bed; the crane at its back
// reaches past it. Returns the bed's loads.
std::vector<Transform*> TowTruck(game::Lv2TowCarScript* car, Component* root,
                                 const TruckLoads& loads) {
  RectTransform* park = kit::Rect("TuoChePos", root, kTruckPark, kTruckSize);
  art::Show(demo::Backdrop("Sign", park, {0, 0}, kTruckSize, {1, 1, 1, 0.15f}), "cars/tow_park");
  car->tuoChePos = park;
  car->tuoCheRightPos = kit::Rect("TuoCheRightPos", root, {kTruckRightX, kTruckPark.y});
  car->tuoCheLeftPos = kit::Rect("TuoCheLeftPos", root, {kTruckLeftX, kTruckPark.y});
  RectTransform* truck = kit::Rect("TuoChe", root, {kTruckRightX, kTruckPark.y}, kTruckSize);
  truck->gameObject()->AddComponent<game::TuoCheCtrl>();
  // Its cab's middle at (-140, 0) stays in the truck's paint, so a screenshot finds the truck.
  art::Show(Flat("Truck", truck, {30, 15}, {440, 230}, kTruckColour), "cars/tow_truck");
  for (const float x : {-120.0f, 120.0f})
    art::Show(
        demo::Backdrop("Wheel", truck, {x, -85}, {70, 70}, kit::DiscSprite({40, 40, 45, 255}, 32)),
        "cars/car1_wheel");
  std::vector<Transform*> placed;
  for (int i = 0; i < loads.count; ++i) {
    Image* load = demo::FadingPicture("Load" + std::to_string(i + 1), truck,
                                      loads.first + loads.step * static_cast<float>(i), loads.size,
                                      kSeatColour);
    art::Show(load, loads.picture);
    load->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
    placed.push_back(load->transform());
  }
  truck->gameObject()->SetActive(false);
  car->tuoChe = truck;
  return placed;
}

// The call tool at `at` under `tray`, delivered onto the truck's parking place.
void CallTool(game::Lv2TowCarScript* car, Component* tray, Vector2 at) {
  game::DragItem* tool =
      Tool("TuoCheDragItem", tray, at, {120, 120}, kCallColour, "tools/tow_call");
  tool->ChangeTarget(car->tuoChePos.get());
  auto* call = tool->gameObject()->AddComponent<game::DragItemTrigger1Time>();
  call->triggerPos = car->tuoChePos;
  car->tuoCheDragItem = call;
}

// A tool tray `name` of `size` at `at` under `root`, drawn as `picture`.
RectTransform* ToolTray(const std::string& name, Component* root, Vector2 at, Vector2 size,
                        const char* picture) {
  RectTransform* tray = kit::Rect(name, root, at, size);
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, size, {0.3f, 0.3f, 0.32f, 1}), picture);
  return tray;
}

// The tray of the call tool (and, for car 2, of the duster) at the bottom left; the call tool
// is delivered onto the truck's parking place.
RectTransform* CallTray(game::Lv2TowCarScript* car, Component* root) {
  RectTransform* tray =
      ToolTray("GongJuView", root, kCallTray, {400, 200}, "cars/service_tray_wide");
  car->gongJuView = demo::FadingView(tray->gameObject());
  car->gongJuView->HideAtStart = true;
  CallTool(car, tray, kCallTool - kCallTray);
  return tray;
}

// Part 1: the floor, the car opened up with its lit roof over it, the first cleaning over the
// car's inside, the seats (each dropped onto its place on the truck), the truck, the call tool's
// tray and the first button.
RectTransform* SeatCarPart1(game::Lv2SeatCarScript* car, Component* root, const SeatCarLook& look,
                            bool isCar1) {
  RectTransform* part = kit::Stretch("Part1", root);
  car->part1GO = part->gameObject();
  Floor(part, kSeatCarBody.y - kSeatCarBodySize.y / 2);
  car->carView = FlatView("CarView", part, kSeatCarBody, kSeatCarBodySize, look.body, false);
  art::Show(car->carView->GetComponent<Image>(), CarArt(look.index, "inside"));
  game::QingJieGameCar1* wash = wash::BuildQingJieGameCar1(part, isCar1, !isCar1);
  WashLooks(wash, look.index, "inside");
  car->qingJieGame = wash;
  Image* paoMian = demo::FadingPicture("PaoMian", part, kPaoMian, {1200, 40}, {255, 255, 255, 160});
  car->paoMian = art::Show(paoMian, "cars/inside_light")->transform();
  std::vector<game::DragItem*> seats;
  for (int i = 0; i < look.seats; ++i)
    seats.push_back(Tool("CheZuo" + std::to_string(i + 1), part, kSeats[i], kSeatSize, kSeatColour,
                         "cars/seat"));
  // The truck in front of the seats, so that a loaded seat shows on it.
  const std::vector<Transform*> boxes = TowTruck(car, part, SeatLoads(look.seats));
  for (std::size_t i = 0; i < seats.size(); ++i) seats[i]->ChangeTarget(boxes[i]);
  car->cheZuo = seats[0];
  if (auto* car1 = dynamic_cast<game::Lv2Che2GameManager*>(car)) car1->cheZuo2 = seats[1];
  CallTray(car, part);
  car->xieXiaBtn = StepButton("XieXiaBtn", part, "Remove", {0.85f, 0.4f, 0.3f, 1}, kRemoveIcon);
  return part;
}

// Part 2: outside on the wash bay, the second cleaning, the old plate with its dotted line under
// the door, the cutting tray, the sweep over the plate and the door's button.
void SeatCarPart2(game::Lv2SeatCarScript* car, Component* root, const SeatCarLook& look) {
  RectTransform* part = kit::Stretch("Part2", root);
  car->part2GO = part->gameObject();
  OutsideSky(part);
  WashBayFloor(part);
  game::QingJieGame2* wash = wash::BuildQingJieGame2(part, false, false);
  WashLooks(wash, look.index, "side");
  car->qingJieGame2 = wash;
  // The plate and the door lie on the wash's car, under its foam, so every patch shows.
  Transform* washCar = wash->qingJieHou->transform();
  RectTransform* plate = kit::Rect("QieXiaTieBan", wash, kPlate, kPlateSize);
  plate->SetSiblingIndex(washCar->GetSiblingIndex() + 1);
  art::Show(Flat("Plate", plate, {0, 0}, kPlateSize, kPlateColour), "cars/seat_car_plate");
  car->qieXiaTieBan = demo::FadingView(plate->gameObject());
  car->qieXiaTieBan->HideAtStart = false;
  car->qieXiaTieBan->ShowAtStart = true;
  game::DrawDottedLine* line = cut_check::BuildDottedLine("Line", plate, kDots, {0, 0});
  line->guide = cut_check::BuildDotMarker(part)->gameObject();
  car->drawDottedLine = line;
  car->cheMenView = FlatView("CheMenView", wash, kPlate, kDoorSize, look.body, true);
  car->cheMenView->transform()->SetSiblingIndex(plate->GetSiblingIndex() + 1);
  car->cheMenView->ShowAtStart = true;
  art::Show(car->cheMenView->GetComponent<Image>(), CarArt(look.index, "door"));
  RectTransform* tray = ToolTray("GongJuView2", part, kCutterHome, {240, 240}, "cars/service_tray");
  car->gongJuView2 = demo::FadingView(tray->gameObject());
  car->gongJuView2->HideAtStart = true;
  line->dragItem = Tool("Cutter", tray, {0, 0}, {120, 120}, kCutterColour, "tools/plate_cutter");
  car->arrowOrbitBtn = game::ArrowOrbitBtn::Create(kit::Rect("SweepAt", part, kPlate)->position(),
                                                   part->transform());
  car->xieXiaBtn3 = StepButton("XieXiaBtn3", part, "Door", {0.85f, 0.4f, 0.3f, 1});
}

// What cars 1 and 2 share, under their root `name`, the drive-in on top.
template <class Car>
Car* BuildSeatCar(const std::string& name, Canvas* canvas, const SeatCarLook& look) {
  RectTransform* root = kit::Stretch(name, canvas);
  auto* car = root->gameObject()->AddComponent<Car>();
  SeatCarPart1(car, root, look, std::is_same_v<Car, game::Lv2Che2GameManager>);
  SeatCarPart2(car, root, look);
  car->liZi = Sparkles("LiZi", root, kSeatCarBody, {255, 230, 120, 255});
  car->shanLiangLiZiPart2 = Sparkles("ShanLiangLiZiPart2", root, kPlate, {255, 255, 255, 255});
  car->animSlot = DriveIn(root, look.index);
  EmptyBay(car->animSlot.get(), kSeatCarBody, kSeatCarBodySize);
  return car;
}

game::Lv2Che2GameManager* BuildCar1(Canvas* canvas) {
  auto* car = BuildSeatCar<game::Lv2Che2GameManager>("Car1", canvas, {1, kCar1Colour, 2});
  car->xieXiaBtn2 = StepButton("XieXiaBtn2", car->part1GO->transform(), "Remove",
                               {0.85f, 0.55f, 0.3f, 1}, kRemoveIcon);
  pop_up::PopUpLayout removal;
  removal.part = kSeatColour;
  car->xieXiaGame = PartPopUp("Car1XieXiaGame", canvas, removal, "cars/seat_rail");
  car->xieXiaGame2 = PartPopUp("Car1XieXiaGame2", canvas, removal, "cars/seat_rail");
  pop_up::PopUpLayout door;
  door.part = kCar1Colour;
  car->xieXiaGame3 = PartPopUp("Car1XieXiaGame3", canvas, door, "cars/car1_door_hinge");
  return car;
}

game::Lv2Che3GameManager* BuildCar2(Canvas* canvas) {
  auto* car = BuildSeatCar<game::Lv2Che3GameManager>("Car2", canvas, {2, kCar2Colour, 1});
  Transform* part1 = car->part1GO->transform();
  // The duster in the call tool's tray, parked over the car while dragged, onto the two webs;
  // its parking place after the webs, so that the duster shows over the web it knocks off.
  std::vector<Transform*> webs;
  for (const Vector2 at : kWebs) webs.push_back(Web(part1, at));
  Transform* tray = car->gongJuView->transform();
  car->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", tray, kDusterHome - kCallTray);
  car->qingJieJiSlot = kit::Rect("QingJieJiSlot", part1, kSeatCarBody);
  game::DragItem* duster =
      Tool("JiMaoDan", car->jiMaoDanSlot.get(), {0, 0}, {120, 120}, kDusterColour, "tools/duster");
  duster->ChangeTarget(webs);
  car->jiMaoDan = duster;
  car->dengPaoBtn =
      StepButton("DengPaoBtn", car->part2GO->transform(), "Lamp", {0.95f, 0.8f, 0.3f, 1});
  pop_up::PopUpLayout removal;
  removal.part = kSeatColour;
  car->xieXiaGame = PartPopUp("Car2XieXiaGame", canvas, removal, "cars/seat_rail");
  pop_up::PopUpLayout door;
  door.part = kCar2Colour;
  car->xieXiaGame3 = PartPopUp("Car2XieXiaGame3", canvas, door, "cars/car2_door_hinge");
  car->cheDengGame = lamp::BuildCarLamp("Car2CheDengGame", canvas);
  return car;
}

// ------------------------------------------------------------------------------------- car 3

// The truck's bed: the boxes' places under "TuoCheContent1" (left behind on the second visit)
// and the freed part's place beside them.
Transform* Car3Bed(game::Lv2Che4GameManager* car, const std::vector<Transform*>& loads) {
  RectTransform* content1 = kit::Rect("TuoCheContent1", car->tuoChe.get());
  for (Transform* load : loads) load->SetParent(content1, false);
  car->tuoCheContent1 = content1;
  Image* part = demo::FadingPicture("PartLoad", car->tuoChe.get(), kCar3PartLoad, kCar3PartSize,
                                    kCar3PartColour);
  art::Show(part, "cars/car3_part");
  part->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
  return part->transform();
}

// Inside: the floor, the van's cargo room under the wash's dirty one, the spare tyre, the webs,
// the boxes, the clamp holding the freed part, the van's shut side over it all, the truck, the
// tray's tools and the screw button. The wash's tray is the script's tray: the call tool and the
// duster wait in it beside the foam machine and the sprayer.
void Car3Inside(game::Lv2Che4GameManager* car, Component* root) {
  RectTransform* inside = kit::Stretch("CheNei", root);
  car->cheNei = inside->gameObject();
  Floor(inside, kCar3Body.y - kCar3BodySize.y / 2);
  car->carView = FlatView("CarView", inside, kCar3Body, kCar3BodySize, kCar3Colour, false);
  art::Show(car->carView->GetComponent<Image>(), CarArt(3, "inside"));
  game::QingJieGame* wash = wash::BuildQingJieGame(inside);
  WashLooks(wash, 3, "inside");
  car->qingJieGame = wash;
  car->gongJuView = wash->gongJuView;
  car->qingJieJiDragItem = wash->qingJieJi;
  car->penShuiDragItem = wash->shuiQiangDragItem;
  car->qingJieJiSlot1 = wash->qingJieJi->transform()->parent();
  car->penShuiSlot1 = wash->shuiQiangDragItem->transform()->parent();
  car->qingJieJiSlot2 = wash->transform()->Find("QingJieJiSlot2");
  car->paoPaoPack = wash->paoPaoPack;
  car->cheNeiLunTai = art::Show(demo::Backdrop("LunTai", inside, kCar3Tyre, {150, 150},
                                               kit::DiscSprite(kTyreColour, 48)),
                                "tools/tyre_full")
                          ->gameObject();
  // The webs on the wash's car, under the place its tools are parked at while held, so that the
  // duster shows over the web it knocks off.
  std::vector<Transform*> webs;
  for (const Vector2 at : kWebs) {
    Transform* web = Web(wash, at);
    web->SetSiblingIndex(car->qingJieJiSlot2->GetSiblingIndex());
    webs.push_back(web);
  }
  std::vector<game::DragItem*> boxes;
  for (int i = 0; i < 3; ++i)
    boxes.push_back(Tool("XiangZi" + std::to_string(i), inside, kCar3Boxes[i], kLoadSize,
                         kBoxColour, "cars/box"));
  game::DragItem* clamp =
      Tool("JiaZi", inside, kCar3Clamp, kCar3PartSize, kCar3PartColour, "cars/car3_clamp");
  car->jiaZiDragItem = clamp;
  Image* cover = demo::FadingPicture("BiaoMian", inside, kCar3Body, kCar3BodySize, kCoverColour);
  car->biaoMian = art::Show(cover, "cars/car3_cover")->transform();
  const std::vector<Transform*> loads = TowTruck(car, inside, kBoxLoads);
  for (int i = 0; i < 3; ++i) boxes[i]->ChangeTarget(loads[i]);
  clamp->ChangeTarget(Car3Bed(car, loads));
  car->xiangZi0 = boxes[0];
  car->xiangZi1 = boxes[1];
  car->xiangZi2 = boxes[2];
  // The call tool and the duster in the wash's tray.
  Transform* tray = car->gongJuView->transform();
  CallTool(car, tray, kCar3CallTool - wash::kTray);
  car->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", tray, kCar3DusterHome - wash::kTray);
  game::DragItem* duster =
      Tool("JiMaoDan", car->jiMaoDanSlot.get(), {0, 0}, {120, 120}, kDusterColour, "tools/duster");
  duster->ChangeTarget(webs);
  car->jiMaoDan = duster;
  car->luoSiBtn1 = StepButton("LuoSiBtn1", inside, "Screws", {0.85f, 0.4f, 0.3f, 1});
  // Inside, so that the outside view covers what is left of it.
  car->shanLianLiZi = Sparkles("ShanLianLiZi", inside, kCar3Body, {200, 240, 255, 255});
}

// Outside: the sky over the wash bay's floor, the body game over the van's side and the engine
// button.
void Car3Outside(game::Lv2Che4GameManager* car, Component* root) {
  RectTransform* outside = kit::Stretch("CheWai", root);
  car->cheWai = outside->gameObject();
  OutsideSky(outside);
  WashBayFloor(outside);
  auto* body = repair::BuildBodyGame(outside, true);
  WashLooks(body->qingJieGame2.get(), 3, "side");
  car->part2Game = body;
  car->yinQingBtn = StepButton("YinQingBtn", outside, "Engine", {0.35f, 0.6f, 0.9f, 1});
}

game::Lv2Che4GameManager* BuildCar3(Canvas* canvas) {
  RectTransform* root = kit::Stretch("Car3", canvas);
  auto* car = root->gameObject()->AddComponent<game::Lv2Che4GameManager>();
  Car3Inside(car, root);
  Car3Outside(car, root);
  // The hood and engine panels over the outside; the pop-up over everything of the car.
  car->cheGaiGame = repair::BuildHoodGame(root);
  car->yinQingGame = repair::BuildEngineGame(root);
  pop_up::PopUpLayout layout;
  layout.part = kCar3PartColour;
  car->tanKuang1 = PartPopUp("Car3TanKuang1", root, layout, "cars/car3_part_close");
  car->endLiZi = Sparkles("EndLiZi", root, kCar3Body, {255, 255, 255, 255});
  kit::Rect("BlackView", root)->gameObject()->AddComponent<game::BlackViewTransition>();
  car->animSlot = DriveIn(root, 3);
  EmptyBay(car->animSlot.get(), kCar3Body, kCar3BodySize);
  return car;
}

void BuildLv2() {
  // Reached from "Lv1" the game state is there already; opened directly the scene brings one.
  if (!game::TotalGameManager::Instance()) game::CreateTotalGameManager()->carIndex = 0;

  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Lv2");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(kBackColour.ToColor());
  // First, so its first frame switches the scripts off before theirs.
  auto* manager = GameObject::Create("Lv2GameManager")->AddComponent<game::Lv2GameManager>();
  game::Lv2Che1GameManager* car0 = BuildCar0(canvas);
  manager->lv2Che1GameManager = car0;
  // Over the car; every screw place offered, so that scripted touches find them.
  pop_up::PopUpLayout removal;
  removal.part = kOldPartColour;
  car0->xieXiaGame = pop_up::BuildPartPopUp("XieXiaGame", canvas, removal);
  pop_up::PopUpLayout fitting;
  fitting.fitting = true;
  fitting.part = kNewPartColour;
  car0->anZhuangGame = pop_up::BuildPartPopUp("AnZhuangGame", canvas, fitting);
  manager->lv2Che2GameManager = BuildCar1(canvas);
  manager->lv2Che3GameManager = BuildCar2(canvas);
  manager->lv2Che4GameManager = BuildCar3(canvas);
  auto* start = manager->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(manager->gameObject(), "Play", "Lv2GameManager", {});
  start->delayTime = 0.1f;
  // Reached through the loader, the car drives in once the loading page is gone.
  HoldUntilSeen(start);

  rewards::BuildSharedBar(canvas, {0, 470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  cut_check::BuildCuttingMachine(canvas);
  Image* cover = kit::Stretch("ImageViewTransition", canvas)->gameObject()->AddComponent<Image>();
  cover->SetColor(Color::black());
  cover->gameObject()->AddComponent<game::ImageViewTransition>();
}

}  // namespace

}  // namespace content::lv2

CONTENT_SCENE("Lv2", content::order::kLv2, content::lv2::BuildLv2);
