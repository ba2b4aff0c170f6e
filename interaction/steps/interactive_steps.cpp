/*
 * Runs the turn of each step kind. A kind acts either in its `Play`, which goes through the base
 * to `SetEnable(true)`, or directly in its `SetEnable`, and it calls the base first so that the
 * step is on before it may pass on. Steps that need no waiting end with `NextStep()`, while the
 * others leave a press listener, a timed call or a tween behind to do it. Tween completions carry
 * the turn number taken when they were started, so one that arrives in a later turn is ignored.
 * The object acted on comes from `This()`, and `Init` prepares what a turn relies on.
 */
#include "interaction/steps/interactive_steps.h"

#include <algorithm>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/scene_components/timed_destroy.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/simple_drags.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/missing_piece.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"

namespace game {

using platform::GameObject;
namespace Log = platform::Log;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

// A method listed with `METHOD` can be called by its name from messages, so renaming `GoOn`,
// `PointerDownEvent` or `SendEvent` also breaks callers that hold the name as text.
REGISTER_COMPONENT(CallExternalMethod, METHOD(GoOn))
REGISTER_COMPONENT(ClickOneTime, METHOD(PointerDownEvent))
REGISTER_COMPONENT(DelayOneTime)
REGISTER_COMPONENT(DragOneTime)
REGISTER_COMPONENT(SendEventOneTime)
REGISTER_COMPONENT(SendMessageOneTime)
REGISTER_COMPONENT(ItemRelay)
REGISTER_COMPONENT(MoveOutScreen)
REGISTER_COMPONENT(ParticleDisplay)
REGISTER_COMPONENT(PathMove)
REGISTER_COMPONENT(UIInteractiveTriggerItem, METHOD(SendEvent))
REGISTER_COMPONENT(UIItemFade)
REGISTER_COMPONENT(UIItemScale)
REGISTER_COMPONENT(UIItemSound)
REGISTER_COMPONENT(UIPosReset)

// ------------------------------------------------------------------------ CallExternalMethod

void CallExternalMethod::SetEnable(bool value) {
  // The step must be on before the message goes out: a receiver may call `GoOn()` from inside
  // `SendMessage`, and `NextStep()` ignores a step that is off.
  UIInteractiveItem::SetEnable(value);
  if (value) messageInfo.SendMessage();
}

// ------------------------------------------------------------------------------ ClickOneTime

void ClickOneTime::Init() {
  GameObject* target = This();
  if (target->GetComponent<platform::Image>()) return;
  auto* area = target->AddComponent<platform::Image>();
  platform::Color clear = area->color();
  clear.a = 0;
  area->SetColor(clear);
}

// Chooses the event anew on each call, so `IsPointerDown` must not change while the step is on;
// otherwise the switch-off looks for its listener in the other event and leaves the old one
// attached.
platform::Event<>& ClickOneTime::Source() {
  GameObject* target = This();
  if (IsPointerDown) return target->GetOrAddComponent<PointerDown>()->trigger;
  return target->GetOrAddComponent<platform::Button>()->onClick;
}

void ClickOneTime::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  GameObject* target = This();
  // A canvas group already on the target follows the step, so between turns it lets presses
  // through; none is added here.
  if (auto* group = target->GetComponent<platform::CanvasGroup>()) group->blocksRaycasts = value;
  platform::Event<>& source = Source();
  // Removed on both paths, so switching on twice still leaves one registration and one call per
  // press.
  source.RemoveListener(this, &ClickOneTime::PointerDownEvent);
  if (value) {
    // The hint interval counts from the start of the turn. Switched on at 12 s with no press, the
    // hint plays at about 17 s and again at about 22 s.
    lastClickTime = platform::Time::time();
    source.AddListener(this, &ClickOneTime::PointerDownEvent);
    return;
  }
  isClicked = false;
  if (isActivationManager) FadeTarget(1);
}

void ClickOneTime::FadeTarget(float alpha) {
  Transform* target = This()->transform();
  // Completing the target's earlier tweens first keeps two fades from pulling at the same alpha.
  Tweens::Complete(target);
  MyUGUI::Fade(target, alpha, kActivationFade);
}

// `isClicked` is set before `NextStep()` so that the switch-off inside it can clear the flag
// again. When the step passes on, the receiver of `clickEvent` finds the sequence already
// advanced.
void ClickOneTime::PointerDownEvent() {
  if (IsPointerDown) isClicked = true;
  if (oneTimeFinish) NextStep();
  clickEvent.SendMessage();
  lastClickTime = platform::Time::time();
}

void ClickOneTime::Update() {
  // The fade restarts every frame; without a manager this ends in the engine's guard.
  if (isActivationManager) FadeTarget(manager->isPlaying() ? 0 : 1);
  const float now = platform::Time::time();
  if (!guideInfo.isNull() && now - lastClickTime >= kHintInterval) {
    lastClickTime = now;
    guideInfo.Play();
  }
  // A held press postpones the hint until the pointer is let go.
  if (isClicked) {
    lastClickTime = now;
    if (!platform::Input::GetMouseButton(0)) isClicked = false;
  }
}

// ------------------------------------------------------------------------------ DelayOneTime

void DelayOneTime::Play() {
  UIInteractiveItem::Play();
  // Scheduled under the name "NextStep" because that is the name cancelled at the switch-off; a
  // call under another name would outlive the turn.
  Invoke("NextStep", delayTime);
}

// ------------------------------------------------------------------------------- DragOneTime

UIDragFSM* DragOneTime::Drag() {
  // A drag already on the target keeps its own settings; only one added here gets the snap-back.
  GameObject* target = This();
  if (auto* drag = target->GetComponent<UIDragFSM>()) return drag;
  // A released drag snaps back to where the piece started.
  auto* drag = target->AddComponent<UIDragFSM>();
  drag->ResetPosWhenDragEnd = true;
  drag->UseStartPos = true;
  return drag;
}

void DragOneTime::Init() {
  Drag();
  if (!targetPosGO) {
    Log::Info("trigger is null");
    return;
  }
  // Only a distance of 0 or less is replaced, and a positive setting stays. The slot's width is in
  // UI units while `Update` compares world positions, hence the conversion.
  if (targetDistance <= 0)
    if (const auto* slot = platform::RectOf(targetPosGO->transform()))
      targetDistance = slot->rect().width * CoordinateConversion::UIDistance2World;
}

void DragOneTime::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  Drag()->SetEnabled(value);
  if (!value) return;
  // `tweener` holds either the growing or the snap, so the old tween is killed before the handle
  // is reused.
  tweener.Kill();
  Transform* target = This()->transform();
  target->SetLocalScale({0, 0, 0});
  tweener = Tweens::Scale(target, 1.0f, kGrowTime);
}

void DragOneTime::Update() {
  if (usedUp_ || !targetPosGO) return;
  UIDragFSM* drag = This()->GetComponent<UIDragFSM>();
  if (!drag || !drag->isDraging) return;
  Transform* target = This()->transform();
  const Vector3 slot = targetPosGO->transform()->position();
  const float d = Vector3::Distance(target->position(), slot);
  Log::Debug("DragOneTime '" + objectName() + "': d = " + std::to_string(d));
  // The reach itself is outside: with a `targetDistance` of 2, a distance of 2 keeps waiting and
  // 1.9 snaps.
  if (d >= targetDistance) return;
  // Set before the snap starts, so later frames return at the top of `Update` instead of starting
  // another one. The drag goes off next, since it would compete with the snap for the position.
  usedUp_ = true;
  Log::Info("InArea");
  drag->SetEnabled(false);
  tweener.Kill();
  tweener = Tweens::Move(target, slot, kSnapTime).OnComplete(PassOnThisTurn(), this);
}

// ------------------------------------------------------------------- SendEventOneTime and co.

void SendEventOneTime::Play() {
  UIInteractiveItem::Play();
  if (triggerGO)
    triggerGO->SendMessage(eventName);
  else
    Log::Info("triggerGO is null");
  // Comes last because the following steps may start, and this one be switched off, inside the
  // call. A missing `triggerGO` is only logged, so it doesn't hold up the sequence.
  NextStep();
}

void SendMessageOneTime::Play() {
  UIInteractiveItem::Play();
  myMessage.SendMessage();
  NextStep();
}

void ItemRelay::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) return;
  // An unset object and one without a manager both give nullptr and take the same logged branch;
  // neither stops the relay.
  auto managerOf = [](const platform::Ref<GameObject>& go) {
    return go ? go->GetComponent<UIInteractiveManager>() : nullptr;
  };
  // Finishing comes before starting, so with the same object in both fields its sequence ends and
  // then plays again. The other way round it would be started and ended at once.
  if (UIInteractiveManager* end = managerOf(endItem))
    end->Finish();
  else
    Log::Info("endItem don't have UIInteractiveManager");
  if (UIInteractiveManager* start = managerOf(startItem))
    start->Play();
  else
    Log::Info("startItem don't have UIInteractiveManager");
  Log::Info("ItemRelay finish");
}

void ItemRelay::Play() {
  UIInteractiveItem::Play();
  NextStep();
}

// ----------------------------------------------------------------------------- MoveOutScreen

Vector3 MoveOutScreen::FarPoint(Vector3 start, Direction direction, int screenWidth) {
  // Vertical moves use the width as well. A screen 1000 pixels wide gives 1500 times the
  // conversion factor, for example `start.x` minus that for `Left`.
  const float offset =
      1.5f * static_cast<float>(screenWidth) * CoordinateConversion::UIDistance2World;
  switch (direction) {
    case Direction::Left:
      return {start.x - offset, start.y, 0};
    case Direction::Right:
      return {start.x + offset, start.y, 0};
    // The way it always went: `Up` lies below and `Down` above, both by the screen width.
    case Direction::Up:
      return {start.x, start.y - offset, 0};
    case Direction::Down:
      return {start.x, start.y + offset, 0};
    default:
      return {start.x, start.y, 0};
  }
}

void MoveOutScreen::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) return;
  Transform* target = This()->transform();
  // Read before the target is moved: on the way in, this is the place it returns to. With `Null`
  // the far point equals the start, yet the tween still takes its full second before the step
  // passes on.
  const Vector3 here = target->position();
  const Vector3 start{here.x, here.y, 0};
  const Vector3 far = FarPoint(start, direction, platform::Screen::width());
  Log::Info("MoveOutScreen");
  platform::Tween move;
  if (isOut) {
    MyPlaySound::Play("chuxian");
    move = Tweens::Move(target, far, kMoveTime);
  } else {
    target->SetPosition(far);
    MyPlaySound::Play("daojuchuxian");
    move = Tweens::Move(target, start, kMoveTime);
  }
  move.OnComplete(PassOnThisTurn(), this);
}

// --------------------------------------------------------------------------- ParticleDisplay

void ParticleDisplay::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value || !prefab) return;
  Transform* target = This()->transform();
  // The copy hangs beside the target, not below it, so it survives the target being hidden. Its
  // life is counted by its own component and doesn't end with the turn.
  GameObject* copy = platform::Instantiate(*prefab, target->parent());
  copy->transform()->SetPosition(target->position());
  copy->AddComponent<DestroyByTime>()->time = kLife;
}

void ParticleDisplay::Play() {
  UIInteractiveItem::Play();
  NextStep();
}

// ---------------------------------------------------------------------------------- PathMove

void PathMove::Init() {
  path_ = This()->GetComponent<platform::PathTween>();
  if (!platform::Given(*this, path_, "PathTween on its target")) return;
  platform::PathTween& path = *path_;
  // Replaces the whole event, so listeners set up earlier are dropped and a repeated `Init`
  // doesn't pile up its own. The new listener serves all turns, which is why it reads `pathTurn_`
  // when the path ends instead of capturing a number.
  path.onComplete = platform::Event<>();
  path.onComplete.AddListener(this, [this] {
    Log::Info("dopath finish");
    // The path's end and the timed call both signal the end of the turn: the first one counts.
    PassOn(pathTurn_);
  });
  if (duration < 0) duration = path.Duration();
}

void PathMove::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) return;
  // Stored before the restart, so that a path ending at once already reports the right turn.
  pathTurn_ = turn();
  // Without a path (logged at `Init`) the step still passes on after its time.
  if (path_) path_->Restart();
  // The clamp matters when there is no path: `duration` then stays at -1 and becomes a wait of 0.
  Invoke("NextStep", std::max(duration, 0.0f));
}

// -------------------------------------------------------------------------- trigger, fade...

void UIInteractiveTriggerItem::SendEvent() {
  if (triggerGO) triggerGO->SendMessage(triggerEventName);
}

void UIItemFade::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) {
    // Jumps to transparent; the turn has ended, so this completion does not pass on.
    fade_.Complete();
    return;
  }
  GameObject* target = This();
  fade_ = MyUGUI::Fade(target, 0.0f, kFadeTime).OnComplete(PassOnThisTurn(), this);
  // The particle systems go off as the fade starts, not when it ends, and this step doesn't turn
  // them on again.
  for (platform::ParticleSystem* particles : platform::ParticleSystemsUnder(*target, false))
    particles->gameObject()->SetActive(false);
}

void UIItemScale::Play() {
  UIInteractiveItem::Play();
  NextStep();
}

void UIItemSound::Play() {
  UIInteractiveItem::Play();
  // The step doesn't wait for the sound to end; a `DelayOneTime` after it can make that pause.
  MyPlaySound::Play(soundName);
  NextStep();
}

void UIPosReset::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) {
    move_.Kill();
    return;
  }
  // The goal is the parent's origin, so where the target ends in the world depends on the parent's
  // position.
  move_ = Tweens::LocalMove(This()->transform(), {0, 0, 0}, kMoveTime)
              .OnComplete(PassOnThisTurn(), this);
}

}  // namespace game
