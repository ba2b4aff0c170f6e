// The hints' check scene "HintCheck": two buttons A (left) and B (right), each the one step of
// its own sequence with an `InteractiveGuide2`, the two in a `UIInteractiveManagerGuideGroup`, so
// the guide's hand points at A until A is pressed, then at B. At the start a dark screen
// (`BlackUnmaskCtrl` on a cut-out mask) lights a hole on A, with its own hand; A's press goes
// through the hole and its click hides the screen. Rings pulse out of A, and a third button,
// "Remind", shakes every 5 s until used. The log says "HintCheck: A done" and "HintCheck: B
// done" as each sequence finishes.
//
//   bash scripts/run.sh --scene HintCheck --headless --frames 200
//     --input tests/data/scripts/hint_check.input --screenshot 91:dark.png
//     --screenshot 183:guide_on_b.png
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class BlackUnmaskCtrl;
class UIInteractiveManager;
}  // namespace game

namespace content::hint_check {

inline constexpr platform::Vector2 kA{-450, -60};
inline constexpr platform::Vector2 kB{450, -60};
inline constexpr platform::Vector2 kRemind{0, -380};
inline constexpr const char* kRingTemplate = "HintCheck/Ring";

// Shows the dark screen on A before the first frame and logs each sequence's finish once.
class HintCheckStart : public platform::Behaviour {
  COMPONENT(HintCheckStart, platform::Behaviour)
 public:
  platform::Ref<game::BlackUnmaskCtrl> overlay;
  platform::Ref<platform::Transform> a;
  std::vector<platform::Ref<game::UIInteractiveManager>> sequences;  // A, then B

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<bool> reported_;
};

}  // namespace content::hint_check
