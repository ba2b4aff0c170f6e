#include "content/checks/platform/effects_check.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/scene2d/skeleton.h"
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

void ParticleDemos(const Area& area) { (void)area; }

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
