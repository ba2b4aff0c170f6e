/*
 * Wires a row of buttons to the shared UI helpers, each press starting one animation on a card, a
 * wheel or a panel. The builder makes the three pictures, hands their rects to one demo component
 * on the canvas and connects the buttons to its methods by name. The component keeps only two
 * toggles for the card and the panel's rest position, which both panel animations need.
 */
#include "content/checks/presentation/views/ui_helpers.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/core/missing_piece.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/my_ugui.h"
#include "presentation/views/ui_animator.h"
#include "presentation/views/view_anim.h"

namespace content {

using namespace platform;
namespace DefaultUIAnim = game::DefaultUIAnim;
namespace MyUGUI = game::MyUGUI;
namespace UIAnimatorSample = game::UIAnimatorSample;

void UIHelpersDemo::Awake() {
  // Read once, before a button can move the panel. Taking the position at each press would make a
  // half-finished move the new rest place. Without a panel the default value stays.
  if (platform::Given(*this, panel, "panel")) panelRest_ = panel->anchoredPosition3D();
}

void UIHelpersDemo::Fade() {
  // The flag starts true, so the first press fades out. It flips at the press and not at the end
  // of the fade, so pressing again halfway turns the fade round.
  cardShown_ = !cardShown_;
  MyUGUI::FadeWithRay(card.get(), cardShown_ ? 1.0f : 0.0f, 0.5f);
}
void UIHelpersDemo::Spring() { MyUGUI::Spring(card.get()); }
void UIHelpersDemo::Punch() { MyUGUI::PunchRotation(card.get()); }
void UIHelpersDemo::Stamp() { MyUGUI::YinZhang(card.get()); }
// Ten degrees short of a full turn, so the wheel visibly ends at another angle than it started
// from.
void UIHelpersDemo::Turn() { MyUGUI::RotateAdd(wheel.get(), {0, 0, -350}, 1.2f); }
void UIHelpersDemo::Pop() {
  // Kept apart from cardShown_: neither Pop nor Fade updates the other's flag. It also starts
  // true, so the first press shrinks the card away.
  cardPopped_ = !cardPopped_;
  MyUGUI::ScaleFadeWithSpring(card.get(), cardPopped_);
}
void UIHelpersDemo::PanelIn() {
  // The move and the turn share one preset and so keep the same timing. The zero vector is the
  // angle for the panel at rest.
  const game::ViewAnim& anim = DefaultUIAnim::MoveInAnim();
  UIAnimatorSample::Move(panel.get(), panelRest_, anim);
  UIAnimatorSample::Rotate(panel.get(), Vector3{}, anim);
}
void UIHelpersDemo::PanelOut() {
  UIAnimatorSample::Move(panel.get(), panelRest_, DefaultUIAnim::MoveOutAnim2());
}

// The buttons find these methods by name, so a method added to the button table has to be listed
// here too.
REGISTER_COMPONENT(UIHelpersDemo, METHOD(Fade), METHOD(Spring), METHOD(Punch), METHOD(Stamp),
                   METHOD(Turn), METHOD(Pop), METHOD(PanelIn), METHOD(PanelOut))

namespace {

// Four quarters, so a turn shows; rows count from the bottom.
Color32 Quarters(int x, int y, int w, int h) {
  // In the 32 x 32 wheel sprite, pixel (20, 5) is right but not top and so comes out white, while
  // (5, 20) is top left and comes out red.
  const bool right = x >= w / 2, top = y >= h / 2;
  if (top) return right ? Color32{60, 190, 90, 255} : Color32{220, 60, 60, 255};
  return right ? Color32{250, 250, 250, 255} : Color32{60, 100, 220, 255};
}

constexpr Color kPanel{0.35f, 0.55f, 0.85f, 1};

// The label gives both the button's object name and its text; the method is the registered name to
// call. They differ for "In" and "Out".
struct DemoButton {
  const char* label;
  const char* method;
};

}  // namespace

void BuildUIHelpersDemo() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "UI helpers", {0, 430}, {900, 100}, 64);

  Image* card = kit::Image("Card", canvas, {-520, 110}, {280, 280});
  card->SetSprite(demo::SunPicture({280, 280}));
  Image* wheel = kit::Image("Wheel", canvas, {0, 110}, {280, 280});
  wheel->SetSprite(kit::MakeSprite(32, 32, Quarters));
  art::Show(wheel, "cars/car0_wheel");
  Image* panel = kit::Image("Panel", canvas, {520, 110}, {380, 280}, kPanel);
  demo::ButtonFace(panel, kPanel);
  demo::Art("Car", panel, {0, 0}, {300, 180}, "cars/car2_icon");

  auto* demo = canvas->gameObject()->AddComponent<UIHelpersDemo>();
  demo->card = RectOf(card);
  demo->wheel = RectOf(wheel);
  demo->panel = RectOf(panel);

  const std::vector<DemoButton> buttons = {
      {"Fade", "Fade"}, {"Spring", "Spring"}, {"Punch", "Punch"}, {"Stamp", "Stamp"},
      {"Turn", "Turn"}, {"Pop", "Pop"},       {"In", "PanelIn"},  {"Out", "PanelOut"}};
  // Centres the row on x = 0: eight buttons at a step of 225 run from -787.5 to 787.5. Each is 200
  // wide, which leaves gaps of 25 and keeps the row inside the 1920 canvas.
  const float step = 225, first = -step * (buttons.size() - 1) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Button* button = kit::Button(std::string("Button") + buttons[i].label, canvas,
                                 {first + step * i, -330}, {200, 90}, {0.95f, 0.95f, 0.9f, 1});
    demo::ButtonFace(button->GetComponent<Image>(), {0.95f, 0.95f, 0.9f, 1});
    kit::Text("Label", button, buttons[i].label, {0, 0}, {200, 90}, 36, {0.1f, 0.1f, 0.15f, 1});
    button->onClick.AddSceneListener(demo, buttons[i].method);
  }
}

}  // namespace content

CONTENT_SCENE("UIHelpers", content::order::kDemo, content::BuildUIHelpersDemo);
