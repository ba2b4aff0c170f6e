/*
 * Lays out the dress-up menus that two scenes share and builds the larger of those scenes.
 * BuildSalonMenus creates the buttons and hands back pointers to them; UseSalonMenus then copies
 * these into the fields of whichever controller the scene has. The model must exist before the
 * menus, since each category and item button is given its object. BuildSalon adds the finish
 * check, the finish button and the starting "Play" message around that.
 */
#include "content/game/salon.h"

#include <string>
#include <utility>
#include <vector>

#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "foundation/services/messages.h"
#include "interaction/lists/scroll_list_drags.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// Callers centre the panel one row below kSalonTop, at 250 - 120 = 130, so a first row at +120
// falls on kSalonTop itself.
RectTransform* Panel(const std::string& name, Component* parent, Vector2 at) {
  return kit::Rect(name, parent, at, {260, 420});
}

}  // namespace

// Sets nothing on a controller, so it works with either class. Each name in `types` needs an entry
// of the same name in `items`; the two lists are not compared here.
SalonMenus BuildSalonMenus(Component* canvas, GameObject* model,
                           const std::vector<std::string>& types, const SalonItems& items) {
  SalonMenus menus;
  RectTransform* categories = Panel("Categories", canvas, {kSalonCategoryX, kSalonTop - kSalonRow});
  menus.categories = categories->gameObject()->AddComponent<game::ViewItemDisplay>();
  // Four types give y = 120, 0, -120 and -240, which is 250, 130, 10 and -110 on the canvas.
  float y = kSalonRow;
  for (const std::string& type : types) {
    menus.categoryButtons.push_back(dressup::CategoryButton(categories, type, {0, y}, model));
    y -= kSalonRow;
  }

  RectTransform* list = Panel("Items", canvas, {kSalonItemX, kSalonTop - kSalonRow});
  list->gameObject()->AddComponent<game::ViewItemDisplay>();
  menus.items = list->gameObject()->AddComponent<game::SampleScrollView2>();
  for (const auto& [type, names] : items) {
    // The row starts again at the top for each type, so buttons of different types share the same
    // places. They are all switched off below to keep them from showing on top of each other.
    float row = kSalonRow;
    for (const std::string& item : names) {
      game::DressUpDataItem* button = dressup::ItemButtonFor(list, type, item, {0, row}, model);
      button->gameObject()->SetActive(false);
      menus.itemButtons.push_back(button);
      row -= kSalonRow;
    }
  }

  menus.hideAll = dressup::SalonButton("HideAll", canvas, "Hide", kSalonHideAll, {220, 90},
                                       {0.62f, 0.55f, 0.78f, 1})
                      ->transform();
  menus.menu =
      dressup::SalonButton("Menu", canvas, "Menu", kSalonMenu, {220, 90}, {0.35f, 0.6f, 0.9f, 1});
  menus.menuView = menus.menu->gameObject()->AddComponent<game::ViewItemDisplay>();
  return menus;
}

void BuildSalon() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Salon", {0, 480}, {1800, 80}, 48, dressup::kInk);
  game::DressUpSystemCreate3* model = dressup::BuildModel(canvas, dressup::kModelAt);
  model->autoLoad = true;
  auto* check = model->gameObject()->AddComponent<game::DressUpFinishCheck>();
  // "Top" has a menu but is not a target, so changing it does not count towards finishing.
  check->targetTypeNames = {"Hair", "Shoe", "Dress"};
  // UseSalonMenus appends to the controller's button lists, so call it once per controller; a
  // second call would list the buttons twice.
  UseSalonMenus(model,
                BuildSalonMenus(canvas, model->gameObject(), {"Hair", "Shoe", "Dress", "Top"},
                                {{"Hair", {"h1", "h2", "h3", "h4", "Clear"}},
                                 {"Shoe", {"s1", "s2", "s3", "Clear"}},
                                 {"Dress", {"d1", "d2", "Clear"}},
                                 {"Top", {"t1", "t2", "Clear"}}}));
  // A child of the canvas, so kSalonFinish is used as it stands, with no model offset to subtract.
  Button* finish = dressup::SalonButton("Finish", canvas, "Finish", kSalonFinish, {260, 110},
                                        {0.36f, 0.77f, 0.29f, 1});
  finish->gameObject()->AddComponent<game::ViewItemDisplay>();
  model->finishBtn = finish->transform();
  auto* start = model->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(model->gameObject(), "Play", "DressUpSystemCreate3", nullptr);
}

}  // namespace content

CONTENT_SCENE("Salon", content::order::kDemo, content::BuildSalon);
