/*
 * Small scene behaviours around a drag item, a pointer-following tool, a trigger target or the
 * pointer itself. Some subscribe to events in `Start` and act when these fire; others poll the
 * pointer or the item's state frame by frame. Steps that finish later, such as a second spring or
 * the way back of a wiggle, check their conditions again when they run, since the pointer or the
 * object may have changed meanwhile.
 */
#include "interaction/drag/drag_companions.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/primary_pointer.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/missing_piece.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(DragItemGuide, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DragItemGuide2, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DragItemSound, METHOD(SoundPlay), METHOD(SoundStop))
REGISTER_COMPONENT(DisplayWhenDragItemPlay)
REGISTER_COMPONENT(DisableWhenTouch)
REGISTER_COMPONENT(DragItemRangeArea, METHOD(Play))
REGISTER_COMPONENT(DragItemRub, METHOD(AnimPlay))
REGISTER_COMPONENT(DragItemClickCtrl)
REGISTER_COMPONENT(DisplayChangeWithTrigger, METHOD(Change), METHOD(EditorInit))
REGISTER_COMPONENT(DragItemAnimReceiver, METHOD(AnimPlay))
REGISTER_COMPONENT(DragItemToTarget)
REGISTER_COMPONENT(DragToTrigger, METHOD(TriggerCheck))

namespace {

// Waiting for a drag: armed and no reaction running.
bool Waiting(const DragItem& item) { return item.isActive && !item.isInAction; }

}  // namespace

// ----------------------------------------------------------------------------- DragItemGuide

void DragItemGuide::Start() {
  // With the flag off, an item assigned in the scene is kept and a missing one is not reported.
  if (!isActiveWithDragItem) return;
  dragItem = GetComponent<DragItem>();
  if (dragItem) return;
  platform::Log::Error("Dragitem is null");
  // Without an item `Update` no longer writes `isActive`, so this false keeps the guide quiet
  // until something else sets it.
  isActive = false;
}

void DragItemGuide::Update() {
  // While an item is set its state overwrites `isActive` every frame, so a value written from
  // elsewhere does not last; without an item the flag stays as it was set.
  if (DragItem* item = dragItem.get()) isActive = Waiting(*item);
  // The throttle is asked only while the guide is active, so a drag uses up no try. A pointer held
  // elsewhere is tested later, in `Play`, and does use one up: the next try then comes 3 s later.
  if (isActive && LimitExec::Instance()->IsUsable("Guide", kInterval, this)) Play();
}

void DragItemGuide::Play() {
  if (PrimaryPointer::Held()) return;
  Spring();
  // The pointer is tested anew for the second spring, since the child may have pressed during the
  // half second between.
  MySuperInvoke::Run(kSecondSpring, {this, [this] {
                                       if (!PrimaryPointer::Held()) Spring();
                                     }});
}

void DragItemGuide::Spring() {
  platform::Log::Debug("DragItemGuide on '" + objectName() + "': spring");
  MyUGUI::Spring(transform(), kSpring);
}

// ---------------------------------------------------------------------------- DragItemGuide2

void DragItemGuide2::Start() {
  if (!isActiveWithDragItem) return;
  dragItem = GetComponent<DragItem>();
  if (!dragItem) {
    platform::Log::Error("Dragitem is null");
    isActive = false;
    return;
  }
  // On the item's own object first, then the first below it.
  itemActionTrigger = dragItem->gameObject()->GetComponentInChildren<ItemActionTrigger>(true);
  // Both settings are copied once; changing `ShowGuide` or `guideTypeIsHand` here afterwards does
  // not reach the detector.
  if (ItemActionTrigger* detector = itemActionTrigger.get()) {
    detector->isShowGuide = ShowGuide;
    detector->guideTypeIsHand = guideTypeIsHand;
  }
}

void DragItemGuide2::Update() {
  if (DragItem* item = dragItem.get()) isActive = Waiting(*item);
  if (isActive && ShowGuideSelf) Play();
}

void DragItemGuide2::Play() {
  // `Play` can also be called from outside `Update`, so it tests `isActive` itself.
  if (!isActive || PrimaryPointer::Held()) return;
  const ItemActionTrigger* detector = itemActionTrigger.get();
  // `ShowGuideSelf2` skips the target test altogether; otherwise a missing detector counts like an
  // empty target list.
  if (!ShowGuideSelf2 && (!detector || detector->targetTrans.empty())) return;
  if (Guide* guide = Guide::Instance()) guide->CreateAt(transform()->position());
}

// ----------------------------------------------------------------------------- DragItemSound

void DragItemSound::Start() {
  auto* item = GetComponent<DragItem>();
  if (!platform::Given(*this, item, "DragItem to listen to")) return;
  item->ChildActionStartEvent.AddListener(this, &DragItemSound::SoundPlay);
}

void DragItemSound::SoundPlay() {
  const float now = platform::Time::time();
  // The start value is the lowest float, so the first call passes. The comparison is strict: with
  // 0.5 s, a sound at 2.0 blocks calls up to and including 2.5. A blocked call leaves
  // `lastSoundTime` alone and so does not lengthen the wait.
  if (!(now > lastSoundTime + intervalTime)) return;
  lastSoundTime = now;
  MyPlaySound::Play(soundName);
}

void DragItemSound::SoundStop() { MyPlaySound::Stop(soundName); }

// ------------------------------------------------------------------- DisplayWhenDragItemPlay

void DisplayWhenDragItemPlay::Start() {
  // Item and tool are each optional. With both set the latest event wins, so the end of one drag
  // hides the object even if the other goes on.
  if (DragItem* item = dragItem.get()) {
    item->ChildActionStartEvent.AddListener(this, [this] { Show(true); });
    item->ChildActionStopEvent.AddListener(this, [this] { Show(false); });
  }
  if (FollowMouse* tool = dragItem2.get()) {
    tool->dragStartEvent.AddListener(this, [this] { Show(true); });
    tool->dragEndEvent.AddListener(this, [this] { Show(false); });
  }
}

void DisplayWhenDragItemPlay::Show(bool value) {
  GameObjectTools::SetActive(guideTran.get(), value);
}

// ---------------------------------------------------------------------------- the pointer

void DisableWhenTouch::Update() {
  GameObjectTools::SetActive(display.get(), !PrimaryPointer::Held());
}

// Gives a defined result for crossed bounds too, where std::clamp would not: Keep(5, 10, 0)
// returns 10 and Keep(12, 10, 0) returns 0.
float DragItemRangeArea::Keep(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void DragItemRangeArea::LateUpdate() {
  const Transform* a = leftTop.get();
  const Transform* b = rightBottom.get();
  if (!a || !b) return;
  const Vector3 lt = a->position();
  const Vector3 rb = b->position();
  Vector3 p = transform()->position();
  // World y grows upwards, so the lower y bound comes from the right-bottom corner. With corners
  // (-3, 2) and (3, -2), a position of (5, -4) becomes (3, -2).
  const Vector3 kept{Keep(p.x, lt.x, rb.x), Keep(p.y, rb.y, lt.y), p.z};
  if (kept != p) transform()->SetPosition(kept);
}

// ------------------------------------------------------------------------------- DragItemRub

void DragItemRub::AnimPlay() {
  // The first wiggle goes out until 0.1 s and is back at 0.2 s, just when the second starts.
  // `kSecondDelay` must therefore stay at least twice `kLeg`, or the two tweens would move the
  // same rect at once.
  OutAndBack(0);
  OutAndBack(kSecondDelay);
}

void DragItemRub::OutAndBack(float delay) {
  platform::RectTransform* rect = displayTran.get();
  if (!rect) return;
  // The way back starts only when the way out has completed, so the callback keeps a Ref and tests
  // it before using the rect.
  Ref<platform::RectTransform> target = rect;
  platform::Tweens::AnchorPos(rect, {20, 20}, kLeg)
      .SetDelay(delay)
      .OnComplete(
          [target] {
            MyPlaySound::Play(kSound);
            if (platform::RectTransform* r = target.get())
              platform::Tweens::AnchorPos(r, {0, 0}, kLeg);
          },
          this);
}

// -------------------------------------------------------------------------- DragItemClickCtrl

void DragItemClickCtrl::OnPointerDown(platform::PointerEventData&) {
  clickStart = true;
  lastClickPos = PrimaryPointer::Screen();
  moveDistance = 0;
}

void DragItemClickCtrl::Update() {
  if (!clickStart) return;
  const Vector3 now = PrimaryPointer::Screen();
  // This sums the path, not the distance from the press point: 6 pixels out and 6 back make 12,
  // which is no longer a click.
  moveDistance += Vector2::Distance(now.xy(), lastClickPos.xy());
  lastClickPos = now;
}

void DragItemClickCtrl::OnPointerUp(platform::PointerEventData&) {
  // A release without a noted press is ignored, and clearing the flag also stops the summing in
  // `Update`.
  if (!clickStart) return;
  clickStart = false;
  if (moveDistance < kTolerance) clickEvent.Invoke();
}

// ------------------------------------------------------------------- DisplayChangeWithTrigger

void DisplayChangeWithTrigger::Start() {
  auto* target = gameObject()->GetComponentInParent<TriggerActivation>(true);
  if (platform::Given(*this, target, "TriggerActivation on it or above it"))
    target->OnTrigger.AddListener(this, [this](Vector3, GameObject*) { Change(); });
  // The starting look is set even when no trigger target was found, as `Change` can also be called
  // directly.
  for (const Ref<Transform>& t : tranArray1) MyUGUI::FadeImmediate(t.get(), 1);
  for (const Ref<Transform>& t : tranArray2) MyUGUI::FadeImmediate(t.get(), 0);
}

void DisplayChangeWithTrigger::Change() {
  for (const Ref<Transform>& t : tranArray1) MyUGUI::FadeImmediate(t.get(), 0);
  for (const Ref<Transform>& t : tranArray2) MyUGUI::FadeImmediate(t.get(), 1);
}

void DisplayChangeWithTrigger::EditorInit() {
  // A valid first entry ends the set-up, so a second run keeps assignments made by hand. If that
  // entry is missing, both lists are replaced as a whole, including their later entries.
  if (!tranArray1.empty() && tranArray1.front()) return;
  Transform* self = transform();
  if (self->childCount() <= 1) return;
  tranArray1 = {self->GetChild(0)};
  tranArray2 = {self->GetChild(1)};
  MyUGUI::FadeImmediate(self->GetChild(1), 0);
}

}  // namespace game
