/*
 * Builds a scene where a click on the button calls a counter component by name, and the counter
 * then rewrites a text with its new total.
 */
#include "content/checks/platform/tap_demo.h"

#include <string>

#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {
using namespace platform;

REGISTER_COMPONENT(TapCounter, METHOD(Tap))

void TapCounter::Start() {
  if (label) label->SetText("0");
}

void TapCounter::Tap() {
  ++count;
  if (label) label->SetText(std::to_string(count));
}

namespace {
void BuildTapDemo() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  Button* button = kit::Button("Button", canvas, {0, -200}, {300, 120});
  auto* counter = canvas->gameObject()->AddComponent<TapCounter>();
  counter->label = kit::Text("Count", canvas, "", {0, 100}, {400, 160}, 96);
  // "Tap" is matched as text against the METHOD(Tap) registration above, so the method, the
  // registration and this string must be renamed together.
  button->onClick.AddSceneListener(counter, "Tap");
}
}  // namespace

}  // namespace content

CONTENT_SCENE("TapDemo", content::order::kDemo, content::BuildTapDemo);
