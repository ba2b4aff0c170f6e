/*
 * Lays out a scene in which each group of controls exercises one kind of button behaviour: click
 * animations, overlapping hit areas, opening a panel and selecting list entries. The builders only
 * create objects, attach the behaviour under test and wire it; what happens after a press is up to
 * those components. The two overlapping buttons report to one `ButtonCheck` on the canvas, whose
 * log lines tell which of them took the press.
 */
#include "content/checks/presentation/views/button_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/buttons/button_feedback.h"
#include "presentation/buttons/item_select_effect.h"
#include "presentation/views/view_item_display.h"

namespace content {
using namespace platform;

// The listeners in `BuildOverlap` name these methods as strings, so a rename has to be made here
// and there together.
REGISTER_COMPONENT(ButtonCheck, METHOD(Square), METHOD(Round))

void ButtonCheck::Square() { Log::Info(kSquareLog); }
void ButtonCheck::Round() { Log::Info(kRoundLog); }

namespace {

constexpr Color kBlue = {0.3f, 0.6f, 1, 1};
constexpr Color kGrey = {0.55f, 0.55f, 0.6f, 1};
// The same orange as the disc sprite in `BuildOverlap`, written there as 240, 120, 60; change both
// together.
constexpr Color kOrange = {240 / 255.0f, 120 / 255.0f, 60 / 255.0f, 1};
constexpr Color kPaper = {0.9f, 0.9f, 0.95f, 1};
constexpr Color kSlate = {0.35f, 0.4f, 0.55f, 1};
constexpr const char* kFoods[] = {"food/burger", "food/drink", "food/icecream"};

// Builds one blue button and adds the animation `T` to it. The component is returned rather than
// the button, so that a caller can go on to adjust its object.
template <class T>
T* AnimatedButton(Canvas* canvas, const char* name, float x) {
  Button* button = kit::Button(name, canvas, {x, 300}, {240, 120}, kBlue);
  demo::ButtonFace(button->GetComponent<Image>(), kBlue);
  kit::Text("Label", button, name, {0, 0}, {240, 120}, 48);
  return button->gameObject()->AddComponent<T>();
}

void BuildRow(Canvas* canvas) {
  AnimatedButton<game::MyButtonClickAnim>(canvas, "A", -600);
  AnimatedButton<game::MyButtonClickAnim2>(canvas, "B", -200);
  AnimatedButton<game::MyButtonClickAnimAD>(canvas, "C", 200);
  auto* d = AnimatedButton<game::MyButtonClickAnim_AD>(canvas, "D", 600);
  // Gives the last animation a starting scale other than 1: the 240 x 120 button is drawn at 192 x
  // 96.
  d->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
}

// Both buttons have the same centre and size, and the round one is created second so that it lies
// on top. A press at (-400, 0) is 100 left of and 100 above the centre, about 141 away: outside
// the disc's radius of 120, yet still over the square.
void BuildOverlap(Canvas* canvas, ButtonCheck* check) {
  Button* square = kit::Button("Square", canvas, {-300, -100}, {240, 240}, kGrey);
  demo::ButtonFace(square->GetComponent<Image>(), kGrey);
  square->onClick.AddSceneListener(check, "Square");
  Button* round = kit::Button("Round", canvas, {-300, -100}, {240, 240});
  round->GetComponent<Image>()->SetSprite(kit::DiscSprite({240, 120, 60, 255}, 64));
  // Its presses count only on the disc it draws, not in the square's corners around it.
  demo::ButtonFace(round->GetComponent<Image>(), kOrange, true);
  round->onClick.AddSceneListener(check, "Round");
  round->gameObject()->AddComponent<game::TransparentAreaClick>();
}

void BuildPanel(Canvas* canvas) {
  Image* panel = kit::Image("Panel", canvas, {650, -100}, {300, 200}, kPaper);
  demo::ButtonFace(panel, kPaper);
  demo::Art("Car", panel, {0, 0}, {250, 150}, "cars/car1_icon");
  panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  Button* open = kit::Button("Open", canvas, {300, -100}, {200, 100}, kBlue);
  demo::ButtonFace(open->GetComponent<Image>(), kBlue);
  kit::Text("Label", open, "Open", {0, 0}, {200, 100}, 40);
  // The panel has to be built before this line, since the button keeps it as its target.
  open->gameObject()->AddComponent<game::OpenBtn>()->targetGO = panel->gameObject();
}

void BuildList(Canvas* canvas) {
  RectTransform* list = kit::Rect("List", canvas, {0, -380}, {760, 200});
  for (int i = 0; i < 3; ++i) {
    // The cells are 160 wide at steps of 250, which leaves gaps of 90; the row runs from -330 to
    // 330, inside the list's 760.
    RectTransform* cell =
        kit::Rect("Cell" + std::to_string(i + 1), list, {-250.f + 250 * i, 0}, {160, 160});
    Button* entry = kit::Button("Entry", cell, {0, 0}, {160, 160}, kSlate);
    demo::ButtonFace(entry->GetComponent<Image>(), kSlate);
    demo::Art("Food", entry, {0, 0}, {120, 120}, kFoods[i]);
    entry->gameObject()->AddComponent<game::ItemSelectEffectBtn>();
  }
}

void BuildButtonCheck() {
  Canvas* canvas = demo::Stage();
  // Added before the groups because `BuildOverlap` needs it as the target of its listeners.
  auto* check = canvas->gameObject()->AddComponent<ButtonCheck>();
  BuildRow(canvas);
  BuildOverlap(canvas, check);
  BuildPanel(canvas);
  BuildList(canvas);
  particles::BuildParticleManager(canvas);
}

}  // namespace
}  // namespace content

CONTENT_SCENE("ButtonCheck", content::order::kDemo, content::BuildButtonCheck);
