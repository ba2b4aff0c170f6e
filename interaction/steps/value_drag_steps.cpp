/*
 * Drives two steps in which repeated actions fill a value from 0 to 1 by tenths, while objects
 * fade and the shared progress bar follows. `Play` starts the tool sequence on `UI`, and each
 * `FloatValueAdd` goes through `AddTenth`. At 1 a chain of delayed calls runs from `Finish` over
 * `SecondMove` to `LastMove`, moving the sequence on three times before the finish message and
 * event go out. `DragWithFloatValue` fades one object, while `DragWithFloatValue2` fades two lists
 * and also handles a guide view and its own display.
 */
#include "interaction/steps/value_drag_steps.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/log.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(DragWithFloatValue, METHOD(Play), METHOD(FloatValueAdd), METHOD(Finish))
REGISTER_COMPONENT(DragWithFloatValue2, METHOD(Play), METHOD(FloatValueAdd), METHOD(Finish))

namespace {

using platform::Ref;
using platform::Transform;

// Only the object itself is searched, not its children; without `UI` or a sequence the callers
// skip their step.
UIInteractiveManager* Sequence(const Ref<Transform>& ui) {
  return ui ? ui->gameObject()->GetComponent<UIInteractiveManager>() : nullptr;
}

// The shared bar is looked up at every call: a scene may have none, or lose it.
void BarShowWithZero() {
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
}
void BarUpdate(float value) {
  if (ProgressBar* bar = ProgressBar::Instance())
    bar->UpdateValue(value, DragWithFloatValue::kBarTime);
}
void BarHide() {
  if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
}

// The shared start of an addition: the bar from zero at the first, a tenth more, the bar and the
// event. False (and nothing done) once the value has reached 1.
bool AddTenth(float& value, FloatEvent& changed) {
  // Also keeps the finish from being scheduled again by additions that come in while it is
  // pending.
  if (value >= 1) return false;
  // The exact comparison works because `Start` sets 0 and nothing has been added yet.
  if (value == 0) BarShowWithZero();
  value += DragWithFloatValue::kStep;
  BarUpdate(value);
  // Float sums of tenths are not exact, so listeners should not expect precisely 1 at the end.
  changed.Invoke(value);
  return true;
}

// The small success at the first live place, with its sound; with no place the spawn logs it.
void SmallSuccessAt(const Ref<Transform>& place, const Ref<platform::GameObject>& fallback) {
  if (place)
    ParticleManager::SmallSuccess(place.get());
  else
    ParticleManager::SmallSuccess(fallback ? fallback->transform() : nullptr);
  MyPlaySound::SmallSuccess();
}

void FadeAll(const std::vector<Ref<Transform>>& items, float alpha) {
  for (const Ref<Transform>& item : items)
    if (item) MyUGUI::Fade(item.get(), alpha, DragWithFloatValue::kFadeTime);
}

void ActivateAll(const std::vector<Ref<Transform>>& items, bool active) {
  for (const Ref<Transform>& item : items)
    if (item) item->gameObject()->SetActive(active);
}

}  // namespace

// --- DragWithFloatValue

void DragWithFloatValue::Start() {
  // A value set beforehand is lost here; each run counts from zero.
  floatValue = 0;
  // The opposite of the end state, set at once: an object to be displayed begins at alpha 0, one
  // to be hidden at 1.
  if (changeDisplayWhenStart && targetItem)
    MyUGUI::FadeWithRay(targetItem.get(), isToDisplay ? 0.f : 1.f, 0);
}

void DragWithFloatValue::Play() {
  if (UIInteractiveManager* seq = Sequence(UI)) seq->Play();
}

void DragWithFloatValue::FloatValueAdd() {
  if (!AddTenth(floatValue, valueChangeEvent)) return;
  // At 0.3 an object being displayed fades to alpha 0.3, and one being hidden to 0.7.
  if (targetItem)
    MyUGUI::Fade(targetItem.get(), isToDisplay ? floatValue : 1 - floatValue, kFadeTime);
  if (floatValue >= 1) {
    // Puts the bar at exactly 1 whatever the rounding of the sum, then leaves it the time of its
    // own movement before `Finish` hides it.
    BarUpdate(1);
    MySuperInvoke::Run(kBarTime, {this, &DragWithFloatValue::Finish});
  }
}

void DragWithFloatValue::MoveOn() {
  if (UIInteractiveManager* seq = Sequence(UI)) seq->PlayNext();
}

void DragWithFloatValue::SecondMove() {
  MoveOn();
  MySuperInvoke::Run(finMsgDelayTime, {this, &DragWithFloatValue::LastMove});
}

// The last move of the sequence comes first, then the message, then the event, so listeners of
// `finEvent` find both done.
void DragWithFloatValue::LastMove() {
  MoveOn();
  finMsg.SendMessage();
  finEvent.Invoke();
}

void DragWithFloatValue::Finish() {
  BarHide();
  MoveOn();
  // Both delays count from here, so the success effect does not hold up the chain of moves.
  MySuperInvoke::Run(kSecondMove, {this, &DragWithFloatValue::SecondMove});
  MySuperInvoke::Run(kEffectDelay,
                     {this, [this] { SmallSuccessAt(targetItem, triggerActivation); }});
}

// --- DragWithFloatValue2

void DragWithFloatValue2::Start() {
  floatValue = 0;
  // Inactive objects are searched too. Without a tool only the guide view loses its cues; the
  // value and the finish work on.
  FollowMouse* tool =
      DragItem ? DragItem->gameObject()->GetComponentInChildren<FollowMouse>(true) : nullptr;
  if (tool) {
    tool->dragStartEvent.AddListener(this, &DragWithFloatValue2::GuideViewShow);
    tool->dragEndEvent.AddListener(this, &DragWithFloatValue2::GuideViewHide);
  } else {
    platform::Log::Warning(gameObject()->name() + ": no FollowMouse on or below DragItem");
  }
  if (guideUI) guideUI->gameObject()->SetActive(false);
}

void DragWithFloatValue2::GuideViewShow() {
  if (guideView) guideView->Show(true);
}
void DragWithFloatValue2::GuideViewHide() {
  if (guideView) guideView->Hide(true);
}

void DragWithFloatValue2::StartSequence() {
  if (UIInteractiveManager* seq = Sequence(UI)) seq->Play();
}

void DragWithFloatValue2::Play() {
  isPlaying = true;
  if (ViewItemDisplay* own = GetComponent<ViewItemDisplay>()) {
    // The sequence waits for `kPlayDelay` only when there is a display to show; otherwise it
    // starts at once. `guideUI` comes on immediately in both cases.
    own->Show(true);
    MySuperInvoke::Run(kPlayDelay, {this, &DragWithFloatValue2::StartSequence});
  } else {
    StartSequence();
  }
  if (guideUI) guideUI->gameObject()->SetActive(true);
}

void DragWithFloatValue2::FloatValueAdd() {
  if (!AddTenth(floatValue, valueChangeEvent)) return;
  // The two lists cross over: at 0.4 the items to display go to alpha 0.4 and those to hide to
  // 0.6.
  FadeAll(displayItems, floatValue);
  FadeAll(hideItems, 1 - floatValue);
  if (floatValue >= 1) {
    // The end state is set on the objects as well, so it does not rest on alpha alone: hidden
    // items become inactive.
    ActivateAll(displayItems, true);
    ActivateAll(hideItems, false);
    Finish();
  }
}

void DragWithFloatValue2::MoveOn() {
  if (UIInteractiveManager* seq = Sequence(UI)) seq->PlayNext();
}

void DragWithFloatValue2::SecondMove() {
  MoveOn();
  MySuperInvoke::Run(finMsgDelayTime, {this, &DragWithFloatValue2::LastMove});
}

void DragWithFloatValue2::LastMove() {
  MoveOn();
  finMsg.SendMessage();
  finEvent.Invoke();
}

// Runs at once when the value is full, unlike in `DragWithFloatValue`, so the bar is hidden by a
// delayed call of its own.
void DragWithFloatValue2::Finish() {
  MoveOn();
  if (Guide* guide = Guide::Instance()) guide->End();
  if (hideWhenFinish)
    if (ViewItemDisplay* own = GetComponent<ViewItemDisplay>()) own->Hide(true);
  isPlaying = false;
  // The tool may still be held at this moment, so the view is hidden here and not left to the
  // release.
  GuideViewHide();
  if (guideUI) guideUI->gameObject()->SetActive(false);
  // `Finish` can also be called directly, before the value is full; the bar still ends at 1.
  BarUpdate(1);
  MySuperInvoke::Run(DragWithFloatValue::kBarTime, {this, [] { BarHide(); }});
  MySuperInvoke::Run(DragWithFloatValue::kEffectDelay,
                     {this, [this] { SmallSuccessAt(targetPos, triggerActivation); }});
  MySuperInvoke::Run(kSecondMove, {this, &DragWithFloatValue2::SecondMove});
}

}  // namespace game
