/*
 * Runs a timed loading page around a native advert, gives access to the interstitial object, and
 * passes like-button clicks to the host. Play starts a run and Update advances it. At full share
 * the run either finishes by itself through AnimADEnd or waits for the continue button, which
 * leads to AnimEnd. Both endings invoke finEvent, which holds the callback given to Play.
 */
#include "foundation/ad_pages.h"

#include <string>

#include "foundation/ad_seam.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

REGISTER_COMPONENT(NativeADLoadAnim, METHOD(AnimADEnd), METHOD(AnimEnd))
REGISTER_COMPONENT(BWInterAD, METHOD(Show))
REGISTER_COMPONENT(LikeBtn2, METHOD(Play), METHOD(Finish))

namespace {
void SetShown(platform::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

// --- NativeADLoadAnim

void NativeADLoadAnim::Start() {
  SetContinueShown(false);
  if (jiXuBtn) jiXuBtn->onClick.AddListener(this, &NativeADLoadAnim::AnimEnd);
}

void NativeADLoadAnim::Play(Action finAction) {
  startTime_ = platform::Time::timeAsDouble();
  SetShown(displayPack.get(), true);
  SetContinueShown(false);
  if (text) text->SetText("0");
  if (fill) fill->SetFillAmount(0);
  playing_ = true;
  AdSeam::StaticShowNative();
  // The earlier run's callback is removed first; otherwise a second Play would end by calling
  // both.
  finEvent.RemoveAllListeners();
  if (finAction) finEvent.AddListener([finAction] { finAction(); });
}

void NativeADLoadAnim::Update() {
  if (!playing_) return;
  const double elapsed = platform::Time::timeAsDouble() - startTime_;
  // An animTime of zero or less counts as finished at once and avoids the division. With animTime
  // 4, one second gives 0.25, shown as "25%".
  const float share = animTime > 0 ? platform::mathf::Clamp01(float(elapsed / animTime)) : 1.f;
  ShowShare(share);
  if (share < 1) return;
  // Cleared before finEvent can run, so that a callback which calls Play again leaves the new run
  // going.
  playing_ = false;
  const AdSeam* ad = AdSeam::Instance();
  // Without an AdSeam the page finishes by itself, as nothing asks for the continue button.
  if (!ad || ad->IsAutoPassLoading) {
    AnimADEnd();
  } else {
    SetShown(displayPack.get(), false);
    SetContinueShown(true);
  }
}

void NativeADLoadAnim::ShowShare(float share) {
  if (text) text->SetText(std::to_string(platform::mathf::RoundToInt(100 * share)) + "%");
  if (fill) fill->SetFillAmount(share);
}

void NativeADLoadAnim::AnimADEnd() {
  SetContinueShown(false);
  AdSeam::StaticCloseNative();
  finEvent.Invoke();
}

void NativeADLoadAnim::AnimEnd() {
  // Stops a run still in progress, so Update cannot finish it a second time.
  playing_ = false;
  SetContinueShown(false);
  // Fenwick shows its native adverts outside the native list, so the static close skips it.
  if (AdSeam* ad = AdSeam::Instance(); ad && ad->aDType == AdSeam::ADType::Fenwick)
    ad->closeNative();
  finEvent.Invoke();
}

void NativeADLoadAnim::SetContinueShown(bool shown) {
  if (jiXuBtn) SetShown(jiXuBtn->gameObject(), shown);
}

// --- BWInterAD

BWInterAD* BWInterAD::Instance() {
  // Searches again whenever the stored reference is empty, for instance after the object was
  // destroyed.
  if (!instance_) instance_ = platform::FindObjectOfType<BWInterAD>();
  return instance_.get();
}

void BWInterAD::Show() {
  if (!IsReady()) platform::Log::Info("BWInterAD not ready");
}

// --- LikeBtn2

void LikeBtn2::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, [] { Click(); });
}

void LikeBtn2::Click() {
  AdSeam::RunCommentClickHook();
  const AdSeam* ad = AdSeam::Instance();
  // A missing AdSeam takes the "ShowCommon" branch.
  platform::Host::Call(ad && ad->aDType == AdSeam::ADType::AmberyHaiWai ? "RateUs" : "ShowCommon");
  platform::Log::Info("RateUs 二次确认页面");
}

}  // namespace game
