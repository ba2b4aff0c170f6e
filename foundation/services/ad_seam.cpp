/*
 * Passes the lower layers' advert requests to the manager in a single slot, and carries advert and
 * reward events over the bus. The manager statics read the slot at the time of the call and answer
 * false or do nothing when it is empty. Reward events are written into one record per world and
 * published as copies. The banner manager turns show and hide events into a flag and combines it
 * with a height it accepts once.
 */
#include "foundation/services/ad_seam.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/event/event_bus.h"

namespace game {

REGISTER_COMPONENT(AdSeam)
REGISTER_COMPONENT(MyADBannerManager, METHOD(Show), METHOD(ShowBanner), METHOD(HideBanner))

namespace {
// Handles read none once their object is destroyed, and a new world's objects never match an
// old world's handles, so the slots need no clearing between runs.
platform::Ref<AdSeam> manager;
Action commentClickHook;
}  // namespace

AdSeam* AdSeam::Instance() { return manager.get(); }

void AdSeam::SetInstance(AdSeam* m) { manager = m; }

bool AdSeam::IsNativeADDisplayed() {
  const AdSeam* ad = Instance();
  if (!ad) return false;
  const auto& list = ad->showNativeADList;
  return std::find(list.begin(), list.end(), ad->aDType) != list.end();
}

bool AdSeam::IsHideReward() {
  const AdSeam* ad = Instance();
  if (!ad) return false;
  const auto& list = ad->hideRewardADList;
  // Lunet counts through its flag even when the list lacks it: with the default settings the list
  // holds just Ambery, yet Lunet still gives true.
  return std::find(list.begin(), list.end(), ad->aDType) != list.end() ||
         (ad->aDType == ADType::Lunet && ad->isLunetJuHe);
}

bool AdSeam::IsRewardStandBY() {
  const AdSeam* ad = Instance();
  return ad && ad->isRewardStandBY;
}

bool AdSeam::IsRewardUnlockSameType() {
  const AdSeam* ad = Instance();
  return ad && ad->isRewardUnlockSameType;
}

void AdSeam::StaticShowReview() {
  if (AdSeam* ad = Instance(); ad && ad->aDType == ADType::Quillon) ad->showReview();
}

void AdSeam::OnSceneLoadStart(std::string_view sceneName) {
  if (AdSeam* ad = Instance()) ad->SceneLoadStart(sceneName);
}

void AdSeam::OnSceneLoadEnd() {
  if (AdSeam* ad = Instance()) ad->SceneLoadEnd();
}

void AdSeam::StaticHideBanner() {
  if (AdSeam* ad = Instance()) ad->HideBanner();
}

void AdSeam::StaticShowBanner() {
  if (AdSeam* ad = Instance()) ad->ShowBannerWhenAllowed();
}

void AdSeam::StaticShowNative() {
  if (AdSeam* ad = Instance()) ad->showNative();
}

void AdSeam::StaticCloseNative() {
  // The test is true only with a manager in the slot, so Instance() can be used here without a
  // null check.
  if (IsNativeADDisplayed()) Instance()->closeNative();
}

void AdSeam::StaticShowRewardVideo(Action finishAction, Action closeAction) {
  if (AdSeam* ad = Instance()) ad->ShowRewardVideo(std::move(finishAction), std::move(closeAction));
}

void AdSeam::SetCommentClickHook(Action hook) { commentClickHook = std::move(hook); }

bool AdSeam::RunCommentClickHook() {
  if (!commentClickHook.Live()) return false;
  commentClickHook();
  return true;
}

void MyADEvent::Trigger(std::string_view name) {
  platform::EventBus::Publish(MyADEvent{std::string(name)});
}

namespace {
// The one record the reward statics fill, per world.
struct SharedRewardBtnEvent {
  RewardBtnEvent record;
};
RewardBtnEvent& SharedReward() {
  return platform::World::Current().Service<SharedRewardBtnEvent>().record;
}
}  // namespace

void RewardBtnEvent::FinishReward(std::string_view key, platform::GameObject* go) {
  RewardBtnEvent& e = SharedReward();
  // Key and object are filled in before Trigger, which copies the record as it stands; set
  // afterwards, they would miss this event and go out with the next one.
  e.rewardKey = key;
  e.clickGO = go;
  Trigger("FinishReward");
}

void RewardBtnEvent::Trigger(std::string_view name) {
  RewardBtnEvent& e = SharedReward();
  e.EventName = name;
  // Handlers get a copy: one that raises another reward event changes only the shared record.
  const RewardBtnEvent published = e;
  platform::EventBus::Publish(published);
}

int MyADBannerManager::GetBannerWithOtherHeight() const {
  // A showing banner of height 50 gives 65. An unknown height gives 0 and not 15, so no margin is
  // kept for a banner whose size is not known.
  return IsBannerShowing && BannerHeight != 0 ? BannerHeight + 15 : 0;
}

void MyADBannerManager::SetBannerHeight(int value) {
  // With reports of 0, 50 and 60, the 0 is ignored, 50 is stored, and 60 is refused because a
  // height is already known.
  if (value <= 0 || BannerHeight > 0) return;
  BannerHeight = value;
  // Raised after the height is stored, so a listener that reads it back gets the new value.
  MyADEvent::UpdateHeight();
}

void MyADBannerManager::OnBusEvent(const MyADEvent& e) {
  // "UpdateHeight", which SetBannerHeight raises itself, matches neither name and leaves the flag
  // alone.
  if (e.EventName == "ShowBanner")
    IsBannerShowing = true;
  else if (e.EventName == "HideBanner")
    IsBannerShowing = false;
}

void MyADBannerManager::OnEnable() {
  platform::EventBus::Subscribe<MyADEvent>(this, [this](const MyADEvent& e) { OnBusEvent(e); });
}

// Only the subscription ends: IsBannerShowing keeps its last value while the component is
// disabled.
void MyADBannerManager::OnDisable() { platform::EventBus::Unsubscribe<MyADEvent>(this); }

void MyADBannerManager::Start() { platform::DontDestroyOnLoad(gameObject()); }

}  // namespace game
