// Scene-building blocks for rewarded videos (host/rewards/reward_video.h), drawn with the game's
// pictures:
//
//   rewardkit::MissRewardNotice(canvas);   // the "no video yet" notice (MissRewardView)
//   rewardkit::AddCoinPrompt(canvas, moreCoinsButton);   // 1000 coins for a video
//   rewardkit::AdAlertPrompt(canvas, "A video for a surprise?");   // raises finEvent
//
// The overlay template of reward locks, "RewardAdBtnPrefab" (host/rewards/reward_locks.h), is
// declared here: a dim cover with a button, its first child "Mark" the video mark (a play sign on a
// disc).
//
// Call them inside a scene build: the displays take their resting values when it ends.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"

namespace platform {
class Button;
class Canvas;
class Sprite;
}  // namespace platform

namespace game {
class ADAlert;
class AddGoldCoinAlert;
class MissRewardView;
}  // namespace game

namespace content::rewardkit {

// The notice "MissRewardView": an 820 x 320 card centred at `pos` with a text and the close
// button "ButtonClose" 95 units below its centre (the first button under it), hidden at start by
// its `ViewItemDisplay`.
game::MissRewardView* MissRewardNotice(platform::Canvas* canvas, platform::Vector2 pos = {0, 40});

// The video prompts: a 760 x 400 card "name" in the middle of `canvas` with the title, the OK
// button "ButtonWatch" (green, left) and the close button "ButtonClose" (right), scaled in and
// out by its `ViewItemDisplay` (hidden at start); `show`, when given, opens it. Build them last:
// they draw over what was built before.
game::ADAlert* AdAlertPrompt(platform::Canvas* canvas, const std::string& title,
                             platform::Button* show = nullptr);
game::AddGoldCoinAlert* AddCoinPrompt(platform::Canvas* canvas, platform::Button* show = nullptr);

// The video mark: a white play sign on a red disc ("ui/video_mark" at 90 x 90; a 48 x 48 drawn
// one where the picture is missing).
std::shared_ptr<platform::Sprite> VideoMarkSprite();

}  // namespace content::rewardkit
