/*
 * Sets up particle systems in code and registers ready-made effects as templates. The look
 * functions (`StarBurst`, `Smoke` and the like) fill in a system handed to them: first `OneOff` or
 * `Stream` for the timing, which also clears old bursts, then counts, speeds and sizes, then the
 * shared modules for shape, fade, growth and spin. The builders make a root object, put a look on
 * it and add layers for further looks, since a look gives its system one palette and one sprite.
 * `BuildParticleManager` lists six of the effects by the names under which the last lines register
 * them.
 */
#include "content/kits/presentation/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes.h"
#include "foundation/scene_components/timed_destroy.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/particle_effects.h"
#include "presentation/effects/particle_manager.h"

namespace content::particles {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

const Color32 kGold{255, 210, 60, 255}, kWhite{255, 255, 240, 255}, kPink{255, 120, 170, 255},
    kSky{110, 200, 255, 255}, kMint{120, 230, 160, 255}, kOrange{255, 150, 60, 255},
    kSmoke{235, 235, 240, 255}, kDust{200, 195, 205, 255};
// Pictures are drawn white and tinted by each particle's colour.
constexpr Color32 kPlain{255, 255, 255, 255};

// ---- the modules the looks share

// Plays once for `duration`: no stream, bursts only (the look adds them).
void OneOff(ParticleSystem& s, float duration) {
  s.loop = false;
  s.duration = duration;
  s.startDelay = 0;
  s.emission.enabled = true;
  s.emission.rateOverTime = 0;
  // `Twinkle` appends its bursts, so leftovers from an earlier look would otherwise fire as well.
  s.emission.bursts.clear();
}

// Loops, born at `rate` a second.
void Stream(ParticleSystem& s, float rate) {
  s.loop = true;
  s.duration = 1;
  s.startDelay = 0;
  s.emission.enabled = true;
  s.emission.rateOverTime = rate;
  s.emission.bursts.clear();
}

void Colours(ParticleSystem& s, Palette colours) {
  s.startColor = MinMaxColor(colours.from.ToColor(), colours.to.ToColor());
}

// Born within `radius` of the centre, going every way.
void Everyway(ParticleSystem& s, float radius) {
  s.shape.enabled = true;
  s.shape.shapeType = ParticleShapeType::Circle;
  s.shape.radius = radius;
  s.shape.randomDirection = true;
}

// Born within a box of `area` around the centre, standing still.
void InBox(ParticleSystem& s, Vector2 area) {
  s.shape.enabled = true;
  s.shape.shapeType = ParticleShapeType::Box;
  s.shape.size = {area.x, area.y, 0};
  s.shape.randomDirection = false;
  // Overwrites a speed set earlier, so a look that wants movement must set it after this call.
  s.startSpeed = 0;
}

// Alpha by life: `from` at birth, `held` until `holdUntil`, then out to nothing.
void FadeOut(ParticleSystem& s, float holdUntil, float from = 1, float held = 1) {
  s.colorOverLifetime.enabled = true;
  s.colorOverLifetime.color.colorKeys = {{Color::white(), 0}, {Color::white(), 1}};
  // Times are shares of a life: `Smoke` passes 0.3, 0.85 and 0.7, so alpha falls from 0.85 to 0.7
  // by 30% of the life and to 0 at its end.
  s.colorOverLifetime.color.alphaKeys = {{from, 0}, {held, holdUntil}, {0, 1}};
}

// The curve runs over a life from 0 to 1 and scales the start size: Linear(0, 1, 1, 0.3f) ends at
// 30% of it.
void SizeOverLife(ParticleSystem& s, AnimationCurve curve) {
  s.sizeOverLifetime.enabled = true;
  s.sizeOverLifetime.size = std::move(curve);
}

// Grows from nothing to full size at mid-life and shrinks away again.
AnimationCurve Pulse() { return AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}); }

// The start angle is random even at 0 degrees a second, where only the turning is switched off.
// Otherwise the range is symmetric, so 240 lets particles turn either way at up to 240.
void Spin(ParticleSystem& s, float degreesASecond) {
  s.startRotation = MinMaxFloat(0, 360);
  s.rotationOverLifetime.enabled = degreesASecond != 0;
  s.rotationOverLifetime.angularVelocity = MinMaxFloat(-degreesASecond, degreesASecond);
}

// ---- pictures of the looks (drawn white, tinted per particle)

// A paper strip across the middle of its square, so a turning particle reads as confetti.
std::shared_ptr<Sprite> StripSprite() {
  return kit::MakeSprite(32, 32, [](int, int y, int, int h) {
    // For h = 32 this keeps rows 8 to 23, the middle half; 2 * y + 1 - h is twice the distance
    // from the row's centre to the middle, in whole numbers.
    return std::abs(2 * y + 1 - h) < h / 2 ? kPlain : Color32{0, 0, 0, 0};
  });
}

// A soap bubble: a bright rim, a thin see-through skin and a highlight at the upper left.
std::shared_ptr<Sprite> BubbleSprite() {
  return kit::MakeSprite(48, 48, [](int x, int y, int w, int h) {
    const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 1) return Color32{0, 0, 0, 0};
    const float hx = dx + 0.4f, hy = dy - 0.4f;
    // A spot of radius 0.2 centred at (-0.4, 0.4), tested before the skin so that it stays fully
    // opaque.
    if (hx * hx + hy * hy < 0.04f) return kPlain;
    // The skin thickens from alpha 40 at the centre to about 120 at r = 0.82, where the rim jumps
    // to 230.
    const auto alpha = static_cast<std::uint8_t>(r > 0.82f ? 230 : 40 + 120 * r * r);
    return Color32{255, 255, 255, alpha};
  });
}

// ---- the templates

// A template root `name`: a one-off system with `ParticleAutoStart`, at its canvas's order.
ParticleSystem* Root(const std::string& name) {
  RectTransform* root = kit::Rect(name, nullptr, {0, 0}, {10, 10});
  root->gameObject()->AddComponent<game::ParticleAutoStart>();
  return root->gameObject()->AddComponent<ParticleSystem>();
}

// A second system under `parent`'s object at `at`, played with it.
ParticleSystem* Layer(const std::string& name, ParticleSystem* parent, Vector2 at = {0, 0}) {
  return kit::Rect(name, parent->transform(), at, {10, 10})
      ->gameObject()
      ->AddComponent<ParticleSystem>();
}

// Stars out of a point, one big star swelling and going at their centre.
GameObject* BuildStar() {
  ParticleSystem* s = Root("Star");
  StarBurst(*s, 12, {kGold, kWhite}, 420, 44);
  // With a count of 1, `Twinkle` makes a single wave whose star lives up to the full 0.8 s, and
  // the empty area pins it to the centre.
  Twinkle(*Layer("Core", s), 1, {0, 0}, {kGold, kGold}, 110, 0.8f);
  return s->gameObject();
}

GameObject* BuildTwinkle() {
  ParticleSystem* s = Root("星星闪烁");
  Twinkle(*s, 8, {220, 180}, {kWhite, kGold}, 48, 2);
  return s->gameObject();
}

GameObject* BuildSmallSuccess() {
  ParticleSystem* s = Root("SmallSuccess_Sparkle");
  StarBurst(*s, 12, {kGold, kWhite}, 260, 24, 0.7f, false);
  StarBurst(*Layer("Stars", s), 6, {kGold, kGold}, 200, 34, 0.9f);
  return s->gameObject();
}

// The warm and cool stars need a system each because a look takes one palette. The white dots are
// slower and gone by 0.8 s, before the first star dies at about 0.83 s, so they fill the middle.
GameObject* BuildSuccessBurst() {
  ParticleSystem* s = Root("Success_Burst");
  StarBurst(*s, 14, {kGold, kPink}, 520, 52, 1.1f);
  StarBurst(*Layer("Cool", s), 12, {kSky, kMint}, 440, 44, 1.1f);
  StarBurst(*Layer("Dots", s), 16, {kWhite, kWhite}, 300, 20, 0.8f, false);
  return s->gameObject();
}

GameObject* BuildSuccessConfetti() {
  ParticleSystem* s = Root("Success_Confetti");
  Confetti(*s, 22, {kPink, kOrange}, 260);
  Confetti(*Layer("Cool", s), 22, {kSky, kMint}, 260);
  return s->gameObject();
}

// Three fireworks, one after another, over a twinkling sky.
GameObject* BuildBigSuccess() {
  ParticleSystem* s = Root("BigSuccess_Fireworks");
  FireworkRing(*s, 36, {kGold, kOrange}, 520);
  // The sides go off at 0.5 s and 0.9 s; these are delays inside each system, since the layers are
  // played together with the root.
  FireworkRing(*Layer("Left", s, {-520, 180}), 28, {kPink, kSky}, 360, 0.5f);
  FireworkRing(*Layer("Right", s, {520, 140}), 28, {kMint, kSky}, 360, 0.9f);
  Twinkle(*Layer("Sky", s), 14, {1300, 560}, {kWhite, kGold}, 44, 2.5f);
  return s->gameObject();
}

GameObject* BuildJumpPuff() {
  ParticleSystem* s = Root("JumpPuff");
  Smoke(*s, 8, {kSmoke, kDust}, 34);
  s->gameObject()->AddComponent<game::DestroyByTime>()->time = 1;
  return s->gameObject();
}

// The longest look lasts 0.9 s, so the timed destroy at 1.5 s cuts no star short.
GameObject* BuildStartBurst() {
  ParticleSystem* s = Root("StartBurst");
  StarBurst(*s, 14, {kGold, kPink}, 480, 48, 0.9f);
  StarBurst(*Layer("Cool", s), 12, {kSky, kMint}, 400, 40, 0.9f);
  StarBurst(*Layer("Dots", s), 14, {kWhite, kWhite}, 300, 22, 0.8f, false);
  s->gameObject()->AddComponent<game::DestroyByTime>()->time = 1.5f;
  return s->gameObject();
}

// Two trails, from the top centre to the bottom-left and bottom-right markers.
GameObject* BuildSTypeArray() {
  RectTransform* root = kit::Rect("STypeArray", nullptr, {0, 0}, {10, 10});
  auto* array = root->gameObject()->AddComponent<game::STypeParticleArray>();
  array->pos1_1 = kit::Rect("Top1", root, {0, 0}, {1, 1});
  array->pos1_2 = kit::Rect("Top2", root, {0, 0}, {1, 1});
  array->pos2_1 = kit::Rect("BottomLeft", root, {0, 0}, {1, 1});
  array->pos2_2 = kit::Rect("BottomRight", root, {0, 0}, {1, 1});
  // Row i holds the start and end of trail i, so trail 0 runs from Top1 to BottomLeft and trail 1
  // from Top2 to BottomRight.
  const Ref<Transform> ends[2][2] = {{array->pos1_1, array->pos2_1},
                                     {array->pos1_2, array->pos2_2}};
  for (int i = 0; i < 2; ++i) {
    RectTransform* holder = kit::Rect("Trail" + std::to_string(i), root, {0, 0}, {1, 1});
    auto* trail = holder->gameObject()->AddComponent<game::STypeParticle>();
    RectTransform* slot = kit::Rect("Slot", holder, {0, 0}, {40, 40});
    // The system sits on `slot`; its particles live in world space, so they stay where they were
    // born when that object moves.
    Trail(*slot->gameObject()->AddComponent<ParticleSystem>(),
          i == 0 ? Palette{kPink, kWhite} : Palette{kSky, kWhite}, 34);
    trail->slot = slot;
    // The downcast holds because every end was made by `kit::Rect` above.
    trail->pos1 = static_cast<RectTransform*>(ends[i][0].get());
    trail->pos2 = static_cast<RectTransform*>(ends[i][1].get());
    trail->time = 1.5f;
    trail->waveCount = 2;
    array->particleArray.emplace_back(trail);
  }
  return root->gameObject();
}

}  // namespace

// ---- looks

void OnItsCanvas(ParticleSystem& s) {
  // An object outside a canvas keeps the order it has, so call this after parenting.
  if (const Canvas* canvas = Canvas::NearestOf(s.gameObject()))
    game::ParticleTools::setRenderSortingLayerByActor(s.gameObject(), canvas->renderOrder(), true);
}

// `speed`, `size` and `lifetime` are upper ends. For `BuildStar`'s 420 and 44 the speeds run from
// 231 to 420 and the sizes from 30.8 to 44, with births within 11 units of the centre.
void StarBurst(ParticleSystem& s, int count, Palette colours, float speed, float size,
               float lifetime, bool stars) {
  OneOff(s, lifetime);
  s.emission.bursts = {{0, count}};
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.75f * lifetime, lifetime);
  s.startSpeed = MinMaxFloat(0.55f * speed, speed);
  s.startSize = MinMaxFloat(0.7f * size, size);
  Colours(s, colours);
  s.gravityModifier = 0.15f;  // a slight droop, as if thrown
  s.simulationSpace = ParticleSimulationSpace::Local;
  Everyway(s, 0.25f * size);
  FadeOut(s, 0.5f);
  SizeOverLife(s, AnimationCurve::Linear(0, 1, 1, 0.3f));
  Spin(s, stars ? 240 : 0);
  s.renderer.sprite = stars ? StarSprite(kPlain) : nullptr;
}

void FireworkRing(ParticleSystem& s, int count, Palette colours, float radius, float at,
                  float lifetime) {
  // The duration includes the wait, so a ring fired late still has its whole life: at = 0.5 and a
  // life of 1 give 1.5 s.
  OneOff(s, at + lifetime);
  s.emission.bursts = {{at, count}};
  s.maxParticles = count;
  // One life for all and nearly one speed: they stay on one opening ring.
  s.startLifetime = lifetime;
  // Speed is distance over life, so a spark covers 92% to 100% of `radius` before it dies, gravity
  // aside.
  s.startSpeed = MinMaxFloat(0.92f * radius / lifetime, radius / lifetime);
  s.startSize = MinMaxFloat(36, 48);
  Colours(s, colours);
  s.gravityModifier = 0.25f;
  s.simulationSpace = ParticleSimulationSpace::Local;
  Everyway(s, 4);
  FadeOut(s, 0.6f);
  SizeOverLife(s, AnimationCurve::Linear(0, 1, 1, 0.5f));
  Spin(s, 180);
  s.renderer.sprite = StarSprite(kPlain);
}

namespace {

// Stars of up to `size` that grow and shrink away in place, somewhere in a box of `area`.
void PulsingStars(ParticleSystem& s, Vector2 area, Palette colours, float size) {
  s.startSize = MinMaxFloat(0.6f * size, size);
  Colours(s, colours);
  s.gravityModifier = 0;
  s.simulationSpace = ParticleSimulationSpace::Local;
  InBox(s, area);
  // No alpha fade: the pulse already starts and ends at size 0. Switching it off also undoes a
  // `FadeOut` of an earlier look.
  s.colorOverLifetime.enabled = false;
  SizeOverLife(s, Pulse());
  Spin(s, 60);
  s.renderer.sprite = StarSprite(kPlain);
}

}  // namespace

void Twinkle(ParticleSystem& s, int count, Vector2 area, Palette colours, float size,
             float duration) {
  OneOff(s, duration);
  // Up to four waves, the last one dying out as the system ends.
  const int waves = std::max(1, std::min(count, 4));
  const float life = waves == 1 ? duration : 0.45f * duration;
  for (int i = 0; i < waves; ++i) {
    // Spreads the starts so that the last wave ends with the system. Eight stars in 2 s get lives
    // of up to 0.9 s and starts at 0, 0.37, 0.73 and 1.1. A single wave is split off because it
    // would divide by zero.
    const float at = waves == 1 ? 0 : (duration - life) * static_cast<float>(i) / (waves - 1);
    // The remainder goes to the first waves, one each: 14 stars become 4, 4, 3 and 3, so the
    // bursts add up to `maxParticles`.
    s.emission.bursts.push_back({at, count / waves + (i < count % waves ? 1 : 0)});
  }
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.8f * life, life);
  PulsingStars(s, area, colours, size);
}

void Confetti(ParticleSystem& s, int count, Palette colours, float width, float lifetime) {
  OneOff(s, lifetime);
  s.emission.bursts = {{0, count}};
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.85f * lifetime, lifetime);
  // Up some 300 units, then down past the start under 0.9 g.
  s.startSpeed = MinMaxFloat(450, 750);
  s.startSize = MinMaxFloat(18, 28);
  Colours(s, colours);
  s.gravityModifier = 0.9f;
  s.simulationSpace = ParticleSimulationSpace::Local;
  s.shape.enabled = true;
  s.shape.shapeType = ParticleShapeType::Cone;
  s.shape.radius = width / 2;
  s.shape.angle = 35;
  s.shape.randomDirection = false;
  FadeOut(s, 0.75f);
  s.sizeOverLifetime.enabled = false;
  Spin(s, 400);
  s.renderer.sprite = StripSprite();
}

void Smoke(ParticleSystem& s, int count, Palette colours, float size, float lifetime) {
  OneOff(s, lifetime);
  s.emission.bursts = {{0, count}};
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.7f * lifetime, lifetime);
  s.startSpeed = MinMaxFloat(1.5f * size, 4 * size);
  s.startSize = MinMaxFloat(0.6f * size, size);
  Colours(s, colours);
  s.gravityModifier = 0;
  s.simulationSpace = ParticleSimulationSpace::Local;
  Everyway(s, 0.3f * size);
  FadeOut(s, 0.3f, 0.85f, 0.7f);
  // Swells to three times its first size, from 0.6 to 1.8, while fading, so the puff seems to thin
  // out.
  SizeOverLife(s, AnimationCurve::Linear(0, 0.6f, 1, 1.8f));
  Spin(s, 0);
  s.renderer.sprite = nullptr;  // the soft round dot
}

void Bubbles(ParticleSystem& s, int count, float size, float lifetime) {
  OneOff(s, lifetime);
  s.emission.bursts = {{0, count}};
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.6f * lifetime, lifetime);
  s.startSpeed = MinMaxFloat(40, 140);
  s.startSize = MinMaxFloat(0.45f * size, size);
  Colours(s, {kPlain, {200, 235, 255, 255}});
  s.gravityModifier = -0.12f;  // lighter than air: they float up
  s.simulationSpace = ParticleSimulationSpace::Local;
  Everyway(s, 0.8f * size);
  // Alpha stays at 0.9 until 85% of the life, so bubbles vanish quickly at the end, as if popping.
  FadeOut(s, 0.85f, 0.9f, 0.9f);
  SizeOverLife(s, AnimationCurve::Linear(0, 0.7f, 1, 1.1f));
  Spin(s, 0);
  s.renderer.sprite = BubbleSprite();
}

void Splash(ParticleSystem& s, int count, float speed, float lifetime) {
  OneOff(s, lifetime);
  s.emission.bursts = {{0, count}};
  s.maxParticles = count;
  s.startLifetime = MinMaxFloat(0.7f * lifetime, lifetime);
  s.startSpeed = MinMaxFloat(0.6f * speed, speed);
  s.startSize = MinMaxFloat(10, 20);
  Colours(s, {{170, 220, 255, 255}, {225, 245, 255, 255}});
  s.gravityModifier = 1.2f;
  s.simulationSpace = ParticleSimulationSpace::Local;
  s.shape.enabled = true;
  s.shape.shapeType = ParticleShapeType::Cone;
  s.shape.radius = 6;
  s.shape.angle = 20;
  s.shape.randomDirection = false;
  FadeOut(s, 0.7f);
  SizeOverLife(s, AnimationCurve::Linear(0, 1, 1, 0.6f));
  Spin(s, 0);
  s.renderer.sprite = nullptr;
}

// Drops fall and bubbles rise, and gravity is set per system, so the bubbles get a layer. Each
// call adds another one.
void WaterSpray(ParticleSystem& s) {
  Splash(s, 14, 520);
  Bubbles(*Layer("Bubbles", &s), 5, 34);
}

void Trail(ParticleSystem& s, Palette colours, float size) {
  Stream(s, 40);
  // At 40 a second and lives of up to 0.6 s, no more than about 24 particles are alive at once,
  // under the cap.
  s.maxParticles = 40;
  s.startLifetime = MinMaxFloat(0.35f, 0.6f);
  s.startSpeed = MinMaxFloat(0, 40);
  s.startSize = MinMaxFloat(0.5f * size, size);
  Colours(s, colours);
  s.gravityModifier = 0;
  s.simulationSpace = ParticleSimulationSpace::World;  // left behind, not carried along
  Everyway(s, 0.3f * size);
  FadeOut(s, 0.3f);
  SizeOverLife(s, AnimationCurve::Linear(0, 1, 1, 0));
  Spin(s, 180);
  s.renderer.sprite = StarSprite(kPlain);
}

void Glitter(ParticleSystem& s, Vector2 area, Palette colours, float size) {
  Stream(s, 6);
  s.maxParticles = 12;
  s.startLifetime = MinMaxFloat(0.6f, 0.9f);
  PulsingStars(s, area, colours, size);
}

// Five points, one straight up.
std::shared_ptr<Sprite> StarSprite(Color32 colour) {
  return kit::MakeSprite(48, 48, [colour](int x, int y, int w, int h) {
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
    const float r = std::sqrt(dx * dx + dy * dy) / (w / 2.0f);
    const float a = std::atan2(dy, dx) - kPi / 2;
    // `remainder` folds the angle to the nearest of the five points, and the division makes it 1
    // midway between two.
    const float spoke = std::fabs(std::remainder(a, 2 * kPi / 5)) / (kPi / 5);  // 0 at a point
    // The edge lies at full radius on a point and at 0.45 of it in the notches.
    return r <= 1.0f - 0.55f * spoke ? colour : Color32{0, 0, 0, 0};
  });
}

game::ParticleManager* BuildParticleManager(Component* canvas) {
  RectTransform* at = kit::Rect("ParticleManager", canvas, {0, 0}, {10, 10});
  auto* manager = at->gameObject()->AddComponent<game::ParticleManager>();
  auto paths = [](std::initializer_list<std::string_view> list) {
    return std::vector<std::string>(list.begin(), list.end());
  };
  // Keeps every name the three success lists below use, plus `kTwinkle`, which is in none of them.
  manager->particlePathArray =
      paths({kStar, kTwinkle, kSmallSuccess, kSuccessBurst, kSuccessConfetti, kBigSuccess});
  manager->SmallSuccessPathArray = paths({kSmallSuccess, kStar});
  manager->SuccessPathArray = paths({kSuccessBurst, kSuccessConfetti});
  manager->BigSuccessPathArray = paths({kBigSuccess});
  return manager;
}

}  // namespace content::particles

// The constants are shared with the manager's lists, so changing an effect's name there changes it
// in both places.
CONTENT_TEMPLATE(std::string(content::particles::kStar), content::particles::BuildStar);
CONTENT_TEMPLATE(std::string(content::particles::kTwinkle), content::particles::BuildTwinkle);
CONTENT_TEMPLATE(std::string(content::particles::kSmallSuccess),
                 content::particles::BuildSmallSuccess);
CONTENT_TEMPLATE(std::string(content::particles::kSuccessBurst),
                 content::particles::BuildSuccessBurst);
CONTENT_TEMPLATE(std::string(content::particles::kSuccessConfetti),
                 content::particles::BuildSuccessConfetti);
CONTENT_TEMPLATE(std::string(content::particles::kBigSuccess), content::particles::BuildBigSuccess);
// These last three stand in none of the lists `BuildParticleManager` fills.
CONTENT_TEMPLATE(std::string(content::particles::kJumpPuff), content::particles::BuildJumpPuff);
CONTENT_TEMPLATE(std::string(content::particles::kStartBurst), content::particles::BuildStartBurst);
CONTENT_TEMPLATE(std::string(content::particles::kSTypeArray), content::particles::BuildSTypeArray);
