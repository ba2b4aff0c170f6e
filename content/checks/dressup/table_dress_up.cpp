/*
 * Builds the table-driven dress-up scene from one list of looks, so that icons, data rows and
 * model parts agree on type and id. BuildTableDressUp registers the templates, then the data
 * tables that load them, and after that lays out the stage, the model, the two grids and the next
 * button. The grid managers receive the tables, and the controller on the root receives the
 * empty-space button and the next button. The order of these calls matters twice: tables need
 * their templates, and objects built later lie in front of earlier siblings.
 */
#include "content/checks/dressup/table_dress_up.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "dressup/table/table_dress_up_data.h"
#include "foundation/data/display_savers.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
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
using game::DressType;

namespace {

const Color kPanel{1, 0.94f, 0.96f, 1};
constexpr const char* kPrefix = "TableDressUp/";

// One item: its layer of the model and its picture (the icon shows the same picture).
struct Look {
  // Type and id together identify a look. Ids restart at 0 for each type, so an id alone is
  // ambiguous.
  DressType type;
  int id;
  dressup::Layer layer;
  const char* picture;
  bool reveal = false;  // a surface rubbed into view
};

// Each row yields an icon template, an entry in the "Data" table and a model part. A new row also
// needs its id in the "Items" table in RegisterAssets, which is written by hand. Row order counts
// too: the first row of a type supplies its category picture.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {DressType::Hair, 0, dressup::kHairLayer, "salon/hair_1"},
      {DressType::Hair, 1, dressup::kHairLayer, "salon/hair_2"},
      {DressType::Hair, 2, dressup::kHairLayer, "salon/hair_4", true},
      {DressType::Shoe, 0, dressup::kShoeLayer, "salon/shoe_1"},
      {DressType::Shoe, 1, dressup::kShoeLayer, "salon/shoe_2"},
      {DressType::Necklace, 0, dressup::kNecklaceLayer, "salon/necklace_1"},
      {DressType::Necklace, 1, dressup::kNecklaceLayer, "salon/necklace_2"},
  };
  return looks;
}

// The result becomes part of template paths and object names. A further type needs its own case,
// or it would share the paths of Necklace.
const char* TypeName(DressType type) {
  switch (type) {
    case DressType::Hair:
      return "Hair";
    case DressType::Shoe:
      return "Shoe";
    default:
      return "Necklace";
  }
}

// Hair with id 2 gives "TableDressUp/Icon_Hair_2". Registration and lookup both go through this
// function, which keeps the two in step.
std::string IconPath(const Look& look) {
  return kPrefix + std::string("Icon_") + TypeName(look.type) + "_" + std::to_string(look.id);
}
std::string CategoryIconPath(DressType type) {
  return kPrefix + std::string("Category_") + TypeName(type);
}
const std::string kCategoryCell = std::string(kPrefix) + "CategoryCell";
const std::string kItemCell = std::string(kPrefix) + "ItemCell";

// An icon of `size` showing `picture` (clear around it, so the cell's card shows).
GameObject* Icon(const char* picture, Vector2 size) {
  // Neither the clear frame nor the picture is a raycast target, so a press on the icon is left to
  // the cell that holds it.
  Image* icon = kit::Image("Icon", nullptr, {0, 0}, size, {1, 1, 1, 0});
  icon->raycastTarget = false;
  // The picture takes 90% of the frame and leaves a margin: a 240 x 140 icon shows it at 216 x
  // 126.
  art::Show(kit::Image("Picture", icon, {0, 0}, size * 0.9f, {1, 1, 1, 0}), picture)
      ->raycastTarget = false;
  return icon->gameObject();
}

void RegisterTemplates(Resources& res) {
  for (const Look& look : Looks())
    res.RegisterTemplate(IconPath(look), [look] { return Icon(look.picture, {240, 140}); });
  for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace}) {
    // The type is captured by value, since the loop variable does not outlive its pass.
    res.RegisterTemplate(CategoryIconPath(type), [type] {
      // The first matching row wins, so the Hair category shows "salon/hair_1".
      for (const Look& look : Looks())
        if (look.type == type) return Icon(look.picture, {200, 160});
      // Reached only for a type without looks; the three types registered here each have at least
      // one.
      return Icon("", {200, 160});
    });
  }
  res.RegisterTemplate(kCategoryCell, [] {
    Image* cell = kit::Image("Category", nullptr, {0, 0}, kTableCategoryCell, {1, 0.85f, 0.6f, 1});
    art::Show(cell, "salon/card_wide")->SetColor({0.99f, 0.82f, 0.88f, 1});
    auto* item = cell->gameObject()->AddComponent<game::Class1GridAdapterItem>();
    item->iconImg = cell;
    // The listener is bound by method name, so renaming BtnClick on the item class means changing
    // this string as well.
    cell->gameObject()->AddComponent<Button>()->onClick.AddSceneListener(item, "BtnClick");
    return cell->gameObject();
  });
  res.RegisterTemplate(kItemCell, [&res] {
    Image* cell = art::Show(kit::Image("Item", nullptr, {0, 0}, kTableItemCell), "salon/card_wide");
    Image* light = art::Show(kit::Image("Light", cell, {0, 0}, kTableItemCell, {1, 0.85f, 0.2f, 1}),
                             "salon/card_wide");
    light->SetColor({1, 0.85f, 0.2f, 1});  // the chosen cell glows yellow
    // The light covers the whole cell and would otherwise be hit in place of the cell's own image.
    light->raycastTarget = false;
    cell->gameObject()->AddComponent<Button>();
    // Gives a layout the cell's size, 280 x 140, as its preferred size.
    auto* size = cell->gameObject()->AddComponent<LayoutElement>();
    size->preferredWidth = kTableItemCell.x;
    size->preferredHeight = kTableItemCell.y;
    auto* item = cell->gameObject()->AddComponent<game::Class2GridAdapterItem>();
    item->selectedLightGO = light->gameObject();
    item->marginX = item->marginY = 8;
    item->effectPrefab = res.LoadTemplate(particles::kJumpPuff);
    return cell->gameObject();
  });
}

template <class T>
std::shared_ptr<T> Asset(Resources& res, const std::string& path,
                         std::function<std::shared_ptr<T>()> make) {
  // An empty result counts as not yet registered. When the scene is built again and the asset is
  // still there, it is reused and the maker is dropped.
  if (!res.Load<T>(path)) res.Register<T>(path, std::move(make));
  return res.Load<T>(path);
}

// The three tables are joined by type and id: "Categories" lists the types, "Items" the ids
// offered for each type, and "Data" the icon for each id. RegisterTemplates must run first,
// because the makers load its icon templates.
void RegisterAssets(Resources& res) {
  Asset<game::DressClass1Data>(res, std::string(kPrefix) + "Categories", [&res] {
    auto rows = std::make_shared<game::DressClass1Data>();
    for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace})
      rows->AddItem({type, res.LoadTemplate(CategoryIconPath(type))});
    return rows;
  });
  Asset<game::DressClass2Data>(res, std::string(kPrefix) + "Items", [] {
    auto rows = std::make_shared<game::DressClass2Data>();
    // These ids must exist in Looks under the same type, here the three hair rows 0, 1 and 2.
    rows->AddItem({DressType::Hair, {0, 1, 2}});
    rows->AddItem({DressType::Shoe, {0, 1}});
    rows->AddItem({DressType::Necklace, {0, 1}});
    return rows;
  });
  Asset<game::DressData>(res, std::string(kPrefix) + "Data", [&res] {
    auto data = std::make_shared<game::DressData>();
    for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace}) {
      game::DressDataList list{type, {}};
      // Filtering Looks by type keeps its row order, so Hair gets the entries 0, 1, 2 and Shoe 0,
      // 1.
      for (const Look& look : Looks())
        if (look.type == type)
          list.dressItems.push_back({look.id, res.LoadTemplate(IconPath(look))});
      data->AddItem(std::move(list));
    }
    return data;
  });
}

// The model: the figure, the part holders and the parts (each tagged with its id).
void BuildModel(Component* parent) {
  RectTransform* model = kit::Rect("Model", parent, {0, 0}, dressup::kModelSize);
  auto* manager = model->gameObject()->AddComponent<game::DressModelManager>();
  auto* zoom = model->gameObject()->AddComponent<game::ModelScaleController>();
  zoom->zoomScale = {1.25f, 1.25f, 1};
  zoom->zoomPos = {0, -40, 0};
  zoom->durationTime = 1;
  // The figure comes before the part holders so that it lies behind the parts.
  dressup::Figure(model, {0, 0});
  // This is the stacking order, not the menu order: hair is built last and lies in front of
  // necklace and shoes.
  for (DressType type : {DressType::Necklace, DressType::Shoe, DressType::Hair}) {
    RectTransform* holder = kit::Rect(TypeName(type), model, {0, 0}, dressup::kModelSize);
    manager->entityPaths.push_back({type, holder->transform(), nullptr, nullptr});
    for (const Look& look : Looks()) {
      if (look.type != type) continue;
      const std::string name = std::string(TypeName(type)) + std::to_string(look.id);
      // A reveal look does not hand its picture to the layer; the picture goes to the surface
      // below as the texture to be rubbed in.
      Image* part =
          dressup::LayerPicture(name, holder, look.layer, look.reveal ? "" : look.picture);
      // TypeId holds the look's id within its type, not the DressType. The type follows from the
      // holder the part sits under.
      part->gameObject()->AddComponent<game::DataInt>()->TypeId = look.id;
      if (look.reveal) {
        auto* surface = part->gameObject()->AddComponent<game::ImageChange>();
        // The layer size is cut to whole pixels, and the texture is made from the same two numbers
        // so that surface and picture have equal dimensions.
        surface->width = static_cast<int>(look.layer.size.x);
        surface->height = static_cast<int>(look.layer.size.y);
        surface->originTexture =
            dressup::PixelPicture(look.picture, surface->width, surface->height);
      }
      // Dressed in the first hair at the start.
      part->gameObject()->SetActive(type == DressType::Hair && look.id == 0);
    }
  }
}

void BuildTableDressUp() {
  Resources& res = World::Current().resources();
  RegisterTemplates(res);
  RegisterAssets(res);

  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  RectTransform* root = kit::Stretch("TableDressUp", canvas);
  // Clear and as large as the canvas, it is built before the other children of the root, so they
  // lie in front of it and only presses beside them reach it.
  Button* space = kit::Button("Space", root, {0, 0}, {1920, 1080}, {1, 1, 1, 0});
  kit::Text("Title", root, "Dress up", {0, 480}, {1800, 80}, 48, dressup::kInk);
  BuildModel(root);

  // The view is exactly as high as three category cells with their gaps: 3 x 180 + 2 x 20 = 580.
  ScrollRect* categories = DressUpScrollView("Categories", root, kTableCategoriesAt,
                                             kTableCategoriesSize, {0.97f, 0.66f, 0.77f, 1});
  auto* categoryGrid = categories->gameObject()->AddComponent<game::List1GridAdapter>();
  categoryGrid->cellTemplate = RectOf(res.LoadTemplate(kCategoryCell));
  categoryGrid->spacing = kTableCategorySpacing;
  auto* categoryManager = categories->gameObject()->AddComponent<game::DressClass1Manager>();
  categoryManager->dressClass1Data =
      res.Load<game::DressClass1Data>(std::string(kPrefix) + "Categories");
  categoryManager->gridAdapter = categoryGrid;

  // The extra 40 units leave a margin of 20 on each side of the grid. The panel is 640 high around
  // y = -20, so it ends at -340, above the next button, whose top is at -385.
  Image* panel = kit::Image("ItemPanel", root, kTableItemPanelAt,
                            kTableItemGridSize + Vector2{40, 40}, kPanel);
  panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  auto* items = panel->gameObject()->AddComponent<game::DressClass2Manager>();
  items->dressClass2Data = res.Load<game::DressClass2Data>(std::string(kPrefix) + "Items");
  items->dressData = res.Load<game::DressData>(std::string(kPrefix) + "Data");
  ScrollRect* itemView = DressUpScrollView("ItemGrid", panel, {0, 0}, kTableItemGridSize, kPanel);
  auto* itemGrid = itemView->gameObject()->AddComponent<game::BasicGridAdapter>();
  itemGrid->cellTemplate = RectOf(res.LoadTemplate(kItemCell));
  itemGrid->spacing = kTableItemSpacing;
  items->gridAdapter = itemGrid;
  items->Content = itemView->content.get();

  Button* next =
      dressup::SalonButton("Next", root, "Next", kTableNextAt, {240, 110}, {0.4f, 0.75f, 0.45f, 1});
  next->gameObject()->AddComponent<game::ViewItemDisplay>();

  auto* controller = root->gameObject()->AddComponent<game::DressUpGameController>();
  controller->BGSpaceBtn = space;
  // Finds the ViewItemDisplay added to the button just above, so that step has to come first.
  controller->nextStepBtn = next->GetComponent<game::ViewItemDisplay>();
  auto* start = root->gameObject()->AddComponent<game::MyGameStart>();
  // The message names its target by object, method and component name. The controller therefore
  // has to sit on this root, and renaming it or Play means changing these strings.
  start->myMessage = game::MyMessage(root->gameObject(), "Play", "DressUpGameController", nullptr);
}

}  // namespace

// A scroll view "name" with a clipping viewport and a content rect; vertical.
ScrollRect* DressUpScrollView(const std::string& name, Component* parent, Vector2 at, Vector2 size,
                              Color back) {
  Image* frame = kit::Image(name, parent, at, size, back);
  // The frame is its own viewport: the mask that clips the content sits on the same object as the
  // scroll rect.
  frame->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->content = kit::Rect("Content", frame);
  return scroll;
}

}  // namespace content

// Outside the namespace the builder needs its full name; its unnamed namespace is still visible
// because this is the same source file.
CONTENT_SCENE("TableDressUp", content::order::kDemo, content::BuildTableDressUp);
