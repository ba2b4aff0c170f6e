/*
 * Assembles the till game and its helpers on one canvas and wires it at both ends: a `MyGameStart`
 * on the till's own object carries the "Play" message that begins the game, and the till's
 * `finEvent` sends "Victory" to the view.
 */
#include "content/checks/levels/food_truck/till_check.h"

#include "content/kits/levels/till_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/payout_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/ui/canvas/canvas.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"

namespace content {

void BuildTillCheck() {
  game::CreateTotalGameManager();
  platform::Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  game::ShouKuanGame* till = till::BuildTillStage(canvas);
  coins::BuildGoldCounter(canvas, kTillCoins, true);
  rewards::BuildWordManager(canvas);  // the counter's floating words
  game::VictoryView* victory = payout::BuildVictoryView(canvas);
  // The view's method is given as a string, so renaming it means changing this line too; the
  // compiler will not point it out.
  till->finEvent.AddSceneListener(victory, "Victory");
  auto* start = till->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(till->gameObject(), "Play", "ShouKuanGame", {});
}

}  // namespace content

CONTENT_SCENE("TillCheck", content::order::kDemo, content::BuildTillCheck);
