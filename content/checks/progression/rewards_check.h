// The rewards check: one scene ("RewardsCheck") for the achievements panel, by hand
// (`bash scripts/run.sh --scene RewardsCheck`) and for its tests (tests/progression/
// achievements_test.cpp covers the panel on its own; tests/scenes/rewards_check_run_test.cpp plays
// the scene).
//
// On a 1920 x 1080 canvas: the kept game state, the gold counter, the coin flight, the test
// button "Test" (level 0 passed with 3 stars, then the scene again, so the finished achievements
// show), the button "Achievements" with the new-achievement mark "New", and the panel: a dark
// background view and the list view "Achievements" of the table's entries (template
// "ChengJiuItem": title, reward "Reward" with its "x" + coins, the claim button "Claim" and the
// grey cover "Grey") with its close button; at the left the report card "ReportCard" (six rows,
// the player's "You" in green at the bottom) and its play button "Card".
#pragma once

#include "platform/core/component.h"

namespace content {

// The test button's action: level 0 passed with 3 stars, then the scene again.
class RewardsCheck : public platform::Behaviour {
  COMPONENT(RewardsCheck, platform::Behaviour)
 public:
  void FinishLevel();
};

}  // namespace content
