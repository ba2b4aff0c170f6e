/*
 * Connects the shower's progress to the falling leaves: Play hooks up the listeners and starts the
 * shower, and each reported value drops the leaves whose share it has passed.
 */
#include "levels/small_games/pet_shower.h"

#include <string>

#include "foundation/services/execution.h"
#include "interaction/steps/value_drag_steps.h"
#include "platform/base/log.h"
#include "presentation/my_ugui.h"

namespace game {

REGISTER_COMPONENT(PetShowerCtrl, METHOD(Play), METHOD(HuaSaValueChange), METHOD(Finish))

void PetShowerCtrl::Play() {
  if (!huaSa) {
    platform::Log::Error("PetShowerCtrl on '" + objectName() + "': no shower");
    return;
  }
  if (!listening_) {
    // Once: a second Play must not make every leaf and the finish count twice.
    listening_ = true;
    huaSa->valueChangeEvent.AddListener(this, &PetShowerCtrl::HuaSaValueChange);
    huaSa->finEvent.AddListener(this, &PetShowerCtrl::Finish);
  }
  huaSa->Play();
}

void PetShowerCtrl::HuaSaValueChange(float value) {
  const float n = static_cast<float>(shuYeArray.size());
  for (std::size_t k = 0; k < shuYeArray.size(); ++k) {
    // With five leaves and a value of 0.5, leaves 0 and 1 (0.2 and 0.4) qualify.
    if (!(value > static_cast<float>(k + 1) / n)) continue;
    // The key holds the leaf's index, so each leaf is let through once on its own.
    if (!LimitExec::Instance()->IsUsable("HuaSaValueChange" + std::to_string(k), -1, this))
      continue;
    if (shuYeArray[k]) MyUGUI::AnchorMoveToWithFade(shuYeArray[k].get(), kFall, kFallTime);
  }
}

}  // namespace game
