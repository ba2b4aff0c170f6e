#include "content/checks/platform/effects_check.h"

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

namespace effects_check {

// ------------------------------------------------------------------------------ particles

namespace {

// A system on its own object under `parent`, at `pos` in canvas units (so its sizes, speeds and
// shape are canvas units too), drawn over the panels.
ParticleSystem* System(const std::string& name, Component* parent, Vector2 pos) {
  return kit::Rect(name, parent, pos, {10, 10})->gameObject()->AddComponent<ParticleSystem>();
}

void Label(Component* parent, const std::string& text, Vector2 pos) {
  kit::Text(text + " Label", parent, text, pos, {150, 24}, 16, Color(1, 1, 1, 0.7f));
}

// Fades out over the last part of the life.
ColorGradient FadeOut(float from) {
  ColorGradient g;
  g.alphaKeys = {{1, 0}, {1, from}, {0, 1}};
  return g;
}

}  // namespace

void ParticleDemos(const Area& area) {
  RectTransform* panel = area.rect;

  // A looping fountain: a narrow cone up, pulled back down by gravity (9.81 x 0.3 world units,
  // 294 canvas units, a second squared).
  ParticleSystem* fountain = System("Fountain", panel, {-200, -135});
  fountain->startLifetime = MinMaxFloat(2.2f, 2.5f);
  fountain->startSpeed = MinMaxFloat(330, 380);
  fountain->startSize = MinMaxFloat(10, 16);
  fountain->startColor = MinMaxColor(Color(0.45f, 0.8f, 1), Color(0.9f, 0.97f, 1));
  fountain->gravityModifier = 0.3f;
  fountain->emission.rateOverTime = 70;
  fountain->shape.shapeType = ParticleShapeType::Cone;
  fountain->shape.radius = 6;
  fountain->shape.angle = 7;
  fountain->colorOverLifetime.enabled = true;
  fountain->colorOverLifetime.color = FadeOut(0.7f);
  Label(panel, "looping fountain", {-200, -158});

  // A one-off burst (no loop), fired again every two seconds.
  ParticleSystem* burst = System("Burst", panel, {-30, 0});
  burst->loop = false;
  burst->duration = 0.5f;
  burst->emission.rateOverTime = 0;
  burst->emission.bursts = {{0, 40}};
  burst->startLifetime = MinMaxFloat(0.6f, 1.0f);
  burst->startSpeed = MinMaxFloat(50, 130);
  burst->startSize = MinMaxFloat(12, 22);
  burst->startRotation = MinMaxFloat(0, 90);
  burst->startColor = MinMaxColor(Color(1, 0.85f, 0.25f), Color(1, 0.55f, 0.2f));
  burst->gravityModifier = 0.15f;
  burst->shape.shapeType = ParticleShapeType::Circle;
  burst->shape.radius = 8;
  burst->sizeOverLifetime.enabled = true;
  burst->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
  burst->rotationOverLifetime.enabled = true;
  burst->rotationOverLifetime.angularVelocity = MinMaxFloat(-180, 180);
  burst->colorOverLifetime.enabled = true;
  burst->colorOverLifetime.color = FadeOut(0.6f);
  Sequence again = Tweens::NewSequence();
  again.AppendInterval(2).AppendCallback([burst] { burst->Play(); }, burst).SetLoops(-1);
  Label(panel, "one-off burst", {-30, -158});

  // A parent swinging left and right carries two systems: the world-space one leaves its
  // particles where they were born (a wavy trail), the local-space one takes them along (a
  // straight column that sways).
  RectTransform* swing = kit::Rect("Swing", panel, {115, -120}, {10, 10});
  Tweens::LocalMoveX(swing, 235, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  const struct {
    const char* name;
    ParticleSimulationSpace space;
    float x;
    Color color;
  } sides[] = {{"World Space", ParticleSimulationSpace::World, -55, Color(1, 0.5f, 0.75f)},
               {"Local Space", ParticleSimulationSpace::Local, 55, Color(0.5f, 0.95f, 0.65f)}};
  for (const auto& side : sides) {
    ParticleSystem* ps = System(side.name, swing, {side.x, 0});
    ps->simulationSpace = side.space;
    ps->startLifetime = 2.2f;
    ps->startSpeed = 100;
    ps->startSize = 12;
    ps->startColor = side.color;
    ps->emission.rateOverTime = 30;
    ps->shape.shapeType = ParticleShapeType::Point;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = FadeOut(0.5f);
  }
  Label(panel, "world space", {120, -158});
  Label(panel, "local space", {230, -158});
}

// ------------------------------------------------------------------------------ skeleton

void SkeletonDemos(const Area& area) { (void)area; }

// ------------------------------------------------------------------------------ images

void ImageDemos(const Area& area) { (void)area; }

// ------------------------------------------------------------------------------ edges

void EdgeDemos(const Area& area) { (void)area; }

}  // namespace effects_check

namespace {

effects_check::Area Panel(Transform* root, const std::string& title, Vector2 centre, Color color) {
  Image* panel = kit::Image(title, root, centre, {632, 352}, color);
  Text* label =
      kit::Text(title + " Title", panel, title, {0, 156}, {600, 36}, 26, Color(1, 1, 1, 0.85f));
  label->alignment = TextAnchor::MiddleLeft;
  return {panel->rectTransform(), {centre.x / 100, centre.y / 100, 0}};
}

}  // namespace

void BuildEffectsCheck() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1);

  Canvas* canvas = kit::ScreenCanvas("Canvas", {1280, 720}, 0);
  Transform* root = canvas->transform();
  effects_check::ParticleDemos(
      Panel(root, "Particles", {-320, 180}, Color(0.13f, 0.16f, 0.24f, 1)));
  effects_check::SkeletonDemos(Panel(root, "Skeleton", {320, 180}, Color(0.16f, 0.22f, 0.18f, 1)));
  effects_check::ImageDemos(Panel(root, "Images", {-320, -180}, Color(0.22f, 0.18f, 0.16f, 1)));
  effects_check::EdgeDemos(Panel(root, "Edges", {320, -180}, Color(0.18f, 0.16f, 0.22f, 1)));
}

}  // namespace content

CONTENT_SCENE("EffectsCheck", content::order::kDemo, content::BuildEffectsCheck);
