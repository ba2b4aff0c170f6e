// The scene "RewardLockCheck": reward locks on a list and on dress-up items, played by hand
// (`bash scripts/run.sh --scene RewardLockCheck --edition=AmberyHaiWai`) and by its input script
// (tests/data/scripts/locks.input).
//
// On a 1920 x 1080 canvas: the advert manager of the runner's edition, the kept game state, the
// particle spawner, and
//   - the list "List": four entries "Entry1".."Entry4" (DataInt intValue1 1 to 4), each with a
//     `RewardBtn` that the list stand-in (`LockListInit`) sends "Init" in its first frame, so the
//     odd entries lock;
//   - the typed pair "Hat|Red" and "Hat|Blue" (`DressUpDataItem` + `RewardBtn`): finishing one
//     frees both for the moment;
//   - "Hat|Gold" with the lasting kind (`RewardBtnWithTGM`), locked only in Quillon and Tovarin
//     (or with the game state's `isTest`);
//   - the gold counter (top left), "More coins" opening the add-coin prompt
//     (`AddGoldCoinAlert`, 1000 coins for a video), the video mark "VideoMark" shown by a
//     `RewardBtnDisplay` and the button "ButtonVideo" greyed out by a `RewardBtnEnable`, and a
//     `RewardBtnFinishTest` logging every reward event;
//   - the no-video notice and the waiting overlay over everything.
// A tap on a lock or on the prompt's "Watch" asks for a video; the desktop host finishes it
// after 1 s and the lock goes, or the coins come.
#pragma once

#include "platform/core/component.h"

namespace content {

// Stands for a list builder: in its first frame it sends "Init" to each child.
class LockListInit : public platform::Behaviour {
  COMPONENT(LockListInit, platform::Behaviour)

 protected:
  void Start() override;
};

}  // namespace content
