/*
 * Makes free copies of list cells that follow the pointer. A press starts DragDirectionCheckBtn,
 * whose Update judges the move and raises a direction event; the creator that subscribed in Listen
 * answers with Pull, which instantiates the template and activates the copy. From then on the copy
 * polls the pointer itself: a DragBtn ends in InTrigger or Cancel, a ScrollViewDragItem in
 * DragEnd. Copies enter the lists in their Start, and ClearGroup walks those lists. The list
 * components prepare cells and templates beforehand, since what is set on a template is carried
 * into the copies made from it.
 */
#include "interaction/lists/list_drag_out.h"

#include <cmath>

#include "foundation/data/display_savers.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "presentation/buttons/button_package.h"
#include "presentation/buttons/item_select_effect.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using MethodExtensionForObjects::GetOrAddComponent;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
namespace Input = platform::Input;

REGISTER_COMPONENT(DragDirectionCheckBtn, METHOD(ScrollRectVerticalEnable),
                   METHOD(ScrollRectHorizontalEnable), METHOD(CheckEnd))
REGISTER_COMPONENT(DragCopyCreater, METHOD(Pull), METHOD(EditorInit))
REGISTER_COMPONENT(DragBtnCreater)
REGISTER_COMPONENT(ScrollViewDragItemCreater)
REGISTER_COMPONENT(DragBtn, METHOD(SetActive), METHOD(Cancel), METHOD(DestorySelf))
REGISTER_COMPONENT(ScrollViewDragItem, METHOD(SetActive), METHOD(DragEnd))
REGISTER_COMPONENT(ScrollViewWithDragCreateBtn, METHOD(Play), METHOD(Hide), METHOD(InitItem))
REGISTER_COMPONENT(ScrollViewWithDragCreateBtn2)

namespace {

// A press is held: button 0 (which a touch drives too) or a touch.
bool PressHeld() { return Input::GetMouseButton(0) || Input::touchCount() > 0; }

// The world point under the first touch, else under the mouse.
Vector3 PointerWorld() {
  const Vector3 screen =
      Input::touchCount() > 0 ? Vector3(Input::GetTouch(0).position) : Input::mousePosition();
  return CoordinateConversion::Screen2World(screen);
}

// Moves a copy under the pointer on its canvas plane (local z 0).
void FollowPointer(platform::Transform& t) {
  // The world position comes first, and the local z is then reset, because the converted pointer
  // may lie off the canvas plane. The x and y stay where the pointer put them.
  t.SetPosition(PointerWorld());
  Vector3 local = t.localPosition();
  local.z = 0;
  t.SetLocalPosition(local);
}

// A hit target's activation by a copy; a hit without a trigger target is only logged.
void ActivateHit(GameObject* hit, GameObject* copy) {
  if (!hit) return;
  if (auto* target = hit->GetComponent<TriggerActivation>()) target->Activation(copy);
}

// Walks a copy list from the end: destroyed entries are dropped, those of the group destroyed
// and dropped.
template <class T>
void ClearListGroup(std::vector<Ref<T>>& list, const std::string& id) {
  // Going backwards keeps the unvisited indices valid across an erase. With [A, destroyed, B] and
  // A's group given, B is kept, the destroyed entry is dropped, then A is destroyed and dropped,
  // which leaves [B].
  for (auto i = list.size(); i-- > 0;) {
    T* copy = list[i].get();
    if (copy && copy->groupId != id) continue;
    if (copy) platform::Destroy(copy->gameObject());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

struct CopyLists {
  std::vector<Ref<DragBtn>> dragBtns;
  std::vector<Ref<ScrollViewDragItem>> scrollViewDragItems;
};
// Looked up on each call, so the lists used are those of whichever world is current at that
// moment.
CopyLists& Lists() { return platform::World::Current().Service<CopyLists>(); }

// Gives `target` an image showing `source`'s picture at `source`'s size.
void CopyPicture(GameObject& source, GameObject& target) {
  // The target gets an image even when the source has none; its sprite is then left alone. The
  // size is copied only when both objects have a rect.
  auto* image = GetOrAddComponent<platform::Image>(&target);
  if (const auto* from = source.GetComponent<platform::Image>()) image->SetSprite(from->sprite());
  const auto* from = platform::RectOf(&source);
  if (auto* to = platform::RectOf(&target); from && to) to->SetSizeDelta(from->rect().size());
}

}  // namespace

// -------------------------------------------------------------------------- DragDirectionCheckBtn

DragDirectionCheckBtn::Judgement DragDirectionCheckBtn::Judge(Vector2 d, bool firstHorizontal) {
  const float ax = std::abs(d.x), ay = std::abs(d.y);
  if (ax < kDeadZone && ay < kDeadZone) return Judgement::Undecided;
  if (d.Magnitude() > kMaxReach) return Judgement::Undecided;
  // The weights move the border between the axes. For a move of (30, 10), `firstHorizontal`
  // compares 30 with 90 and, as 30 isn't below 10 either, gives Neither; without it 270 beats 10
  // and the result is Horizontal. For (10, 30) the results are Vertical and, with 90 against 30,
  // Horizontal.
  const float a = firstHorizontal ? 1 : 9, b = firstHorizontal ? 9 : 1;
  if (ax * a > b * ay) return Judgement::Horizontal;
  if (ax < ay) return Judgement::Vertical;
  return Judgement::Neither;
}

void DragDirectionCheckBtn::Start() {
  auto* list = gameObject()->GetComponentInParent<platform::ScrollRect>();
  scrollRect = list;
  if (!list) return;
  // The list's own axes are remembered before any press changes them, so that a later enable can't
  // switch on an axis the list never had.
  checkVertical = list->vertical;
  checkHorizontal = list->horizontal;
}

void DragDirectionCheckBtn::ScrollRectVerticalEnable(bool enable) {
  if (checkVertical && scrollRect) scrollRect->vertical = enable;
}

void DragDirectionCheckBtn::ScrollRectHorizontalEnable(bool enable) {
  if (checkHorizontal && scrollRect) scrollRect->horizontal = enable;
}

void DragDirectionCheckBtn::OnPointerDown(platform::PointerEventData&) {
  mouseMoveCheck = true;
  mouseStartPos = Input::mousePosition();
  isPointerDown = true;
}

void DragDirectionCheckBtn::Update() {
  // The release is polled here instead of being taken from a pointer event, so it is noticed
  // wherever the pointer is by then. Both axes are given back, whichever one was switched off.
  if (isPointerDown && !Input::GetMouseButton(0)) {
    isPointerDown = false;
    ScrollRectVerticalEnable(true);
    ScrollRectHorizontalEnable(true);
  }
  if (!mouseMoveCheck || !isPointerDown) return;
  const Vector3 d = Input::mousePosition() - mouseStartPos;
  switch (Judge({d.x, d.y}, firstHorizontal)) {
    case Judgement::Undecided:
      return;
    case Judgement::Horizontal:
      platform::Log::Info("左右");
      // Closed before the event is raised, so each press raises at most one direction event.
      mouseMoveCheck = false;
      HorizontalEvent.Invoke();
      ScrollRectVerticalEnable(false);
      return;
    case Judgement::Vertical:
      platform::Log::Info("上下");
      mouseMoveCheck = false;
      VerticalEvent.Invoke();
      ScrollRectHorizontalEnable(false);
      return;
    // An unclear move ends the check without an event and leaves both scroll axes as they were.
    case Judgement::Neither:
      mouseMoveCheck = false;
      return;
  }
}

// -------------------------------------------------------------------------------- the creators

void DragCopyCreater::Start() {
  if (!prafeb && transform()->childCount() > 0) prafeb = transform()->GetChild(0)->gameObject();
  // The template stays hidden in its cell, so Pull has to switch each copy on.
  if (prafeb)
    prafeb->SetActive(false);
  else
    platform::Log::Error(std::string(type().name) + " on '" + gameObject()->name() +
                         "': no template (prafeb or a first child); its pulls make nothing");
  auto* check = GetOrAddComponent<DragDirectionCheckBtn>(gameObject());
  // Comes last because Listen needs the check component, which is added here when the cell has
  // none.
  Listen(*check, gameObject()->GetComponentInParent<platform::ScrollRect>());
}

void DragCopyCreater::Pull() {
  if (!prafeb) return;
  platform::Canvas* canvas = platform::Canvas::NearestOf(gameObject());
  GameObject* copy = platform::Instantiate(*prafeb, canvas ? canvas->transform() : nullptr);
  // Order matters: the copy is switched on and placed before Activate, so a drag start message
  // sent from there reports a copy that is already at the pointer.
  copy->SetActive(true);
  FollowPointer(*copy->transform());
  Activate(*copy);
  if (ItemSelectEffectBG* highlight = ItemSelectEffectBG::Instance())
    highlight->Show(transform()->parent());
}

void DragCopyCreater::EditorInit() {
  if (prafeb) return;
  platform::Transform* child = transform()->Find("prefab");
  if (!child) child = MethodExtensionForTransform::AddChildRect(transform(), "prefab");
  prafeb = child->gameObject();
  if (!prafeb->GetComponent<platform::Image>() && GetComponent<platform::Image>())
    CopyPicture(*gameObject(), *prafeb);
}

void DragBtnCreater::Listen(DragDirectionCheckBtn& check, const platform::ScrollRect* list) {
  // Flags set by hand win here; only when both are off does the list decide. A list that scrolls
  // only vertically gives false and true, so just the horizontal listener is added below and a
  // sideways move pulls.
  if (!isVerticalListener && !isHorizontalListener && list) {
    isVerticalListener = !list->vertical;
    isHorizontalListener = !list->horizontal;
  }
  // Each test looks at the opposite flag: with both off, either direction pulls; with both on,
  // neither does.
  if (!isHorizontalListener) check.AddVerticalListener(this, &DragBtnCreater::Pull);
  if (!isVerticalListener) check.AddHorizontalListener(this, &DragBtnCreater::Pull);
}

void DragBtnCreater::Activate(GameObject& copy) {
  GetOrAddComponent<DragBtn>(&copy)->isActive = true;
}

void ScrollViewDragItemCreater::Listen(DragDirectionCheckBtn& check,
                                       const platform::ScrollRect* list) {
  // Unlike DragBtnCreater, a list found above overrides the flags. A list that scrolls on both
  // axes turns both off, and then nothing pulls.
  if (list) {
    isVerticalListener = !list->vertical;
    isHorizontalListener = !list->horizontal;
  }
  if (isVerticalListener) check.AddVerticalListener(this, &ScrollViewDragItemCreater::Pull);
  if (isHorizontalListener) check.AddHorizontalListener(this, &ScrollViewDragItemCreater::Pull);
}

void ScrollViewDragItemCreater::Activate(GameObject& copy) {
  GetOrAddComponent<ScrollViewDragItem>(&copy)->SetActive();
}

// ------------------------------------------------------------------------------------- DragBtn

std::vector<Ref<DragBtn>>& DragBtn::ActiveDragBtns() { return Lists().dragBtns; }

void DragBtn::ClearGroup(const std::string& targetGroupId) {
  ClearListGroup(ActiveDragBtns(), targetGroupId);
}

void DragBtn::Start() {
  // The pull has already placed the copy at the pointer, so this records the point that Cancel
  // returns to.
  defPos = transform()->position();
  myTriggerCheck.InitWithGO(gameObject());
  myTriggerCheck.InTriggerEvent.AddListener(this, &DragBtn::InTrigger);
  ActiveDragBtns().push_back(this);
}

void DragBtn::Update() {
  if (!isActive) return;
  // The release is handled before any movement. Clearing `isActive` first makes Cancel run once
  // and stops the copy from following the pointer or testing targets on its way back.
  if (!PressHeld()) {
    isActive = false;
    Cancel();
    return;
  }
  FollowPointer(*transform());
  const Vector3 now = transform()->position();
  // Targets are tested only after the copy has moved far enough since the last test, not on each
  // frame. The threshold is in canvas units and is converted to match the world positions.
  if (Vector3::Distance(now, lastPos) > kCheckDistance * CoordinateConversion::UIDistance2World) {
    lastPos = now;
    myTriggerCheck.Check();
  }
}

void DragBtn::InTrigger(Vector3, GameObject* hit) {
  platform::Log::Info("todo: changeItem");
  triggerEvent.Invoke();
  triggerMessage.SendMessage();
  ActivateHit(hit, gameObject());
  // Must stay last: the target's activation above receives this copy, so the copy has to be
  // unlisted and destroyed after it.
  DestorySelf();
}

void DragBtn::Cancel() {
  // The returning copy no longer catches presses meant for the cells beneath it.
  GetOrAddComponent<platform::CanvasGroup>(gameObject())->blocksRaycasts = false;
  // The steps are chained: the fade starts when the move completes, and the copy is destroyed when
  // the fade completes, 0.5 + 0.2 = 0.7 after the release.
  platform::Tweens::Move(transform(), defPos, kReturnTime)
      .OnComplete(
          [this] {
            MyUGUI::Fade(gameObject(), 0.0f, kFadeTime).OnComplete([this] { DestorySelf(); }, this);
          },
          this);
}

void DragBtn::DestorySelf() {
  // Unlisted first, so no empty handle is left behind for the next ClearGroup to drop.
  std::erase(ActiveDragBtns(), Ref<DragBtn>(this));
  platform::Destroy(gameObject());
}

// ---------------------------------------------------------------------------- ScrollViewDragItem

std::vector<Ref<ScrollViewDragItem>>& ScrollViewDragItem::ActiveScrollViewDragItems() {
  return Lists().scrollViewDragItems;
}

void ScrollViewDragItem::ClearGroup(const std::string& targetGroupId) {
  ClearListGroup(ActiveScrollViewDragItems(), targetGroupId);
}

// The messages take their value at creation: a pull starts the drag before the copy's first frame.
void ScrollViewDragItem::Awake() {
  dragStartMsg.value = gameObject();
  dragEndMsg.value = gameObject();
}

void ScrollViewDragItem::Start() {
  defPos = transform()->position();
  ActiveScrollViewDragItems().push_back(this);
}

void ScrollViewDragItem::SetActive() {
  isActive = true;
  dragStartMsg.SendMessage();
}

// The copy is neither destroyed nor unlisted here; it stays where it was let go until a receiver
// or ClearGroup removes it.
void ScrollViewDragItem::DragEnd() {
  isActive = false;
  dragEndMsg.SendMessage();
}

void ScrollViewDragItem::Update() {
  if (!isActive) return;
  if (PressHeld())
    FollowPointer(*transform());
  else
    DragEnd();
}

// Unlike a DragBtn, the copy survives the hit and goes on following the pointer while it is held.
void ScrollViewDragItem::InTrigger(Vector3, GameObject* hit) {
  platform::Log::Info("todo: changeItem");
  ActivateHit(hit, gameObject());
}

// ------------------------------------------------------------------------ the list components

void ScrollViewWithDragCreateBtn::Play() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
}

void ScrollViewWithDragCreateBtn::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
}

void ScrollViewWithDragCreateBtn::InitItem(GameObject* item) {
  if (!item) return;
  // A virtual choice: the derived list returns another kind of creator, and the rest of the
  // preparation stays the same.
  DragCopyCreater* creator = ItemCreater(*item);
  // A template already set is kept; otherwise a child named "prefab" is reused before a new one is
  // added, so preparing a cell twice doesn't add a second child.
  if (!creator->prafeb) {
    platform::Transform* child = item->transform()->Find("prefab");
    if (!child) child = MethodExtensionForTransform::AddChildRect(item->transform(), "prefab");
    creator->prafeb = child->gameObject();
  }
  InitPrefab(item, creator->prafeb.get());
  auto* button = GetOrAddComponent<ButtonWithEvent>(item);
  // Each button holds a message of its own, so that its value can be that cell.
  button->clickMsg = MyMessage(&clickMsg);
  button->clickMsg.value = item;
  GetOrAddComponent<GameObjectInfo>(item)->valueName = item->name();
  GetOrAddComponent<ItemSelectEffectBtn>(item);
}

void ScrollViewWithDragCreateBtn::InitPrefab(GameObject* item, GameObject* prefab) {
  if (!item || !prefab) return;
  CopyPicture(*item, *prefab);
  PrefabCopyKind(*prefab);
  // The template carries the cell's name, so a pulled copy can be traced back to the cell it came
  // from.
  GetOrAddComponent<GameObjectInfo>(prefab)->valueName = item->name();
}

DragCopyCreater* ScrollViewWithDragCreateBtn::ItemCreater(GameObject& item) {
  return GetOrAddComponent<DragBtnCreater>(&item);
}

// The copies' only target is this list's object.
void ScrollViewWithDragCreateBtn::PrefabCopyKind(GameObject& prefab) {
  auto* btn = GetOrAddComponent<DragBtn>(&prefab);
  // Starting from a fresh check drops whatever an earlier preparation had set.
  btn->myTriggerCheck = MyTriggerCheck();
  btn->myTriggerCheck.targetTriggers = {gameObject()};
}

void ScrollViewWithDragCreateBtn2::Start() {
  if (!content)
    if (auto* list = GetComponent<platform::ScrollRect>()) content = list->content.get();
  if (!content) return;
  if (items.empty())
    for (int i = 0; i < content->childCount(); ++i)
      items.push_back(content->GetChild(i)->gameObject());
  for (const Ref<GameObject>& item : items) {
    if (!item) continue;
    // The template is searched for among inactive children too, because its creator's Start
    // switches it off and may have run already.
    auto* copyKind = item->GetComponentInChildren<ScrollViewDragItem>(true);
    if (!copyKind) {
      platform::Log::Error("ScrollViewWithDragCreateBtn2 on '" + gameObject()->name() +
                           "': item '" + item->name() + "' has no ScrollViewDragItem; skipped");
      continue;
    }
    // The messages are written to the template, and copies pulled later bring them along; each
    // copy then puts itself in as the value in its Awake.
    copyKind->dragStartMsg = dragStartMsg;
    copyKind->dragEndMsg = dragEndMsg;
  }
}

DragCopyCreater* ScrollViewWithDragCreateBtn2::ItemCreater(GameObject& item) {
  // A cell keeps one kind of creator, otherwise a single drag could pull out two copies. The
  // template is not lost with the old creator: InitItem finds it again by its name.
  MethodExtensionForObjects::RemoveComponentTry<DragBtnCreater>(&item);
  return GetOrAddComponent<ScrollViewDragItemCreater>(&item);
}

void ScrollViewWithDragCreateBtn2::PrefabCopyKind(GameObject& prefab) {
  GetOrAddComponent<ScrollViewDragItem>(&prefab);
  // A DragBtn left on the template would still enter each copy in the DragBtn list from its Start.
  MethodExtensionForObjects::RemoveComponentTry<DragBtn>(&prefab);
}

}  // namespace game
