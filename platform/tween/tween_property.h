// How a tween reaches its property, and how to add tweens of new properties.
//
// A tween drives its property through a plugin: a static table of plain functions that read the
// start value, write the value at a given eased progress and, for incremental loops, move the start
// on. Stepping a tween is one indirect call; nothing is allocated per frame.
//
// Any property that is a getter/setter pair (or a field) of a component is one line:
//
//   inline Tween TweenAlpha(CanvasGroup* g, float to, float d) {
//     return TweenMember<&CanvasGroup::alpha, &CanvasGroup::SetAlpha>(g, to, d);
//   }
//   // one component of a vector or colour: index 0..3 (x, y, z / r, g, b, a)
//   inline Tween TweenColorAlpha(Image* i, float to, float d) {
//     return TweenMember<&Image::color, &Image::SetColor, 3>(i, to, d);
//   }
//
// The component is the tween's target: `Tweens::Kill(group)` reaches exactly these tweens. Values
// may be float, Vector2, Vector3 or Color; they are interpolated per component, snapped when asked
// and never written when not finite.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace platform {

namespace detail {

// Extra data a plugin keeps per tween (shake points, accessor functions).
struct TweenPluginData {
  virtual ~TweenPluginData() = default;
};

// The values a plugin works on, up to four floats each.
// What every frame reads comes first.
struct TweenValues {
  float from[4] = {0, 0, 0, 0};    // read when the tween starts
  float change[4] = {0, 0, 0, 0};  // to - from, fixed at the start
  bool snapping = false;
  bool relative = false;
  float to[4] = {0, 0, 0, 0};     // the end value (or offset, when relative)
  float param[4] = {0, 0, 0, 0};  // plugin settings (vibrato, power...)
  std::unique_ptr<TweenPluginData> data;
};

struct TweenPlugin {
  // Reads the start value from the target and fixes `change`; once, when the tween starts.
  void (*begin)(TweenValues& v, Object* target);
  // Writes the value `u` of the way through the current cycle (u is the eased progress, so it may
  // leave [0, 1] for overshooting eases).
  void (*apply)(const TweenValues& v, Object* target, float u);
  // Moves the start on by `cycles` whole cycles (incremental loops; negative rewinds). Null:
  // incremental loops restart.
  void (*shift)(TweenValues& v, double cycles);
};

// --- values as floats
template <class V>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
  static constexpr int kCount = 1;
  static void Store(float v, float* o) { o[0] = v; }
  static float Load(const float* i) { return i[0]; }
};
template <>
struct TweenValueTraits<Vector2> {
  static constexpr int kCount = 2;
  static void Store(Vector2 v, float* o) { o[0] = v.x, o[1] = v.y; }
  static Vector2 Load(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
  static constexpr int kCount = 3;
  static void Store(Vector3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static Vector3 Load(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValueTraits<Color> {
  static constexpr int kCount = 4;
  static void Store(const Color& v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static Color Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

// --- straight-line interpolation, shared by most plugins
// Fixes `change` for the first n values of `from` (read by the caller).
inline void BeginLinear(TweenValues& v, int n) {
  for (int c = 0; c < n; ++c) {
    if (v.relative) v.to[c] += v.from[c];
    v.change[c] = v.to[c] - v.from[c];
  }
}
// from + change * u into out; false (write nothing) when a value is not finite.
inline bool LinearAt(const TweenValues& v, int n, float u, float* out) {
  bool finite = true;
  for (int c = 0; c < n; ++c) {
    out[c] = v.from[c] + v.change[c] * u;
    finite &= std::isfinite(out[c]);
  }
  if (v.snapping)
    for (int c = 0; c < n; ++c) out[c] = mathf::Round(out[c]);
  return finite;
}
inline void ShiftLinear(TweenValues& v, double cycles) {
  for (int c = 0; c < 4; ++c) v.from[c] += static_cast<float>(v.change[c] * cycles);
}

// The class a member pointer belongs to, and the value it reads.
template <class M>
struct MemberOf;
template <class M, class C>
struct MemberOf<M C::*> {
  using Class = C;
};

// A property read through `Get` and written through `Set`: member functions or fields. With
// Axis >= 0 only that component of the value is tweened.
template <auto Get, auto Set, int Axis>
struct MemberProperty {
  using Owner = typename MemberOf<decltype(Get)>::Class;
  using Full = std::remove_cvref_t<std::invoke_result_t<decltype(Get), Owner&>>;
  using Value = std::conditional_t<(Axis < 0), Full, float>;
  static constexpr int kCount = TweenValueTraits<Value>::kCount;
  static_assert(Axis < TweenValueTraits<Full>::kCount, "no such component");

  static void Write(Owner& o, const Full& v) {
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>)
      o.*Set = v;
    else
      (o.*Set)(v);
  }
  static void Begin(TweenValues& v, Object* target) {
    float cur[4];
    TweenValueTraits<Full>::Store(std::invoke(Get, static_cast<Owner&>(*target)), cur);
    for (int c = 0; c < kCount; ++c) v.from[c] = cur[Axis < 0 ? c : Axis];
    BeginLinear(v, kCount);
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    float out[4];
    if (!LinearAt(v, kCount, u, out)) return;
    auto& o = static_cast<Owner&>(*target);
    if constexpr (Axis < 0) {
      Write(o, TweenValueTraits<Full>::Load(out));
    } else {
      float cur[4];
      TweenValueTraits<Full>::Store(std::invoke(Get, o), cur);
      cur[Axis] = out[0];
      Write(o, TweenValueTraits<Full>::Load(cur));
    }
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &ShiftLinear};
};

}  // namespace detail

// A tween of `target`'s property read by `Get` and written by `Set` (member functions or fields),
// to `to` over `duration` seconds; Axis picks one component (x/r = 0 ... w/a = 3). None (with a
// warning) when the target is missing or `to` is not finite.
template <auto Get, auto Set, int Axis = -1>
Tween TweenMember(typename detail::MemberProperty<Get, Set, Axis>::Owner* target,
                  typename detail::MemberProperty<Get, Set, Axis>::Value to, float duration) {
  using P = detail::MemberProperty<Get, Set, Axis>;
  detail::TweenValues v;
  detail::TweenValueTraits<typename P::Value>::Store(to, v.to);
  return detail::CreateTween(&P::kPlugin, target, std::move(v), duration, true);
}

}  // namespace platform
