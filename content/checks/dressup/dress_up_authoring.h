// The scene "DressUpAuthoring": the dress-up authoring tools (dressup/table/dress_up_authoring.h)
// on a model hierarchy named by convention, under the root "Authoring" carrying a
// `DressUpSystemCreate`:
//   "Class1_头发", "Class1_鞋"    category pictures (left)
//   "Class2_头发" (3 icons), "Class2_鞋" (2 icons)   the item icons (bottom strip)
//   "Entity1_头发" (3 hairs), "Entity2_头发" (3 bows), "Entity1_鞋" (2 shoes)   the model's parts
// Buttons "Scan" (`SetFilePath`, `CreateData`), "Build" (`AddUI`, `SetDefaultModel`, the item
// grid moved to the right) and "Prices" (an `ItemInfo2CSV` over a controller listing Hair h1-h3
// at 100-199 and Shoe s1, s2 at 50), and a text listing the packages found.
//
// Also the templates the builder loads: "DressUp/Class1Grid", "DressUp/Class1Btn",
// "DressUp/Class2Grid" (an item panel over a grid, hidden until a category opens) and
// "DressUp/Class2Btn".
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace game {
class DressUpSystemCreate;
class ItemInfo2CSV;
}  // namespace game

namespace content {

inline constexpr platform::Vector2 kAuthoringScanAt{-300, 400};
inline constexpr platform::Vector2 kAuthoringBuildAt{0, 400};
inline constexpr platform::Vector2 kAuthoringPricesAt{300, 400};
inline constexpr platform::Vector2 kAuthoringHairPictureAt{-760, 200};
inline constexpr platform::Vector2 kAuthoringShoePictureAt{-760, -10};
inline constexpr platform::Vector2 kAuthoringGridAt{680, -20};
inline constexpr platform::Vector2 kAuthoringModelAt{0, -60};  // the model's frame

// The scene's buttons: each runs the builder's steps and shows what they made.
class AuthoringPanel : public platform::Behaviour {
  COMPONENT(AuthoringPanel, platform::Behaviour)
 public:
  platform::Ref<game::DressUpSystemCreate> creator;
  platform::Ref<game::ItemInfo2CSV> prices;
  platform::Ref<platform::Text> label;

  void Scan();
  void Build();
  void Prices();

 private:
  void Show(const std::string& text);
};

}  // namespace content
