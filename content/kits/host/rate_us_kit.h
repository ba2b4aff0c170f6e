// The rate-us prompt of the scene content (`RateUsCtrl`), for the hub and the back key check.
//
//   content::BuildRateUsPrompt(canvas);   // last under the canvas: above the rest of it
//
// The prompt ("RateUs", stretched over its parent) is a dimmed backdrop with a box holding the
// question over five stars, the agree button "ComitBtn" and the not-now buttons "CancelBtn1"
// (beside it, under the stars) and "CancelBtn2" (the close disc in the box's corner). Positions are
// canvas units from the screen centre.
#pragma once

#include "platform/base/math.h"

namespace game {
class RateUsCtrl;
}  // namespace game

namespace platform {
class Component;
}  // namespace platform

namespace content {

inline constexpr platform::Vector2 kRateUsComit{-170, -120};
inline constexpr platform::Vector2 kRateUsCancel1{170, -120};
inline constexpr platform::Vector2 kRateUsCancel2{440, 220};

game::RateUsCtrl* BuildRateUsPrompt(platform::Component* parent);

}  // namespace content
