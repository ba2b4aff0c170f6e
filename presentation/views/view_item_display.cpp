/*
 * Holds the shared steps for animating recorded items, and the display that runs them for one
 * object through a request queue. `Show` and `Hide` note a request and call `Pump`, which starts
 * the newest one when nothing is running. The run makes its tweens with `PlayAnimation`, and
 * `Track` ties one of them to `End` or `HideEnd`, which report to the delegate and pump again.
 * `run_` numbers the runs, so callbacks of a replaced run have no effect.
 */
#include "presentation/views/view_item_display.h"

#include <algorithm>
#include <limits>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/my_ugui.h"
#include "presentation/views/ui_animator.h"
#include "presentation/views/view_display.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;
using platform::Tween;

namespace {

// A record with its parts off, for kinds without a preset. Being static, it can be returned by
// reference like the presets.
const ViewAnim& EmptyIn() {
  static const ViewAnim none(ViewAnimType::In);
  return none;
}
const ViewAnim& EmptyOut() {
  static const ViewAnim none(ViewAnimType::Out);
  return none;
}

// Compared as a number because a stored value need not match any enumerator. Only the warning in
// `Awake` depends on the answer; the preset switches handle unknown kinds through their default
// case.
bool KnownType(DisplayAnimType type) {
  const auto v = static_cast<std::int32_t>(type);
  return (v >= 0 && v <= 7) || type == DisplayAnimType::DIY;
}

template <class C>
void SetEnabled(Transform* tran, bool enabled) {
  if (auto* c = tran->GetComponent<C>()) c->SetEnabled(enabled);
}

void WalkColliders(Transform* tran, bool enabled) {
  SetEnabled<platform::BoxCollider2D>(tran, enabled);
  SetEnabled<platform::CircleCollider2D>(tran, enabled);
  SetEnabled<platform::PolygonCollider2D>(tran, enabled);
  // Stops at a nested `ViewDisplay`, which switches the colliders of its own subtree. The root is
  // not tested, so a `ViewDisplay` can pass its own transform.
  for (Transform* child : tran->children())
    if (Live(child) && !child->GetComponent<ViewDisplay>()) WalkColliders(child, enabled);
}

}  // namespace

// The numbers cross over: `Move` takes the plain `MoveInAnim2`, while `Move2` takes `MoveInAnim`,
// the one that also turns. The result is a shared object, so `Awake` copies it before changing a
// duration.
const ViewAnim& ShowPresetOf(DisplayAnimType type) {
  switch (type) {
    case DisplayAnimType::Move:
      return DefaultUIAnim::MoveInAnim2();
    case DisplayAnimType::Move2:
      return DefaultUIAnim::MoveInAnim();
    case DisplayAnimType::MoveUp:
      return DefaultUIAnim::MoveUpInAnim();
    case DisplayAnimType::MoveDown:
      return DefaultUIAnim::MoveDownInAnim();
    case DisplayAnimType::MoveRight:
      return DefaultUIAnim::ListMoveInRightAnim();
    case DisplayAnimType::Fade:
      return DefaultUIAnim::FadeInAnim();
    case DisplayAnimType::FadeFast:
      return DefaultUIAnim::FadeFastInAnim();
    case DisplayAnimType::Scale:
      return DefaultUIAnim::ScaleInAnim();
    default:
      return EmptyIn();
  }
}

// Has to pair with `ShowPresetOf` case by case, so that an element leaves the way it came.
const ViewAnim& HidePresetOf(DisplayAnimType type) {
  switch (type) {
    case DisplayAnimType::Move:
      return DefaultUIAnim::MoveOutAnim2();
    case DisplayAnimType::Move2:
      return DefaultUIAnim::MoveOutAnim();
    case DisplayAnimType::MoveUp:
      return DefaultUIAnim::MoveUpOutAnim();
    case DisplayAnimType::MoveDown:
      return DefaultUIAnim::MoveDownOutAnim();
    case DisplayAnimType::MoveRight:
      return DefaultUIAnim::ListMoveOutRightAnim();
    case DisplayAnimType::Fade:
      return DefaultUIAnim::FadeOutAnim();
    case DisplayAnimType::FadeFast:
      return DefaultUIAnim::FadeFastOutAnim();
    case DisplayAnimType::Scale:
      return DefaultUIAnim::ScaleOutAnim();
    default:
      return EmptyOut();
  }
}

// An empty result means silence, which `ShowSteps` tests for; the fades, DIY and unknown kinds end
// there.
std::string_view ShowSoundOf(DisplayAnimType type) {
  switch (type) {
    case DisplayAnimType::Move:
    case DisplayAnimType::Move2:
    case DisplayAnimType::MoveUp:
    case DisplayAnimType::MoveDown:
    case DisplayAnimType::MoveRight:
      return "daojuchuxian";
    case DisplayAnimType::Scale:
      return "按钮弹出";
    default:
      return "";
  }
}

// --- records

ItemInfo::ItemInfo(GameObject* element) : go(element) {
  // Without a live element the record keeps its default values.
  if (!Live(element)) return;
  Transform* tran = element->transform();
  if (platform::RectTransform* rect = platform::RectOf(element))
    startPosition = rect->anchoredPosition3D();
  else
    platform::Log::Warning("ViewItemDisplay: '" + element->name() +
                           "' has no rect transform; it will not move, turn or scale");
  // These are the values the element has at this moment, and In and Out animations treat them as
  // its resting state. Taken halfway through a tween, they would make the halfway state the new
  // rest.
  startRotation = tran->localEulerAngles();
  startScale = tran->localScale();
  startAlpha = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(element)->alpha();
}

// Starts from an empty list, so a second call replaces the records instead of doubling them. Call
// it while the elements are at rest and before they are hidden, or an alpha of 0 is recorded as
// the resting one.
void ViewItem::BuildInfos() {
  itemInfos.clear();
  itemInfos.reserve(itemGameObjects.size());
  for (const auto& go : itemGameObjects) itemInfos.emplace_back(go.get());
}

// Goes backwards so that an erase shifts only records already checked. Callers run it before
// picking the first or last item's tween, since a vanished element would give none and break the
// chain.
void ViewItem::DropVanished() {
  for (std::size_t i = itemInfos.size(); i-- > 0;)
    if (!itemInfos[i].go) itemInfos.erase(itemInfos.begin() + static_cast<std::ptrdiff_t>(i));
}

// Starts the enabled parts of one element and returns the tween that ends last, which callers use
// to learn when the element is done. An empty tween means nothing was started. `made`, if given,
// receives every tween, so that the caller can kill them later.
Tween PlayAnimation(const ItemInfo& info, const ViewAnim& animation, float delay,
                    bool instantAnimation, std::vector<Tween>* made) {
  GameObject* go = info.go.get();
  platform::RectTransform* rect = go ? platform::RectOf(go) : nullptr;
  if (!rect) return {};  // the animator works on rect transforms only
  const Tween parts[] = {
      UIAnimatorSample::Move(rect, info.startPosition, animation, instantAnimation),
      UIAnimatorSample::Rotate(rect, info.startRotation, animation, instantAnimation),
      UIAnimatorSample::Scale(rect, info.startScale, animation, instantAnimation),
      UIAnimatorSample::Fade(rect, info.startAlpha, animation, instantAnimation),
  };
  Tween last;
  float lastEnd = -std::numeric_limits<float>::infinity();
  for (Tween t : parts) {
    if (!t) continue;
    // Added to the part's own delay, not put in its place, so a record's `startDelay` survives the
    // stagger.
    t.SetDelay(t.delay() + delay);
    if (made) made->push_back(t);
    // With a delay of 0.25, `MoveInAnim` at its default times has a move ending at 0.95 and a turn
    // ending at 1.65, so the turn is returned.
    const float end = t.delay() + t.duration(true);
    if (!last || end > lastEnd) {  // strictly later: ties keep the earlier part
      last = t;
      lastEnd = end;
    }
  }
  return last;
}

void SetViewColliders(Transform* root, bool enabled) {
  if (Live(root)) WalkColliders(root, enabled);
}

// An element without a canvas group gets one here, so the alpha can be set on any live element.
void SetItemAlpha(GameObject* element, float alpha) {
  if (Live(element))
    MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(element)->SetAlpha(alpha);
}

// --- creation

void ViewItemDisplay::Awake() {
  // A copy made by cloning starts idle, with none of the original's tweens or requests.
  isAnimPlaying = false;
  running_.clear();
  waiting_.clear();
  if (!KnownType(displayAnimType))
    platform::Log::Warning("ViewItemDisplay: unknown display kind " +
                           std::to_string(static_cast<std::int32_t>(displayAnimType)) + " on '" +
                           objectName() + "'; it shows and hides without moving");
  if (displayAnimType == DisplayAnimType::DIY) {
    // A copy made by cloning already lists its own object.
    const platform::Ref<GameObject> self(gameObject());
    if (std::find(viewItem.itemGameObjects.begin(), viewItem.itemGameObjects.end(), self) ==
        viewItem.itemGameObjects.end())
      viewItem.itemGameObjects.push_back(self);
  } else {
    // For preset kinds the whole `viewItem` is replaced: the display's own object is the single
    // item, whatever the scene had listed.
    ViewItem own;
    own.itemGameObjects.emplace_back(gameObject());
    own.inAnim = ShowPresetOf(displayAnimType).Copy();
    own.outAnim = HidePresetOf(displayAnimType).Copy();
    // A negative time keeps the preset's duration. Only the move part changes: with 0.3 on a
    // `Move2` display the turn still takes 1.4 s, and so does the run.
    if (own.inAnim.move.enabled && inAnimTime >= 0) own.inAnim.move.duration = inAnimTime;
    if (own.outAnim.move.enabled && outAnimTime >= 0) own.outAnim.move.duration = outAnimTime;
    viewItem = std::move(own);
  }
  // Before the start state below is applied, so that the resting alpha is not read from an element
  // already hidden.
  viewItem.BuildInfos();
  if (particles.empty())
    for (platform::ParticleSystem* p : platform::ParticleSystemsUnder(*gameObject(), false))
      particles.emplace_back(p);
  // `HideAtStart` wins when both flags are set.
  if (HideAtStart)
    HideImmediately();
  else if (ShowAtStart)
    ShowImmediately();
  else
    // Left as the scene has it: a visible element counts as shown, so a later Hide(true) or a
    // check of the flag sees what the player sees.
    isShowing_ = OwnGroup()->alpha() > 0;
}

// --- the queue

void ViewItemDisplay::Show() {
  // The background display gets the same request through its own queue. The comparison keeps a
  // display that names itself as background from calling itself without end.
  if (ViewItemDisplay* bg = bgView.get(); bg && bg != this) bg->Show();
  // Shown from the request on, even while an earlier animation still runs: callers that check
  // the flag see where the display is going, not where its animation is.
  isShowing_ = true;
  waiting_.push_back(Request::Show);
  Pump();
}

// The flag follows the latest request, so a repeated call is dropped even while the first show is
// still animating or waiting.
void ViewItemDisplay::Show(bool checkIsShowing) {
  if (checkIsShowing && isShowing_) return;
  Show();
}

void ViewItemDisplay::Hide() {
  if (ViewItemDisplay* bg = bgView.get(); bg && bg != this) bg->Hide();
  isShowing_ = false;
  waiting_.push_back(Request::Hide);
  // Counts from the request; `HideSelf` schedules again when the hide really starts, which can be
  // later. `LateDeactivate` looks at the state anew each time it fires.
  ScheduleDeactivation();
  Pump();
}

void ViewItemDisplay::Hide(bool checkIsShowing) {
  if (checkIsShowing && !isShowing_) return;
  Hide();
}

// Only the newest request survives: Show, Hide, Show queued during a run become a single Show. The
// dropped ones never reach the delegate.
void ViewItemDisplay::Pump() {
  if (isAnimPlaying || waiting_.empty()) return;
  // Flag and queue are settled before the run starts, because a run without tweens completes
  // inside the call below. Its completion clears the flag and pumps again, and must not find the
  // old requests.
  isAnimPlaying = true;
  const Request latest = waiting_.back();
  waiting_.clear();
  if (latest == Request::Show)
    ShowSelf();
  else
    HideSelf();
}

void ViewItemDisplay::ScheduleDeactivation() {
  if (ChangeGOActive)
    MySuperInvoke::Run(kDeactivateDelay, {this, &ViewItemDisplay::LateDeactivate});
}

// A hide's deactivation fires 1.5 s later; a show requested since then keeps the object on.
void ViewItemDisplay::LateDeactivate() {
  if (!ChangeGOActive || isShowing_) return;
  // `isShowing_` follows the newest request, so this matters when a Show is still queued behind a
  // running animation with a later Hide after it. That Hide schedules its own deactivation once it
  // starts.
  if (std::find(waiting_.begin(), waiting_.end(), Request::Show) != waiting_.end()) return;
  gameObject()->SetActive(false);
}

// --- runs

void ViewItemDisplay::ShowSelf() {
  if (ChangeGOActive) gameObject()->SetActive(true);
  isShowing_ = true;
  // Scheduled before the steps: a run that completes at once may already start the next one.
  CancelInvoke("ShowParticle");
  Invoke("ShowParticle", 1);
  ShowSteps(0);
}

void ViewItemDisplay::HideSelf() {
  isShowing_ = false;
  // A show less than a second old still has its particles pending; left alone, they would start in
  // the middle of the hide.
  CancelInvoke("ShowParticle");
  StopParticles();
  ScheduleDeactivation();
  HideSteps(0);
}

// The overloads with an offset start the steps directly, past the queue: a running animation is
// killed and replaced, while `isShowing_`, the particles and the active state stay as they are.
void ViewItemDisplay::Show(float delayOffset) { ShowSteps(delayOffset); }
void ViewItemDisplay::Hide(float delayOffset) { HideSteps(delayOffset); }

void ViewItemDisplay::ShowSteps(float delayOffset) {
  if (isAnimOnTop) MyUGUI::ToTop(transform());
  // A named sound replaces the kind's own and plays without the delay. A negative `SoundDelayTime`
  // mutes only the kind's own sound.
  if (!SoundName.empty()) {
    MyPlaySound::Play(SoundName);
  } else if (SoundDelayTime >= 0) {
    const std::string_view sound = ShowSoundOf(displayAnimType);
    if (!sound.empty()) MyPlaySound::Play(sound, SoundDelayTime);
  }
  CanvasGroup* group = OwnGroup();
  group->blocksRaycasts = true;
  group->SetAlpha(1);
  // Must come before the tweens are made, since it kills whatever `running_` holds.
  NewRun();
  viewItem.DropVanished();
  Tween last;
  for (std::size_t i = 0; i < viewItem.itemInfos.size(); ++i) {
    const ItemInfo& info = viewItem.itemInfos[i];
    SetItemAlpha(info.go.get(), 1);
    // Counts from `i + 1`, so the first item waits too: with a `delayTime` of 0.1 three items
    // start at 0.1, 0.2 and 0.3 s.
    last = PlayAnimation(info, viewItem.inAnim, delayTime * static_cast<float>(i + 1) + delayOffset,
                         false, &running_);
  }
  Track(last, &ViewItemDisplay::End);
}

void ViewItemDisplay::HideSteps(float delayOffset) {
  NewRun();
  viewItem.DropVanished();
  Tween first;
  // All items leave after the same delay, without a stagger. Going backwards leaves item 0's tween
  // in `first`, and its end closes the hide.
  for (std::size_t i = viewItem.itemInfos.size(); i-- > 0;)
    first = PlayAnimation(viewItem.itemInfos[i], viewItem.outAnim, delayTime + delayOffset, false,
                          &running_);
  Track(first, &ViewItemDisplay::HideEnd);
}

void ViewItemDisplay::NewRun() {
  // Raised before the kills: `Kill` sets off the callback from `Track`, which would otherwise take
  // the run for current, unblock the queue and start a waiting request in the middle of this one.
  ++run_;
  std::vector<Tween> running;
  // The tweens move to a local list first, so the loop does not walk a member that a callback
  // could reach.
  running.swap(running_);
  for (Tween& t : running) t.Kill();
}

void ViewItemDisplay::Track(Tween tracked, void (ViewItemDisplay::*completion)()) {
  // With nothing to wait for the run completes at once, so the queue is not left blocked.
  if (!tracked) {
    (this->*completion)();
    return;
  }
  const std::uint64_t run = run_;
  tracked.OnComplete(
      [this, run, completion] {
        // A callback made in run 4 finds `run_` at 5 once another run has begun, and does nothing.
        if (run == run_) (this->*completion)();
      },
      this);
  // Ended by other code (a stamp or turn on the same transform, a destroyed target): the run is
  // over without its completion, and the next request may run.
  tracked.OnKill(
      [this, run] {
        if (run == run_) Unblock();
      },
      this);
}

// Ends a run that did not complete. The delegate is not called, and alpha and colliders stay as
// they were. The number is raised so that no late callback of that run can act.
void ViewItemDisplay::Unblock() {
  ++run_;
  isAnimPlaying = false;
  Pump();
}

// --- completions

void ViewItemDisplay::End() {
  SetViewColliders(transform(), true);
  // `isAnimPlaying` is still true here, so a request made inside the delegate only queues and is
  // started by the `Pump` below. The delegate may also destroy the display, hence the check after
  // it.
  finishDelegate.Invoke();
  if (!alive()) return;
  // Before the next request runs, so a queued show on top keeps its order.
  if (isAnimOnTop) MyUGUI::ToNormal(transform());
  isAnimPlaying = false;
  Pump();
}

void ViewItemDisplay::HideEnd() {
  CanvasGroup* group = OwnGroup();
  group->blocksRaycasts = false;
  // Set at the end and not at the start of the hide, which would blank the exit animation.
  group->SetAlpha(0);
  SetViewColliders(transform(), false);
  finishDelegate.Invoke();
  if (!alive()) return;
  isAnimPlaying = false;
  Pump();
}

// --- at once

void ViewItemDisplay::ShowImmediately() {
  isShowing_ = true;
  // Kills the running tweens without their completion, so the delegate hears nothing of the
  // interrupted run. Waiting requests are dropped as well.
  NewRun();
  isAnimPlaying = false;
  waiting_.clear();
  for (const ItemInfo& info : viewItem.itemInfos) SetItemAlpha(info.go.get(), 1);
  SetViewColliders(transform(), true);
  CanvasGroup* group = OwnGroup();
  group->SetAlpha(1);
  group->blocksRaycasts = true;
  CancelInvoke("ShowParticle");
  Invoke("ShowParticle", 1);
  if (ChangeGOActive) gameObject()->SetActive(true);
}

void ViewItemDisplay::SetOutAnimTime(float seconds) {
  outAnimTime = seconds;
  // Before creation the preset is not built yet and Awake reads the field.
  if (displayAnimType != DisplayAnimType::DIY && seconds >= 0 && viewItem.outAnim.move.enabled)
    viewItem.outAnim.move.duration = seconds;
}

void ViewItemDisplay::HideImmediately() {
  isShowing_ = false;
  NewRun();
  isAnimPlaying = false;
  waiting_.clear();
  for (const ItemInfo& info : viewItem.itemInfos) SetItemAlpha(info.go.get(), 0);
  SetViewColliders(transform(), false);
  CanvasGroup* group = OwnGroup();
  group->SetAlpha(0);
  group->blocksRaycasts = false;
  CancelInvoke("ShowParticle");
  StopParticles();
  // Switched off right away, without the delay that an animated hide needs.
  if (ChangeGOActive) gameObject()->SetActive(false);
}

// --- particles

void ViewItemDisplay::ShowParticle() {
  for (const auto& ref : particles) {
    platform::ParticleSystem* p = ref.get();
    if (!p) continue;
    // The display's own object is switched by ChangeGOActive only.
    if (p->gameObject() != gameObject()) p->gameObject()->SetActive(true);
    p->Play();
  }
}

void ViewItemDisplay::StopParticles() {
  for (const auto& ref : particles) {
    platform::ParticleSystem* p = ref.get();
    if (!p) continue;
    p->Stop();
    // Same exception as in `ShowParticle`: switching off the display's own object here would cut
    // its hide animation short at the start.
    if (p->gameObject() != gameObject()) p->gameObject()->SetActive(false);
  }
}

CanvasGroup* ViewItemDisplay::OwnGroup() {
  return MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(gameObject());
}

// `Show` and `Hide` have three overloads each, so every one is registered by its signature; the
// bare name would be ambiguous.
REGISTER_COMPONENT(ViewItemDisplay, METHOD_NOARG(Show), METHOD_OVERLOAD(Show, bool),
                   METHOD_OVERLOAD(Show, float), METHOD_NOARG(Hide), METHOD_OVERLOAD(Hide, bool),
                   METHOD_OVERLOAD(Hide, float), METHOD(ShowImmediately), METHOD(HideImmediately),
                   METHOD(ShowSelf), METHOD(HideSelf), METHOD(End), METHOD(ShowParticle))
REGISTER_COMPONENT(ViewItemDisplay2)

}  // namespace game
