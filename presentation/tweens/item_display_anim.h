// Appearance flourishes of one item: when a step of a mini-game is done a new item pops into view
// (grows from nothing with a bounce, spins once, slides down into place, or travels a path) with a
// sparkle and a sound. Scene content starts them by name ("AnimPlay", "PlayAnim", "Show") or from
// event bindings; the base also lets the tutorial guide point its arrow at the item ("ShowGuide").
//
//   auto* pop = item->AddComponent<ItemDisplayAnim>();   // invisible and not blocking at creation
//   pop->IsRotate = true;                                // (set by builders before Awake)
//   SendMessage(item, "AnimPlay");                       // visible at once, grows, spins, sounds
//
// Every show starts over from the resting place and angles taken at creation, so a show that
// interrupts another still ends where the item belongs. A show ends with an end step a fixed time
// later; a new show cancels the pending one, so a run of shows ends once, after the last.
//
// Draw order: a show that lifts the item above the interface (its own canvas, override sorting,
// order 88) puts the canvas back as it found it at the end step: removed when the show added it,
// else its override flag and order restored. Shows that follow each other keep what the first
// one found.
#pragma once

#include <functional>
#include <string>

#include "foundation/services/execution.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"
#include "presentation/tweens/ui_move_path.h"

namespace game {

// The tutorial guide's pointing arrow at an item. The guide lives in a higher layer and fills the
// hook in; with none set (a scene without a guide, or a build without that layer) the call is
// skipped.
class GuideArrowHook {
 public:
  using Fn = void (*)(platform::Transform* item);

  // Replaces the hook (none clears it) and returns the one it replaced.
  static Fn Set(Fn hook);
  static Fn Get();
  // Runs the hook on `item`; false when no hook is set.
  static bool CreateArrowAt(platform::Transform* item);
};

class ItemDisplayAnimBase : public platform::Behaviour {
  COMPONENT(ItemDisplayAnimBase, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  // Nothing here; the members animate.
  virtual void Show() {}
  // Logs "ShowGuide" and asks the guide for its arrow at this item.
  virtual void ShowGuide();
  virtual void HideGuide() {}

  // `Show`, then the log lines "AnimPlay 11" and "PlayAnim 11".
  void AnimPlay();
  void PlayAnim();
  void Play() {}
  // Raises `finEvent`.
  void Finish();

 protected:
  void Awake() override;

  // The item on top of the interface for this run: its own canvas (added when missing, its
  // enabled state left as it is), override sorting, order 88.
  void LiftCanvas();
  // Cancels the end step of a running show, then runs `step` and puts the canvas back `delay`
  // seconds of game time from now.
  void EndAfter(float delay, std::function<void()> step);
  // The small-success burst at the item when `on`.
  void Sparkle(bool on);

 private:
  void RestoreCanvas();

  // What the first lifting show of a run found.
  struct CanvasRecord {
    bool lifted = false;
    bool added = false;
    bool overrideSorting = false;
    int sortingOrder = 0;
  };
  CanvasRecord canvas_;
  MySuperInvoke::Token end_ = 0;
};

// Grows (and optionally spins and fades) into view.
class ItemDisplayAnim : public ItemDisplayAnimBase {
  COMPONENT(ItemDisplayAnim, ItemDisplayAnimBase)
 public:
  bool IsRotate = false;          // one full turn about z in `time`
  bool topLayerWhenAnim = false;  // drawn at order 88 while animating
  std::string soundName = "huanyifu";
  bool IsScale = true;  // scaleStart -> scaleEnd -> 1, half of `time` each
  float scaleStart = 0.01f;
  float scaleEnd = 1.1f;
  float defAlpha = 0;   // alpha at creation (blocking from 0.5)
  bool IsFade = false;  // a 1 s fade in instead of alpha 1 at once
  float time = 1;
  platform::Event<> showEvent;  // raised first by every show
  bool AutoParticle = true;

  // Visible and blocking, the turn and the bounce, the burst and `soundName`; after `time` the
  // small-success sound and the canvas back.
  void Show() override;

 protected:
  void Awake() override;

  // Ends the tweens this component started on the item, where they are.
  void StopMotion();
  // The resting anchored position (rect transforms) and local rotation, taken at creation.
  platform::Vector2 restPosition_;
  platform::Quaternion restRotation_;
  platform::Tween move_, turn_, scale_;
};

// Drops 100 units into its place while fading in; no turn, bounce or small-success sound (the
// flags above are not read), and a dashed outline shown and hidden as the guide.
class ItemDisplayAnimWithGuide : public ItemDisplayAnim {
  COMPONENT(ItemDisplayAnimWithGuide, ItemDisplayAnim)
 public:
  platform::Ref<platform::Transform> xuXian;  // the item's dashed outline

  static constexpr float kDropTime = 0.5f;
  static constexpr float kOutlineFade = 0.25f;

  void Show() override;
  // Log "ShowGuide" / "HideGuide" and fade `xuXian` in / out.
  void ShowGuide() override;
  void HideGuide() override;
};

// Travels `movePath` from its first waypoint; the burst and the sound come 1 s after the start.
class ItemDisplayAnim2 : public ItemDisplayAnimBase {
  COMPONENT(ItemDisplayAnim2, ItemDisplayAnimBase)
 public:
  bool AutoParticle = true;
  std::string soundName = "huanyifu";
  platform::Ref<UIMovePath> movePath;
  // Not read.
  bool IsRotate = false;
  bool IsScale = true;
  bool IsFade = false;
  float time = 1;
  float scaleValue = 1.1f;

  static constexpr float kSparkleDelay = 1;

  void Show() override;

 protected:
  // Invisible, not blocking, on the first waypoint (left in place, with an error, without one).
  void Awake() override;
};

// Scales from where it is to `scaleEndValue` on top of the interface, then sparkles.
class ItemDisplayAnim3 : public ItemDisplayAnimBase {
  COMPONENT(ItemDisplayAnim3, ItemDisplayAnimBase)
 public:
  float time = 1;
  float scaleEndValue = 1;
  bool AutoParticle = true;
  platform::Event<> finEvent;  // its own, apart from the base's

  // On top, visible at once, the scale over `time`; then the burst, "huanyifu" and the canvas
  // back.
  void Show() override;
  void Play() {}
  // Raises this class's own `finEvent`.
  void Finish();

 protected:
  void Awake() override;

 private:
  platform::Tween scale_;
};

}  // namespace game
