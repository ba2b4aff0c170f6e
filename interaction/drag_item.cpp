/*
 * Lets an item be picked up, carried with the pointer and dropped, and brings it back to its
 * starting place. A press runs DragStart, which swaps the pictures, sets `isPickUp` and arms the
 * detectors; Update then follows the pointer until the button is up and ends with BackHome or
 * DragEnd. A reaction interrupts the drag with ActionStart and resumes it with ContinueCtrl or
 * ContinueCtrl2, `isInAction` marking the time between. An item finishes in PlayNext, which
 * BackHome calls once the detector has no targets left. A return is completed later by
 * AfterReturn, which a new press runs first if it is still pending.
 */
#include "interaction/drag_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/coordinate_conversion.h"
#include "foundation/object_list.h"
#include "foundation/pointer_down.h"
#include "foundation/sounds.h"
#include "foundation/transform_tools.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/guide.h"
#include "interaction/item_action_trigger.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "presentation/my_ugui.h"
#include "presentation/shared_views.h"
#include "presentation/star_effects.h"
#include "presentation/view_item_display.h"

namespace game {

using platform::Canvas;
using platform::Transform;
using platform::Vector3;
namespace Input = platform::Input;

REGISTER_COMPONENT(DragItem, METHOD(Play), METHOD(PlayWithShow), METHOD(PlayWithAnim), METHOD(Hide),
                   METHOD(PlayNext), METHOD(DragStart), METHOD(DragEnd), METHOD(Shake1Time),
                   METHOD(ClickOneTime), METHOD(BackHome), METHOD(BackHomeImmediate),
                   METHOD(BackHomeSetting), METHOD(BackHomeAnimStart), METHOD(BackHomeAnimEnd),
                   METHOD(ActionStart), METHOD(ActionEnd), METHOD(ContinueCtrl),
                   METHOD(ContinueCtrl2), METHOD_NOARG(ShowMark), METHOD(ShowMarkImmediate),
                   METHOD(ShowGuide), METHOD(ShowGuideLoop), METHOD(HideGuideLoop))
REGISTER_COMPONENT(DragItemWithArrowBtn)

namespace {

// Shown: alpha 1 and active; hidden: alpha 0 and inactive.
void ShowPart(Transform* part, bool show) {
  if (!part) return;
  MyUGUI::FadeImmediate(part, show ? 1.0f : 0.0f);
  part->gameObject()->SetActive(show);
}

}  // namespace

// ----------------------------------------------------------------------------- set-up and state

void DragItem::Awake() {
  GetItemActionTrigger();
  if (dragEffect) dragEffect->gameObject()->SetActive(false);
}

void DragItem::Start() {
  if (UseMark()) {
    if (!mark) mark = transform()->Find("Mark");
    if (mark) MyUGUI::FadeImmediate(mark.get(), 0);
  }
  // Taken before a drag can lift the item to the root. DragEnd puts the item back under this
  // parent, and `defPos` below is measured in its units, so the two belong together.
  oldParent = transform()->parent();
  ShowPart(UIIcon.get(), true);
  if (DragImage) {
    MyUGUI::FadeWithRay(DragImage.get(), 0, 0);
    DragImage->gameObject()->SetActive(false);
  }
  if (AutoPlay)
    Play();
  else
    ListenToPresses();  // unarmed presses are heard too (shake, error sound)
  if (ChangeTopCanvasWhenDrag) {
    // The canvas carries order 88 from now on but draws in its parent's order until a drag
    // switches the override on.
    Canvas* canvas = gameObject()->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kDragOrder);
    canvas->SetOverrideSorting(false);
    gameObject()->GetOrAddComponent<platform::GraphicRaycaster>();
  }
  defPos = transform()->localPosition();
}

void DragItem::OnDestroy() {
  // Destroyed while held: what the drag changed outside the item is put back, as its drag end
  // would have done.
  if (!isPickUp) return;
  // Asks whether this item's drag really hid the view, not whether `HideUIWhenDrag` is set.
  if (hidViewForDrag_) UIView::Show();
  hidViewForDrag_ = false;
  // The stored list is read directly, which avoids searching the children of an object that is
  // being destroyed. A list left empty by DragStart has nothing to restore.
  if (ChangeTopCanvasWhenDrag)
    for (const auto& canvas : m_changeOrderCanvasList)
      if (canvas) canvas->SetOverrideSorting(true);
}

Canvas* DragItem::OwnCanvas() const { return GetComponent<Canvas>(); }

platform::CanvasGroup* DragItem::Group() {
  return gameObject()->GetOrAddComponent<platform::CanvasGroup>();
}

ViewItemDisplay* DragItem::View() const {
  auto* view = GetComponent<ViewItemDisplay>();
  if (!view)
    platform::Log::Warning("DragItem on '" + gameObject()->name() + "' has no ViewItemDisplay");
  return view;
}

const std::vector<platform::Ref<Canvas>>& DragItem::changeOrderCanvasList() {
  // Kept once it has entries: after DragStart has switched the overrides off, the test below would
  // no longer find these canvases. An empty result is not remembered, so the children are searched
  // again at the next call.
  if (!m_changeOrderCanvasList.empty()) return m_changeOrderCanvasList;
  const Canvas* own = OwnCanvas();
  for (Canvas* canvas : gameObject()->GetComponentsInChildren<Canvas>(true))
    if (canvas != own && canvas->overrideSorting()) m_changeOrderCanvasList.emplace_back(canvas);
  return m_changeOrderCanvasList;
}

const DragItem::TargetList& DragItem::targetTrans() {
  // Gives callers a valid reference when there is no detector. With one, the reference is the
  // detector's live list, so AddTarget and RemoveTarget edit a copy and store it back.
  static const TargetList kNone;
  ItemActionTrigger* detector = GetItemActionTrigger();
  return detector ? detector->targetTrans : kNone;
}

void DragItem::SetTargetTrans(TargetList targets) {
  if (ItemActionTrigger* detector = GetItemActionTrigger()) {
    detector->targetTrans = std::move(targets);
  } else if (!warnedNoDetector_) {
    warnedNoDetector_ = true;
    platform::Log::Error("DragItem on '" + gameObject()->name() +
                         "' has no ItemActionTrigger: its targets are not kept");
  }
}

ItemActionTrigger* DragItem::GetItemActionTrigger() {
  // A detector on the item itself is preferred to one on a child. The result is kept and looked up
  // again only when the reference is empty.
  if (!itemActionTrigger) itemActionTrigger = GetComponent<ItemActionTrigger>();
  if (!itemActionTrigger)
    itemActionTrigger = gameObject()->GetComponentInChildren<ItemActionTrigger>(true);
  return itemActionTrigger.get();
}

// ----------------------------------------------------------------------- arming and finishing

void DragItem::ListenToPresses() {
  // Needed again after a return, because BackHomeAnimStart takes the press handler off.
  auto* down = gameObject()->GetOrAddComponent<PointerDown>();
  MethodExtensionForEvents::AddListener1Time(down->trigger, this, &DragItem::DragStart);
}

void DragItem::Play() {
  isActive = true;
  // The press handler as the only code listener, once however often the item is armed.
  auto* down = gameObject()->GetOrAddComponent<PointerDown>();
  MethodExtensionForEvents::ChangeListener(down->trigger, this, &DragItem::DragStart);
  // Starts the idle clock at arming, so an item armed late does not give its reminder shake at
  // once.
  lastTouchTime = platform::Time::time();
}

void DragItem::PlayWithShow() {
  if (ViewItemDisplay* view = View()) view->Show();
  // The item is armed even when View finds no display; only the showing is skipped.
  MySuperInvoke::Run(kPlayDelay, {this, &DragItem::Play});
}

void DragItem::PlayWithAnim() {
  if (ViewItemDisplay* view = View()) {
    view->Show(true);
    // `finEvent` may be raised long after this call, when the view is already gone, so the
    // listener holds a reference it can test.
    platform::Ref<ViewItemDisplay> shown = view;
    finEvent.AddListener(this, [shown] {
      if (shown) shown->Hide();
    });
  }
  MySuperInvoke::Run(kPlayDelay, {this, &DragItem::Play});
}

void DragItem::Hide() {
  if (ViewItemDisplay* view = View()) view->Hide();
}

void DragItem::PlayNext() {
  if (!playForever) {
    // The state is set before the message and the event go out, so their receivers already see a
    // finished item. With `playForever` the item stays armed and only the stop event below is
    // raised.
    isActive = false;
    isFinish = true;
    finMsg.SendMessage();
    finEvent.Invoke();
  }
  ChildActionStopEvent.Invoke();
}

// ----------------------------------------------------------------------------------------- drag

Vector3 DragItem::PointerPosition() {
  // A touch takes precedence over the mouse, and with several fingers down only touch 0 is read.
  if (Input::touchCount() > 0) {
    const platform::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return Input::mousePosition();
}

void DragItem::DragStart() {
  MyPlaySound::Play(kPickUpSound);
  // Unarmed presses arrive because Start and BackHomeAnimEnd listen without arming. `disableEvent`
  // is raised for them whether or not the item shakes.
  if (!isActive) {
    if (ShakeWhenDisable) {
      Shake1Time();
      MyPlaySound::PlayDef(SoundName::Error);
    }
    disableEvent.Invoke();
    return;
  }
  if (oneTimeOneDrag && oneItemDraging) return;
  // A press heard during a return (the item re-armed meanwhile) ends the return first, so its
  // after-return step cannot swap the pictures back in the middle of this drag.
  FinishPendingReturn();
  if (dragEffect) {
    dragEffect->gameObject()->SetActive(true);
    dragEffect->Play();
  }
  lastTouchPos = PointerPosition();
  if (isCanClick) moveDistance = 0;
  oneItemDraging = true;
  // Stops a return tween still under way, which would go on pulling the item to `defPos` against
  // the pointer. FinishPendingReturn has ended only the delayed step, not the tween.
  platform::Tweens::Kill(transform());
  ShowPart(UIIcon.get(), false);
  ShowPart(DragImage.get(), true);
  isPickUp = true;
  // Arms the detectors that registered in their Start; DragEnd, PlayNext or ActionStart disarms
  // them again.
  ChildActionStartEvent.Invoke();
  // The held item must let the pointer through to what lies beneath it; DragEnd and ResumeDrag
  // switch the blocking on again.
  Group()->blocksRaycasts = false;
  if (ChangeTopCanvasWhenDrag) {
    // Read before LiftToRoot, which changes the parent and the place among the siblings that
    // DragEnd has to restore.
    lastSiblingIndex = transform()->GetSiblingIndex();
    LiftToRoot();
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
    if (Transform* parent = transform()->parent()) {
      const Vector3 under =
          parent->InverseTransformPoint(CoordinateConversion::Screen2World(lastTouchPos));
      const Vector3 local = transform()->localPosition();
      // With the item at local (10, 20) and the pointer at (4, 15) the offset is (6, 5). When the
      // pointer later stands at (14, 15), Follow places the item at (20, 20).
      touchOffsetPos = {local.x - under.x, local.y - under.y, 0};
    }
  }
}

void DragItem::LiftToRoot() {
  Transform* root = MethodExtensionForTransform::GetRoot(transform());
  if (!root || root == transform()) return;
  transform()->SetParent(root, true);
  transform()->SetAsLastSibling();
}

void DragItem::Update() {
  const bool held = Input::GetMouseButton(0);
  // Cleared ahead of the early return below, so the Update of an item that is not held clears it
  // too.
  if (!held) oneItemDraging = false;
  if (isActive && ShakeWhenNoTouch) {
    const float now = platform::Time::time();
    if (held) lastTouchTime = now;
    // The clock restarts after a shake, so an untouched item shakes once per `kNoTouchShakeTime`.
    // Holding the button anywhere on the screen restarts it as well.
    if (now > lastTouchTime + kNoTouchShakeTime) {
      Shake1Time();
      lastTouchTime = now;
    }
  }
  // ActionStart leaves `isPickUp` set, so a button released during a reaction is noticed in the
  // first Update after ResumeDrag, and the item then goes home or is dropped.
  if (isInAction || !isActive || !isPickUp) return;
  if (held) {
    Follow();
  } else if (AutoBackWhenCancel) {
    BackHome();
  } else {
    // The item stays where it was let go: no return starts, and the pictures are not swapped back,
    // as that happens in AfterReturn.
    DragEnd(0);
  }
}

void DragItem::Follow() {
  const Vector3 pointer = PointerPosition();
  Vector3 p = CoordinateConversion::Screen2World(pointer);
  if (leftTopPos && rightBottomPos) {
    const Vector3 lt = leftTopPos->position(), rb = rightBottomPos->position();
    // Taking min and max makes the two corners interchangeable and keeps the lower bound at or
    // below the upper one, which std::clamp requires. With corners at x 5 and -3, a pointer at 7
    // gives 5.
    p.x = std::clamp(p.x, std::min(lt.x, rb.x), std::max(lt.x, rb.x));
    p.y = std::clamp(p.y, std::min(rb.y, lt.y), std::max(rb.y, lt.y));
    p.z = std::clamp(p.z, std::min(lt.z, rb.z), std::max(lt.z, rb.z));
  }
  const float d = platform::Vector2::Distance(transform()->position().xy(), p.xy());
  // Measured from the item's present place to the limited point; with a maximum of 2, a step of
  // 1.9 is taken and one of 2 refused. A refused step leaves `lastTouchPos` alone, so the skipped
  // stretch is added to `moveDistance` once the item follows again.
  if (moveDistanceMax > 0 && d >= moveDistanceMax) return;  // the pointer jumped away
  transform()->SetPosition(p);
  Vector3 local = transform()->localPosition();
  // Puts the item back into its parent's plane, whatever depth the world point had.
  local.z = 0;
  if (!autoCloseMousePos) local = local + touchOffsetPos;
  transform()->SetLocalPosition(local);
  // Sums the path in pointer units, not the straight distance: 30 to the right and 30 back make
  // 60. DragEnd treats a total below `kClickTravel` as a click.
  if (isCanClick) moveDistance += Vector3::Distance(pointer, lastTouchPos);
  lastTouchPos = pointer;
}

void DragItem::DragEnd(float changeCanvasTime) {
  if (dragEffect) dragEffect->gameObject()->SetActive(false);
  if (isCanClick && moveDistance < kClickTravel) ClickOneTime();
  if (HideUIWhenDrag) {
    UIView::Show();
    hidViewForDrag_ = false;
  }
  if (ChangeTopCanvasWhenDrag) {
    for (const auto& canvas : changeOrderCanvasList())
      if (canvas) canvas->SetOverrideSorting(true);
    // The item stays on top during its return tween.
    MySuperInvoke::Run(changeCanvasTime, {this, [this] {
                                            if (Canvas* own = OwnCanvas())
                                              own->SetOverrideSorting(false);
                                          }});
    if (oldParent) {
      transform()->SetParent(oldParent.get(), true);
      transform()->SetSiblingIndex(lastSiblingIndex);
    }
  }
  Group()->blocksRaycasts = true;
  isInAction = false;
  // Needed without `ChangeTopCanvasWhenDrag` too, because ResumeDrag lifts the item to the root in
  // either case.
  if (oldParent) transform()->SetParent(oldParent.get(), true);
  isPickUp = false;
  ChildActionStopEvent.Invoke();
}

void DragItem::Shake1Time() { MyUGUI::PunchRotation(UIIcon ? UIIcon.get() : transform()); }

void DragItem::ClickOneTime() {
  clickEvent.Invoke();
  clickMessage.SendMessage();
  if (Guide* guide = Guide::Instance()) guide->End();
}

// ---------------------------------------------------------------------------------- return home

void DragItem::BackHome() {
  if (!backHomeSound.empty()) MyPlaySound::Play(backHomeSound);
  BackHomeSetting(backHomeTime);
  // Only an empty target list finishes the item; without a detector it just goes home. With a
  // return time above zero, AfterReturn comes later, finds `isFinish` set and can show the mark.
  if (ItemActionTrigger* detector = GetItemActionTrigger();
      detector && detector->targetTrans.empty())
    PlayNext();
}

void DragItem::BackHomeImmediate() { BackHomeSetting(0); }

void DragItem::BackHomeSetting(float duration) {
  BackHomeAnimStart();
  // Has to come before the move: `defPos` is local to `oldParent`, and an item still under the
  // root would head for the wrong place.
  DragEnd(duration);
  if (duration > 0) {
    platform::Tweens::LocalMove(transform(), defPos, duration);
    platform::Tweens::LocalRotate(transform(), Vector3{}, duration, platform::RotateMode::Shortest);
  } else {
    transform()->SetLocalPosition(defPos);
    transform()->SetLocalRotation(platform::Quaternion::identity());
  }
  // Set before the call is scheduled, so that AfterReturn, however soon it runs, is the last to
  // write the flag.
  afterReturnPending_ = true;
  MySuperInvoke::Run(duration, AfterReturnTag(), {this, &DragItem::AfterReturn});
}

std::string DragItem::AfterReturnTag() const {
  // The instance id keeps the tags of different items apart, so FinishPendingReturn cancels this
  // item's step alone. Instance 42 gives "DragItemAfterReturn42".
  return "DragItemAfterReturn" + std::to_string(instanceId());
}

void DragItem::AfterReturn() {
  afterReturnPending_ = false;
  ShowPart(UIIcon.get(), true);
  ShowPart(DragImage.get(), false);
  if (isFinish && MarkWhenFinish && mark) ShowMark();
  BackHomeAnimEnd();
}

void DragItem::FinishPendingReturn() {
  if (!afterReturnPending_) return;
  MySuperInvoke::Kill(AfterReturnTag());
  AfterReturn();
}

void DragItem::BackHomeAnimStart() {
  // Presses are not heard on the way home unless Play arms the item again meanwhile;
  // BackHomeAnimEnd puts the handler back.
  if (auto* down = GetComponent<PointerDown>())
    down->trigger.RemoveListener(this, &DragItem::DragStart);
  isBackHomeAniming = true;
}

void DragItem::BackHomeAnimEnd() {
  if (!alive()) return;
  ListenToPresses();
  isBackHomeAniming = false;
}

// ------------------------------------------------------------------------------------ hand-over

void DragItem::ActionStart() {
  // Makes Update stop following the pointer and stop watching for its release until ResumeDrag or
  // DragEnd clears the flag.
  isInAction = true;
  if (ChangeTopCanvasWhenDrag)
    if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(false);
  // Switches off each detector found, not just the remembered one. ResumeDrag hands back to the
  // remembered one alone; the others wait for the next start event.
  for (ItemActionTrigger* detector : gameObject()->GetComponentsInChildren<ItemActionTrigger>(true))
    detector->Setdeactive();
}

ItemActionTrigger* DragItem::ResumeDrag() {
  isInAction = false;
  if (ChangeTopCanvasWhenDrag)
    if (Canvas* own = OwnCanvas()) own->SetOverrideSorting(false);
  Group()->blocksRaycasts = true;
  LiftToRoot();
  return GetItemActionTrigger();
}

void DragItem::ContinueCtrl() {
  // Without a detector the freeze is still lifted, and the next Update goes on from the state of
  // the button.
  if (ItemActionTrigger* detector = ResumeDrag()) detector->ContinueCtrl();
}

void DragItem::ContinueCtrl2() {
  if (ItemActionTrigger* detector = ResumeDrag()) detector->ContinueCtrl2();
}

void DragItem::ChangeParent(Transform* parentNew) {
  // Parent and home position are renewed together; with the old parent kept, the next DragEnd
  // would take the item back there.
  oldParent = parentNew;
  transform()->SetParent(parentNew, true);
  defPos = transform()->localPosition();
}

void DragItem::MoveTo(Transform* target, float duration, bool AlignedCheckPoint) {
  if (!Live(target)) {
    platform::Log::Error("DragItem.MoveTo on '" + gameObject()->name() + "': no target");
    return;
  }
  Vector3 to = target->position();
  if (AlignedCheckPoint) {
    // An aligned move needs the detector; without one the guard reports the missing component.
    platform::Ref<ItemActionTrigger> detector =
        gameObject()->GetComponentInChildren<ItemActionTrigger>(true);
    const Transform* check = detector->checkPoint ? detector->checkPoint.get() : transform();
    Vector3 offset = transform()->position() - check->position();
    offset.z = 0;
    to = to + offset * 2;
  }
  // `defPos` is not changed, so a later return still leads to the former home.
  platform::Tweens::Move(transform(), to, duration);
}

// ------------------------------------------------------------------------------ marks and guides

void DragItem::StarsTo(Transform* endTran, const Vector3* startPos) {
  MarkDisplayEffect* effect = MarkDisplayEffect::Instance();
  if (startPos)
    effect->Create(*startPos, endTran, kMarkStars);
  else
    effect->Create(endTran, kMarkStars);
  // Captures the mark of this moment as a reference, since it may be destroyed or replaced before
  // `kMarkDelay` has passed.
  platform::Ref<Transform> shown = mark;
  MySuperInvoke::Run(kMarkDelay, {this, [shown] {
                                    if (!shown) return;
                                    shown->gameObject()->SetActive(true);
                                    MyUGUI::Fade(shown.get(), 1, kMarkFadeTime);
                                  }});
}

void DragItem::ShowMark() {
  if (mark) StarsTo(mark->parent(), nullptr);
}

void DragItem::ShowMark(Vector3 startPos) {
  if (mark) StarsTo(mark->parent(), &startPos);
}

void DragItem::ShowMark(Action action) {
  ShowMark();
  // Runs even when there is no mark to show. The delay counts from this call, not from the end of
  // the fade.
  if (action) MySuperInvoke::Run(kMarkActionDelay, std::move(action));
}

void DragItem::ShowMarkImmediate() {
  if (!mark) return;
  mark->gameObject()->SetActive(true);
  MyUGUI::FadeImmediate(mark.get(), 1);
}

void DragItem::ShowGuide() {
  if (ItemActionTrigger* detector = GetItemActionTrigger()) detector->ShowGuide();
}

void DragItem::ShowGuideLoop() {
  const TargetList& targets = targetTrans();
  // Only the first entry is considered; when it is destroyed no loop starts, even if later targets
  // are alive.
  if (targets.empty() || !targets.front()) return;
  if (Guide* guide = Guide::Instance())
    guide->CreateAtLoop(transform()->position(), targets.front()->position(),
                        gameObject()->name() + kGuideKeySuffix);
}

void DragItem::HideGuideLoop() {
  // The key must match the one built in ShowGuideLoop, so the object's name must not change
  // between the two calls. Items of the same name share a key.
  if (Guide* guide = Guide::Instance()) guide->Cancel(gameObject()->name() + kGuideKeySuffix);
}

// -------------------------------------------------------------------------------------- targets

void DragItem::ChangeTarget(const std::vector<Transform*>& targets) {
  // Replaces the whole list. An empty one makes the next BackHome finish the item.
  SetTargetTrans(TargetList(targets.begin(), targets.end()));
}

void DragItem::ChangeTarget(Transform* target) { ChangeTarget(std::vector<Transform*>{target}); }

void DragItem::AddTarget(Transform* target) { AddTarget(std::vector<Transform*>{target}); }

void DragItem::AddTarget(const std::vector<Transform*>& targets) {
  TargetList list = targetTrans();
  list.insert(list.end(), targets.begin(), targets.end());
  SetTargetTrans(std::move(list));
}

void DragItem::RemoveTarget(Transform* target) {
  TargetList list = targetTrans();
  // Backwards, so an erase does not shift entries still to be visited. Repeats go too: removing A
  // from A, a destroyed entry, B, A leaves B.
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

ItemActionTrigger* DragItem::AddActionTrigger() {
  auto* detector = gameObject()->GetOrAddComponent<ItemActionTrigger>();
  // A detector remembered earlier, for instance one on a child, stays in use even when a new one
  // was just added to the item.
  if (!itemActionTrigger) itemActionTrigger = detector;
  return detector;
}

void DragItem::AddTouchImage() {
  // Only a graphic on the item itself counts. The Image added otherwise is invisible but gives the
  // pointer something to hit.
  if (GetComponent<platform::Graphic>()) return;
  gameObject()->AddComponent<platform::Image>()->SetAlpha(0);
}

// ------------------------------------------------------------------------- DragItemWithArrowBtn

void DragItemWithArrowBtn::Start() {
  DragItem::Start();
  if (btn) MyUGUI::FadeWithRay(btn.get(), 0, 0);
}

void DragItemWithArrowBtn::DragStart() {
  DragItem::DragStart();
  if (btn) MyUGUI::FadeWithRay(btn.get(), 1, kBtnFadeTime);
}

void DragItemWithArrowBtn::BackHomeSetting(float duration) {
  DragItem::BackHomeSetting(duration);
  // Fades out as the return begins, without waiting for its end. A drop that ends in DragEnd alone
  // does not pass here.
  if (btn) MyUGUI::FadeWithRay(btn.get(), 0, kBtnFadeTime);
}

void DragItemWithArrowBtn::ChangeArrowBtn(ArrowOrbitBtn* btnNew) {
  btn = btnNew;
  if (!btnNew) return;
  if (isActive) MyUGUI::FadeWithRay(btnNew, 1, kBtnFadeTime);
  // Once the button reports its finish it is forgotten, so later drags and returns no longer fade
  // it.
  btnNew->finishEvent.AddListener(this, [this] { btn = nullptr; });
}

}  // namespace game
