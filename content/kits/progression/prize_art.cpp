/*
 * Puts shared pictures on the kit's images and buttons. `Labelled` builds a button, passes it
 * through `Face` and adds the word on top; `Face` and `Close` work on a button made elsewhere and
 * hand it back, even when it is null.
 */
#include "content/kits/progression/prize_art.h"

#include <cmath>
#include <memory>

#include "content/art.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::prize {

using namespace platform;

Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
               std::string_view picture, Color placeholder) {
  Image* image = kit::Image(name, parent, pos, size, placeholder);
  image->raycastTarget = false;
  return art::Show(image, picture);
}

Button* Face(Button* button, Color color) {
  Image* face = button ? button->GetComponent<Image>() : nullptr;
  if (!face) return button;
  // The pill is drawn at its own shape (220 x 100) and the button's height, then sliced: its
  // round ends keep their shape and its middle stretches to the button's width.
  const float height = face->rectTransform()->rect().size().y;
  std::shared_ptr<Sprite> pill = art::Picture("ui/button", {height * 2.2f, height});
  // Without the picture the button keeps the look it came with; the tint below is not applied.
  if (!pill) return button;
  // Borders are in texture pixels: a texture 100 high gets ends of 45, and staying under half the
  // height keeps them within the round caps.
  const float end = std::floor(static_cast<float>(pill->texture()->height()) * 0.45f);
  pill->SetBorder({end, 0, end, 0});
  face->SetSprite(std::move(pill));
  face->imageType = Image::Type::Sliced;
  face->pixelsPerUnitMultiplier = art::Scale();
  face->SetColor(color);
  return button;
}

Button* Labelled(const std::string& name, Component* parent, const std::string& label, Vector2 pos,
                 Vector2 size, Color color, int fontSize) {
  // The colour is given twice so that the plain button has it too if `Face` finds no picture.
  Button* button = Face(kit::Button(name, parent, pos, size, color), color);
  // The word takes no touches, leaving them to the button beneath.
  kit::Text("Label", button, label, {0, 2}, {size.x - 16, size.y - 10}, fontSize, kInk)
      ->raycastTarget = false;
  return button;
}

Button* Close(Button* button) {
  if (!button) return button;
  if (Transform* label = button->transform()->Find("Label")) label->gameObject()->SetActive(false);
  if (Image* face = button->GetComponent<Image>()) art::Show(face, "ui/close");
  return button;
}

}  // namespace content::prize
