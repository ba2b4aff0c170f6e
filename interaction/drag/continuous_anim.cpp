/*
 * Raises a fill value in small steps while a drag item keeps working on its target, and mirrors it
 * on a shared progress bar. The derived step wraps the base one: the bar is shown first, then the
 * base throttles, adds and notifies, and the bar last receives the new value.
 */
#include "interaction/drag/continuous_anim.h"

#include "foundation/services/execution.h"
#include "interaction/drag/drag_item.h"
#include "platform/base/log.h"
#include "presentation/effects/progress_bars.h"

namespace game {

REGISTER_COMPONENT(DragItemContinuousAnimBase)
REGISTER_COMPONENT(DragItemContinuousAnim)
REGISTER_COMPONENT(DragItemContinuousAnimCreater, METHOD(Play), METHOD(ValueChange), METHOD(Finish))

bool DragItemContinuousAnimBase::Action1Time(DragItem* dragItem) {
  if (LimitExec::Instance()->IsUsable(kThrottleKey, kInterval, this)) {
    value += (1 / durationTime) * kInterval;  // single precision, as the fill counts say
    Anim1Time(dragItem);
  }
  valueChangeEvent.Invoke(value);
  return Full();
}

void DragItemContinuousAnimBase::Anim1Time(DragItem* dragItem) {
  platform::Log::Info(dragItem ? dragItem->gameObject()->name() : std::string("(no item)"));
}

void DragItemContinuousAnim::Start() {
  if (!progressBar) progressBar = ProgressBar::Instance();
}

bool DragItemContinuousAnim::Action1Time(DragItem* dragItem) {
  // Tested before the base call, which may already raise `value` above 0.
  if (value == 0)
    if (ProgressBar* bar = progressBar.get()) bar->ShowWithZero();
  const bool full = DragItemContinuousAnimBase::Action1Time(dragItem);
  if (ProgressBar* bar = progressBar.get()) {
    bar->UpdateValue(value, kBarTime);
    if (full) {
      // The delayed hide holds a Ref and tests it again, because the bar may be destroyed within
      // those 0.2 s.
      platform::Ref<ProgressBar> shown = bar;
      MySuperInvoke::Run(kBarTime, {this, [shown] {
                                      if (shown) shown->Hide(false);
                                    }});
    }
  }
  return full;
}

}  // namespace game
