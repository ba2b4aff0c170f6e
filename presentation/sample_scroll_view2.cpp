/*
 * Passes showing and hiding on to the ViewItemDisplay beside it, and lets a tween drive
 * scrollValue through a getter and setter.
 */
#include "presentation/sample_scroll_view2.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/view_item_display.h"

namespace game {

REGISTER_COMPONENT(SampleScrollView2, METHOD(Show), METHOD(Hide), METHOD(ToTop))

ViewItemDisplay* SampleScrollView2::View() {
  return gameObject()->GetOrAddComponent<ViewItemDisplay>();
}

void SampleScrollView2::Show() { View()->Show(); }

void SampleScrollView2::Hide() { View()->Hide(); }

bool SampleScrollView2::isShowing() const {
  // A plain lookup, so asking adds no component; without a display the list counts as hidden.
  const auto* view = GetComponent<ViewItemDisplay>();
  return view && view->isShowing();
}

void SampleScrollView2::ToTop() {
  ++toTopCount;
  // Ended first, or two tweens would write scrollValue together.
  scroll_.Kill();
  scrollValue = 0;
  scroll_ = platform::Tweens::To(
      this, [this] { return scrollValue; }, [this](float v) { scrollValue = v; }, kToTopValue,
      kToTopTime);
}

}  // namespace game
