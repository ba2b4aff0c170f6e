// Components, behaviours and their registration.
//
// A component type is declared with one line in the class and one in its source file:
//
//   class Spinner : public Behaviour {
//     COMPONENT(Spinner, Behaviour)
//    public:
//     float speed = 90;
//     void Show();              // callable by name: SendMessage(go, "Show")
//     void SetSpeed(float s);   // SendMessage(go, "SetSpeed", 2.0f)
//    protected:
//     void Update() override;
//   };
//   REGISTER_COMPONENT(Spinner, METHOD(Show), METHOD(SetSpeed))   // in spinner.cpp
//
// Registration gives the type its name (for add/get by name and in logs), its source file (for
// the catalogue of components, docs/components.md), its base (a base type
// finds derived ones), a factory, a clone (member-wise copy; handles into the copied tree are
// remapped) and its table of methods callable by name. Tables are inherited; a method of the same
// name and parameter kind in a derived type replaces the base's.
//
// Lifecycle (see docs/architecture.md): `Awake` and `OnEnable` run when the component's object is
// first active; objects built by a scene builder or cloned get them after the whole tree is built,
// in hierarchy pre-order. `Start` runs once before the first `Update`, never inside the call that
// created the component. `Update`/`LateUpdate` run for enabled behaviours on active objects.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/base/guard.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace platform {

class Component;
class Behaviour;
class GameObject;
class Transform;

// One method callable by name: its parameter kind and how to call it.
struct MethodEntry {
  std::string name;
  ValueKind kind = ValueKind::None;  // None: takes no value
  void (*invoke)(Component&, const Value&) = nullptr;
  // The same call inside the engine's guard (guard.h: an escaping exception is logged under the
  // method's name and ends only this call). A message ends in a jump to it, so the message
  // itself saves no registers and holds no guard of its own.
  void (*deliver)(Component&, const Value&, const MethodEntry&) noexcept = nullptr;
};

// A method name packed into words for comparison: a name of up to 16 bytes is told apart by
// its size and two words alone (they cover every byte), a longer one by them and then its bytes.
// Packing costs a few loads, where a hash would cost a step per character; for a name known at
// compile time it costs nothing (see `MessageName`).
struct MethodKey {
  std::uint64_t head = 0, tail = 0;
  std::size_t size = 0;

  constexpr explicit MethodKey(std::string_view name) : size(name.size()) {
    const char* p = name.data();
    if (size >= 8) {
      head = Load<std::uint64_t>(p);
      tail = Load<std::uint64_t>(p + size - 8);
    } else if (size >= 4) {
      head = Load<std::uint32_t>(p) | std::uint64_t(Load<std::uint32_t>(p + size - 4)) << 32;
    } else if (size > 0) {
      head = Byte(p[0]) | Byte(p[size / 2]) << 8 | Byte(p[size - 1]) << 16;
    }
  }
  // True if the words alone prove two names of equal keys equal.
  constexpr bool Whole() const { return size <= 16; }
  constexpr bool operator==(const MethodKey&) const = default;

 private:
  static constexpr std::uint64_t Byte(char c) { return static_cast<unsigned char>(c); }
  // The bytes at p as the machine reads them, the same at compile time as at run time.
  template <class W>
  static constexpr W Load(const char* p) {
    if (std::is_constant_evaluated()) {
      std::array<char, sizeof(W)> bytes{};
      for (std::size_t i = 0; i < sizeof(W); ++i) bytes[i] = p[i];
      return std::bit_cast<W>(bytes);
    }
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
};

// A message's name with its key made once. Built from a literal (every `SendMessage("Show")`
// builds one inline, which the compiler folds) or kept by a caller that sends the same name
// again and again (`static constexpr MessageName kShow("Show");`), so the message itself does
// not pack the name. It refers to the name's characters: they must outlive it.
struct MessageName {
  std::string_view name;
  MethodKey key;
  std::uint64_t sized;  // the size, shifted to leave the low byte to a value's kind
  std::uint32_t mix;    // the key folded into one odd word: the print of a message without value

  constexpr explicit MessageName(std::string_view n)
      : name(n), key(n), sized(std::uint64_t(n.size()) << 8), mix(Mix(key)) {}
  // The print of this name with a value of that kind, never 0: what the receivers an object
  // keeps are compared by before their keys are. Folded at compile time for a message without
  // value.
  constexpr std::uint32_t Print(ValueKind kind) const {
    return mix ^ std::uint32_t(kind) * 0x9E3779B8u;  // an even factor keeps the low bit set
  }

 private:
  // The rotation brings the name's last bytes (the high ones of `tail`) down before the
  // multiplication spreads them up, so names that differ only at their end print apart.
  static constexpr std::uint32_t Mix(const MethodKey& k) {
    std::uint64_t h = k.head * 0x9E3779B97F4A7C15u ^ std::rotl(k.tail, 32) ^ std::uint64_t(k.size);
    h *= 0xC2B2AE3D27D4EB4Fu;
    return std::uint32_t(h >> 32) | 1u;
  }
};

// The path of a source file from the project root, given what `__FILE__` says of it. The build
// maps the root's absolute path away (-fmacro-prefix-map), but a compiler run from the build
// folder on a relative path (as ccache runs it under its base folder) sees `../levels/x.cpp`:
// leading `./` and `../` steps go too.
std::string_view ProjectPath(std::string_view file);

struct TypeInfo {
  std::string name;
  std::string_view file;  // the registering source file, from the project root
  const TypeInfo* base = nullptr;
  Component* (*create)() = nullptr;                 // none for abstract types
  Component* (*clone)(const Component&) = nullptr;  // none for types that cannot be copied
  bool hasUpdate = false, hasLateUpdate = false;
  bool platformType = false;
  std::vector<MethodEntry> methods;

  // True if this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // The method of that name for a value of that kind: exact kind first, else one taking no
  // value; searched from this type up through its bases. Null if none fits.
  const MethodEntry* FindMethod(std::string_view name, ValueKind kind) const {
    return FindMethod(name, MethodKey(name), kind);
  }
  // The same with the name's key made once, for a message to many components. Inline, as it
  // runs once per component a message reaches.
  const MethodEntry* FindMethod(std::string_view name, const MethodKey& key, ValueKind kind) const {
    // One pass: the first exact kind wins at once, the first method taking no value is kept
    // until the table ends without one.
    const MethodEntry* takesNone = nullptr;
    for (const FlatMethod& f : Flat()) {
      if (!(f.key == key) || (!key.Whole() && f.method->name != name)) continue;
      if (f.kind == kind) return f.method;
      if (f.kind == ValueKind::None && !takesNone) takesNone = f.method;
    }
    return takesNone;
  }
  bool HasMethod(std::string_view name) const;

 private:
  // Every method this type answers, its own first and then its bases' in order, each with the
  // key of its name and its kind: made on the first look-up (all types are registered by then),
  // so a message reads no entry but the one it calls.
  struct FlatMethod {
    MethodKey key;
    ValueKind kind;
    const MethodEntry* method;
  };
  mutable std::vector<FlatMethod> flat_;
  mutable bool flattened_ = false;
  const std::vector<FlatMethod>& Flat() const { return flattened_ ? flat_ : Flatten(); }
  const std::vector<FlatMethod>& Flatten() const;

 public:
  // By registered name; game types win over platform types of the same name.
  static const TypeInfo* Find(std::string_view name);
  static void Register(TypeInfo& type);
  // Every registered type, by name and then by file (a name may be registered in two files).
  static std::vector<const TypeInfo*> All();
};

class Component : public Object {
 public:
  using Base = void;
  using ComponentSelf_ = Component;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& type() const { return StaticType(); }
  static constexpr bool OverridesUpdate_() { return false; }
  static constexpr bool OverridesLateUpdate_() { return false; }

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The game object's name (components share it).
  const std::string& objectName() const;

  // Behaviours can be switched off; other components are always enabled.
  virtual bool enabled() const { return true; }
  // Enabled, on an object active in the hierarchy, and told so (OnEnable has run).
  bool isActiveAndEnabled() const { return live_; }

  // Messages by name to this component only; false if it has no method for that value.
  bool CallMethod(std::string_view method, const Value& value = {});
  // Messages by name to every component of this component's object (see game_object.h).
  void SendMessage(std::string_view method, const Value& value, bool requireReceiver = false);
  void SendMessage(std::string_view method);
  void SendMessage(const MessageName& method, const Value& value, bool requireReceiver = false);
  void SendMessage(const MessageName& method);

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineRunner;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  int routines_ = 0;  // running routines, so deactivation skips the search when there are none
};

class Behaviour : public Component {
 public:
  using Base = Component;
  using ComponentSelf_ = Behaviour;
  static const TypeInfo& StaticType();
  const TypeInfo& type() const override { return StaticType(); }
  static constexpr bool OverridesUpdate_() { return false; }
  static constexpr bool OverridesLateUpdate_() { return false; }

  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled);

  // Named delayed calls on game time. A delay of 0 runs in the next frame, never inside the
  // caller. They run while the behaviour is disabled or its object inactive, and die with it.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void CancelInvoke(std::string_view method);  // every pending call of that name
  void CancelInvoke();                         // every pending call of this behaviour
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Routines (routine.h). Refused, with a log line, on an inactive object. The named form
  // replaces a running routine of the same name.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;

 private:
  bool enabled_ = true;
};

// The type information of T. T must declare itself with `COMPONENT(T, Base)`: a subclass
// without it would otherwise pass for its base, and adding it would build the base and cast.
template <class T>
const TypeInfo& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "not a component type");
  static_assert(std::is_same_v<typename T::ComponentSelf_, T>,
                "this component type has no COMPONENT(Type, Base) line of its own");
  return T::StaticType();
}

namespace detail {
template <class T>
Component* Create() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
    return nullptr;
  else
    return new T();
}
template <class T>
constexpr Component* (*CloneFn())(const Component&) {
  if constexpr (std::is_abstract_v<T> || !std::is_copy_constructible_v<T>)
    return nullptr;
  else
    return [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
}
// `Call` is a captureless lambda `(Component&, const Value&)`: the entry's guarded call.
template <class Call>
void DeliverGuarded(Component& c, const Value& v, const MethodEntry& m) noexcept {
  try {
    Call{}(c, v);
  } catch (const std::exception& e) {
    LogEscaped(m.name, &c, e.what());
  } catch (...) {
    LogEscaped(m.name, &c, "unknown exception");
  }
}
template <class Call>
void SetCall(MethodEntry& e, Call call) {
  e.invoke = +call;
  e.deliver = &DeliverGuarded<Call>;
}

// The member function is a template argument, so the entry is one plain call that reaches it
// directly.
template <class T, auto Fn, class R, class C, class... P>
MethodEntry MakeMethodOf(std::string name, R (C::*)(P...)) {
  static_assert(sizeof...(P) <= 1, "a method callable by name takes at most one value");
  static_assert(std::is_base_of_v<C, T>);
  MethodEntry e;
  e.name = std::move(name);
  if constexpr (sizeof...(P) == 0) {
    SetCall(e, [](Component& c, const Value&) { (static_cast<T&>(c).*Fn)(); });
  } else {
    using P0 = std::tuple_element_t<0, std::tuple<P...>>;
    e.kind = KindOf<P0>();
    SetCall(e, [](Component& c, const Value& v) { (static_cast<T&>(c).*Fn)(ValueAs<P0>(v)); });
  }
  return e;
}
template <class T, auto Fn>
MethodEntry MakeMethod(std::string name) {
  return MakeMethodOf<T, Fn>(std::move(name), Fn);
}

// A method picked among overloads by its parameter list: `Call` is a captureless lambda
// `(T&, P...)` that calls it (a member pointer cast to T would not do as a template argument
// where the method is inherited).
template <class T, class Call, class... P>
MethodEntry MakeCallOf(std::string name, void (*)(T&, P...)) {
  static_assert(sizeof...(P) <= 1, "a method callable by name takes at most one value");
  MethodEntry e;
  e.name = std::move(name);
  if constexpr (sizeof...(P) == 0) {
    SetCall(e, [](Component& c, const Value&) { Call{}(static_cast<T&>(c)); });
  } else {
    using P0 = std::tuple_element_t<0, std::tuple<P...>>;
    e.kind = KindOf<P0>();
    SetCall(e, [](Component& c, const Value& v) { Call{}(static_cast<T&>(c), ValueAs<P0>(v)); });
  }
  return e;
}
template <class T, class Call>
MethodEntry MakeCall(std::string name, Call call) {
  return MakeCallOf<T, Call>(std::move(name), +call);
}

template <class T>
TypeInfo& MakeType(const char* name, bool platformType, const char* file,
                   std::vector<MethodEntry> methods) {
  static TypeInfo type;
  type.name = name;
  type.file = ProjectPath(file);
  static_assert(std::is_void_v<typename T::Base> || std::is_base_of_v<typename T::Base, T>,
                "COMPONENT names a base the type does not derive from");
  // A base that is only a helper template (say `Singleton<T>`) adds no type of its own: the
  // type's base is the nearest declared component above it.
  if constexpr (!std::is_void_v<typename T::Base>)
    type.base = &T::Base::ComponentSelf_::StaticType();
  type.create = &Create<T>;
  type.clone = CloneFn<T>();
  type.hasUpdate = T::OverridesUpdate_();
  type.hasLateUpdate = T::OverridesLateUpdate_();
  type.platformType = platformType;
  type.methods = std::move(methods);
  TypeInfo::Register(type);
  return type;
}
}  // namespace detail

}  // namespace platform

// Inside a component class: its name, its base and its type information. The macro ends in
// `private:`, like the top of a class; write the access you want on the next line:
//
//   class Spinner : public Behaviour {
//     COMPONENT(Spinner, Behaviour)
//    public:
//     ...
//
// `BaseType` may be a helper template between the type and its declared base (`Singleton<T>`);
// the registered base is then the nearest class above it that has its own COMPONENT line.
// Only types that override Update or LateUpdate are visited for them every frame.
#define COMPONENT(Type, BaseType)                                                           \
 public:                                                                                    \
  using Base = BaseType;                                                                    \
  using ComponentSelf_ = Type;                                                              \
  static const ::platform::TypeInfo& StaticType();                                          \
  const ::platform::TypeInfo& type() const override { return StaticType(); }                \
  static constexpr bool OverridesUpdate_() {                                                \
    return !std::is_same_v<decltype(&Type::Update), void (::platform::Component::*)()>;     \
  }                                                                                         \
  static constexpr bool OverridesLateUpdate_() {                                            \
    return !std::is_same_v<decltype(&Type::LateUpdate), void (::platform::Component::*)()>; \
  }                                                                                         \
                                                                                            \
 private:

// In the component's source file, in the type's namespace: registers the type and its methods
// callable by name. METHOD(Name) names a member function taking nothing or one value;
// METHOD_OVERLOAD(Name, ParamType) picks the overload taking that value, METHOD_NOARG(Name) the
// one taking none.
#define METHOD(Name) ::platform::detail::MakeMethod<ThisType, &ThisType::Name>(#Name)
#define METHOD_NOARG(Name) \
  ::platform::detail::MakeCall<ThisType>(#Name, [](ThisType& t) { t.Name(); })
#define METHOD_OVERLOAD(Name, ...)        \
  ::platform::detail::MakeCall<ThisType>( \
      #Name, [](ThisType& t, __VA_ARGS__ v) { t.Name(static_cast<__VA_ARGS__>(v)); })
#define REGISTER_COMPONENT_AS(Type, IsPlatform, ...)                                     \
  const ::platform::TypeInfo& Type::StaticType() {                                       \
    using ThisType [[maybe_unused]] = Type;                                              \
    static const ::platform::TypeInfo& t = ::platform::detail::MakeType<Type>(           \
        #Type, IsPlatform, __FILE__, std::vector<::platform::MethodEntry>{__VA_ARGS__}); \
    return t;                                                                            \
  }                                                                                      \
  [[maybe_unused]] static const ::platform::TypeInfo& registered_##Type = Type::StaticType();
#define REGISTER_COMPONENT(Type, ...) REGISTER_COMPONENT_AS(Type, false __VA_OPT__(, ) __VA_ARGS__)
#define REGISTER_PLATFORM_COMPONENT(Type, ...) \
  REGISTER_COMPONENT_AS(Type, true __VA_OPT__(, ) __VA_ARGS__)
