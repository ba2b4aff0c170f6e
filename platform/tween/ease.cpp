/*
 * Computes easing curves and converts eases to and from their names. AnyEaseValue settles both
 * ends of the range first, then picks a formula that only has to hold strictly between 0 and 1.
 * Power and bounce eases share helpers, with the Out and InOut forms built by mirroring and
 * halving. The name table is indexed by the enum's number, so the two must stay in step.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. As d * d equals n, the first reaches n / (d * d) = 1 at t
// = 1/d, and the next starts there at 0.25 + 0.75 = 1. The later low points, 0.9375 and 0.984375,
// make the bounces ever shallower.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The power eases In/Out/InOut of t^k.
float InPow(float t, int k) {
  float r = t;
  for (int i = 1; i < k; ++i) r *= t;
  return r;
}
float OutPow(float t, int k) { return 1 - InPow(1 - t, k); }
float InOutPow(float t, int k) {
  return t < 0.5f ? InPow(2 * t, k) / 2 : 1 - InPow(2 - 2 * t, k) / 2;
}

// Entries follow the order of Ease, and the size relies on Curve being the last enumerator. A name
// in the wrong place makes both EaseName and ParseEase answer with the wrong ease.
constexpr std::array<std::string_view, static_cast<int>(Ease::Curve) + 1> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce", "Flash",     "Curve"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

float detail::AnyEaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  // Exact ends matter because some formulas miss them: OutExpo at 1 would give 1 - 2^-10, about
  // 0.999. The bounds also keep the square roots of the Circ eases from going negative.
  if (t >= 1) return 1;
  constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear:
    case Ease::Curve:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return detail::OutQuadValue(t);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack:
      // c3 - c1 is 1, so the curve still arrives at 1, after dipping below the start: t = 0.5
      // gives about -0.088.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float s = t - 1;
      return 1 + c3 * s * s * s + c1 * s * s;
    }
    case Ease::InOutBack: {
      float s = 2 * t;
      if (t < 0.5f) return s * s * ((c2 + 1) * s - c2) / 2;
      s -= 2;
      return (s * s * ((c2 + 1) * s + c2) + 2) / 2;
    }
    case Ease::InElastic:
      // The 10.75 shift puts the sine at -1 when t reaches 1, so the negated product arrives at 1.
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic: {
      // Both halves share this sine. At t = 0.5 it is -1, so the first half ends at 0.5 and the
      // second begins there.
      float s = std::sin((20 * t - 11.125f) * c5);
      return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: {
      // A triangle wave over three legs: up, down, up.
      float s = t * 3;
      if (s < 1) return s;
      if (s < 2) return 2 - s;
      return s - 2;
    }
  }
  // Reached by a number outside the enumerators, such as one cast from stored data; it behaves as
  // Linear, which is also the name EaseName gives it.
  return t;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
  // The matching index is the ease's number: "outquad" matches entry 5, which is OutQuad.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i]) && static_cast<Ease>(i) != Ease::Curve)
      return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace platform
