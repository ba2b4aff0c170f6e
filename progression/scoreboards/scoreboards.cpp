/*
 * Rolls strips of digit pictures step by step and raises score bars at the same pace. A step
 * updates the wheel's counts, moves the strip to match, and at the end of the move either stops or
 * starts the next step with the due time carried on. A board gives its two wheels their targets; a
 * bar starts its board, its rise and its blocks from one time per point, then adds itself to the
 * group's count. The group links itself to its bars on its first frame, and a bar without that
 * link skips the count.
 */
#include "progression/scoreboards/scoreboards.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(ScoreboardItem, METHOD(ToNum), METHOD_OVERLOAD(ToTotalNum, int), METHOD(LoopRun),
                   METHOD(Test), METHOD(ToNext), METHOD(ToPrevious), METHOD(CheckIsEnd))
REGISTER_COMPONENT(Scoreboard, METHOD(ToNum), METHOD(SetSpentTimeWith1Num))
REGISTER_COMPONENT(ScoreboardHistogram, METHOD(ShowItem), METHOD(ShowRanking), METHOD(End))
REGISTER_COMPONENT(ScoreboardHistogramGroup, METHOD(ChildEnd), METHOD(End), METHOD(FunTest))

// ------------------------------------------------------------------------------- ScoreboardItem

void ScoreboardItem::Start() { childCount = contentRect ? contentRect->childCount() : 0; }

// `childCount` stays 0 until `Start`, so a step asked for earlier is refused here. The wrapping
// below relies on at least one picture.
bool ScoreboardItem::HasStrip() {
  if (contentRect && childCount > 0) return true;
  Log::Warning("ScoreboardItem on '" + objectName() + "': no digit pictures on its strip; no step");
  return false;
}

void ScoreboardItem::ToNum(int value) {
  endValue = value;
  if (value >= childCount && childCount > 0)
    Log::Warning("ScoreboardItem on '" + objectName() + "': digit " + std::to_string(value) +
                 " is not on its strip of " + std::to_string(childCount) +
                 " pictures; it rolls without end");
  // Steps before any test, so asking for the digit already in view makes a full turn: with 11
  // pictures, 6 rolls on through the wrap and back to 6.
  Step();
}

void ScoreboardItem::ToTotalNum(int toValue, int fromValue) {
  endTotalValue = toValue;
  currentValue = currentTotalValue = fromValue;
  // Stepping first and testing after would pass a count that starts at its target for good.
  if (toValue == fromValue) return;
  Step();
}

void ScoreboardItem::Step(double due) {
  if (forwardMovement)
    StepUp(due);
  else
    StepDown(due);
}

void ScoreboardItem::Step() { Step(Now() + spentTimeWith1Num); }
void ScoreboardItem::ToNext() { StepUp(Now() + spentTimeWith1Num); }
void ScoreboardItem::ToPrevious() { StepDown(Now() + spentTimeWith1Num); }

void ScoreboardItem::StepUp(double due) {
  if (!HasStrip()) return;
  // At (or, after an odd start value, past) the last picture: the first, which it repeats.
  if (currentValue + 1 >= childCount) {
    // With 11 pictures, a wheel at 10 is put at 0 and then moves to 1. `currentTotalValue` is left
    // alone by the wrap, which is how a strip of ten digits can count to 37.
    currentValue = 0;
    PutStrip();
  }
  ++currentValue;
  ++currentTotalValue;
  MoveStrip(due);
}

void ScoreboardItem::StepDown(double due) {
  if (!HasStrip()) return;
  if (currentValue <= 0) {
    // The mirror case: from 0 the strip is put at picture 10, which looks the same, and then moves
    // to 9.
    currentValue = childCount - 1;
    PutStrip();
  }
  --currentValue;
  --currentTotalValue;
  MoveStrip(due);
}

float ScoreboardItem::StripY() const { return numHeight * static_cast<float>(currentValue); }

void ScoreboardItem::PutStrip() {
  platform::Vector3 at = contentRect->localPosition();
  at.y = StripY();
  contentRect->SetLocalPosition(at);
}

double ScoreboardItem::Now() { return platform::Time::timeAsDouble(); }

void ScoreboardItem::MoveStrip(double due) {
  // A step ends at the first frame at or after its time, up to a frame late: the next step is
  // shortened by that much, so a roll of many steps still ends on time.
  const auto duration = static_cast<float>(std::max(0.0, due - Now()));
  // A step due at 2.0 s that ends in a frame at 2.03 s makes the next one due at 2.1 s, so it
  // lasts 0.07 s. Counting from `Now()` instead would add up the lateness of each step. A frame
  // longer than a step gives a duration of 0, not a negative one.
  platform::Tweens::LocalMoveY(contentRect.get(), StripY(), duration)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this, due] { Continue(due + spentTimeWith1Num); }, this);
}

bool ScoreboardItem::AtEnd() const {
  // The tests for `>= 0` matter when rolling down: the count can itself reach -1, which would
  // otherwise match the "none" target and stop the wheel.
  const bool atValue = endValue >= 0 && currentValue == endValue;
  const bool atTotal = endTotalValue >= 0 && currentTotalValue == endTotalValue;
  return atValue || atTotal;
}

// Starts a fresh clock from now, while a running chain goes through `Continue` with its own due
// time.
void ScoreboardItem::CheckIsEnd() { Continue(Now() + spentTimeWith1Num); }

void ScoreboardItem::Continue(double nextDue) {
  if (!AtEnd()) Step(nextDue);
}

// ----------------------------------------------------------------------------------- Scoreboard

void Scoreboard::SetSpentTimeWith1Num(float newValue) {
  spentTimeWith1Num = newValue;
  if (scoreboardItem0) scoreboardItem0->spentTimeWith1Num = newValue;
  if (scoreboardItem1) scoreboardItem1->spentTimeWith1Num = 10 * newValue;
}

void Scoreboard::ToNum(int newValue) {
  if (newValue < 0) {
    // A negative target is "none" to a wheel: the units would roll for ever.
    Log::Warning("Scoreboard on '" + objectName() + "': cannot show " + std::to_string(newValue));
    return;
  }
  // The units wheel gets the whole number, not its last digit: at 0.1 s per point, 37 takes it
  // round three times and on to 7 in 3.7 s. The tens wheel gets 37 / 10 = 3 and ends after 3 s.
  if (scoreboardItem0) scoreboardItem0->ToTotalNum(newValue, 0);
  if (scoreboardItem1) scoreboardItem1->ToTotalNum(newValue / 10, 0);
}

// -------------------------------------------------------------------------- ScoreboardHistogram

void ScoreboardHistogram::Start() {
  if (scoreboard) scoreboard->SetSpentTimeWith1Num(spentTimeWith1Num);
}

void ScoreboardHistogram::ToNum(int newValue, int newRanking) {
  if (scoreboard) scoreboard->ToNum(newValue);
  // Whole tens only: 56 gives 5, so with the default sizes the top rises 5 x 25 = 125 in 5.6 s,
  // blocks are due at 0, 1, 2, 3 and 4 s, and the ranking step at 5.6 s.
  const int tens = newValue / 10;
  const float riseTime = spentTimeWith1Num * static_cast<float>(newValue);
  if (header)
    platform::Tweens::AnchorPos(
        header.get(), {startPos.x, startPos.y + itemHeight * static_cast<float>(tens)}, riseTime)
        .SetEase(platform::Ease::Linear);
  for (int i = 0; i < tens; ++i) Invoke("ShowItem", spentTimeWith1Num * 10 * static_cast<float>(i));
  ranking = newRanking;
  Invoke("ShowRanking", riseTime);
}

void ScoreboardHistogram::ShowItem() {
  // A call by name carries no argument, so `showItemIndex` tells which block is next. An empty
  // slot still moves it on, keeping later blocks on time.
  if (showItemIndex >= static_cast<int>(items.size())) return;
  if (platform::GameObject* block = items[showItemIndex].get()) block->SetActive(true);
  ++showItemIndex;
}

void ScoreboardHistogram::ShowRanking() {
  if (ranking >= 1 && ranking <= static_cast<int>(rankingItems.size())) End();
}

void ScoreboardHistogram::End() {
  if (scoreboardParent) ++scoreboardParent->endCount;
}

// --------------------------------------------------------------------- ScoreboardHistogramGroup

void ScoreboardHistogramGroup::Start() {
  if (scoreboardHistogram1) scoreboardHistogram1->scoreboardParent = this;
  if (scoreboardHistogram2) scoreboardHistogram2->scoreboardParent = this;
}

void ScoreboardHistogramGroup::ToNum(int value1, int value2) {
  // Reset before the bars start, since each raises it when its ranking step ends.
  endCount = 0;
  const bool firstWins = value2 < value1;
  if (scoreboardHistogram1) scoreboardHistogram1->ToNum(value1, firstWins ? 1 : 2);
  if (scoreboardHistogram2) scoreboardHistogram2->ToNum(value2, firstWins ? 2 : 1);
}

}  // namespace game
