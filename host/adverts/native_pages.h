// The pointer of the native-advert page's continue button (the page itself, `NativeADLoadAnim`,
// is the scene loader's: foundation/services/ad_pages.h).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Image;
}

namespace game {

// A pointer that slides over the continue button: transparent before its first frame; while
// enabled, every 0.72 s of game time it starts at local position 0 with alpha 1 and moves to
// (70, 0) over 0.6 s, fading out in the last quarter. Deactivation stops it; the next enable
// starts it again.
class NativeContinueBtn : public platform::Behaviour {
  COMPONENT(NativeContinueBtn, platform::Behaviour)

 public:
  static constexpr float kPeriod = 0.72f;
  static constexpr float kMoveSeconds = 0.6f;

  platform::Ref<platform::Image> image;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine Loop();
};

}  // namespace game
