// Continuous reactions: a target the child rubs or stirs with a drag item until the job is done.
// A continuous drop detector (item_action_trigger.h, `is1Time1Target` false) calls the target's
// `Action1Time(item)` once for every frame in which the item's check point is within reach and
// has moved; the reaction turns these calls into a value that grows from 0 to 1 at a fixed pace,
// shows it on the scene's shared progress bar and answers true once full, upon which the detector
// drops the target.
//
//   class Polish : public DragItemContinuousAnim {       // a level's reaction
//     COMPONENT(Polish, DragItemContinuousAnim)
//    protected:
//     void Anim1Time(DragItem*) override { MyUGUI::FadeImmediate(dirt.get(), 1 - value); }
//   };
//
// Pace: at most one increment of (1 / `durationTime`) x 0.1 per 0.1 s of game time (`LimitExec`,
// strictly more than 0.1 s apart, at most one per frame), summed in single precision, so slow
// frames and pauses lengthen a fill and 3 s needs 30 increments, 4 s 41, 5 s 51. `value` is never
// reset: a full target put back is dropped again at its next call.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class ProgressBar;

class DragItemContinuousAnimBase : public platform::Behaviour {
  COMPONENT(DragItemContinuousAnimBase, platform::Behaviour)
 public:
  static constexpr const char* kThrottleKey = "Action1Time";
  static constexpr float kInterval = 0.1f;  // seconds between increments, and their share

  float value = 0;              // 0 to 1; may end slightly above 1
  float durationTime = 3;       // seconds of rubbing to fill
  FloatEvent valueChangeEvent;  // with `value`, on every call

  // One call of the detector: an increment when the throttle allows, `valueChangeEvent` in every
  // call; true once full.
  virtual bool Action1Time(DragItem* dragItem);
  // The visible step of one increment; here only a log line with the item's name.
  virtual void Anim1Time(DragItem* dragItem);

  bool Full() const { return value >= 1; }
};

// The base step framed by the shared progress bar: shown from zero at the first call, moved to
// the value in 0.2 s at every call, hidden 0.2 s after the full call. Without a bar (none at the
// set-up, or destroyed since) the bar steps are skipped and the value still grows.
class DragItemContinuousAnim : public DragItemContinuousAnimBase {
  COMPONENT(DragItemContinuousAnim, DragItemContinuousAnimBase)
 public:
  static constexpr float kBarTime = 0.2f;

  platform::Ref<ProgressBar> progressBar;  // unset before the first frame: the shared bar

  bool Action1Time(DragItem* dragItem) override;

 protected:
  // Takes the shared bar when unset; derived reactions call it from their own set-up.
  void Start() override;
};

// An unfinished authoring component: touch areas with objects to show and hide. Nothing uses the
// fields; `Finish` raises `finEvent`.
class DragItemContinuousAnimCreater : public platform::Behaviour {
  COMPONENT(DragItemContinuousAnimCreater, platform::Behaviour)
 public:
  struct TouchPack {
    platform::Ref<platform::GameObject> touchGO;
    std::vector<platform::Ref<platform::Transform>> displayTranArray;
    std::vector<platform::Ref<platform::Transform>> hideTranArray;
  };

  float value = 0;
  float durationTime = 3;
  platform::Ref<platform::GameObject> dragItemGO;
  std::vector<TouchPack> touchPacks;
  float rangeWidth = 50;
  platform::Event<> finEvent;

  void Play() {}
  void ValueChange(float) {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
