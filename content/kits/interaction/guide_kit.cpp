#include "content/kits/interaction/guide_kit.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/particles.h"
#include "foundation/services/messages.h"
#include "interaction/guide.h"
#include "platform/image/sprite.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(HintArrowAim)

void HintArrowAim::LateUpdate() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const bool shelf = rect->localPosition().y < kShelfTop;
  if (aimed_ && shelf == shelf_) return;
  aimed_ = true;
  shelf_ = shelf;
  // The picture points right: turned up, its tail just above the tool; turned down, its tip just
  // above the place.
  rect->SetLocalEulerAngles({0, 0, shelf ? 90.0f : -90.0f});
  rect->SetPivot(shelf ? Vector2{-kGap, 0.5f} : Vector2{1 + kGap, 0.5f});
}

namespace {

constexpr int kGuideOrder = 90;  // above the scene's own UI
constexpr Color32 kSkin{250, 205, 165, 255};
constexpr Color32 kHint{255, 225, 70, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// A picture element that lets presses through to what lies under it.
platform::Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                         std::shared_ptr<Sprite> sprite) {
  platform::Image* image = kit::Image(name, parent, pos, size);
  image->raycastTarget = false;
  image->SetSprite(std::move(sprite));
  return image;
}

std::shared_ptr<Sprite> RingSprite(Color32 color) {
  return kit::MakeSprite(64, 64, [color](int x, int y, int w, int h) {
    // From 0.38 to 0.48 of the width out, its edges smooth.
    const Vector2 centre{w / 2.0f, h / 2.0f};
    const float d = kit::RingDistance({x + 0.5f, y + 0.5f}, centre, 0.43f * w, 0.1f * w);
    return kit::Covered(color, kit::EdgeAlpha(d));
  });
}

// An arrow pointing right (or left): a shaft and a head.
std::shared_ptr<Sprite> ArrowSprite(bool right) {
  return kit::MakeSprite(64, 32, [right](int x, int y, int w, int h) {
    const float u = right ? (x + 0.5f) / w : 1 - (x + 0.5f) / w;
    const float v = std::fabs((y + 0.5f) / h - 0.5f);
    const bool shaft = u < 0.6f && v < 0.15f;
    const bool head = u >= 0.6f && v < 0.5f * (1 - u) / 0.4f;
    return shaft || head ? kHint : kClear;
  });
}

// The hand: a palm below and to the right of the point, the finger reaching up to it. The finger
// turns about its base.
Transform* MakeHand(Component* root, Ref<Transform>& finger) {
  RectTransform* hand = kit::Rect("Hand", root, {0, 0}, {0, 0});
  art::Show(Picture("Palm", hand, {48, -92}, {90, 90}, kit::DiscSprite(kSkin, 32)),
            "ui/guide_palm");
  RectTransform* tip =
      art::Show(Picture("Finger", hand, {26, -72}, {28, 74}, kit::SolidSprite(kSkin)),
                "ui/guide_finger")
          ->rectTransform();
  tip->SetPivot({0.5f, 0});
  finger = tip;
  return hand;
}

// A ring of sparks opening where the guide points, fired each time the guide shows it.
Transform* MakeSparkRing(Component* root) {
  RectTransform* ring = kit::Rect("ParticleCircle", root, {0, 0}, {160, 160});
  auto* system = ring->gameObject()->AddComponent<ParticleSystem>();
  particles::FireworkRing(*system, 12, {kHint, {255, 255, 255, 255}}, 90, 0, 0.8f);
  particles::OnItsCanvas(*system);
  ring->gameObject()->SetActive(false);
  return ring;
}

}  // namespace

game::Guide* MakeGuide(Canvas* canvas) {
  Canvas* layer = kit::SubCanvas("Guide", canvas, kGuideOrder, true, false);
  GameObject* go = layer->gameObject();
  auto* guide = go->AddComponent<game::Guide>();
  // Drawn in child order: the ring under the hand, the hand above every hint.
  guide->circle = Picture("Circle", layer, {0, 0}, {130, 130}, RingSprite(kHint))->transform();
  for (bool right : {true, false}) {
    platform::Image* arrow =
        Picture(right ? "Arrow" : "ArrowLeft", layer, {0, 0}, {140, 70}, ArrowSprite(right));
    arrow->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);  // faded in when shown
    if (right) arrow->gameObject()->AddComponent<HintArrowAim>();
    (right ? guide->arrow : guide->arrowLeft) = arrow->transform();
  }
  guide->particleCircle = MakeSparkRing(layer);
  guide->hand = MakeHand(layer, guide->finger);
  guide->ClickPosition =
      kit::Rect("ClickPosition", layer, {0, 0}, {kGuideClickSize, kGuideClickSize});
  // The finger taps for the guide's life, from the scene's start.
  auto* start = go->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(go, "HandeClick", "", {});
  return guide;
}

}  // namespace content
