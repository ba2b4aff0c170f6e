// Small companions placed beside a drag item (interaction/drag/drag_item.h), a pointer-following
// tool (interaction/steps/follow_mouse.h) or a trigger target (interaction/trigger_activation.h),
// each adding one behaviour; scene content wires them and nothing calls them but the events they
// listen to.
//
//   DragItemGuide            springs the waiting item now and then (every 3 s a pair)
//   DragItemGuide2           keeps the guide's hand on the waiting item
//   DragItemSound            a sound at each pick-up, at most once per `intervalTime`
//   DisplayWhenDragItemPlay  an object shown only while the item or the tool is dragged
//   DisableWhenTouch         an object shown only while the pointer is not held
//   DragItemRangeArea        keeps its object inside a box, after every frame's updates
//   DragItemRub              a wiggle with "shua", twice, on "AnimPlay"
//   DragItemClickCtrl        a click that tolerates under 10 pixels of travel
//   DisplayChangeWithTrigger swaps two sets of pictures when its trigger target is hit
//
// `DragItemAnimReceiver`, `DragItemToTarget` and `DragToTrigger` carry their fields only, so that
// scenes naming them load. "The pointer is held" is the primary pointer's state
// (interaction/primary_pointer.h).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class DragItem;
class FollowMouse;
class ItemActionTrigger;

// A spring of its object (0.2) and another 0.5 s later, both skipped while the pointer is held;
// played whenever the item is armed, not in action, and 3 s have passed since the last try.
class DragItemGuide : public platform::Behaviour {
  COMPONENT(DragItemGuide, platform::Behaviour)
 public:
  static constexpr float kInterval = 3;
  static constexpr float kSecondSpring = 0.5f;
  static constexpr float kSpring = 0.2f;

  bool isActiveWithDragItem = true;  // take the same object's `DragItem` at set-up
  platform::Ref<DragItem> dragItem;
  bool isActive = true;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Spring();
};

// The guide's hand on its object every frame while the item waits for a drag that has somewhere
// to go (its detector has a target, or `ShowGuideSelf2`).
class DragItemGuide2 : public platform::Behaviour {
  COMPONENT(DragItemGuide2, platform::Behaviour)
 public:
  bool isActiveWithDragItem = true;
  platform::Ref<DragItem> dragItem;
  bool isActive = true;
  platform::Ref<ItemActionTrigger> itemActionTrigger;
  bool ShowGuide = true;        // written to the detector's `isShowGuide` at set-up
  bool ShowGuideSelf = true;    // place the hand every frame
  bool ShowGuideSelf2 = false;  // also without a target
  bool guideTypeIsHand = true;  // written to the detector at set-up
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// `soundName` at each pick-up of the same object's `DragItem`, at most once per `intervalTime`.
class DragItemSound : public platform::Behaviour {
  COMPONENT(DragItemSound, platform::Behaviour)
 public:
  std::string soundName;
  float intervalTime = 0.5f;
  float lastSoundTime = std::numeric_limits<float>::lowest();

  void SoundPlay();
  void SoundStop();

 protected:
  void Start() override;
};

// `guideTran` active from a pick-up (or drag start) to the item's stop event (or drag end). Its
// state before the first event is left as the scene set it.
class DisplayWhenDragItemPlay : public platform::Behaviour {
  COMPONENT(DisplayWhenDragItemPlay, platform::Behaviour)
 public:
  platform::Ref<DragItem> dragItem;
  platform::Ref<FollowMouse> dragItem2;
  platform::Ref<platform::Transform> guideTran;

 protected:
  void Start() override;

 private:
  void Show(bool value);
};

// `display` active exactly while the pointer is not held.
class DisableWhenTouch : public platform::Behaviour {
  COMPONENT(DisableWhenTouch, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> display;

 protected:
  void Update() override;
};

// After every frame's updates its object's world x is kept within [leftTop.x, rightBottom.x] and
// y within [rightBottom.y, leftTop.y]; z is left. With a corner unset nothing is clamped; crossed
// corners clamp below the low bound to it, else above the high bound to that.
class DragItemRangeArea : public platform::Behaviour {
  COMPONENT(DragItemRangeArea, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> leftTop;
  platform::Ref<platform::Transform> rightBottom;

  void Play() {}
  static float Keep(float value, float low, float high);

 protected:
  void LateUpdate() override;
};

// "AnimPlay": `displayTran` out to anchored (20, 20) in 0.1 s, "shua", back to (0, 0) in 0.1 s;
// the same again from 0.2 s. Overlapping calls each run their own pair.
class DragItemRub : public platform::Behaviour {
  COMPONENT(DragItemRub, platform::Behaviour)
 public:
  static constexpr float kLeg = 0.1f;
  static constexpr float kSecondDelay = 0.2f;
  static constexpr const char* kSound = "shua";

  platform::Ref<platform::RectTransform> displayTran;

  void AnimPlay();

 private:
  void OutAndBack(float delay);
};

// A press on its element and a release with under 10 screen pixels of travel in between raise
// `clickEvent`. The travel is summed in the frame step; the release (in the pointer step, earlier
// in the frame) does not count a move of its own frame.
class DragItemClickCtrl : public platform::Behaviour,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
  COMPONENT(DragItemClickCtrl, platform::Behaviour)
 public:
  static constexpr float kTolerance = 10;

  platform::Event<> clickEvent;
  bool clickStart = false;
  platform::Vector3 lastClickPos;
  float moveDistance = 0;

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

 protected:
  void Update() override;
};

// On a hit of the trigger target on its object or above it: `tranArray1` to alpha 0 and
// `tranArray2` to 1, at once (at set-up the other way round). One-way: later hits change nothing.
class DisplayChangeWithTrigger : public platform::Behaviour {
  COMPONENT(DisplayChangeWithTrigger, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> tranArray1;
  std::vector<platform::Ref<platform::Transform>> tranArray2;

  void Change();
  // Authoring: with `tranArray1` empty (or its first entry missing) and two children or more,
  // the first child as the before picture and the second, made transparent, as the after one.
  void EditorInit();

 protected:
  void Start() override;
};

// --- carried for scenes that name them; no behaviour

class DragItemAnimReceiver : public platform::Behaviour {
  COMPONENT(DragItemAnimReceiver, platform::Behaviour)
 public:
  void AnimPlay(platform::GameObject* launcher) { (void)launcher; }
};

class DragItemToTarget : public platform::Behaviour {
  COMPONENT(DragItemToTarget, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> DragItemGO;
  platform::Ref<platform::GameObject> TargetGO;
  std::vector<platform::Ref<platform::GameObject>> TargetGOs;
  platform::Ref<platform::GameObject> particlePrefab;
};

class DragToTrigger : public platform::Behaviour {
  COMPONENT(DragToTrigger, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> Point;
  bool isDraging = false;
  int castLayerMask = 0;

  void TriggerCheck(platform::Vector3 position) { (void)position; }
};

}  // namespace game
