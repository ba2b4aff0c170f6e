/*
 * Assembles a check scene on a screen canvas and gives its buttons a component that changes scene
 * through `game::MySceneLoader`. `BuildLoaderScene` writes the target scene and the kind of page
 * into each `LoaderButton`. `Start` then hooks that component to the `Button` on its own object,
 * and a click ends in `Go`, which reads the two fields at that moment.
 */
#include "content/kits/foundation/loader_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "foundation/services/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(LoaderButton)

void LoaderButton::Start() {
  if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, [this] { Go(); });
}

void LoaderButton::Go() {
  // The common page is a static call and needs no loader at hand. The native page is asked of the
  // live loader, so a press is dropped when there is none or while it is already loading.
  if (!nativePage) return game::MySceneLoader::LoadScene(sceneName);
  game::MySceneLoader* loader = game::MySceneLoader::Instance();
  if (loader && !loader->Loading) loader->ShowYuanSheng(sceneName);
}

void BuildLoaderScene(const std::string& title, Color color, const char* picture,
                      const std::string& next, bool withNative) {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  Image* background = kit::Image("Background", canvas, {0, 0}, {0, 0}, color);
  // The zero size counts from the anchors, so corner-to-corner anchors make the colour fill the
  // canvas at any screen shape.
  background->rectTransform()->SetAnchors({0, 0}, {1, 1});
  kit::Text("Title", canvas, title, {0, 400}, {1700, 120}, 64);
  Image* image = kit::Image("Picture", canvas, {0, 170}, {425, 255}, {1, 1, 1, 0});
  image->raycastTarget = false;
  art::Show(image, picture);
  auto addButton = [&](const std::string& label, Vector2 pos, bool native) {
    Button* button = kit::Button(label, canvas, pos, {420, 150}, Color::white());
    ButtonFace(button, {1, 0.97f, 0.88f, 1});
    kit::Text("Label", button, label, {0, 0}, {400, 120}, 56, Color{0.1f, 0.1f, 0.1f, 1});
    auto* go = button->gameObject()->AddComponent<LoaderButton>();
    go->sceneName = next;
    go->nativePage = native;
  };
  // Side by side, the two 420-wide buttons at -260 and 260 leave a gap of 100. Alone, the button
  // is centred and reads "Back", yet it still loads `next`.
  addButton(withNative ? "Next" : "Back", {withNative ? -260.f : 0.f, -120}, false);
  if (withNative) addButton("Native", {260, -120}, true);
}

}  // namespace content
