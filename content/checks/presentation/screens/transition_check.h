// The in-scene transitions check: one scene ("TransitionCheck", 1920 x 1080) with two steps
// swapped behind the black cover and a picture transition (`bash scripts/run.sh --headless --scene
// TransitionCheck --input tests/data/scripts/transition_check.input --screenshot 60:dark.png
// --screenshot 100:step2.png --screenshot 160:picture.png`), and its tests
// (tests/content/transition_check_test.cpp, tests/scenes/transition_check_run_test.cpp).
//
//   Canvas                 the one screen canvas: both steps are plain rects under it, so the
//     Step1, Step2         cover (put under the canvas nearest the old step) outlives the swap
//     Controls             buttons "Black" and "Picture" and the status line, over both steps
//     Transition           the scene's BlackViewTransition (Step1 -> Step2; every end turns the
//                          pair round, so "Black" goes back and forth)
//     Picture              an ImageViewTransition over everything; its centre counts in the
//                          status line
//     Note                 an authoring note (DisplayInEditor): hidden when the scene runs
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace content {

class TransitionCheck : public platform::Behaviour {
  COMPONENT(TransitionCheck, platform::Behaviour)

 public:
  platform::Ref<platform::Text> status;
  int swaps = 0;     // centre actions of the black transition
  int pictures = 0;  // centre actions of the picture transition

  // The black transition from the step shown to the other one.
  void Black();
  // The picture transition; the status line changes behind it.
  void Picture();

 private:
  void ShowStatus();
};

}  // namespace content
