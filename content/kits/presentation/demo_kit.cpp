/*
 * Builds the common parts of demonstration scenes from the scene kit and the game's art. Pictures
 * go through `Backdrop`, which turns their pointer hits off so they cannot block a button beneath,
 * and the art is then laid over that plain rect. Rows of buttons come in two steps: `ButtonRow`
 * creates them under names made from the method names, and `FaceButtonRow` finds them again by
 * those names, so it must run second, with the same parent.
 */
#include "content/kits/presentation/demo_kit.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/views/view_item_display.h"

namespace content::demo {

using namespace platform;

namespace {
constexpr Color kRowButton{0.95f, 0.95f, 0.9f, 1};
}  // namespace

Canvas* Stage() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor({0.16f, 0.19f, 0.26f, 1});
  return canvas;
}

// Names with no button under `parent` are skipped, so the list may be longer than the row.
void FaceButtonRow(Component* parent, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (Transform* button = parent->transform()->Find("Button" + name))
      ButtonFace(button->GetComponent<Image>(), kRowButton);
}

// Null passes straight through, so the result of a `GetComponent` can be handed in unchecked. The
// plain face needs the `content::` prefix: without it the call would find this function again and
// never end.
Image* ButtonFace(Image* image, Color color, bool round) {
  if (!image) return image;
  // The game's face, sliced so its rounded ends keep their size on any shape; a round button
  // gets the round face, filling it.
  if (!round) return content::ButtonFace(image, color);
  art::Show(image, "ui/check_button_round")->SetColor(color);
  image->preserveAspect = false;
  return image;
}

Image* Art(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
           const char* picture, Color color) {
  return art::Show(Backdrop(name, parent, pos, size, color), picture);
}

Button* LabelledButton(const std::string& name, Component* parent, const std::string& label,
                       Vector2 pos, Vector2 size, Color color) {
  Button* button = kit::Button(name, parent, pos, size, color);
  kit::Text("Label", button, label, {0, 0}, {size.x - 10, size.y - 6}, 40);
  return button;
}

void ButtonRow(Component* parent, Behaviour* target, const std::vector<std::string>& names, float y,
               float step) {
  // Centres the row on x = 0: three names at step 240 start at -240 and end at 240. With no names
  // `size() - 1` wraps round, but the loop then never uses `first`.
  const float first = -step * (names.size() - 1) / 2;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Button* button =
        kit::Button("Button" + names[i], parent, {first + step * i, y}, {210, 90}, kRowButton);
    kit::Text("Label", button, names[i], {0, 0}, {210, 90}, 34, {0.1f, 0.1f, 0.15f, 1});
    // The name is both the caption and the method to call, so it must match a method of `target`.
    button->onClick.AddSceneListener(target, names[i]);
  }
}

Image* Backdrop(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                Color color) {
  Image* image = kit::Image(name, parent, pos, size, color);
  image->raycastTarget = false;
  return image;
}

Image* Backdrop(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                std::shared_ptr<Sprite> picture) {
  Image* image = Backdrop(name, parent, pos, size, Color::white());
  image->SetSprite(std::move(picture));
  return image;
}

Image* FadingPicture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                     Color32 colour, bool disc, float alpha) {
  Image* image = Backdrop(name, parent, pos, size,
                          disc ? kit::DiscSprite(colour, 48) : kit::SolidSprite(colour));
  image->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(alpha);
  return image;
}

game::ViewItemDisplay* FadingView(GameObject* go) {
  // An existing group is kept, so an object from `FadingPicture` can be passed here without
  // gaining a second one.
  go->GetOrAddComponent<CanvasGroup>();
  auto* view = go->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Fade;
  return view;
}

std::shared_ptr<Sprite> SunPicture() {
  return kit::MakeSprite(32, 32, [](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    // 0.12 is the squared radius as a share of the side: about 0.35, or 11 of the 32 pixels.
    return dx * dx + dy * dy <= 0.12f ? Color32{255, 220, 60, 255} : Color32{240, 130, 40, 255};
  });
}

std::shared_ptr<Sprite> SunPicture(Vector2 size) {
  auto sun = art::Picture("ui/check_sun", size);
  return sun ? sun : SunPicture();
}

void PlainScene(const std::string& name, Color color) {
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = color;
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  kit::Text("Scene", canvas, name, {-560, 0}, {700, 120}, 72);
}

}  // namespace content::demo
