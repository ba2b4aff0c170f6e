/*
 * Shows progress on bars, with the visible state kept apart from the value. `isShowing` guards
 * showing and hiding, so the view and the particles change only on a real switch, while values
 * arrive as linear tweens on a slider or, in `ProgressBar2`, on an image fill and a moving head.
 * `ProgressBar2` reuses the base guard through `Show()` and `Hide`, but leaves `tweener` unset and
 * has to stop its own fill. `SliderFiller` is separate and polls its slider every frame.
 */
#include "presentation/effects/progress_bars.h"

#include <string>

#include "foundation/services/execution.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Ease;
using platform::ParticleSystem;
namespace Tweens = platform::Tweens;
namespace Log = platform::Log;

REGISTER_COMPONENT(ProgressBar, METHOD(ShowWithZero), METHOD(Stop), METHOD(Hide))
REGISTER_COMPONENT(ProgressBarDisplay, METHOD(Set0), METHOD(DisplayUpdateTest), METHOD(Play))
REGISTER_COMPONENT(ProgressBar2)
REGISTER_COMPONENT(SliderFiller)

// ---------------------------------------------------------------------------------- ProgressBar

ProgressBar* ProgressBar::Instance() { return instance_.get(); }

void ProgressBar::Awake() {
  if (IsInstance) instance_ = this;
}

void ProgressBar::Start() {
  particleSystems.clear();
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    particleSystems.emplace_back(ps);
}

ViewItemDisplay* ProgressBar::View() {
  // Looked up on each call, not cached. A missing display costs only a warning: the flag and the
  // particles still switch.
  auto* view = GetComponent<ViewItemDisplay>();
  if (!view) Log::Warning(type().name + " on '" + objectName() + "': no ViewItemDisplay to show");
  return view;
}

bool ProgressBar::Show() {
  if (isShowing) return false;
  isShowing = true;
  if (ViewItemDisplay* view = View()) view->Show();
  for (const auto& ps : particleSystems) {
    if (!ps) continue;
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
  return true;
}

void ProgressBar::ShowWithZero() {
  if (slider) {
    // The kill comes before the reset, as a tween still running would write its own value over the
    // 0 on its next step.
    Tweens::Kill(slider.get());
    slider->SetValue(0);
  }
  Show();
}

void ProgressBar::Stop() {
  if (slider) Tweens::Kill(slider.get());
}

void ProgressBar::UpdateValue(float value, float duration) {
  if (!slider) return;
  tweener = Tweens::Value(slider.get(), value, duration).SetEase(Ease::Linear);
}

void ProgressBar::Hide(bool check) {
  // Runs before the `isShowing` check, so a value tween started on a hidden bar is stopped too.
  tweener.Kill();
  if (!isShowing) return;
  isShowing = false;
  if (ViewItemDisplay* view = View()) view->Hide(check);
  for (const auto& ps : particleSystems) {
    if (!ps) continue;
    ps->Stop();
    ps->gameObject()->SetActive(false);
  }
}

void ProgressBar::Show(float time) {
  ShowWithZero();
  UpdateValue(1, time);
  // The hide may fall due in a frame before the fill's last step: the run's own fill ends full.
  MySuperInvoke::Run(time, Action(this, [this, fill = tweener] {
                       // `fill` is this run's tween, captured because `tweener` may have been
                       // replaced by a later `UpdateValue`. It must complete before `Hide`, which
                       // kills `tweener` and could leave the slider just short of 1.
                       platform::Tween(fill).Complete();
                       Hide(false);
                     }));
}

// ----------------------------------------------------------------------------------
// ProgressBarDisplay

void ProgressBarDisplay::UpdateValue(float to, float time) {
  if (!fill) return;
  if (time != 0) {
    Tweens::FillAmount(fill.get(), to, time).SetEase(Ease::Linear);
  } else {
    fill->SetFillAmount(to);
  }
}

void ProgressBarDisplay::Set0() {
  if (fill) Tweens::Kill(fill.get());
}

void ProgressBarDisplay::DisplayUpdateTest() {
  if (fill) fill->SetFillAmount(value);
}

// ---------------------------------------------------------------------------------- ProgressBar2

void ProgressBar2::ShowWithZero() {
  if (headImg && headImgStartPos) headImg->SetPosition(headImgStartPos->position());
  // `Show()` is true only when the bar was hidden, so a restart on a visible bar keeps its fill.
  // The time of 0 takes the direct branch of the display's `UpdateValue`, with no tween.
  if (Show() && display) display->UpdateValue(0, 0);
}

void ProgressBar2::UpdateValue(float value, float duration) {
  if (display) display->UpdateValue(value, duration);
  if (headImg && headImgStartPos && headImgEndPos) {
    // The world position is kept, so the head doesn't jump when its parent changes. With the
    // anchors at x = 0 and x = 8, a `value` of 0.25 sends it to x = 2.
    headImg->SetParent(headImgEndPos.get(), true);
    // Along with the fill: linear, and never past either anchor.
    const platform::Vector3 to =
        platform::Vector3::Lerp(headImgStartPos->position(), headImgEndPos->position(), value);
    Tweens::Move(headImg.get(), to, duration).SetEase(Ease::Linear);
  }
  // Listeners hear of the update as the tweens start, not when they land, and even when no display
  // is set.
  if (LimitExec::Instance()->IsUsable("UpdateValue", kEventInterval, this))
    valueChangeEvent.Invoke();
}

void ProgressBar2::Hide(bool check) {
  ProgressBar::Hide(check);
  // The base stops only `tweener`, which this class's `UpdateValue` never sets, so the fill needs
  // a stop of its own.
  if (display && display->fill) Tweens::Kill(display->fill.get());
}

// ---------------------------------------------------------------------------------- SliderFiller

void SliderFiller::Start() {
  slider = GetComponent<platform::Slider>();
  if (!slider) Log::Warning("SliderFiller on '" + objectName() + "': no slider");
  // This first pass uses the preset `sliderValue` of 0.012, not the slider's value. With
  // `threshold` 0 the fill is shown; if the slider stands at 0, the first `Update` sees 0 differ
  // from 0.012 and hides it.
  Apply();
}

void SliderFiller::Update() {
  if (!slider) slider = GetComponent<platform::Slider>();
  if (!slider) return;
  if (slider->value() != sliderValue) {
    sliderValue = slider->value();
    changed = true;
  }
  // A new `threshold` alone has no effect until the slider's value changes or `changed` is set
  // from outside.
  if (!changed) return;
  Apply();
  changed = false;
}

void SliderFiller::Apply() {
  if (!slider || !slider->fillRect) return;
  filler = slider->fillRect->gameObject();
  filler->SetActive(sliderValue > threshold);
}

}  // namespace game
