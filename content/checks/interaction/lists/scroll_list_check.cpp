/*
 * Builds three scroll lists on one canvas, each filled by a different route. The first hands a
 * hidden parent full of items to the template's own view component, the second swaps that
 * component for another and puts cells straight into the scroll content, and the third lets a
 * builder component turn a panel of pictures into a list. Copies pulled from the third list aim at
 * a basket, whose trigger calls the counter. The basket is therefore made before that list.
 */
#include "content/checks/interaction/lists/scroll_list_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/lists/sample_scroll_view_creator.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/sample_scroll_view.h"

namespace content {

using namespace platform;

// No method is listed, since `Reached` is bound by member pointer and not looked up by name.
REGISTER_COMPONENT(ScrollListCheckBasket)

void ScrollListCheckBasket::Reached(Vector3, GameObject*) {
  ++reached;
  Log::Info("ScrollListCheck: basket " + std::to_string(reached));
  if (count) count->SetText("In the basket: " + std::to_string(reached));
}

namespace {

// Maps 8-bit channels to 0..1; dividing by a float keeps the fraction.
Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Puts a fresh copy of the shared list template on the canvas, so each caller can change its list
// without touching the other's. The template must be registered under `kTemplate`, as the result
// is dereferenced at once.
GameObject* ListFromTemplate(Canvas* canvas, const std::string& name, Vector2 at) {
  GameObject* made = World::Current().resources().LoadTemplate(
      std::string(game::SampleScrollViewCreater::kTemplate));
  GameObject* list = Instantiate(*made, canvas->transform());
  list->SetName(name);
  RectOf(list)->SetAnchoredPosition(at);
  return list;
}

// List 1: eight coloured items copied in from a hidden data parent.
void BuildFirstList(Canvas* canvas) {
  GameObject* list = ListFromTemplate(canvas, "List1", kScrollListOne);
  RectTransform* data = kit::Rect("Data", canvas);
  // The bound must not exceed the eight entries of `kScrollListItemColors`, which `i` indexes. The
  // items are all made at (0, 0), since they are data for the list and not placed here.
  for (int i = 0; i < 8; ++i)
    demo::ButtonFace(kit::Image("Item" + std::to_string(i), data, {0, 0}, {240, 120},
                                ColorOf(kScrollListItemColors[i])),
                     ColorOf(kScrollListItemColors[i]));
  data->gameObject()->SetActive(false);
  auto* view = list->GetComponent<game::SampleScrollView>();
  view->dataParent = data;
  // Keep these two equal to the 240 x 120 size the items are made with above.
  view->btnWidth = 240;
  view->btnHeight = 120;
}

// List 2: ten cells of 60 padded to 90, a move button above and below.
void BuildSecondList(Canvas* canvas) {
  GameObject* list = ListFromTemplate(canvas, "List2", kScrollListTwo);
  // The template's first list hid it at creation; this list shows from the start.
  game::MethodExtensionForObjects::RemoveComponentTry<game::SampleScrollView>(list);
  list->GetComponent<CanvasGroup>()->SetAlpha(1);
  // This list has no data parent: its cells go directly into the template's scroll content.
  auto* content = list->GetComponent<ScrollRect>()->content.get();
  for (int i = 0; i < 10; ++i) {
    Image* cell = kit::Image("Cell" + std::to_string(i), content, {0, 0}, {240, 60},
                             ColorOf(kScrollListCellColor));
    demo::ButtonFace(cell, ColorOf(kScrollListCellColor));
    // The label takes no hits, so a press on the number lands on the cell under it.
    kit::Text("Label", cell, std::to_string(i), {0, 0}, {100, 50}, 36)->raycastTarget = false;
  }
  auto* view = list->AddComponent<game::SampleScrollView2>();
  // Each 60-high cell takes 60 + 30 = 90, so the ten need 900 in a list 700 high, which leaves
  // something to scroll.
  view->padding = 30;
  auto* start = list->AddComponent<game::MyGameStart>();  // the list opens at its bottom
  // The message finds its receiver by component name and method name, so both strings must follow
  // any renaming of `SampleScrollView2` or its `ToBottom`.
  start->myMessage = game::MyMessage(list, "ToBottom", "SampleScrollView2", {});
  start->delayTime = 0.05f;
  // The move buttons hang on the canvas and not in the list, so they neither scroll nor get
  // clipped. The list spans y from -390 to 310, so the buttons at 380 and -440, each 50 high,
  // clear it by 45 and 25.
  view->moveTopBtn = demo::LabelledButton("MoveTop", canvas, "Top", kScrollListTop, {200, 50},
                                          {0.3f, 0.6f, 0.3f, 1});
  demo::ButtonFace(view->moveTopBtn->GetComponent<Image>(), {0.3f, 0.6f, 0.3f, 1});
  view->moveBottomBtn = demo::LabelledButton("MoveBottom", canvas, "Bottom", kScrollListBottom,
                                             {200, 50}, {0.6f, 0.3f, 0.3f, 1});
  demo::ButtonFace(view->moveBottomBtn->GetComponent<Image>(), {0.6f, 0.3f, 0.3f, 1});
}

// List 3: built from four pictures; its copies are pulled out sideways onto the basket.
void BuildThirdList(Canvas* canvas, GameObject* basket) {
  Image* back =
      kit::Image("ShelfBack", canvas, kScrollListBuilt, {300, 800}, {0.3f, 0.25f, 0.2f, 1});
  back->raycastTarget = false;
  // The pictures go into a panel of their own, with the same place and size as the background,
  // which is handed to the builder separately.
  RectTransform* panel = kit::Rect("Shelf", canvas, kScrollListBuilt, {300, 800});
  for (int i = 0; i < 4; ++i)
    demo::ButtonFace(kit::Image("Picture" + std::to_string(i), panel, {0, 0}, {200, 150},
                                ColorOf(kScrollListPictureColor)),
                     ColorOf(kScrollListPictureColor));
  auto* builder = panel->gameObject()->AddComponent<game::SampleScrollViewCreater>();
  // Must be set before `EditorInit`, which builds the list within the call: the loop below already
  // walks the finished cells.
  builder->BG = back->rectTransform();
  builder->EditorInit();
  // The copies hit only the basket.
  for (Transform* cell : builder->sampleScrollView->content()->children()) {
    // The copy template is looked up by the name "Prefab" under each content child's first child,
    // so every content child needs at least one child. Cells without a "Prefab", or whose "Prefab"
    // has no `DragBtn`, are passed over.
    Transform* prefab = cell->GetChild(0)->Find("Prefab");
    if (auto* btn = prefab ? prefab->gameObject()->GetComponent<game::DragBtn>() : nullptr)
      btn->myTriggerCheck.targetTriggers = {basket};
  }
  // Has to stay after `EditorInit`, which uses this object as its background source.
  Destroy(back->gameObject());  // its copy in the shelf is the one drawn
}

void BuildScrollListCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Scroll lists", {0, 490}, {1400, 70}, 48);
  Image* basket = art::Show(
      kit::Image("Basket", canvas, kScrollListBasket, {260, 260}, ColorOf(kScrollListBasketColor)),
      "tools/check_basket");
  basket->raycastTarget = false;
  auto* counter = basket->gameObject()->AddComponent<ScrollListCheckBasket>();
  basket->gameObject()->AddComponent<game::TriggerActivation>()->OnTrigger.AddListener(
      counter, &ScrollListCheckBasket::Reached);
  // The basket reaches 130 above its centre and the text is 60 high, so an offset of 190 leaves a
  // gap of 30.
  counter->count = kit::Text("Count", canvas, "In the basket: 0",
                             kScrollListBasket + Vector2{0, 190}, {400, 60}, 36);
  BuildFirstList(canvas);
  BuildSecondList(canvas);
  BuildThirdList(canvas, basket->gameObject());
}

}  // namespace

}  // namespace content

CONTENT_SCENE("ScrollListCheck", content::order::kDemo, content::BuildScrollListCheck);
