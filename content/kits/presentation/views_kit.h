// Scene-building blocks for the shared views (presentation/views/shared_views.h) and grouped views
// (presentation/views/view_display.h), with placeholder art:
//
//   auto* layer = views::ControlLayer(canvas, {{"Shop", demo, "OpenShop"}});   // UIView
//   views::WaitingOverlay(canvas);                                            // WaitView
//   views::AlertPanel(canvas);                                                // WordAlertView
//   auto* reward = views::GroupedView(canvas, "Reward",
//                                     {{"group_titlefade", {"Well done!"}},
//                                      {"group_starsmove", {"Star1", "Star2", "Star3"}}});
//
// Call them inside a scene build: the displays take their resting values when it ends.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "presentation/views/view_item_display.h"

namespace platform {
class Button;
class Canvas;
class Component;
class Object;
}  // namespace platform

namespace game {
class UIView;
class ViewDisplay;
class WaitView;
class WordAlertView;
}  // namespace game

namespace content::views {

// A button of the control layer, calling `method` by name on `target` when clicked.
struct ButtonSpec {
  std::string label;
  platform::Object* target = nullptr;
  std::string method;
};

// A canvas group "name" at `pos` carrying a `ViewItemDisplay` of kind `type`, shown or hidden at
// start.
game::ViewItemDisplay* ItemView(platform::Component* parent, const std::string& name,
                                platform::Vector2 pos, platform::Vector2 size,
                                game::DisplayAnimType type, bool shown);

// A button "Button<label>" of `color` under `parent`, its label "Label" in dark ink.
platform::Button* LabelledButton(const std::string& label, platform::Component* parent,
                                 platform::Vector2 pos, platform::Vector2 size,
                                 platform::Color color = {0.96f, 0.95f, 0.9f, 1});

// The control layer "ControlLayer" stretched over `canvas`: a `UIView` with its `ViewDisplay`
// (shown at start), whose first child "Buttons" holds one button "Button<label>" per spec in a
// row along the bottom.
game::UIView* ControlLayer(platform::Canvas* canvas, const std::vector<ButtonSpec>& buttons);

// The waiting overlay "WaitView": a dim full-screen cover with a "Please wait" card, hidden at
// start (its `ViewItemDisplay` made here).
game::WaitView* WaitingOverlay(platform::Canvas* canvas);

// The alert "WordAlert": a `WordAlertView` whose panel "Panel" (a `Scale` display, hidden at
// start) holds the text "Text" and the close button "Close".
game::WordAlertView* AlertPanel(platform::Canvas* canvas);

// One group of a grouped view: its child name ("group_..." plus the ending that picks its
// animation) and the labels of its items, laid out in a row.
struct GroupSpec {
  std::string name;
  std::vector<std::string> items;
};

// A full-size view `name` under `parent` with one child per group, the groups stacked from the
// top, each item a labelled card; the `ViewDisplay` on it hides it at start.
game::ViewDisplay* GroupedView(platform::Component* parent, const std::string& name,
                               const std::vector<GroupSpec>& groups);

}  // namespace content::views
