// Scene-building blocks for rewarded videos (host/reward_video.h), with placeholder art:
//
//   rewardkit::MissRewardNotice(canvas);   // the "no video yet" notice (MissRewardView)
//
// The overlay template of reward locks, "RewardAdBtnPrefab" (host/reward_locks.h), is declared
// here: a dim cover with a button, its first child "Mark" the video mark (a play sign on a disc).
//
// Call them inside a scene build: the displays take their resting values when it ends.
#pragma once

#include "platform/base/math.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace game {
class MissRewardView;
}  // namespace game

namespace content::rewardkit {

// The notice "MissRewardView": an 820 x 320 card centred at `pos` with a text and the close
// button "ButtonClose" 95 units below its centre (the first button under it), hidden at start by
// its `ViewItemDisplay`.
game::MissRewardView* MissRewardNotice(platform::Canvas* canvas, platform::Vector2 pos = {0, 40});

}  // namespace content::rewardkit
