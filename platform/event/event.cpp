/*
 * Numbers listeners and delivers a raised value to a target by method name, trying it as a
 * component, then as a game object.
 */
#include "platform/event/event.h"

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform::detail {

// One counter serves all lists, so EventBus::RemoveToken can try a token on each channel without
// matching another's listener. Ids start at 1 because 0 marks an empty token.
std::uint64_t NextListenerId() {
  static std::uint64_t next = 0;
  return ++next;
}

void CallByName(Object& target, const std::string& method, const Value& value) {
  if (auto* c = dynamic_cast<Component*>(&target)) {
    if (!c->CallMethod(method, value))
      Log::Error("Event listener: " + c->type().name + " on '" + c->objectName() +
                 "' has no method '" + method + "' for this value");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    // With a non-bool value, SetActive goes out as an ordinary message instead.
    if (method == "SetActive" && value.kind() == ValueKind::Bool) {
      go->SetActive(value.AsBool());
      return;
    }
    go->SendMessage(method, value, /*requireReceiver=*/true);
    return;
  }
  Log::Error("Event listener: '" + target.name() + "' cannot take the call '" + method + "'");
}

}  // namespace platform::detail
