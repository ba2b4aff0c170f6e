// The check scene "ScoreboardCheck" for the scoreboards and counters, drawn with the game's
// pictures: a two-wheel board of text digits ("37"), two score bars with boards on their tops
// ("Bars": 56 against 80), a three-digit reveal ("Score": 100), a 3-2-1 count-in ("3-2-1"), a 10 s
// timer
// ("Timer") and a three-step counter on the shared bar ("+1"). The log says
// "ScoreboardCheck: the count-in finished" and "ScoreboardCheck: the timer ended".
//
//   bash scripts/run.sh --headless --scene ScoreboardCheck --input tests/data/scripts/scores.input
//     --frames 900 --screenshot 300:rolled.png --screenshot 900:done.png
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace content {

// Canvas units (the screen's centre is 0, 0; 1920 x 1080).
inline constexpr float kScoresButtonY = -470;
inline constexpr float kScoresButtonStep = 260;
// The buttons, left to right, at x = (i - 2.5) x step.
inline constexpr const char* kScoresButtons[] = {"37", "Bars", "Score", "3-2-1", "Timer", "+1"};
inline constexpr platform::Vector2 kScoresBoard{-700, 220};
inline constexpr platform::Vector2 kScoresBar1{-380, -320};  // the bars' feet
inline constexpr platform::Vector2 kScoresBar2{-170, -320};
inline constexpr float kScoresBlock = 50;  // a bar's growth per ten points
inline constexpr platform::Vector2 kScoresReveal{300, 250};
inline constexpr platform::Vector2 kScoresCountIn{230, -170};
inline constexpr platform::Vector2 kScoresTimer{720, 250};
inline constexpr platform::Vector2 kScoresStars{640, -170};
inline constexpr int kScoresStarSteps = 3;
inline constexpr const char* kScoresStarCounter = "Stars";
inline constexpr const char* kScoresCountInDone = "ScoreboardCheck: the count-in finished";
inline constexpr const char* kScoresTimerDone = "ScoreboardCheck: the timer ended";

void BuildScoreboardCheck();

// The scene's own steps: the "+1" counter and its label, and the finish lines in the log.
class ScoreboardCheckReport : public platform::Behaviour {
  COMPONENT(ScoreboardCheckReport, platform::Behaviour)
 public:
  platform::Ref<platform::Text> starsTxt;  // "Stars 1 / 3"

  void AddStar();
  void CountInDone();
  void TimerEnded();

 protected:
  void Start() override;

 private:
  void ShowStars(float fraction);
};

}  // namespace content
