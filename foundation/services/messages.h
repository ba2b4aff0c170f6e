// Wiring components together besides direct calls: a message that calls a method by name on a
// target object (`MyMessage`, configured in scene content), a start-up component that sends one
// (`MyGameStart`), argument-typed event fields, and helpers that add event listeners in code.
//
//   MyMessage finish;                        // "Play" to every component of the target
//   finish.TargetGO = door;
//   finish.SendMessage();
//   MyMessage show(panel, "Show", "ViewDisplay", nullptr);  // only if panel carries a ViewDisplay
//
// Sending by name follows the engine's messages (component.h, game_object.h): every component
// of an active target that has a method of that name is called, disabled components included,
// inactive objects not; the overload is chosen by the value's kind. Without a value, a method
// taking none is called; a component whose method of that name takes one parameter gets the
// empty value of its kind (none object, 0, "", false, a zero vector). No receiver is required:
// when nothing answers nothing happens and nothing is logged.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/event/event.h"

namespace game {

// Event fields with typed arguments (scene-set listeners, then code-added ones; see event.h).
using StringEvent = platform::Event<std::string>;
using IntEvent = platform::Event<int>;
using FloatEvent = platform::Event<float>;
using FloatChangeEvent = platform::Event<float>;  // a progress value that changed
using GameObjectEvent = platform::Event<platform::GameObject*>;
using Vector3GOEvent = platform::Event<platform::Vector3, platform::GameObject*>;

// A message to send by name, as configured in scene content. Copying a MyMessage (or cloning the
// component holding one) copies every field; the copy that leaves `value` for the caller to set
// is the pointer form below.
class MyMessage {
 public:
  platform::Ref<platform::GameObject> TargetGO;  // unset: the message is not sent
  std::string MessageName = "Play";
  std::string ComponentName;                  // not empty: the target must carry this type
  platform::Ref<platform::GameObject> value;  // the one argument; unset: none

  MyMessage() = default;
  // Copies target, method name and component name of `other` (none: the defaults); `value`
  // stays unset for the caller to fill in.
  explicit MyMessage(const MyMessage* other);
  MyMessage(platform::GameObject* target, std::string messageName, std::string componentName,
            platform::Ref<platform::GameObject> value);
  // Requires `component`'s type on the target (its registered type name); `value` unset.
  MyMessage(platform::GameObject* target, std::string messageName,
            const platform::Component* component);

  // False and nothing sent when no live target is set; otherwise sends (see SendMessageOneTime)
  // and returns true, whether or not anything answered.
  bool SendMessage() const;

  // Calls `message` with `value` on every component of `go` that has it (without a value, see
  // the top of this file). With a component name, only when `go` carries a component of that
  // type name (which needs no method of its own: the message still goes to every component of
  // the object). True unless `go` is none.
  static bool SendMessageOneTime(platform::GameObject* go, std::string_view message,
                                 std::string_view componentName = {},
                                 const platform::Value& value = {});
  // The same on the transform's object.
  static void SendMessageOneTime(platform::Transform* tran, std::string_view message,
                                 std::string_view componentName = {},
                                 const platform::Value& value = {});
};

// Sends `myMessage` once at start-up: scheduled before its first frame, `delayTime` seconds of
// game time later (0: in the delayed-call step of its Start frame), through `MySuperInvoke` (so a
// scene change cancels it), and dropped if this component is destroyed first.
class MyGameStart : public platform::Behaviour {
  COMPONENT(MyGameStart, platform::Behaviour)
 public:
  MyMessage myMessage;
  float delayTime = 0;

 protected:
  void Start() override;
};

// Listener helpers for event fields.
namespace MethodExtensionForEvents {

// Removes every code-added listener of `event` (scene-set listeners stay), then adds `fn`.
template <class... Args, class F>
requires std::is_invocable_v<F&, Args...> platform::ListenerToken ChangeListener(
    platform::Event<Args...>& event, F&& fn) {
  event.RemoveAllListeners();
  return event.AddListener(typename platform::Event<Args...>::Callback(std::forward<F>(fn)));
}
// The same, bound to `owner` (skipped once the owner is destroyed).
template <class... Args, class F>
requires std::is_invocable_v<F&, Args...> platform::ListenerToken ChangeListener(
    platform::Event<Args...>& event, const platform::Object* owner, F&& fn) {
  event.RemoveAllListeners();
  return event.AddListener(owner, typename platform::Event<Args...>::Callback(std::forward<F>(fn)));
}
template <class... Args, class O, class C, class R, class... P>
requires std::is_base_of_v<C, O> && std::is_base_of_v<platform::Object, O> platform::ListenerToken
ChangeListener(platform::Event<Args...>& event, O* object, R (C::*method)(P...)) {
  event.RemoveAllListeners();
  return event.AddListener(object, method);
}

// Adds the member function as a listener once: an earlier registration of the same object and
// method is removed first, so however often this is called it runs once per raise, last in order.
template <class... Args, class O, class C, class R, class... P>
requires std::is_base_of_v<C, O> && std::is_base_of_v<platform::Object, O> platform::ListenerToken
AddListener1Time(platform::Event<Args...>& event, O* object, R (C::*method)(P...)) {
  event.RemoveListener(object, method);
  return event.AddListener(object, method);
}
// The same for a callable, which has no identity of its own: `slot` remembers its registration
// (keep it with the code that adds the listener); a listener registered through it before is
// removed first.
template <class... Args, class F>
requires std::is_invocable_v<F&, Args...> platform::ListenerToken AddListener1Time(
    platform::Event<Args...>& event, platform::ListenerToken& slot, F&& fn) {
  if (slot) event.RemoveListener(slot);
  slot = event.AddListener(typename platform::Event<Args...>::Callback(std::forward<F>(fn)));
  return slot;
}

}  // namespace MethodExtensionForEvents

}  // namespace game
