/*
 * Delivers named messages to game objects, either from a stored `MyMessage` or straight through
 * the static calls. The stored form and the transform overload both end in the game-object
 * overload, which alone checks the target and the component filter. `MyGameStart` holds one stored
 * message and sends it `delayTime` after its start.
 */
#include "foundation/messages.h"

#include "foundation/execution.h"
#include "platform/core/transform.h"

namespace game {

REGISTER_COMPONENT(MyGameStart)

MyMessage::MyMessage(const MyMessage* other) {
  if (!other) return;
  TargetGO = other->TargetGO;
  MessageName = other->MessageName;
  ComponentName = other->ComponentName;
}

MyMessage::MyMessage(platform::GameObject* target, std::string messageName,
                     std::string componentName, platform::Ref<platform::GameObject> value)
    : TargetGO(target),
      MessageName(std::move(messageName)),
      ComponentName(std::move(componentName)),
      value(std::move(value)) {}

MyMessage::MyMessage(platform::GameObject* target, std::string messageName,
                     const platform::Component* component)
    : TargetGO(target), MessageName(std::move(messageName)) {
  // The component is kept by its type name alone; without a component the name stays empty, which
  // switches the filter in `SendMessageOneTime` off.
  if (component) ComponentName = component->type().name;
}

bool MyMessage::SendMessage() const {
  platform::GameObject* target = TargetGO.get();
  if (!target) return false;
  platform::Value argument;
  if (platform::GameObject* v = value.get()) argument = platform::Value(v);
  return SendMessageOneTime(target, MessageName, ComponentName, argument);
}

bool MyMessage::SendMessageOneTime(platform::GameObject* go, std::string_view message,
                                   std::string_view componentName, const platform::Value& value) {
  if (!go || !go->alive()) return false;
  // The name only decides whether to send: the message itself goes to the whole object. An absent
  // component still returns true, because false is kept for a null or dead target.
  if (!componentName.empty() && !go->GetComponent(componentName)) return true;
  go->SendMessage(message, value);
  return true;
}

void MyMessage::SendMessageOneTime(platform::Transform* tran, std::string_view message,
                                   std::string_view componentName, const platform::Value& value) {
  if (tran && tran->alive()) SendMessageOneTime(tran->gameObject(), message, componentName, value);
}

void MyGameStart::Start() {
  MySuperInvoke::Run(delayTime, Action(this, [this] { myMessage.SendMessage(); }));
}

}  // namespace game
