// The privacy view of the first scene: it asks for consent and then tells the advert manager
// (`MyADManager::AmberyInitEnd`).
//
// So far only its switch: `isUsePrivacyPolicy` (on by default) says whether its policy page
// shows; the Lunet switch-over of the advert manager (`LunetGameSet`) turns it off. The pages,
// the stored consent and the personalisation switch come with the view itself.
#pragma once

#include "platform/core/component.h"

namespace game {

class PrivacyPolicyView : public platform::Behaviour {
  COMPONENT(PrivacyPolicyView, platform::Behaviour)

 public:
  bool isUsePrivacyPolicy = true;
};

}  // namespace game
