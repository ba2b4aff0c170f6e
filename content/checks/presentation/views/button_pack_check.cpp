/*
 * Assembles a scene of four independent groups: a clock, a zooming panel, a spawner of sun
 * pictures and the button pack. Each group's builder makes its picture, attaches the component
 * under test and connects the buttons that drive it. The clock and the spawner are called through
 * click listeners, while the panel is reached by a message that names its object, method and
 * component. The sun is registered as a template at the end of the file and loaded by name when
 * the scene is built.
 */
#include "content/checks/presentation/views/button_pack_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/button_pack_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/buttons/button_package.h"
#include "presentation/effects/prefab_creator.h"
#include "presentation/tweens/clock_ctrl.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// Joins the registration at the end of the file to the load in `Spawner`; both use this constant
// so that they can't drift apart.
constexpr const char* kSunTemplate = "ButtonPackCheck/Sun";

// Drops the source's alpha and returns an opaque colour, so it doesn't suit a translucent
// `Color32`.
Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

constexpr Color kPanelColour{0.4f, 0.7f, 0.5f, 1};

// Built without a parent because it is a template rather than a part of the scene. It ignores
// raycasts so that a sun crossing a button doesn't catch the press.
GameObject* BuildSun() {
  Image* sun = kit::Image("Sun", nullptr, {0, 0}, {96, 96});
  sun->SetSprite(demo::SunPicture({96, 96}));
  sun->raycastTarget = false;
  return sun->gameObject();
}

// A hand of `length`, pointing up from the clock's centre (its pivot).
Transform* Hand(const std::string& name, Component* face, float length, float width, Color32 c) {
  // The pivot has no size and sits at the clock's centre, with the bar's centre half a length
  // above it. For a length of 120 the bar is centred at 60 and runs from 0 to 120, so turning the
  // pivot swings the bar round its lower end.
  RectTransform* pivot = kit::Rect(name, face, {0, 0}, {0, 0});
  Image* bar = kit::Image("Bar", pivot, {0, length / 2}, {width, length}, ColorOf(c));
  bar->raycastTarget = false;
  return pivot;
}

void Clock(Component* canvas) {
  Image* face = kit::Image("Clock", canvas, kPackCheckClock, {320, 320});
  face->SetSprite(kit::DiscSprite(kPackCheckFace, 64));
  art::Show(face, "ui/check_clock");
  face->raycastTarget = false;
  auto* view = face->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Scale;
  auto* clock = face->gameObject()->AddComponent<game::ClockCtrl>();
  clock->rotate1 = Hand("Hand1", face, kPackCheckHand, 12, kPackCheckHand1);
  clock->rotate2 = Hand("Hand2", face, 80, 18, kPackCheckHand2);
  Button* play = demo::LabelledButton("PlayClock", canvas, "Clock", kPackCheckPlay, {220, 90},
                                      {0.3f, 0.5f, 0.8f, 1});
  demo::ButtonFace(play->GetComponent<Image>(), {0.3f, 0.5f, 0.8f, 1});
  // "Play" is looked up by name on the clock component, not on the button.
  play->onClick.AddSceneListener(clock, "Play");
}

void ZoomPanel(Component* canvas) {
  Image* panel = demo::ButtonFace(
      kit::Image("Panel", canvas, kPackCheckPanel, {300, 200}, kPanelColour), kPanelColour);
  panel->raycastTarget = false;
  kit::Text("Label", panel, "Zoom me", {0, 0}, {280, 80}, 44);
  auto* zoom = panel->gameObject()->AddComponent<game::ScaleController>();
  // The same place as the panel is built at, so that returning to normal puts it back where it
  // started.
  zoom->normalPos = {kPackCheckPanel.x, kPackCheckPanel.y, 0};
  zoom->zoomPos = {-400, 0, 0};
  zoom->zoomScale = {1.6f, 1.6f, 1};
  zoom->durationTime = 0.5f;
  // Only the first entry spells out `std::pair`: that is enough to settle the list's type, and the
  // second entry's braces convert to it.
  for (const auto& [name, at] :
       {std::pair{"ToZoom", kPackCheckZoom}, {"ToNormal", kPackCheckNormal}}) {
    Button* button =
        demo::LabelledButton(name, canvas, name, at, {260, 90}, {0.5f, 0.5f, 0.55f, 1});
    demo::ButtonFace(button->GetComponent<Image>(), {0.5f, 0.5f, 0.55f, 1});
    auto* send = button->gameObject()->AddComponent<game::ButtonWithEvent>();
    // `name` serves three times: as the button's object name, as its label and as the method the
    // message calls on `ScaleController`. Changing the text therefore changes the call too.
    send->clickMsg = game::MyMessage(panel->gameObject(), name, "ScaleController", nullptr);
  }
}

void Spawner(Component* canvas) {
  // The lane lies outside the canvas, whose left edge is at -960, and it is the only entry in
  // `exports`.
  RectTransform* lane = kit::Rect("Lane", canvas, {-1000, 250}, {10, 10});
  auto* spawner = canvas->gameObject()->AddComponent<game::PrefabCreater>();
  spawner->prefabs = {World::Current().resources().LoadTemplate(kSunTemplate)};
  spawner->exports = {lane->gameObject()};
  spawner->durationMin = 2;
  spawner->durationMax = 3;
  Button* shoot = demo::LabelledButton("Shoot", canvas, "Shoot", kPackCheckShoot, {220, 90},
                                       {0.8f, 0.5f, 0.2f, 1});
  demo::ButtonFace(shoot->GetComponent<Image>(), {0.8f, 0.5f, 0.2f, 1});
  shoot->onClick.AddSceneListener(spawner, "Shot");
}

void BuildButtonPackCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Settings unfold the pack; a tap anywhere folds it", {500, 470},
            {900, 70}, 36);
  Clock(canvas);
  ZoomPanel(canvas);
  Spawner(canvas);
  BuildButtonPack(canvas, kPackCheckPack);
}

}  // namespace

}  // namespace content

// The builders sit in an unnamed namespace, but inside this source file they can still be reached
// through `content::`, which lets the registrations stay at global scope.
CONTENT_TEMPLATE(content::kSunTemplate, content::BuildSun);
CONTENT_SCENE("ButtonPackCheck", content::order::kDemo, content::BuildButtonPackCheck);
