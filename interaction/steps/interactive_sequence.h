// Ordered step sequences: a scene part the child works through in a fixed order (press this, wait,
// drag that, then a sound) is a `UIInteractiveManager` on an object with one step component
// (a `UIInteractiveItem` kind, interaction/steps/interactive_steps.h) per step on that object or
// below it. The manager starts the steps one after another; each step does its job and asks for the
// next one; after the last the sequence finishes with optional stars, a check mark and a fade.
// A press on a sequence that is not running shakes it and plays "错误音".
//
//   auto* seq = panel->AddComponent<UIInteractiveManager>();     // AutoPlayFirst: plays itself
//   seq->effectWhenFinish = true;                                // "xiaochenggong" and a burst
//   button->AddComponent<ClickOneTime>();                        // step 0
//   panel->AddComponent<DelayOneTime>()->delayTime = 1;          // step 1
//   seq->Play();                                                 // or again, from step 0
//
// Steps are collected before the manager's first frame: every step on its object and below it,
// active objects only, an object's own components first, then its children depth-first (steps of
// a sequence nested below belong to this one too).
//
// Turns. Each step's turn starts with its `Play()` and ends when the manager switches it off.
// A step passes on with `NextStep()`, which does nothing unless the step is switched on and is
// its manager's current step, so a step that asks twice, or a tween or timed call left from an
// earlier turn, never skips a step. Switching a step off cancels its pending "NextStep" calls,
// and a completion forced by the switch-off does not pass on. `PlayNext()` itself advances once
// per call, whoever calls it. Steps that pass on at once do so inside `PlayNext`, so a run of
// them advances in one call.
//
// What a step does "when switched on" or "switching off" runs in its `SetEnable(true)` /
// `SetEnable(false)`, not in the engine's enable hooks: a step left enabled in a scene does
// nothing at load.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Transform;
}  // namespace platform

namespace game {

class UIInteractiveManager;
class ViewItemDisplay;

// The base of every step. Played without a sequence (no manager on or above it) its pass-on
// does nothing.
class UIInteractiveItem : public platform::Behaviour {
  COMPONENT(UIInteractiveItem, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> InteractiveItem;  // the target; none: decided by `This`

  // The step's target, decided once and then kept in `InteractiveItem`: `InteractiveItem` when
  // set; else, when the step's own object carries a manager, that object's parent (its own
  // object at the root); else, when the step's parent carries a manager, that parent; else the
  // step's own object. Never null.
  platform::GameObject* This();

  // Called once by the manager before its first frame. Nothing by default.
  virtual void Init() {}
  // Switches the step component on or off.
  virtual void SetEnable(bool value);
  // The step's turn: `SetEnable(true)` by default.
  virtual void Play();
  // Asks the nearest manager on or above the step for the next step, only while the step is on
  // and is that manager's current step.
  virtual void NextStep();

  // The nearest manager on the step's object or above it (nullptr: none).
  UIInteractiveManager* Manager() const;

 protected:
  // The current turn, for completions and listeners to pass on with `PassOn`.
  std::uint32_t turn() const { return turn_; }
  // `NextStep()` if the turn `turn` is still the step's current one.
  void PassOn(std::uint32_t turn);
  // A callable passing on the current turn (see `PassOn`).
  std::function<void()> PassOnThisTurn() {
    return [this, t = turn_] { PassOn(t); };
  }

 private:
  friend class UIInteractiveManager;
  // The manager's switch-off: ends the turn, cancels pending "NextStep" calls, `SetEnable(false)`.
  void SwitchOff();

  std::uint32_t turn_ = 0;
};

class UIInteractiveManager : public platform::Behaviour {
  COMPONENT(UIInteractiveManager, platform::Behaviour)
 public:
  static constexpr float kStarBurstLife = 5;
  static constexpr float kMarkDelay = 2;
  static constexpr float kMarkFade = 0.25f;
  static constexpr float kShowFade = 0.5f;
  static constexpr const char* kStarBurst = "Particle/Star";
  static constexpr const char* kFinishSound = "xiaochenggong";
  static constexpr const char* kErrorSound = "错误音";

  bool AutoPlayFirst = true;      // play before the first frame
  bool HideWhenStart = false;     // transparent until `Play`
  bool effectWhenFinish = false;  // sound and star burst at the finish
  bool MarkWhenFinish = false;    // the check mark at the finish
  bool MarkWhenCall = false;      // the mark shown by an outside call (hidden at start too)
  platform::Ref<platform::Transform> mark;
  bool ShowWhenFinish = false;    // fade to full opacity at the finish
  bool ShakeWhenDisable2 = true;  // a press while not running shakes the sequence
  std::vector<platform::Ref<UIInteractiveItem>> items;  // the steps (collected)
  int currentIndex = -1;         // -1 before the first step, the step count after the finish
  platform::Event<> StartEvent;  // never raised by the sequence
  platform::Tween tweener;       // the running error shake
  bool isFinish = false;

  bool isPlaying() const {
    return currentIndex != -1 && currentIndex < static_cast<int>(items.size());
  }
  bool UseMark() const { return MarkWhenFinish || MarkWhenCall; }
  // The running step (nullptr when none runs).
  UIInteractiveItem* current() const;

  // (Re)starts from the first step: every step off, then step 0 (or the finish without steps).
  void Play();
  // Ends the running step and starts the next, or finishes after the last.
  void PlayNext();
  // Every step off and the finish effects; nothing when finished already. An error inside is
  // logged at error level and ends the finish there.
  void Finish();
  // Stops the error shake, completing it.
  void Stop();
  // Three stars to the mark's parent, the mark shown 2 s later and faded to 1 over 0.25 s.
  void ShowMark();
  // Three stars from `startPos`; the mark shown at alpha 1 2 s later.
  void ShowMark(platform::Vector3 startPos);
  // The mark shown at alpha 1 at once.
  void ShowMarkImmediate();
  // The press handler of the manager's object: the error shake unless the sequence runs.
  void click();
  // The error shake: the last one completed, a new punch of the angles, "错误音".
  void Punch(float delay = 0);

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::CanvasGroup* Group();
  void Collect();
  void SwitchAllOff();
  // The step's switch-off (or, below, its start and set-up) runs guarded: an error is logged in
  // the step's name and ends only that call.
  void SwitchOff(UIInteractiveItem* step);
  void FinishEffects();
  void StarBurst();
  void ShowMarkAfter(bool fade);
  void ShowMarkNow(bool fade);

  bool collected_ = false;
};

// Hands one sequence panel over to the next: `Play` hides the current display and 0.8 s later
// shows the next one, playing the sequence it carries. At the last display it does nothing.
class UIButtonChange : public platform::Behaviour {
  COMPONENT(UIButtonChange, platform::Behaviour)
 public:
  static constexpr float kShowDelay = 0.8f;

  std::vector<platform::Ref<ViewItemDisplay>> viewItems;
  int index = 0;

  void Play() { ShowNext(); }
  void ShowNext();
  // Shows `viewItems[index]` and plays the sequence on it, if any.
  void ShowItem();
};

// Authoring markers without behaviour.
class UIInteractiveCreate : public platform::Behaviour {
  COMPONENT(UIInteractiveCreate, platform::Behaviour)
 public:
};
class UISwitchAndDragBtnCreate : public platform::Behaviour {
  COMPONENT(UISwitchAndDragBtnCreate, platform::Behaviour)
 public:
};
class UISwitchAndDragBtn2Create : public platform::Behaviour {
  COMPONENT(UISwitchAndDragBtn2Create, platform::Behaviour)
 public:
};

}  // namespace game
