// Rewarded videos around the advert manager: the notice that no video is ready, and the scene
// component that opens a scene with an interstitial. The manager's own side (the request, the
// four host callbacks, the review prompt) is in host/adverts/ad_manager.h and reward_video.cpp.
//
//   AdSeam::StaticShowRewardVideo({this, &Shop::Grant}, {this, &Shop::Closed});
//
// A request the edition cannot serve shows `MissRewardView` and asks the host to load a video;
// one it can serve keeps the two actions until the host reports the video's end
// ("RewardFinish": finish, then close; "RewardClose": close only). Each report uses the pair
// up, so a repeated one grants nothing, and an action whose owner is gone is dropped.
#pragma once

#include "foundation/services/singleton.h"
#include "platform/core/component.h"

namespace game {

class ViewItemDisplay;

// "No video is ready yet": a per-scene view (the scene's, or a bare one made on demand), shown
// and hidden at once through a `ViewItemDisplay` on its object, added when missing. The first
// button among its children closes it.
class MissRewardView : public Singleton<MissRewardView> {
  COMPONENT(MissRewardView, Singleton<MissRewardView>)

 public:
  void Show();
  void Hide();
  void HideImmediately();

 protected:
  void Start() override;

 private:
  ViewItemDisplay* Display();
};

// Asks for an interstitial when its scene opens (outside Fenwick and Lunet), at most once per
// 8 s of game time in one scene: the first of the three flags that is on picks the network.
class MyInterADShow : public platform::Behaviour {
  COMPONENT(MyInterADShow, platform::Behaviour)

 public:
  bool IsAutoShowGGInter = true;
  bool IsAutoShowCBInter = false;
  bool IsAutoShowJuHeInter = false;

  // Nothing without a manager, or within 8 s of the last request of this scene.
  void ShowAD();

 protected:
  void Awake() override;
};

}  // namespace game
