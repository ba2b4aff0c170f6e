/*
 * Builds the level scene from solid-colour rectangles and hands the built objects to the level
 * script through its fields, so the builders hold the layout and the script the play. The car
 * index is the state that passes between scenes: a preset writes it into the game state, then its
 * switch loads "Lv2". `BuildLv2` makes a state of its own only when none is there, so the preset's
 * index survives. On the canvas, build order is also drawing order: what is built later lies over
 * what came before.
 */
#include "content/car_service_scene.h"

#include <string>

#include "content/demo_kit.h"
#include "content/guide_kit.h"
#include "content/part_pop_up.h"
#include "content/particles.h"
#include "content/repeat_drag_check.h"
#include "content/rewards.h"
#include "content/scenes.h"
#include "content/wash_kit.h"
#include "content/wipe_check.h"
#include "foundation/messages.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item.h"
#include "interaction/repeated_drags.h"
#include "levels/car_service.h"
#include "levels/cleaning.h"
#include "levels/part_pop_up.h"
#include "levels/wipe_reactions.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"
#include "presentation/transitions.h"
#include "presentation/view_item_display.h"
#include "progression/total_game_manager.h"

namespace content::lv2 {

using namespace platform;

REGISTER_COMPONENT(SceneSwitch)

void SceneSwitch::Start() { World::Current().scenes().LoadScene(sceneName); }

namespace {

constexpr float kDriveInSeconds = 2;

Image* Flat(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color32 colour) {
  return demo::Backdrop(name, parent, at, size, kit::SolidSprite(colour));
}

// A fading view of one colour, hidden at start unless `shown`.
game::ViewItemDisplay* FlatView(const std::string& name, Component* parent, Vector2 at,
                                Vector2 size, Color32 colour, bool shown) {
  game::ViewItemDisplay* view =
      demo::FadingView(Flat(name, parent, at, size, colour)->gameObject());
  // Sets just the flag: the object stays active here, and the hiding is left to the view itself.
  view->HideAtStart = !shown;
  return view;
}

// Both step buttons land on `kButton` at one size, so they overlap exactly; they are told apart by
// being shown at different times, not by place.
Button* StepButton(const std::string& name, Component* parent, const std::string& label,
                   Color colour) {
  return demo::LabelledButton(name, parent, label, kButton, {320, 120}, colour);
}

ParticleSystem* Sparkles(const std::string& name, Component* parent, Vector2 at, Color32 colour) {
  RectTransform* root = kit::Rect(name, parent, at, {10, 10});
  auto* system = root->gameObject()->AddComponent<ParticleSystem>();
  // Offsets from the root's centre: for a root at (0, 60) the stars sit at (-160, 140), (160, 140)
  // and (0, -40).
  for (const Vector2 bit : {Vector2{-160, 80}, Vector2{160, 80}, Vector2{0, -100}})
    demo::Backdrop("Bit", root, bit, {40, 40}, particles::StarSprite(colour));
  // Off until something activates the root, which brings the stars and the system up together.
  root->gameObject()->SetActive(false);
  return system;
}

// The drive-in: the moving car's picture over a skeleton stand-in playing once.
Transform* DriveIn(Component* parent) {
  RectTransform* slot = kit::Rect("AnimSlot", parent, kCar, kCarSize);
  Flat("DrivingCar", slot, {0, 0}, kCarSize, {90, 100, 120, 255});
  auto* skeleton = kit::Rect("Skeleton", slot)->gameObject()->AddComponent<SkeletonAnimation>();
  // The default animation below must repeat this entry's name, or it names a clip that is not in
  // the list.
  skeleton->animations = {{"drive_in", kDriveInSeconds}};
  skeleton->defaultAnimation = "drive_in";
  // The slot rather than the skeleton is returned, so its holder controls the picture and the
  // skeleton together.
  return slot;
}

// Inside the car: the car picture with the part, the buttons, the sweep over the part.
void Inside(game::Lv2Che1GameManager* car, Component* root) {
  game::ViewItemDisplay* carView = FlatView("CarView", root, kCar, kCarSize, kCarColour, false);
  car->carView = carView;
  // Children of the car view are placed from its centre, hence the subtraction: (0, 60) - (0, 60)
  // puts the part in the middle of the car. The old part counts as shown although the car is
  // hidden, so it appears along with the car.
  car->xieXiaView = FlatView("XieXiaView", carView, kPart - kCar, kPartSize, kOldPartColour, true);
  car->anZhuangView =
      FlatView("AnZhuangView", carView, kPart - kCar, kPartSize, kNewPartColour, false);
  car->xieXiaBtn = StepButton("XieXiaBtn", root, "Remove", {0.85f, 0.4f, 0.3f, 1});
  car->anZhuangBtn = StepButton("AnZhuangBtn", root, "Fit", {0.35f, 0.75f, 0.4f, 1});
  // `Create` takes a world position, while `kPart` is in canvas units; the empty rect "SweepAt"
  // exists to turn one into the other.
  car->arrowOrbitBtn1 =
      game::ArrowOrbitBtn::Create(kit::Rect("SweepAt", root, kPart)->position(), root->transform());
}

// Outside the car: the wash's dirty car carries the sponges' stains; the tyre and the pump.
void Outside(game::Lv2Che1GameManager* car, Component* root, Component* canvas) {
  kit::Stretch("Sky", root)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(kOutsideColour.ToColor());
  game::QingJieGame2* wash = wash::BuildQingJieGame2(root, true, false);
  car->qingJieGame = wash;
  // Has to follow the wash, since the sponge part is built on the rect of the wash's
  // `qingJieQian`.
  car->repeatedlyDragItemToChange =
      repeat_drag_check::BuildSpongePart(root, wash->qingJieQian->GetComponent<RectTransform>());
  game::DaQiTongAnim* tyre = BuildPumpTyre(root, kTyre);
  RectTransform* tray = kit::Rect("GongJuView", root, kPumpHome, {240, 240});
  demo::Backdrop("TrayBack", tray, {0, 0}, {240, 240}, {0.3f, 0.3f, 0.32f, 1});
  car->gongJuView = demo::FadingView(tray->gameObject());
  game::DragItem* pump =
      BuildTrayTool("DaQiTong", tray, {0, 0}, {200, 60, 60, 255}, {50, 150}, false);
  // The tyre must exist by now: it is what the pump is dragged to.
  pump->ChangeTarget(tyre->transform());
  pump->gameObject()->SetActive(false);
  car->daQiTong = pump;
  (void)canvas;
}

game::Lv2Che1GameManager* BuildCar0(Canvas* canvas) {
  RectTransform* root = kit::Stretch("Car0", canvas);
  auto* car = root->gameObject()->AddComponent<game::Lv2Che1GameManager>();
  car->animSlot = DriveIn(root);
  Inside(car, root);
  // Built after the inside and stretched over the whole root, so while it is active its sky covers
  // the car view and buttons.
  RectTransform* outside = kit::Stretch("CheWai", root);
  car->cheWaiGO = outside->gameObject();
  Outside(car, outside, canvas);
  car->liZi = Sparkles("LiZi", root, kPart, {255, 230, 120, 255});
  car->cheXiangPinZhuangLiZi = Sparkles("CheXiangPinZhuangLiZi", root, kCar, {200, 240, 255, 255});
  car->shanLiangLiZiPart2 = Sparkles("ShanLiangLiZiPart2", root, kCar, {255, 255, 255, 255});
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
  // Besides the part's colour this flag is the one difference between the two layouts; the removal
  // keeps the default.
  fitting.fitting = true;
  fitting.part = kNewPartColour;
  car0->anZhuangGame = pop_up::BuildPartPopUp("AnZhuangGame", canvas, fitting);
  // Sends "Play" to the manager's own object after a delay, not at once, so at usual frame rates
  // the manager's first frame is over by then.
  auto* start = manager->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(manager->gameObject(), "Play", "Lv2GameManager", {});
  start->delayTime = 0.1f;

  rewards::BuildSharedBar(canvas, {0, 470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  // Last on the canvas, so that the black picture covers everything built above; a view added to
  // the canvas after it would show through the transition.
  Image* cover = kit::Stretch("ImageViewTransition", canvas)->gameObject()->AddComponent<Image>();
  cover->SetColor(Color::black());
  cover->gameObject()->AddComponent<game::ImageViewTransition>();
}

// A kept game state serving car `index`, then "Lv2".
void BuildPreset(int index) {
  // An existing state is reused and just its index overwritten, so a second one is not made beside
  // it.
  game::TotalGameManager* tgm = game::TotalGameManager::Instance();
  if (!tgm) tgm = game::CreateTotalGameManager();
  tgm->carIndex = index;
  // The name is set after the component is added, which is in time because `Start` reads it in the
  // first frame.
  GameObject::Create("Switch")->AddComponent<SceneSwitch>()->sceneName = "Lv2";
}

}  // namespace

}  // namespace content::lv2

CONTENT_SCENE("Lv2", content::order::kLv2, content::lv2::BuildLv2);
// A scene builder takes no arguments, so a lambda carries the index; it must equal the position in
// `kCarSceneNames`, as in 2 for "Lv2Car2".
CONTENT_SCENE(content::lv2::kCarSceneNames[0], content::order::kDemo,
              [] { content::lv2::BuildPreset(0); });
CONTENT_SCENE(content::lv2::kCarSceneNames[1], content::order::kDemo,
              [] { content::lv2::BuildPreset(1); });
CONTENT_SCENE(content::lv2::kCarSceneNames[2], content::order::kDemo,
              [] { content::lv2::BuildPreset(2); });
CONTENT_SCENE(content::lv2::kCarSceneNames[3], content::order::kDemo,
              [] { content::lv2::BuildPreset(3); });
