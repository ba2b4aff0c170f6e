#include "levels/she_bei_display.h"

#include <unordered_set>

#include "platform/core/transform.h"

namespace game {

REGISTER_COMPONENT(SheBeiDisplay, METHOD(AllItemDisable))
REGISTER_COMPONENT(SheBeiDisplay3, METHOD(ShowDef))

void SheBeiDisplay::AllItemDisable() {
  for (platform::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

void SheBeiDisplay3::ShowDef() {
  // A chain that loops back on itself would never end: each slot is visited once.
  std::unordered_set<const SheBeiDisplay3*> seen;
  for (SheBeiDisplay3* slot = this; slot && seen.insert(slot).second;
       slot = slot->nextDisplay.get()) {
    // A slot without a default of its own uses the chain head's.
    const platform::Transform* d = slot->defTran ? slot->defTran.get() : defTran.get();
    const std::string def = d ? d->gameObject()->name() : std::string();
    for (platform::Transform* child : slot->transform()->children())
      child->gameObject()->SetActive(!def.empty() && child->gameObject()->name() == def);
  }
}

}  // namespace game
