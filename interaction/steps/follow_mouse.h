// The pointer-following tool step: `FollowMouse` turns its target (its `This()`) into a tool held
// under the child's finger, a sponge, a spray or a part to carry. Either the tool is brought near
// a destination (it snaps there and the step passes on) or it is rubbed over trigger targets
// (`TriggerActivation`), which it activates with messages, effects and a looping sound, counting
// the hits until the step is done with `useTriggerValue`. `UIInteractiveItemShadow` hides a shadow
// while the tool is lifted.
//
//   auto* sponge = spongeObject->AddComponent<FollowMouse>();   // a step of a sequence
//   sponge->isTriggerCheck = true;                              // rub the listed spots
//   sponge->targetTriggers = {spotA, spotB};
//   sponge->useTriggerValue = true;                             // ten hits, 0.1 s apart
//
//   auto* part = partObject->AddComponent<FollowMouse>();
//   part->followStartType = FollowStartType::ClickStart;       // lifted by a press on it
//   part->targetPosGO = slot;                                   // snaps there in reach
//
// The pointer is the first touch, else the mouse; it counts as released when mouse button 0 is
// up and no finger touches. Checks (the destination's distance, or a trigger probe) run only once
// the tool has travelled `checkDistance` canvas units since the last check. While held the tool's
// own canvas (when it has one) sorts over the rest at order 80; 0.2 s after the release (the
// delayed-call tag "ChangeOverrideSorting", shared by every tool) the override goes off again.
// Played without a sequence, its pass-on finds none and does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class TriggerActivation;

// How a pointer-following tool or carry step starts.
enum class FollowStartType : std::int32_t { AutoStart = 0, ClickStart = 1 };

class FollowMouse : public UIInteractiveItem {
  COMPONENT(FollowMouse, UIInteractiveItem)
 public:
  static constexpr float kShakeWait = 5;
  static constexpr float kGuideDelay = 0.1f;
  static constexpr float kSnapTime = 0.5f;
  static constexpr float kSortingRestoreDelay = 0.2f;
  static constexpr float kSoundStopDelay = 0.5f;
  static constexpr int kHeldSortingOrder = 80;
  static constexpr const char* kSortingTag = "ChangeOverrideSorting";
  static constexpr const char* kLiftSound = "doudou";

  // --- destination mode
  platform::Ref<platform::GameObject> targetPosGO;
  // Alternatives, examined in order at every check; each becomes `targetPosGO` when examined.
  std::vector<platform::Ref<platform::Transform>> targetPosGOArray;
  float targetDistance = -1;  // world units; 0 or less: the destination's width at `Init`
  MyMessage actionMessage;
  float actionWaitTime = 0;           // from the snap's end to the pass-on
  bool actionOneTimeDestory = false;  // on reaching: transparent, and the next step at once

  // --- trigger mode
  bool isTriggerCheck = false;
  platform::Ref<platform::Transform> Point;  // the probe point; none: the target
  // The allowed targets (each must carry a `TriggerActivation`); empty: any target.
  std::vector<platform::Ref<platform::Transform>> targetTriggers;
  int castLayerMask = 0;           // used while `targetTriggers` is empty; 0: every layer
  bool oneTriggerOneTime = false;  // a probe ends at its first activated target
  float InTriggerWaitTime = 0;     // after a hit, no following for this long
  MyMessage InTriggerMessage;
  MyMessage OutTriggerMessage;
  bool useTriggerValue = false;
  float triggerValue = 0;  // +0.1 per sent `InTriggerMessage`; at 1 the step passes on
  float triggerDurationTime = 1;
  platform::Ref<platform::GameObject> triggerEffectPrefab;
  bool isEffectTop = false;  // effects under the root instead of the component's parent
  platform::Ref<platform::Transform> triggerExportPoint;  // none at `Init`: this transform
  float triggerEffectLife = 5;
  float triggerEffectCreateInterval = 0.5f;
  std::string triggerSound;
  float lastSendTime = 0;
  float lastCreateTime = 0;

  // --- common
  FollowStartType followStartType = FollowStartType::AutoStart;
  MyMessage cancelMessage;
  bool NotCancel = false;  // a release does not cancel the step
  bool positionResetWhenUntouch = false;
  bool ShakeWhenWait = false;                      // a shake after 5 s without following
  platform::Ref<platform::GameObject> dragEffect;  // shown and played while lifted
  platform::Event<> dragStartEvent;
  platform::Event<> dragEndEvent;
  MyMessage dragStartMsg;
  MyMessage dragEndMsg;
  bool isShowGuide = true;
  float checkDistance = 20;  // canvas units between two checks

  bool isDraging = false;
  bool inAction = false;
  platform::Tween tweener;  // the snap move
  platform::Vector3 lastPos;
  float lastClickTime = 1;

  // `InTriggerMessage` is sent at most once per this many seconds.
  float triggerMessageSendInterval() const { return triggerDurationTime / 10; }

  void Init() override;
  void SetEnable(bool value) override;
  void NextStep() override { UIInteractiveItem::NextStep(); }

  // The press listener of `ClickStart`: lifts the tool.
  void OnPointerDown();
  // The hint at the nearest listed trigger target (trigger mode) or at the destination.
  void ShowGuide();
  // Sends `cancelMessage`.
  void Cancel();
  // One probe at `Point` (or the target), or at `position`.
  void TriggerCheck();
  void TriggerCheck(platform::Vector3 position);
  // Ends a trigger pause.
  void ActionEnd() { inAction = false; }
  // Stops `triggerSound`.
  void StopTriggerSoundInvoke();

  // Authoring: a child "Point" (rect at 0, scale 1) used as `Point` and `triggerExportPoint`,
  // when either is unset.
  void AddPoint();
  // Authoring: a child "TriggerActivation" (rect at anchored 0, scale 1, a 100 x 100 box, a
  // `TriggerActivation`), made `targetPosGO` and the only `targetTriggers` entry; returned.
  platform::GameObject* AddTriggerActivation();

 protected:
  void Update() override;

 private:
  platform::Transform* Target() { return This()->transform(); }
  void DragStart();
  void DragEnd();
  void Released();
  void Held();
  void CheckDestinations();
  void Action();
  void InTrigger(platform::Vector3 position, TriggerActivation* activation);
  void CreateEffect();
  void OutTrigger();
  void ScheduleSoundStop();
};

// A shadow picture hidden while its tool is lifted: alpha 0 at once at the tool's drag start, 1
// at its drag end, and 0 at its first frame when the tool is lifted already (a sequence starting
// an `AutoStart` tool before that frame). `followMouse` defaults to the first tool below the
// shadow's parent, so a shadow below its tool moves with it.
class UIInteractiveItemShadow : public platform::Behaviour {
  COMPONENT(UIInteractiveItemShadow, platform::Behaviour)
 public:
  platform::Ref<FollowMouse> followMouse;

 protected:
  void Start() override;
};

}  // namespace game
