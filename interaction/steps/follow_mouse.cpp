/*
 * Drives a tool that follows the pointer. SetEnable arms or lifts it, and Update then passes each
 * lifted frame to Held or Released; Held moves the target and, after enough travel, runs either
 * the trigger probe or the destination check. Two flags gate this: isDraging means the tool is
 * lifted, and inAction suspends the following during a snap or a trigger pause. Delayed work uses
 * named Invoke calls, which CancelInvoke drops all together, and one tagged MySuperInvoke call
 * that restores the canvas order.
 */
#include "interaction/steps/follow_mouse.h"

#include <stdexcept>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/scene_components/timed_destroy.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "foundation/utilities/vector_tools.h"
#include "interaction/guide.h"
#include "interaction/primary_pointer.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
namespace Log = platform::Log;
namespace Tweens = platform::Tweens;

// The strings given to Invoke below (ShowGuide, ActionEnd, StopTriggerSoundInvoke) must match
// these registered names. TriggerCheck is listed once per signature because it is overloaded.
REGISTER_COMPONENT(FollowMouse, METHOD(OnPointerDown), METHOD(ShowGuide), METHOD(Cancel),
                   METHOD_NOARG(TriggerCheck), METHOD_OVERLOAD(TriggerCheck, Vector3),
                   METHOD(ActionEnd), METHOD(StopTriggerSoundInvoke), METHOD(AddPoint))
REGISTER_COMPONENT(UIInteractiveItemShadow)

namespace {

Vector3 PointerWorld() { return PrimaryPointer::World(); }

bool PointerReleased() { return !PrimaryPointer::Held(); }

// Depth is ignored, so a destination at another z than the tool can still be reached.
float PlaneDistance(Vector3 a, Vector3 b) { return platform::Vector2::Distance(a.xy(), b.xy()); }

// The width of the destination's rect in world units (a rect added when it has none).
float ReachOf(GameObject* destination) {
  return platform::EnsureRect(destination)->rect().width * CoordinateConversion::UIDistance2World;
}

}  // namespace

// ---------------------------------------------------------------------------- set-up, turns

void FollowMouse::Init() {
  // One reach serves every entry of targetPosGOArray, and it comes from the first entry only when
  // targetPosGO is unset. With neither, the value stays at 0 or below; since a distance is never
  // negative, the strict comparison in CheckDestinations then never succeeds.
  if (targetDistance <= 0) {
    if (targetPosGO)
      targetDistance = ReachOf(targetPosGO.get());
    else if (!targetPosGOArray.empty() && targetPosGOArray.front())
      targetDistance = ReachOf(targetPosGOArray.front()->gameObject());
  }
  if (!triggerExportPoint) triggerExportPoint = transform();
}

void FollowMouse::SetEnable(bool value) {
  // Switching off sends the drag end even if the tool was never lifted, so listeners must accept
  // an end without a start.
  if (!value) {
    UIInteractiveItem::SetEnable(false);
    if (followStartType == FollowStartType::ClickStart)
      This()->GetOrAddComponent<PointerDown>()->trigger.RemoveListener(this,
                                                                       &FollowMouse::OnPointerDown);
    DragEnd();
    inAction = false;
    ScheduleSoundStop();
    This()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
    return;
  }
  UIInteractiveItem::SetEnable(true);
  // Restarts the idle clock, so the first shake comes 5 s after the step begins at the earliest.
  lastClickTime = platform::Time::time();
  if (followStartType == FollowStartType::AutoStart) {
    DragStart();
    Invoke("ShowGuide", kGuideDelay);
  } else {
    MethodExtensionForEvents::AddListener1Time(This()->GetOrAddComponent<PointerDown>()->trigger,
                                               this, &FollowMouse::OnPointerDown);
  }
  // A snap still running from an earlier turn would pull the target away from the pointer, and
  // Action leaves inAction set, which would keep Update from following.
  tweener.Kill();
  inAction = false;
  This()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = true;
  if (followStartType == FollowStartType::AutoStart) {
    Target()->SetPosition(PointerWorld());
    MyPlaySound::Play(kLiftSound);
  }
}

void FollowMouse::DragStart() {
  // The events go out before the flag changes, here and in DragEnd, so a listener that reads
  // isDraging still sees the old state.
  dragStartEvent.Invoke();
  dragStartMsg.SendMessage();
  isDraging = true;
  if (GameObject* effect = dragEffect.get()) {
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) particles->Play();
  }
}

void FollowMouse::DragEnd() {
  dragEndEvent.Invoke();
  dragEndMsg.SendMessage();
  isDraging = false;
  GameObjectTools::SetActive(dragEffect.get(), false);
}

void FollowMouse::OnPointerDown() {
  DragStart();
  MyPlaySound::Play(kLiftSound);
  if (targetPosGO) Invoke("ShowGuide", kGuideDelay);
}

// The nearest spot is measured from where the target is when the delayed call fires, not from
// where it was lifted.
void FollowMouse::ShowGuide() {
  Guide* guide = Guide::Instance();
  if (!isShowGuide || !guide) return;
  if (isTriggerCheck) {
    if (Transform* nearest = VectorTools::GetClosestTran(Target(), targetTriggers))
      guide->CreateAt(nearest->position());
  } else if (targetPosGO) {
    guide->CreateAt(targetPosGO->transform()->position());
  }
}

void FollowMouse::Cancel() { cancelMessage.SendMessage(); }

// ------------------------------------------------------------------------------- every frame

void FollowMouse::Update() {
  const float now = platform::Time::time();
  // The clock runs whether or not the tool is lifted, but Held resets it each frame. A tool last
  // held at 10 s shakes at about 15 s and again at 20 s.
  if (ShakeWhenWait && now >= lastClickTime + kShakeWait) {
    lastClickTime = now;
    MyUGUI::PunchRotation(Target());
  }
  if (!isDraging || inAction) return;
  if (PointerReleased())
    Released();
  else
    Held();
}

void FollowMouse::Released() {
  // A ClickStart tool reports the end twice when it is also cancelled: once here, once in the
  // switch-off.
  if (followStartType == FollowStartType::ClickStart) DragEnd();
  // With NotCancel, an AutoStart tool stays lifted: this method runs again each frame while the
  // pointer is up, and following resumes at the next press. A ClickStart tool was lowered just
  // above and needs a new lift.
  if (!NotCancel) {
    Cancel();
    SetEnable(false);  // the sequence still points at this step
  }
  // Home is the parent's origin, not the place where the tool was picked up.
  if (positionResetWhenUntouch) Target()->SetLocalPosition({0, 0, 0});
  // The tool may be destroyed before the delay ends, so the callback holds a Ref and tests it
  // instead of keeping a raw pointer.
  platform::Ref<Transform> target = Target();
  MySuperInvoke::Run(kSortingRestoreDelay, kSortingTag,
                     {this, [target] {
                        if (target)
                          if (auto* canvas = target->gameObject()->GetComponent<platform::Canvas>())
                            canvas->SetOverrideSorting(false);
                      }});
}

void FollowMouse::Held() {
  Transform* target = Target();
  // A restore left pending by a release moments ago would otherwise switch the sorting off while
  // the tool is held again.
  MySuperInvoke::Kill(kSortingTag);
  if (auto* canvas = target->gameObject()->GetComponent<platform::Canvas>()) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kHeldSortingOrder);
  }
  lastClickTime = platform::Time::time();
  target->SetPosition(PointerWorld());
  // The pointer's world position brings its own depth; zeroing the local z keeps the tool in its
  // parent's plane.
  Vector3 local = target->localPosition();
  local.z = 0;
  target->SetLocalPosition(local);

  const Vector3 here = target->position();
  // lastPos moves only when a check runs, so small steps add up. With checkDistance 20 and
  // straight moves of 8 canvas units a frame, 8 and 16 are skipped and 24 triggers the check. A
  // tool at rest is not checked again.
  if (Vector3::Distance(here, lastPos) <= checkDistance * CoordinateConversion::UIDistance2World)
    return;
  lastPos = here;
  if (isTriggerCheck)
    TriggerCheck();
  else
    CheckDestinations();
}

void FollowMouse::CheckDestinations() {
  const Vector3 here = Target()->position();
  // A non-empty list takes precedence over a targetPosGO set by hand. The first entry within reach
  // wins, even if a later one is nearer.
  if (!targetPosGOArray.empty()) {
    for (const platform::Ref<Transform>& destination : targetPosGOArray) {
      if (!destination) continue;
      // Assigned before the distance test because Action snaps to targetPosGO. After a check
      // without success it holds the last living entry, which ShowGuide then points at.
      targetPosGO = destination->gameObject();
      if (PlaneDistance(here, destination->position()) < targetDistance) {
        Action();
        return;
      }
    }
    return;
  }
  if (targetPosGO && PlaneDistance(here, targetPosGO->transform()->position()) < targetDistance)
    Action();
}

void FollowMouse::Action() {
  // Stays set until the next SetEnable, so the tool neither follows the pointer nor reaches a
  // destination twice during the snap.
  inAction = true;
  actionMessage.SendMessage();
  Transform* target = Target();
  if (actionOneTimeDestory) {
    MyUGUI::FadeImmediate(target, 0);
    NextStep();
    return;
  }
  tweener.Kill();
  // The destination's position is read once, so the snap does not track a slot that moves. With
  // actionWaitTime 0.2 the step passes on about 0.7 s after reaching it: 0.5 s of snap plus the
  // wait.
  tweener = Tweens::Move(target, targetPosGO->transform()->position(), kSnapTime)
                .OnComplete(
                    [this, turn = turn()] {
                      // A snap left from an earlier turn schedules nothing.
                      if (turn == this->turn()) Invoke("NextStep", actionWaitTime);
                    },
                    this);
}

// ------------------------------------------------------------------------------ trigger mode

void FollowMouse::TriggerCheck() { TriggerCheck(Point ? Point->position() : Target()->position()); }

void FollowMouse::TriggerCheck(Vector3 position) {
  Log::Info("TriggerCheck 1 Time");
  const bool anyTarget = targetTriggers.empty();
  bool activated = false;
  // Both ends of the line are the same point, so this finds the colliders covering that point.
  // Listed targets are probed on every layer and then filtered by identity.
  for (const platform::RaycastHit2D& hit : platform::Physics2D::LinecastAll(
           position.xy(), position.xy(), anyTarget ? castLayerMask : 0)) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!go) continue;
    if (anyTarget) {
      if (auto* activation = go->GetComponent<TriggerActivation>()) {
        InTrigger(position, activation);
        activated = true;
      }
    } else {
      for (const platform::Ref<Transform>& listed : targetTriggers) {
        if (listed.get() != go->transform()) continue;
        auto* activation = go->GetComponent<TriggerActivation>();
        // A listed target without the component is a set-up error and throws, whereas in
        // any-target mode such an object is simply passed over.
        if (!activation)
          throw std::runtime_error("the listed trigger target '" + go->name() +
                                   "' has no TriggerActivation");
        InTrigger(position, activation);
        activated = true;
      }
    }
    if (activated && oneTriggerOneTime) return;
  }
  // Runs for each probe that activates nothing, so OutTriggerMessage repeats while the tool
  // wanders outside instead of marking only the moment it leaves.
  if (!activated) OutTrigger();
}

void FollowMouse::InTrigger(Vector3 position, TriggerActivation* activation) {
  // The activation happens on every hit; the effect and the message below each keep their own
  // clock and may skip this one.
  activation->Activation(position, gameObject());
  const float now = platform::Time::time();
  if (now > lastCreateTime + triggerEffectCreateInterval) {
    lastCreateTime = now;
    CreateEffect();
  }
  if (now > lastSendTime + triggerMessageSendInterval()) {
    lastSendTime = now;
    InTriggerMessage.SendMessage();
    // At the default triggerDurationTime of 1, messages are more than 0.1 s apart and each adds
    // 0.1, so counting from 0 the tenth passes the step on.
    if (useTriggerValue) {
      triggerValue += 0.1f;
      if (triggerValue >= 1) NextStep();
    }
  }
  // Must come after CreateEffect, whose CancelInvoke would drop the pending ActionEnd and leave
  // inAction set.
  if (InTriggerWaitTime > 0) {
    inAction = true;
    Invoke("ActionEnd", InTriggerWaitTime);
  }
}

void FollowMouse::CreateEffect() {
  Log::Info("Create Effect");
  if (const GameObject* prefab = triggerEffectPrefab.get()) {
    // The effect is not made a child of this component, so it does not ride along as the component
    // moves.
    Transform* parent =
        isEffectTop ? MethodExtensionForTransform::GetRoot(transform()) : transform()->parent();
    GameObject* effect = platform::Instantiate(*prefab, parent);
    effect->transform()->SetPosition(triggerExportPoint ? triggerExportPoint->position()
                                                        : transform()->position());
    effect->SetActive(true);
    effect->GetOrAddComponent<platform::ParticleSystem>()->Play();
    // Limits how many effects pile up: with a life of 5 s and one every 0.5 s, about ten exist at
    // a time.
    effect->AddComponent<DestroyByTime>()->time = triggerEffectLife;
  }
  // Every pending named call goes, the sound stop among them, so the sound carries on.
  CancelInvoke();
  if (!triggerSound.empty()) MyPlaySound::Play(triggerSound);
}

void FollowMouse::OutTrigger() {
  ScheduleSoundStop();
  OutTriggerMessage.SendMessage();
}

// The delay bridges short slips off a target: a hit that creates an effect before it ends cancels
// the stop.
void FollowMouse::ScheduleSoundStop() { Invoke("StopTriggerSoundInvoke", kSoundStopDelay); }

void FollowMouse::StopTriggerSoundInvoke() {
  if (!triggerSound.empty()) MyPlaySound::Stop(triggerSound);
}

// --------------------------------------------------------------------------------- authoring

void FollowMouse::AddPoint() {
  // If only one of the two is set, it is replaced as well, so both end up on the same new child.
  if (Point && triggerExportPoint) return;
  platform::RectTransform* point = MethodExtensionForTransform::AddChildRect(transform(), "Point");
  Point = point;
  triggerExportPoint = point;
}

GameObject* FollowMouse::AddTriggerActivation() {
  platform::RectTransform* rect =
      MethodExtensionForTransform::AddChildRect(transform(), "TriggerActivation");
  rect->SetAnchoredPosition({0, 0});
  GameObject* go = rect->gameObject();
  go->AddComponent<platform::BoxCollider2D>()->SetSize({100, 100});
  go->AddComponent<TriggerActivation>();
  // With targetPosGO filled too, OnPointerDown schedules the guide, which in trigger mode still
  // picks its spot from targetTriggers.
  targetPosGO = go;
  targetTriggers = {rect};
  return go;
}

// ----------------------------------------------------------------------------------- shadow

void UIInteractiveItemShadow::Start() {
  if (!followMouse)
    if (Transform* parent = transform()->parent())
      followMouse = parent->gameObject()->GetComponentInChildren<FollowMouse>();
  if (!followMouse) {
    Log::Warning("UIInteractiveItemShadow on '" + objectName() + "': no tool to follow");
    return;
  }
  followMouse->dragStartEvent.AddListener(this, [this] { MyUGUI::FadeImmediate(gameObject(), 0); });
  // The end event can arrive twice for one lift, or without one; setting alpha to 1 again changes
  // nothing.
  followMouse->dragEndEvent.AddListener(this, [this] { MyUGUI::FadeImmediate(gameObject(), 1); });
  // A tool started before this frame (by its sequence's start) is lifted already.
  if (followMouse->isDraging) MyUGUI::FadeImmediate(gameObject(), 0);
}

}  // namespace game
