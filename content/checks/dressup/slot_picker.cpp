#include "content/checks/dressup/slot_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kSkin{250, 215, 180, 255};
constexpr Color32 kFeature{70, 45, 40, 255};

bool InDisc(int x, int y, float cx, float cy, float r) {
  const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
  return dx * dx + dy * dy <= r * r;
}

// The three hats, drawn in a 300 x 200 box (y up).
Color32 HatPixel(int hat, int x, int y) {
  switch (hat) {
    case 0:  // a red cap with its peak to the right
      if (y >= 40 && y < 66 && x >= 40 && x < 290) return {170, 30, 40, 255};
      if (y >= 66 && InDisc(x, y, 150, 66, 105)) return {220, 55, 60, 255};
      return kClear;
    case 1:  // a blue top hat with a light band
      if (y >= 30 && y < 56 && x >= 45 && x < 255) return {30, 50, 130, 255};
      if (y >= 56 && y < 84 && x >= 95 && x < 205) return {150, 190, 250, 255};
      if (y >= 84 && y < 190 && x >= 95 && x < 205) return {45, 75, 190, 255};
      return kClear;
    default: {  // a gold crown with three points and a jewel
      if (InDisc(x, y, 150, 62, 14)) return {210, 40, 90, 255};
      if (y >= 30 && y < 96 && x >= 55 && x < 245) return {240, 190, 40, 255};
      const int peaks[] = {70, 150, 230};
      for (int p : peaks)
        if (y >= 96 && y < 175 && std::abs(x - p) * 79 < (175 - y) * 36) return {245, 205, 60, 255};
      return kClear;
    }
  }
}

std::shared_ptr<Sprite> HatPicture(int hat) {
  return kit::MakeSprite(int(kHatSize.x), int(kHatSize.y),
                         [hat](int x, int y, int, int) { return HatPixel(hat, x, y); });
}

// The face: a disc of `skin` with two eyes and a smile (y up), clear outside. Each brush is the
// same face in its colour, so painting colours the skin and keeps the eyes and the smile.
Color32 FacePixel(int x, int y, Color32 skin) {
  const float c = kSlotFaceSize / 2.0f;
  if (!InDisc(x, y, c, c, c - 8)) return kClear;
  if (InDisc(x, y, c - 52, c + 34, 17) || InDisc(x, y, c + 52, c + 34, 17)) return kFeature;
  const bool smile = InDisc(x, y, c, c - 10, 74) && !InDisc(x, y, c, c - 10, 62) && y < c - 40;
  return smile ? kFeature : skin;
}

std::shared_ptr<Sprite> FacePicture(Color32 skin) {
  return kit::MakeSprite(kSlotFaceSize, kSlotFaceSize,
                         [skin](int x, int y, int, int) { return FacePixel(x, y, skin); });
}

// A slot (or thumbnail) of the three hats at `scale`, `shown` at full alpha and the others
// faded out, as the slot leaves them.
game::ChangeDisplayManager* HatSlot(const std::string& name, Component* parent, Vector2 at,
                                    float scale, int shown) {
  RectTransform* slot = kit::Rect(name, parent, at, kHatSize * scale);
  for (int i = 0; i < 3; ++i) {
    Image* hat = kit::Image(kHats[i], slot, {0, 0}, kHatSize * scale);
    hat->SetSprite(HatPicture(i));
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

Tab CategoryTab(const std::string& label, Component* parent, Vector2 at) {
  Button* button =
      demo::LabelledButton("Tab_" + label, parent, label, at, {260, 100}, {0.25f, 0.45f, 0.75f, 1});
  Image* on = demo::Backdrop("Selected", button, {0, -62}, {260, 14}, {1, 0.85f, 0.2f, 1});
  Image* off = demo::Backdrop("Unselected", button, {0, -62}, {260, 14}, {0.5f, 0.5f, 0.55f, 1});
  return {button, on->gameObject(), off->gameObject()};
}

// An item list: a horizontal scroll view of cells (each 200 x 200, `kSlotCellStep` apart) with
// its bar, `SampleScrollView2`, a fading view and the list component; its finish button "Done"
// under it. Returns the list; its cells are the content's children.
game::ScrollViewWithDressUpBtn* ItemList(const std::string& name, Component* parent, int cells) {
  Image* back = kit::Image(name, parent, kSlotListAt, kListSize, {0.16f, 0.17f, 0.22f, 1});
  GameObject* go = back->gameObject();
  auto* view = go->AddComponent<ScrollRect>();
  view->vertical = false;
  RectTransform* viewport = kit::Stretch("Viewport", back, 10);
  viewport->gameObject()->AddComponent<RectMask2D>();
  view->viewport = viewport;
  const float length = std::max(kListSize.x - 20, cells * kSlotCellStep);
  view->content = kit::Rect("Content", viewport, {0, 0}, {length, kListSize.y - 20});
  Image* track = kit::Image("Bar", back, {0, -kListSize.y / 2 + 4}, {kListSize.x - 40, 6},
                            {0.3f, 0.32f, 0.4f, 1});
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::LeftToRight;
  view->horizontalScrollbar = bar;
  go->AddComponent<game::SampleScrollView2>();
  demo::FadingView(go);
  auto* list = go->AddComponent<game::ScrollViewWithDressUpBtn>();

  Button* done = demo::LabelledButton("Done", back, "Done", kSlotDoneAt - kSlotListAt, {220, 90},
                                      {0.2f, 0.6f, 0.3f, 1});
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
  Image* cell = kit::Image(variant, place, {0, 0}, kCellSize, {0.9f, 0.9f, 0.95f, 1});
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
    icon->SetSprite(HatPicture(i));
    icon->raycastTarget = false;
    // The template of the picture a pull takes out of the cell (hidden by its creator): it
    // names its hat, and the list aims it at the slot before the first frame.
    Image* picture = kit::Image("prefab", cell, {0, 0}, kHatSize * 0.6f);
    picture->SetSprite(HatPicture(i));
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = kHats[i];
    picture->gameObject()->AddComponent<game::DragBtn>();
    cell->gameObject()->AddComponent<game::DragBtnCreater>()->prafeb = picture->gameObject();
  }
  return list;
}

game::ScrollViewWithDressUpBtn* BrushList(Component* parent) {
  const struct {
    const char* name;
    Color colour;
  } brushes[] = {{"red", {0.9f, 0.25f, 0.3f, 1}}, {"blue", {0.25f, 0.4f, 0.9f, 1}}};
  game::ScrollViewWithDressUpBtn* list = ItemList("BrushList", parent, 2);
  for (int i = 0; i < 2; ++i) {
    Image* cell = Cell(list, brushes[i].name, i, 2);
    Image* blob = kit::Image("Colour", cell, {0, 20}, {120, 120}, brushes[i].colour);
    blob->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
    blob->raycastTarget = false;
    Text* label = kit::Text("Label", cell, brushes[i].name, {0, -70}, {180, 50}, 36);
    label->SetColor({0.15f, 0.15f, 0.2f, 1});
    label->raycastTarget = false;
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
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Choose a hat, then paint the face", {0, 490}, {1400, 70}, 48);

  // The child: the face to paint and the hat slot above it, the thumbnail following the slot.
  game::ImageChange3* face = Face(canvas);
  game::ChangeDisplayManager* slot = HatSlot("HatSlot", canvas, kSlotHatAt, 1, 0);
  slot->gameObject()->AddComponent<BoxCollider2D>()->SetSize(kHatSize);
  slot->gameObject()->AddComponent<game::TriggerActivation>();
  demo::Backdrop("ThumbFrame", canvas, kSlotThumbAt, {200, 170}, {0.28f, 0.3f, 0.38f, 1});
  kit::Text("ThumbLabel", canvas, "Hat", kSlotThumbAt + Vector2{0, 110}, {200, 44}, 34);
  slot->Association = HatSlot("Thumbnail", canvas, kSlotThumbAt, 0.55f, 0);
  game::DragItem* brush = BuildColouringBrush(canvas, kSlotBrushHome, 70);
  face->dragItem = brush;

  // The menu: two categories, one list each.
  RectTransform* menuRoot = kit::Rect("Menu", canvas, {0, 0}, {1920, 1080});
  demo::FadingView(menuRoot->gameObject());
  auto* menu = menuRoot->gameObject()->AddComponent<game::LinkMenuCtrl>();
  const Tab hatTab = CategoryTab("Hat", menuRoot, kSlotHatTab);
  const Tab brushTab = CategoryTab("Brush", menuRoot, kSlotBrushTab);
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
