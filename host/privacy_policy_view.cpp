/*
 * Makes `PrivacyPolicyView` known to the component system; its state is in the header.
 */
#include "host/privacy_policy_view.h"

namespace game {

REGISTER_COMPONENT(PrivacyPolicyView)

}  // namespace game
