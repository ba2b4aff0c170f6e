#include "content/checks/dressup/slot_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/interaction/colouring_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/slot_lists.h"
#include "dressup/slot_pickers.h"
#include "foundation/data/display_savers.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/buttons/button_package.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(SlotPickerFlow, METHOD(BrushChosen), METHOD(Finished))
REGISTER_COMPONENT(LivePaint)

void LivePaint::LateUpdate() {
  game::ImageChange3* c = canvas.get();
  const Texture2D* mask = c ? c->canvasMaskTexture2D.get() : nullptr;
  if (!mask || c->brushSpriteArray.empty()) return;
  if (mask == mask_ && mask->version() == maskVersion_) return;
  mask_ = mask;
  maskVersion_ = mask->version();
  c->AddTexture2Canvas();
}

void SlotPickerFlow::Start() {
  if (menu) menu->Show();
  if (hats) hats->Play();
  if (menu) menu->BtnClick(0);
}

// Heard before the menu's own listener, so the brush list is shown by its Play and the menu
// finds it showing.
void SlotPickerFlow::BrushChosen() {
  if (brushesStarted_ || !brushes) return;
  brushesStarted_ = true;
  brushes->Play();
}

// The end, logged with what was chosen, so a scripted run can be checked from its log.
void SlotPickerFlow::Finished() {
  ++finished;
  char painted[16];
  std::snprintf(painted, sizeof painted, "%.2f", face ? face->CheckFinish1Time() : 0.0f);
  Log::Info(std::string(kSlotFinished) + " hat '" + (hatSlot ? hatSlot->GetActiveName() : "") +
            "', thumbnail '" + (thumbnail ? thumbnail->GetActiveName() : "") + "', brush '" +
            (face ? face->currentBrushName : "") + "', painted " + painted);
  if (menu) menu->Hide();
}

namespace {

constexpr Vector2 kHatSize{300, 200};
constexpr Vector2 kCellSize{200, 200};
constexpr Vector2 kListSize{760, 240};
constexpr const char* kHats[] = {"hat_a", "hat_b", "hat_c"};

constexpr Color32 kSkin{245, 201, 160, 255};

// Hat `hat` (0 to 2) at `size`: the red cap, the blue top hat, the gold crown.
std::shared_ptr<Sprite> HatPicture(int hat, Vector2 size) {
  return art::Picture("salon/hat_" + std::to_string(hat + 1), size);
}

// The face with its skin in `skin`. Each brush is the same face in its colour, so painting
// colours the skin and keeps the eyes and the smile.
std::shared_ptr<Sprite> FacePicture(Color32 skin) {
  return Sprite::Create(dressup::PixelPicture("salon/face", kSlotFaceSize, kSlotFaceSize, skin));
}

// A slot (or thumbnail) of the three hats at `scale`, `shown` at full alpha and the others
// faded out, as the slot leaves them.
game::ChangeDisplayManager* HatSlot(const std::string& name, Component* parent, Vector2 at,
                                    float scale, int shown) {
  RectTransform* slot = kit::Rect(name, parent, at, kHatSize * scale);
  for (int i = 0; i < 3; ++i) {
    Image* hat = kit::Image(kHats[i], slot, {0, 0}, kHatSize * scale);
    hat->SetSprite(HatPicture(i, kHatSize * scale));
    hat->raycastTarget = false;
    hat->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(i == shown ? 1 : 0);
  }
  return slot->gameObject()->AddComponent<game::ChangeDisplayManager>();
}

// A category button with its selected look (a yellow bar under it) and unselected look (grey).
struct Tab {
  Button* button;
  GameObject* selected;
  GameObject* unselected;
};

Tab CategoryTab(const std::string& label, const char* picture, Component* parent, Vector2 at) {
  Button* button =
      dressup::SalonButton("Tab_" + label, parent, "", at, {260, 100}, {0.99f, 0.82f, 0.88f, 1});
  art::Show(kit::Image("Icon", button, {0, 0}, {150, 84}, {1, 1, 1, 0}), picture)->raycastTarget =
      false;
  Image* on = demo::Backdrop("Selected", button, {0, -62}, {260, 14}, {1, 0.85f, 0.2f, 1});
  Image* off = demo::Backdrop("Unselected", button, {0, -62}, {260, 14}, {0.5f, 0.5f, 0.55f, 1});
  return {button, on->gameObject(), off->gameObject()};
}

// An item list: a horizontal scroll view of cells (each 200 x 200, `kSlotCellStep` apart) with
// its bar, `SampleScrollView2`, a fading view and the list component; its finish button "Done"
// under it. Returns the list; its cells are the content's children.
game::ScrollViewWithDressUpBtn* ItemList(const std::string& name, Component* parent, int cells) {
  Image* back = kit::Image(name, parent, kSlotListAt, kListSize, {0.97f, 0.66f, 0.77f, 1});
  GameObject* go = back->gameObject();
  auto* view = go->AddComponent<ScrollRect>();
  view->vertical = false;
  RectTransform* viewport = kit::Stretch("Viewport", back, 10);
  viewport->gameObject()->AddComponent<RectMask2D>();
  view->viewport = viewport;
  const float length = std::max(kListSize.x - 20, cells * kSlotCellStep);
  view->content = kit::Rect("Content", viewport, {0, 0}, {length, kListSize.y - 20});
  Image* track = kit::Image("Bar", back, {0, -kListSize.y / 2 + 4}, {kListSize.x - 40, 6},
                            {0.84f, 0.45f, 0.6f, 1});
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::LeftToRight;
  view->horizontalScrollbar = bar;
  go->AddComponent<game::SampleScrollView2>();
  demo::FadingView(go);
  auto* list = go->AddComponent<game::ScrollViewWithDressUpBtn>();

  Button* done = dressup::SalonButton("Done", back, "Done", kSlotDoneAt - kSlotListAt, {220, 90},
                                      {0.36f, 0.77f, 0.29f, 1});
  done->gameObject()->AddComponent<CanvasGroup>();
  done->gameObject()->AddComponent<game::ViewItemDisplay>();
  list->finishBtn = done->transform();
  return list;
}

// Cell `i` of `cells` in the list's content, named after its variant; a tap on it chooses the
// variant (its button with event messages the list with the cell).
Image* Cell(game::ScrollViewWithDressUpBtn* list, const std::string& variant, int i, int cells) {
  const auto* view = list->GetComponent<ScrollRect>();
  const float x = (i - (cells - 1) / 2.0f) * kSlotCellStep;
  // Each cell in a place of its own: a pull shows the selection highlight behind the cell's
  // parent.
  RectTransform* place =
      kit::Rect("Place_" + variant, view->content.get(), {x, 0}, {kSlotCellStep, kSlotCellStep});
  Image* cell = art::Show(kit::Image(variant, place, {0, 0}, kCellSize, {0.9f, 0.9f, 0.95f, 1}),
                          "salon/card");
  cell->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = variant;
  cell->gameObject()->AddComponent<game::ButtonWithEvent>()->clickMsg = game::MyMessage(
      list->gameObject(), "ChangeDisplay", "ScrollViewWithDressUpBtn", cell->gameObject());
  return cell;
}

game::ScrollViewWithDressUpBtn* HatList(Component* parent, game::ChangeDisplayManager* slot) {
  game::ScrollViewWithDressUpBtn* list = ItemList("HatList", parent, 3);
  list->triggerGameObjects = {slot->gameObject()};
  list->delayTime = kSlotHatDelay;
  for (int i = 0; i < 3; ++i) {
    Image* cell = Cell(list, kHats[i], i, 3);
    Image* icon = kit::Image("Icon", cell, {0, 0}, kHatSize * 0.6f);
    icon->SetSprite(HatPicture(i, kHatSize * 0.6f));
    icon->raycastTarget = false;
    // The template of the picture a pull takes out of the cell (hidden by its creator): it
    // names its hat, and the list aims it at the slot before the first frame.
    Image* picture = kit::Image("prefab", cell, {0, 0}, kHatSize * 0.6f);
    picture->SetSprite(HatPicture(i, kHatSize * 0.6f));
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = kHats[i];
    picture->gameObject()->AddComponent<game::DragBtn>();
    cell->gameObject()->AddComponent<game::DragBtnCreater>()->prafeb = picture->gameObject();
  }
  return list;
}

game::ScrollViewWithDressUpBtn* BrushList(Component* parent) {
  const char* const brushes[] = {"red", "blue"};
  game::ScrollViewWithDressUpBtn* list = ItemList("BrushList", parent, 2);
  for (int i = 0; i < 2; ++i) {
    Image* cell = Cell(list, brushes[i], i, 2);
    art::Show(kit::Image("Colour", cell, {0, 0}, {170, 85}, {1, 1, 1, 0}),
              std::string("salon/paint_") + brushes[i])
        ->raycastTarget = false;
  }
  return list;
}

game::ImageChange3* Face(Component* parent) {
  const Vector2 size{float(kSlotFaceSize), float(kSlotFaceSize)};
  RectTransform* face = kit::Rect("Face", parent, kSlotHeadAt, size);
  face->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  face->gameObject()->AddComponent<game::TriggerActivation>();
  auto* canvas = face->gameObject()->AddComponent<game::ImageChange3>();
  canvas->width = canvas->height = kSlotFaceSize;
  canvas->imageCanvas = kit::Image("Picture", face, {0, 0}, size);
  canvas->imageCanvas->SetSprite(FacePicture(kSkin));
  canvas->imageCanvas->raycastTarget = false;
  face->gameObject()->AddComponent<LivePaint>()->canvas = canvas;
  canvas->brushNameArray = {"red", "blue"};
  canvas->brushSpriteArray = {FacePicture({235, 80, 95, 255}), FacePicture({95, 135, 235, 255})};
  canvas->drawRange = 34;
  return canvas;
}

void BuildSlotPicker() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Choose a hat, then paint the face", {0, 490}, {1400, 70}, 48,
            dressup::kInk);

  // The child: the face to paint and the hat slot above it, the thumbnail following the slot.
  game::ImageChange3* face = Face(canvas);
  game::ChangeDisplayManager* slot = HatSlot("HatSlot", canvas, kSlotHatAt, 1, 0);
  slot->gameObject()->AddComponent<BoxCollider2D>()->SetSize(kHatSize);
  slot->gameObject()->AddComponent<game::TriggerActivation>();
  art::Show(demo::Backdrop("ThumbFrame", canvas, kSlotThumbAt, {200, 170}, {1, 0.96f, 0.87f, 1}),
            "salon/card");
  slot->Association = HatSlot("Thumbnail", canvas, kSlotThumbAt, 0.55f, 0);
  game::DragItem* brush = BuildColouringBrush(canvas, kSlotBrushHome, 100, "crafts/paintbrush");
  face->dragItem = brush;

  // The menu: two categories, one list each.
  RectTransform* menuRoot = kit::Rect("Menu", canvas, {0, 0}, {1920, 1080});
  demo::FadingView(menuRoot->gameObject());
  auto* menu = menuRoot->gameObject()->AddComponent<game::LinkMenuCtrl>();
  const Tab hatTab = CategoryTab("Hat", "salon/hat_1", menuRoot, kSlotHatTab);
  const Tab brushTab = CategoryTab("Brush", "salon/paint_red", menuRoot, kSlotBrushTab);
  game::ScrollViewWithDressUpBtn* hats = HatList(menuRoot, slot);
  game::ScrollViewWithDressUpBtn* brushes = BrushList(menuRoot);
  for (const Tab& tab : {hatTab, brushTab}) {
    menu->class1Items.push_back(tab.button);
    menu->class1ItemSelecteds.push_back(tab.selected);
    menu->class1ItemUnSelecteds.push_back(tab.unselected);
  }
  menu->class2Items = {hats->GetComponent<game::ViewItemDisplay>(),
                       brushes->GetComponent<game::ViewItemDisplay>()};

  auto* game = kit::Rect("BrushGame", canvas)->gameObject()->AddComponent<game::ShuaZiGame>();
  game->scrollViewWithDressUpBtn = brushes;
  game->imageChange3s = {face};
  game->brushDragItem = brush->GetComponent<game::BrushDragItem>();
  brushes->finEvent.AddSceneListener(game, "Finish");

  auto* flow = canvas->gameObject()->AddComponent<SlotPickerFlow>();
  flow->menu = menu;
  flow->hats = hats;
  flow->brushes = game;
  flow->hatSlot = slot;
  flow->thumbnail = slot->Association;
  flow->face = face;
  brushTab.button->onClick.AddSceneListener(flow, "BrushChosen");
  game->finEvent.AddSceneListener(flow, "Finished");
}

}  // namespace

}  // namespace content

CONTENT_SCENE("SlotPicker", content::order::kDemo, content::BuildSlotPicker);
