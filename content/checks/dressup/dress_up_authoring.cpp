#include "content/checks/dressup/dress_up_authoring.h"

#include <memory>
#include <string>
#include <vector>

#include "content/checks/dressup/table_dress_up.h"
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

REGISTER_COMPONENT(AuthoringPanel, METHOD(Scan), METHOD(Build), METHOD(Prices))

namespace {

const Color kSkin{0.98f, 0.82f, 0.68f, 1};
const Color kPanel{0.93f, 0.9f, 0.98f, 1};
const Color kCard{1, 0.85f, 0.6f, 1};
const Color kInk{0.25f, 0.2f, 0.35f, 1};

struct Piece {
  Vector2 at, size;
  Color colour;
};
const Piece kHairs[] = {{{0, 300}, {180, 70}, {0.45f, 0.25f, 0.1f, 1}},
                        {{0, 270}, {220, 150}, {0.98f, 0.85f, 0.2f, 1}},
                        {{0, 285}, {200, 100}, {0.9f, 0.2f, 0.2f, 1}}};
const Piece kBows[] = {{{85, 330}, {60, 40}, {0.95f, 0.4f, 0.7f, 1}},
                       {{85, 330}, {60, 40}, {0.3f, 0.7f, 0.95f, 1}},
                       {{85, 330}, {60, 40}, {0.4f, 0.85f, 0.4f, 1}}};
const Piece kShoes[] = {{{0, -270}, {170, 40}, {0.85f, 0.1f, 0.15f, 1}},
                        {{0, -270}, {180, 50}, {0.2f, 0.4f, 0.9f, 1}}};

std::shared_ptr<Sprite> Blob(const Color& colour) {
  return kit::MakeSprite(64, 32, [c = Color32::From(colour)](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    return dx * dx * 1.2f + dy * dy < 0.3f ? c : Color32{0, 0, 0, 0};
  });
}

Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size,
               const Color& colour) {
  Image* image = kit::Image(name, parent, at, size);
  image->SetSprite(Blob(colour));
  image->raycastTarget = false;
  return image;
}

// A set of parts "name" over the model, the first shown.
template <std::size_t N>
void PartSet(const std::string& name, Component* parent, const Piece (&pieces)[N]) {
  RectTransform* set = kit::Rect(name, parent, {0, -60}, {400, 700});
  for (std::size_t i = 0; i < N; ++i)
    Picture("Part" + std::to_string(i), set, pieces[i].at, pieces[i].size, pieces[i].colour)
        ->gameObject()
        ->SetActive(i == 0);
}

// The icons of a type "name": one card per piece, in a row.
template <std::size_t N>
void IconSet(const std::string& name, Component* parent, Vector2 at, const Piece (&pieces)[N]) {
  RectTransform* set = kit::Rect(name, parent, at, {N * 120.0f, 100});
  for (std::size_t i = 0; i < N; ++i) {
    Image* card = kit::Image("Icon" + std::to_string(i), set, {(i - (N - 1) / 2.0f) * 120, 0},
                             {110, 100}, {1, 1, 1, 0});
    card->raycastTarget = false;
    Picture("Picture", card, {0, 0}, {100, 60}, pieces[i].colour);
  }
}

// A category picture: a card with a picture and the type's word.
void CategoryPicture(const std::string& name, Component* parent, Vector2 at, const Color& colour,
                     const std::string& word) {
  Image* card = kit::Image(name, parent, at, {200, 160}, kCard);
  Picture("Picture", card, {0, 20}, {120, 70}, colour);
  kit::Text("Label", card, word, {0, -50}, {200, 50}, 34, kInk)->raycastTarget = false;
}

// A rect stretched over its parent with an image.
Image* Fill(const std::string& name, Component* parent, float inset, Color colour) {
  RectTransform* rect = kit::Stretch(name, parent, inset);
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(colour);
  image->raycastTarget = false;
  return image;
}

GameObject* BuildClass2Grid() {
  Image* panel = kit::Image("Class2Grid", nullptr, {0, 0}, {340, 640}, kPanel);
  panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  auto* manager = panel->gameObject()->AddComponent<game::DressClass2Manager>();
  ScrollRect* view = DressUpScrollView("ItemGrid", panel, {0, 0}, {300, 600}, kPanel);
  auto* grid = view->gameObject()->AddComponent<game::BasicGridAdapter>();
  grid->spacing = 16;
  // The cell template, kept off: the grid copies it into the content.
  Image* cell = kit::Image("Cell", panel, {0, 0}, {280, 100}, {1, 1, 1, 1});
  Image* light = Fill("Light", cell, 0, {1, 0.85f, 0.2f, 1});
  Fill("Inner", light, 8, {1, 1, 1, 1});
  cell->gameObject()->AddComponent<Button>();
  auto* size = cell->gameObject()->AddComponent<LayoutElement>();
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
  cell->gameObject()->AddComponent<Button>()->onClick.AddSceneListener(item, "BtnClick");
  cell->gameObject()->SetActive(false);
  grid->cellTemplate = cell->rectTransform();
  view->gameObject()->AddComponent<game::DressClass1Manager>()->gridAdapter = grid;
  return back->gameObject();
}

GameObject* BuildClass1Btn() {
  Image* button = kit::Image("Class1Btn", nullptr, {0, 0}, {200, 160}, kCard);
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
  GameObject* go = kit::Rect("PriceList", parent)->gameObject();
  go->SetActive(false);
  auto* list = go->AddComponent<game::DressUpSystemCreate3>();
  for (const auto& [type, item] : std::vector<std::pair<std::string, std::string>>{
           {"Hair", "h1"}, {"Hair", "h2"}, {"Hair", "h3"}, {"Shoe", "s1"}, {"Shoe", "s2"}}) {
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
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Dress-up authoring", {0, 490}, {1800, 70}, 44);

  RectTransform* root = kit::Stretch("Authoring", canvas);
  auto* creator = root->gameObject()->AddComponent<game::DressUpSystemCreate>();
  CategoryPicture("Class1_头发", root, kAuthoringHairPictureAt, kHairs[0].colour, "头发");
  CategoryPicture("Class1_鞋", root, kAuthoringShoePictureAt, kShoes[0].colour, "鞋");
  kit::Image("Body", root, {0, -80}, {140, 560}, kSkin)->raycastTarget = false;
  Image* head = kit::Image("Head", root, {0, 170}, {150, 150}, kSkin);
  head->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  head->raycastTarget = false;
  PartSet("Entity1_鞋", root, kShoes);
  PartSet("Entity1_头发", root, kHairs);
  PartSet("Entity2_头发", root, kBows);
  kit::Text("Sources", root, "icons", {-560, -440}, {160, 50}, 30);
  IconSet("Class2_头发", root, {-260, -440}, kHairs);
  IconSet("Class2_鞋", root, {160, -440}, kShoes);

  auto* panel = canvas->gameObject()->AddComponent<AuthoringPanel>();
  panel->creator = creator;
  panel->label =
      kit::Text("Packages", canvas, "Scan to find the packages", {-620, -250}, {600, 200}, 26);
  auto* prices = canvas->gameObject()->AddComponent<game::ItemInfo2CSV>();
  prices->dressUpSystemCreates = {PriceList(canvas)};
  prices->itemInfoList = {{"Hair", 100, 200}, {"Shoe", 50, 51}};
  panel->prices = prices;
  for (const auto& [name, at] :
       std::vector<std::pair<std::string, Vector2>>{{"Scan", kAuthoringScanAt},
                                                    {"Build", kAuthoringBuildAt},
                                                    {"Prices", kAuthoringPricesAt}})
    demo::LabelledButton(name, canvas, name, at, {220, 90}, {0.4f, 0.6f, 0.9f, 1})
        ->onClick.AddSceneListener(panel, name);
}

}  // namespace

// --- AuthoringPanel

void AuthoringPanel::Scan() {
  if (!creator) return;
  creator->SetFilePath();
  creator->CreateData();
  std::string text = "Categories:";
  for (const auto& package : creator->typePackageList)
    text += " " + std::string(game::DressTypeName(package.dressType));
  for (const auto& package : creator->PackageList) {
    text += "\n" + std::string(game::DressTypeName(package.dressType)) + ":";
    for (const auto* set : {&package.iconPackage, &package.prefab1Package, &package.prefab2Package,
                            &package.prefab3Package})
      if (*set) text += " " + (*set)->gameObject()->name();
  }
  Show(text);
}

void AuthoringPanel::Build() {
  if (!creator) return;
  creator->AddUI();
  creator->SetDefaultModel();
  // The item grid comes at the builder's centre; it belongs at the right.
  if (Transform* grid = creator->transform()->Find("Class2Grid"))
    RectOf(grid->gameObject())->SetAnchoredPosition(kAuthoringGridAt);
}

void AuthoringPanel::Prices() {
  if (!prices) return;
  prices->ToCsv();
  Show((label ? label->text() : std::string()) + "\nPrices: " + game::ItemInfo2CSV::kFilePath);
}

void AuthoringPanel::Show(const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace content

CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass2Grid, content::BuildClass2Grid);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass1Grid, content::BuildClass1Grid);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass1Btn, content::BuildClass1Btn);
CONTENT_TEMPLATE(game::DressUpSystemCreate::kClass2Btn, content::BuildClass2Btn);
CONTENT_SCENE("DressUpAuthoring", content::order::kDemo, content::BuildDressUpAuthoring);
