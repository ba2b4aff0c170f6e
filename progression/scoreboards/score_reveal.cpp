/*
 * Splits a score into three digits and lets each spin for its own time before a still picture
 * takes its place. `ScoreAnim` hands out digits and delays, and each item then stops itself
 * through a delayed call. The loop sound ends on a separate fixed timer, so a change of
 * `intervalTime` does not move it.
 */
#include "progression/scoreboards/score_reveal.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "presentation/tweens/picture_cycles.h"

namespace game {

REGISTER_COMPONENT(ScoreAnimItem, METHOD_NOARG(Play), METHOD(Stop))
REGISTER_COMPONENT(ScoreAnim, METHOD(Play), METHOD(Test), METHOD(Finish))

// -------------------------------------------------------------------------------- ScoreAnimItem

void ScoreAnimItem::Play(int endValue, float intervalTime) {
  if (frame) frame->gameObject()->SetActive(true);
  // No index equals -1, so this turns all still pictures off before the spin.
  ShowDigit(-1);
  if (frame) frame->Play();
  MySuperInvoke::Run(intervalTime, Action(this, [this, endValue] { Stop(endValue); }));
}

void ScoreAnimItem::Play() {
  if (frame) frame->Play();
}

void ScoreAnimItem::Stop(int endValue) {
  if (frame) {
    frame->Stop();
    frame->gameObject()->SetActive(false);
  }
  if (endValue < 0 || endValue >= static_cast<int>(displayArray.size()))
    platform::Log::Warning("ScoreAnimItem on '" + objectName() + "': no picture for digit " +
                           std::to_string(endValue));
  ShowDigit(endValue);
}

void ScoreAnimItem::ShowDigit(int digit) {
  for (int i = 0; i < static_cast<int>(displayArray.size()); ++i)
    if (platform::GameObject* picture = displayArray[i].get()) picture->SetActive(i == digit);
}

// ------------------------------------------------------------------------------------ ScoreAnim

void ScoreAnim::Play(int score) {
  // Higher digits are dropped and zeros are kept: 1047 gives 7, 4 and 0.
  if (item0) item0->Play(score % 10, intervalTime * 0.5f);
  if (item1) item1->Play(score / 10 % 10, intervalTime);
  if (item2) item2->Play(score / 100 % 10, intervalTime + 0.1f);
  MyPlaySound::Play(kLoopSound);
  MySuperInvoke::Run(kLoopTime, Action(this, [] { MyPlaySound::Stop(kLoopSound); }));
}

}  // namespace game
