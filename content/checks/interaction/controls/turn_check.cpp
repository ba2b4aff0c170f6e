/*
 * Builds a stage of five separate pointer controls and wires two of them to a small display
 * component. The knob and the hold button send their values to listeners, and the display turns
 * these into a rounded angle text and a fill amount. The dial, the rub area and the star report
 * nothing to it; each is handed the transform, message or effect it works with. The display object
 * must exist before the knob and hold builders run, because both store a widget in it and
 * subscribe it.
 */
#include "content/checks/interaction/controls/turn_check.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/controls/touch_pads.h"
#include "interaction/controls/turning_controls.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(TurnCheckDisplay, METHOD(ShowAngle), METHOD(ShowFill))

void TurnCheckDisplay::ShowAngle(float angle) {
  // Rounds to the nearest whole number, halves away from zero: 89.5 shows 90 and -0.4 shows 0.
  // Until BuildKnob has stored the text, a call does nothing.
  if (angleText) angleText->SetText(std::to_string(std::lround(angle)));
}

void TurnCheckDisplay::ShowFill(float value) {
  if (holdFill) holdFill->SetFillAmount(value);
}

namespace {

const Color kPanel{0.85f, 0.88f, 0.95f, 1};
const Color kMark{0.2f, 0.25f, 0.4f, 1};

// A wheel with a mark at its top, so that its turn shows.
Image* MarkedDisc(const std::string& name, Component* parent, Vector2 at, float size, Color colour,
                  const char* drawing) {
  Image* disc = kit::Image(name, parent, at, {size, size}, colour);
  disc->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  art::Show(disc, drawing);
  // The mark is a child of the disc, so it turns with it. For the dial's size of 300 it is 30 by
  // 90 and centred 96 above the middle, reaching from 51 to 141, just inside the radius of 150.
  kit::Image("Mark", disc, {0, size * 0.32f}, {size * 0.1f, size * 0.3f}, kMark);
  return disc;
}

void BuildDial(Canvas* canvas) {
  Image* dial = MarkedDisc("Dial", canvas, kTurnDial, kTurnDialSize, kPanel, "ui/check_clock");
  auto* control = dial->gameObject()->AddComponent<game::TurntableCtrl>();
  // The dial is its own turning part, so its mark goes round with it.
  control->rotateSlot = dial->transform();
}

void BuildKnob(Canvas* canvas, TurnCheckDisplay* display) {
  Image* centre = kit::Image("KnobCentre", canvas, kTurnKnobCentre, {24, 24}, kPanel);
  centre->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 32));
  // The knob starts straight below the centre, at (-250, 150 - 130) = (-250, 20). It is a sibling
  // of the centre disc, not its parent, so moving the knob leaves the centre in place.
  Image* knob = kit::Image("Knob", canvas, kTurnKnobCentre - Vector2{0, kTurnKnobRadius}, {80, 80},
                           {1, 0.75f, 0.3f, 1});
  knob->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 32));
  demo::ButtonFace(knob, {1, 0.75f, 0.3f, 1}, true);
  auto* control = knob->gameObject()->AddComponent<game::RotateBtn>();
  control->Center = centre->transform();
  display->angleText =
      kit::Text("Angle", canvas, "0", kTurnKnobCentre + Vector2{0, 40}, {160, 60}, 40);
  // The lambda keeps a plain pointer, so the display has to live as long as the knob can report.
  control->onValueChanged.AddListener(display, [display](float a) { display->ShowAngle(a); });
}

void BuildRub(Canvas* canvas) {
  Image* area = kit::Image("RubArea", canvas, kTurnRub, {kTurnRubSize, kTurnRubSize}, kPanel);
  demo::ButtonFace(area, kPanel);
  kit::Text("Label", area, "rub", {0, 0}, {200, 60}, 36, kMark);
  Image* wheel =
      MarkedDisc("Wheel", canvas, kTurnWheel, 160, {0.55f, 0.8f, 1, 1}, "cars/car1_wheel");
  auto* control = area->gameObject()->AddComponent<game::RotatingTouchControl>();
  // The wheel hangs on the canvas, not under the rub area, so turning it leaves the area and its
  // label still.
  control->rotateItem = wheel->transform();
  auto* start = area->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(area->gameObject(), "Play", "", {});
}

void BuildHold(Canvas* canvas, TurnCheckDisplay* display) {
  Image* button = demo::ButtonFace(
      kit::Image("HoldButton", canvas, kTurnHold, {200, 200}, {0.45f, 0.48f, 0.55f, 1}),
      {0.45f, 0.48f, 0.55f, 1});
  Image* fill = kit::Image("Fill", button, {0, 0}, {180, 180}, {0.35f, 0.85f, 0.45f, 1});
  // The fill amount only shows on an image of the Filled type.
  fill->imageType = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Vertical;
  fill->SetFillAmount(0);
  // The fill covers most of the button, so it must let presses through to the button below it.
  fill->raycastTarget = false;
  display->holdFill = fill;
  auto* hold = button->gameObject()->AddComponent<game::TouchBtn>();
  hold->valueChangeEvent.AddListener(display, [display](float v) { display->ShowFill(v); });
}

void BuildStar(Canvas* canvas) {
  Image* star = kit::Image("Star", canvas, kTurnStar, {160, 160});
  star->SetSprite(particles::StarSprite({255, 210, 60, 255}));
  art::Show(star, "ui/victory_star");
  auto* boom = star->gameObject()->AddComponent<game::ClickBoom>();
  boom->effectPrefab = World::Current().resources().LoadTemplate(particles::kJumpPuff);
  boom->soundName = "星星";
}

}  // namespace

void BuildTurnCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Turning, rubbing and holding", {0, 470}, {1000, 70}, 44);
  auto* display = GameObject::Create("Display")->AddComponent<TurnCheckDisplay>();
  BuildDial(canvas);
  BuildKnob(canvas, display);
  BuildRub(canvas);
  BuildHold(canvas, display);
  BuildStar(canvas);
  rewards::BuildSharedBar(canvas, kTurnBar);
}

}  // namespace content

CONTENT_SCENE("TurnCheck", content::order::kDemo, content::BuildTurnCheck);
