#include "content/checks/dressup/table_dress_up.h"

#include <memory>
#include <string>
#include <vector>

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

const Color kSkin{0.98f, 0.82f, 0.68f, 1};
const Color kPanel{0.93f, 0.9f, 0.98f, 1};
constexpr const char* kPrefix = "TableDressUp/";

// One item: how its part looks on the model, and so its icon.
struct Look {
  DressType type;
  int id;
  Vector2 at, size;  // on the model
  Color colour;
  bool chain = false;   // a necklace: a chain with a pendant
  bool reveal = false;  // a surface rubbed into view
};

const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {DressType::Hair, 0, {0, 300}, {180, 70}, {0.45f, 0.25f, 0.1f, 1}},
      {DressType::Hair, 1, {0, 270}, {220, 150}, {0.98f, 0.85f, 0.2f, 1}},
      {DressType::Hair, 2, {0, 290}, {200, 110}, {0.9f, 0.4f, 0.75f, 1}, false, true},
      {DressType::Shoe, 0, {0, -270}, {170, 40}, {0.85f, 0.1f, 0.15f, 1}},
      {DressType::Shoe, 1, {0, -270}, {180, 50}, {0.2f, 0.4f, 0.9f, 1}},
      {DressType::Necklace, 0, {0, 125}, {120, 70}, {1, 0.78f, 0.1f, 1}, true},
      {DressType::Necklace, 1, {0, 130}, {130, 60}, {0.55f, 0.75f, 1, 1}, true},
  };
  return looks;
}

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

std::string IconPath(const Look& look) {
  return kPrefix + std::string("Icon_") + TypeName(look.type) + "_" + std::to_string(look.id);
}
std::string CategoryIconPath(DressType type) {
  return kPrefix + std::string("Category_") + TypeName(type);
}
const std::string kCategoryCell = std::string(kPrefix) + "CategoryCell";
const std::string kItemCell = std::string(kPrefix) + "ItemCell";

// A picture of the part in its colour: a rounded bar, or a chain hanging from the top corners
// with a pendant at the bottom.
std::shared_ptr<Sprite> PartSprite(const Look& look) {
  const Color32 c = Color32::From(look.colour);
  if (look.chain)
    return kit::MakeSprite(64, 40, [c](int x, int y, int w, int h) {
      const float dx = ((x + 0.5f) / w - 0.5f) / 0.45f, dy = ((y + 0.5f) / h - 1) / 0.8f;
      const float r = dx * dx + dy * dy;
      const float px = (x + 0.5f) / w - 0.5f, py = (y + 0.5f) / h - 0.17f;
      const bool pendant = px * px * 2.5f + py * py < 0.02f;
      return (r > 0.72f && r < 1) || pendant ? c : Color32{0, 0, 0, 0};
    });
  return kit::MakeSprite(64, 32, [c](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    return dx * dx * 1.2f + dy * dy < 0.3f ? c : Color32{0, 0, 0, 0};
  });
}

// The reveal surface's picture: stripes of the colour, rubbed into view.
std::shared_ptr<Texture2D> RevealPicture(const Look& look) {
  const int w = static_cast<int>(look.size.x), h = static_cast<int>(look.size.y);
  auto picture = Texture2D::Create(w, h);
  const Color32 c = Color32::From(look.colour);
  const Color32 light{255, 200, 235, 255};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture->SetPixel32(x, y, (x / 20) % 2 ? light : c);
  return picture;
}

void RegisterTemplates(Resources& res) {
  for (const Look& look : Looks()) {
    res.RegisterTemplate(IconPath(look), [look] {
      Image* icon = kit::Image("Icon", nullptr, {0, 0}, {240, 140}, {1, 1, 1, 0});
      Image* part = kit::Image("Picture", icon, {0, 0}, {200, 100});
      part->SetSprite(PartSprite(look));
      part->raycastTarget = false;
      icon->raycastTarget = false;
      return icon->gameObject();
    });
  }
  for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace}) {
    res.RegisterTemplate(CategoryIconPath(type), [type] {
      Image* icon = kit::Image("Icon", nullptr, {0, 0}, {200, 160}, {1, 1, 1, 0});
      icon->raycastTarget = false;
      const Look* first = nullptr;
      for (const Look& look : Looks())
        if (look.type == type && !first) first = &look;
      Image* picture = kit::Image("Picture", icon, {0, 20}, {120, 90});
      picture->SetSprite(PartSprite(*first));
      picture->raycastTarget = false;
      kit::Text("Label", icon, TypeName(type), {0, -55}, {200, 50}, 34, {0.25f, 0.2f, 0.35f, 1})
          ->raycastTarget = false;
      return icon->gameObject();
    });
  }
  res.RegisterTemplate(kCategoryCell, [] {
    Image* cell = kit::Image("Category", nullptr, {0, 0}, kTableCategoryCell, {1, 0.85f, 0.6f, 1});
    auto* item = cell->gameObject()->AddComponent<game::Class1GridAdapterItem>();
    item->iconImg = cell;
    cell->gameObject()->AddComponent<Button>()->onClick.AddSceneListener(item, "BtnClick");
    return cell->gameObject();
  });
  res.RegisterTemplate(kItemCell, [&res] {
    Image* cell = kit::Image("Item", nullptr, {0, 0}, kTableItemCell, {1, 1, 1, 1});
    Image* light = kit::Image("Light", cell, {0, 0}, kTableItemCell, {1, 0.85f, 0.2f, 1});
    light->raycastTarget = false;
    kit::Image("Inner", light, {0, 0}, kTableItemCell - Vector2{16, 16}, {1, 1, 1, 1})
        ->raycastTarget = false;
    cell->gameObject()->AddComponent<Button>();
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
  if (!res.Load<T>(path)) res.Register<T>(path, std::move(make));
  return res.Load<T>(path);
}

void RegisterAssets(Resources& res) {
  Asset<game::DressClass1Data>(res, std::string(kPrefix) + "Categories", [&res] {
    auto rows = std::make_shared<game::DressClass1Data>();
    for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace})
      rows->AddItem({type, res.LoadTemplate(CategoryIconPath(type))});
    return rows;
  });
  Asset<game::DressClass2Data>(res, std::string(kPrefix) + "Items", [] {
    auto rows = std::make_shared<game::DressClass2Data>();
    rows->AddItem({DressType::Hair, {0, 1, 2}});
    rows->AddItem({DressType::Shoe, {0, 1}});
    rows->AddItem({DressType::Necklace, {0, 1}});
    return rows;
  });
  Asset<game::DressData>(res, std::string(kPrefix) + "Data", [&res] {
    auto data = std::make_shared<game::DressData>();
    for (DressType type : {DressType::Hair, DressType::Shoe, DressType::Necklace}) {
      game::DressDataList list{type, {}};
      for (const Look& look : Looks())
        if (look.type == type)
          list.dressItems.push_back({look.id, res.LoadTemplate(IconPath(look))});
      data->AddItem(std::move(list));
    }
    return data;
  });
}

// The model: a body and head, the part holders and the parts (each tagged with its id).
void BuildModel(Component* parent) {
  RectTransform* model = kit::Rect("Model", parent, {0, 0}, {400, 700});
  auto* manager = model->gameObject()->AddComponent<game::DressModelManager>();
  auto* zoom = model->gameObject()->AddComponent<game::ModelScaleController>();
  zoom->zoomScale = {1.25f, 1.25f, 1};
  zoom->zoomPos = {0, -110, 0};
  zoom->durationTime = 1;
  Image* body = kit::Image("Body", model, {0, -20}, {140, 560}, kSkin);
  body->raycastTarget = false;
  Image* head = kit::Image("Head", model, {0, 230}, {150, 150}, kSkin);
  head->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  head->raycastTarget = false;
  for (DressType type : {DressType::Necklace, DressType::Shoe, DressType::Hair}) {
    RectTransform* holder = kit::Rect(TypeName(type), model, {0, 0}, {400, 700});
    manager->entityPaths.push_back({type, holder->transform(), nullptr, nullptr});
    for (const Look& look : Looks()) {
      if (look.type != type) continue;
      Image* part = kit::Image(std::string(TypeName(type)) + std::to_string(look.id), holder,
                               look.at, look.size);
      part->raycastTarget = false;
      part->gameObject()->AddComponent<game::DataInt>()->TypeId = look.id;
      if (look.reveal) {
        auto* surface = part->gameObject()->AddComponent<game::ImageChange>();
        surface->width = static_cast<int>(look.size.x);
        surface->height = static_cast<int>(look.size.y);
        surface->originTexture = RevealPicture(look);
      } else {
        part->SetSprite(PartSprite(look));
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
  particles::BuildParticleManager(canvas);
  RectTransform* root = kit::Stretch("TableDressUp", canvas);
  Button* space = kit::Button("Space", root, {0, 0}, {1920, 1080}, {1, 1, 1, 0});
  kit::Text("Title", root, "Dress up", {0, 480}, {1800, 80}, 48);
  BuildModel(root);

  ScrollRect* categories = DressUpScrollView("Categories", root, kTableCategoriesAt,
                                             kTableCategoriesSize, {0.35f, 0.3f, 0.45f, 1});
  auto* categoryGrid = categories->gameObject()->AddComponent<game::List1GridAdapter>();
  categoryGrid->cellTemplate = RectOf(res.LoadTemplate(kCategoryCell));
  categoryGrid->spacing = kTableCategorySpacing;
  auto* categoryManager = categories->gameObject()->AddComponent<game::DressClass1Manager>();
  categoryManager->dressClass1Data =
      res.Load<game::DressClass1Data>(std::string(kPrefix) + "Categories");
  categoryManager->gridAdapter = categoryGrid;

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
      demo::LabelledButton("Next", root, "Next", kTableNextAt, {240, 110}, {0.4f, 0.75f, 0.45f, 1});
  next->gameObject()->AddComponent<game::ViewItemDisplay>();

  auto* controller = root->gameObject()->AddComponent<game::DressUpGameController>();
  controller->BGSpaceBtn = space;
  controller->nextStepBtn = next->GetComponent<game::ViewItemDisplay>();
  auto* start = root->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(root->gameObject(), "Play", "DressUpGameController", nullptr);
}

}  // namespace

// A scroll view "name" with a clipping viewport and a content rect; vertical.
ScrollRect* DressUpScrollView(const std::string& name, Component* parent, Vector2 at, Vector2 size,
                              Color back) {
  Image* frame = kit::Image(name, parent, at, size, back);
  frame->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->content = kit::Rect("Content", frame);
  return scroll;
}

}  // namespace content

CONTENT_SCENE("TableDressUp", content::order::kDemo, content::BuildTableDressUp);
