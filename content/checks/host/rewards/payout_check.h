// The payout check: one scene ("PayoutCheck") that ends a customer job the way the food-truck
// level will, by hand (`bash scripts/run.sh --scene PayoutCheck`) and for its tests
// (tests/content/payout_check_test.cpp, tests/scenes/payout_check_run_test.cpp).
//
// On a 1920 x 1080 canvas: the kept game state (car 2, a fresh player at level 0), the gold
// counter, the demand box with a demand for car 2 scored 165 stars, the payout view, the star
// landing, the level-up and the victory view. 0.2 s after the start the payout plays (base 1000,
// rate 165: 1650 coins) and a star lands on the box. Its collect pays; the job then counts
// (`GameOver`), and when the level changed the level-up plays from the level before to the one
// after; the victory view shows at the end. The steps are logged as "PayoutCheck: " + what.
//
// "FailViewCheck" shows the other end of a job: the failure view, played in the first frame, with
// its next and restart buttons.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {
class FailView;
class JinBiJiaoFuAnim2;
class LevelUpAnim;
class StarDisplayAnim;
class VictoryView;
class XuQiuKuangCtrl;
}  // namespace game

namespace content {

class PayoutCheck : public platform::Behaviour {
  COMPONENT(PayoutCheck, platform::Behaviour)
 public:
  // The base amounts by car index, as the food-truck level pays them.
  static constexpr std::array<int, 4> kBase{500, 700, 1000, 1500};
  static constexpr int kStars = 165;
  static constexpr float kDeliverDelay = 0.2f;

  platform::Ref<game::XuQiuKuangCtrl> box;
  platform::Ref<game::JinBiJiaoFuAnim2> payout;
  platform::Ref<game::StarDisplayAnim> star;
  platform::Ref<game::LevelUpAnim> levelUp;
  platform::Ref<game::VictoryView> victory;

  // The delivery: the box's score, then the payout.
  void Deliver();

 protected:
  void Start() override;

 private:
  void Paid();
  void Victory();
};

// Plays `view` in its first frame.
class FailViewShow : public platform::Behaviour {
  COMPONENT(FailViewShow, platform::Behaviour)
 public:
  platform::Ref<game::FailView> view;

 protected:
  void Start() override;
};

}  // namespace content
