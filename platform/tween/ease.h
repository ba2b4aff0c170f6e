// Easing functions: how a tween's progress (time fraction 0 -> 1) maps to how far along its change
// the value is (0 -> 1, overshooting for Back and Elastic).
//
// `Ease::OutQuad` is the default everywhere no ease is named (tweens, content, presets).
// Content names eases by text ("Linear", "OutQuad", "InOutSine", "OutBack"...): `ParseEase`.
// The numbering is stable, so stored data may keep eases as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// clang-format off
enum class Ease : std::uint8_t {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // Blinks: reaches the end at 1/3, is back at the start at 2/3, ends at the end.
  Flash,
  // A keyframed curve (animation_curve.h) set on the tween; evaluates as Linear without one.
  Curve,
};
// clang-format on

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases overshoot (the classic 1.70158, about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

namespace detail {
float AnyEaseValue(Ease ease, float t);
constexpr float OutQuadValue(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace detail

// The eased value at t, with t clamped to [0, 1]. Every ease maps 0 to 0 and 1 to 1. The
// default ease inside the span is inline: it is most tweens' whole ease.
inline float EaseValue(Ease ease, float t) {
  if (ease == Ease::OutQuad && t > 0 && t < 1) return detail::OutQuadValue(t);
  return detail::AnyEaseValue(ease, t);
}

// "OutQuad", ...; "Curve" for Ease::Curve.
std::string_view EaseName(Ease ease);
// The ease of that name, ignoring ASCII case; none for unknown names and for "Curve", which
// needs a curve object rather than a name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
