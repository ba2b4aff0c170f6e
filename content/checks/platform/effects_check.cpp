#include "content/checks/platform/effects_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/image/material.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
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

void ParticleLabel(Component* parent, const std::string& text, Vector2 pos) {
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
  ParticleLabel(panel, "looping fountain", {-200, -158});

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
  ParticleLabel(panel, "one-off burst", {-30, -158});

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
  ParticleLabel(panel, "world space", {120, -158});
  ParticleLabel(panel, "local space", {230, -158});
}

// ------------------------------------------------------------------------------ skeleton

namespace {

// The walker's 8 s round: across to the right, a turn, back to the left, a turn.
constexpr float kWalk = 3.6f, kTurn = 0.4f, kRound = 2 * (kWalk + kTurn);
constexpr float kStride = 0.2f;  // a quarter of a leg's swing

bool Walking(float t) { return std::fmod(t, kWalk + kTurn) < kWalk - 1e-3f; }

// Keys every stride over the round: rest at the even ones, `swing` at the odd ones while walking
// (mirrored about rest on every other one when `mirror`: a swing forward, then back). `always`
// keeps the swing through the turns too (the waving arm).
std::vector<SkeletonKey> Strides(SkeletonKey swing, SkeletonKey rest, bool mirror,
                                 bool always = false) {
  std::vector<SkeletonKey> keys;
  for (int i = 0; static_cast<float>(i) * kStride <= kRound + 1e-3f; ++i) {
    const float t = static_cast<float>(i) * kStride;
    SkeletonKey k = (always || Walking(t)) && i % 2 == 1 ? swing : rest;
    if (mirror && i % 4 == 3) {
      k.position = rest.position * 2 - k.position;
      k.rotation = 2 * rest.rotation - k.rotation;
    }
    k.time = t;
    k.ease = Ease::InOutSine;
    keys.push_back(k);
  }
  return keys;
}

Image* Part(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour,
            bool joint = false, bool disc = false) {
  Image* part = kit::Image(name, parent, at, size, colour);
  if (disc) part->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 64));
  if (joint) part->rectTransform()->SetPivot({0.5f, 1});  // turns where it hangs
  part->raycastTarget = false;
  return part;
}

}  // namespace

// A figure of six parts walking to and fro across the panel (legs and the left arm swinging,
// the body bobbing, a turn at each end) and waving its right arm all the while.
void SkeletonDemos(const Area& area) {
  const Color skin{0.96f, 0.8f, 0.66f, 1}, shirt{0.3f, 0.6f, 0.95f, 1},
      trousers{0.25f, 0.25f, 0.4f, 1};
  RectTransform* rig = kit::Rect("Walker", area.rect, {0, -20}, {600, 300});
  kit::Image("Ground", rig, {0, -114}, {600, 6}, Color(1, 1, 1, 0.25f))->raycastTarget = false;
  RectTransform* figure = kit::Rect("Figure", rig, {0, 0}, {120, 220});
  RectTransform* bob = kit::Rect("Bob", figure, {0, 0}, {120, 220});
  Part("LegL", bob, {-14, -30}, {22, 80}, trousers, true);
  Part("LegR", bob, {14, -30}, {22, 80}, trousers, true);
  Image* body = Part("Body", bob, {0, 5}, {64, 80}, shirt);
  Part("ArmL", body, {-40, 36}, {18, 70}, shirt, true);
  Image* armR = Part("ArmR", body, {40, 36}, {18, 70}, shirt, true);
  Part("Hand", armR, {0, -35}, {24, 24}, skin, false, true);
  Image* head = Part("Head", body, {0, 72}, {64, 64}, skin, false, true);
  Part("Eye", head, {14, 6}, {10, 10}, Color(0.15f, 0.15f, 0.2f, 1), false, true);

  auto* skeleton = rig->gameObject()->AddComponent<SkeletonAnimation>();
  const SkeletonTrack across{"Figure",
                             {{0, {-230, 0}},
                              {kWalk, {230, 0}, 0, {1, 1}, 1, Ease::InOutSine},
                              {kWalk + kTurn, {230, 0}, 0, {-1, 1}},
                              {kRound - kTurn, {-230, 0}, 0, {-1, 1}, 1, Ease::InOutSine},
                              {kRound}}};
  skeleton->animations = {{"walk",
                           kRound,
                           {across,
                            {"Bob", Strides({0, {0, 8}}, {}, false)},
                            {"LegL", Strides({0, {}, 25}, {}, true)},
                            {"LegR", Strides({0, {}, -25}, {}, true)},
                            {"ArmL", Strides({0, {}, -20}, {}, true)},
                            {"ArmR", Strides({0, {}, 165}, {0, {}, 140}, true, true)}}}};
  skeleton->defaultAnimation = "walk";
  skeleton->loop = true;
  skeleton->Play();
}

// ------------------------------------------------------------------------------ images

namespace {

// Coverage of a pixel whose centre lies `d` pixels outside a shape (negative: inside).
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Distance from (x, y) to a w x h box with corners rounded by r (negative inside).
float RoundedBox(float x, float y, float w, float h, float r) {
  const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A 36 x 36 rounded panel with a 3 pixel dark rim and a 12 pixel border: sliced, its corners
// and rim stay crisp at any size.
std::shared_ptr<Sprite> PanelSprite() {
  auto sprite = kit::MakeSprite(36, 36, [](int x, int y, int w, int h) {
    const float d = RoundedBox(x + 0.5f, y + 0.5f, float(w), float(h), 10);
    const float rim = Cover(d), inside = Cover(d + 3);
    const float shade = 0.75f + 0.25f * float(y) / float(h);  // lighter towards the top
    auto mix = [&](float inner, float outer) {
      return std::uint8_t(255 * (inner * inside + outer * (rim - inside)) / std::max(rim, 1e-3f));
    };
    return Color32{mix(0.98f * shade, 0.35f), mix(0.85f * shade, 0.2f), mix(0.45f * shade, 0.1f),
                   std::uint8_t(255 * rim)};
  });
  sprite->SetBorder({12, 12, 12, 12});
  return sprite;
}

// A 40 x 40 tile: a sky-blue square with a yellow sun and a white stripe along the bottom, so
// each repeat and the cut last one show.
std::shared_ptr<Sprite> TileSprite() {
  return kit::MakeSprite(40, 40, [](int x, int y, int, int) {
    const float dx = x + 0.5f - 20, dy = y + 0.5f - 22;
    const float sun = Cover(std::sqrt(dx * dx + dy * dy) - 11);
    const Color32 ground = y < 6 ? Color32{250, 250, 250, 255} : Color32{110, 180, 240, 255};
    auto mix = [&](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a + (b - a) * sun); };
    return Color32{mix(ground.r, 255), mix(ground.g, 210), mix(ground.b, 60), 255};
  });
}

// A colourful round picture: hue slices around the centre, for the grey and tinted copies.
std::shared_ptr<Sprite> ColourWheel() {
  return kit::MakeSprite(64, 64, [](int x, int y, int w, int) {
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - w / 2.0f;
    const float hue = (std::atan2(dy, dx) / 6.2831853f + 0.5f) * 6;
    auto channel = [&](float offset) {
      const float k = std::fmod(hue + offset, 6.0f);
      return std::uint8_t(255 * (1 - std::clamp(std::min(k, 4 - k), 0.0f, 1.0f)));
    };
    const float a = Cover(std::sqrt(dx * dx + dy * dy) - 30);
    return Color32{channel(5), channel(3), channel(1), std::uint8_t(255 * a)};
  });
}

Text* Label(Component* parent, const std::string& text, Vector2 at, float width = 120) {
  Text* label = kit::Text(text + " Label", parent, text, at, {width, 24}, 18, Color(1, 1, 1, 0.8f));
  label->raycastTarget = false;
  return label;
}

}  // namespace

void ImageDemos(const Area& area) {
  RectTransform* panel = area.rect;
  // Sliced: one picture at three sizes.
  const auto sliced = PanelSprite();
  struct Size {
    Vector2 at, size;
  };
  for (const Size& s :
       {Size{{-270, 80}, {56, 56}}, Size{{-170, 80}, {120, 80}}, Size{{-5, 80}, {190, 110}}}) {
    Image* image = kit::Image("Sliced", panel, s.at, s.size);
    image->SetSprite(sliced);
    image->imageType = Image::Type::Sliced;
  }
  Label(panel, "Sliced", {-170, 12});

  // Grey and tinted copies beside the original.
  const auto wheel = ColourWheel();
  const auto tint = std::make_shared<Material>(Material::kDefaultName, Color(1, 0.6f, 0.35f, 1));
  const MaterialRef looks[] = {nullptr, Material::Grey(), tint};
  const char* names[] = {"Original", "Grey", "Tint"};
  for (int i = 0; i < 3; ++i) {
    const Vector2 at{128.0f + 70 * float(i), 90};
    Image* image = kit::Image(std::string(names[i]) + " Picture", panel, at, {60, 60});
    image->SetSprite(wheel);
    image->material = looks[i];
    Label(panel, names[i], {at.x, 44}, 80);
  }

  // Tiled: a strip of suns, the last one cut.
  Image* strip = kit::Image("Tiled", panel, {-30, -28}, {500, 40});
  strip->SetSprite(TileSprite());
  strip->imageType = Image::Type::Tiled;
  Label(panel, "Tiled", {265, -28}, 80);

  // Radial fills, each method at three amounts, over a dim backdrop of the whole picture.
  const auto disc = kit::DiscSprite({250, 120, 90, 255}, 64);
  struct Method {
    Image::FillMethod method;
    const char* name;
  };
  const Method methods[] = {{Image::FillMethod::Radial90, "Radial 90"},
                            {Image::FillMethod::Radial180, "Radial 180"},
                            {Image::FillMethod::Radial360, "Radial 360"}};
  const float amounts[] = {0.25f, 0.5f, 0.75f};
  const char* amountNames[] = {"0.25", "0.5", "0.75"};
  for (int m = 0; m < 3; ++m) {
    const float group = -210.0f + 210 * float(m);
    for (int a = 0; a < 3; ++a) {
      const Vector2 at{group - 62 + 62 * float(a), -112};
      Image* back = kit::Image("Backdrop", panel, at, {54, 54}, Color(1, 1, 1, 0.18f));
      back->SetSprite(disc);
      Image* fill = kit::Image(std::string(methods[m].name) + " Fill", panel, at, {54, 54});
      fill->SetSprite(disc);
      fill->imageType = Image::Type::Filled;
      fill->fillMethod = methods[m].method;
      fill->fillOrigin = methods[m].method == Image::FillMethod::Radial360 ? 2 : 0;
      fill->SetFillAmount(amounts[a]);
      Label(panel, amountNames[a], {at.x, -72}, 60);
    }
    Label(panel, methods[m].name, {group, -154}, 150);
  }
}

// ------------------------------------------------------------------------------ edges

namespace {

// A disc drawn with the old hard test, for comparison: each pixel in or out.
std::shared_ptr<Sprite> HardDisc(Color32 color, int size) {
  return kit::MakeSprite(size, size, [color](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    return dx * dx + dy * dy <= 0.25f ? color : Color32{0, 0, 0, 0};
  });
}

// Shows the screen pixels under `source` in `view`, each as a zoom x zoom block: once, a few
// frames in (the shapes stand still), from a frame drawn for it, so it works whether or not the
// run draws every frame. `view` is `zoom` times the size of `source`.
void Magnify(RectTransform* source, Image* view, int zoom) {
  view->SetEnabled(false);  // until it has a picture
  World::Current().delayedCalls().Run(
      0.1,
      [source = Ref<RectTransform>(source), view = Ref<Image>(view), zoom] {
        Renderer& renderer = Renderer::Get();
        Camera* camera = Camera::main();
        if (!renderer.isOpen() || !camera || !source.get() || !view.get()) return;
        renderer.Render();
        const PixelImage shot = renderer.ReadBack();
        const auto corners = source->GetWorldCorners();  // bottom-left first, top-right third
        const Vector2 lo = camera->WorldToScreenPoint(corners[0]);
        const Vector2 hi = camera->WorldToScreenPoint(corners[2]);
        const int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
        const int w = int(std::lround(hi.x)) - x0, h = int(std::lround(hi.y)) - y0;
        if (w <= 0 || h <= 0 || shot.empty()) return;
        auto picture = Texture2D::Create(w * zoom, h * zoom);
        for (int y = 0; y < h * zoom; ++y)
          for (int x = 0; x < w * zoom; ++x) {
            const int sx = x0 + x / zoom, sy = y0 + y / zoom;
            const bool in = sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height;
            picture->SetPixel32(
                x, y, in ? shot.pixels[std::size_t(sy * shot.width + sx)] : Color32{0, 0, 0, 255});
          }
        picture->Apply();
        view->SetSprite(Sprite::Create(picture));
        view->SetEnabled(true);
      },
      {}, Ref<Object>(view));
}

}  // namespace

// Three shapes on the panel's colour, and under each the pixels of one of its edges at 4x: the
// kit's disc (coverage drawn into its picture), a turned square (the renderer's fringe on its
// slanted edges) and a disc drawn with the old in-or-out test.
void EdgeDemos(const Area& area) {
  constexpr int kZoom = 4;
  constexpr float kLook = 30;  // canvas units looked at, each way
  const Color32 disc{255, 205, 60, 255};
  struct Demo {
    const char* name;
    float x;
    Vector2 edge;  // the point looked at, from the shape's centre
  };
  const Demo demos[] = {
      {"Smooth Disc", -200, {17, 17}}, {"Turned Square", 0, {0, 28}}, {"Hard Disc", 200, {17, 17}}};
  for (const Demo& d : demos) {
    const Vector2 at{d.x, 75};
    const std::string name = d.name;
    if (name == "Turned Square") {
      kit::Image(name, area.rect, at, {40, 40}, Color(0.35f, 0.75f, 1, 1))
          ->transform()
          ->SetLocalEulerAngles({0, 0, 45});
    } else {
      kit::Image(name, area.rect, at, {48, 48})
          ->SetSprite(name == "Hard Disc" ? HardDisc(disc, 48) : kit::DiscSprite(disc, 48));
    }
    const Vector2 look{at.x + d.edge.x, at.y + d.edge.y};
    RectTransform* source = kit::Rect(name + " Looked At", area.rect, look, {kLook, kLook});
    constexpr float kShown = kLook * kZoom;
    kit::Image(name + " Frame", area.rect, {d.x, -50}, {kShown + 8, kShown + 8},
               Color(0.08f, 0.07f, 0.1f, 1));
    Image* view = kit::Image(name + " 4x", area.rect, {d.x, -50}, {kShown, kShown});
    Magnify(source, view, kZoom);
    kit::Text(name + " Label", area.rect, name + " 4x", {d.x, -135}, {190, 30}, 20,
              Color(1, 1, 1, 0.85f));
  }
}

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
