/*
 * Builds reusable interface pieces: single items that show and hide, a row of control buttons, a
 * waiting cover, an alert and a view of button groups. Each builder lays out its objects, adds the
 * component that shows or hides them, and returns the component the caller works with. Where a
 * view component sits on top of a display component, the display is added first. Both button
 * layouts share one centring formula.
 */
#include "content/kits/presentation/views_kit.h"

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace content::views {

game::ViewItemDisplay* ItemView(platform::Component* parent, const std::string& name,
                                platform::Vector2 pos, platform::Vector2 size,
                                game::DisplayAnimType type, bool shown) {
  platform::CanvasGroup* group = platform::kit::Group(name, parent, pos, size);
  auto* view = group->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = type;
  // The two flags are always set as opposites, so an item never asks to be both hidden and shown
  // at the start.
  view->HideAtStart = !shown;
  view->ShowAtStart = shown;
  return view;
}

using namespace platform;

namespace {

const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPaper{0.96f, 0.95f, 0.9f, 1};

// A row of `count` slots of `step` units, centred on 0.
float SlotX(std::size_t i, std::size_t count, float step) {
  // Three slots at step 240 land on -240, 0 and 240; four land on -360, -120, 120 and 360. `count`
  // must be at least 1, since `count - 1` is unsigned and would wrap at 0; the callers' loops
  // guarantee it.
  return step * (static_cast<float>(i) - static_cast<float>(count - 1) / 2);
}

}  // namespace

Button* LabelledButton(const std::string& label, Component* parent, Vector2 pos, Vector2 size,
                       Color color) {
  // The label is also part of the object's name, so changing the wording changes the path it is
  // found by, and equal labels in one parent give equal names.
  Button* button = kit::Button("Button" + label, parent, pos, size, color);
  kit::Text("Label", button, label, {0, 0}, size, 36, kInk);
  return button;
}

game::UIView* ControlLayer(Canvas* canvas, const std::vector<ButtonSpec>& buttons) {
  RectTransform* layer = kit::Stretch("ControlLayer", canvas);
  // Buttons 220 wide at step 240 leave gaps of 20. Seven fit in the row's 1800 units (1660 used);
  // an eighth would run over.
  RectTransform* row = kit::Rect("Buttons", layer, {0, -430}, {1800, 120});
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Button* button = LabelledButton(buttons[i].label, row, {SlotX(i, buttons.size(), 240), 0},
                                    {220, 100}, kPaper);
    // A spec without a target still gets its button, just with no listener.
    if (buttons[i].target) button->onClick.AddSceneListener(buttons[i].target, buttons[i].method);
  }
  auto* display = layer->gameObject()->AddComponent<game::ViewDisplay>();
  display->HideAtStart = false;  // the controls are there from the start
  return layer->gameObject()->AddComponent<game::UIView>();
}

game::WaitView* WaitingOverlay(Canvas* canvas) {
  auto* cover = kit::Stretch("WaitView", canvas)->gameObject()->AddComponent<Image>();
  cover->SetColor({0, 0, 0, 0.55f});
  Image* card = kit::Image("Card", cover, {0, 0}, {520, 200}, kPaper);
  Image* dot = kit::Image("Spinner", card, {-170, 0}, {90, 90});
  dot->SetSprite(kit::DiscSprite({70, 150, 230, 255}));
  kit::Text("Text", card, "Please wait...", {60, 0}, {360, 80}, 40, kInk);
  // The display goes on the cover itself, so the card, spinner and text, being its children, fade
  // together with it.
  auto* display = cover->gameObject()->AddComponent<game::ViewItemDisplay>();
  display->displayAnimType = game::DisplayAnimType::FadeFast;
  return cover->gameObject()->AddComponent<game::WaitView>();
}

game::WordAlertView* AlertPanel(Canvas* canvas) {
  RectTransform* root = kit::Stretch("WordAlert", canvas);
  Image* panel = kit::Image("Panel", root, {0, 80}, {760, 300}, {0.99f, 0.86f, 0.45f, 1});
  Text* text = kit::Text("Text", panel, "", {0, 30}, {680, 120}, 44, kInk);
  Button* close = LabelledButton("Close", panel, {0, -90}, {200, 80}, kPaper);
  // The display is on the panel while the alert component is on the root, so hiding or scaling the
  // panel leaves the alert's own object alone.
  auto* display = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  display->displayAnimType = game::DisplayAnimType::Scale;
  auto* alert = root->gameObject()->AddComponent<game::WordAlertView>();
  alert->contentTxt = text;
  alert->content = display;
  alert->hideBtn = close;
  return alert;
}

game::ViewDisplay* GroupedView(Component* parent, const std::string& name,
                               const std::vector<GroupSpec>& groups) {
  RectTransform* view = kit::Stretch(name, parent);
  // Rows run downward in the order given: 260, 60, -140 and so on. At 180 tall and 200 apart they
  // leave gaps of 20.
  constexpr float kRow = 200, kTop = 260;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupSpec& spec = groups[g];
    RectTransform* group =
        kit::Rect(spec.name, view, {0, kTop - kRow * static_cast<float>(g)}, {1800, 180});
    // Six items of 240 at step 280 take 1640 of the row's 1800 units; seven would need 1920. These
    // buttons get no listener here.
    for (std::size_t i = 0; i < spec.items.size(); ++i)
      LabelledButton(spec.items[i], group, {SlotX(i, spec.items.size(), 280), 0}, {240, 140},
                     kPaper);
  }
  return view->gameObject()->AddComponent<game::ViewDisplay>();
}

}  // namespace content::views
