// The value carried by a message sent by name: none, bool, int, float, string, an object handle
// or a vector. A method is chosen by the value's kind (see component.h).
#pragma once

#include <string>
#include <variant>

#include "platform/base/math.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;

enum class ValueKind { None, Bool, Int, Float, String, Object, Vector };

class Value {
 public:
  Value() = default;
  Value(bool v) : v_(v) {}                           // NOLINT: implicit by design
  Value(int v) : v_(v) {}                            // NOLINT
  Value(float v) : v_(v) {}                          // NOLINT
  Value(double v) : v_(static_cast<float>(v)) {}     // NOLINT
  Value(std::string v) : v_(std::move(v)) {}         // NOLINT
  Value(const char* v) : v_(std::string(v)) {}       // NOLINT
  Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT
  Value(GameObject* v);                              // NOLINT
  Value(Ref<GameObject> v) : v_(std::move(v)) {}     // NOLINT
  Value(Vector3 v) : v_(v) {}                        // NOLINT
  Value(Vector2 v) : v_(Vector3(v)) {}               // NOLINT

  ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
  bool AsBool() const { return std::get<bool>(v_); }
  int AsInt() const { return std::get<int>(v_); }
  float AsFloat() const { return std::get<float>(v_); }
  const std::string& AsString() const { return std::get<std::string>(v_); }
  GameObject* AsObject() const;
  Vector3 AsVector() const { return std::get<Vector3>(v_); }

 private:
  std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Vector3> v_;
};

// The kind a method parameter of type P takes.
template <class P>
constexpr ValueKind KindOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<D, int>)
    return ValueKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ValueKind::String;
  else if constexpr (std::is_same_v<D, GameObject*>)
    return ValueKind::Object;
  else if constexpr (std::is_same_v<D, Vector3>)
    return ValueKind::Vector;
  else
    static_assert(sizeof(D) == 0,
                  "a method callable by name takes bool, int, float, string, "
                  "GameObject* or Vector3");
}

template <class P>
decltype(auto) ValueAs(const Value& v) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>)
    return v.AsBool();
  else if constexpr (std::is_same_v<D, int>)
    return v.AsInt();
  else if constexpr (std::is_same_v<D, float>)
    return v.AsFloat();
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return v.AsString();
  else if constexpr (std::is_same_v<D, GameObject*>)
    return v.AsObject();
  else
    return v.AsVector();
}

}  // namespace platform
