// The scene "BackKeyCheck" that shows the back key, the rate-us prompt
// (content/kits/host/rate_us_kit.h) and the like buttons talking to the host.
//
// "BackKeyCheck" holds the advert manager of "Start" (with the back key and the run manager),
// the list of host calls, the kept recommendation dialogs, a rate-us prompt, a `LikeBtn` and a
// `LikeBtn2`, a `ReloadScene` button and four test buttons: "native" (plays a native-advert
// loading page, which asks for the native advert), "list" (opens a domestic more-games view),
// "slow" (time scale 0.001, as under the house card) and "normal" (time scale 1).
//
//   bash scripts/run.sh --headless --scene BackKeyCheck --edition=Tovarin --data-dir=<new>
//     --publisher-base=https://127.0.0.1:1 --input tests/data/scripts/backkey.input --frames 480
//     --screenshot 220:prompt.png --screenshot 470:tovarin.png
#pragma once

#include "content/kits/host/rate_us_kit.h"
#include "host/editions/back_key.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

namespace backkey {
// The check scene's buttons.
inline constexpr platform::Vector2 kNative{-760, 300};
inline constexpr platform::Vector2 kList{-760, 180};
inline constexpr platform::Vector2 kSlow{-760, 60};
inline constexpr platform::Vector2 kNormal{-760, -60};
inline constexpr platform::Vector2 kReload{-760, -180};
inline constexpr platform::Vector2 kLike{-500, 300};
inline constexpr platform::Vector2 kLike2{-500, 180};
}  // namespace backkey

}  // namespace content
