// A stand-in advert manager for the layers below the host: it takes the advert seam's slot at
// its creation (foundation/services/ad_seam.h) and writes what it was asked into `calls`.
//
//   auto* ad = test_support::FakeAdManager::Install(game::AdSeam::ADType::Ambery);
//   ad->isSkipFirstNativeAD = true;
//   ...
//   EXPECT_EQ(ad->Count("IsNativeReady"), 1);
//   EXPECT_EQ(ad->calls.back(), "OnSceneLoadStart:Map");
//   game::AdSeam::StaticShowRewardVideo(onFinish, onClose);
//   ad->FinishVideo();                    // or CloseVideo(): the player closed it early
//   ad->isRewardStandBY = true;           // a video is loaded: AdSeam::IsRewardStandBY()
//   game::RewardBtnEvent::RefreshAll();   // reward offers decide again
//
// Without one (or once its object is destroyed) every static of the seam does nothing, which is
// the "no manager" case. The banner calls raise the same bus records as the real manager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/ad_seam.h"

namespace test_support {

class FakeAdManager : public game::AdSeam {
  COMPONENT(FakeAdManager, game::AdSeam)

 public:
  // Names of the calls: "IsNativeReady", "HideBanner", "ShowBanner", "showNative",
  // "closeNative", "showReview", "ShowRewardVideo", "OnSceneLoadStart:" + name,
  // "OnSceneLoadEnd".
  std::vector<std::string> calls;
  bool isNativeADShowing = false;

  // A new object "MyADManager" carrying a manager of that edition (kept across loads).
  static FakeAdManager* Install(ADType edition = ADType::Quillon);

  int Count(std::string_view call) const;

  // The pending video (the latest request): watched to the end (finish, then close) or closed
  // early (close only). False when no video waits.
  bool FinishVideo();
  bool CloseVideo();

  void IsNativeReady() override { calls.push_back("IsNativeReady"); }
  void HideBanner() override;
  void showNative() override;
  void closeNative() override;
  void showReview() override { calls.push_back("showReview"); }
  // With `IsHideAllAD` the reward comes at once, as with the real manager; otherwise the video
  // waits for FinishVideo or CloseVideo.
  void ShowRewardVideo(game::Action finishAction, game::Action closeAction) override;

 protected:
  void Awake() override { SetInstance(this); }
  void SceneLoadStart(std::string_view sceneName) override;
  void SceneLoadEnd() override { calls.push_back("OnSceneLoadEnd"); }
  void ShowBannerWhenAllowed() override;

 private:
  game::Action videoFinish_, videoClose_;
  bool videoPending_ = false;
};

}  // namespace test_support
