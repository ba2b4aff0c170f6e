#include "content/game/car_service_scene.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/kits/interaction/cut_kit.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/interaction/repeat_drag_kit.h"
#include "content/kits/levels/car_lamp.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/repair_kit.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/levels/wipe_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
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
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/screens/transitions.h"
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

Button* StepButton(const std::string& name, Component* parent, const std::string& label,
                   Color colour) {
  return demo::LabelledButton(name, parent, label, kButton, {320, 120}, colour);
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
  car->xieXiaBtn = StepButton("XieXiaBtn", root, "Remove", {0.85f, 0.4f, 0.3f, 1});
  car->anZhuangBtn = StepButton("AnZhuangBtn", root, "Fit", {0.35f, 0.75f, 0.4f, 1});
  car->arrowOrbitBtn1 =
      game::ArrowOrbitBtn::Create(kit::Rect("SweepAt", root, kPart)->position(), root->transform());
}

// Outside the car: the wash's dirty car carries the sponges' stains; the tyre and the pump.
void Outside(game::Lv2Che1GameManager* car, Component* root, Component* canvas) {
  OutsideSky(root);
  game::QingJieGame2* wash = wash::BuildQingJieGame2(root, true, false);
  car->qingJieGame = wash;
  car->repeatedlyDragItemToChange =
      repeat_drag_check::BuildSpongePart(root, wash->qingJieQian->GetComponent<RectTransform>());
  game::DaQiTongAnim* tyre = BuildPumpTyre(root, kTyre);
  RectTransform* tray = kit::Rect("GongJuView", root, kPumpHome, {240, 240});
  demo::Backdrop("TrayBack", tray, {0, 0}, {240, 240}, {0.3f, 0.3f, 0.32f, 1});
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

// What the scene gives each of cars 1 and 2.
struct SeatCarLook {
  Color32 body;
  int seats;  // 2 for car 1, 1 for car 2
};

// A drag tool `name` of one colour and `size` at `at` under `parent` (labelled, with a hidden
// mark), on a canvas of its own so that it draws above the scene while dragged, with a detector.
game::DragItem* Tool(const std::string& name, Component* parent, Vector2 at, Vector2 size,
                     Color32 colour, const std::string& label) {
  Image* image = kit::Image(name, parent, at, size);
  image->SetSprite(kit::SolidSprite(colour));
  image->gameObject()->AddComponent<Canvas>();
  image->gameObject()->AddComponent<GraphicRaycaster>();
  if (!label.empty())
    kit::Text("Label", image, label, {0, 0}, size, 30, {0.1f, 0.1f, 0.15f, 1})->raycastTarget =
        false;
  Image* mark = demo::FadingPicture("Mark", image, size / 2, {44, 44}, kMarkColour, true, 0);
  mark->gameObject()->SetActive(false);
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->mark = mark->transform();
  item->AddActionTrigger();
  return item;
}

// The tow truck, switched off on the right: its cab facing left, a box picture on its bed per
// load (each a drop reaction the load turns into), its parking place (the call tool's target)
// and the points it comes from and leaves to. Returns the bed's boxes.
std::vector<Transform*> TowTruck(game::Lv2TowCarScript* car, Component* root, int loads) {
  RectTransform* park = kit::Rect("TuoChePos", root, kTruckPark, kTruckSize);
  demo::Backdrop("Sign", park, {0, 0}, kTruckSize, {1, 1, 1, 0.15f});
  car->tuoChePos = park;
  car->tuoCheRightPos = kit::Rect("TuoCheRightPos", root, {kTruckRightX, kTruckPark.y});
  car->tuoCheLeftPos = kit::Rect("TuoCheLeftPos", root, {kTruckLeftX, kTruckPark.y});
  RectTransform* truck = kit::Rect("TuoChe", root, {kTruckRightX, kTruckPark.y}, kTruckSize);
  truck->gameObject()->AddComponent<game::TuoCheCtrl>();
  Flat("Bed", truck, {40, -40}, {300, 60}, kTruckColour);
  Flat("Cab", truck, {-140, 0}, {100, 140}, kTruckColour);
  for (const float x : {-120.0f, 120.0f})
    demo::Backdrop("Wheel", truck, {x, -85}, {70, 70}, kit::DiscSprite({40, 40, 45, 255}, 32));
  std::vector<Transform*> boxes;
  for (int i = 0; i < loads; ++i) {
    Image* box =
        demo::FadingPicture("Load" + std::to_string(i + 1), truck,
                            {-20.0f + 130 * static_cast<float>(i), 50}, kLoadSize, kSeatColour);
    box->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
    boxes.push_back(box->transform());
  }
  truck->gameObject()->SetActive(false);
  car->tuoChe = truck;
  return boxes;
}

// The tray of the call tool (and, for car 2, of the duster) at the bottom left; the call tool
// is delivered onto the truck's parking place.
RectTransform* CallTray(game::Lv2TowCarScript* car, Component* root) {
  RectTransform* tray = kit::Rect("GongJuView", root, kCallTray, {400, 200});
  demo::Backdrop("TrayBack", tray, {0, 0}, {400, 200}, {0.3f, 0.3f, 0.32f, 1});
  car->gongJuView = demo::FadingView(tray->gameObject());
  car->gongJuView->HideAtStart = true;
  game::DragItem* tool =
      Tool("TuoCheDragItem", tray, kCallTool - kCallTray, {120, 120}, kCallColour, "Call");
  tool->ChangeTarget(car->tuoChePos.get());
  auto* call = tool->gameObject()->AddComponent<game::DragItemTrigger1Time>();
  call->triggerPos = car->tuoChePos;
  car->tuoCheDragItem = call;
  return tray;
}

// Part 1: the road, the car with the picture over it, the first cleaning over the car, the
// seats (each dropped onto its box on the truck), the truck, the call tool's tray and the first
// button.
RectTransform* SeatCarPart1(game::Lv2SeatCarScript* car, Component* root, const SeatCarLook& look,
                            bool isCar1) {
  RectTransform* part = kit::Stretch("Part1", root);
  car->part1GO = part->gameObject();
  Flat("Road", part, {0, kTruckPark.y}, {1920, 240}, kRoadColour);
  car->carView = FlatView("CarView", part, kSeatCarBody, kSeatCarBodySize, look.body, false);
  car->qingJieGame = wash::BuildQingJieGameCar1(part, isCar1, !isCar1);
  Image* paoMian = demo::FadingPicture("PaoMian", part, kPaoMian, {1200, 40}, {255, 255, 255, 160});
  car->paoMian = paoMian->transform();
  std::vector<game::DragItem*> seats;
  for (int i = 0; i < look.seats; ++i)
    seats.push_back(
        Tool("CheZuo" + std::to_string(i + 1), part, kSeats[i], kSeatSize, kSeatColour, "Seat"));
  // The truck in front of the seats, so that a loaded seat shows on it.
  const std::vector<Transform*> boxes = TowTruck(car, part, look.seats);
  for (std::size_t i = 0; i < seats.size(); ++i) seats[i]->ChangeTarget(boxes[i]);
  car->cheZuo = seats[0];
  if (auto* car1 = dynamic_cast<game::Lv2Che2GameManager*>(car)) car1->cheZuo2 = seats[1];
  CallTray(car, part);
  car->xieXiaBtn = StepButton("XieXiaBtn", part, "Remove", {0.85f, 0.4f, 0.3f, 1});
  return part;
}

// Part 2: outside, the second cleaning, the plate with its dotted line under the door, the
// cutting tray, the sweep over the plate and the door's button.
void SeatCarPart2(game::Lv2SeatCarScript* car, Component* root, const SeatCarLook& look) {
  RectTransform* part = kit::Stretch("Part2", root);
  car->part2GO = part->gameObject();
  OutsideSky(part);
  car->qingJieGame2 = wash::BuildQingJieGame2(part, false, false);
  RectTransform* plate = kit::Rect("QieXiaTieBan", part, kPlate, kPlateSize);
  car->qieXiaTieBan = demo::FadingView(plate->gameObject());
  car->qieXiaTieBan->HideAtStart = false;
  car->qieXiaTieBan->ShowAtStart = true;
  game::DrawDottedLine* line = cut_check::BuildDottedLine("Line", plate, kDots, {0, 0});
  line->guide = cut_check::BuildDotMarker(part)->gameObject();
  car->drawDottedLine = line;
  car->cheMenView = FlatView("CheMenView", part, kPlate, kDoorSize, look.body, true);
  car->cheMenView->ShowAtStart = true;
  Flat("Handle", car->cheMenView.get(), {300, 0}, {80, 30}, {40, 40, 45, 255});
  RectTransform* tray = kit::Rect("GongJuView2", part, kCutterHome, {240, 240});
  demo::Backdrop("TrayBack", tray, {0, 0}, {240, 240}, {0.3f, 0.3f, 0.32f, 1});
  car->gongJuView2 = demo::FadingView(tray->gameObject());
  car->gongJuView2->HideAtStart = true;
  line->dragItem = Tool("Cutter", tray, {0, 0}, {120, 120}, kCutterColour, "Cut");
  car->arrowOrbitBtn = game::ArrowOrbitBtn::Create(kit::Rect("SweepAt", part, kPlate)->position(),
                                                   part->transform());
  car->xieXiaBtn3 = StepButton("XieXiaBtn3", part, "Door", {0.85f, 0.4f, 0.3f, 1});
}

// What cars 1 and 2 share, under their root `name`, the drive-in on top.
template <class Car>
Car* BuildSeatCar(const std::string& name, int index, Canvas* canvas, const SeatCarLook& look) {
  RectTransform* root = kit::Stretch(name, canvas);
  auto* car = root->gameObject()->AddComponent<Car>();
  SeatCarPart1(car, root, look, std::is_same_v<Car, game::Lv2Che2GameManager>);
  SeatCarPart2(car, root, look);
  car->liZi = Sparkles("LiZi", root, kSeatCarBody, {255, 230, 120, 255});
  car->shanLiangLiZiPart2 = Sparkles("ShanLiangLiZiPart2", root, kPlate, {255, 255, 255, 255});
  car->animSlot = DriveIn(root, index);
  return car;
}

game::Lv2Che2GameManager* BuildCar1(Canvas* canvas) {
  auto* car = BuildSeatCar<game::Lv2Che2GameManager>("Car1", 1, canvas, {kCar1Colour, 2});
  car->xieXiaBtn2 =
      StepButton("XieXiaBtn2", car->part1GO->transform(), "Remove", {0.85f, 0.55f, 0.3f, 1});
  pop_up::PopUpLayout removal;
  removal.part = kSeatColour;
  car->xieXiaGame = pop_up::BuildPartPopUp("Car1XieXiaGame", canvas, removal);
  car->xieXiaGame2 = pop_up::BuildPartPopUp("Car1XieXiaGame2", canvas, removal);
  pop_up::PopUpLayout door;
  door.part = kCar1Colour;
  car->xieXiaGame3 = pop_up::BuildPartPopUp("Car1XieXiaGame3", canvas, door);
  return car;
}

game::Lv2Che3GameManager* BuildCar2(Canvas* canvas) {
  auto* car = BuildSeatCar<game::Lv2Che3GameManager>("Car2", 2, canvas, {kCar2Colour, 1});
  Transform* part1 = car->part1GO->transform();
  // The duster in the call tool's tray, parked over the car while dragged, onto the two webs.
  Transform* tray = car->gongJuView->transform();
  car->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", tray, kDusterHome - kCallTray);
  car->qingJieJiSlot = kit::Rect("QingJieJiSlot", part1, kSeatCarBody);
  game::DragItem* duster =
      Tool("JiMaoDan", car->jiMaoDanSlot.get(), {0, 0}, {120, 120}, kDusterColour, "Dust");
  std::vector<Transform*> webs;
  for (const Vector2 at : kWebs) webs.push_back(BuildWeb(part1, at)->transform());
  duster->ChangeTarget(webs);
  car->jiMaoDan = duster;
  car->dengPaoBtn =
      StepButton("DengPaoBtn", car->part2GO->transform(), "Lamp", {0.95f, 0.8f, 0.3f, 1});
  pop_up::PopUpLayout removal;
  removal.part = kSeatColour;
  car->xieXiaGame = pop_up::BuildPartPopUp("Car2XieXiaGame", canvas, removal);
  pop_up::PopUpLayout door;
  door.part = kCar2Colour;
  car->xieXiaGame3 = pop_up::BuildPartPopUp("Car2XieXiaGame3", canvas, door);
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
  part->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
  return part->transform();
}

// Inside: the road, the car under the wash's dirty car, the tyre, the webs, the boxes, the
// clamp holding the freed part, the cover over it all, the truck, the tray's tools and the screw
// button. The wash's tray is the script's tray: the call tool and the duster wait in it beside
// the foam machine and the sprayer.
void Car3Inside(game::Lv2Che4GameManager* car, Component* root) {
  RectTransform* inside = kit::Stretch("CheNei", root);
  car->cheNei = inside->gameObject();
  Flat("Road", inside, {0, kTruckPark.y}, {1920, 240}, kRoadColour);
  car->carView = FlatView("CarView", inside, kCar3Body, kCar3BodySize, kCar3Colour, false);
  game::QingJieGame* wash = wash::BuildQingJieGame(inside);
  car->qingJieGame = wash;
  car->gongJuView = wash->gongJuView;
  car->qingJieJiDragItem = wash->qingJieJi;
  car->penShuiDragItem = wash->shuiQiangDragItem;
  car->qingJieJiSlot1 = wash->qingJieJi->transform()->parent();
  car->penShuiSlot1 = wash->shuiQiangDragItem->transform()->parent();
  car->qingJieJiSlot2 = wash->transform()->Find("QingJieJiSlot2");
  car->paoPaoPack = wash->paoPaoPack;
  car->cheNeiLunTai =
      demo::Backdrop("LunTai", inside, kCar3Tyre, {150, 150}, kit::DiscSprite(kTyreColour, 48))
          ->gameObject();
  std::vector<Transform*> webs;
  for (const Vector2 at : kWebs) webs.push_back(BuildWeb(inside, at)->transform());
  std::vector<game::DragItem*> boxes;
  for (int i = 0; i < 3; ++i)
    boxes.push_back(
        Tool("XiangZi" + std::to_string(i), inside, kCar3Boxes[i], kLoadSize, kBoxColour, "Box"));
  game::DragItem* clamp =
      Tool("JiaZi", inside, kCar3Clamp, kCar3PartSize, kCar3PartColour, "Clamp");
  car->jiaZiDragItem = clamp;
  Image* cover = demo::FadingPicture("BiaoMian", inside, kCar3Body, kCar3BodySize, kCoverColour);
  car->biaoMian = cover->transform();
  const std::vector<Transform*> loads = TowTruck(car, inside, 3);
  for (int i = 0; i < 3; ++i) boxes[i]->ChangeTarget(loads[i]);
  clamp->ChangeTarget(Car3Bed(car, loads));
  car->xiangZi0 = boxes[0];
  car->xiangZi1 = boxes[1];
  car->xiangZi2 = boxes[2];
  // The call tool and the duster in the wash's tray.
  Transform* tray = car->gongJuView->transform();
  game::DragItem* call =
      Tool("TuoCheDragItem", tray, kCar3CallTool - wash::kTray, {120, 120}, kCallColour, "Call");
  call->ChangeTarget(car->tuoChePos.get());
  auto* trigger = call->gameObject()->AddComponent<game::DragItemTrigger1Time>();
  trigger->triggerPos = car->tuoChePos;
  car->tuoCheDragItem = trigger;
  car->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", tray, kCar3DusterHome - wash::kTray);
  game::DragItem* duster =
      Tool("JiMaoDan", car->jiMaoDanSlot.get(), {0, 0}, {120, 120}, kDusterColour, "Dust");
  duster->ChangeTarget(webs);
  car->jiMaoDan = duster;
  car->luoSiBtn1 = StepButton("LuoSiBtn1", inside, "Screws", {0.85f, 0.4f, 0.3f, 1});
  // Inside, so that the outside view covers what is left of it.
  car->shanLianLiZi = Sparkles("ShanLianLiZi", inside, kCar3Body, {200, 240, 255, 255});
}

// Outside: the sky, the body game and the engine button.
void Car3Outside(game::Lv2Che4GameManager* car, Component* root) {
  RectTransform* outside = kit::Stretch("CheWai", root);
  car->cheWai = outside->gameObject();
  OutsideSky(outside);
  car->part2Game = repair::BuildBodyGame(outside, true);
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
  car->tanKuang1 = pop_up::BuildPartPopUp("Car3TanKuang1", root, layout);
  car->endLiZi = Sparkles("EndLiZi", root, kCar3Body, {255, 255, 255, 255});
  kit::Rect("BlackView", root)->gameObject()->AddComponent<game::BlackViewTransition>();
  car->animSlot = DriveIn(root, 3);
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
