/*
 * Small hint components that spring, fade, scale or place UI elements, driven by per-frame polling
 * and delayed calls rather than by steps. The sequence and drag hints fetch a component of their
 * own object at set-up, copy its playing state into `isActive` in `Update`, and from there spring
 * an element or place the shared `Guide`. The group component steers several `InteractiveGuide2`
 * hints through their `isAutoPlay` flag alone. The dark screens animate the hole's scale while the
 * screen's own alpha switches at once. The remaining hints run on timers or on presses and share
 * no state with the others.
 */
#include "interaction/steps/guide_hints.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/guide.h"
#include "interaction/primary_pointer.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/missing_piece.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(InteractiveGuide, METHOD(Play), METHOD(AnimPlay), METHOD(Finish))
REGISTER_COMPONENT(InteractiveGuide2, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(UIInteractiveManagerGuideGroup)
REGISTER_COMPONENT(DragFloatGuide, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(SliderGuideCtrl, METHOD(Play), METHOD(Hide), METHOD(Finish))
REGISTER_COMPONENT(ParticleGuide, METHOD(Play), METHOD(Stop), METHOD(AnimPlay))
REGISTER_COMPONENT(GuideParticleRound, METHOD(Play))
REGISTER_COMPONENT(BlackUnmaskCtrl, METHOD_NOARG(Show), METHOD_OVERLOAD(Show, Vector3),
                   METHOD_NOARG(ShowImmediate), METHOD_OVERLOAD(ShowImmediate, Vector3),
                   METHOD(UpdateBlockPos), METHOD(Hide), METHOD(HideImmediate), METHOD(Finish))
REGISTER_COMPONENT(BlackUnmaskCtrl2, METHOD(Show), METHOD(Hide), METHOD(Finish))
REGISTER_COMPONENT(FullScreenNextBtn, METHOD(Play))
REGISTER_COMPONENT(UILongTimeReminder, METHOD(UpdateReminderTime), METHOD(ActionOneTime),
                   METHOD(InitInvoke))

namespace {
// The sequence on the hint's own object, or none with the error every hint logs.
UIInteractiveManager* OwnSequence(platform::Component& hint, bool& isActive) {
  // Only the hint's own object is searched, so the hint and its sequence must sit on the same
  // object.
  auto* manager = hint.GetComponent<UIInteractiveManager>();
  if (!manager) {
    platform::Log::Error("Dragitem is null");
    // With no sequence to poll, the hints' `Update` leaves `isActive` alone, so this false keeps
    // the hint quiet until something sets it again.
    isActive = false;
  }
  return manager;
}

// Without a `Guide` instance the request is dropped silently.
void ShowGuideAt(Transform* at) {
  if (Guide* guide = Guide::Instance()) guide->CreateAt(at);
}
}  // namespace

// ---------------------------------------------------------------------------- InteractiveGuide

void InteractiveGuide::Start() {
  // Filled in here, so a `Play` or `AnimPlay` called earlier still finds `displayTran` empty if
  // the scene left it so.
  if (!displayTran) displayTran = transform();
  // The result replaces any `dragItem` wired in the scene, even when it is none. With the flag
  // off, a wired sequence stays and is still polled.
  if (isActiveWithDragItem) dragItem = OwnSequence(*this, isActive);
}

void InteractiveGuide::Update() {
  // A live sequence overwrites `isActive` every frame, so setting it from outside lasts only when
  // there is no sequence.
  if (const UIInteractiveManager* manager = dragItem.get()) isActive = manager->isPlaying();
  // `isActive` is tested first, so an idle hint never asks `LimitExec` and uses up no interval.
  if (isActive && LimitExec::Instance()->IsUsable("Guide", kInterval, this)) Play();
}

void InteractiveGuide::Play() {
  // The pointer is tested separately for each spring: a press that begins 0.3 s after this call
  // drops only the second one.
  if (!PrimaryPointer::Held()) MyUGUI::Spring(displayTran.get(), kSpring);
  MySuperInvoke::Run(kSecondSpring, {this, [this] {
                                       if (!PrimaryPointer::Held())
                                         MyUGUI::Spring(transform(), kSpring);
                                     }});
}

// Unlike `Play`, this does not look at the pointer.
void InteractiveGuide::AnimPlay() { MyUGUI::Spring(displayTran.get(), kSpring); }

// --------------------------------------------------------------------------- InteractiveGuide2

void InteractiveGuide2::Start() {
  if (isActiveWithDragItem) dragItem = OwnSequence(*this, isActive);
}

void InteractiveGuide2::Update() {
  if (const UIInteractiveManager* manager = dragItem.get()) {
    // The comparison comes before the copy, so `End` is called once per stop and not in every idle
    // frame. With `isActive` at its default of true, a sequence not yet running in the first frame
    // counts as a stop too.
    if (manager->isPlaying() != isActive) {
      isActive = manager->isPlaying();
      if (!isActive)
        if (Guide* guide = Guide::Instance()) guide->End();
    }
  }
  // Both flags gate only this automatic call; a direct `Play` needs just a free pointer.
  if (isAutoPlay && isActive) Play();
}

void InteractiveGuide2::Play() {
  if (!PrimaryPointer::Held()) ShowGuideAt(transform());
}

// -------------------------------------------------------------- UIInteractiveManagerGuideGroup

namespace {
// An empty entry and a sequence without the hint both give null, so callers need a single test.
InteractiveGuide2* GuideOf(const Ref<UIInteractiveManager>& manager) {
  return manager ? manager->GetComponent<InteractiveGuide2>() : nullptr;
}
}  // namespace

// `isAutoPlay` is true by default, and `Update` only turns it on. Without this pass every listed
// guide could place the hand from the start.
void UIInteractiveManagerGuideGroup::Start() {
  for (const Ref<UIInteractiveManager>& manager : interactiveManagerArray) {
    if (InteractiveGuide2* guide = GuideOf(manager))
      guide->isAutoPlay = false;
    else
      platform::Log::Error("UIInteractiveManagerGuideGroup on '" + objectName() +
                           "': a listed sequence has no InteractiveGuide2");
  }
}

void UIInteractiveManagerGuideGroup::Update() {
  for (const Ref<UIInteractiveManager>& manager : interactiveManagerArray) {
    if (InteractiveGuide2* guide = GuideOf(manager)) guide->isAutoPlay = true;
    // The walk ends at the first unfinished sequence, after its guide was enabled. With three
    // sequences of which the first is finished, guides one and two are on and the third stays off.
    // An empty entry ends the walk as well.
    if (!manager || !manager->isFinish) break;
  }
}

// ------------------------------------------------------------------------------ DragFloatGuide

void DragFloatGuide::Start() {
  if (!isActiveWithDragItem) return;
  dragItem = GetComponent<DragWithFloatValue2>();
  if (!dragItem) {
    platform::Log::Error("Dragitem is null");
    isActive = false;
    return;
  }
  // A drag without a tool, or a tool without a `FollowMouse` on or below it, is passed over
  // without a log line.
  if (Transform* tool = dragItem->DragItem.get())
    if (auto* follow = tool->gameObject()->GetComponentInChildren<FollowMouse>(true))
      follow->isShowGuide = true;
}

void DragFloatGuide::Update() {
  // Refreshed every frame, so the delayed `Play` sees whether the drag is still running.
  if (const DragWithFloatValue2* drag = dragItem.get()) isActive = drag->isPlaying;
  // With a drag running from 0 s, the tries fall at about 0, 3 and 6 s and the hand appears at
  // about 1.5, 4.5 and 7.5 s.
  if (isActive && LimitExec::Instance()->IsUsable("Guide", kInterval, this))
    MySuperInvoke::Run(kPlayDelay, {this, &DragFloatGuide::Play});
}

void DragFloatGuide::Play() {
  // `isActive` is tested again because the drag may have ended during the 1.5 s delay.
  if (isActive && !PrimaryPointer::Held()) ShowGuideAt(dragItem->UI.get());
}

// ----------------------------------------------------------------------------- SliderGuideCtrl

void SliderGuideCtrl::Start() { Play(); }

ViewItemDisplay* SliderGuideCtrl::Display() {
  // Looked up on each call; both callers treat null as "skip the display" and still handle the
  // path.
  auto* display = GetComponent<ViewItemDisplay>();
  return platform::Given(*this, display, "ViewItemDisplay") ? display : nullptr;
}

void SliderGuideCtrl::Play() {
  if (ViewItemDisplay* display = Display()) display->Show();
  MySuperInvoke::Run(kMoveDelay, {this, [this] {
                                    if (!platform::Given(*this, movePath, "movePath")) return;
                                    // An earlier `Play` may have left the path moving, so it is
                                    // stopped before it starts over.
                                    movePath->Stop();
                                    movePath->Move();
                                  }});
}

void SliderGuideCtrl::Hide() {
  if (ViewItemDisplay* display = Display()) display->Hide();
  if (movePath) movePath->Stop();
}

// ------------------------------------------------------------------------------- ParticleGuide

void ParticleGuide::Play() {
  GameObject* sparkles = liZi.get();
  if (!sparkles) return;
  sparkles->SetActive(true);
  for (platform::ParticleSystem* system :
       sparkles->GetComponentsInChildren<platform::ParticleSystem>(true))
    system->Play(false);
}

// Only the object is switched off; the systems are not stopped one by one, and `Play` starts each
// of them again.
void ParticleGuide::Stop() {
  if (GameObject* sparkles = liZi.get()) sparkles->SetActive(false);
}

// -------------------------------------------------------------------------- GuideParticleRound

void GuideParticleRound::Update() {
  const double now = platform::Time::timeAsDouble();
  // The start value of `lastTime` lies far below any clock reading, so the first frame already
  // makes a ring.
  if (!(now > lastTime + interval)) return;
  // Counted from this frame and not from the due time, so a long frame yields one ring and no
  // burst to catch up. With an interval of 0.5 and a ring at 10.2 s, the next comes in the first
  // frame after 10.7 s.
  lastTime = now;
  Ring();
}

void GuideParticleRound::Ring() {
  // `Update` comes back here after every interval, so the flag keeps a missing template to a
  // single log line.
  if (!prefab) {
    if (!reportedNoPrefab_)
      platform::Log::Error("GuideParticleRound on '" + objectName() + "': no ring template");
    reportedNoPrefab_ = true;
    return;
  }
  GameObject* ring = GameObjectTools::CreateEntity(prefab.get(), transform());
  if (!ring) return;
  Transform* t = ring->transform();
  t->SetLocalScale(Vector3::one() * kStartScale);
  platform::Tweens::Scale(t, scaleValue, kGrowTime);
  // Bound to the ring: a ring gone with its hint runs nothing.
  MySuperInvoke::Run(kFadeDelay,
                     {ring, [t = Ref<Transform>(t)] { MyUGUI::Fade(t.get(), 0.0f, kFadeTime); }});
  // Growth ends at 2 s and the fade at 1.5 + 0.5 = 2 s, so the ring spends its last second fully
  // faded.
  platform::Destroy(ring, kLife);
}

// ----------------------------------------------------------------------------- BlackUnmaskCtrl

void BlackUnmaskCtrl::Awake() {
  // Done in `Awake` and not in `Start`, so a `Show` called between the two is not undone.
  MyUGUI::FadeWithRay(transform(), 0, 0);
  if (Transform* hand = handTran.get()) hand->gameObject()->SetActive(false);
}

namespace {
// The hole from `from` to `to` over `time`, its earlier scale tweens dropped where they are.
void ScaleHole(Transform& hole, float from, float to, float time) {
  // A tween left from an earlier `Hide` would go on pulling the scale towards 10, against the new
  // one.
  platform::Tweens::Kill(&hole);
  hole.SetLocalScale(Vector3::one() * from);
  platform::Tweens::Scale(&hole, to, time);
}
}  // namespace

void BlackUnmaskCtrl::Show(Vector3 pos) {
  if (!platform::Given(*this, unmaskImage, "unmaskImage")) return;
  // Moved before `Show`, which reads the hole's position back to place the block image and the
  // hand.
  unmaskImage->SetPosition(pos);
  Show();
}

// Without a hole the dark screen would hide and block everything: it stays away.
void BlackUnmaskCtrl::Show() {
  if (!platform::Given(*this, unmaskImage, "unmaskImage")) return;
  MyUGUI::FadeWithRay(transform(), 1, 0);
  ScaleHole(*unmaskImage, kOpenScale, 1, kHoleTime);
  // Only the hole's position matters here, so the scale tween just started does not disturb it.
  UpdateBlockPos();
}

void BlackUnmaskCtrl::ShowImmediate(Vector3 pos) {
  if (!platform::Given(*this, unmaskImage, "unmaskImage")) return;
  unmaskImage->SetPosition(pos);
  ShowImmediate();
}

void BlackUnmaskCtrl::ShowImmediate() {
  if (!platform::Given(*this, unmaskImage, "unmaskImage")) return;
  MyUGUI::FadeWithRay(transform(), 1, 0);
  // A running tween would overwrite the scale set on the next line.
  platform::Tweens::Kill(unmaskImage.get());
  unmaskImage->SetLocalScale(Vector3::one());
  UpdateBlockPos();
}

void BlackUnmaskCtrl::UpdateBlockPos() {
  if (!platform::Given(*this, unmaskImage, "unmaskImage")) return;
  const Vector3 hole = unmaskImage->position();
  // A missing `blockImg` is reported, but the hand is still placed.
  if (platform::Given(*this, blockImg, "blockImg")) blockImg->SetPosition(hole);
  if (!withHand) return;
  if (Transform* hand = handTran.get()) {
    // `Hide` leaves the hand active at alpha 0, so activating it alone would not make it visible
    // again.
    MyUGUI::Fade(hand, 1.0f, 0);
    hand->gameObject()->SetActive(true);
    hand->SetPosition(hole);
  }
}

void BlackUnmaskCtrl::Hide() {
  if (Transform* hole = unmaskImage.get()) {
    // The scale is not reset here: a hole caught at 4 on its way in opens from 4 to 10.
    platform::Tweens::Kill(hole);
    platform::Tweens::Scale(hole, kOpenScale, kHoleTime);
  }
  if (Transform* hand = handTran.get()) MyUGUI::FadeWithRay(hand, 0, kHoleTime);
  // The screen keeps its alpha while the hole opens and drops to 0 only when that second is over.
  MySuperInvoke::Run(kHoleTime, {this, [this] { MyUGUI::FadeWithRay(transform(), 0, 0); }});
}

// The hole is left as it is, since both ways of showing set its scale anew.
void BlackUnmaskCtrl::HideImmediate() {
  if (Transform* hand = handTran.get()) MyUGUI::FadeWithRay(hand, 0, 0);
  MyUGUI::FadeWithRay(transform(), 0, 0);
}

// ---------------------------------------------------------------------------- BlackUnmaskCtrl2

void BlackUnmaskCtrl2::Start() { MyUGUI::FadeWithRay(transform(), 0, 0); }

void BlackUnmaskCtrl2::Show() {
  MyUGUI::Fade(transform(), 1.0f, 0);
  // Empty entries are skipped without a log line, and the screen still turns opaque when the list
  // has no holes.
  for (const Ref<Transform>& hole : unmaskImageArrat)
    if (hole) ScaleHole(*hole, kOpenScale, 1, kHoleTime);
}

void BlackUnmaskCtrl2::Hide() {
  for (const Ref<Transform>& hole : unmaskImageArrat) {
    if (!hole) continue;
    platform::Tweens::Kill(hole.get());
    platform::Tweens::Scale(hole.get(), kOpenScale, kHoleTime);
  }
  // Scheduled once for the whole screen, not per hole, so it also runs with an empty list.
  MySuperInvoke::Run(kHoleTime, {this, [this] { MyUGUI::FadeWithRay(transform(), 0, 0); }});
}

// --------------------------------------------------------------------------- FullScreenNextBtn

void FullScreenNextBtn::Update() {
  if (!platform::Input::GetMouseButtonDown(0)) return;
  clickEvent.Invoke();
  // Listeners added in code are good for one press. They are dropped after the call, so one added
  // by a listener during that call goes as well.
  clickEvent.RemoveAllListeners();
}

// -------------------------------------------------------------------------- UILongTimeReminder

void UILongTimeReminder::Start() { Invoke("InitInvoke", kBindDelay); }

// `Start` schedules this through the string "InitInvoke", so a rename must change that string and
// the registration too.
void UILongTimeReminder::InitInvoke() {
  // Either part, both or none may be present; with none, only calls from outside push the next
  // shake back.
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &UILongTimeReminder::ActionOneTime);
  if (auto* press = GetComponent<PointerDown>())
    press->trigger.AddListener(this, &UILongTimeReminder::ActionOneTime);
}

void UILongTimeReminder::Update() {
  const double now = platform::Time::timeAsDouble();
  // A use at 12 s sets the mark to 12, so the next shake comes in the first frame after 17 s.
  if (!(now > lastReminderTime + kInterval)) return;
  MyUGUI::PunchRotation(transform());
  lastReminderTime = now;
}

void UILongTimeReminder::UpdateReminderTime() { lastReminderTime = platform::Time::timeAsDouble(); }

void UILongTimeReminder::ActionOneTime() { UpdateReminderTime(); }

}  // namespace game
