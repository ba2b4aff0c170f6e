/*
 * Runs a drop as a chain of steps: `Action` freezes the item and starts the glide, `FadeOut`
 * follows when the glide time is over, and `Deliver` reports, then sends the item home or destroys
 * it. Both components build on the same helpers but differ in what starts the chain: the first
 * hooks `Action` to the detector in `Awake`, the second waits for an outside call. `Play` arms the
 * item beforehand, and `ChangeTarget` redirects both the item and the glide.
 */
#include "interaction/drag/drag_item_trigger.h"

#include <memory>
#include <utility>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Transform;

REGISTER_COMPONENT(DragItemTrigger1Time, METHOD(Play), METHOD(ChangeTarget), METHOD(Action),
                   METHOD(ShowGuideLoop), METHOD(HideGuideLoop))
REGISTER_COMPONENT(DragItemTrigger1Time_Display, METHOD(Play), METHOD(ChangeTarget), METHOD(Action),
                   METHOD(ShowGuideLoop), METHOD(HideGuideLoop), METHOD(Finish))

namespace {

constexpr const char* kNoItem = "dragItem is null";

// The fade of the delivery; a time of 0 or less sets the alpha in the same step.
void FadeTo(GameObject* go, float alpha, float time) {
  if (time > 0)
    MyUGUI::Fade(go, alpha, time);
  else
    MyUGUI::FadeImmediate(go, alpha);
}

// Runs `step` `delay` s later, or at once for no delay (so a delivery without fades reports in
// the frame its glide ends).
template <class C>
void After(C* owner, float delay, void (C::*step)()) {
  // Without a delay the step runs inside this call, so `Deliver` has already finished when
  // `FadeOut` returns.
  if (delay > 0)
    MySuperInvoke::Run(delay, {owner, step});
  else
    (owner->*step)();
}

// The start of a delivery: the item is held still (the release ignored, its detectors off)
// and glides onto the place with its check point aligned.
void Glide(DragItem* item, Transform* place) {
  item->ActionStart();
  item->MoveTo(place, DragItemTrigger1Time::kMoveTime, true);
}

// The item armed at once, or after its display's `Show` (`showingPlaysAtOnce`: an already showing
// display plays at once too).
void PlayItem(platform::Behaviour* owner, DragItem* item, float delay, bool showingPlaysAtOnce) {
  if (!item) {
    platform::Log::Error(kNoItem);
    return;
  }
  auto* view = owner->GetComponent<ViewItemDisplay>();
  // No display means nothing to wait for. The two components differ on one that is already
  // showing: the first arms the item at once, the second calls `Show` again and waits its full
  // delay.
  if (!view || (showingPlaysAtOnce && view->isShowing())) {
    item->Play();
    return;
  }
  view->Show();
  // The call is owned by the component, not by the item, so the item is held as a `Ref` and tested
  // again when the delay ends.
  platform::Ref<DragItem> later = item;
  MySuperInvoke::Run(delay, {owner, [later] {
                               if (later) later->Play();
                             }});
}

}  // namespace

// ------------------------------------------------------------------------- DragItemTrigger1Time

DragItem* DragItemTrigger1Time::dragItem() {
  // `lookedUp_` remembers a failed search too: a `DragItem` added after the first call is not
  // found, and has to be assigned to `m_dragItem`.
  if (!m_dragItem && !lookedUp_) {
    lookedUp_ = true;
    m_dragItem = GetComponent<DragItem>();
  }
  return m_dragItem.get();
}

void DragItemTrigger1Time::Awake() {
  DragItem* item = dragItem();
  if (!item) {
    platform::Log::Error(kNoItem);
    return;
  }
  ItemActionTrigger* detector = item->GetItemActionTrigger();
  if (!detector) {
    platform::Log::Error("itemActionTrigger is null");
    return;
  }
  // The object reported by the detector is ignored: the glide goes to `triggerPos`, so that must
  // match the detector's target.
  detector->triggerEvent.AddListener(this, [this](GameObject*) { Action(); });
}

void DragItemTrigger1Time::Play() { PlayItem(this, dragItem(), kPlayDelay, true); }

void DragItemTrigger1Time::ChangeTarget(GameObject* target) {
  if (!Live(target)) return;
  // `Action` reads `triggerPos` when the drop happens, so a change made before then also moves the
  // end of the glide.
  triggerPos = target->transform();
  if (DragItem* item = dragItem())
    item->ChangeTarget(triggerPos.get());
  else
    platform::Log::Error("Error");
}

void DragItemTrigger1Time::Action() {
  DragItem* item = dragItem();
  if (!item) return platform::Log::Error(kNoItem);
  Glide(item, triggerPos.get());
  // With `fadeTime` 0.5 the fade starts 0.25 s after the hit and the report comes at 0.75 s; with
  // 0 both happen at 0.25 s.
  MySuperInvoke::Run(kMoveTime, {this, &DragItemTrigger1Time::FadeOut});
}

void DragItemTrigger1Time::FadeOut() {
  FadeTo(gameObject(), 0, fadeTime);
  After(this, fadeTime, &DragItemTrigger1Time::Deliver);
}

void DragItemTrigger1Time::Deliver() {
  DragItem* item = dragItem();
  if (!item) return;
  actionMsg.SendMessage();
  // Raised before the count drops and before the item is re-armed, so a listener still sees this
  // delivery in `triggerTime`, and a `ChangeTarget` it makes holds for the next one.
  triggerEvent.Invoke();
  --triggerTime;
  item->BackHomeImmediate();  // ends the hold
  // Starting from 2, the first delivery leaves 1 and re-arms the item, the second leaves 0 and
  // goes on to the finish.
  if (triggerTime != 0) {
    item->ChangeTarget(triggerPos.get());
    FadeTo(gameObject(), 1, fadeTime);
    return;
  }
  // The last delivery also begins with the item back home; destroying takes precedence over hiding
  // when both flags are set.
  item->PlayNext();
  if (IsDestoryWhenFinish)
    platform::Destroy(gameObject(), kDestroyDelay);
  else if (IsHideWhenFinish)
    MyUGUI::FadeWithRay(transform(), 0, 0);
  else
    FadeTo(gameObject(), 1, fadeTime);
}

void DragItemTrigger1Time::ShowMark(game::Action action) {
  if (DragItem* item = dragItem()) item->ShowMark(std::move(action));
}

void DragItemTrigger1Time::ShowGuideLoop() {
  if (DragItem* item = dragItem()) item->ShowGuideLoop();
}

void DragItemTrigger1Time::HideGuideLoop() {
  if (DragItem* item = dragItem()) item->HideGuideLoop();
}

// ----------------------------------------------------------------- DragItemTrigger1Time_Display

DragItem* DragItemTrigger1Time_Display::Item() {
  // Unlike `dragItem()`, a failed search is repeated on the next call.
  if (!item_) item_ = GetComponent<DragItem>();
  return item_.get();
}

void DragItemTrigger1Time_Display::Start() {
  // Comes before the guide test because `goNew` must be hidden even when there is no guide to
  // wire.
  if (goNew) goNew->SetActive(false);
  if (!guide) return;
  guide->gameObject()->SetActive(false);
  DragItem* item = Item();
  if (!item) return platform::Log::Error(kNoItem);
  item->ChildActionStartEvent.AddListener(this, [this] {
    if (guide) guide->gameObject()->SetActive(true);
  });
  item->ChildActionStopEvent.AddListener(this, [this] {
    if (guide) guide->gameObject()->SetActive(false);
  });
}

void DragItemTrigger1Time_Display::Play() { PlayItem(this, Item(), kPlayDelay, false); }

void DragItemTrigger1Time_Display::ChangeTarget(GameObject* target) {
  if (!Live(target)) return;
  // The new target is also what the delivery shows. `Start` hides only the `goNew` set by then, so
  // a later target keeps its own active state until the drop.
  goNew = target;
  triggerPos = target->transform();
  if (DragItem* item = Item())
    item->ChangeTarget(triggerPos.get());
  else
    platform::Log::Error("Error");
}

void DragItemTrigger1Time_Display::Action() {
  DragItem* item = Item();
  if (!item) return platform::Log::Error(kNoItem);
  Glide(item, triggerPos.get());
  MySuperInvoke::Run(DragItemTrigger1Time::kMoveTime,
                     {this, &DragItemTrigger1Time_Display::FadeOut});
}

void DragItemTrigger1Time_Display::FadeOut() {
  FadeTo(gameObject(), 0, fadeTime);
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  After(this, fadeTime, &DragItemTrigger1Time_Display::Deliver);
}

void DragItemTrigger1Time_Display::Deliver() {
  actionMsg.SendMessage();
  triggerEvent.Invoke();
  // The finish outlives a destroyed item: a handle on the same listeners, raised unowned.
  auto fin = std::make_shared<platform::Event<>>();
  fin->Share(finEvent);
  // Copied before the destroy below, so the remaining steps read no members of a component that
  // may be going away.
  const platform::Ref<GameObject> shown = goNew, hidden = goHide;
  const platform::Ref<platform::ParticleSystem> burst = liZi;
  if (IsDestoryWhenFinish) {
    platform::Destroy(gameObject());
  } else if (DragItem* item = Item()) {
    // Sent home while still faded out, so the item reappears there and not on the place.
    item->BackHomeImmediate();
    item->PlayNext();
    FadeTo(gameObject(), 1, fadeTime);
  }
  if (shown) {
    shown->SetActive(true);
    if (auto* view = shown->GetComponent<ViewItemDisplay>()) view->Show();
  }
  if (hidden) hidden->SetActive(false);
  if (burst) {
    burst->gameObject()->SetActive(true);
    burst->Play();
  }
  MySuperInvoke::Run(kFinishDelay, [fin] { fin->Invoke(); });
}

void DragItemTrigger1Time_Display::ShowMark(game::Action action) {
  if (DragItem* item = Item()) item->ShowMark(std::move(action));
}

void DragItemTrigger1Time_Display::ShowGuideLoop() {
  if (DragItem* item = Item()) item->ShowGuideLoop();
}

void DragItemTrigger1Time_Display::HideGuideLoop() {
  if (DragItem* item = Item()) item->HideGuideLoop();
}

}  // namespace game
