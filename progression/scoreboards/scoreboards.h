// Rolling digit wheels and the score bars built on them, started by scene content (a button, an
// event, a message by name):
//
//   board->ToNum(37);          // units roll 37 steps of 0.1 s, tens 3 steps of 1 s: "37"
//   group->ToNum(56, 80);      // two bars rise, each with its own board; bar 2 ranks first
//
// `ScoreboardItem` is one wheel: a strip `contentRect` whose child k stands at local height
// -`numHeight` x k, so that the strip at local y `numHeight` x k shows child k in its window (the
// strip's parent, masked). The last child repeats the first: stepping past it puts the strip back
// at 0 at once, so the wheel wraps without a jump the eye can see. A step is a linear move of
// one digit in `spentTimeWith1Num`; at its end the wheel tests whether to stop, and steps again.
// A chain of steps keeps its own clock: n steps end n step times after the first began, whatever
// the frame times.
// - `ToNum(v)`: rolls until digit v is in view (negative: never; `LoopRun`).
// - `ToTotalNum(to, from)`: counts from `from` (the strip is not moved there) and rolls until the
//   count reaches `to` (negative: never). A count already at its target takes no step.
// A call while the wheel rolls starts a second chain of steps on the same strip beside the first;
// each chain stops when its own test holds.
//
// `Scoreboard` is a units and a tens wheel: the tens step takes ten times as long, so both end
// together at a multiple of ten. `ScoreboardHistogram` raises its bar top (`header`) beside its
// board, one block per ten points, and reports to its `ScoreboardHistogramGroup` when its ranking
// step ran; the group compares two bars.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class RectTransform;
}

namespace game {

class ScoreboardItem : public platform::Behaviour {
  COMPONENT(ScoreboardItem, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> contentRect;  // the strip of digit pictures
  float spentTimeWith1Num = 0.1f;                      // seconds per step
  float numHeight = 55;                                // canvas units per digit
  bool forwardMovement = true;                         // true: up the strip
  int childCount = 0;         // the strip's pictures, counted before the first frame
  int currentValue = 0;       // the picture in view
  int currentTotalValue = 0;  // steps counted from the start value
  int endValue = -1;          // the picture to stop on; negative: none
  int endTotalValue = -1;     // the count to stop at; negative: none

  void ToNum(int value);
  void ToTotalNum(int newValue) { ToTotalNum(newValue, 0); }
  void ToTotalNum(int toValue, int fromValue);
  void LoopRun() { ToNum(-1); }
  void Test() { ToNum(6); }
  // One step up (down) the strip, wrapping at the last (first) picture; then `CheckIsEnd`.
  void ToNext();
  void ToPrevious();
  // Stops when a target is met, else one more step in the wheel's direction.
  void CheckIsEnd();

 protected:
  void Start() override;

 private:
  // A step due to end at game time `due` (a chain's steps keep to its own clock).
  void Step(double due);
  void Step();  // due one step's time from now
  void StepUp(double due);
  void StepDown(double due);
  void Continue(double nextDue);  // the stop test of a chain
  bool AtEnd() const;
  bool HasStrip();
  float StripY() const;        // the strip's height with `currentValue` in view
  void PutStrip();             // there at once
  void MoveStrip(double due);  // there by `due`, then the stop test
  static double Now();
};

class Scoreboard : public platform::Behaviour {
  COMPONENT(Scoreboard, platform::Behaviour)
 public:
  platform::Ref<ScoreboardItem> scoreboardItem0;  // units
  platform::Ref<ScoreboardItem> scoreboardItem1;  // tens
  float spentTimeWith1Num = 0.1f;                 // seconds per point

  // Both wheels roll from 0 to `newValue` (0 .. 99 shows; a negative value is refused).
  void ToNum(int newValue);
  // Units step `newValue`, tens step ten times that; kept in `spentTimeWith1Num` as well, so a
  // later first frame of this board applies the same time again.
  void SetSpentTimeWith1Num(float newValue);

 protected:
  void Start() override { SetSpentTimeWith1Num(spentTimeWith1Num); }
};

class ScoreboardHistogramGroup;

class ScoreboardHistogram : public platform::Behaviour {
  COMPONENT(ScoreboardHistogram, platform::Behaviour)
 public:
  platform::Ref<Scoreboard> scoreboard;
  float itemHeight = 25;                                   // the bar's growth per ten points
  platform::Vector2 startPos;                              // the bar top's anchored start position
  platform::Ref<platform::RectTransform> header;           // the bar top that rises
  std::vector<platform::Ref<platform::GameObject>> items;  // one block per ten points
  int showItemIndex = 0;                                   // the next block
  std::vector<platform::Ref<platform::GameObject>> rankingItems;  // one per rank
  float spentTimeWith1Num = 0.1f;                                 // seconds per point
  int ranking = 0;                                                // 1 the winner, 2 the other
  platform::Ref<ScoreboardHistogramGroup> scoreboardParent;

  // The board rolls to `newValue`, the bar top rises to `newValue` / 10 blocks' height in
  // `spentTimeWith1Num` x `newValue`, a block shows every ten points' time ("ShowItem" by name)
  // and the ranking step ("ShowRanking" by name) runs when the rise ends.
  void ToNum(int newValue, int newRanking);
  void ShowItem();
  void ShowRanking();
  void End();

 protected:
  void Start() override;
};

class ScoreboardHistogramGroup : public platform::Behaviour {
  COMPONENT(ScoreboardHistogramGroup, platform::Behaviour)
 public:
  platform::Ref<ScoreboardHistogram> scoreboardHistogram1;
  platform::Ref<ScoreboardHistogram> scoreboardHistogram2;
  int endCount = 0;  // bars whose ranking step ran

  // The higher value ranks 1; a tie ranks bar 2 first. Starts the count of finished bars anew.
  void ToNum(int value1, int value2);
  void ChildEnd() { ++endCount; }
  void End() {}
  void FunTest() { ToNum(56, 80); }

 protected:
  void Start() override;
};

}  // namespace game
