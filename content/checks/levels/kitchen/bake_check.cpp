/*
 * Lays out the tweezers, oven, knob, sieve and dough on one canvas and chains the last four into a
 * single run. The builders of those four create a game's objects, fill its component's references
 * and return the component, which `BuildBakeCheck` stores in `BakeCheckFlow`. From then on control
 * passes through events: the oven's door and work events lead back into its own stand-by calls,
 * and a game's `finEvent` logs it and plays the next. The four references have to be in place
 * before the flow's `Start`. The tweezers stand outside the chain and answer to their two buttons.
 */
#include "content/checks/levels/kitchen/bake_check.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drop_reactions.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/steps/guide_hints.h"
#include "levels/kitchen/baking.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace content::bake_check {

using namespace platform;

// No methods are listed, because this flow's listeners are added in code as member pointers and
// lambdas, not by name.
REGISTER_COMPONENT(BakeCheckFlow)

namespace {
void Done(const char* game) { Log::Info(std::string("BakeCheck: ") + game + " done"); }
}  // namespace

// One missing reference leaves the whole scene unwired and idle, since the chain could not get
// past the gap. The listeners go on before the delayed opening at the end, so the first door
// change already finds `DoorChanged` in place.
void BakeCheckFlow::Start() {
  if (!oven || !knob || !sieve || !dough) return;
  oven->doorChangeEvent.AddListener(this, &BakeCheckFlow::DoorChanged);
  // Starting the oven makes it ready to be switched off, and switching it off finishes it; that
  // finish is what hands over to the knob.
  oven->startWorkEvent.AddListener(this, [this] { oven->StandbyStopWork(); });
  oven->stopWorkEvent.AddListener(this, [this] { oven->Finish(); });
  oven->finEvent.AddListener(this, [this] {
    Done("oven");
    knob->Play();
  });
  knob->finEvent.AddListener(this, [this] {
    Done("knob");
    sieve->Play();
  });
  sieve->finEvent.AddListener(this, [this] {
    Done("sieve");
    dough->Play();
  });
  dough->finEvent.AddListener(this, [] { Done("dough"); });
  // After the oven's own set-up, which hides its buttons.
  game::MySuperInvoke::Run(0, {this, [this] { oven->StandByOpenWithEffect(); }});
}

// Opened: the close button; closed: the start button. Both after the door's own move, which
// puts its buttons away once it has reported.
void BakeCheckFlow::DoorChanged() {
  // The count stands for the door's state: change 1 is the opening and change 2 the closing. From
  // the third on the method returns, so no further button is offered by the door.
  ++doorChanges_;
  if (doorChanges_ > 2) return;
  // The lambda reads `doorChanges_` when it runs, not when it is queued. This works because the
  // close button is offered by the first delayed call, so the second change comes after that call
  // has read 1.
  game::MySuperInvoke::Run(game::KaoXiangCtrl::kDoorTime, {this, [this] {
                                                             if (doorChanges_ == 1)
                                                               oven->StandByClose();
                                                             else
                                                               oven->StandbyStartWork();
                                                           }});
}

namespace {

constexpr Color kLabel{0.1f, 0.1f, 0.15f, 1};
constexpr Color kSteel{0.55f, 0.58f, 0.62f, 1};
constexpr Color kDoorShut{0.25f, 0.27f, 0.3f, 1};
constexpr Color kDoorOpen{0.8f, 0.82f, 0.85f, 1};
constexpr Color kLampOn{1, 0.85f, 0.2f, 1};
constexpr Color kKnobColour{0.9f, 0.9f, 0.92f, 1};
constexpr Color kMarkColour{1, 0.4f, 0.3f, 1};
constexpr Color kFlour{0.97f, 0.95f, 0.88f, 1};
constexpr Color kBowlColour{0.35f, 0.6f, 0.9f, 1};
constexpr Color kSieveColour{0.7f, 0.55f, 0.35f, 1};
constexpr Color kDoughColour{0.96f, 0.85f, 0.6f, 1};
constexpr Color kPinColour{0.6f, 0.4f, 0.2f, 1};

// Makes a picture that lets the finger through to whatever lies under it. Things that must be
// touched, such as the bowl, the sieve's grip and the arrows, are made with `kit::Image` directly.
// Without a `sprite` the image stays a plain rectangle in `colour`.
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour,
               std::shared_ptr<Sprite> sprite = {}) {
  Image* image = kit::Image(name, parent, at, size, colour);
  if (sprite) image->SetSprite(std::move(sprite));
  image->raycastTarget = false;
  return image;
}

// The disc is white so that the colour given to the image decides its look; one shape serves the
// lamp, knob, light, hand and dough.
std::shared_ptr<Sprite> Disc() { return kit::DiscSprite(Color32{255, 255, 255, 255}, 48); }

// Building the system emits nothing: its object is inactive, and with `playOnAwake` off,
// activating the object does not start it by itself either.
ParticleSystem* Particles(const std::string& name, Component* parent) {
  GameObject* go = kit::Rect(name, parent, {0, 0}, {0, 0})->gameObject();
  auto* system = go->AddComponent<ParticleSystem>();
  system->playOnAwake = false;
  go->SetActive(false);
  return system;
}

// `name` is both the object's name and the printed label, so changing the label also changes the
// name the object is found by.
Button* ButtonAt(const std::string& name, Component* parent, Vector2 at, Color colour) {
  return demo::LabelledButton(name, parent, name, at, {180, 80}, colour);
}

void BuildTweezers(Canvas* canvas) {
  RectTransform* root = kit::Rect("Tweezers", canvas, kTweezers, {0, 0});
  auto* tweezers = root->gameObject()->AddComponent<game::NieZiCtrl>();
  tweezers->n0Angle = {0, 0, 12};
  tweezers->n1Angle = {0, 0, -12};
  for (int i = 0; i < 2; ++i) {
    // The arm object is the pivot and the picture hangs above it: centred at 70 and 150 tall, it
    // reaches from 5 below the pivot to 145 above, so turning the pivot swings the far end. The
    // two arms have angles of opposite sign and mirror each other.
    RectTransform* arm = kit::Rect("N" + std::to_string(i), root, {0, -60}, {0, 0});
    art::Show(Picture("Arm", arm, {i == 0 ? -14.0f : 14.0f, 70}, {14, 150}, kSteel),
              "kitchen/tweezers_arm");
    (i == 0 ? tweezers->n0 : tweezers->n1) = arm;
  }
  ButtonAt("Pinch", canvas, kPinch, {0.4f, 0.7f, 0.9f, 1})
      ->onClick.AddSceneListener(tweezers, "AnimPlay");
  ButtonAt("Release", canvas, kRelease, {0.4f, 0.7f, 0.9f, 1})
      ->onClick.AddSceneListener(tweezers, "AnimStop");
}

game::KaoXiangCtrl* BuildOven(Canvas* canvas) {
  RectTransform* root = kit::Rect("Oven", canvas, kOven, {0, 0});
  // Later children are drawn over earlier ones, so the order here matters: body, inside, then the
  // doors. The closed door has the same place and size as the inside, 320 x 240, and covers it
  // completely.
  art::Show(Picture("Body", root, {0, 0}, {380, 300}, kSteel), "kitchen/oven_body");
  art::Show(Picture("Inside", root, {0, 0}, {320, 240}, {0.15f, 0.1f, 0.08f, 1}),
            "kitchen/oven_inside");
  auto* oven = root->gameObject()->AddComponent<game::KaoXiangCtrl>();
  oven->menOpen = art::Show(Picture("DoorOpen", root, {-230, 0}, {60, 240}, kDoorOpen),
                            "kitchen/oven_door_open")
                      ->transform();
  oven->menClose =
      art::Show(Picture("DoorClosed", root, {0, 0}, {320, 240}, kDoorShut), "kitchen/oven_door")
          ->transform();
  // The lamp and the buttons hang on the canvas and not on the oven's root, because their
  // constants are canvas positions and not offsets from the oven.
  oven->guang =
      art::Show(Picture("Lamp", canvas, kLamp, {90, 90}, kLampOn, Disc()), "kitchen/oven_lamp")
          ->gameObject();
  oven->liZi = Particles("Heat", root);
  oven->effectWhenOpen = Particles("Puff", root);
  // Open and close share one spot, so they must not be shown together; the oven's stand-by calls
  // bring up one at a time.
  oven->openBtn = ButtonAt("Open", canvas, kDoorButton, {0.5f, 0.8f, 0.5f, 1});
  oven->closeBtn = ButtonAt("Close", canvas, kDoorButton, {0.9f, 0.6f, 0.4f, 1});
  oven->startBtn = ButtonAt("Power", canvas, kStartButton, {0.95f, 0.8f, 0.3f, 1});
  return oven;
}

game::OvenKnobCtrl* BuildKnob(Canvas* canvas) {
  RectTransform* root = kit::Rect("KnobGame", canvas, kKnob, {0, 0});
  auto* knob = root->gameObject()->AddComponent<game::OvenKnobCtrl>();
  // The range marks: thin bars from the centre at their angles.
  for (auto [name, angle] : {std::pair{"End", 40.0f}, std::pair{"Start", 120.0f}}) {
    // The mark sits at the knob's centre and its bar 115 out, so turning the mark carries the bar
    // round the dial. The 70 long bar covers distances 80 to 150; the dial, of radius 85 and drawn
    // later, hides the innermost 5.
    RectTransform* mark = kit::Rect(name, root, {0, 0}, {0, 0});
    Picture("Bar", mark, {0, 115}, {8, 70}, kMarkColour);
    // The angle grows anticlockwise from straight up, so both marks lie on the left, the end mark
    // nearer the top. The name also selects the field below, so renaming "End" would leave
    // `endPos` unset.
    mark->SetLocalEulerAngles({0, 0, angle});
    (std::string(name) == "End" ? knob->endPos : knob->startPos) = mark;
  }
  Image* dial =
      art::Show(Picture("Knob", root, {0, 0}, {170, 170}, kKnobColour, Disc()), "kitchen/knob");
  // As a child of the dial the pointer turns with it, and it points straight up at angle 0.
  // Centred at 55 and 60 long, it ends at 85, exactly on the dial's rim.
  Picture("Pointer", dial, {0, 55}, {14, 60}, kLabel);
  knob->rotateSlot = dial->transform();
  RectTransform* pack = kit::Rect("Indicator", root, {0, -150}, {0, 0});
  Image* light = Picture("Light", pack, {0, 0}, {60, 60}, kMarkColour, Disc());
  // The light's fade waits to be started instead of running as soon as the scene does.
  light->gameObject()->AddComponent<game::UIFadeAnim>()->AutoStart = false;
  knob->biaoShiPack = pack;
  knob->biaoShi = light->transform();
  return knob;
}

// Makes `picture` draggable onto `target`. With `AutoPlay` off the start is left to the sieve
// game, which needs the bowl dropped before the sieve is dragged. The picture must accept
// raycasts, or the finger cannot pick it up.
game::DragItem* Dragged(Image* picture, Transform* target) {
  auto* item = picture->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = false;
  item->AddActionTrigger()->targetTrans = {target};
  return item;
}

game::FlourSieveGame* BuildSieve(Canvas* canvas) {
  RectTransform* root = kit::Rect("Sieving", canvas, {0, 0}, {0, 0});
  auto* game = root->gameObject()->AddComponent<game::FlourSieveGame>();
  Image* panel = Picture("SievePanel", root, {330, 90}, {420, 620}, {0.22f, 0.28f, 0.36f, 1});
  auto* view = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Fade;
  game->mianFenShaiView = view;

  // The sieve, its places, the shake spot and the hint show with the panel.
  RectTransform* inPanel = kit::Rect("InPanel", panel, Vector2{0, 0} - Vector2{330, 90}, {0, 0});
  // Under `InPanel` canvas positions can be used as they are: its offset of (-330, -90) cancels
  // the panel's place at (330, 90), so `kSieveStart` lands on the canvas at (330, 330).
  Image* sieve =
      art::Show(Picture("Sieve", inPanel, kSieveStart, {240, 90}, kSieveColour), "kitchen/sieve");
  game->mianFenShai = sieve->transform();
  game->mianFenShaiPos2 = kit::Rect("SieveDown", inPanel, kSieveDown, {0, 0});
  // The mouth is the bowl's drop target. Being a child of the sieve, it stays on it wherever the
  // sieve moves.
  Image* mouth =
      art::Show(Picture("Mouth", sieve, {0, 0}, {120, 60}, kFlour), "kitchen/flour_heap");
  mouth->gameObject()->AddComponent<game::DragItemAnimLauncher>();

  // The bowl hangs on the root, not in the panel, so it has a fading view of its own. Its flour is
  // a child and travels with it.
  Image* bowl =
      art::Show(kit::Image("Bowl", root, kBowl, {160, 110}, kBowlColour), "kitchen/bowl_blue");
  art::Show(Picture("Flour", bowl, {0, 30}, {130, 40}, kFlour), "kitchen/flour_top");
  auto* bowlView = bowl->gameObject()->AddComponent<game::ViewItemDisplay>();
  bowlView->displayAnimType = game::DisplayAnimType::Fade;
  game->mianFenPanDragItem = Dragged(bowl, mouth->transform());

  Image* spot =
      art::Show(Picture("ShakeSpot", inPanel, kShakeSpot, {200, 60}, {0.4f, 0.45f, 0.5f, 1}),
                "kitchen/bowl_wide");
  spot->gameObject()->AddComponent<game::DragItemAnimLauncher>();
  // The sieve's own picture ignores the finger, so this fully transparent image of the same size
  // takes the drag in its place.
  Image* grip = kit::Image("SieveGrip", sieve, {0, 0}, {240, 90}, {1, 1, 1, 0});
  game->mianFenShaiDragItem = Dragged(grip, spot->transform());

  RectTransform* hint = kit::Rect("SwipeHint", inPanel, {0, 0}, {0, 0});
  auto* hintView = hint->gameObject()->AddComponent<game::ViewItemDisplay>();
  hintView->displayAnimType = game::DisplayAnimType::Fade;
  Image* hand = Picture("Hand", hint, kSieveDown, {60, 60}, {0.98f, 0.82f, 0.66f, 1}, Disc());
  auto* path = hand->gameObject()->AddComponent<game::UIMovePath>();
  // Two waypoints make one leg, hence the single time below. The hand goes from where the sieve
  // hangs when down to the shake spot, the same stroke the player has to make.
  path->posArray = {kit::Rect("From", hint, kSieveDown, {0, 0}),
                    kit::Rect("To", hint, kShakeSpot, {0, 0})};
  path->timeArray = {1};
  auto* slider = hint->gameObject()->AddComponent<game::SliderGuideCtrl>();
  slider->movePath = path;
  game->mianFenHuaDongTiShi = slider;
  return game;
}

// An arrow pointing down (or up), 64 x 64.
std::shared_ptr<Sprite> ArrowPicture(bool down) {
  return kit::MakeSprite(64, 64, [down](int x, int y, int w, int h) {
    const float u = (x + 0.5f) / float(w) - 0.5f;
    float v = (y + 0.5f) / float(h);  // 0 at the bottom row
    // Flipping the row turns the arrow over, so the tests below describe just the one that points
    // down.
    if (!down) v = 1 - v;
    // The head widens from its tip at the bottom: in row 16, v is about 0.26 and pixels 16 to 47
    // are filled. From the middle row up the shaft keeps |u| under 0.15, which is pixels 22 to 41.
    const bool head = v < 0.5f && std::fabs(u) < v;
    const bool shaft = v >= 0.5f && std::fabs(u) < 0.15f;
    return head || shaft ? Color32{255, 170, 40, 255} : Color32{0, 0, 0, 0};
  });
}

// A stroke gesture: three arrows along the stroke, the first where the sweep starts.
GameObject* StrokeArrows(const std::string& name, Component* parent, bool down) {
  RectTransform* row = kit::Rect(name, parent, kStrokes, {80, kStrokeLength});
  auto* gesture = row->gameObject()->AddComponent<game::ArrowOrbitBtn>();
  gesture->btnParent = row;
  const auto picture = ArrowPicture(down);
  for (int i = 0; i < 3; ++i) {
    // Spaces the arrows a third of the stroke apart around the row's centre. With a length of 400,
    // a downward row has them at about 133, 0 and -133, an upward row at -133, 0 and 133.
    const float y = (down ? 1 : -1) * (kStrokeLength / 3) * (1 - i);
    kit::Image("Arrow" + std::to_string(i + 1), row, {0, y}, {90, 90})->SetSprite(picture);
  }
  return row->gameObject();
}

game::GanMianCtrl* BuildDough(Canvas* canvas) {
  RectTransform* root = kit::Rect("DoughGame", canvas, {0, 0}, {0, 0});
  auto* dough = root->gameObject()->AddComponent<game::GanMianCtrl>();
  // `sizes` and `pictures` run in step, one entry per look of the dough. Two strokes need three
  // looks: before, between and after. All three stand on the same spot.
  const Vector2 sizes[] = {{150, 150}, {220, 150}, {300, 160}};
  const char* pictures[] = {"kitchen/dough_ball", "kitchen/dough_flat", "kitchen/dough_rolled"};
  for (int i = 0; i < 3; ++i)
    dough->displayArray.emplace_back(art::Show(Picture("Dough" + std::to_string(i), root, kDough,
                                                       sizes[i], kDoughColour, Disc()),
                                               pictures[i])
                                         ->transform());
  Image* pin =
      art::Show(Picture("Pin", root, kPinUp, {320, 36}, kPinColour), "kitchen/rolling_pin");
  // Views here hide at the start unless told otherwise; the pin has to be visible from the
  // beginning.
  pin->gameObject()->AddComponent<game::ViewItemDisplay>()->HideAtStart = false;
  dough->ganMianZhang = pin->transform();
  // The pin's two ends lie 210 above and 210 below the dough's centre, so a stroke crosses it
  // evenly.
  dough->UpPos = kit::Rect("UpPos", root, kPinUp, {0, 0});
  dough->BottomPos = kit::Rect("BottomPos", root, kPinDown, {0, 0});
  // The stroke templates, both standing where the copies go: three arrows down, three up.
  for (bool down : {true, false}) {
    GameObject* row = StrokeArrows(down ? "ToBottom" : "ToUp", root, down);
    (down ? dough->ToBottomBtnPrefab : dough->ToUpBtnPrefab) = row;
  }
  return dough;
}

void BuildBakeCheck() {
  for (const char* clip : {"冰箱门", "烤箱开关", "旋钮", "小成功", "箭头音效"})
    Audio::AddClip(AudioClip(clip, false, 0.3));
  Audio::AddClip(AudioClip("烤箱运行Loop", true, 1));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas,
            "Open and shut the oven, switch it on and off, turn the knob, sift, roll the dough",
            {0, 470}, {1800, 70}, 36)
      ->raycastTarget = false;
  BuildTweezers(canvas);
  auto* flow = canvas->gameObject()->AddComponent<BakeCheckFlow>();
  // The builders also set the drawing order: what a later one adds to the canvas lies over what
  // came before.
  flow->oven = BuildOven(canvas);
  flow->knob = BuildKnob(canvas);
  flow->sieve = BuildSieve(canvas);
  flow->dough = BuildDough(canvas);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::bake_check

// The string is the name that `--scene` takes on the command line.
CONTENT_SCENE("BakeCheck", content::order::kDemo, content::bake_check::BuildBakeCheck);
