/*
 * Sets the dress-up authoring tools to work on a small model whose object names follow their
 * convention, and supplies the four templates those tools load. The scene builder lays out
 * category pictures, icons and part sets under one root, which carries the creator.
 * `AuthoringPanel` sits on the canvas and passes button presses on: Scan and Build run steps of
 * that same creator, while Prices uses a separate exporter with its own item list. Results come
 * back to the player as text in one shared label.
 */
#include "content/checks/dressup/dress_up_authoring.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/checks/dressup/table_dress_up.h"
#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "dressup/table/dress_up_authoring.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// The scene's buttons call these by name, so a method renamed here must be renamed in the button
// list of `BuildDressUpAuthoring` too. `Show` is called directly and needs no entry.
REGISTER_COMPONENT(AuthoringPanel, METHOD(Scan), METHOD(Build), METHOD(Prices))

namespace {

const Color kPanel{1, 0.94f, 0.96f, 1};
const Color kCard{0.99f, 0.82f, 0.88f, 1};

// A piece of the model: its layer and its picture.
struct Piece {
  dressup::Layer layer;
  const char* picture;
};
// The first entry of a table has a double role: it is the part shown at start and, for hairs and
// shoes, the category's picture. The table's length sets how many parts and icons are built.
const Piece kHairs[] = {{dressup::kHairLayer, "salon/hair_1"},
                        {dressup::kHairLayer, "salon/hair_2"},
                        {dressup::kHairLayer, "salon/hair_3"}};
const Piece kBows[] = {{dressup::kBowLayer, "salon/bow_1"},
                       {dressup::kBowLayer, "salon/bow_2"},
                       {dressup::kBowLayer, "salon/bow_3"}};
const Piece kShoes[] = {{dressup::kShoeLayer, "salon/shoe_1"},
                        {dressup::kShoeLayer, "salon/shoe_2"}};

// A set of parts "name" over the model (the model's frame), the first shown.
template <std::size_t N>
void PartSet(const std::string& name, Component* parent, const Piece (&pieces)[N]) {
  // Takes the frame of the model itself, so the sets lie on one another and on the figure without
  // offsets of their own.
  RectTransform* set = kit::Rect(name, parent, kAuthoringModelAt, dressup::kModelSize);
  for (std::size_t i = 0; i < N; ++i)
    dressup::LayerPicture("Part" + std::to_string(i), set, pieces[i].layer, pieces[i].picture)
        ->gameObject()
        ->SetActive(i == 0);
}

// The icons of a type "name": one card per piece, in a row.
template <std::size_t N>
void IconSet(const std::string& name, Component* parent, Vector2 at, const Piece (&pieces)[N]) {
  RectTransform* set = kit::Rect(name, parent, at, {N * 120.0f, 100});
  for (std::size_t i = 0; i < N; ++i) {
    // Centres the row on the set: three icons stand at -120, 0 and 120, two at -60 and 60.
    // Subtracting a float keeps the unsigned index from wrapping below zero.
    Image* card = kit::Image("Icon" + std::to_string(i), set, {(i - (N - 1) / 2.0f) * 120, 0},
                             {110, 100}, {1, 1, 1, 0});
    card->raycastTarget = false;
    art::Show(kit::Image("Picture", card, {0, 0}, {100, 80}, {1, 1, 1, 0}), pieces[i].picture)
        ->raycastTarget = false;
  }
}

// A category picture: a card with a picture and the type's word.
void CategoryPicture(const std::string& name, Component* parent, Vector2 at, const char* picture,
                     const std::string& word) {
  Image* card = art::Show(kit::Image(name, parent, at, {200, 160}), "salon/card");
  card->SetColor(kCard);
  // Picture and label give up touches, so a press anywhere on the card reaches the card.
  art::Show(kit::Image("Picture", card, {0, 20}, {120, 90}, {1, 1, 1, 0}), picture)->raycastTarget =
      false;
  kit::Text("Label", card, word, {0, -50}, {200, 50}, 34, dressup::kInk)->raycastTarget = false;
}

// A rect stretched over its parent with an image.
Image* Fill(const std::string& name, Component* parent, float inset, Color colour) {
  RectTransform* rect = kit::Stretch(name, parent, inset);
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(colour);
  image->raycastTarget = false;
  return image;
}

// Made without a parent, as a template; the panel carries the manager and the view, the scroll
// view inside it carries the grid.
GameObject* BuildClass2Grid() {
  Image* panel = kit::Image("Class2Grid", nullptr, {0, 0}, {340, 640}, kPanel);
  panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  auto* manager = panel->gameObject()->AddComponent<game::DressClass2Manager>();
  ScrollRect* view = DressUpScrollView("ItemGrid", panel, {0, 0}, {300, 600}, kPanel);
  auto* grid = view->gameObject()->AddComponent<game::BasicGridAdapter>();
  grid->spacing = 16;
  // The cell template, kept off: the grid copies it into the content.
  Image* cell = kit::Image("Cell", panel, {0, 0}, {280, 100}, {1, 1, 1, 1});
  // The inner white is a child of the light and inset by 8, so a 280 x 100 cell shows a yellow rim
  // around 264 x 84 of white. Switching the light off takes both away and leaves the plain cell.
  Image* light = Fill("Light", cell, 0, {1, 0.85f, 0.2f, 1});
  Fill("Inner", light, 8, {1, 1, 1, 1});
  cell->gameObject()->AddComponent<Button>();
  auto* size = cell->gameObject()->AddComponent<LayoutElement>();
  // Repeats the cell's own 280 x 100 for the layout; change the two together.
  size->preferredWidth = 280;
  size->preferredHeight = 100;
  auto* item = cell->gameObject()->AddComponent<game::Class2GridAdapterItem>();
  item->selectedLightGO = light->gameObject();
  item->effectPrefab = World::Current().resources().LoadTemplate(particles::kJumpPuff);
  cell->gameObject()->SetActive(false);
  grid->cellTemplate = cell->rectTransform();
  manager->gridAdapter = grid;
  manager->Content = view->content.get();
  return panel->gameObject();
}

GameObject* BuildClass1Grid() {
  Image* back = kit::Image("Class1Grid", nullptr, {0, 0}, {220, 600}, kPanel);
  ScrollRect* view = DressUpScrollView("CategoryGrid", back, {0, 0}, {220, 600}, kPanel);
  auto* grid = view->gameObject()->AddComponent<game::List1GridAdapter>();
  grid->spacing = 20;
  Image* cell = kit::Image("Cell", back, {0, 0}, {220, 180}, kCard);
  auto* item = cell->gameObject()->AddComponent<game::Class1GridAdapterItem>();
  // The click goes by name to the item on the same cell, so `BtnClick` has to stay a registered
  // method of that item.
  cell->gameObject()->AddComponent<Button>()->onClick.AddSceneListener(item, "BtnClick");
  cell->gameObject()->SetActive(false);
  grid->cellTemplate = cell->rectTransform();
  // Here the manager shares the scroll view's object with the grid, unlike the item panel, whose
  // manager is on the root.
  view->gameObject()->AddComponent<game::DressClass1Manager>()->gridAdapter = grid;
  return back->gameObject();
}

GameObject* BuildClass1Btn() {
  Image* button = kit::Image("Class1Btn", nullptr, {0, 0}, {200, 160}, kCard);
  // The button's own image doubles as the icon, so a picture set on it replaces the card instead
  // of lying over it.
  button->gameObject()->AddComponent<game::Class1Btn>()->iconImg = button;
  return button->gameObject();
}

GameObject* BuildClass2Btn() {
  Image* button = kit::Image("Class2Btn", nullptr, {0, 0}, {120, 100}, {1, 1, 1, 1});
  button->gameObject()->AddComponent<game::Class2Btn>()->iconImg = button;
  return button->gameObject();
}

// The controller whose item buttons the price table lists; kept off, only its list is read.
game::DressUpSystemCreate3* PriceList(Component* parent) {
  // Switched off before the controller is added, so the controller is at no time active in this
  // scene.
  GameObject* go = kit::Rect("PriceList", parent)->gameObject();
  go->SetActive(false);
  auto* list = go->AddComponent<game::DressUpSystemCreate3>();
  for (const auto& [type, item] : std::vector<std::pair<std::string, std::string>>{
           {"Hair", "h1"}, {"Hair", "h2"}, {"Hair", "h3"}, {"Shoe", "s1"}, {"Shoe", "s2"}}) {
    // One child per item, named by type and item as in "Hair_h1"; the list keeps the order of the
    // pairs above.
    auto* record =
        kit::Rect(type + "_" + item, list)->gameObject()->AddComponent<game::DressUpDataItem>();
    record->dressUpLayer = game::DressUpLayer::Class2;
    record->typeName = type;
    record->itemName = item;
    list->class2DataList.push_back(record);
  }
  return list;
}

void BuildDressUpAuthoring() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);

  RectTransform* root = kit::Stretch("Authoring", canvas);
  auto* creator = root->gameObject()->AddComponent<game::DressUpSystemCreate>();
  // The word after the underscore ties a type's objects together: category picture, icons and part
  // sets must spell it alike.
  CategoryPicture("Class1_头发", root, kAuthoringHairPictureAt, kHairs[0].picture, "头发");
  CategoryPicture("Class1_鞋", root, kAuthoringShoePictureAt, kShoes[0].picture, "鞋");
  // Comes before the part sets, so that hair, bows and shoes are drawn over the figure.
  dressup::Figure(root, kAuthoringModelAt);
  PartSet("Entity1_鞋", root, kShoes);
  PartSet("Entity1_头发", root, kHairs);
  PartSet("Entity2_头发", root, kBows);
  // The rows are 360 and 240 wide, so they span -440 to -80 and 40 to 280 and do not touch; a
  // longer table widens its row both ways.
  IconSet("Class2_头发", root, {-260, -440}, kHairs);
  IconSet("Class2_鞋", root, {160, -440}, kShoes);

  // Lives on the canvas, as do the label and buttons, which keeps them out of the hierarchy the
  // creator works on.
  auto* panel = canvas->gameObject()->AddComponent<AuthoringPanel>();
  panel->creator = creator;
  panel->label = kit::Text("Packages", canvas, "Scan to find the packages", {-620, -170},
                           {600, 200}, 26, dressup::kInk);
  auto* prices = canvas->gameObject()->AddComponent<game::ItemInfo2CSV>();
  prices->dressUpSystemCreates = {PriceList(canvas)};
  // The upper bound is exclusive: hair costs 100 to 199, and 50 to 51 leaves 50 as the one price
  // for shoes.
  prices->itemInfoList = {{"Hair", 100, 200}, {"Shoe", 50, 51}};
  panel->prices = prices;
  // One string serves as object name, caption and method to call, so the captions cannot be
  // changed on their own.
  for (const auto& [name, at] :
       std::vector<std::pair<std::string, Vector2>>{{"Scan", kAuthoringScanAt},
                                                    {"Build", kAuthoringBuildAt},
                                                    {"Prices", kAuthoringPricesAt}})
    dressup::SalonButton(name, canvas, name, at, {220, 90}, {0.35f, 0.6f, 0.9f, 1})
        ->onClick.AddSceneListener(panel, name);
}

}  // namespace

// --- AuthoringPanel

void AuthoringPanel::Scan() {
  if (!creator) return;
  // The path is set before the data is created; the lists read below are filled by these two
  // calls.
  creator->SetFilePath();
  creator->CreateData();
  std::string text = "Categories:";
  for (const auto& package : creator->typePackageList)
    text += " " + std::string(game::DressTypeName(package.dressType));
  for (const auto& package : creator->PackageList) {
    text += "\n" + std::string(game::DressTypeName(package.dressType)) + ":";
    // A type need not have all four sets: hair has icons and two part sets here, shoes icons and
    // one, so empty ones are skipped.
    for (const auto* set : {&package.iconPackage, &package.prefab1Package, &package.prefab2Package,
                            &package.prefab3Package})
      if (*set) text += " " + (*set)->gameObject()->name();
  }
  // Replaces the whole label, including price lines added earlier.
  Show(text);
}

void AuthoringPanel::Build() {
  if (!creator) return;
  // The interface is made first, then the default model is put on. The grid is looked up by name
  // afterwards, and if it is not there nothing is moved.
  creator->AddUI();
  creator->SetDefaultModel();
  // The item grid comes at the builder's centre; it belongs at the right.
  if (Transform* grid = creator->transform()->Find("Class2Grid"))
    RectOf(grid->gameObject())->SetAnchoredPosition(kAuthoringGridAt);
}

void AuthoringPanel::Prices() {
  if (!prices) return;
  prices->ToCsv();
  // Appends to the current text so the scan's result stays readable; pressing again adds another
  // line.
  Show((label ? label->text() : std::string()) + "\nPrices: " + game::ItemInfo2CSV::kFilePath);
}

void AuthoringPanel::Show(const std::string& text) {
  // The label is optional: without it the steps still run and simply report nothing.
  if (label) label->SetText(text);
}

}  // namespace content

// The keys are the builder's own constants, so the name it loads and the name registered here
// cannot drift apart.
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass2Grid, content::BuildClass2Grid);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass1Grid, content::BuildClass1Grid);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass1Btn, content::BuildClass1Btn);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass2Btn, content::BuildClass2Btn);
CONTENT_SCENE("DressUpAuthoring", content::order::kDemo, content::BuildDressUpAuthoring);
