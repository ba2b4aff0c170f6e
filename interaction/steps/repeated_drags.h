// Finishable game parts, and the part where tools are dragged again and again onto targets that
// each change once.
//
//   UniversalGame                          the base a level starts with `Play()` and whose
//                                          finish it awaits through `GetFinEvent()`
//   RepeatedlyDragItemToChange             plays every tool sequence under `DragItemParent`
//   RepeatedlyDragItemToChange_withGuide   plays them one by one (`isDragItemPlayInOrder`: the
//                                          next at every target hit) or all of `dragManagers`
//   StepFinish                             beside a runner: the targets' check, the finish
//   ItemFinish                             on a target: reached once, then "Show" to its object
//   RepeatedlyDragItem                     on a tool: sparkles while the tool waits
//
//   auto* part = panel->AddComponent<RepeatedlyDragItemToChange_withGuide>();
//   part->DragItemParent = tools;             // children: one tool sequence each
//   part->TargetParent = stains;              // children: ItemFinish + a 2D trigger shape
//   panel->AddComponent<StepFinish>();
//   part->GetFinEvent().AddListener(this, &Level::Next);
//   part->Play();
//
// A runner's finish event and message are its `StepFinish`'s. A missing part (a runner's
// `StepFinish` or parents, a `StepFinish`'s runner, a `RepeatedlyDragItem`'s tool or
// `ParticleGuide`) is logged once and the step that needed it skipped; a runner without a
// `StepFinish` never finishes. "Under" a parent includes the parent, active objects only, in
// hierarchy order.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class FollowMouse;
class StepFinish;
class UIInteractiveManager;

class UniversalGame : public platform::Behaviour {
  COMPONENT(UniversalGame, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  virtual platform::Event<>& GetFinEvent() { return finEvent; }
  // The finish event becomes `event`'s lists: listeners added through either run at a raise of
  // either.
  virtual void SetFinEvent(const platform::Event<>& event) { finEvent.Share(event); }
  virtual void Play() {}
  // Hides the part's `ViewDisplay` and its `ViewItemDisplay` (`Hide(true)`), each when present.
  virtual void Hide();
};

class RepeatedlyDragItemToChange : public UniversalGame {
  COMPONENT(RepeatedlyDragItemToChange, UniversalGame)
 public:
  static constexpr float kHideDelay = 1;
  static constexpr float kGuideDelay = 0.5f;

  platform::Ref<platform::Transform> DragItemParent;  // children: one tool sequence each
  platform::Ref<platform::Transform> TargetParent;    // the targets (`ItemFinish`)
  bool closeWhenFinish = true;                        // `Hide()` 1 s after the finish
  bool unRayWhenFinish = false;
  bool disableDrag = false;    // with `unRayWhenFinish`: `DragItemParent` off at the finish
  bool disableTarget = false;  // with `unRayWhenFinish`: `TargetParent` off at the finish
  bool useAnim = false;        // "AnimPlay" to the tools at `Play`
  bool GuideWhen = false;      // the guide's arrow at the tools after every hit
  bool isAnimPlaying = false;

  // The `StepFinish`'s finish event and message (none without a `StepFinish`).
  platform::Event<>& GetFinEvent() override;
  void SetFinEvent(const platform::Event<>& event) override;
  MyMessage* finMsg();
  // Tools reachable and played, targets live, displays shown; the finish hides the part
  // (`closeWhenFinish`) and switches parents off (`unRayWhenFinish`), registered at every call.
  void Play() override;
  // "AnimPlay" (no receiver required) once until `AnimStop`, to each tool: the object of the
  // first sequence under each child of `DragItemParent`, else of its first drag item.
  void AnimPlay();
  // After "AnimPlay": "AnimStop" (a receiver required) to each child's first sequence.
  void AnimStop();
  void Finish();  // the `StepFinish`'s finish, at once
  void HideSelf();
  void UnRaySelf();
  // 0.5 s later the guide's arrow at each visible child of `DragItemParent` with a sequence, in
  // order: the last keeps it.
  void ShowGuide();

 protected:
  void Start() override;
  // The `StepFinish` beside it, or none with a log line.
  StepFinish* Finisher();
  // Step 2 of `Play`: every tool sequence under `DragItemParent`.
  virtual void PlayTools();
};

class RepeatedlyDragItemToChange_withGuide : public RepeatedlyDragItemToChange {
  COMPONENT(RepeatedlyDragItemToChange_withGuide, RepeatedlyDragItemToChange)
 public:
  std::vector<platform::Ref<UIInteractiveManager>> dragManagers;  // empty at set-up: collected
  bool isDragItemPlayInOrder = false;
  int dragItemIndex = 0;

  // The next tool of `dragManagers`, while there is one (at every check when in order).
  void PlayNext();

 protected:
  void Start() override;
  void PlayTools() override;
};

class ItemFinish;

class StepFinish : public platform::Behaviour {
  COMPONENT(StepFinish, platform::Behaviour)
 public:
  static constexpr float kFinishDelay = 1.5f;

  std::vector<platform::Ref<ItemFinish>> items;  // collected at set-up
  MyMessage finishMessage;
  platform::Event<> finishEvent;
  platform::Event<> checkEvent;  // at every check

  // Logs "FinishCheck", raises `checkEvent`; every target reached: `Finish()` 1.5 s later.
  void FinishCheck();
  // "小成功", `finishMessage`, `finishEvent`.
  void Finish();

 protected:
  void Start() override;
};

class ItemFinish : public platform::Behaviour {
  COMPONENT(ItemFinish, platform::Behaviour)
 public:
  platform::Ref<StepFinish> stepFinish;
  bool isFinish = false;
  platform::Event<> TriggerEvent;  // raised when the target is reached

  void Init(StepFinish* owner) { stepFinish = owner; }
  // The target reached: `isFinish`, `TriggerEvent`, its trigger and 2D collider gone, "Show" to
  // its object (no receiver required), the check.
  void Reached(platform::Vector3 position, platform::GameObject* source);

 protected:
  void Start() override;  // listens to its `TriggerActivation`, added when missing
};

class RepeatedlyDragItem : public platform::Behaviour {
  COMPONENT(RepeatedlyDragItem, platform::Behaviour)
 public:
  // Logs "AnimPlay", the sparkles on, and on again at every release of the tool.
  void AnimPlay();
  // Logs "AnimStop", the sparkles off (also at every pick-up of the tool).
  void AnimStop();
  void Play() {}

 protected:
  void Start() override;

 private:
  // The tool below it, or none with a log line.
  FollowMouse* Tool();
  platform::Ref<FollowMouse> tool_;
};

}  // namespace game
