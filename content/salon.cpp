/*
 * Builds a dress-up scene by filling the fields of one controller, the `DressUpSystemCreate3` on
 * the model. `BuildSalon` makes the model first, because the three menu builders write their
 * views, buttons and data items into it, and the category and item buttons also keep its game
 * object as the target of their clicks. The type names appear in the finish check, the category
 * column and the item lists, and must be spelled alike in all three.
 */
#include "content/salon.h"

#include <string>
#include <utility>
#include <vector>

#include "content/demo_kit.h"
#include "content/dress_up_kit.h"
#include "content/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "foundation/messages.h"
#include "interaction/list_drag_out.h"
#include "interaction/scroll_list_drags.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/sample_scroll_view2.h"
#include "presentation/view_item_display.h"

namespace content {

using namespace platform;

namespace {

const Color kCategory{0.85f, 0.55f, 0.3f, 1};

RectTransform* Panel(const std::string& name, Component* parent, Vector2 at) {
  return kit::Rect(name, parent, at, {260, 420});
}

void BuildCategories(game::DressUpSystemCreate3* model, Component* canvas,
                     const std::vector<std::string>& types) {
  RectTransform* panel = Panel("Categories", canvas, {kSalonCategoryX, kSalonTop - kSalonRow});
  model->Class1View = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  // Rows count from the panel's centre, which lies one row below the first: 130 + 120 puts the
  // first button at `kSalonTop`, 250, and the next two at 130 and 10. A fourth row, at -240, would
  // fall outside the panel's height of 420.
  float y = kSalonRow;
  for (const std::string& type : types) {
    Button* button =
        demo::LabelledButton("Class_" + type, panel, type, {0, y}, {220, 100}, kCategory);
    auto* data = button->gameObject()->AddComponent<game::DressUpDataItem>();
    data->typeName = type;
    // With `checkVertical` set, `DressUpClass1BtnClick` also hangs its click on the horizontal
    // listener of this component. It reads the flag a short delay after its start, so the flag has
    // to be set by then.
    button->gameObject()->AddComponent<game::DragDirectionCheckBtn>()->checkVertical = true;
    button->gameObject()->AddComponent<game::DressUpClass1BtnClick>()->modelManager =
        model->gameObject();
    model->class1DataList.push_back(data);
    y -= kSalonRow;
  }
}

void BuildItems(game::DressUpSystemCreate3* model, Component* canvas,
                const std::vector<std::pair<std::string, std::vector<std::string>>>& items) {
  RectTransform* panel = Panel("Items", canvas, {kSalonItemX, kSalonTop - kSalonRow});
  panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  model->class2View = panel->gameObject()->AddComponent<game::SampleScrollView2>();
  for (const auto& [type, names] : items) {
    // Each type starts again at the top, so h1, s1 and d1 share one place.
    float y = kSalonRow;
    for (const std::string& item : names) {
      Button* button = dressup::ItemButton(panel, type, item, {0, y});
      button->gameObject()->AddComponent<game::DressUpClass2BtnClick>()->modelManager =
          model->gameObject();
      // The lists of the types lie on top of each other, so every item starts inactive.
      button->gameObject()->SetActive(false);
      // The data item is expected to come with the button from `dressup::ItemButton`; only the
      // click handler is added here.
      model->class2DataList.push_back(button->GetComponent<game::DressUpDataItem>());
      y -= kSalonRow;
    }
  }
}

// Hands the controller the hide-all and finish buttons as transforms, but the menu button as a
// `Button` with its display in a second field. No click handler is attached here.
void BuildButtons(game::DressUpSystemCreate3* model, Component* canvas) {
  Button* hide = demo::LabelledButton("HideAll", canvas, "Hide", kSalonHideAll, {220, 90},
                                      {0.5f, 0.5f, 0.55f, 1});
  model->classAllHideBtn = hide->transform();
  Button* menu =
      demo::LabelledButton("Menu", canvas, "Menu", kSalonMenu, {220, 90}, {0.5f, 0.7f, 0.9f, 1});
  model->class1ShowBtnView = menu->gameObject()->AddComponent<game::ViewItemDisplay>();
  model->class1ShowBtn = menu;
  Button* finish = demo::LabelledButton("Finish", canvas, "Finish", kSalonFinish, {260, 110},
                                        {0.4f, 0.75f, 0.45f, 1});
  finish->gameObject()->AddComponent<game::ViewItemDisplay>();
  model->finishBtn = finish->transform();
}

}  // namespace

void BuildSalon() {
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Salon", {0, 480}, {1800, 80}, 48);
  game::DressUpSystemCreate3* model = dressup::BuildModel(canvas, dressup::kModelAt);
  model->autoLoad = true;
  // The check finds the controller with `GetComponent` and listens to its change event, so it must
  // sit on the model's own object.
  auto* check = model->gameObject()->AddComponent<game::DressUpFinishCheck>();
  check->targetTypeNames = {"Hair", "Shoe", "Dress"};
  BuildCategories(model, canvas, {"Hair", "Shoe", "Dress"});
  BuildItems(
      model, canvas,
      {{"Hair", {"h1", "h2", "Clear"}}, {"Shoe", {"s1", "Clear"}}, {"Dress", {"d1", "Clear"}}});
  BuildButtons(model, canvas);
  auto* start = model->gameObject()->AddComponent<game::MyGameStart>();
  // The method and the component are named by strings, so the compiler does not notice when either
  // is renamed.
  start->myMessage = game::MyMessage(model->gameObject(), "Play", "DressUpSystemCreate3", nullptr);
}

}  // namespace content

CONTENT_SCENE("Salon", content::order::kDemo, content::BuildSalon);
