#include "content/kits/dressup/dress_up_kit.h"

#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create3.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content::dressup {

using namespace platform;

namespace {

const Color kSkin{0.98f, 0.82f, 0.68f, 1};

game::DressUpDataItem* Part(game::DressUpSystemCreate3* model, Component* parent,
                            const std::string& type, const std::string& item, Vector2 pos,
                            Vector2 size, Color colour, bool shown) {
  Image* image = kit::Image(type + "_" + item, parent, pos, size, colour);
  game::DressUpDataItem* data = WornPart(image, model->gameObject(), type, item, shown);
  model->entityDataList.push_back(data);
  return data;
}

CanvasGroup* PartParent(game::DressUpSystemCreate3* model, Component* body,
                        const std::string& type) {
  CanvasGroup* group = kit::Group("P_" + type, body, {0, 0}, {240, 600});
  model->entityParentList.push_back(group->transform());
  return group;
}

}  // namespace

game::DressUpSystemCreate3* BuildModel(Component* parent, Vector2 at) {
  RectTransform* root = kit::Rect("Model", parent, at, {400, 700});
  auto* model = root->gameObject()->AddComponent<game::DressUpSystemCreate3>();
  Image* body = kit::Image("Body", root, {0, 0}, {120, 560}, kSkin);
  kit::Image("Head", body, {0, 230}, {150, 150}, kSkin)
      ->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));

  CanvasGroup* dress = PartParent(model, body, "Dress");
  CanvasGroup* top = PartParent(model, body, "Top");
  CanvasGroup* shoe = PartParent(model, body, "Shoe");
  CanvasGroup* hair = PartParent(model, body, "Hair");
  Part(model, hair, "Hair", "h1", {0, 300}, {180, 70}, {0.45f, 0.25f, 0.1f, 1}, true);
  Part(model, hair, "Hair", "h2", {0, 290}, {210, 110}, {0.98f, 0.85f, 0.2f, 1}, false);
  Part(model, hair, "Hair", "clear", {0, 300}, {1, 1}, {0, 0, 0, 0}, false);
  Part(model, shoe, "Shoe", "s1", {0, -270}, {170, 40}, {0.85f, 0.1f, 0.15f, 1}, false);
  Part(model, dress, "Dress", "d1", {0, -20}, {240, 360}, {0.95f, 0.45f, 0.7f, 1}, false);
  Part(model, top, "Top", "t1", {0, 60}, {200, 200}, {0.2f, 0.45f, 0.9f, 1}, true);
  model->MEList = {{{"Dress"}, {"Top"}}};
  return model;
}

game::DressUpDataItem* WornPart(Image* image, GameObject* model, const std::string& type,
                                const std::string& item, bool shown) {
  auto* data = image->gameObject()->AddComponent<game::DressUpDataItem>();
  data->dressUpLayer = game::DressUpLayer::Entity;
  data->typeName = type;
  data->itemName = item;
  image->gameObject()->AddComponent<game::DressUpEntityCtrl>()->modelManager = model;
  image->gameObject()->SetActive(shown);
  return data;
}

game::DressUpDataItem* CategoryButton(Component* parent, const std::string& type, Vector2 pos,
                                      GameObject* model) {
  Button* button =
      demo::LabelledButton("Class_" + type, parent, type, pos, {220, 100}, {0.85f, 0.55f, 0.3f, 1});
  auto* data = button->gameObject()->AddComponent<game::DressUpDataItem>();
  data->typeName = type;
  button->gameObject()->AddComponent<game::DragDirectionCheckBtn>()->checkVertical = true;
  button->gameObject()->AddComponent<game::DressUpClass1BtnClick>()->modelManager = model;
  return data;
}

game::DressUpDataItem* ItemButtonFor(Component* parent, const std::string& type,
                                     const std::string& item, Vector2 pos, GameObject* model) {
  Button* button = ItemButton(parent, type, item, pos);
  button->gameObject()->AddComponent<game::DressUpClass2BtnClick>()->modelManager = model;
  return button->GetComponent<game::DressUpDataItem>();
}

Button* ItemButton(Component* parent, const std::string& type, const std::string& item,
                   Vector2 pos) {
  Button* button = demo::LabelledButton("Item_" + type + "_" + item, parent, item, pos, {180, 90},
                                        {0.55f, 0.6f, 0.85f, 1});
  auto* data = button->gameObject()->AddComponent<game::DressUpDataItem>();
  data->dressUpLayer = game::DressUpLayer::Class2;
  data->typeName = type;
  data->itemName = item;
  return button;
}

}  // namespace content::dressup
