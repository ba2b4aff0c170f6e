// A small dress-up model for the controller's tests: worn parts Hair h1 (shown), h2 and "Clear",
// Shoe s1, Dress d1 and Top t1 (shown) under the parents "P_Hair", "P_Shoe", "P_Dress", "P_Top"
// and "Skirt" (no "_"); two exclusion rules; a make-up canvas "yanying"; a change-effect
// template whose copies are counted under the controller.
#pragma once

#include <string>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create3.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/buttons/item_select_effect.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace test_support {

// Builds a canvas holding one dress-up controller and wires its parts, parents, rules, make-up
// canvas and effect template, so that a test starts from a known outfit. SetUp registers the
// highlight template, then fills the scene in a single Build. The parents come before the parts
// there, because Part() looks its parent up by path. A derived fixture calls this SetUp first and
// then hangs its own objects on canvas and model. Button() adds records after that, and Active()
// and Effects() read the result back.
class DressUpModelTest : public WorldTest {
 protected:
  void SetUp() override {
    world().resources().RegisterTemplate(std::string(game::ItemSelectEffectBG::kTemplate), [] {
      auto* go = platform::GameObject::Create("Highlight");
      go->AddComponent<platform::RectTransform>();
      go->AddComponent<game::ItemSelectEffectBG>();
      return go;
    });
    Build([&] {
      canvas = ui::ScreenCanvas();
      model = ui::Rect("Model", canvas, {0, 0}, {600, 800})
                  ->gameObject()
                  ->AddComponent<game::DressUpSystemCreate3>();
      for (const char* name : {"P_Hair", "P_Shoe", "P_Dress", "P_Top", "Skirt"}) {
        platform::CanvasGroup* group = ui::Group(name, model, {0, 0}, {300, 300});
        model->entityParentList.push_back(group->transform());
      }
      // Hair h1 and Top t1 start active, the other four parts inactive. Each part object is named
      // type_item, for example "Hair_h1".
      h1 = Part("P_Hair", "Hair", "h1", true);
      h2 = Part("P_Hair", "Hair", "h2", false);
      clear = Part("P_Hair", "Hair", "Clear", false);
      s1 = Part("P_Shoe", "Shoe", "s1", false);
      d1 = Part("P_Dress", "Dress", "d1", false);
      t1 = Part("P_Top", "Top", "t1", true);
      // Dress and Top stand on opposite sides of the first rule but on the same side of the
      // second. Skirt is opposite Dress in both.
      model->MEList = {{{"Dress"}, {"Top", "Skirt"}}, {{"Dress", "Top"}, {"Skirt"}}};
      yanying = ui::Rect("yanying", model, {0, 0}, {100, 100})
                    ->gameObject()
                    ->AddComponent<game::ImageChange3>();
      yanying->brushNameArray = {"pink", "blue"};
      yanying->brushSpriteArray = {ui::SolidSprite({255, 150, 200, 255}),
                                   ui::SolidSprite({60, 90, 255, 255})};
      yanying->width = yanying->height = 4;
      yanying->imageCanvas = ui::Image("Face", yanying, {0, 0}, {4, 4});
      yanying->imageCanvas->SetSprite(ui::SolidSprite({230, 200, 180, 255}));
      model->brushChangeList.push_back(yanying);
      effect = platform::GameObject::Create("Effect");
      // The template itself stays inactive and outside the model, so Effects() counts its copies
      // and not the template.
      effect->SetActive(false);
      model->liZiPrefab = effect;
      return model;
    });
  }

  // Needs model to be set and the parent to exist under "Canvas/Model/", since the result of Find
  // is used without a check.
  game::DressUpDataItem* Part(const std::string& parent, const std::string& type,
                              const std::string& item, bool shown) {
    auto* where = platform::GameObject::Find("Canvas/Model/" + parent);
    platform::Image* image = ui::Image(type + "_" + item, where->transform(), {0, 0}, {50, 50});
    auto* data = image->gameObject()->AddComponent<game::DressUpDataItem>();
    data->typeName = type;
    data->itemName = item;
    image->gameObject()->AddComponent<game::DressUpEntityCtrl>()->modelManager =
        model->gameObject();
    image->gameObject()->SetActive(shown);
    model->entityDataList.push_back(data);
    return data;
  }
  // A record on a button of its own, as an item button carries it.
  game::DressUpDataItem* Button(const std::string& type, const std::string& item) {
    // Runs its own Build, so a test can call it after SetUp. The record hangs on the canvas and is
    // not added to entityDataList, so it does not become a part.
    return Build([&] {
      auto* go = ui::Rect("Item_" + type + "_" + item, canvas, {0, 0}, {80, 80})->gameObject();
      auto* data = go->AddComponent<game::DressUpDataItem>();
      data->typeName = type;
      data->itemName = item;
      return data;
    });
  }
  static bool Active(const game::DressUpDataItem* part) { return part->gameObject()->activeSelf(); }
  // Copies of the change-effect template made so far.
  int Effects() {
    int n = 0;
    // Looks at direct children with exactly this name. The count grows over a test, so compare it
    // before and after.
    for (platform::Transform* child : model->transform()->children())
      n += child->gameObject()->name() == "Effect(Clone)";
    return n;
  }

  platform::Canvas* canvas = nullptr;
  game::DressUpSystemCreate3* model = nullptr;
  game::DressUpDataItem *h1 = nullptr, *h2 = nullptr, *clear = nullptr, *s1 = nullptr,
                        *d1 = nullptr, *t1 = nullptr;
  game::ImageChange3* yanying = nullptr;
  platform::GameObject* effect = nullptr;
};

}  // namespace test_support
