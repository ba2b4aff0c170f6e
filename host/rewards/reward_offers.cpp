/*
 * Keeps reward buttons and prompts in step with whether a video is loaded. Enabled components
 * listen for "RefreshAll", which carries no answer they use: each asks AdSeam again. In a prompt,
 * Start wires the buttons, OK asks for the video, and its finish runs the RewardVideoFinish of the
 * concrete alert, which gives the reward and hides the prompt.
 */
#include "host/rewards/reward_offers.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/event/event_bus.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(RewardBtnDisplay, METHOD(Refresh))
REGISTER_COMPONENT(RewardBtnEnable, METHOD(UpdateDisplay), METHOD(Enable), METHOD(Disable),
                   METHOD(Show), METHOD(Hide))
REGISTER_COMPONENT(RewardVideoPrompt, METHOD(Refresh), METHOD(Show), METHOD(Hide),
                   METHOD(RewardVideoFinish))
REGISTER_COMPONENT(ADAlert)
REGISTER_COMPONENT(AddGoldCoinAlert)
REGISTER_COMPONENT(RewardBtnFinishTest)

namespace {

// Runs `refresh` on every "RefreshAll" while `owner` is subscribed.
template <class T>
void FollowRefreshAll(T* owner, void (T::*refresh)()) {
  // The handler holds `owner` as a plain pointer, so each OnEnable that subscribes needs the
  // matching StopFollowing in OnDisable.
  platform::EventBus::Subscribe<RewardBtnEvent>(owner, [owner, refresh](const RewardBtnEvent& e) {
    if (e.EventName == "RefreshAll") (owner->*refresh)();
  });
}

void StopFollowing(const platform::Object* owner) {
  platform::EventBus::Unsubscribe<RewardBtnEvent>(owner);
}

// The rule every offer follows: shown unless offers hide without a video and none is loaded.
bool OfferAvailable() { return !AdSeam::IsHideReward() || AdSeam::IsRewardStandBY(); }

}  // namespace

// ------------------------------------------------------------------------------ RewardBtnDisplay

void RewardBtnDisplay::OnEnable() { FollowRefreshAll(this, &RewardBtnDisplay::Refresh); }
void RewardBtnDisplay::OnDisable() { StopFollowing(this); }

void RewardBtnDisplay::Refresh() {
  if (!AdSeam::Instance() || !AdSeam::IsHideReward()) return;
  // Read once, so all targets get the same answer.
  const bool loaded = AdSeam::IsRewardStandBY();
  for (const auto& target : targetGO) GameObjectTools::SetActive(target.get(), loaded);
}

// ------------------------------------------------------------------------------ RewardBtnEnable

void RewardBtnEnable::OnEnable() { FollowRefreshAll(this, &RewardBtnEnable::UpdateDisplay); }
void RewardBtnEnable::OnDisable() { StopFollowing(this); }

// The two flags overlap: the fade moves the canvas group's input as well, but not the Button
// component. With only `isChangeDisplay` on and no video, alpha is 0 and input is off while the
// Button stays enabled.
void RewardBtnEnable::UpdateDisplay() {
  if (!AdSeam::Instance()) return;
  const bool loaded = AdSeam::IsRewardStandBY();
  if (isChangeEnable) SetInput(loaded);
  if (isChangeDisplay) MyUGUI::FadeWithRay(this, loaded ? 1.0f : 0.0f, 0);
}

void RewardBtnEnable::SetInput(bool on) {
  MyUGUI::Ray(transform(), on);
  // The Button is optional; without one only the canvas group's input changes.
  if (auto* button = GetComponent<platform::Button>()) button->SetEnabled(on);
}

void RewardBtnEnable::Enable() { SetInput(true); }
void RewardBtnEnable::Disable() { SetInput(false); }
// Does not touch the Button component, so after Disable it takes Enable, or an update with a
// loaded video, to turn that back on.
void RewardBtnEnable::Show() { MyUGUI::FadeWithRay(this, 1, 0); }
void RewardBtnEnable::Hide() { MyUGUI::FadeWithRay(this, 0, 0); }

// ------------------------------------------------------------------------------ the prompts

void RewardVideoPrompt::OnEnable() { FollowRefreshAll(this, &RewardVideoPrompt::Refresh); }
void RewardVideoPrompt::OnDisable() { StopFollowing(this); }

// Wiring is done here and not in OnEnable, which runs again each time the prompt is enabled and
// would add the listeners twice.
void RewardVideoPrompt::Start() {
  if (platform::Button* show = tiShiShowBtn.get())
    show->onClick.AddListener(this, &RewardVideoPrompt::Show);
  if (platform::Button* ok = tiShiOKBtn.get())
    ok->onClick.AddListener(this, &RewardVideoPrompt::AskForVideo);
  else
    Log::Error(type().name + " on '" + objectName() + "' has no OK button: it offers no video");
  if (platform::Button* close = tiShiCloseBtn.get())
    close->onClick.AddListener(this, &RewardVideoPrompt::Hide);
  else
    Log::Error(type().name + " on '" + objectName() + "' has no close button");
  if (RefreshesAtStart()) Refresh();
}

// RewardVideoFinish is virtual, so the member pointer named after the base class still runs the
// override of `ADAlert` or `AddGoldCoinAlert`.
void RewardVideoPrompt::AskForVideo() {
  // The finish only: a video closed early leaves the prompt up.
  AdSeam::StaticShowRewardVideo({this, &RewardVideoPrompt::RewardVideoFinish}, {});
}

// Only OK depends on the video; the close button stays, so a prompt without an offer can still be
// dismissed.
void RewardVideoPrompt::Refresh() {
  if (platform::Button* ok = tiShiOKBtn.get())
    GameObjectTools::SetActive(ok->gameObject(), OfferAvailable());
}

ViewItemDisplay* RewardVideoPrompt::Display() {
  return MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(gameObject());
}

void RewardVideoPrompt::Show() {
  if (ViewItemDisplay* display = Display()) display->Show();
}

void RewardVideoPrompt::Hide() {
  if (ViewItemDisplay* display = Display()) display->Hide();
}

void ADAlert::RewardVideoFinish() {
  // Raised before hiding, so the prompt has not yet been told to hide when listeners are called.
  finEvent.Invoke();
  Hide();
}

void AddGoldCoinAlert::RewardVideoFinish() {
  if (TotalGameManager* tgm = TotalGameManager::Instance())
    tgm->GoldAdd(kCoins);
  else
    Log::Warning("AddGoldCoinAlert: no game state to pay " + std::to_string(kCoins) +
                 " coins into");
  // Hides in both cases, so a missing game state does not leave the prompt up.
  Hide();
}

// ------------------------------------------------------------------------------
// RewardBtnFinishTest

void RewardBtnFinishTest::OnEnable() {
  // No filter on the name: "RefreshAll" is logged as well as "FinishReward". `this` serves only as
  // the key by which OnDisable unsubscribes.
  platform::EventBus::Subscribe<RewardBtnEvent>(this, [](const RewardBtnEvent& e) {
    Log::Info("激励广告完成事件");
    Log::Info(e.EventName);
    Log::Info(e.rewardKey);
  });
}

void RewardBtnFinishTest::OnDisable() { StopFollowing(this); }

}  // namespace game
