// The end-of-job views as scene content, drawn: the coin payout with its double offer,
// the level-up, the star landing and the victory and failure views.
//
//   game::JinBiJiaoFuAnim2* payout = content::payout::BuildPayoutView(canvas);
//   game::LevelUpAnim* levelUp = content::payout::BuildLevelUpView(canvas);
//   game::VictoryView* victory = content::payout::BuildVictoryView(canvas);
//
// - Payout "Payout": a panel (scaled in and out) with the base "Base", the rate pack "Rate" (a
//   star and "RateText", off until the stars land), the result "Result" (with its number roll),
//   "Collect" (off until offered) and "Double"; the double offer "DoubleOffer" (its own panel,
//   hidden at start) with the single and double amounts, "Video" and "Close".
// - Level-up "LevelUp": a dim cover "Dim", the corner badge "Corner" (top left, always shown)
//   and the centre badge "Centre", each holding the badges "Lv1".."Lv5" for levels 0 to 4.
// - Star landing "StarEffect": the star, its start and end markers and a sparkle.
// - End views "Victory" and "Fail": a title group, a group with the buttons ("ButtonNext",
//   and "ButtonRestart" for the failure view) and two celebration objects with particle
//   systems ("Confetti", "Sparkle"); the victory's card holds three stars, the coins and the
//   level badge (the player's level on it), the failure's a round try-again arrow.
// Build them after what they should cover.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Component;
class Text;
}  // namespace platform

namespace game {
class FailView;
class JinBiJiaoFuAnim2;
class LevelUpAnim;
class StarDisplayAnim;
class VictoryView;
}  // namespace game

namespace content::payout {

// Keeps `text` at the player's level ("Lv 2", as the hub's level button says) while it shows.
class LevelText : public platform::Behaviour {
  COMPONENT(LevelText, platform::Behaviour)
 public:
  platform::Ref<platform::Text> text;

 protected:
  void Update() override;
};

game::JinBiJiaoFuAnim2* BuildPayoutView(platform::Component* canvas);
game::LevelUpAnim* BuildLevelUpView(platform::Component* canvas);
// The star flies from `from` to `to` (canvas positions).
game::StarDisplayAnim* BuildStarEffect(platform::Component* canvas, platform::Vector2 from,
                                       platform::Vector2 to);
game::VictoryView* BuildVictoryView(platform::Component* canvas);
game::FailView* BuildFailView(platform::Component* canvas);

}  // namespace content::payout
