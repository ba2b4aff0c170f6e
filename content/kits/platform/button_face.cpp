#include "content/kits/platform/button_face.h"

#include <memory>

#include "content/art.h"
#include "platform/image/sprite.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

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

}  // namespace content
