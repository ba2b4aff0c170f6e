// Progress bars: how far a continuous job (washing, wiping, painting, pumping) has come, on the
// scene's one shared bar, and the image-fill variant with a travelling head.
//
//   if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();   // the job starts
//   if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateValue(done / total, 0.2f);
//   if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);      // shortly after 1
//
// `ProgressBar` shows its value on `slider` and is shown and hidden through the `ViewItemDisplay`
// on its object, its particle systems playing while it shows. A bar with `IsInstance` becomes
// the scene's shared bar at creation (the last one created wins); the slot is weak, so once that
// bar is destroyed `Instance()` reads none and callers skip their call.
//
// - `Show()` is idempotent: on a shown bar it does nothing and returns false.
// - `UpdateValue` starts a linear tween and leaves earlier ones running (the latest applies last
//   each frame): callers use equal durations, or targets that agree, so the bar rests on the
//   latest target. `Hide` stops only the latest; `ShowWithZero` and `Stop` stop them all.
// - `Show(time)` fills from 0 to 1 over `time` and hides the bar then.
//
// `ProgressBar2` draws its value with a `ProgressBarDisplay` (an image fill) and moves `headImg`
// (optional) along the line between its two anchors, linearly like the fill; it raises
// `valueChangeEvent` on value updates at most once per 0.5 s of game time (a call inside that
// window is dropped, not deferred). Callers drive it through the base operations only.
//
// `SliderFiller` hides a slider's fill graphic while the value is at or below `threshold`.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class ParticleSystem;
class Slider;
}  // namespace platform

namespace game {

class ViewItemDisplay;

class ProgressBar : public platform::Behaviour {
  COMPONENT(ProgressBar, platform::Behaviour)
 public:
  platform::Ref<platform::Slider> slider;
  // The particle systems on the bar and under it (inactive ones included), gathered before the
  // first frame.
  std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;
  bool IsInstance = false;
  bool isShowing = false;
  platform::Tween tweener;  // the value tween of the latest `UpdateValue`

  // The scene's shared bar; none when no bar registered, or it is gone.
  static ProgressBar* Instance();

  // Shows the bar (queued on its display) and plays its particles; false when shown already.
  virtual bool Show();
  // Stops the value tweens, value 0 at once, then `Show()`.
  virtual void ShowWithZero();
  // Stops the value tweens where they are.
  virtual void Stop();
  // A linear tween of the value to `value` over `duration`.
  virtual void UpdateValue(float value, float duration);
  // Stops the latest value tween; on a shown bar hides it (`check`: the display's own check) and
  // stops and deactivates its particles.
  virtual void Hide(bool check);
  // `ShowWithZero`, a fill to 1 over `time`, and `Hide(false)` after `time`.
  virtual void Show(float time);

 protected:
  void Awake() override;
  void Start() override;

 private:
  ViewItemDisplay* View();

  static inline platform::Ref<ProgressBar> instance_;
};

// An image in filled mode showing a value.
class ProgressBarDisplay : public platform::Behaviour {
  COMPONENT(ProgressBarDisplay, platform::Behaviour)
 public:
  platform::Ref<platform::Image> fill;
  float value = 0;  // for `DisplayUpdateTest`

  // A linear tween of the fill to `value` over `time`; with `time` 0 at once.
  void UpdateValue(float value, float time);
  // Stops the fill's tweens; the fill stays where it is.
  void Set0();
  // The fill set to `value`.
  void DisplayUpdateTest();
  void Play() {}
};

class ProgressBar2 : public ProgressBar {
  COMPONENT(ProgressBar2, ProgressBar)
 public:
  platform::Ref<ProgressBarDisplay> display;
  platform::Ref<platform::Transform> headImg;  // optional
  platform::Ref<platform::Transform> headImgStartPos, headImgEndPos;
  platform::Event<> valueChangeEvent;

  static constexpr float kEventInterval = 0.5f;

  // The head back to the start anchor; a bar that was hidden also drops its fill to 0.
  void ShowWithZero() override;
  // The fill, the head (re-parented under the end anchor, to the fraction `value` of the way)
  // and the throttled event.
  void UpdateValue(float value, float duration) override;
  // The base hide, and the fill's tweens stopped.
  void Hide(bool check) override;
};

// Hides the fill graphic of the slider on the same object exactly while its value is at or
// below `threshold`.
class SliderFiller : public platform::Behaviour {
  COMPONENT(SliderFiller, platform::Behaviour)
 public:
  float threshold = 0;
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::GameObject> filler;
  float sliderValue = 0.012f;  // the last value seen
  bool changed = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace game
