// The salon's item list as the dress-up controller drives it: shown and hidden through the
// ViewItemDisplay on its object, and scrolled back to its top (`ToTop`: the scroll value at 0 at
// once, then eased to 1.05 over 0.5 s). The list's building and its scroll view come later.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace game {

class ViewItemDisplay;

class SampleScrollView2 : public platform::Behaviour {
  COMPONENT(SampleScrollView2, platform::Behaviour)
 public:
  static constexpr float kToTopTime = 0.5f;
  static constexpr float kToTopValue = 1.05f;

  float scrollValue = 1;  // where the list stands: 1 is its top
  int toTopCount = 0;     // how often ToTop ran

  // Through the ViewItemDisplay on the object (added when missing).
  void Show();
  void Hide();
  bool isShowing() const;
  void ToTop();

 private:
  ViewItemDisplay* View();
  platform::Tween scroll_;
};

}  // namespace game
