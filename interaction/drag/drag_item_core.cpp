/*
 * Runs the shared life of a draggable item as a template, with the concrete item type supplying
 * how it is armed and how it follows the pointer. Start records the home parent and position and
 * begins listening for presses; a press reaches DragStart, which marks the item held and may lift
 * it to the root. Update then follows while the pointer is down and, on release, goes to BackHome
 * or EndDrag. A return runs EndDrag first, then moves the item, and AfterReturn finally reopens
 * the press handler. isActive, isPickUp and isInAction together decide whether Update acts.
 */
#include "interaction/drag/drag_item_core.h"

#include <string>
#include <utility>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_movement_track.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/star_effects.h"
#include "presentation/my_ugui.h"
#include "presentation/views/shared_views.h"

namespace game {

using platform::Canvas;
using platform::Transform;
using platform::Vector3;
namespace Input = platform::Input;

namespace {

// Shown: alpha 1 and active; hidden: alpha 0 and inactive.
void ShowPart(Transform* part, bool show) {
  if (!part) return;
  MyUGUI::FadeImmediate(part, show ? 1.0f : 0.0f);
  part->gameObject()->SetActive(show);
}

}  // namespace

// ----------------------------------------------------------------------------- set-up and state

template <class Self>
void DragItemCore<Self>::Awake() {
  GetItemActionTrigger();
  if (dragEffect) dragEffect->gameObject()->SetActive(false);
}

template <class Self>
void DragItemCore<Self>::Start() {
  if (UseMark()) {
    if (!mark) mark = transform()->Find("Mark");
    if (mark) MyUGUI::FadeImmediate(mark.get(), 0);
  }
  // Home is the parent found here plus the local position read at the end of Start. defPos only
  // has meaning under oldParent, so the two must change together, as they do in ChangeParent.
  oldParent = transform()->parent();
  if (SwapsPictures()) {
    ShowPart(UIIcon.get(), true);
    if (DragImage) {
      MyUGUI::FadeWithRay(DragImage.get(), 0, 0);
      DragImage->gameObject()->SetActive(false);
    }
  }
  if (AutoPlay)
    self().Play();
  else
    ListenToPresses();  // unarmed presses are heard too (shake, error sound)
  if (ChangeTopCanvasWhenDrag) {
    // The canvas carries order 88 from now on but draws in its parent's order until a drag
    // switches the override on.
    Canvas* canvas = gameObject()->template GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kDragOrder);
    canvas->SetOverrideSorting(false);
    gameObject()->template GetOrAddComponent<platform::GraphicRaycaster>();
  }
  defPos = transform()->localPosition();
}

template <class Self>
void DragItemCore<Self>::OnDestroy() {
  // Destroyed while held: what the drag changed outside the item is put back, as its drag end
  // would have done.
  if (!isPickUp) return;
  if (hidViewForDrag_) UIView::Show();
  hidViewForDrag_ = false;
  if (ChangeTopCanvasWhenDrag)
    for (const auto& canvas : m_changeOrderCanvasList)
      if (canvas) canvas->SetOverrideSorting(true);
}

template <class Self>
Canvas* DragItemCore<Self>::OwnCanvas() const {
  return GetComponent<Canvas>();
}

template <class Self>
platform::CanvasGroup* DragItemCore<Self>::Group() {
  return gameObject()->template GetOrAddComponent<platform::CanvasGroup>();
}

template <class Self>
const std::vector<platform::Ref<Canvas>>& DragItemCore<Self>::changeOrderCanvasList() {
  if (!m_changeOrderCanvasList.empty()) return m_changeOrderCanvasList;
  const Canvas* own = OwnCanvas();
  // Only canvases that override the order at scan time qualify, so the scan has to come before
  // DragStart switches those overrides off. The cached list then tells EndDrag which ones to
  // switch back on, leaving alone those that never overrode it.
  for (Canvas* canvas : gameObject()->template GetComponentsInChildren<Canvas>(true))
    if (canvas != own && canvas->overrideSorting()) m_changeOrderCanvasList.emplace_back(canvas);
  return m_changeOrderCanvasList;
}

template <class Self>
const typename DragItemCore<Self>::TargetList& DragItemCore<Self>::targetTrans() {
  // The shared empty list gives the returned reference something to point at when there is no
  // detector. With a detector, the reference is to its own list, so a later SetTargetTrans shows
  // through it.
  static const TargetList kNone;
  ItemActionTrigger* detector = GetItemActionTrigger();
  return detector ? detector->targetTrans : kNone;
}

template <class Self>
void DragItemCore<Self>::SetTargetTrans(TargetList targets) {
  if (ItemActionTrigger* detector = GetItemActionTrigger()) {
    detector->targetTrans = std::move(targets);
  } else if (!warnedNoDetector_) {
    // One error per item is enough, however often targets are set on it.
    warnedNoDetector_ = true;
    platform::Log::Error(TypeName() + " on '" + gameObject()->name() +
                         "' has no ItemActionTrigger: its targets are not kept");
  }
}

template <class Self>
ItemActionTrigger* DragItemCore<Self>::GetItemActionTrigger() {
  // The item's own object is searched before its children, inactive ones included. A hit is
  // cached, and the search repeats only while nothing has been found.
  if (!itemActionTrigger) itemActionTrigger = GetComponent<ItemActionTrigger>();
  if (!itemActionTrigger)
    itemActionTrigger = gameObject()->template GetComponentInChildren<ItemActionTrigger>(true);
  return itemActionTrigger.get();
}

// ----------------------------------------------------------------------- arming and finishing

template <class Self>
void DragItemCore<Self>::ListenToPresses() {
  // Leaves isActive alone: hearing a press and being armed are separate states, and DragStart
  // sorts out which applies.
  auto* down = gameObject()->template GetOrAddComponent<PointerDown>();
  MethodExtensionForEvents::AddListener1Time(down->trigger, this, &DragItemCore::DragStart);
}

template <class Self>
void DragItemCore<Self>::Arm() {
  isActive = true;
  auto* down = gameObject()->template GetOrAddComponent<PointerDown>();
  MethodExtensionForEvents::ChangeListener(down->trigger, this, &DragItemCore::DragStart);
}

template <class Self>
void DragItemCore<Self>::PlayNext() {
  // An item that plays forever stays armed and sends no finish message or event. The stop event
  // below goes out in both cases; when BackHome leads here it is the second one, since EndDrag has
  // already sent it.
  if (!playForever) {
    isActive = false;
    isFinish = true;
    finMsg.SendMessage();
    finEvent.Invoke();
  }
  ChildActionStopEvent.Invoke();
}

// ----------------------------------------------------------------------------------------- drag

template <class Self>
Vector3 DragItemCore<Self>::PointerPosition() {
  // The first touch takes precedence over the mouse, and its z is set to 0.
  if (Input::touchCount() > 0) {
    const platform::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return Input::mousePosition();
}

template <class Self>
void DragItemCore<Self>::DragStart() {
  MyPlaySound::Play(kPickUpSound);
  // The pick-up sound has already played by now, so a refused press is heard too. ShakeWhenDisable
  // governs the shake and the error sound, while disableEvent fires either way.
  if (!isActive) {
    if (ShakeWhenDisable) {
      Shake();
      MyPlaySound::PlayDef(SoundName::Error);
    }
    disableEvent.Invoke();
    return;
  }
  // The flag is set below for every pick-up, but only items with oneTimeOneDrag obey it.
  if (oneTimeOneDrag && oneItemDraging) return;
  // A press heard during a return (the item re-armed meanwhile) ends the return first, so its
  // after-return step cannot swap the pictures back in the middle of this drag.
  FinishPendingReturn();
  if (dragEffect) {
    dragEffect->gameObject()->SetActive(true);
    dragEffect->Play();
  }
  // Serves as the starting point both for the click travel and for the grab offset worked out at
  // the end of this method.
  lastTouchPos = PointerPosition();
  if (isCanClick) moveDistance = 0;
  oneItemDraging = true;
  // A return tween still running would keep pulling the item home against the pointer.
  platform::Tweens::Kill(transform());
  if (SwapsPictures()) {
    ShowPart(UIIcon.get(), false);
    ShowPart(DragImage.get(), true);
  }
  isPickUp = true;
  // Listeners run while the item is still under its home parent, before it is lifted to the root.
  ChildActionStartEvent.Invoke();
  // While held, the item must not catch the raycasts meant for what lies beneath it. EndDrag and
  // ResumeDrag turn blocking on again.
  Group()->blocksRaycasts = false;
  if (ChangeTopCanvasWhenDrag) {
    // The index has to be read before LiftToRoot, which moves the item to another parent and makes
    // it the last child there.
    lastSiblingIndex = transform()->GetSiblingIndex();
    LiftToRoot();
    // With their own overrides off, the child canvases draw along with the item's canvas, which is
    // raised to the drag order just below.
    for (const auto& canvas : changeOrderCanvasList())
      if (canvas) canvas->SetOverrideSorting(false);
    if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(true);
  }
  if (HideUIWhenDrag) {
    UIView::Hide();
    hidViewForDrag_ = true;
  }
  if (!autoCloseMousePos) {
    // Both terms in the local units of the parent the item is dragged under, so the item keeps
    // the offset at which it was grabbed.
    touchOffsetPos = {};
    // For example, an item at local (120, 40) grabbed at (100, 30) stores (20, 10), which
    // following adds back to the pointer's place. This comes after the lift, because the parent's
    // units may differ from those of the home parent.
    if (Transform* parent = transform()->parent()) {
      const Vector3 under =
          parent->InverseTransformPoint(CoordinateConversion::Screen2World(lastTouchPos));
      const Vector3 local = transform()->localPosition();
      touchOffsetPos = {local.x - under.x, local.y - under.y, 0};
    }
  }
}

template <class Self>
void DragItemCore<Self>::LiftToRoot() {
  Transform* root = MethodExtensionForTransform::GetRoot(transform());
  // An item that is itself the root has nowhere to be lifted to. Otherwise the world position is
  // kept, and being the last sibling places it after the root's other children.
  if (!root || root == transform()) return;
  transform()->SetParent(root, true);
  transform()->SetAsLastSibling();
}

template <class Self>
void DragItemCore<Self>::Update() {
  const bool held = Input::GetMouseButton(0);
  // The flag is shared by all items of one kind, so this comes before the early return: an item
  // that is not held, or not even armed, still clears it once the pointer is up.
  if (!held) oneItemDraging = false;
  if (isInAction || !isActive || !isPickUp) return;
  if (held)
    self().Follow();
  else if (AutoBackWhenCancel)
    BackHome();
  else
    EndDrag(0);
}

template <class Self>
void DragItemCore<Self>::EndDrag(float changeCanvasTime) {
  if (dragEffect) dragEffect->gameObject()->SetActive(false);
  // Travel is counted in screen pixels, so 0.6 counts as a click and exactly 1 does not. The click
  // handlers run while isPickUp is still true.
  if (isCanClick && moveDistance < kClickTravel) ClickOneTime();
  if (HideUIWhenDrag) {
    UIView::Show();
    hidViewForDrag_ = false;
  }
  if (ChangeTopCanvasWhenDrag) {
    for (const auto& canvas : changeOrderCanvasList())
      if (canvas) canvas->SetOverrideSorting(true);
    if constexpr (Self::kOrderOffAtOnce) {
      if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(false);
    } else {
      // The item stays on top during its return tween.
      MySuperInvoke::Run(changeCanvasTime, {this, [this] {
                                              if (Canvas* own = OwnCanvas())
                                                own->SetOverrideSorting(false);
                                            }});
    }
    if (oldParent) {
      // The sibling index counts within the home parent, so the item must be back under it before
      // the index is applied.
      transform()->SetParent(oldParent.get(), true);
      transform()->SetSiblingIndex(lastSiblingIndex);
    }
  }
  Group()->blocksRaycasts = true;
  isInAction = false;
  // Also needed when ChangeTopCanvasWhenDrag is off: ResumeDrag lifts the item to the root
  // whatever that setting is, and the block above is then skipped.
  if (oldParent) transform()->SetParent(oldParent.get(), true);
  isPickUp = false;
  ChildActionStopEvent.Invoke();
}

template <class Self>
void DragItemCore<Self>::Shake() {
  MyUGUI::PunchRotation(UIIcon ? UIIcon.get() : transform());
}

template <class Self>
void DragItemCore<Self>::ClickOneTime() {
  clickEvent.Invoke();
  clickMessage.SendMessage();
  if (Guide* guide = Guide::Instance()) guide->End();
}

// ---------------------------------------------------------------------------------- return home

template <class Self>
void DragItemCore<Self>::BackHome() {
  if (!backHomeSound.empty()) MyPlaySound::Play(backHomeSound);
  BackHomeSetting(backHomeTime);
  // An item with a detector but no targets left has nothing more to do, so its return finishes it.
  // Without a detector it goes home and stays unfinished.
  if (ItemActionTrigger* detector = GetItemActionTrigger();
      detector && detector->targetTrans.empty())
    PlayNext();
}

template <class Self>
void DragItemCore<Self>::BackHomeImmediate() {
  BackHomeSetting(0);
}

template <class Self>
void DragItemCore<Self>::BackHomeSetting(float duration) {
  // The order matters: presses are shut off first, then EndDrag puts the item back under
  // oldParent, and only then does defPos, which is local to that parent, lead to the right place.
  BackHomeAnimStart();
  EndDrag(duration);
  if (duration > 0) {
    platform::Tweens::LocalMove(transform(), defPos, duration);
    platform::Tweens::LocalRotate(transform(), Vector3{}, duration, platform::RotateMode::Shortest);
  } else {
    transform()->SetLocalPosition(defPos);
    transform()->SetLocalRotation(platform::Quaternion::identity());
  }
  afterReturnPending_ = true;
  MySuperInvoke::Run(duration, AfterReturnTag(), {this, &DragItemCore::AfterReturn});
}

template <class Self>
std::string DragItemCore<Self>::AfterReturnTag() const {
  // The instance id keeps the tags apart, so cancelling one item's pending step leaves those of
  // other items running.
  return "DragItemAfterReturn" + std::to_string(instanceId());
}

template <class Self>
void DragItemCore<Self>::AfterReturn() {
  // Cleared first, so that a FinishPendingReturn called from here on finds nothing left to do.
  afterReturnPending_ = false;
  if (SwapsPictures()) {
    ShowPart(UIIcon.get(), true);
    ShowPart(DragImage.get(), false);
  }
  // BackHome calls PlayNext after scheduling this step, so with a timed return isFinish is already
  // set when the test is made.
  if (isFinish && MarkWhenFinish && mark) ShowMark();
  BackHomeAnimEnd();
}

template <class Self>
void DragItemCore<Self>::FinishPendingReturn() {
  if (!afterReturnPending_) return;
  MySuperInvoke::Kill(AfterReturnTag());
  AfterReturn();
}

template <class Self>
void DragItemCore<Self>::BackHomeAnimStart() {
  if (auto* down = GetComponent<PointerDown>())
    down->trigger.RemoveListener(this, &DragItemCore::DragStart);
  isBackHomeAniming = true;
}

template <class Self>
void DragItemCore<Self>::BackHomeAnimEnd() {
  if (!alive()) return;
  // Only the listener comes back. An item that finished meanwhile stays unarmed, and its presses
  // end in the refusal branch of DragStart.
  ListenToPresses();
  isBackHomeAniming = false;
}

// ------------------------------------------------------------------------------------ hand-over

template <class Self>
void DragItemCore<Self>::ActionStart() {
  // Update stands still from here on, so a release during the reaction neither sends the item home
  // nor ends the drag.
  isInAction = true;
  if (ChangeTopCanvasWhenDrag)
    if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(false);
  for (ItemActionTrigger* detector :
       gameObject()->template GetComponentsInChildren<ItemActionTrigger>(true))
    detector->Setdeactive();
}

template <class Self>
ItemActionTrigger* DragItemCore<Self>::ResumeDrag() {
  // isPickUp is left as it was: if the drag was never ended, the next Update follows the pointer
  // again or handles its release.
  isInAction = false;
  if (ChangeTopCanvasWhenDrag)
    if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(false);
  Group()->blocksRaycasts = true;
  LiftToRoot();
  return GetItemActionTrigger();
}

template <class Self>
void DragItemCore<Self>::ContinueCtrl() {
  if (ItemActionTrigger* detector = ResumeDrag()) detector->ContinueCtrl();
}

template <class Self>
void DragItemCore<Self>::ChangeParent(Transform* parentNew) {
  // Makes the new parent the home. The world position is kept, so home becomes the spot where the
  // item is at this moment.
  oldParent = parentNew;
  transform()->SetParent(parentNew, true);
  defPos = transform()->localPosition();
}

template <class Self>
void DragItemCore<Self>::MoveTo(Transform* target, float duration, bool AlignedCheckPoint) {
  if (!Live(target)) {
    platform::Log::Error(TypeName() + ".MoveTo on '" + gameObject()->name() + "': no target");
    return;
  }
  // The position is read once, so a target that moves during the tween is not followed.
  Vector3 to = target->position();
  if (AlignedCheckPoint) {
    // An aligned move needs the detector; without one the guard reports the missing component.
    platform::Ref<ItemActionTrigger> detector =
        gameObject()->template GetComponentInChildren<ItemActionTrigger>(true);
    const Transform* check = detector->checkPoint ? detector->checkPoint.get() : transform();
    Vector3 offset = transform()->position() - check->position();
    offset.z = 0;
    to = to + offset * 2;
  }
  platform::Tweens::Move(transform(), to, duration);
}

// ------------------------------------------------------------------------------ marks and guides

template <class Self>
void DragItemCore<Self>::StarsTo(Transform* endTran, const Vector3* startPos) {
  MarkDisplayEffect* effect = MarkDisplayEffect::Instance();
  if (startPos)
    effect->Create(*startPos, endTran, kMarkStars);
  else
    effect->Create(endTran, kMarkStars);
  // The copy keeps hold of this mark even if the field is reassigned during the delay; a mark
  // destroyed by then is skipped.
  platform::Ref<Transform> shown = mark;
  MySuperInvoke::Run(kMarkDelay, {this, [shown] {
                                    if (!shown) return;
                                    shown->gameObject()->SetActive(true);
                                    MyUGUI::Fade(shown.get(), 1, kMarkFadeTime);
                                  }});
}

template <class Self>
void DragItemCore<Self>::ShowMark() {
  if (mark) StarsTo(mark->parent(), nullptr);
}

template <class Self>
void DragItemCore<Self>::ShowMark(Vector3 startPos) {
  if (mark) StarsTo(mark->parent(), &startPos);
}

template <class Self>
void DragItemCore<Self>::ShowMark(Action action) {
  ShowMark();
  // The mark fades in from 2 to 2.5 seconds after the stars, so the action starts as the fade
  // ends. It runs even when there is no mark to show.
  if (action) MySuperInvoke::Run(kMarkActionDelay, std::move(action));
}

template <class Self>
void DragItemCore<Self>::ShowMarkImmediate() {
  if (!mark) return;
  mark->gameObject()->SetActive(true);
  MyUGUI::FadeImmediate(mark.get(), 1);
}

template <class Self>
void DragItemCore<Self>::ShowGuide() {
  if (ItemActionTrigger* detector = GetItemActionTrigger()) detector->ShowGuide();
}

template <class Self>
void DragItemCore<Self>::ShowGuideLoop() {
  const TargetList& targets = targetTrans();
  if (targets.empty() || !targets.front()) return;
  // The object's name plus the suffix is the key by which HideGuideLoop cancels the guide, so the
  // name must not change between the two calls. Both end points are read once, here.
  if (Guide* guide = Guide::Instance())
    guide->CreateAtLoop(transform()->position(), targets.front()->position(),
                        gameObject()->name() + kGuideKeySuffix);
}

template <class Self>
void DragItemCore<Self>::HideGuideLoop() {
  if (Guide* guide = Guide::Instance()) guide->Cancel(gameObject()->name() + kGuideKeySuffix);
}

// -------------------------------------------------------------------------------------- targets

template <class Self>
void DragItemCore<Self>::ChangeTarget(const std::vector<Transform*>& targets) {
  SetTargetTrans(TargetList(targets.begin(), targets.end()));
}

template <class Self>
void DragItemCore<Self>::ChangeTarget(Transform* target) {
  // Replaces the whole list. A null target still makes a list of one entry, which BackHome does
  // not count as empty.
  ChangeTarget(std::vector<Transform*>{target});
}

template <class Self>
void DragItemCore<Self>::RemoveTarget(Transform* target) {
  TargetList list = targetTrans();
  // Walking backwards keeps an erase from shifting entries not yet visited: removing A from A, B,
  // A drops index 2, keeps B at 1, drops index 0 and leaves B. Entries whose object is gone are
  // dropped along the way.
  for (auto i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    const platform::Ref<Transform>& entry = list[static_cast<std::size_t>(i)];
    if (!entry) {
      list.erase(list.begin() + i);
    } else if (entry.get() == target) {
      platform::Log::Info("remove item");
      list.erase(list.begin() + i);
    }
  }
  SetTargetTrans(std::move(list));
}

// ------------------------------------------------------------------------------------ authoring

template <class Self>
ItemActionTrigger* DragItemCore<Self>::AddActionTrigger() {
  auto* detector = gameObject()->template GetOrAddComponent<ItemActionTrigger>();
  // A detector found earlier, perhaps on a child, stays the one in use, so the returned component
  // can differ from the cached one.
  if (!itemActionTrigger) itemActionTrigger = detector;
  return detector;
}

template <class Self>
void DragItemCore<Self>::AddTouchImage() {
  if (GetComponent<platform::Graphic>()) return;
  gameObject()->template AddComponent<platform::Image>()->SetAlpha(0);
}

// The member definitions are visible only in this file, so another item type built on the core
// needs its own line here or it will not link.
template class DragItemCore<DragItem>;
template class DragItemCore<DragItemMovementTrack>;

}  // namespace game
