/*
 * Plays a timed script in which a score counts towards targets while the player's row swaps its
 * way up the ranking. `Play` and `Play2` schedule all their steps at once; a step only sets a new
 * target or starts a swap, and `Update` moves the shown score. A count is running exactly while
 * `score` differs from `scoreNew`. The script ends in `Celebrate`, which stops the particles after
 * a while and raises `finEvent`.
 */
#include "progression/rewards/report_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/graphics/text.h"

namespace game {

REGISTER_COMPONENT(ChengJiDanCtrl, METHOD(Play), METHOD(Play2), METHOD(Test), METHOD(Finish))

namespace {
constexpr const char* kCountSound = "dianji";
}

void ChengJiDanCtrl::Start() {
  WriteScore();
  // Equal values mean no count is running. With the defaults of 1000 and 0, `Update` would
  // otherwise jump the score to 0.
  scoreNew = score;
  for (const auto& effect : liZiArray)
    if (effect) effect->gameObject()->SetActive(false);
}

void ChengJiDanCtrl::Update() {
  // The difference is tested first, so the limiter is asked only during a count.
  if (score == scoreNew || !LimitExec::Instance()->IsUsable("NumChange", kNumChange, this)) return;
  if (scoreChangeSpendTime <= 0) {
    score = scoreNew;
  } else {
    const double t = (platform::Time::time() - scoreChangeStartTime) / scoreChangeSpendTime;
    // Halves to even: the default rounding mode of lrint.
    const long value = std::lrint(scoreStart + t * (double(scoreNew) - scoreStart));
    const bool up = scoreNew >= scoreStart;
    // The clamp depends on the direction. Counting 1100 to 1250 over 1.5 s gives 1175 after 0.75
    // s; at 1.53 s the formula gives 1253, so the score lands on 1250 and the count ends.
    score = (up ? value >= scoreNew : value <= scoreNew) ? scoreNew : static_cast<int>(value);
  }
  WriteScore();
  if (LimitExec::Instance()->IsUsable("NumChangeSound", kNumSound, this))
    MyPlaySound::Play(kCountSound);
}

void ChengJiDanCtrl::WriteScore() {
  if (scoreTxt) scoreTxt->SetText(std::to_string(score));
}

void ChengJiDanCtrl::ScoreChange(int value, float changeTime) {
  // Starts from the number shown, so a new count that interrupts a running one goes on without a
  // jump.
  scoreStart = score;
  scoreNew = value;
  scoreChangeStartTime = platform::Time::time();
  scoreChangeSpendTime = changeTime;
}

void ChengJiDanCtrl::ChangePos(int itemIndex1, int itemIndex2) {
  const int rows = static_cast<int>(items.size());
  if (itemIndex1 < 0 || itemIndex2 < 0 || itemIndex1 >= rows || itemIndex2 >= rows ||
      !items[itemIndex1] || !items[itemIndex2]) {
    platform::Log::Warning("ChengJiDanCtrl on '" + objectName() + "': no rows " +
                           std::to_string(itemIndex1) + " and " + std::to_string(itemIndex2));
    return;
  }
  // The rank texts are swapped because each travels with its row: if row 5 reads "6" and row 4
  // reads "5", the player's row takes "5" along to the higher place. Missing texts do not stop the
  // move.
  if (itemIndex1 < static_cast<int>(Rankings.size()) &&
      itemIndex2 < static_cast<int>(Rankings.size()) && Rankings[itemIndex1] &&
      Rankings[itemIndex2]) {
    const std::string first = Rankings[itemIndex1]->text();
    Rankings[itemIndex1]->SetText(Rankings[itemIndex2]->text());
    Rankings[itemIndex2]->SetText(first);
  }
  platform::Transform* a = items[itemIndex1].get();
  platform::Transform* b = items[itemIndex2].get();
  // Both positions are read before either tween starts, as each is the other's target. A swap must
  // end before the next one reads them, so `kSwapTime` has to stay below `kStep`.
  const platform::Vector3 at = a->localPosition(), bt = b->localPosition();
  platform::Tweens::LocalMove(a, bt, kSwapTime);
  platform::Tweens::LocalMove(b, at, kSwapTime);
}

void ChengJiDanCtrl::Step(float at, int row, int value) {
  MySuperInvoke::Run(at, {this, [this, row, value] {
                            // A negative row or value skips that half of the step; a value of 0 is
                            // a real target.
                            if (row >= 0) ChangePos(kPlayerRow, row);
                            if (value >= 0) ScoreChange(value, kStep);
                          }});
}

void ChengJiDanCtrl::Play() {
  // The steps fall at 0, 1.5, 3, 4.5, 6 and 7.5 s. The array order never changes, so the player
  // stays `kPlayerRow` and the partner is the next original row up, from 4 to 0.
  Step(0, -1, 1100);
  Step(kStep, 4, 1250);
  Step(2 * kStep, 3, 1500);
  Step(3 * kStep, 2, 1650);
  Step(4 * kStep, 1, 1850);
  Step(5 * kStep, 0, -1);
  MySuperInvoke::Run(8, {this, &ChengJiDanCtrl::Celebrate});
}

void ChengJiDanCtrl::Play2() {
  Step(0, -1, 1100);
  Step(kStep, 4, 1250);
  Step(2 * kStep, 3, 1500);
  Step(3 * kStep, 2, -1);
  MySuperInvoke::Run(5, {this, &ChengJiDanCtrl::Celebrate});
}

void ChengJiDanCtrl::Test() {
  MySuperInvoke::Run(0, {this, [this] { ScoreChange(1300, 2); }});
  // The swap starts as the 2 s count ends. No celebration is scheduled, so `finEvent` is not
  // raised.
  Step(2, 4, -1);
}

void ChengJiDanCtrl::Celebrate() {
  for (const auto& effect : liZiArray)
    if (effect) {
      // `Start` switched these objects off, so they are activated before playing.
      effect->gameObject()->SetActive(true);
      effect->Play();
    }
  MyPlaySound::SmallSuccess();
  MySuperInvoke::Run(kCelebration, {this, [this] {
                                      for (const auto& effect : liZiArray)
                                        if (effect) effect->Stop();
                                      Finish();
                                    }});
}

}  // namespace game
