/*
 * Lets a press on a scroll list become either a scroll or the start of something else. In the
 * first half, a creator places a transparent proxy over a draggable item; the proxy's start event
 * records positions, its per-frame update scrolls the content and decides when to hand over, and
 * its stop event ends the scroll and may pass on a tap. In the second half, a step picks a gesture
 * from the list above it, listens for it while enabled, and starts another sequence when it comes.
 * The halves share no state.
 */
#include "interaction/lists/scroll_list_drags.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/primary_pointer.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/missing_piece.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/lists/scroll_rect_table.h"
#include "presentation/my_ugui.h"
#include "presentation/views/shared_views.h"

namespace game {

REGISTER_COMPONENT(DragItemWithScrollRect, METHOD(DragStart), METHOD(DragEnd),
                   METHOD(DragItemTestPlay), METHOD(BackHome), METHOD(EditorInit))
REGISTER_COMPONENT(DragItemWithScrollRectCreater, METHOD(Init))
REGISTER_COMPONENT(DragBtnSwitch, METHOD(ClickSelf), METHOD(ClickEnd), METHOD(AddListener),
                   METHOD(RemoveListener))

using platform::Vector3;

// ------------------------------------------------------------------------------------- the proxy

bool DragItemWithScrollRect::FindContent() {
  // The search starts at the parent, so a scroll view on the proxy itself is not considered.
  Transform* parent = transform()->parent();
  auto* list =
      parent ? parent->gameObject()->GetComponentInParent<platform::ScrollRect>() : nullptr;
  if (!list) return false;
  content = list->content.get();
  // The flag matters when a list was found without content: the look-up then runs again from
  // Start, and BackHome would otherwise be registered twice.
  if (auto* page = dynamic_cast<ScrollRectTableItem*>(list); page && !listenedToPage_) {
    page->moveStartEvent.AddListener(this, &DragItemWithScrollRect::BackHome);
    listenedToPage_ = true;
  }
  return content != nullptr;
}

void DragItemWithScrollRect::EditorInit() {
  if (!content) FindContent();
  if (activationDragItem) transform()->SetPosition(activationDragItem->transform()->position());
}

void DragItemWithScrollRect::Start() {
  dragItem = GetComponent<DragItem>();
  // Content that is already set skips the look-up, and with it the listening for page turns that
  // FindContent sets up.
  const bool haveContent = content || FindContent();
  if (size == platform::Vector2{} && activationDragItem)
    if (auto* rect = activationDragItem->GetComponent<platform::RectTransform>())
      size = {rect->rect().width, rect->rect().height};
  // Still zero when neither a size nor a real item with a rect was given; the template's own size
  // then stays.
  if (size != platform::Vector2{})
    if (auto* rect = GetComponent<platform::RectTransform>()) rect->SetSizeDelta(size);
  MyUGUI::FadeImmediate(transform(), 0);  // unseen, still hit
  if (!haveContent) {
    platform::Log::Error(kNoListLog);
    // Nothing to scroll: the proxy is not dragged (its item's own set-up may come later), and
    // it lets presses through to the real item below.
    if (dragItem) {
      dragItem->AutoPlay = false;
      dragItem->isActive = false;
    }
    gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
  }
  if (dragItem) {
    dragItem->ChildActionStartEvent.AddListener(this, &DragItemWithScrollRect::DragStart);
    dragItem->ChildActionStopEvent.AddListener(this, &DragItemWithScrollRect::DragEnd);
  }
}

// Records where the drag began. Update works from these fixed points instead of adding up frame
// steps, so the content cannot drift away from the finger.
void DragItemWithScrollRect::DragStart() {
  isPlaying = true;
  dragItemLastPos = transform()->position();
  if (content) contentLastPos = content->position();
  moveX = moveY = 0;
  if (isCanClick) {
    clickStartTime = platform::Time::time();
    clickStartPos = PrimaryPointer::Screen();
  }
}

void DragItemWithScrollRect::Update() {
  if (!isPlaying || !content) return;
  // This is the net distance from the pick-up, not the length of the path: 2 units up and 1.5 back
  // down count as 0.5.
  const Vector3 delta = transform()->position() - dragItemLastPos;
  moveX = std::fabs(delta.x);
  moveY = std::fabs(delta.y);
  const Vector3 wanted = contentLastPos + delta;
  const Vector3 now = content->position();
  if (isPlayWhenHorizontal) {
    content->SetPosition({now.x, wanted.y, 0});
    // With a limit of 1, a pull 1.2 sideways and 0.4 up hands over, while 1.2 sideways and 1.1 up
    // goes on scrolling. Both comparisons are strict, so exactly 1 on either axis does not hand
    // over.
    if (moveY < moveBenchmarkValue && moveX > moveBenchmarkValue) HandOver();
  } else {
    content->SetPosition({wanted.x, now.y, 0});
    if (moveX < moveBenchmarkValue && moveY > moveBenchmarkValue) HandOver();
  }
}

// Update can ask again every frame while the pull lasts, so the warning needs a flag to keep it
// from flooding the log. Hand-over and tap have separate flags, so one warning does not silence
// the other.
bool DragItemWithScrollRect::HaveRealItem(bool& warned, const char* what) {
  if (activationDragItem) return true;
  if (!warned)
    platform::Log::Error("DragItemWithScrollRect on '" + gameObject()->name() +
                         "': no real item to " + what);
  warned = true;
  return false;
}

// The real item is checked before the proxy lets go; without one the proxy keeps the drag and goes
// on scrolling. The proxy is released and sent home before the real item is picked up, so the two
// do not hold the finger together.
void DragItemWithScrollRect::HandOver() {
  if (!HaveRealItem(warnedHandOver_, "hand the drag to; it stays a scroll")) return;
  if (dragItem) {
    dragItem->DragEnd(0);
    dragItem->BackHomeImmediate();
  }
  DragItemTestPlay();
}

void DragItemWithScrollRect::DragItemTestPlay() {
  if (!activationDragItem) return;
  // Play comes first because the item has to be armed before it can be picked up.
  activationDragItem->Play();
  activationDragItem->DragStart();
}

void DragItemWithScrollRect::DragEnd() {
  isPlaying = false;
  if (isCanClick) PassTap();
  // Later siblings lie on top in a canvas, so the proxy covers the real item again for the next
  // press.
  transform()->SetAsLastSibling();
}

// Relies on the time and position that DragStart stores only while isCanClick is set. Both limits
// are exclusive: moving 30 pixels across and 40 up gives 50 and is no tap, while 12 and 9 give 15
// and pass if the release came within 0.25 s.
void DragItemWithScrollRect::PassTap() {
  const Vector3 d = PrimaryPointer::Screen() - clickStartPos;
  const float t = std::sqrt(d.x * d.x + d.y * d.y);
  char distance[32];
  std::snprintf(distance, sizeof distance, "%g", t);
  platform::Log::Info(distance);
  if (platform::Time::time() - clickStartTime >= kClickTime || t >= kClickReach) return;
  if (!HaveRealItem(warnedTap_, "pass the tap to")) return;
  if (isPointdown) {
    if (auto* down = activationDragItem->GetComponent<PointerDown>()) down->trigger.Invoke();
  } else {
    activationDragItem->ClickOneTime();
  }
}

void DragItemWithScrollRect::BackHome() {
  // A resting proxy is home already: only a held or returning one is sent (its stop event then
  // runs DragEnd).
  if (dragItem && (dragItem->isPickUp || dragItem->isBackHomeAniming))
    dragItem->BackHomeImmediate();
}

// ----------------------------------------------------------------------------------- the creator

void DragItemWithScrollRectCreater::Start() {
  if (isAutoInit) Init();
}

// Each call makes another proxy, so use either isAutoInit or one call by hand, not both.
DragItemWithScrollRect* DragItemWithScrollRectCreater::Init() {
  platform::GameObject* go = GameObjectTools::CreateEntity(kTemplate, transform()->parent());
  if (!go) return nullptr;
  auto* proxy = go->GetComponent<DragItemWithScrollRect>();
  if (!proxy) {
    platform::Log::Error(std::string("DragItemWithScrollRectCreater: the template ") + kTemplate +
                         " has no DragItemWithScrollRect");
    return nullptr;
  }
  // The creator's settings replace the template's, including the scroll direction, whose default
  // differs between the two classes. The real item must be set before EditorInit, which reads its
  // position to place the proxy.
  proxy->activationDragItem = GetComponent<DragItem>();
  proxy->isPlayWhenHorizontal = isPlayWhenHorizontal;
  proxy->moveBenchmarkValue = moveBenchmarkValue;
  proxy->EditorInit();
  if (auto* drag = go->GetComponent<DragItem>())
    drag->ChildActionStartEvent.AddListener(this, [this] { dragStartEvent.Invoke(); });
  return proxy;
}

// --------------------------------------------------------------------------------- the switch

void DragBtnSwitch::Init() {
  GameObject* target = This();
  // A canvas object needs a graphic to be hit by the pointer, and one with zero alpha still
  // counts. An image that is already there keeps its colour.
  if (!target->GetComponent<platform::Image>()) {
    auto* area = target->AddComponent<platform::Image>();
    platform::Color clear = area->color();
    clear.a = 0;
    area->SetColor(clear);
  }
  Transform* parent = target->transform()->parent();
  auto* list =
      parent ? parent->gameObject()->GetComponentInParent<platform::ScrollRect>() : nullptr;
  // Exactly one of the three flags becomes true. The gesture runs across the list, so that pulls
  // along it remain free for scrolling; a list that scrolls both ways counts as vertical and is
  // pulled sideways.
  isPointCheck = !list;
  isHorizontalCheck = list && list->vertical;
  isVerticalCheck = list && !list->vertical;
}

void DragBtnSwitch::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  GameObject* target = This();
  if (auto* group = target->GetComponent<platform::CanvasGroup>()) group->blocksRaycasts = value;
  if (value) {
    // The hint's quiet time starts afresh here, so the first hint does not come the moment the
    // step is enabled.
    lastClickTime = platform::Time::time();
    AddListener();
    return;
  }
  RemoveListener();
  // Running tweens are finished before the new fade starts, or they would work against it.
  CompleteTweens();
  MyUGUI::Fade(target->transform(), 1, kFadeBackTime);
}

void DragBtnSwitch::AddListener() {
  RemoveListener();  // at most one registration
  GameObject* target = This();
  if (isHorizontalCheck || isVerticalCheck) {
    auto* check = target->GetOrAddComponent<DragDirectionCheckBtn>();
    check->firstHorizontal = firstHorizontal;
    if (isHorizontalCheck)
      check->AddHorizontalListener(this, &DragBtnSwitch::ClickSelf);
    else
      check->AddVerticalListener(this, &DragBtnSwitch::ClickSelf);
  } else {
    target->GetOrAddComponent<PointerDown>()->trigger.AddListener(this, &DragBtnSwitch::ClickSelf);
  }
}

// Clears every gesture, not just the one the flags now select, so a flag changed since AddListener
// leaves no old registration behind.
void DragBtnSwitch::RemoveListener() {
  GameObject* target = This();
  if (auto* check = target->GetComponent<DragDirectionCheckBtn>()) {
    check->RemoveHorizontalListener(this, &DragBtnSwitch::ClickSelf);
    check->RemoveVerticalListener(this, &DragBtnSwitch::ClickSelf);
  }
  if (auto* down = target->GetComponent<PointerDown>())
    down->trigger.RemoveListener(this, &DragBtnSwitch::ClickSelf);
}

void DragBtnSwitch::ClickSelf() {
  if (!platform::Given(*this, manager, "manager")) return;  // nothing to start
  isClicked = true;
  manager->Play();
  lastClickTime = platform::Time::time();
  ClickMsg.SendMessage();
  if (HideUIWhenDrag) UIView::Hide();
}

void DragBtnSwitch::ClickEnd() {
  isClicked = false;
  if (HideUIWhenDrag) UIView::Show();
}

// Tweens may be bound to the transform or to the canvas group, so both are completed.
void DragBtnSwitch::CompleteTweens() {
  Transform* target = This()->transform();
  platform::Tweens::Complete(target);
  if (auto* group = target->gameObject()->GetComponent<platform::CanvasGroup>())
    platform::Tweens::Complete(group);
}

void DragBtnSwitch::Update() {
  if (manager) {
    // The alpha is set anew each frame from the state of manager; a fade still running would
    // overwrite it.
    CompleteTweens();
    MyUGUI::FadeImmediate(This()->transform(), manager->isPlaying() ? 0 : 1);
  }
  const float now = platform::Time::time();
  // Enabled at 10 s and left alone, the hint plays at 15 s and 20 s. After a pull released at 22
  // s, the next one comes at 27 s.
  if (!guideInfo.isNull() && now >= lastClickTime + kHintInterval) {
    lastClickTime = now;
    guideInfo.Play();
  }
  // The release is polled because the finger may lift anywhere, not just over the button. Moving
  // the time forward while it is held makes the quiet period count from the release.
  if (isClicked) {
    lastClickTime = now;
    if (!PrimaryPointer::Held()) ClickEnd();
  }
}

}  // namespace game
