// The advert manager's rewarded video and review prompt, the no-video notice and the scene
// interstitial.
#include "host/rewards/reward_video.h"

#include <utility>

#include "foundation/services/execution.h"
#include "foundation/utilities/object_tools.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using ADType = AdSeam::ADType;

REGISTER_COMPONENT(MissRewardView, METHOD(Show), METHOD(Hide), METHOD(HideImmediately))
REGISTER_COMPONENT(MyInterADShow, METHOD(ShowAD))

namespace {

constexpr float kRewardRequestInterval = 1;  // s between accepted video requests
constexpr float kWaitViewSeconds = 2;        // the waiting view's longest stay
constexpr float kReviewSeconds = 5;          // interstitials and the banner wait this long
constexpr float kInterInterval = 8;          // s between a scene's opening interstitials

float Now() { return platform::Time::time(); }

// Runs a pending action unless it is empty; one whose owner is gone is dropped with a debug
// line.
void RunPending(Action& action, std::string_view what) {
  if (action.Check(what)) action();
}

}  // namespace

// ------------------------------------------------------------------------------ the request

bool MyADManager::RewardVideoReady() const {
  switch (aDType) {
    case ADType::Lunet:
      return !isLunetJuHe || isRewardStandBY;
    case ADType::AmberyHaiWai:
      return true;
    case ADType::Ambery:
      return isRewardStandBY || IsInterStandBY;
    default:
      return isRewardStandBY;
  }
}

void MyADManager::ShowRewardVideo(Action finishAction, Action closeAction) {
  if (IsHideAllAD) {
    // No adverts: the reward at once. Callers guard against quick repeats themselves.
    RunPending(finishAction, "reward finish action");
    return;
  }
  Log::Info(std::string("ADS RewardIsStandBY = ") + (isRewardStandBY ? "True" : "False"));
  if (!LimitExec::Instance()->IsUsable("ShowRewardVideo", kRewardRequestInterval, this)) return;
  if (!RewardVideoReady()) {
    // The player may ask again once the host has loaded one; these actions are not kept.
    MissRewardView::Instance()->Show();
    IsRewardReady();
    return;
  }
  isRewardStandBY = false;
  Shared& s = shared();
  s.rewardFinish = std::move(finishAction);
  s.rewardClose = std::move(closeAction);
  ADManager::Send(ADManager::kShowRewardVideo);
  Log::Info("增加两个callBack");
  if (aDType != ADType::Ambery) {
    WaitView::Instance()->Show();
    // A named call on the kept manager: scene changes do not cancel it.
    Invoke("WaitViewHide", kWaitViewSeconds);
  }
}

void MyADManager::IsRewardReady() { ADManager::Send(ADManager::kIsRewardVideoReady); }

void MyADManager::WaitViewHide() { WaitView::Instance()->Hide(); }

// ------------------------------------------------------------------------------ host callbacks

void MyADManager::RewardEnded(bool watched) {
  WaitView::Instance()->Hide();
  MissRewardView::Instance()->HideImmediately();
  // Taken out before running: a repeated report finds no pair, and an action that asks for a
  // new video leaves that request's pair in place.
  Shared& s = shared();
  Action finish = std::exchange(s.rewardFinish, Action());
  Action close = std::exchange(s.rewardClose, Action());
  if (watched) RunPending(finish, "reward finish action");
  RunPending(close, "reward close action");
}

void MyADManager::RewardFinish(const std::string& value) {
  Arrived("RewardFinish", value);
  RewardEnded(true);
}

void MyADManager::RewardClose(const std::string& value) {
  Arrived("RewardClose", value);
  RewardEnded(false);
}

void MyADManager::RewardSuccess(const std::string& value) {
  Arrived("RewardSuccess", value);
  if (isRewardStandBY) return;
  SetRewardIsStandBY(true);
  if (IsHideReward()) RewardBtnEvent::RefreshAll();
}

void MyADManager::RewardFailed(const std::string& value) {
  Arrived("RewardFailed", value);
  MissRewardView::Instance()->Show();
}

// ------------------------------------------------------------------------------ review prompt

void MyADManager::showReview() {
  if (reviewCount > 0) return;  // once per run
  Log::Info("ShowReview");
  reviewRequestTime = Now();
  ++reviewCount;
  ADManager::Send(ADManager::kShowReview);
}

bool MyADManager::isReviewShowing() const {
  return reviewCount > 0 && Now() < reviewRequestTime + kReviewSeconds;
}

// ------------------------------------------------------------------------------ MissRewardView

ViewItemDisplay* MissRewardView::Display() {
  return MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(gameObject());
}

void MissRewardView::Start() {
  if (auto* close = gameObject()->GetComponentInChildren<platform::Button>(true))
    close->onClick.AddListener(this, &MissRewardView::Hide);
}

void MissRewardView::Show() {
  if (ViewItemDisplay* display = Display()) display->ShowImmediately();
}

void MissRewardView::Hide() {
  if (ViewItemDisplay* display = Display()) display->HideImmediately();
}

void MissRewardView::HideImmediately() { Hide(); }

// ------------------------------------------------------------------------------ MyInterADShow

void MyInterADShow::Awake() {
  const MyADManager* m = MyADManager::Instance();
  if (m && m->aDType != ADType::Fenwick && m->aDType != ADType::Lunet) ShowAD();
}

void MyInterADShow::ShowAD() {
  MyADManager* m = MyADManager::Instance();
  if (!m) return;
  // Keyed on the manager, held by the scene's LimitExec: one request per scene in 8 s.
  if (!LimitExec::Instance()->IsUsable("InterAD", kInterInterval, m)) return;
  if (IsAutoShowGGInter)
    MyADManager::StaticShowAdmobInterstitial();
  else if (IsAutoShowCBInter)
    MyADManager::StaticShowChartBoostInterstitial();
  else if (IsAutoShowJuHeInter)
    MyADManager::StaticShowJuHeInterstitial();
}

}  // namespace game
