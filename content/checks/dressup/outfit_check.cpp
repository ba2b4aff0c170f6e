/*
 * Puts the salon model beside a column of item buttons and a save button, each wired straight to
 * the model. A click runs a small lambda that passes the button's own data item to the model,
 * either to wear it or to clear its type.
 */
#include "content/checks/dressup/outfit_check.h"

#include <string>
#include <utility>
#include <vector>

#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

void BuildOutfitCheck() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Outfit: pick, clear, save", {0, 480}, {1800, 80}, 48, dressup::kInk);
  Ref<game::DressUpSystemCreate3> model = dressup::BuildModel(canvas, dressup::kModelAt);

  // One row per pair, from the top: y runs 330, 220, 110, 0, -110, -220. "Clear" is paired with
  // Hair, so it clears that type alone.
  const std::vector<std::pair<std::string, std::string>> items = {{"Hair", "h1"},    {"Hair", "h2"},
                                                                  {"Hair", "Clear"}, {"Shoe", "s1"},
                                                                  {"Dress", "d1"},   {"Top", "t1"}};
  float y = kOutfitButtonsTop;
  for (const auto& [type, item] : items) {
    Button* button = dressup::ItemButton(canvas, type, item, {kOutfitButtonsX, y});
    Ref<game::DressUpDataItem> data = button->GetComponent<game::DressUpDataItem>();
    const bool clear = data->isClearItem();
    // Captured by value, since the loop's locals are gone by the time a click arrives. The choice
    // between clearing and wearing was made once, at build time.
    button->onClick.AddListener(model.get(), [model, data, clear] {
      if (clear)
        model->ClearType(data.get());
      else
        model->ChangeItem(data.get(), false);
    });
    y -= 110;
  }
  Button* save =
      dressup::SalonButton("Save", canvas, "Save", {kOutfitButtonsX + 260, kOutfitButtonsTop},
                           {180, 90}, {0.36f, 0.77f, 0.29f, 1});
  save->onClick.AddListener(model.get(), [model] { model->SaveData(); });
}

}  // namespace content

CONTENT_SCENE("OutfitCheck", content::order::kDemo, content::BuildOutfitCheck);
