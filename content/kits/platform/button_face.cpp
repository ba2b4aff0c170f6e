#include "content/kits/platform/button_face.h"

#include <algorithm>
#include <memory>

#include "content/art.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

Button* ButtonFace(Button* button, Color color) {
  if (button) ButtonFace(button->GetComponent<Image>(), color);
  return button;
}

Image* ButtonFace(Image* face, Color color) {
  if (!face) return face;
  constexpr Vector2 kShape{220, 100};  // the picture's own shape
  constexpr float kEnd = 40;           // its rounded ends, in canvas units
  const std::shared_ptr<Sprite> picture = art::Picture("ui/button", kShape);
  if (!picture) return face;
  const float scale = picture->pixelSize().x / kShape.x;
  const float end = kEnd * scale;
  if (auto sliced = Sprite::Create(picture->sharedTexture(), picture->rect(), {0.5f, 0.5f},
                                   picture->pixelsPerUnit(), {end, end, end, end})) {
    face->SetSprite(std::move(sliced));
    face->imageType = Image::Type::Sliced;
    face->pixelsPerUnitMultiplier = scale;
    face->SetColor(color);
  }
  return face;
}

Button* ButtonIcon(Button* button, const char* picture) {
  if (!button) return button;
  const Vector2 size = button->GetComponent<RectTransform>()->sizeDelta();
  // Round with the face's rounded end (centred where its end circle is), never nearer the left
  // edge than 12 units.
  const float side = std::min(size.y * 0.62f, 84.0f);
  const float centre = -size.x / 2 + std::max(size.y / 2, side / 2 + 12);
  Image* icon = kit::Image("Icon", button, {centre, 0}, {side, side});
  art::Show(icon, picture)->raycastTarget = false;
  if (Text* label = button->gameObject()->GetComponentInChildren<Text>()) {
    // The label keeps to the rest of the button, between the icon and the right end.
    const float left = centre + side / 2 + 6, right = size.x / 2 - 10;
    RectTransform* rect = label->rectTransform();
    rect->SetAnchoredPosition({(left + right) / 2, rect->anchoredPosition().y});
    rect->SetSizeDelta({right - left, rect->sizeDelta().y});
  }
  return button;
}

}  // namespace content
