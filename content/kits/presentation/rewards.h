// The reward effects and progress bars as scene content: the star, coin and
// floating-word templates and builders for the effects and bars that use them.
//
// Templates (resource paths):
//   "Rewards/Star"           a canvas group with a star picture; the spin (`UIRotate`, not
//                            started by itself) on its child "Picture"
//   "Rewards/Coin"           a gold disc, inactive (the shower activates its copies)
//   "Rewards/Word/Good", "Rewards/Word/Great"   praises (the success list)
//   "Rewards/Word/Oops"                          the fail word
//   "Rewards/Word/Plain"     a word rising 150 units (template 0 of the manager)
//   "Rewards/Word/Up2Down"   a word sinking from 140 to 60 above its place (template 1)
// Each word template is a `WordFlowEffect` with its word "Word" (inactive, one text "Text")
// and its markers "Start" and "End".
#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/tween/animation_curve.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace game {
class CoinAnimation;
class MarkDisplayEffect;
class ProgressBar;
class ProgressBar2;
class WordFlowEffectManager;
}  // namespace game

namespace content::rewards {

inline constexpr std::string_view kStar = "Rewards/Star";
inline constexpr std::string_view kCoin = "Rewards/Coin";
inline constexpr std::string_view kWordGood = "Rewards/Word/Good";
inline constexpr std::string_view kWordGreat = "Rewards/Word/Great";
inline constexpr std::string_view kWordOops = "Rewards/Word/Oops";
inline constexpr std::string_view kWordPlain = "Rewards/Word/Plain";
inline constexpr std::string_view kWordUp2Down = "Rewards/Word/Up2Down";

// Slow off the root, fast into the counter: 0.3 at the start to 1.5 at the end.
platform::AnimationCurve CoinSpeedCurve();

// A word template `name`: a `WordFlowEffect` with its word "Word" (inactive, one text "Text" of
// `text` in `colour`) moving from the marker "Start" at `from` to "End" at `to`.
platform::GameObject* BuildWord(const std::string& name, const std::string& text,
                                platform::Color colour, platform::Vector2 from,
                                platform::Vector2 to);

// A `MarkDisplayEffect` "MarkDisplayEffect" under `canvas`, at its centre, with its markers
// "ScreenCenter", "Pos1" and "Pos2" and the star template.
game::MarkDisplayEffect* BuildMarkDisplayEffect(platform::Component* canvas);

// A coin counter "CoinCounter" at `pos`: a coin picture, the count text "Count" (with a
// `TextChangeAnim`, showing "0") and a `CoinAnimation` on the counter with the coin template.
game::CoinAnimation* BuildCoinCounter(platform::Component* canvas, platform::Vector2 pos);

// A `WordFlowEffectManager` "WordFlowEffectManager" under `canvas` with the word templates.
game::WordFlowEffectManager* BuildWordManager(platform::Component* canvas);

// The scene's shared bar "ProgressBar" at `pos` (`IsInstance`): a slider with its fill (and a
// `SliderFiller`), a `ViewItemDisplay` that scales it in and out, and a sparkle under it.
game::ProgressBar* BuildSharedBar(platform::Component* canvas, platform::Vector2 pos);

// A `ProgressBar2` "FillBar" at `pos` (not the shared bar): a horizontal image fill, a head that
// travels between the anchors "HeadStart" and "HeadEnd", a fading `ViewItemDisplay`.
game::ProgressBar2* BuildFillBar(platform::Component* canvas, platform::Vector2 pos);

}  // namespace content::rewards
