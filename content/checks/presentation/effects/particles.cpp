/*
 * Builds a scene of self-running decorations and a row of buttons that set off particle effects on
 * demand. BuildParticlesDemo puts one ParticlesDemo on the canvas, fills its `card`, `right` and
 * `flight` references, and then makes the buttons, whose names are its method names. The methods
 * work through the particle manager, a freshly instantiated prefab or the flight, while the
 * decorations run from their own components and need nothing from the demo.
 */
#include "content/checks/presentation/effects/particles.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "platform/audio/audio.h"
#include "platform/core/missing_piece.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/particle_effects.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"

namespace content {

using namespace platform;
using game::ParticleManager;

// The button names in BuildParticlesDemo are matched to these entries by text, so a method added
// or renamed has to change in both lists.
REGISTER_COMPONENT(ParticlesDemo, METHOD(Small), METHOD(Success), METHOD(Big), METHOD(Star),
                   METHOD(Twinkle), METHOD(SWave), METHOD(Fly))

void ParticlesDemo::Small() { ParticleManager::SmallSuccess(card.get(), true, true); }

void ParticlesDemo::Success() { ParticleManager::Success(card.get()); }

void ParticlesDemo::Big() { ParticleManager::BigSuccess(); }

void ParticlesDemo::Star() {
  if (!platform::Given(*this, right, "right")) return;
  ParticleManager::Instance()->Show(right->position(), "Star");
}

void ParticlesDemo::Twinkle() {
  if (!platform::Given(*this, right, "right")) return;
  ParticleManager::Instance()->Show2(right->position(), "星星闪烁", kTwinkleTime);
}

// Makes its own copy of the prefab instead of going through Show: the copy becomes a sibling of
// the card, is moved onto the card, and is then played with the card passed in. A missing prefab
// ends the call, and a copy without a DIYParticle stays where it was put, with no Play call.
void ParticlesDemo::SWave() {
  GameObject* prefab = ParticleManager::GetPrefab(particles::kSTypeArray);
  if (!prefab) return;
  GameObject* fx = Instantiate(*prefab, card->parent());
  fx->transform()->SetPosition(card->position());
  if (auto* effect = fx->GetComponent<game::DIYParticle>()) effect->Play(card.get());
}

void ParticlesDemo::Fly() {
  if (flight) flight->Play();
}

namespace {

// The game's picture `drawing` (a disc of `colour` while it has none).
Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
               Color32 colour, const char* drawing) {
  Image* image = kit::Image(name, parent, pos, size);
  image->SetSprite(kit::DiscSprite(colour, 48));
  return art::Show(image, drawing);
}

// The looping decorations, left to right along y = 60.
void BuildDecorations(Canvas* canvas) {
  const float y = 60;
  Image* ghost =
      Picture("Ghost", canvas, {-760, y}, {110, 130}, {235, 240, 255, 255}, "effects/check_cloud");
  ghost->gameObject()->AddComponent<game::UIMoveAnim>()->OffsetY = 30;

  Image* pulse = Picture("Pulse", canvas, {-560, y}, {120, 120}, {255, 150, 60, 255}, "ui/coin");
  auto* scale = pulse->gameObject()->AddComponent<game::UIScaleAnim>();
  scale->durationMin = scale->durationMax = 0.6f;

  Image* lamp =
      Picture("Lamp", canvas, {-360, y}, {120, 120}, {255, 230, 90, 255}, "effects/check_sparkle");
  lamp->gameObject()->AddComponent<game::UIFadeAnim>()->valueMin = 0.15f;

  // The ball and the puff's spot share this parent, so the spot stays put while the ball hops. The
  // ball's lower edge rests at -20 - 45 = -65, close to the puff's -60.
  RectTransform* hopArea = kit::Rect("HopArea", canvas, {-160, y}, {10, 10});
  Image* ball =
      Picture("Ball", hopArea, {0, -20}, {90, 90}, {120, 230, 160, 255}, "tools/check_ball");
  auto* jump = ball->gameObject()->AddComponent<game::UIJumpAnim>();
  jump->jumpPower = 60;
  jump->durationMin = 0.8f;
  jump->durationMax = 1.0f;
  jump->startLiZiPrefab = World::Current().resources().LoadTemplate(particles::kJumpPuff);
  jump->liZiExportPos = kit::Rect("PuffAt", hopArea, {0, -60}, {1, 1});

  Image* spinner = kit::Image("Spinner", canvas, {40, y}, {120, 120});
  spinner->SetSprite(particles::StarSprite({255, 210, 60, 255}));
  art::Show(spinner, "ui/victory_star");
  auto* rotate = spinner->gameObject()->AddComponent<game::UIRotate>();
  rotate->offsetZ = 6;  // 60 degrees a second

  // The swing turns the pivot, not the sign. The sign hangs 60 below it, half its height of 120,
  // so its top edge stays at the turning point, and the pivot's extra 60 brings the sign's centre
  // back to the row at y.
  RectTransform* pivot = kit::Rect("SignPivot", canvas, {240, y + 60}, {10, 10});
  art::Show(kit::Image("Sign", pivot, {0, -60}, {90, 120}, {0.55f, 0.35f, 0.2f, 1}),
            "ui/check_sign");
  auto* swing = pivot->gameObject()->AddComponent<game::UILoopRotateAnim>();
  swing->angle1 = {0, 0, 25};
  swing->angle2 = {0, 0, -25};
  swing->m_duration = 0.9f;

  Image* badge =
      Picture("Badge", canvas, {440, y}, {120, 120}, {255, 120, 170, 255}, "ui/check_button_round");
  badge->SetColor({1, 120 / 255.0f, 170 / 255.0f, 1});
  badge->gameObject()->AddComponent<game::UIPunchRotationAnim>();
  kit::Text("Label", badge, "1", {0, 0}, {120, 120}, 60);

  // A walker between three posts, endless, facing its way.
  RectTransform* track = kit::Rect("Track", canvas, {760, y}, {10, 10});
  // The path gets the posts in the order they are added here, and the walker is placed on the
  // first, so it starts without a jump.
  std::vector<Ref<Transform>> posts;
  for (const Vector2 p : {Vector2{-120, -40}, Vector2{120, -40}, Vector2{0, 70}})
    posts.emplace_back(kit::Image("Post", track, p, {16, 16}, {0.6f, 0.7f, 0.9f, 1})->transform());
  // Facing its way: the car's nose is on its right.
  Image* walker =
      Picture("Walker", track, {-120, -40}, {100, 60}, {110, 200, 255, 255}, "cars/car1_icon");
  auto* path = walker->gameObject()->AddComponent<game::UIMovePath>();
  path->posArray = posts;
  path->timeArray = {3};
  // Closes the triangle from the last post back to the first, so that endless rounds join up.
  path->isEndWithStartPos = true;
  path->loopRound = -1;
  path->changeLookAt = true;
  path->autoStart = true;
}

// The parts are nested: the lane holds the fixed ends, the slot travels between them, and the star
// and the sparkle ride in the slot.
game::LiZiAnim1* BuildFlight(Canvas* canvas) {
  RectTransform* lane = kit::Rect("Flight", canvas, {0, 330}, {10, 10});
  auto* flight = lane->gameObject()->AddComponent<game::LiZiAnim1>();
  flight->startPos = kit::Rect("From", lane, {-700, 0}, {1, 1});
  flight->endPos = kit::Rect("To", lane, {700, 0}, {1, 1});
  RectTransform* slot = kit::Rect("Flyer", lane, {-700, 0}, {10, 10});
  flight->moveSlot = slot;
  // The spin on a child: spinning ends every tween of its own transform, the flight included.
  Image* star = kit::Image("FlyingStar", slot, {0, 0}, {80, 80});
  star->SetSprite(kit::DiscSprite({255, 210, 60, 255}, 48));
  art::Show(star, "ui/victory_star");
  auto* rotate = star->gameObject()->AddComponent<game::UIRotate>();
  rotate->AutoStart = false;
  flight->rotate = rotate;
  GameObject* sparkle = GameObject::Create("Sparkle", slot);
  // Switched off before the particle system is added, so that the system does not start playing as
  // the scene loads.
  sparkle->SetActive(false);
  flight->lizi = sparkle->AddComponent<ParticleSystem>();
  return flight;
}

}  // namespace

void BuildParticlesDemo() {
  Audio::AddClip(AudioClip("小成功", false, 0.5));
  Audio::AddClip(AudioClip("变身音效", false, 1));
  Canvas* canvas = content::demo::Stage();
  kit::Text("Title", canvas, "Particles and motions", {0, 460}, {900, 70}, 44);

  auto* demo = canvas->gameObject()->AddComponent<ParticlesDemo>();
  // Made the first of the canvas's children, so the title, card and buttons are drawn after it.
  particles::BuildParticleManager(canvas)->transform()->SetAsFirstSibling();
  Image* card = kit::Image("Card", canvas, {-560, -200}, {260, 170}, {0.96f, 0.9f, 0.75f, 1});
  demo::ButtonFace(card, {0.96f, 0.9f, 0.75f, 1});
  demo::Art("Car", card, {0, 0}, {220, 132}, "cars/car0_icon");
  // SWave reads the card's parent and position directly, so this has to be set before a button can
  // be pressed.
  demo->card = RectOf(card);
  demo->right = kit::Rect("Right", canvas, {560, -200}, {10, 10});
  BuildDecorations(canvas);
  demo->flight = BuildFlight(canvas);

  // Each string is both a button and the method it calls; FaceButtonRow gets the same list once
  // ButtonRow has made the buttons.
  const std::vector<std::string> buttons = {"Small",   "Success", "Big", "Star",
                                            "Twinkle", "SWave",   "Fly"};
  content::demo::ButtonRow(canvas, demo, buttons, -440, 250);
  content::demo::FaceButtonRow(canvas, buttons);
}

}  // namespace content

CONTENT_SCENE("Particles", content::order::kDemo, content::BuildParticlesDemo);
