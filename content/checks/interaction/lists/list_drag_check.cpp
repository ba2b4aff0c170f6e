/*
 * Builds a vertical scroll list whose cells hand out draggable copies in two ways, and one status
 * component that hears from both. Ordinary copies aim at the basket, whose trigger calls
 * `Reached`; reporting copies aim at nothing and send `DragStarted` and `DragEnded` messages
 * instead. The status component and the basket are made before the cells, since each cell is wired
 * to one of them as it is built.
 */
#include "content/checks/interaction/lists/list_drag_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// The two drag methods are called by name through messages, so they must be registered. `Reached`
// is bound by member pointer and needs no entry.
REGISTER_COMPONENT(ListDragCheckStatus, METHOD(DragStarted), METHOD(DragEnded))

void ListDragCheckStatus::Reached(Vector3, GameObject*) {
  // Counts arrivals, not distinct cells: two copies from the same cell add two.
  ++reached;
  Log::Info("ListDragCheck: basket " + std::to_string(reached));
  if (count) count->SetText("In the basket: " + std::to_string(reached));
}

void ListDragCheckStatus::DragStarted(GameObject* copy) {
  Log::Info("ListDragCheck: drag start " + (copy ? copy->name() : std::string("none")));
}

void ListDragCheckStatus::DragEnded(GameObject* copy) {
  Log::Info("ListDragCheck: drag end " + (copy ? copy->name() : std::string("none")));
}

namespace {

// Scales 8-bit channels to 0..1, so 230 becomes about 0.9. The float divisor matters: integer
// division would turn every value below 255 into 0.
Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

bool Reporting(int i) {
  for (int r : kListDragReporting)
    if (r == i) return true;
  return false;
}

// The list: a viewport clipping a content 200 per slot long, its top at the view's top.
RectTransform* BuildList(Canvas* canvas) {
  Image* back =
      kit::Image("List", canvas, kListDragList, kListDragListSize, ColorOf(kListDragListColor));
  auto* list = back->gameObject()->AddComponent<ScrollRect>();
  // With sideways scrolling off, a horizontal pull does not move the list and is left for taking a
  // copy out.
  list->horizontal = false;
  RectTransform* view = kit::Stretch("Viewport", back);
  view->gameObject()->AddComponent<RectMask2D>();
  list->viewport = view;
  const float length = kListDragStep * kListDragCells;
  // The content is 200 * 8 = 1600 long in a view of 800, so its centre goes to (800 - 1600) / 2 =
  // -400. Its top is then at -400 + 800 = 400, level with the top of the view.
  RectTransform* content = kit::Rect("Content", view, {0, (kListDragListSize.y - length) / 2},
                                     {kListDragListSize.x, length});
  list->content = content;
  return content;
}

// A slot holding a cell (the highlight goes behind it, under the slot) whose first child is the
// template of its copies.
void BuildCell(RectTransform* content, int i, GameObject* basket, ListDragCheckStatus* status) {
  const float length = kListDragStep * kListDragCells;
  // Slots run down from the content's top, each centred half a step in: slot 0 is at 800 - 100 =
  // 700 and slot 7 at 800 - 1500 = -700.
  RectTransform* slot =
      kit::Rect("Slot" + std::to_string(i), content, {0, length / 2 - kListDragStep * (i + 0.5f)},
                {kListDragStep, kListDragStep});
  const bool reporting = Reporting(i);
  const Color color = ColorOf(reporting ? kListDragReportColor : kListDragCellColor);
  Image* cell = demo::ButtonFace(
      kit::Image("Cell" + std::to_string(i), slot, {0, 0}, kListDragCell, color), color);
  Image* picture = demo::ButtonFace(
      kit::Image("Copy" + std::to_string(i), cell, {0, 0}, kListDragCopy, color), color);
  // The picture covers the middle of the cell. With its hits off, a press there reaches the cell,
  // which carries the creator.
  picture->raycastTarget = false;
  GameObject* go = cell->gameObject();
  if (reporting) {
    auto* copy = picture->gameObject()->AddComponent<game::ScrollViewDragItem>();
    // The method names are plain strings and must match those registered for the status component.
    copy->dragStartMsg = game::MyMessage(status->gameObject(), "DragStarted", "", {});
    copy->dragEndMsg = game::MyMessage(status->gameObject(), "DragEnded", "", {});
    go->AddComponent<game::ScrollViewDragItemCreater>();
  } else {
    picture->gameObject()->AddComponent<game::DragBtn>()->myTriggerCheck.targetTriggers = {basket};
    auto* creator = go->AddComponent<game::DragBtnCreater>();
    creator->isVerticalListener = creator->isHorizontalListener = false;  // across the list
  }
  // Made after the picture, which has to stay the cell's first child. It takes no hits either, so
  // a press on the number still lands on the cell.
  kit::Text("Label", cell, std::to_string(i), {0, 0}, {100, 60}, 40)->raycastTarget = false;
}

void BuildListDragCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Scroll the list, pull a cell out sideways", {0, 470}, {1400, 80}, 52);
  auto* status = kit::Rect("Status", canvas)->gameObject()->AddComponent<ListDragCheckStatus>();
  Image* basket = art::Show(
      kit::Image("Basket", canvas, kListDragBasket, {300, 300}, ColorOf(kListDragBasketColor)),
      "tools/check_basket");
  // This affects pointer hits alone; the copies find the basket through their `targetTriggers`
  // list.
  basket->raycastTarget = false;
  basket->gameObject()->AddComponent<game::TriggerActivation>()->OnTrigger.AddListener(
      status, &ListDragCheckStatus::Reached);
  // The basket reaches 150 above its centre and the text is 80 high, so an offset of 220 leaves a
  // gap of 30. The starting 0 matches `reached`, as the text is not rewritten until the first
  // arrival.
  status->count = kit::Text("Count", canvas, "In the basket: 0", kListDragBasket + Vector2{0, 220},
                            {600, 80}, 48);
  RectTransform* content = BuildList(canvas);
  for (int i = 0; i < kListDragCells; ++i) BuildCell(content, i, basket->gameObject(), status);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("ListDragCheck", content::order::kDemo, content::BuildListDragCheck);
