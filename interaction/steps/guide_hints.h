// Hints around the tutorial guide (interaction/guide.h): small scene components that draw the
// child's attention without being a step themselves. Scene content places and wires them; only
// levels call `SliderGuideCtrl`.
//
//   InteractiveGuide        springs a waiting sequence now and then (every 3 s a pair)
//   InteractiveGuide2       keeps the guide's hand on a running sequence
//   UIInteractiveManagerGuideGroup  lets only the first unfinished sequence of a row show it
//   DragFloatGuide          the guide's hand on a value drag, 1.5 s after each 3 s window
//   SliderGuideCtrl         a sliding hand along a path, shown with a view display
//   ParticleGuide           sparkles switched on and off by the repeated drags
//   GuideParticleRound      rings pulsing out of its object, one every `interval`
//   BlackUnmaskCtrl         a dark screen with one lit hole (and a hand) on the spot to press
//   BlackUnmaskCtrl2        a dark screen with several lit holes
//   FullScreenNextBtn       the whole screen as one press area for going on
//   UILongTimeReminder      shakes a button every 5 s until it is used
//
// The dark screens are a `platform::CutoutMask` on a full-screen image whose holes are the
// `unmaskImage` elements: a press in a lit hole reaches what lies beneath
// (platform/ui/graphics/raycast.h), the rest of the screen blocks while shown. "The pointer is
// held" is the primary pointer's state (interaction/primary_pointer.h). Every wait counts scaled
// game time and is bound to its component, so a hint destroyed meanwhile runs nothing. Every
// `finEvent` is raised by the component's `Finish()`, which only scene content calls.
#pragma once

#include <limits>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class DragWithFloatValue2;
class UIInteractiveManager;
class UIMovePath;
class ViewItemDisplay;

// A spring of `displayTran` (0.2), and 0.5 s later one of its own object, each skipped while the
// pointer is held; played whenever the sequence runs and 3 s have passed since the last try (a
// held pointer skips the springs, not the try).
class InteractiveGuide : public platform::Behaviour {
  COMPONENT(InteractiveGuide, platform::Behaviour)
 public:
  static constexpr float kInterval = 3;
  static constexpr float kSecondSpring = 0.5f;
  static constexpr float kSpring = 0.2f;

  bool isActiveWithDragItem = true;  // take the same object's sequence at set-up
  platform::Ref<UIInteractiveManager> dragItem;
  bool isActive = true;
  platform::Ref<platform::Transform> displayTran;  // none: its own
  platform::Event<> finEvent;

  void Play();
  void AnimPlay();  // one spring of `displayTran` at once
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// The guide's hand on its object in every frame the sequence runs and the pointer is not held;
// the frame the sequence stops, the guide ends.
class InteractiveGuide2 : public platform::Behaviour {
  COMPONENT(InteractiveGuide2, platform::Behaviour)
 public:
  bool isActiveWithDragItem = true;
  platform::Ref<UIInteractiveManager> dragItem;
  bool isActive = true;
  bool isAutoPlay = true;  // place the hand every frame while active
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// One hand for a row of sequences, each carrying an `InteractiveGuide2`: only the first
// unfinished one (and the finished ones before it, whose guides are idle) may show it.
class UIInteractiveManagerGuideGroup : public platform::Behaviour {
  COMPONENT(UIInteractiveManagerGuideGroup, platform::Behaviour)
 public:
  std::vector<platform::Ref<UIInteractiveManager>> interactiveManagerArray;

 protected:
  void Start() override;
  void Update() override;
};

// The guide's hand on the value drag's `UI` element, 1.5 s after each 3 s window in which the
// drag plays, unless the pointer is held then. Its tool shows the guide while dragged.
class DragFloatGuide : public platform::Behaviour {
  COMPONENT(DragFloatGuide, platform::Behaviour)
 public:
  static constexpr float kInterval = 3;
  static constexpr float kPlayDelay = 1.5f;

  bool isActiveWithDragItem = true;
  platform::Ref<DragWithFloatValue2> dragItem;
  bool isActive = true;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// A hand sliding along `movePath`, shown by the object's `ViewItemDisplay`. Plays itself before
// the first frame; levels play and hide it again. A missing part is logged once and its step
// skipped.
class SliderGuideCtrl : public platform::Behaviour {
  COMPONENT(SliderGuideCtrl, platform::Behaviour)
 public:
  static constexpr float kMoveDelay = 0.8f;

  platform::Ref<UIMovePath> movePath;
  platform::Event<> finEvent;

  // Shows the display, and 0.8 s later restarts the path (also after a `Hide` meanwhile).
  void Play();
  void Hide();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  // Its object's view, or none with a log line.
  ViewItemDisplay* Display();
};

// Sparkles: `liZi` (optional) switched on with every particle system in and below it playing,
// or switched off.
class ParticleGuide : public platform::Behaviour {
  COMPONENT(ParticleGuide, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> liZi;

  void Play();
  void Stop();
  void AnimPlay() {}
};

// Rings pulsing out of its object: whenever more than `interval` has passed since the last, a
// copy of `prefab` under it at scale 0.2 grows to `scaleValue` over 2 s, fades out from 1.5 s
// over 0.5 s and is gone at 3 s (so up to six exist at once with the defaults).
class GuideParticleRound : public platform::Behaviour {
  COMPONENT(GuideParticleRound, platform::Behaviour)
 public:
  static constexpr float kStartScale = 0.2f;
  static constexpr float kGrowTime = 2;
  static constexpr float kFadeDelay = 1.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kLife = 3;

  platform::Ref<platform::GameObject> prefab;
  float interval = 0.5f;
  float scaleValue = 2;
  float scaleAnimTime = 2;  // not read: the rings always grow for 2 s
  double lastTime = std::numeric_limits<float>::lowest();

  void Play() {}

 protected:
  void Update() override;

 private:
  void Ring();
  bool reportedNoPrefab_ = false;
};

// A dark screen (its own object, carrying the cut-out mask) with one lit hole, `unmaskImage`,
// that closes in on the spot to press; `blockImg` and, with `withHand`, the hand follow the hole.
// Transparent and not blocking until shown. Positions are world positions.
class BlackUnmaskCtrl : public platform::Behaviour {
  COMPONENT(BlackUnmaskCtrl, platform::Behaviour)
 public:
  static constexpr float kHoleTime = 1;
  static constexpr float kOpenScale = 10;  // the hole's scale before it closes in

  platform::Ref<platform::Transform> unmaskImage;
  platform::Ref<platform::Transform> blockImg;
  bool withHand = false;
  platform::Ref<platform::Transform> handTran;  // optional; shown by activating it
  platform::Event<> finEvent;

  // Opaque and blocking at once; the hole from scale 10 to 1 over 1 s.
  void Show();
  void Show(platform::Vector3 pos);
  // Opaque and blocking at once, the hole at scale 1.
  void ShowImmediate();
  void ShowImmediate(platform::Vector3 pos);
  // `blockImg` to the hole; with `withHand` the hand shown at the hole at full alpha.
  void UpdateBlockPos();
  // The hole opens to 10 and the hand fades out over 1 s; 1 s after the call (whatever comes
  // meanwhile) the screen is transparent and lets presses through.
  void Hide();
  void HideImmediate();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// A dark screen with several lit holes that close in on show and open on hide.
class BlackUnmaskCtrl2 : public platform::Behaviour {
  COMPONENT(BlackUnmaskCtrl2, platform::Behaviour)
 public:
  static constexpr float kHoleTime = 1;
  static constexpr float kOpenScale = 10;

  std::vector<platform::Ref<platform::Transform>> unmaskImageArrat;
  platform::Event<> finEvent;

  // Opaque at once (its pointer blocking left as it is); every hole from 10 to 1 over 1 s.
  void Show();
  // Every hole to 10 over 1 s; 1 s later transparent and not blocking.
  void Hide();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// The whole screen as one press area: each frame in which button 0 goes down, anywhere,
// `clickEvent` is raised; then the listeners code added are dropped (the scene's stay).
class FullScreenNextBtn : public Singleton<FullScreenNextBtn> {
  COMPONENT(FullScreenNextBtn, Singleton<FullScreenNextBtn>)
 public:
  platform::Event<> clickEvent;

  void Play() {}

 protected:
  void Update() override;
};

// Shakes its object (`MyUGUI::PunchRotation`) whenever 5 s have passed since the last shake or
// use; a click of its button or a press of its `PointerDown` (bound 0.1 s after its start) counts
// as a use. The wait starts at 0 on the run's clock, so the first shake normally comes at once.
class UILongTimeReminder : public platform::Behaviour {
  COMPONENT(UILongTimeReminder, platform::Behaviour)
 public:
  static constexpr float kInterval = 5;
  static constexpr float kBindDelay = 0.1f;

  float waitTime = 5;  // not read: the interval is always 5 s
  double lastReminderTime = 0;

  void UpdateReminderTime();
  void ActionOneTime();
  void InitInvoke();  // binds the button and the press; scheduled by name at the start

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
