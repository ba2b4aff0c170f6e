// The start loading overlay that covers the first scene while adverts start.
//
// So far only its instance: the domestic editions' advert start switches its object off. Its
// progress bar, fades and open-screen hooks come with the loading pages.
#pragma once

#include "platform/core/component.h"

namespace game {

class LoadingAnim : public platform::Behaviour {
  COMPONENT(LoadingAnim, platform::Behaviour)

 public:
  // The overlay created last; none once its object is gone.
  static LoadingAnim* Instance();

 protected:
  void Awake() override;
};

}  // namespace game
