/*
 * Puts two full-canvas steps, a row of buttons and two transitions on one canvas, and counts how
 * often each transition reaches its centre. A press calls `Black` or `Picture`, which find their
 * transition through its `Instance()` and hand it callbacks. The centre callback raises a counter
 * and rewrites the status line through `ShowStatus`; the black transition also gets an end
 * callback that prepares the way back.
 */
#include "content/checks/presentation/screens/transition_check.h"

#include <string>
#include <utility>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/transitions.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(TransitionCheck, METHOD(Black), METHOD(Picture))

void TransitionCheck::Black() {
  game::BlackViewTransition* black = game::BlackViewTransition::Instance();
  // The first callback runs at the centre, the second at the end. The pair is turned round only in
  // the second, so it stays fixed while the cover runs: after the first run `canvasOld` is Step2
  // and `canvasNew` is Step1, and the next press leads back to Step1.
  black->Play({this, [this] { ++swaps, ShowStatus(); }},
              {this, [black] { std::swap(black->canvasOld, black->canvasNew); }});
}

void TransitionCheck::Picture() {
  // The end action is empty because this transition has no pair of steps to turn round.
  game::ImageViewTransition::Instance()->Play({this, [this] { ++pictures, ShowStatus(); }}, {});
}

void TransitionCheck::ShowStatus() {
  if (status)
    status->SetText("swaps " + std::to_string(swaps) + ", pictures " + std::to_string(pictures));
}

namespace {

RectTransform* Step(const std::string& name, Canvas* canvas, Color color,
                    const std::string& label) {
  RectTransform* step = kit::Stretch(name, canvas);
  step->gameObject()->AddComponent<Image>()->SetColor(color);
  kit::Text("Label", step, label, {0, 120}, {1200, 200}, 120);
  return step;
}

void BuildTransitionCheck() {
  Canvas* canvas = demo::Stage();
  RectTransform* step1 = Step("Step1", canvas, {0.18f, 0.40f, 0.80f, 1}, "Step 1");
  RectTransform* step2 = Step("Step2", canvas, {0.20f, 0.62f, 0.34f, 1}, "Step 2");
  // Must agree with `canvasOld` and `canvasNew` below: the step shown at the start is the old one.
  step2->gameObject()->SetActive(false);

  RectTransform* controls = kit::Rect("Controls", canvas, {0, -300}, {1200, 300});
  auto* check = controls->gameObject()->AddComponent<TransitionCheck>();
  demo::ButtonRow(controls, check, {"Black", "Picture"}, 0, 300);
  demo::FaceButtonRow(controls, {"Black", "Picture"});
  check->status = kit::Text("Status", controls, "swaps 0, pictures 0", {0, -110}, {900, 70}, 40);

  auto* black =
      kit::Rect("Transition", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();
  black->canvasOld = step1;
  black->canvasNew = step2;

  // With the anchors at the canvas's corners, the size counts as a difference from the canvas, so
  // 0 x 0 here means the full canvas.
  Image* picture = kit::Image("Picture", canvas, {0, 0}, {0, 0}, {0.98f, 0.74f, 0.30f, 1});
  picture->rectTransform()->SetAnchors({0, 0}, {1, 1});
  Image* star = kit::Image("Star", picture, {0, 0}, {420, 420});
  star->SetSprite(particles::StarSprite(Color32{255, 255, 240, 255}));
  art::Show(star, "ui/victory_star");
  picture->gameObject()->AddComponent<game::ImageViewTransition>();

  kit::Text("Note", canvas, "(authoring note: hidden at run time)", {0, 470}, {1200, 70}, 36)
      ->gameObject()
      ->AddComponent<game::DisplayInEditor>();
}

}  // namespace
}  // namespace content

CONTENT_SCENE("TransitionCheck", content::order::kDemo, content::BuildTransitionCheck);
