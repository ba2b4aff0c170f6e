#include "content/checks/presentation/effects/character_check.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/image/sprite.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/tweens.h"
#include "presentation/tweens/character_loops.h"

namespace content {

using namespace platform;

namespace {

constexpr Color32 kSkin{250, 205, 160, 255};
constexpr Color32 kLid{232, 178, 130, 255};
constexpr float kDropGravity = 0.3f;  // of the physics gravity: an arc, not a plunge

// A triangle pointing along `d` (unit), white on transparent, for tinting.
std::shared_ptr<Sprite> ArrowSprite(Vector2 d) {
  return kit::MakeSprite(48, 48, [d](int x, int y, int w, int h) {
    // In the arrow's frame: `a` along it, `b` across, both -1 .. 1.
    const float px = (x + 0.5f) / w * 2 - 1, py = (y + 0.5f) / h * 2 - 1;
    const float a = px * d.x + py * d.y, b = -px * d.y + py * d.x;
    const bool inside = a > -0.8f && a < 0.8f && std::abs(b) < (0.8f - a) * 0.55f;
    return inside ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
  });
}

// A five-pointed star, yellow with an orange rim.
std::shared_ptr<Sprite> StarSprite() {
  return kit::MakeSprite(64, 64, [](int x, int y, int w, int h) {
    constexpr float kTip = 0.95f, kValley = 0.42f, kHalfSector = 3.14159265f / 5;
    const float px = (x + 0.5f) / w * 2 - 1, py = (y + 0.5f) / h * 2 - 1;
    // Folded into the half sector from a tip (angle 0) to the next valley.
    const float angle = std::abs(std::remainder(std::atan2(px, py), 2 * kHalfSector));
    // Where the ray at `angle` meets the straight edge from the tip to the valley.
    const float ex = kValley * std::cos(kHalfSector) - kTip, ey = kValley * std::sin(kHalfSector);
    const float edge = kTip * ey / (std::cos(angle) * ey - std::sin(angle) * ex);
    const float r = std::sqrt(px * px + py * py);
    if (r > edge) return Color32{0, 0, 0, 0};
    return r > edge - 0.14f ? Color32{240, 140, 30, 255} : Color32{255, 225, 60, 255};
  });
}

// An eye: the white, the pupil that follows the finger, the eyelid that blinks over both.
void BuildEye(Component* face, const std::string& name, float x) {
  Image* white =
      demo::Backdrop(name, face, {x, kCharacterEyeY}, {kCharacterEyeSize, kCharacterEyeSize},
                     kit::DiscSprite({255, 255, 255, 255}, 64));
  Image* pupil = demo::Backdrop("Pupil", white, {0, 0}, {kCharacterPupilSize, kCharacterPupilSize},
                                kit::DiscSprite({40, 45, 70, 255}, 64));
  auto* look = pupil->gameObject()->AddComponent<game::EyeFollowMouse>();
  look->xMax = kCharacterPupilReach.x;
  look->yMax = kCharacterPupilReach.y;
  Image* lid = demo::Backdrop("Eyelid", white, {0, 0}, {kCharacterEyeSize, kCharacterEyeSize},
                              kit::DiscSprite(kLid, 64));
  lid->gameObject()->AddComponent<game::EyeWinkAnim>()->EditorInit();
}

// The sweat: drop templates (light blue discs with bodies) in a holder hidden before the first
// frame, a spawn point at the forehead and an aim point up and out from it.
void BuildSweat(Component* face) {
  RectTransform* templates = kit::Rect("DropTemplates", face);
  const Color32 blues[] = {{150, 210, 255, 255}, {110, 180, 250, 255}};
  for (int i = 0; i < 2; ++i) {
    Image* drop = demo::Backdrop("Drop" + std::to_string(i), templates, {0, 0},
                                 {18.0f + 6 * i, 24.0f + 6 * i}, kit::DiscSprite(blues[i], 32));
    drop->gameObject()->AddComponent<Rigidbody2D>()->gravityScale = kDropGravity;
  }
  const Vector2 forehead{kCharacterFaceSize * 0.3f, kCharacterFaceSize * 0.33f};
  auto* sweat = kit::Rect("Sweat", face)->gameObject()->AddComponent<game::SweatAnim>();
  sweat->export_ = kit::Rect("SweatFrom", face, forehead, {10, 10});
  sweat->movePos = kit::Rect("SweatTo", face, forehead + kCharacterSweatAim, {10, 10});
  sweat->prefsbParent = templates;
  sweat->flyOffset = kCharacterSweatOffset;
}

void BuildFace(Canvas* canvas) {
  Image* face =
      demo::Backdrop("Face", canvas, kCharacterFace, {kCharacterFaceSize, kCharacterFaceSize},
                     kit::DiscSprite(kSkin, 96));
  BuildEye(face, "EyeL", -kCharacterEyeX);
  BuildEye(face, "EyeR", kCharacterEyeX);
  demo::Backdrop("Mouth", face, {0, -75}, {90, 16}, Color{0.75f, 0.3f, 0.3f, 1});
  BuildSweat(face);
}

// A body with a head, breathing around its place with its feet still.
void BuildBody(Canvas* canvas) {
  Image* body = demo::Art("Body", canvas, kCharacterBody, kCharacterBodySize,
                          "people/customer_body", Color{0.35f, 0.75f, 0.5f, 1});
  art::Show(demo::Backdrop("Head", body, {0, kCharacterBodySize.y / 2 - 60}, {120, 120},
                           kit::DiscSprite(kSkin, 64)),
            "people/customer_head");
  body->gameObject()->AddComponent<game::CharacterSampleAnim_idle>();
}

// The walker round the square, a side at a time, for ever; its pose by the side it walks.
void BuildWalker(Canvas* canvas) {
  // The route, faint, under the walker.
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = kCharacterWalk[i], b = kCharacterWalk[(i + 1) % 4];
    const Vector2 size{std::abs(b.x - a.x) + 6, std::abs(b.y - a.y) + 6};
    demo::Backdrop("Route", canvas, (a + b) * 0.5f, size, Color{0.4f, 0.45f, 0.55f, 1});
  }
  RectTransform* walker = kit::Rect("Walker", canvas, kCharacterWalk[0], {90, 90});
  auto* poses = walker->gameObject()->AddComponent<game::MoveItemAnim>();
  struct Pose {
    const char* name;
    Vector2 along;
    Color colour;
    Ref<Transform> game::MoveItemAnim::*field;
  };
  const Pose all[] = {
      {"Right", {1, 0}, {0.9f, 0.25f, 0.25f, 1}, &game::MoveItemAnim::right},
      {"Down", {0, -1}, {0.3f, 0.5f, 0.95f, 1}, &game::MoveItemAnim::down},
      {"Left", {-1, 0}, {0.95f, 0.6f, 0.2f, 1}, &game::MoveItemAnim::left},
      {"Up", {0, 1}, {0.3f, 0.85f, 0.4f, 1}, &game::MoveItemAnim::up},
  };
  for (const Pose& pose : all) {
    Image* picture = demo::Backdrop(pose.name, walker, {0, 0}, {90, 90}, ArrowSprite(pose.along));
    picture->SetColor(pose.colour);
    picture->gameObject()->SetActive(pose.field == &game::MoveItemAnim::down);  // facing us
    poses->*pose.field = picture->transform();
  }
  Sequence round = Tweens::NewSequence();
  for (int i = 1; i <= 4; ++i)
    round.Append(
        Tweens::AnchorPos(walker, kCharacterWalk[i % 4], kCharacterWalkLeg).SetEase(Ease::Linear));
  round.SetLoops(-1);
}

// The star slides to and fro on its track; the trail's copies go into the track, behind it.
void BuildTrail(Canvas* canvas) {
  RectTransform* track = kit::Rect("TrailTrack", canvas, kCharacterTrack, {800, 160});
  RectTransform* holder = kit::Rect("StarHolder", track);
  Image* star =
      art::Show(demo::Backdrop("Star", holder, {-kCharacterTrackReach, 0}, {90, 90}, StarSprite()),
                "ui/victory_star");
  star->gameObject()->AddComponent<game::MySpriteTail>();
  Tweens::AnchorPosX(RectOf(star), kCharacterTrackReach, 2)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

// Two markers bobbing out of step, the line between them drawn over the canvas.
void BuildLine(Canvas* canvas) {
  Image* a = demo::Backdrop("MarkerA", canvas, kCharacterMarkerA, {40, 40},
                            kit::DiscSprite({255, 120, 200, 255}, 48));
  Image* b = demo::Backdrop("MarkerB", canvas, kCharacterMarkerB, {40, 40},
                            kit::DiscSprite({120, 230, 255, 255}, 48));
  Tweens::AnchorPosY(RectOf(a), kCharacterMarkerA.y + 90, 1.3f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  Tweens::AnchorPosY(RectOf(b), kCharacterMarkerB.y - 90, 0.9f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  GameObject* go = GameObject::Create("Line");
  auto* renderer = go->AddComponent<LineRenderer>();
  renderer->startWidth = renderer->endWidth = 0.06f;
  renderer->startColor = Color{1, 0.5f, 0.8f, 1};
  renderer->endColor = Color{0.5f, 0.9f, 1, 1};
  auto* line = go->AddComponent<game::MyLine>();
  line->line = renderer;
  line->tran1 = a->transform();
  line->tran2 = b->transform();
}

}  // namespace

void BuildCharacterCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Character and prop loops", {0, 480}, {1000, 70}, 44);
  BuildFace(canvas);
  BuildBody(canvas);
  BuildWalker(canvas);
  BuildTrail(canvas);
  BuildLine(canvas);
}

}  // namespace content

CONTENT_SCENE("CharacterCheck", content::order::kDemo, content::BuildCharacterCheck);
