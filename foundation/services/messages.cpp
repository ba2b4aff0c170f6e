#include "foundation/services/messages.h"

#include "foundation/services/execution.h"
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
  if (component) ComponentName = component->type().name;
}

bool MyMessage::SendMessage() const {
  platform::GameObject* target = TargetGO.get();
  if (!target) return false;
  platform::Value argument;
  if (platform::GameObject* v = value.get()) argument = platform::Value(v);
  return SendMessageOneTime(target, MessageName, ComponentName, argument);
}

namespace {
// The empty value of a parameter kind: what a method taking one gets from a message that carries
// no value.
platform::Value EmptyOf(platform::ValueKind kind) {
  switch (kind) {
    case platform::ValueKind::Bool:
      return false;
    case platform::ValueKind::Int:
      return 0;
    case platform::ValueKind::Float:
      return 0.0f;
    case platform::ValueKind::String:
      return std::string();
    case platform::ValueKind::Object:
      return static_cast<platform::GameObject*>(nullptr);
    case platform::ValueKind::Vector:
      return platform::Vector3();
    case platform::ValueKind::None:
      break;
  }
  return {};
}

// The parameter kind `type`'s method `name` is called with when no value is sent: none when a
// method without a parameter exists, else the kind of the first one found (the most derived
// type first, in registration order). False when the type has no such method.
bool KindWithoutValue(const platform::TypeInfo& type, std::string_view name,
                      platform::ValueKind& kind) {
  if (type.FindMethod(name, platform::ValueKind::None)) {
    kind = platform::ValueKind::None;
    return true;
  }
  for (const platform::TypeInfo* t = &type; t; t = t->base)
    for (const platform::MethodEntry& m : t->methods)
      if (m.name == name) {
        kind = m.kind;
        return true;
      }
  return false;
}

// The engine's message by name, except that a method taking one parameter also answers when no
// value is sent, called with the empty value of its kind.
void SendWithoutValue(platform::GameObject& go, std::string_view message) {
  if (!go.activeInHierarchy()) return;
  for (platform::Component* c : go.GetComponents<platform::Component>()) {
    platform::ValueKind kind;
    if (c->alive() && KindWithoutValue(c->type(), message, kind))
      c->CallMethod(message, EmptyOf(kind));
  }
}
}  // namespace

bool MyMessage::SendMessageOneTime(platform::GameObject* go, std::string_view message,
                                   std::string_view componentName, const platform::Value& value) {
  if (!go || !go->alive()) return false;
  if (!componentName.empty() && !go->GetComponent(componentName)) return true;
  if (value.kind() == platform::ValueKind::None)
    SendWithoutValue(*go, message);
  else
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
