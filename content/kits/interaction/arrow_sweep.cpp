// The arrow-sweep gesture's templates, "ArrowOrbitBtn" (a row of four arrows) and
// "ArrowOrbitRoundBtn" (a ring of eight, turning clockwise), for every scene that plays the
// gesture (`ArrowOrbitBtn::Create`).
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::ArrowOrbitBtn;

namespace {

// An orange arrow pointing right (+x) on transparent: a shaft through the centre and a head.
std::shared_ptr<Sprite> ArrowPicture() {
  return kit::MakeSprite(64, 64, [](int x, int y, int, int) {
    const float dy = std::abs(y + 0.5f - 32);
    const bool shaft = x >= 6 && x < 40 && dy < 8;
    const bool head = x >= 36 && x < 60 && dy < (60 - x) * 0.9f;
    return shaft || head ? Color32{255, 170, 40, 255} : Color32{0, 0, 0, 0};
  });
}

// The gesture's root with its arrow parent; `arrows` are placed by the caller.
ArrowOrbitBtn* GestureRoot(const std::string& name, Vector2 size) {
  RectTransform* root = kit::Rect(name, nullptr, {0, 0}, size);
  auto* gesture = root->gameObject()->AddComponent<ArrowOrbitBtn>();
  gesture->btnParent = kit::Stretch("Btns", root);
  return gesture;
}

void Arrow(ArrowOrbitBtn* gesture, const std::shared_ptr<Sprite>& picture, int index, Vector2 pos,
           float size, float angle) {
  Image* arrow =
      kit::Image("Arrow" + std::to_string(index + 1), gesture->btnParent.get(), pos, {size, size});
  arrow->SetSprite(picture);
  art::Show(arrow, "ui/sweep_arrow");
  arrow->transform()->SetLocalEulerAngles({0, 0, angle});
}

GameObject* BuildRow() {
  ArrowOrbitBtn* gesture = GestureRoot(ArrowOrbitBtn::kRowTemplate, {1000, 200});
  const auto picture = ArrowPicture();
  for (int i = 0; i < 4; ++i) Arrow(gesture, picture, i, {-360.0f + 240 * i, 0}, 160, 0);
  return gesture->gameObject();
}

// Eight arrows on a circle, from the top clockwise, each pointing the way round.
GameObject* BuildRing() {
  ArrowOrbitBtn* gesture = GestureRoot(ArrowOrbitBtn::kRoundTemplate, {600, 600});
  const auto picture = ArrowPicture();
  constexpr float kRadius = 220;
  for (int i = 0; i < 8; ++i) {
    const float degrees = 90.0f - 45.0f * i;
    const float rad = degrees * std::numbers::pi_v<float> / 180;
    Arrow(gesture, picture, i, {kRadius * std::cos(rad), kRadius * std::sin(rad)}, 120,
          degrees - 90);
  }
  return gesture->gameObject();
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE(game::ArrowOrbitBtn::kRowTemplate, content::BuildRow);
CONTENT_TEMPLATE(game::ArrowOrbitBtn::kRoundTemplate, content::BuildRing);
