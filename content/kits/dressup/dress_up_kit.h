// The dress-up model the salon scenes share and its look: a child figure in layers, each a
// picture of its own in content/resources/art/salon/ so that the controllers can swap each one.
//
// The figure stands in a 400 x 700 frame (centre 0, y up): "Body" fills the frame (neck, arms,
// vest, shorts, legs) and carries "Head" and "Eyes"; every worn part is a picture the size of its
// layer (`kHairLayer`, `kShoeLayer`, ...), so any hair fits any head. `BuildModel` puts four
// worn-part parents ("P_Dress", "P_Top", "P_Shoe", "P_Hair", each a canvas group, drawn in that
// order) under a root carrying the controller. Worn parts: Hair h1 (shown), h2, h3, h4 and
// "clear" (bald); Shoe s1, s2, s3; Dress d1, d2; Top t1 (shown), t2. One rule keeps the dress and
// the top apart.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace platform {
class Button;
class Component;
class GameObject;
class Image;
class Texture2D;
}  // namespace platform

namespace game {
class DressUpDataItem;
class DressUpSystemCreate3;
}  // namespace game

namespace content::dressup {

// A layer of the figure: its centre in the model's frame and its size, the shape of its pictures.
struct Layer {
  platform::Vector2 at, size;
};
inline constexpr platform::Vector2 kModelSize{400, 700};
inline constexpr Layer kHeadLayer{{0, 200}, {200, 200}};
inline constexpr Layer kEyesLayer{{0, 212}, {110, 44}};
inline constexpr Layer kHairLayer{{0, 220}, {260, 260}};
inline constexpr Layer kTopLayer{{0, 30}, {280, 200}};
inline constexpr Layer kDressLayer{{0, -20}, {300, 320}};
inline constexpr Layer kShoeLayer{{0, -318}, {220, 60}};
inline constexpr Layer kBowLayer{{70, 300}, {90, 64}};
inline constexpr Layer kNecklaceLayer{{0, 100}, {120, 70}};

// The ink of texts drawn on the salon's light wall and cards.
inline constexpr platform::Color kInk{0.29f, 0.18f, 0.25f, 1};

// Canvas units: where the model stands.
inline constexpr platform::Vector2 kModelAt{-420, -20};

// The salon's room stretched over `canvas` (first, so everything else is drawn over it).
platform::Image* Backdrop(platform::Component* canvas);

// The bare figure at `at` under `parent`: the body "Body" (the frame's size) with its "Head" and
// "Eyes". Returns the body; parts laid over it are its children, placed in the model's frame.
platform::Image* Figure(platform::Component* parent, platform::Vector2 at);

// A picture "name" of `layer` under `parent` (in the model's frame), not a raycast target.
platform::Image* LayerPicture(const std::string& name, platform::Component* parent,
                              const Layer& layer, std::string_view picture);

// The picture `name` as a texture of exactly w x h pixels, for the canvases a game rubs or
// paints, which work in fixed pixels whatever the screen: transparent if there is no such
// picture (logged as `art::Picture` does).
std::shared_ptr<platform::Texture2D> PixelPicture(std::string_view name, int w, int h);
// The same with the picture's skin (the palette's light skin, `kSkinInPictures`) in `skin`:
// the face a paint brush has coloured.
inline constexpr std::string_view kSkinInPictures = "#f5c9a0";
std::shared_ptr<platform::Texture2D> PixelPicture(std::string_view name, int w, int h,
                                                  platform::Color32 skin);

// The model "Model" under `parent`, its controller with its parts, parents and rule set.
game::DressUpSystemCreate3* BuildModel(platform::Component* parent, platform::Vector2 at);

// A salon button "name": the shared button face tinted `colour` with `label` on it.
platform::Button* SalonButton(const std::string& name, platform::Component* parent,
                              const std::string& label, platform::Vector2 pos,
                              platform::Vector2 size, platform::Color colour);

// A card "name" (the salon's list card) showing `picture` inside it; a button when `button`.
platform::Image* PictureCard(const std::string& name, platform::Component* parent,
                             std::string_view picture, platform::Vector2 pos,
                             platform::Vector2 size, bool button = true);

// The icon of an item of the model's wardrobe: "Hair" "h1" is "salon/hair_1", a clear item
// the empty hanger; an item of a kind the wardrobe does not know keeps its name (no picture).
std::string ItemPicture(std::string_view type, std::string_view item);

// An item button "Item_<type>_<item>": a card with the item's picture (`ItemPicture`, or
// `picture` when given) carrying the item's record.
platform::Button* ItemButton(platform::Component* parent, const std::string& type,
                             const std::string& item, platform::Vector2 pos,
                             platform::Vector2 size = {180, 90}, std::string_view picture = {});

// Makes `image` a worn part of the model on `model` (record, DressUpEntityCtrl), active when
// `shown`; the caller lists it.
game::DressUpDataItem* WornPart(platform::Image* image, platform::GameObject* model,
                                const std::string& type, const std::string& item, bool shown);

// A category button "Class_<type>" in a vertical list (a card with the type's first item's
// picture), opening its type on the model on `model` when pressed (or swiped across the list).
game::DressUpDataItem* CategoryButton(platform::Component* parent, const std::string& type,
                                      platform::Vector2 pos, platform::GameObject* model);

// An item button (`ItemButton`) applying its item on the model on `model` when clicked.
game::DressUpDataItem* ItemButtonFor(platform::Component* parent, const std::string& type,
                                     const std::string& item, platform::Vector2 pos,
                                     platform::GameObject* model);

}  // namespace content::dressup
