/*
 * Builds the parts of the dressing salon: the model with its wearable layers, the cards and
 * buttons that choose them, and textures rasterised from the same art. A DressUpDataItem with a
 * type and an item name sits on worn parts and on item buttons alike, and that pair is what ties a
 * button to its part. ItemPicture turns the pair into a picture name for both sides, so a new type
 * needs a case there. BuildModel goes through PartParent and Part, while the category and item
 * buttons go through PictureCard.
 */
#include "content/kits/dressup/dress_up_kit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "content/art.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create3.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/image/svg_image.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::dressup {

using namespace platform;

namespace {

const Color kSkin{0.96f, 0.79f, 0.63f, 1};
const Color kCard{1, 0.96f, 0.87f, 1};
const Color kCategory{0.99f, 0.82f, 0.88f, 1};

game::DressUpDataItem* Part(game::DressUpSystemCreate3* model, Component* parent,
                            const std::string& type, const std::string& item, const Layer& layer,
                            bool shown) {
  // A "clear" part gets no picture and stays invisible, while ItemPicture still gives its button
  // one to show.
  const std::string picture = item == "clear" ? std::string() : ItemPicture(type, item);
  Image* image = LayerPicture(type + "_" + item, parent, layer, picture);
  game::DressUpDataItem* data = WornPart(image, model->gameObject(), type, item, shown);
  // The model finds its parts through this list, so a part made without this step would be unknown
  // to it.
  model->entityDataList.push_back(data);
  return data;
}

CanvasGroup* PartParent(game::DressUpSystemCreate3* model, Component* body,
                        const std::string& type) {
  // One group per type, as large as the model, so a layer's position means the same in each of
  // them.
  CanvasGroup* group = kit::Group("P_" + type, body, {0, 0}, kModelSize);
  model->entityParentList.push_back(group->transform());
  return group;
}

// The number an item's name ends in ("h2" 2, "Bow_0" 0), or -1.
int TrailingNumber(std::string_view item) {
  // Walks back over the digits at the end: "h12" stops after the "h" and gives 12, while "h" or an
  // empty name gives -1. The cast is needed because isdigit is undefined for negative char values.
  // The number must fit an int, or stoi throws.
  std::size_t at = item.size();
  while (at > 0 && std::isdigit(static_cast<unsigned char>(item[at - 1]))) --at;
  return at == item.size() ? -1 : std::stoi(std::string(item.substr(at)));
}

}  // namespace

Image* Backdrop(Component* canvas) {
  RectTransform* room = kit::Stretch("Salon", canvas);
  Image* image = room->gameObject()->AddComponent<Image>();
  // The room fills the canvas, so as a touch target it would be hit wherever nothing else is.
  image->raycastTarget = false;
  return art::Show(image, "salon/backdrop");
}

Image* LayerPicture(const std::string& name, Component* parent, const Layer& layer,
                    std::string_view picture) {
  // Starts fully transparent, so a layer with an empty picture name exists as an object but shows
  // nothing.
  Image* image = kit::Image(name, parent, layer.at, layer.size, {1, 1, 1, 0});
  image->raycastTarget = false;
  if (!picture.empty()) art::Show(image, picture);
  return image;
}

Image* Figure(Component* parent, Vector2 at) {
  Image* body = art::Show(kit::Image("Body", parent, at, kModelSize, kSkin), "salon/model_body");
  body->raycastTarget = false;
  // Head and eyes are children of the body and made before BuildModel adds the clothes and hair to
  // it, so those are drawn over them.
  LayerPicture("Head", body, kHeadLayer, "salon/model_head");
  LayerPicture("Eyes", body, kEyesLayer, "salon/model_eyes");
  return body;
}

namespace {

// As art::Picture and the platform's sprites do: no file leaves the canvas clear, a broken one
// shows the checker.
std::shared_ptr<Texture2D> Rasterised(std::string_view name, std::string_view svg, int w, int h) {
  if (svg.empty()) {
    // A missing picture is a warning and a broken one an error, so the log tells the two apart.
    Log::Warning("art: no picture \"" + std::string(name) + "\"");
    auto empty = Texture2D::Create(w, h);
    empty->Fill({0, 0, 0, 0});
    return empty;
  }
  auto picture = SvgImage::Rasterise(svg, w, h);
  if (picture) return *picture;
  Log::Error("SvgImage: the picture \"" + std::string(name) +
             "\" does not rasterise: " + picture.error());
  return SvgImage::Fallback(w, h);
}

}  // namespace

std::shared_ptr<Texture2D> PixelPicture(std::string_view name, int w, int h) {
  return Rasterised(name, art::Svg(name), w, h);
}

std::shared_ptr<Texture2D> PixelPicture(std::string_view name, int w, int h, Color32 skin) {
  // A copy, because the colours are replaced in the text and the stored art must stay as it is.
  std::string svg(art::Svg(name));
  // Exactly room for "#", six hex digits and the closing zero. A skin of 240, 200, 160 gives
  // "#f0c8a0"; alpha is not used.
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", skin.r, skin.g, skin.b);
  // The search goes on 7 characters further, past the colour just written. Starting again at the
  // same place would never end for a skin equal to the one in the pictures. The match is by exact
  // text, so a skin area spelled another way keeps its colour.
  for (std::size_t at = svg.find(kSkinInPictures); at != std::string::npos;
       at = svg.find(kSkinInPictures, at + 7))
    svg.replace(at, kSkinInPictures.size(), colour);
  return Rasterised(name, svg, w, h);
}

game::DressUpSystemCreate3* BuildModel(Component* parent, Vector2 at) {
  RectTransform* root = kit::Rect("Model", parent, at, kModelSize);
  auto* model = root->gameObject()->AddComponent<game::DressUpSystemCreate3>();
  Image* body = Figure(root, {0, 0});

  // The order of these calls is the drawing order: the top lies over the dress, and the hair over
  // them all.
  CanvasGroup* dress = PartParent(model, body, "Dress");
  CanvasGroup* top = PartParent(model, body, "Top");
  CanvasGroup* shoe = PartParent(model, body, "Shoe");
  CanvasGroup* hair = PartParent(model, body, "Hair");
  // The comparison goes through string_view to compare the text; two plain char pointers would
  // compare addresses. The model starts with h1 on.
  for (const char* item : {"h1", "h2", "h3", "h4"})
    Part(model, hair, "Hair", item, kHairLayer, item == std::string_view("h1"));
  // Wearing "clear" means wearing a part with nothing to see, so taking the hair off works like
  // any other choice.
  Part(model, hair, "Hair", "clear", {kHairLayer.at, {1, 1}}, false);
  for (const char* item : {"s1", "s2", "s3"}) Part(model, shoe, "Shoe", item, kShoeLayer, false);
  for (const char* item : {"d1", "d2"}) Part(model, dress, "Dress", item, kDressLayer, false);
  Part(model, top, "Top", "t1", kTopLayer, true);
  Part(model, top, "Top", "t2", kTopLayer, false);
  // Sets Dress against Top. The starting outfit already fits this, with t1 shown and both dresses
  // off.
  model->MEList = {{{"Dress"}, {"Top"}}};
  return model;
}

Button* SalonButton(const std::string& name, Component* parent, const std::string& label,
                    Vector2 pos, Vector2 size, Color colour) {
  Button* button = kit::Button(name, parent, pos, size, colour);
  if (Image* face = button->GetComponent<Image>()) {
    const float aspect = size.x / size.y;
    // Wide buttons take the slim picture: 240 x 100 is 2.4 and gets it, 220 x 100 is 2.2 and does
    // not. The colour is set after the picture, so the tint holds whatever Show does to it.
    art::Show(face, aspect > 2.3f ? "ui/button_slim" : "ui/button")->SetColor(colour);
  }
  // The label keeps 8 units free at each side and 5 above and below; an empty label makes no text
  // object.
  if (!label.empty()) kit::Text("Label", button, label, {0, 0}, {size.x - 16, size.y - 10}, 40);
  return button;
}

Image* PictureCard(const std::string& name, Component* parent, std::string_view picture,
                   Vector2 pos, Vector2 size, bool button) {
  // Either way the caller gets the card's Image. ItemButton relies on the button form, as it takes
  // the Button back from that image.
  Image* card = button ? kit::Button(name, parent, pos, size, kCard)->GetComponent<Image>()
                       : kit::Image(name, parent, pos, size, kCard);
  // A 220 x 100 card counts as wide, since 220 is more than 150; a square one does not.
  const bool wide = size.x > size.y * 1.5f;
  art::Show(card, wide ? "salon/card_wide" : "salon/card");
  // The margin is 12 % of the shorter side: on a 220 x 100 card 12 units, which leaves 196 x 76
  // for the picture.
  const float inset = std::min(size.x, size.y) * 0.12f;
  Image* icon =
      kit::Image("Picture", card, {0, 0}, size - Vector2{2 * inset, 2 * inset}, {1, 1, 1, 0});
  icon->raycastTarget = false;
  if (!picture.empty()) art::Show(icon, picture);
  return card;
}

std::string ItemPicture(std::string_view type, std::string_view item) {
  std::string lower(item);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Tested before the type, so "clear" looks the same for each type and needs no number.
  if (lower == "clear") return "salon/clear";
  // This type uses the whole name in lower case, so "A1" gives "salon/paint_a1".
  if (type == "yanying") return "salon/paint_" + lower;
  // From here on just the number counts: "h2" and "2" both give "salon/hair_2" for Hair. A name
  // without one, or a type not listed below, gives an empty string, which leaves the card's
  // picture clear.
  const int n = TrailingNumber(item);
  if (n < 0) return {};
  if (type == "Hair") return "salon/hair_" + std::to_string(n);
  if (type == "Shoe") return "salon/shoe_" + std::to_string(n);
  if (type == "Dress") return "salon/dress_" + std::to_string(n);
  if (type == "Top") return "salon/top_" + std::to_string(n);
  if (type == "Hat") return "salon/hat_" + std::to_string(n);
  if (type == "Bow") return "salon/bow_" + std::to_string(n + 1);  // the bows count from 0
  return {};
}

game::DressUpDataItem* WornPart(Image* image, GameObject* model, const std::string& type,
                                const std::string& item, bool shown) {
  auto* data = image->gameObject()->AddComponent<game::DressUpDataItem>();
  data->dressUpLayer = game::DressUpLayer::Entity;
  data->typeName = type;
  data->itemName = item;
  image->gameObject()->AddComponent<game::DressUpEntityCtrl>()->modelManager = model;
  // Switched last, when the record and the controller are in place. A part that is not shown stays
  // in the model's list as an inactive object.
  image->gameObject()->SetActive(shown);
  return data;
}

game::DressUpDataItem* CategoryButton(Component* parent, const std::string& type, Vector2 pos,
                                      GameObject* model) {
  // Item "1" stands for the whole type on its category card.
  Image* card = PictureCard("Class_" + type, parent, ItemPicture(type, "1"), pos, {220, 100});
  // Tints the card's face; the picture is a child with its own colour.
  card->SetColor(kCategory);
  auto* data = card->gameObject()->AddComponent<game::DressUpDataItem>();
  // The record has no item name, because the button chooses a type and not a piece.
  data->typeName = type;
  card->gameObject()->AddComponent<game::DragDirectionCheckBtn>()->checkVertical = true;
  card->gameObject()->AddComponent<game::DressUpClass1BtnClick>()->modelManager = model;
  return data;
}

game::DressUpDataItem* ItemButtonFor(Component* parent, const std::string& type,
                                     const std::string& item, Vector2 pos, GameObject* model) {
  Button* button = ItemButton(parent, type, item, pos);
  // This is the difference from ItemButton, whose buttons carry a record but no click handler for
  // a model.
  button->gameObject()->AddComponent<game::DressUpClass2BtnClick>()->modelManager = model;
  return button->GetComponent<game::DressUpDataItem>();
}

Button* ItemButton(Component* parent, const std::string& type, const std::string& item, Vector2 pos,
                   Vector2 size, std::string_view picture) {
  // A picture passed in replaces the one that type and item would give.
  const std::string look = picture.empty() ? ItemPicture(type, item) : std::string(picture);
  Image* card = PictureCard("Item_" + type + "_" + item, parent, look, pos, size);
  auto* data = card->gameObject()->AddComponent<game::DressUpDataItem>();
  data->dressUpLayer = game::DressUpLayer::Class2;
  data->typeName = type;
  data->itemName = item;
  return card->GetComponent<Button>();
}

}  // namespace content::dressup
