// Game objects: a name, an active flag, a layer and tag, a transform and ordered components.
//
// Objects belong to the world (world.h); create them with `GameObject::Create` and end them with
// `Destroy` (a handle to a destroyed object reads none at once; its memory lives to the end of
// the frame). Queries skip destroyed objects and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  // A new object under `parent` (none: a root of the scene being built, else the active scene).
  // `transformType` chooses the transform kind (a rect transform for canvas elements).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            const TypeInfo* transformType = nullptr);
  // The same with a transform of kind `T` (e.g. `RectTransform`), returning that transform.
  template <class T>
  static T* Create(std::string name, Transform* parent = nullptr) {
    return static_cast<T*>(Create(std::move(name), parent, &TypeOf<T>())->transform());
  }
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  // The scene of this object's root.
  Scene* scene() const;

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes state only when it differs; running the enable/disable hooks of the subtree.
  void SetActive(bool active);
  // Bumped whenever any object's activity, any behaviour's enabled state or the set of live
  // components changes (in any world): per-frame passes use it to see that nothing did.
  static std::uint64_t structureChanges() { return structureChanges_; }

  int layer = 0;
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }

  // --- components. Adding to an active object runs Awake/OnEnable inside the call (unless the
  // object is part of a tree being built, which runs them when the build ends).
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const TypeInfo& type);
  // By registered name; nullptr (with a log line) if no such type.
  Component* AddComponent(std::string_view typeName);

  // The first live component that is a T (derived types count).
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(TypeOf<T>()));
  }
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T* c) { out.push_back(c); });
    return out;
  }
  std::vector<Component*> Components(const TypeInfo& type) const;
  // Calls fn(T*) for every live component that is a T, in order, without building a list (for
  // per-frame passes). Components added by fn are visited too.
  template <class T, class F>
  void ForEachComponent(F&& fn) const {
    const TypeInfo& type = TypeOf<T>();
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (Component* c = components_[i].get(); !c->destroyed_ && c->type().IsA(type))
        fn(static_cast<T*>(c));
  }
  template <class T>
  T* GetOrAddComponent() {
    T* c = GetComponent<T>();
    return c ? c : AddComponent<T>();
  }
  // Every live component in order (the transform first).
  std::vector<Component*> GetAllComponents() const;

  // Self, then the nearest ancestor. Active objects only unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInParent(TypeOf<T>(), includeInactive));
  }
  Component* GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
  // Self, then descendants depth-first in pre-order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(TypeOf<T>(), includeInactive));
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : ComponentsInChildren(TypeOf<T>(), includeInactive))
      out.push_back(static_cast<T*>(c));
    return out;
  }
  std::vector<Component*> ComponentsInChildren(const TypeInfo& type, bool includeInactive) const;

  // Replaces the transform by one of another kind (a rect transform, or a plain transform in
  // place of a rect transform), keeping placement, parent, children and sibling place. Handles
  // to the old transform read none afterwards.
  Transform* SetTransformType(const TypeInfo& type);

  // --- messages by name: every component of this object that has the method (disabled ones
  // too), choosing the overload by the value's kind, else a method taking no value. Inactive
  // objects receive nothing. With requireReceiver, no receiver is logged as an error. The
  // receivers of the last few names are kept until a component joins or leaves this object, so
  // a message sent before does not look through the components' method tables again.
  // A name passed as text is packed here, inline (for a literal the compiler does it); a caller
  // sending a name it keeps can keep it packed (`MessageName`, component.h).
  void SendMessage(std::string_view method, const Value& value, bool requireReceiver = false) {
    SendMessage(MessageName(method), value, requireReceiver);
  }
  // The same with no value: most messages carry none, and then none is built and destroyed at
  // every call.
  void SendMessage(std::string_view method) { SendMessage(MessageName(method)); }
  void SendMessage(const MessageName& method, const Value& value, bool requireReceiver = false);
  void SendMessage(const MessageName& method);

  // --- lookup (active objects only): "name" anywhere, or "/a/b" from a root.
  static GameObject* Find(std::string_view nameOrPath);

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> c);

  // A component that answers a message, and the method it answers it by.
  struct MessageReceiver {
    Component* component;
    const MethodEntry* method;
  };
  struct MessageReceivers;
  // The receivers of that name and value kind, kept or looked up now.
  const std::vector<MessageReceiver>& ReceiversOf(const MessageName& method, ValueKind kind);
  void Send(const MessageName& method, const Value& value, ValueKind kind, bool requireReceiver);
  void SendLookingUp(const MessageName& method, const Value& value, bool requireReceiver);
  static bool Deliver(const MessageReceiver& r, const Value& value);
  static bool DeliverToEach(const std::vector<MessageReceiver>& list, const Value& value);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<MessageReceivers> receivers_;  // made by the first message
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isTemplate_ = false;
  bool syncQueued_ = false;
  bool freeQueued_ = false;  // among the world's objects freed at the end of the frame
  std::uint64_t order_ = 0;  // creation order, for deterministic root walks
  // Bumped when a component joins, leaves or replaces the transform: the kept message
  // receivers are stale from then.
  std::uint32_t componentSetChanges_ = 0;
  static inline std::uint64_t structureChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace platform
