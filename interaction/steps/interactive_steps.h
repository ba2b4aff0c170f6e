// The step kinds of ordered step sequences (interaction/steps/interactive_sequence.h). Each kind is
// a `UIInteractiveItem` put on the sequence's object or below it; its target is its `This()`.
//
//   kind                       passes on
//   CallExternalMethod         when `GoOn()` is called (by the receiver of `messageInfo`)
//   ClickOneTime               at the first press on the target (with `oneTimeFinish`)
//   DelayOneTime               `delayTime` seconds after its turn starts
//   DragOneTime                when the target, dragged into reach of `targetPosGO`, has snapped
//   SendEventOneTime           at once, after sending `eventName` to `triggerGO`
//   SendMessageOneTime         at once, after sending `myMessage`
//   ItemRelay                  at once, after finishing `endItem`'s and starting `startItem`'s
//   MoveOutScreen              when the 1 s move off (or back onto) the screen ends
//   ParticleDisplay            at once, after placing a copy of `prefab` at the target
//   PathMove                   once per turn: the path's end or `duration`, whichever is first
//   UIInteractiveTriggerItem   never by itself (`SendEvent()` sends; something outside advances)
//   UIItemFade                 when the target's 0.2 s fade to alpha 0 ends
//   UIItemScale                at once (its scale settings are not applied)
//   UIItemSound                at once, after playing `soundName`
//   UIPosReset                 when the target's 0.2 s move to local (0, 0, 0) ends
//
// A pending "NextStep" of a step and every completion started in a turn count only for that
// turn: a sequence restarted meanwhile is never advanced by them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/services/messages.h"
#include "interaction/guide.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene2d/path_tween.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "presentation/my_ugui.h"

namespace game {

class UIDragFSM;

// Sends `messageInfo` when switched on; waits for `GoOn()`.
class CallExternalMethod : public UIInteractiveItem {
  COMPONENT(CallExternalMethod, UIInteractiveItem)
 public:
  MyMessage messageInfo;

  void SetEnable(bool value) override;
  void GoOn() { NextStep(); }
};

// A press on the target. The press source is the target's `PointerDown` when `IsPointerDown`,
// else its button's click (either added when missing). With `guideInfo` set, the hint plays when
// the child has not pressed for 5 s, and every 5 s after; a held press postpones it.
class ClickOneTime : public UIInteractiveItem {
  COMPONENT(ClickOneTime, UIInteractiveItem)
 public:
  static constexpr float kHintInterval = 5;
  static constexpr float kActivationFade = 0.2f;

  bool IsPointerDown = false;
  bool oneTimeFinish = true;  // off: the step stays and sends `clickEvent` on every press
  MyMessage clickEvent;
  bool isActivationManager = false;  // the target fades out while `manager` runs, in otherwise
  platform::Ref<UIInteractiveManager> manager;
  GuideInfo guideInfo;

  // An invisible image on the target, when it has none, so that it takes presses.
  void Init() override;
  void SetEnable(bool value) override;
  void PointerDownEvent();

 protected:
  void Update() override;

 private:
  platform::Event<>& Source();
  void FadeTarget(float alpha);

  float lastClickTime = 0;
  bool isClicked = false;
};

// Waits `delayTime` seconds from its turn's start.
class DelayOneTime : public UIInteractiveItem {
  COMPONENT(DelayOneTime, UIInteractiveItem)
 public:
  float delayTime = 1;

  void Play() override;
};

// Drag the target onto `targetPosGO`: once the dragged target comes within `targetDistance`
// (0 or less: the slot's width in world units) it snaps there over 0.5 s and the step passes on.
// A step that has snapped once is used up for the scene: replayed, it waits for ever.
class DragOneTime : public UIInteractiveItem {
  COMPONENT(DragOneTime, UIInteractiveItem)
 public:
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kSnapTime = 0.5f;

  platform::Ref<platform::GameObject> targetPosGO;
  float targetDistance = 0;  // world units

  void Init() override;
  void SetEnable(bool value) override;
  bool usedUp() const { return usedUp_; }

 protected:
  void Update() override;

 private:
  UIDragFSM* Drag();

  platform::Tween tweener;
  bool usedUp_ = false;
};

// Sends `eventName` by name to `triggerGO` and passes on.
class SendEventOneTime : public UIInteractiveItem {
  COMPONENT(SendEventOneTime, UIInteractiveItem)
 public:
  platform::Ref<platform::GameObject> triggerGO;
  std::string eventName = "Play";

  void Play() override;
};

// Sends `myMessage` and passes on.
class SendMessageOneTime : public UIInteractiveItem {
  COMPONENT(SendMessageOneTime, UIInteractiveItem)
 public:
  MyMessage myMessage;

  void Play() override;
};

// Ends the sequence on `endItem` and starts the one on `startItem`, then passes on.
class ItemRelay : public UIInteractiveItem {
  COMPONENT(ItemRelay, UIInteractiveItem)
 public:
  platform::Ref<platform::GameObject> endItem;
  platform::Ref<platform::GameObject> startItem;

  void SetEnable(bool value) override;
  void Play() override;
};

// Moves the target off the screen (`isOut`) or back onto it from there, over 1 s. The far point
// is 1.5 screen widths away: left, right, below for `Up` and above for `Down`; `Null` stays.
class MoveOutScreen : public UIInteractiveItem {
  COMPONENT(MoveOutScreen, UIInteractiveItem)
 public:
  static constexpr float kMoveTime = 1;

  Direction direction = Direction::Right;
  bool isOut = true;

  void SetEnable(bool value) override;
  // The far point of `start` on a screen `screenWidth` pixels wide.
  static platform::Vector3 FarPoint(platform::Vector3 start, Direction direction, int screenWidth);
};

// A copy of `prefab` under the target's parent at the target's position, gone after 10 s.
class ParticleDisplay : public UIInteractiveItem {
  COMPONENT(ParticleDisplay, UIInteractiveItem)
 public:
  static constexpr float kLife = 10;

  platform::Ref<platform::GameObject> prefab;

  void SetEnable(bool value) override;
  void Play() override;
};

// Replays the target's path (`platform::PathTween`) from where the target stands.
class PathMove : public UIInteractiveItem {
  COMPONENT(PathMove, UIInteractiveItem)
 public:
  float duration = -1;  // negative: the path's own duration (taken at `Init`)

  // Takes the target's path; a target without one is logged, and the step then only waits out
  // its time.
  void Init() override;
  void SetEnable(bool value) override;

 private:
  platform::Ref<platform::PathTween> path_;
  std::uint32_t pathTurn_ = 0;
};

// A step that only switches on; `SendEvent()` sends `triggerEventName` to `triggerGO`.
class UIInteractiveTriggerItem : public UIInteractiveItem {
  COMPONENT(UIInteractiveTriggerItem, UIInteractiveItem)
 public:
  platform::Ref<platform::GameObject> triggerGO;
  std::string triggerEventName = "Play";

  virtual void SendEvent();
};

// Fades the target out over 0.2 s and deactivates the particle systems below it.
class UIItemFade : public UIInteractiveItem {
  COMPONENT(UIItemFade, UIInteractiveItem)
 public:
  static constexpr float kFadeTime = 0.2f;

  void SetEnable(bool value) override;

 private:
  platform::Tween fade_;
};

// Carries the settings of a scale animation it does not play; passes on at once.
class UIItemScale : public UIInteractiveItem {
  COMPONENT(UIItemScale, UIInteractiveItem)
 public:
  platform::Vector2 ScaleOld{1, 1};
  platform::Vector2 ScaleNew{1, 1};
  float Time = 0.2f;
  platform::Ease ease = platform::Ease::Linear;
  bool ImmediateFinish = false;

  void Play() override;
};

// Plays `soundName` and passes on.
class UIItemSound : public UIInteractiveItem {
  COMPONENT(UIItemSound, UIInteractiveItem)
 public:
  std::string soundName;

  void Play() override;
};

// Moves the target to local (0, 0, 0) over 0.2 s; switching off stops the move where it is.
class UIPosReset : public UIInteractiveItem {
  COMPONENT(UIPosReset, UIInteractiveItem)
 public:
  static constexpr float kMoveTime = 0.2f;

  void SetEnable(bool value) override;

 private:
  platform::Tween move_;
};

}  // namespace game
