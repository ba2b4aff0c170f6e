/*
 * Logs each advert request before acting on it, so a request that IsHideAllAD suppresses still
 * shows up in `calls`. Banner calls that go through continue to the event bus, while a reward
 * request parks its two callbacks behind a pending flag. The test then ends that video through
 * FinishVideo or CloseVideo.
 */
#include "tests/support/game/fake_ad_manager.h"

#include <algorithm>

#include "platform/core/world.h"

namespace test_support {

REGISTER_COMPONENT(FakeAdManager)

FakeAdManager* FakeAdManager::Install(ADType edition) {
  auto* go = platform::GameObject::Create("MyADManager");
  platform::DontDestroyOnLoad(go);
  go->SetActive(false);  // the edition is set before Awake takes the slot
  auto* ad = go->AddComponent<FakeAdManager>();
  ad->aDType = edition;
  go->SetActive(true);
  return ad;
}

int FakeAdManager::Count(std::string_view call) const {
  // Matches whole entries: a load of "Map" counts under "OnSceneLoadStart:Map", not under the bare
  // prefix.
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeAdManager::HideBanner() {
  calls.push_back("HideBanner");
  game::MyADEvent::HideBanner();
  game::MyADEvent::UpdateHeight();
}

void FakeAdManager::ShowBannerWhenAllowed() {
  calls.push_back("ShowBanner");
  if (IsHideAllAD) return;
  game::MyADEvent::ShowBanner();
  game::MyADEvent::UpdateHeight();
}

void FakeAdManager::showNative() {
  calls.push_back("showNative");
  if (IsHideAllAD) return;
  isNativeADShowing = true;
  // Showing uses up the ready flag, and closeNative does not set it back.
  isNativeADReady = false;
}

void FakeAdManager::closeNative() {
  calls.push_back("closeNative");
  isNativeADShowing = false;
}

void FakeAdManager::ShowRewardVideo(game::Action finishAction, game::Action closeAction) {
  calls.push_back("ShowRewardVideo");
  // This path drops closeAction and leaves nothing new pending.
  if (IsHideAllAD) {
    if (finishAction) finishAction();
    return;
  }
  // A second request replaces a waiting one, whose callbacks then never run.
  videoFinish_ = std::move(finishAction);
  videoClose_ = std::move(closeAction);
  videoPending_ = true;
}

bool FakeAdManager::FinishVideo() {
  if (!videoPending_) return false;
  videoPending_ = false;
  if (videoFinish_) videoFinish_();
  if (videoClose_) videoClose_();
  return true;
}

bool FakeAdManager::CloseVideo() {
  if (!videoPending_) return false;
  videoPending_ = false;
  if (videoClose_) videoClose_();
  return true;
}

void FakeAdManager::SceneLoadStart(std::string_view sceneName) {
  calls.push_back("OnSceneLoadStart:" + std::string(sceneName));
}

}  // namespace test_support
