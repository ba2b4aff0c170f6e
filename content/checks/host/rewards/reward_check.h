// The scene "RewardCheck": a rewarded-video offer against the host, played by hand
// (`bash scripts/run.sh --scene RewardCheck`) and by its input script
// (tests/data/scripts/reward.input).
//
// On a 1920 x 1080 canvas: the advert manager of the runner's edition, the offer button "Watch a
// video" with its count of videos watched to the end, the notice that no video is ready
// (`MissRewardView`), the waiting overlay, the list of host calls and replies, and a
// `MyInterADShow` asking for the scene's opening interstitial.
//
// In Quillon the first tap finds no video loaded: the notice shows and the host is asked to load
// one. A tap after closing the notice plays it; the desktop host ends it after 1 s and the count
// goes up.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace content {

// The offer: `Ask` requests a video; its finish counts, its close only logs.
class RewardOffer : public platform::Behaviour {
  COMPONENT(RewardOffer, platform::Behaviour)

 public:
  platform::Ref<platform::Text> countText;
  int shown = 0;

  void Ask();
  void Grant();
  void Closed();
};

}  // namespace content
