/*
 * Shows one of two looks by giving them opposite alphas, without reading or storing which was
 * shown before.
 */
#include "presentation/group_btn.h"

#include "platform/core/transform.h"
#include "presentation/my_ugui.h"

namespace game {

REGISTER_COMPONENT(GroupBtn, METHOD(SetSelected))

void GroupBtn::SetSelected(bool selected) {
  MyUGUI::FadeImmediate(selectedDisplay.get(), selected ? 1.0f : 0.0f);
  MyUGUI::FadeImmediate(unselectedDisplay.get(), selected ? 0.0f : 1.0f);
}

}  // namespace game
