// The placeholder background of each game scene, one flat colour apiece, so that a screenshot
// tells which scene it shows by one pixel of its backdrop: the top-right corner
// (`kBackdropPixel`) shows it in every scene of a customer job. The stages that cover a whole
// scene have their own colours too (the food truck's delivery street and till stage).
#pragma once

#include "platform/base/math.h"

namespace content::backdrop {

inline constexpr platform::Color32 kStart{143, 204, 245, 255};  // the sky behind the title
inline constexpr platform::Color32 kMap{199, 189, 158, 255};    // the hub's garage wall
inline constexpr platform::Color32 kLoading{26, 82, 92, 255};   // the loader's common page
inline constexpr platform::Color32 kLv1{170, 210, 170, 255};    // the car choice
inline constexpr platform::Color32 kLv2{170, 185, 205, 255};    // the car service's garage
inline constexpr platform::Color32 kLv3{240, 190, 150, 255};    // the food truck's yard
inline constexpr platform::Color32 kCollection{205, 180, 215, 255};
inline constexpr platform::Color32 kDelivery{158, 199, 230, 255};  // the food truck's street
inline constexpr platform::Color32 kTill{217, 204, 166, 255};      // the food truck's till

// Screen pixels from the bottom left on a 1920 x 1080 screen: no control covers it.
inline constexpr int kBackdropX = 1900, kBackdropY = 1060;

}  // namespace content::backdrop
