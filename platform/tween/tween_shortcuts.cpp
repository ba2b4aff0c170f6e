/*
 * Builds tweens that drive a Transform, or any value behind a getter and setter, by packing the
 * settings into a TweenValues and pairing it with a static plugin table. Plain properties go
 * through TweenMember, while world moves, rotations, effects and accessors have their own plugins
 * here. A plugin's begin runs first, once, and reads the start into `from`; apply then works out
 * each value afresh from `from` and the eased progress, so rounding does not build up from step to
 * step. Shift moves `from` on for incremental loops, and a null shift makes them restart. Whatever
 * begin reads from `param` or `data` must be filled before the tween is created.
 */
#include "platform/tween/tween_shortcuts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_property.h"

namespace platform {

namespace {

using detail::TweenPlugin;
using detail::TweenValues;
using Traits3 = detail::TweenValueTraits<Vector3>;

// The downcast is unchecked. It holds because Make takes a Transform*, so a plugin that calls this
// must only be passed to Make.
Transform& AsTransform(Object* target) { return static_cast<Transform&>(*target); }

Vector3 From3(const TweenValues& v) { return Traits3::Load(v.from); }
Vector3 Change3(const TweenValues& v) { return Traits3::Load(v.change); }
Quaternion FromQ(const TweenValues& v) { return {v.from[0], v.from[1], v.from[2], v.from[3]}; }
// A quaternion fills all four slots in the order x, y, z, w, which FromQ relies on.
void StoreQ(const Quaternion& q, float* o) { o[0] = q.x, o[1] = q.y, o[2] = q.z, o[3] = q.w; }

Vector3 Snapped(Vector3 p, bool snapping) {
  return snapping ? Vector3{mathf::Round(p.x), mathf::Round(p.y), mathf::Round(p.z)} : p;
}

// The rotation q applied `times` times (any real number), about its own axis.
Quaternion Power(const Quaternion& q, double times) {
  // q and -q are the same rotation. Taking the one with w >= 0 keeps the half angle within 90°, so
  // the turn that gets multiplied is the short one: 270° one way counts as 90° the other way.
  Quaternion n = q.w < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q;
  const double half = std::acos(std::clamp(static_cast<double>(n.w), -1.0, 1.0));
  // sin(half) is the length of the vector part of a unit quaternion. Near zero there is no usable
  // axis left, so the result is no turn at all, however large `times` is.
  if (std::sin(half) < 1e-7) return Quaternion::identity();
  // A quaternion repeats every 720°.
  const double degrees = std::fmod(2 * half * mathf::kRad2Deg * times, 720.0);
  // The remainder is taken in double before narrowing to float: 90° applied 1,000,001 times is
  // 90,000,090°, which leaves 90°, while a float of that size moves in steps of 8°.
  return Quaternion::AngleAxis(static_cast<float>(degrees), Vector3{n.x, n.y, n.z});
}

// Passes true as the last argument, as TweenMember does; MakeAccessor passes false, being the one
// kind of tween here whose target may be null.
Tween Make(const TweenPlugin* plugin, Transform* t, TweenValues&& v, float duration) {
  return detail::CreateTween(plugin, t, std::move(v), duration, true);
}

// Fills only the end value. `from` and `change` stay zero until the plugin's begin reads the
// target.
TweenValues To3(Vector3 to) {
  TweenValues v;
  Traits3::Store(to, v.to);
  return v;
}

// ---------------------------------------------------------------------- world position

// The world position, as the member property would move it through `position`/`SetPosition`,
// with the typed step the most common tween deserves: the value is known finite here, and a
// root's world position is its local one, so a root is written directly.
struct WorldPosition {
  // Reads the position when the tween starts, not when it is made, so moves made in between are
  // taken into account.
  static void Begin(TweenValues& v, Object* target) {
    Traits3::Store(AsTransform(target).position(), v.from);
    detail::BeginLinear(v, 3);
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    const Vector3 p = From3(v) + Change3(v) * u;
    Transform& t = AsTransform(target);
    // Rounding and a parent both need the slower route: a parented transform's world position
    // can't be stored as its local one.
    if (v.snapping || t.parent()) [[unlikely]]
      return ApplyInGeneral(p, v.snapping, t);
    if (p.IsFinite()) [[likely]]
      t.SetLocalPosition(p);
  }
  // Kept out of the common step, so a root's plain move stays a leaf.
  [[gnu::noinline]] static void ApplyInGeneral(Vector3 p, bool snapping, Transform& t) {
    p = Snapped(p, snapping);  // a non-finite value stays non-finite
    if (p.IsFinite()) t.SetPosition(p);
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &detail::ShiftLinear};
};

// ---------------------------------------------------------------------- Euler rotations

// from: start angles; change: per axis, the short way or exactly as given (param[0] = mode).
template <bool World>
struct EulerRotation {
  // The same target gives different turns by mode: from 350° to 10°, Shortest changes by +20° and
  // Full by -340°. A relative end is made absolute first, so a relative 270° under Shortest turns
  // by -90° and a relative 720° does not turn at all. Adding the start into `to` also means this
  // must not run twice on the same values.
  static void Begin(TweenValues& v, Object* target) {
    Transform& t = AsTransform(target);
    Traits3::Store(World ? t.eulerAngles() : t.localEulerAngles(), v.from);
    const bool shortest = static_cast<RotateMode>(v.param[0]) == RotateMode::Shortest;
    for (int c = 0; c < 3; ++c) {
      if (v.relative) v.to[c] += v.from[c];
      v.change[c] = shortest ? mathf::DeltaAngle(v.from[c], v.to[c]) : v.to[c] - v.from[c];
    }
  }
  // Interpolates the three angles separately and builds the rotation from the result, so snapping
  // rounds to whole degrees. A non-finite angle leaves the rotation as it was.
  static void Apply(const TweenValues& v, Object* target, float u) {
    float e[3];
    if (!detail::LinearAt(v, 3, u, e)) return;
    Transform& t = AsTransform(target);
    if (World)
      t.SetRotation(Quaternion::Euler(e[0], e[1], e[2]));
    else
      t.SetLocalEulerAngles({e[0], e[1], e[2]});
  }
  // Dropping whole turns from the start angles leaves the rotation unchanged, and `change` is
  // kept, so each cycle still turns by the same amount.
  static void Shift(TweenValues& v, double cycles) {
    detail::ShiftLinear(v, cycles);
    for (int c = 0; c < 3; ++c) v.from[c] = mathf::Repeat360(v.from[c]);  // keeps precision
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &Shift};
};

// from: the start rotation; change: the Euler angles added, about world or local axes.
template <bool WorldAxes>
struct AxisAddRotation {
  // `relative` is not consulted, because the angles in `to` are already an offset from the start
  // rotation.
  static void Begin(TweenValues& v, Object* target) {
    Transform& t = AsTransform(target);
    StoreQ(WorldAxes ? t.rotation() : t.localRotation(), v.from);
    for (int c = 0; c < 3; ++c) v.change[c] = v.to[c];
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    // Scales the angles and then builds the rotation, so with several axes set the path is not a
    // turn about one fixed axis.
    const Vector3 e = Change3(v) * u;
    if (!e.IsFinite()) return;
    const Quaternion add = Quaternion::Euler(e);
    Transform& t = AsTransform(target);
    // The side of the product picks the axes: on the left the added turn is about the world axes,
    // on the right about the object's own. Shift must use the same order, or the next cycle would
    // not begin where the last one ended.
    if (WorldAxes)
      t.SetRotation(add * FromQ(v));
    else
      t.SetLocalRotation(FromQ(v) * add);
  }
  static void Shift(TweenValues& v, double cycles) {
    // Raises one full cycle's turn to the power of `cycles`, so a negative count rewinds.
    // Normalizing keeps rounding from building up in the stored start over many loops.
    const Quaternion add = Power(Quaternion::Euler(Change3(v)), cycles);
    StoreQ((WorldAxes ? add * FromQ(v) : FromQ(v) * add).Normalized(), v.from);
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &Shift};
};

// from: the start rotation; change: axis (0..2) and angle (3) of the shorter arc to the target.
template <bool World>
struct QuaternionRotation {
  // Works out the turn that, multiplied on the left of the start, gives the target; Apply and
  // Shift therefore multiply on the left in both the world and the local version.
  static void Begin(TweenValues& v, Object* target) {
    Transform& t = AsTransform(target);
    const Quaternion start = World ? t.rotation() : t.localRotation();
    StoreQ(start, v.from);
    Quaternion to = Quaternion{v.to[0], v.to[1], v.to[2], v.to[3]}.Normalized();
    if (v.relative) to = World ? to * start : start * to;
    Quaternion delta = to * start.Inverse();
    // Picks the shorter arc. A 270° turn about z has w = cos 135° = -0.71; negated, w is 0.71, the
    // half angle 45° and the stored turn 90° about -z.
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    // Rounding can push w just past 1, where acos would return NaN, hence the clamp.
    const float half = std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    Traits3::Store(Vector3{delta.x, delta.y, delta.z}.Normalized(), v.change);
    v.change[3] = 2 * half * mathf::kRad2Deg;
  }
  // Scales only the angle and keeps the axis, so the object follows one arc, and an overshooting
  // ease carries on along it past the target.
  static Quaternion Turn(const TweenValues& v, double times) {
    return Quaternion::AngleAxis(static_cast<float>(v.change[3] * times), Change3(v));
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    if (!std::isfinite(u)) return;
    const Quaternion q = Turn(v, u) * FromQ(v);
    Transform& t = AsTransform(target);
    if (World)
      t.SetRotation(q);
    else
      t.SetLocalRotation(q);
  }
  static void Shift(TweenValues& v, double cycles) {
    // Uses Power rather than Turn(v, cycles), since Power reduces the total angle before it
    // becomes a float.
    StoreQ((Power(Turn(v, 1), cycles) * FromQ(v)).Normalized(), v.from);
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &Shift};
};

// The axis-add modes decide the space themselves, so for them `world` is ignored and Rotate and
// LocalRotate do the same. Shortest and Full share a plugin, which tells them apart by param[0].
const TweenPlugin* EulerPlugin(bool world, RotateMode mode) {
  switch (mode) {
    case RotateMode::WorldAxisAdd:
      return &AxisAddRotation<true>::kPlugin;
    case RotateMode::LocalAxisAdd:
      return &AxisAddRotation<false>::kPlugin;
    default:
      return world ? &EulerRotation<true>::kPlugin : &EulerRotation<false>::kPlugin;
  }
}

Tween RotateEuler(Transform* t, Vector3 euler, float duration, RotateMode mode, bool world) {
  TweenValues v = To3(euler);
  // The mode travels as a float. Its values 0 to 3 are exact in a float, so the cast back in
  // EulerRotation::Begin gives the same mode.
  v.param[0] = static_cast<float>(mode);
  return Make(EulerPlugin(world, mode), t, std::move(v), duration);
}

Tween RotateTo(Transform* t, Quaternion to, float duration, const TweenPlugin* plugin) {
  TweenValues v;
  StoreQ(to, v.to);
  return Make(plugin, t, std::move(v), duration);
}

// ---------------------------------------------------------------------- effects

enum class Channel { Position, Rotation, Scale };

// The effects work on local values in all three channels, so a moving parent carries the effect
// along.
Vector3 Read(const Transform& t, Channel c) {
  switch (c) {
    case Channel::Position:
      return t.localPosition();
    case Channel::Rotation:
      return t.localEulerAngles();
    case Channel::Scale:
      return t.localScale();
  }
  // Reached only for a value outside the enumerators.
  return {};
}

void Write(Transform& t, Channel c, Vector3 v) {
  // Punch, Shake and Jump don't go through LinearAt, so this is where their non-finite values are
  // dropped, leaving the transform as it was.
  if (!v.IsFinite()) return;
  switch (c) {
    case Channel::Position:
      return t.SetLocalPosition(v);
    case Channel::Rotation:
      return t.SetLocalEulerAngles(v);
    case Channel::Scale:
      return t.SetLocalScale(v);
  }
}

// to: the punch vector; param[0] = vibrato, param[1] = elasticity in [0, 1].
template <Channel C>
struct Punch {
  // Only the start is read. `to` remains the punch vector, so `relative` has no effect here.
  static void Begin(TweenValues& v, Object* target) {
    Traits3::Store(Read(AsTransform(target), C), v.from);
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    // With vibrato 10, u = 0.025 is the first peak: s = 1 and k = 0.975. At u = 0.075 s is -1, and
    // an elasticity of 0.5 makes k = -0.4625. The factor (1 - u) is exactly 0 at the end, so the
    // value lands on its start even if the sine is slightly off zero.
    const float s = std::sin(2 * mathf::kPi * v.param[0] * u);
    const float k = (1 - u) * s * (s < 0 ? v.param[1] : 1.0f);
    Write(AsTransform(target), C, Snapped(From3(v) + Traits3::Load(v.to) * k, v.snapping));
  }
  // No shift, because each cycle ends where it began and there is nothing to move on by.
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, nullptr};
};

Tween MakePunch(const TweenPlugin* plugin, Transform* t, Vector3 punch, float duration, int vibrato,
                float elasticity) {
  TweenValues v = To3(punch);
  // Vibrato is taken as given: 0 leaves the value at its start, and a negative count swings
  // against the punch first.
  v.param[0] = static_cast<float>(vibrato);
  v.param[1] = std::clamp(elasticity, 0.0f, 1.0f);  // NaN stays NaN and is refused
  return Make(plugin, t, std::move(v), duration);
}

// More points than frames in minutes of shaking: beyond this a shake is only a waste of memory.
constexpr float kMaxShakePoints = 10000;

struct ShakePoints : detail::TweenPluginData {
  std::vector<Vector3> points;  // offsets from the start
};

// to: strength; param[0] = point count, param[1] = randomness (degrees), param[2] = fade-out.
struct Shake {
  // Draws all points up front, so Apply is a pure function of u and a loop repeats the same path.
  // `data` must already hold a ShakePoints, and the point count must be at least 1; ShakePosition
  // sees to both.
  static void Begin(TweenValues& v, Object* target) {
    Traits3::Store(AsTransform(target).localPosition(), v.from);
    auto& pts = static_cast<ShakePoints&>(*v.data).points;
    const int n = static_cast<int>(v.param[0]);
    const float spread = std::fabs(v.param[1]);
    RandomSource& random = World::Current().random();
    float angle = random.Range(0.0f, 360.0f);
    pts.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      // Each point lies roughly opposite the last. With a randomness of 90, a point at 30° is
      // followed by one between 120° and 300°.
      if (i > 0) angle += 180 + random.Range(-spread, spread);
      // With four points the fade gives 1, 0.75, 0.5 and 0.25. The last point is not yet zero, as
      // one more leg leads back to the start.
      const float strength = v.param[2] != 0 ? static_cast<float>(n - i) / n : 1.0f;
      const float rad = angle * mathf::kDeg2Rad;
      // Strength x and y scale their own axes; strength z is not used.
      pts[i] = {v.to[0] * strength * std::cos(rad), v.to[1] * strength * std::sin(rad), 0};
    }
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    const auto& pts = static_cast<const ShakePoints&>(*v.data).points;
    const int n = static_cast<int>(pts.size());
    // Legs: start -> p1 -> ... -> pn -> start, of equal time.
    const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(n + 1);
    // At u = 1, x is n + 1, one past the last leg; the min keeps leg at n with w = 1, which is
    // exactly the start. With three points, u = 0.6 gives x = 2.4: 40% of the way from the second
    // point to the third. Clamping u above matters too, since an overshooting ease would otherwise
    // index outside the points.
    const int leg = std::min(static_cast<int>(x), n);
    const float w = x - static_cast<float>(leg);
    const Vector3 a = leg == 0 ? Vector3{} : pts[leg - 1];
    const Vector3 b = leg == n ? Vector3{} : pts[leg];
    Write(AsTransform(target), Channel::Position, Snapped(From3(v) + a + (b - a) * w, v.snapping));
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, nullptr};
};

// to: the end; param[0] = power, param[1] = jump count.
struct Jump {
  static void Begin(TweenValues& v, Object* target) {
    Traits3::Store(AsTransform(target).localPosition(), v.from);
    detail::BeginLinear(v, 3);
  }
  // The lift is a parabola over each jump, peaking at `power` when w = 0.5. For two jumps of power
  // 3, u = 0.25 is 3 up, u = 0.5 touches the line halfway and u = 1 lands on the end with no lift.
  // Because w comes from floor, an ease that overshoots begins another hop beyond the end.
  static void Apply(const TweenValues& v, Object* target, float u) {
    const float x = u * v.param[1];
    const float w = x - std::floor(x);
    const float lift = v.param[0] * 4 * w * (1 - w);
    const Vector3 p = From3(v) + Change3(v) * u + Vector3::up() * lift;
    Write(AsTransform(target), Channel::Position, Snapped(p, v.snapping));
  }
  // Incremental loops jump on from the last landing point by the same distance.
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &detail::ShiftLinear};
};

// ---------------------------------------------------------------------- getter/setter

template <class V>
struct Accessor : detail::TweenPluginData {
  std::function<V()> get;
  std::function<void(V)> set;
};

template <class V>
struct AccessorProperty {
  using T = detail::TweenValueTraits<V>;
  static void Begin(TweenValues& v, Object* target) {
    auto& a = static_cast<Accessor<V>&>(*v.data);
    // Value-initialized so that `from` gets a defined value even if the getter's call never
    // reaches the assignment.
    V current{};
    Guarded("tween getter", target, [&] { current = a.get(); });
    T::Store(current, v.from);
    detail::BeginLinear(v, T::kCount);
  }
  static void Apply(const TweenValues& v, Object* target, float u) {
    float out[4];
    if (!detail::LinearAt(v, T::kCount, u, out)) return;
    const V value = T::Load(out);
    // The accessor sits on the heap: it stays put while the setter starts tweens (which may move
    // the tween records), and lives until the end of the tween step.
    const auto& set = static_cast<const Accessor<V>&>(*v.data).set;
    Guarded("tween setter", target, [&] { set(value); });
  }
  static constexpr TweenPlugin kPlugin{&Begin, &Apply, &detail::ShiftLinear};
};

template <class V>
Tween MakeAccessor(Object* target, std::function<V()> get, std::function<void(V)> set, V to,
                   float duration) {
  // Calling an empty std::function throws, so the pair is refused here instead of failing at every
  // step.
  if (!get || !set) {
    Log::Warning("Tween: no tween made: the getter or setter is empty");
    return {};
  }
  auto data = std::make_unique<Accessor<V>>();
  data->get = std::move(get);
  data->set = std::move(set);
  TweenValues v;
  detail::TweenValueTraits<V>::Store(to, v.to);
  v.data = std::move(data);
  // The last argument is false because `target` may be null here. The tween's values own the
  // accessor through `data`, so both functions live as long as those values do.
  return detail::CreateTween(&AccessorProperty<V>::kPlugin, target, std::move(v), duration, false);
}

}  // namespace

namespace Tweens {

// Writes all three components at each step, unlike the one-axis moves.
Tween Move(Transform* t, Vector3 to, float duration, bool snapping) {
  return Make(&WorldPosition::kPlugin, t, To3(to), duration).SetSnapping(snapping);
}
// Reads the position again at each step and replaces only x, so a MoveX and a MoveY with different
// eases can run on one transform together. The other one-axis moves and scales work the same way.
Tween MoveX(Transform* t, float to, float duration, bool snapping) {
  return TweenMember<&Transform::position, &Transform::SetPosition, 0>(t, to, duration)
      .SetSnapping(snapping);
}
Tween MoveY(Transform* t, float to, float duration, bool snapping) {
  return TweenMember<&Transform::position, &Transform::SetPosition, 1>(t, to, duration)
      .SetSnapping(snapping);
}
Tween LocalMove(Transform* t, Vector3 to, float duration, bool snapping) {
  return TweenMember<&Transform::localPosition, &Transform::SetLocalPosition>(t, to, duration)
      .SetSnapping(snapping);
}
Tween LocalMoveX(Transform* t, float to, float duration, bool snapping) {
  return TweenMember<&Transform::localPosition, &Transform::SetLocalPosition, 0>(t, to, duration)
      .SetSnapping(snapping);
}
Tween LocalMoveY(Transform* t, float to, float duration, bool snapping) {
  return TweenMember<&Transform::localPosition, &Transform::SetLocalPosition, 1>(t, to, duration)
      .SetSnapping(snapping);
}

Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return RotateEuler(t, euler, duration, mode, false);
}
// A world rotation for Shortest and Full; the axis-add modes turn out the same as in LocalRotate.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return RotateEuler(t, euler, duration, mode, true);
}
Tween LocalRotate(Transform* t, Quaternion to, float duration) {
  return RotateTo(t, to, duration, &QuaternionRotation<false>::kPlugin);
}
Tween Rotate(Transform* t, Quaternion to, float duration) {
  return RotateTo(t, to, duration, &QuaternionRotation<true>::kPlugin);
}

Tween Scale(Transform* t, Vector3 to, float duration) {
  return TweenMember<&Transform::localScale, &Transform::SetLocalScale>(t, to, duration);
}
Tween Scale(Transform* t, float uniform, float duration) {
  return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
Tween ScaleX(Transform* t, float to, float duration) {
  return TweenMember<&Transform::localScale, &Transform::SetLocalScale, 0>(t, to, duration);
}
Tween ScaleY(Transform* t, float to, float duration) {
  return TweenMember<&Transform::localScale, &Transform::SetLocalScale, 1>(t, to, duration);
}
Tween ScaleZ(Transform* t, float to, float duration) {
  return TweenMember<&Transform::localScale, &Transform::SetLocalScale, 2>(t, to, duration);
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
  return MakePunch(&Punch<Channel::Position>::kPlugin, t, punch, duration, vibrato, elasticity)
      .SetSnapping(snapping);
}
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(&Punch<Channel::Rotation>::kPlugin, t, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(&Punch<Channel::Scale>::kPlugin, t, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  // A negative or NaN duration counts as 0 for the number of points, but the original is what goes
  // on to CreateTween.
  const float d = duration >= 0 ? duration : 0.0f;
  float points = static_cast<float>(vibrato) * d;
  // The cap comes before the rounding to int, so a huge or infinite product never reaches the
  // conversion.
  if (points > kMaxShakePoints) {
    Log::Warning("Tween: a shake of " + std::to_string(points) + " points is cut to " +
                 std::to_string(static_cast<int>(kMaxShakePoints)));
    points = kMaxShakePoints;
  }
  TweenValues v = To3(strength);
  // At least one point, even for a zero or negative vibrato. Ten per second over half a second
  // gives five points and so six legs.
  v.param[0] = static_cast<float>(std::max(1, mathf::RoundToInt(points)));
  v.param[1] = randomness;
  v.param[2] = fadeOut ? 1.0f : 0.0f;
  v.snapping = snapping;
  v.data = std::make_unique<ShakePoints>();
  return Make(&Shake::kPlugin, t, std::move(v), duration);
}
// The single strength goes to x and y.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, snapping,
                       fadeOut);
}

Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration, bool snapping) {
  TweenValues v = To3(end);
  v.param[0] = power;
  // With zero jumps the progress within a jump would stay 0 and there would be no lift, so the
  // count is at least 1.
  v.param[1] = static_cast<float>(std::max(1, jumps));
  v.snapping = snapping;
  return Make(&Jump::kPlugin, t, std::move(v), duration);
}

// The four overloads match the value types that have a TweenValueTraits; another type needs its
// traits before it can get an overload.
Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
         float duration) {
  return MakeAccessor<float>(target, std::move(get), std::move(set), to, duration);
}
Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
         float duration) {
  return MakeAccessor<Vector2>(target, std::move(get), std::move(set), to, duration);
}
Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float duration) {
  return MakeAccessor<Vector3>(target, std::move(get), std::move(set), to, duration);
}
Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float duration) {
  return MakeAccessor<Color>(target, std::move(get), std::move(set), to, duration);
}

}  // namespace Tweens

}  // namespace platform
