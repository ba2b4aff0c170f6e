/*
 * Lays out five small kitchen games on one canvas and chains two of them. `MixCheckFlow` starts
 * the stirring, the end event of the stirring starts the star game, and the end of the star game
 * is only logged. The blender, the pan and the egg stand outside that chain and are worked by
 * their own handle, tool or button. The builders of the stirring, the stars and the egg return
 * their component, because `BuildMixCheck` still has to wire it.
 */
#include "content/checks/levels/kitchen/mix_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/kitchen/mixing.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace content::mix {

using namespace platform;

// The scene ties events to the flow by method name, so `Stirred` and `StarsDone` must be
// registered under the same spelling that `BuildMixCheck` passes as strings.
REGISTER_COMPONENT(BatterDisplay, METHOD(Show))
REGISTER_COMPONENT(MixCheckFlow, METHOD(Stirred), METHOD(StarsDone))

void BatterDisplay::Show(float value) {
  shown = value;
  // The value is used directly as the alpha: 0 leaves the batter invisible and 1 shows it fully.
  // The log line prints it with six decimals, so 0.5 ends in "0.500000".
  game::MyUGUI::FadeImmediate(transform(), value);
  Log::Info(kBatterShown + std::to_string(value));
}

void MixCheckFlow::Start() {
  // `Play` goes through the invoke service instead of being called straight from `Start`. The
  // reference is tested inside the lambda, so what counts is whether the stirring exists when the
  // call runs, not when it is queued.
  game::MySuperInvoke::Run(0, {this, [this] {
                                 if (stirring) stirring->Play();
                               }});
}

void MixCheckFlow::Stirred() {
  Log::Info(kStirred);
  // This is the only link between the two games: without it the star game would not be started by
  // the flow. An unset reference ends the chain quietly after the log line.
  if (stars) stars->Play();
}

void MixCheckFlow::StarsDone() { Log::Info(kStarsDone); }

namespace {

// The system sits on a bare rect and nothing about it is configured here; the caller decides only
// its name, parent and place.
ParticleSystem* Particles(const std::string& name, Component* parent, Vector2 at) {
  return kit::Rect(name, parent, at, {10, 10})->gameObject()->AddComponent<ParticleSystem>();
}

// A tool the finger drags from its home: the picture `art` (or a box of `colour` without one).
game::DragItem* Tool(const std::string& name, Component* parent, const char* art, Vector2 at,
                     Vector2 size, Color colour) {
  // The home rect stays where it is while the picture, its child at (0, 0), is the part that
  // carries the `DragItem`. The home therefore still marks the starting place after the picture
  // has been dragged away.
  RectTransform* home = kit::Rect(name + "Home", parent, at, size);
  Image* picture = art::Show(kit::Image(name, home, {0, 0}, size, colour), art);
  return picture->gameObject()->AddComponent<game::DragItem>();
}

// The stirred bowl: raw pictures that fade out and mixed ones that fade in as the control is
// circled; the stirrer turns with every count, its cap kept upright.
game::JiaoBanCtrl* BuildStirring(Canvas* canvas) {
  RectTransform* root = kit::Rect("Stirring", canvas, kStirBowl, {10, 10});
  auto* stirring = root->gameObject()->AddComponent<game::JiaoBanCtrl>();
  art::Show(demo::FadingPicture("StirBowl", root, {0, 0}, {kStirSize, kStirSize},
                                {230, 230, 240, 255}, true),
            "kitchen/bowl_top");
  // Flour on the left, an egg on the right, each stirred into batter.
  const Vector2 halves[] = {{-70, 0}, {70, 0}};
  const Color32 raw[] = {{250, 250, 250, 255}, {240, 200, 60, 255}};
  const char* rawPictures[] = {"kitchen/raw_flour", "kitchen/raw_egg"};
  const char* mixedPictures[] = {"kitchen/mixed_left", "kitchen/mixed_right"};
  // Each pass adds one raw and one mixed picture with the same centre and size, so the outline
  // does not shift during the cross-fade. The colour and picture lists are read with the same
  // index as `halves`, and a new half needs an entry in each of them.
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    stirring->hideImgArray.emplace_back(
        art::Show(demo::FadingPicture("Raw" + n, root, halves[i], {120, 180}, raw[i]),
                  rawPictures[i])
            ->transform());
    stirring->displayImgArray.emplace_back(
        art::Show(demo::FadingPicture("Mixed" + n, root, halves[i], {120, 180}, kMixedColour),
                  mixedPictures[i])
            ->transform());
  }

  RectTransform* stirrer = kit::Rect("Stirrer", root, {0, 0}, {10, 10});
  // This has to come before the `ViewItemDisplay` is fetched below, since nothing else in this
  // function puts one on the stirrer.
  demo::FadingView(stirrer->gameObject());
  auto* blender = stirrer->gameObject()->AddComponent<game::BlenderAnim>();
  blender->jiaoBanBangView = stirrer->gameObject()->GetComponent<game::ViewItemDisplay>();
  // The spoon is a separate child because it is the part that the touch control turns, while the
  // stirrer above it carries the view and the `BlenderAnim`.
  RectTransform* spoon = kit::Rect("Spoon", stirrer, {0, 0}, {10, 10});
  art::Show(demo::Backdrop("SpoonStick", spoon, {0, 90}, {24, 180}, {0.55f, 0.35f, 0.2f, 1}),
            "kitchen/spoon_stick");
  // As a child of the spoon, the cap is carried round with it: a quarter turn anticlockwise takes
  // it from (0, 190) to (-190, 0). It would tilt by the same angle, which is why it is handed over
  // as the slot that must not rotate.
  RectTransform* cap = kit::Rect("Cap", spoon, {0, 190}, {60, 30});
  art::Show(demo::Backdrop("CapPicture", cap, {0, 0}, {60, 30}, {0.9f, 0.3f, 0.3f, 1}),
            "kitchen/spoon_cap");
  blender->UnRotateSlot = cap;
  stirring->jiaoBanBangView = blender;

  // The touch area has the same size as the bowl picture and the same centre, so the finger can
  // circle anywhere on the bowl. Its group starts at alpha 0, so the pale disc is not seen at
  // first.
  Image* area = kit::Image("StirControl", root, {0, 0}, {kStirSize, kStirSize});
  area->SetSprite(kit::DiscSprite({255, 255, 255, 60}, 48));
  area->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  auto* control = area->gameObject()->AddComponent<game::RotatingTouchControl>();
  control->rotateItem = spoon;
  stirring->touchControl = control;
  return stirring;
}

// The star template: a live object under an inactive holder, copied by the game.
GameObject* StarTemplate(Canvas* canvas) {
  RectTransform* holder = kit::Rect("Templates", canvas, {0, 0}, {10, 10});
  // Only the holder is switched off. The star's own active flag stays on, so a copy placed under
  // an active parent shows without a further step.
  holder->gameObject()->SetActive(false);
  Image* star =
      demo::Backdrop("Star", holder, {0, 0}, {110, 110}, particles::StarSprite(kStarColour));
  star->gameObject()->AddComponent<CanvasGroup>();
  auto* item = star->gameObject()->AddComponent<game::MixStarItem>();
  // The fly target hangs on the canvas and not under the holder, so switching the templates off
  // does not affect it.
  item->flyPos = kit::Rect("StarFly", canvas, kStarFly)->transform();
  return star->gameObject();
}

game::MixGame* BuildStars(Canvas* canvas) {
  RectTransform* root = kit::Rect("StarGame", canvas, {0, 0}, {10, 10});
  art::Show(
      demo::FadingPicture("StarBowl", root, kStarBowl, {360, 360}, {200, 210, 230, 255}, true),
      "kitchen/bowl_top");
  Image* batter =
      art::Show(demo::FadingPicture("Batter", root, kStarBowl, {260, 260}, kBatterColour, true),
                "kitchen/batter");
  // The batter starts invisible, and `BatterDisplay::Show` on the same object raises its alpha
  // later.
  batter->GetComponent<CanvasGroup>()->SetAlpha(0);
  batter->gameObject()->AddComponent<BatterDisplay>();
  auto* game = root->gameObject()->AddComponent<game::MixGame>();
  // Six stars share four places, so at least one place has to be used more than once.
  game->starCountMax = kStars;
  game->starPrefab = StarTemplate(canvas);
  for (const Vector2 at : kStarPlaces)
    game->starPosArray.emplace_back(kit::Rect("StarPlace", root, at)->transform());
  game->mianHuDisplay = batter->gameObject();
  game::DragItem* stick =
      Tool("Stick", canvas, "kitchen/whisk", kStickHome, {70, 200}, {0.7f, 0.5f, 0.3f, 1});
  // The game needs both the stick and the trigger added to it. No target is set here, unlike for
  // the spatula in `BuildFlip`.
  game->jiaoBanBang = stick;
  game->starActionTrigger = stick->AddActionTrigger();
  return game;
}

void BuildBlender(Canvas* canvas) {
  art::Show(demo::FadingPicture("Blender", canvas, kBlender, {220, 260}, {120, 130, 150, 255}),
            "kitchen/blender");
  RectTransform* frames = kit::Rect("Frames", canvas, kBlender + Vector2{0, 30}, {10, 10});
  auto* anim = frames->gameObject()->AddComponent<game::UIFrameAnim>();
  // Without this the frames would not wait for the handle, which is what decides when the blender
  // runs.
  anim->autoStart = false;
  const Color32 colours[] = {{90, 200, 240, 255}, {60, 150, 220, 255}, {30, 100, 200, 255}};
  for (int i = 0; i < 3; ++i)
    anim->imgs.emplace_back(art::Show(demo::FadingPicture("Frame" + std::to_string(i), frames,
                                                          {0, 0}, {150, 150}, colours[i]),
                                      "kitchen/blender_spin_" + std::to_string(i))
                                ->transform());
  game::DragItem* handle = Tool("BlenderHandle", canvas, "kitchen/blender_handle", kBlenderHandle,
                                {160, 90}, {0.3f, 0.6f, 0.9f, 1});
  handle->AutoPlay = true;
  auto* machine = frames->gameObject()->AddComponent<game::JiaoBanJiAnimWithDragItem>();
  machine->dragItem = handle;
  machine->anim = anim;
  // The blender is 260 high around y = 260, so its top edge is at 390; the spray at 260 + 160 =
  // 420 starts 30 units above it.
  machine->liZi = Particles("BlenderSpray", canvas, kBlender + Vector2{0, 160});
}

game::BeatEggsAnim* BuildEgg(Canvas* canvas) {
  Image* bowl =
      art::Show(demo::FadingPicture("EggBowl", canvas, kEggBowl, {300, 160}, {190, 200, 220, 255}),
                "kitchen/bowl_big");
  Image* inBowl = art::Show(
      demo::FadingPicture("EggInBowl", bowl, {0, 20}, {200, 80}, {250, 200, 40, 255}, true),
      "kitchen/egg_in_bowl");
  inBowl->GetComponent<CanvasGroup>()->SetAlpha(0);
  // The pack stretches over the canvas, so the egg's canvas positions can be used under it
  // unchanged. The bowl and the egg inside it are kept outside the pack, so fading the pack's
  // group leaves them alone.
  RectTransform* pack = kit::Stretch("EggPack", canvas);
  pack->gameObject()->AddComponent<CanvasGroup>();
  auto* egg = pack->gameObject()->AddComponent<game::BeatEggsAnim>();
  RectTransform* shell = kit::Rect("Egg", pack, kEggStart, {100, 130});
  egg->jiDanTran = shell;
  // The three stages and the yolk are all children of the shell, so moving or turning the shell
  // carries whichever of them is showing.
  egg->display1 =
      art::Show(demo::FadingPicture("Whole", shell, {0, 0}, {100, 130}, {250, 245, 235, 255}, true),
                "kitchen/egg")
          ->transform();
  egg->display2 = art::Show(demo::FadingPicture("Cracked", shell, {0, 0}, {100, 130},
                                                {200, 190, 170, 255}, true),
                            "kitchen/egg_cracked")
                      ->transform();
  egg->display3 =
      art::Show(demo::FadingPicture("Opened", shell, {0, 0}, {120, 80}, {250, 220, 120, 255}, true),
                "kitchen/egg_open")
          ->transform();
  egg->jiDanYe =
      art::Show(demo::FadingPicture("Yolk", shell, {0, -90}, {50, 60}, {250, 200, 40, 255}, true),
                "kitchen/yolk")
          ->transform();
  egg->startPos = kit::Rect("EggStart", pack, kEggStart)->transform();
  egg->Pos2 = kit::Rect("EggRim", pack, kEggRim)->transform();
  // At (1200, 650) this lies beyond both the right edge at 960 and the top edge at 540.
  egg->outScreenPos = kit::Rect("EggOut", pack, kEggOut)->transform();
  egg->liZi = Particles("EggSplash", pack, kEggRim);
  egg->jiDanInWan = inBowl->transform();
  return egg;
}

void BuildFlip(Canvas* canvas) {
  Image* pan = art::Show(demo::FadingPicture("Pan", canvas, kPan, {240, 160}, {60, 60, 70, 255}),
                         "kitchen/pan");
  auto* flip = pan->gameObject()->AddComponent<game::MixTurnBottomAnim>();
  // The face is 200 wide and its halves are 100 wide at -50 and 50, so they meet in the middle and
  // fill it exactly. The flip gets the face as its target, which leaves the pan itself still.
  RectTransform* face = kit::Rect("PanFace", pan, {0, 0}, {200, 120});
  // The pancake in two halves, one browned, one pale: rubbing flips it.
  art::Show(demo::Backdrop("Dark", face, {-50, 0}, {100, 120}, {0.6f, 0.35f, 0.15f, 1}),
            "kitchen/pancake_dark");
  art::Show(demo::Backdrop("Light", face, {50, 0}, {100, 120}, {0.95f, 0.8f, 0.5f, 1}),
            "kitchen/pancake_light");
  flip->target = face;
  game::DragItem* spatula =
      Tool("Spatula", canvas, "kitchen/spatula", kSpatulaHome, {120, 80}, {0.85f, 0.85f, 0.9f, 1});
  spatula->AutoPlay = true;
  game::ItemActionTrigger* rub = spatula->AddActionTrigger();
  rub->is1Time1Target = false;
  rub->isShowGuide = false;
  // The target is the pan, the object that carries the `MixTurnBottomAnim`, and not the face that
  // gets turned.
  spatula->ChangeTarget(pan->transform());
}

}  // namespace

void BuildMixCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Stir, chase the stars, hold the blender, crack the egg, flip the pan",
            {0, 520}, {1700, 40}, 30);
  auto* flow = canvas->gameObject()->AddComponent<MixCheckFlow>();
  // Both references are filled before the end events are wired, because the listeners are added
  // through them.
  flow->stirring = BuildStirring(canvas);
  flow->stars = BuildStars(canvas);
  flow->stirring->finEvent.AddSceneListener(flow, "Stirred");
  flow->stars->finEvent.AddSceneListener(flow, "StarsDone");
  BuildBlender(canvas);
  BuildFlip(canvas);
  // The egg is built first and returned, since the button below needs it as the listener for
  // `Play`.
  game::BeatEggsAnim* egg = BuildEgg(canvas);
  Button* button = demo::LabelledButton("ButtonEgg", canvas, "Egg", kEggButton, {200, 90},
                                        {0.9f, 0.6f, 0.2f, 1});
  button->onClick.AddSceneListener(egg, "Play");
  rewards::BuildSharedBar(canvas, kBar);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content::mix

CONTENT_SCENE("MixCheck", content::order::kDemo, content::mix::BuildMixCheck);
