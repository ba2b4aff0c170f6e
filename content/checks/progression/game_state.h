// The game-state demo: one scene ("GameState") to try the central game state by hand
// (`bash scripts/run.sh --scene GameState`) and for its tests (tests/content/
// game_state_demo_test.cpp, tests/scenes/game_state_script_test.cpp).
//
// The scene carries its own kept game state (`CreateTotalGameManager`), the two coin counters at
// the top, a status panel (level, the three tasks, the unlock keys) and six buttons along the
// bottom:
//   Earn      +50 gold (reported to the coin tasks)
//   BuyHat    buys "Hat_1" at its table price, once
//   BuyCrown  buys "Crown_1" (3000): refused with the alert while the coins are short
//   Job       a finished job: the job tasks count and the level rises
//   Serve     six customers served
//   Save      writes the progress
// The first visit gives the player three tasks (jobs, gold, customers).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace content {

class GameStateDemo : public platform::Behaviour {
  COMPONENT(GameStateDemo, platform::Behaviour)
 public:
  static constexpr int kEarn = 50;
  static constexpr int kCustomers = 6;

  platform::Ref<platform::Text> status;
  int saves = 0;

  void Earn();
  void BuyHat() { Buy("Hat_1"); }
  void BuyCrown() { Buy("Crown_1"); }
  void Job();
  void Serve();
  void Save();
  // A purchase as every buyer makes it: the price from the table, the coin test, the refusal.
  void Buy(const std::string& item);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace content
