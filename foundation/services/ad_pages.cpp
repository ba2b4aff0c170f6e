/*
 * Drives the native-advert loading page, and serves the like button and the lookup of the house
 * interstitial. Play notes the start time, resets the bar and sets the playing flag; Update turns
 * elapsed game time into a share until it reaches 1. The page then finishes through AnimADEnd or
 * waits for the continue button, which leads to AnimEnd. Both ends raise finEvent, where Play has
 * put the caller's action. The advert manager is looked up at each use and may be absent.
 */
#include "foundation/services/ad_pages.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/tweens.h"

namespace game {

REGISTER_COMPONENT(NativeADLoadAnim, METHOD(AnimADEnd), METHOD(AnimEnd), METHOD(Finish))
REGISTER_COMPONENT(BWInterADSeam, METHOD(Show))
REGISTER_COMPONENT(LikeBtn2, METHOD(Play), METHOD(Finish))

// --- NativeADLoadAnim

void NativeADLoadAnim::Start() {
  SetContinueShown(false);
  if (jiXuBtn)
    jiXuBtn->onClick.AddListener(this, &NativeADLoadAnim::AnimEnd);
  else
    platform::Log::Info("NativeADLoadAnim: no continue button on '" + gameObject()->name() + "'");
  ApplySkin();
}

void NativeADLoadAnim::ApplySkin() {
  const AdSeam* ad = AdSeam::Instance();
  if (!ad || (ad->companyType != CompanyType::Pellory && ad->companyType != CompanyType::Corvane))
    return;
  // Other brands have already returned, so false means Corvane from here on.
  const bool pellory = ad->companyType == CompanyType::Pellory;
  const platform::Color color = pellory ? text_Color_Pellory : text_Color_Corvane;
  // `sprite` refers to the component's own field: both arms of each choice below are lvalues of
  // one type, so no temporary is bound that could die early.
  struct Part {
    platform::Image* image;
    const platform::SpriteRef& sprite;
    const char* name;
  };
  for (const Part& part :
       {Part{di.get(), pellory ? di_Sprite_Pellory : di_Sprite_Corvane, "di"},
        Part{fill.get(), pellory ? fill_Sprite_Pellory : fill_Sprite_Corvane, "fill"},
        Part{loading.get(), pellory ? loading_Sprite_Pellory : loading_Sprite_Corvane,
             "loading"}}) {
    if (part.image && part.sprite)
      part.image->SetSprite(part.sprite);
    else
      platform::Log::Info(std::string("NativeADLoadAnim: no ") + part.name + " skin to apply");
  }
  for (platform::Text* t : {text.get(), loadingTxt.get()}) {
    if (t)
      t->SetColor(color);
    else
      platform::Log::Info("NativeADLoadAnim: a text of the skin is missing");
  }
}

void NativeADLoadAnim::Play(Action finAction) {
  startTime_ = platform::Time::timeAsDouble();
  GameObjectTools::SetActive(displayPack.get(), true);
  SetContinueShown(false);
  if (text) text->SetText("0");
  if (fill) fill->SetFillAmount(0);
  playing_ = true;
  AdSeam::StaticShowNative();
  // The action of an earlier Play is removed here, so a page played twice reports only to its
  // latest caller.
  finEvent.RemoveAllListeners();
  if (finAction) finEvent.AddListener([finAction] { finAction(); });
}

void NativeADLoadAnim::Update() {
  if (!playing_) return;
  // Subtracted as doubles and narrowed to float only afterwards, so the count stays smooth however
  // long the game has been running.
  const double elapsed = platform::Time::timeAsDouble() - startTime_;
  // Clamped because a frame seldom lands on exactly 4 s: 1 s gives 0.25, while 4.1 s gives 1.025,
  // held at 1.
  const float share = platform::mathf::Clamp01(float(elapsed / kAnimTime));
  ShowShare(share);
  if (share < 1) return;
  // Cleared before the end is reported, so that a finEvent listener which calls Play again starts
  // a count that nothing here switches off.
  playing_ = false;
  const AdSeam* ad = AdSeam::Instance();
  if (!ad || ad->IsAutoPassLoading) {
    AnimADEnd();
  } else {
    GameObjectTools::SetActive(displayPack.get(), false);
    SetContinueShown(true);
  }
}

void NativeADLoadAnim::ShowShare(float share) {
  // Rounded to the nearest whole percent, so "100%" can show slightly before the end: a share of
  // 0.996 already reads 100 while the count goes on.
  if (text) text->SetText(std::to_string(platform::mathf::RoundToInt(100 * share)) + "%");
  if (fill) fill->SetFillAmount(share);
}

void NativeADLoadAnim::AnimADEnd() {
  SetContinueShown(false);
  AdSeam::StaticCloseNative();
  finEvent.Invoke();
}

void NativeADLoadAnim::AnimEnd() {
  // Needed when the page is ended before the 4 s are over: Update would otherwise run on to a
  // share of 1 and could raise finEvent a second time.
  playing_ = false;
  SetContinueShown(false);
  // Fenwick shows its native adverts outside the native list, so the static close skips it.
  if (AdSeam* ad = AdSeam::Instance(); ad && ad->aDType == AdSeam::ADType::Fenwick)
    ad->closeNative();
  finEvent.Invoke();
}

platform::Routine NativeADLoadAnim::FillAnim() {
  if (fill) {
    fill->SetFillAmount(0);
    platform::Tweens::FillAmount(fill.get(), 1, kAnimTime);
  }
  constexpr float kStep = 0.04f;
  for (int percent = 0; percent <= 100; ++percent) {
    if (text) text->SetText(std::to_string(percent) + "%");
    co_await platform::WaitForSeconds(kStep);
  }
}

void NativeADLoadAnim::SetContinueShown(bool shown) {
  if (jiXuBtn) GameObjectTools::SetActive(jiXuBtn->gameObject(), shown);
}

// --- BWInterADSeam

BWInterADSeam* BWInterADSeam::Instance() {
  // A card that switched itself off (another edition) is no instance.
  if (!instance_ || !instance_->gameObject()->activeInHierarchy())
    instance_ = platform::FindObjectOfType<BWInterADSeam>();
  // May be none, and while no active card exists each call searches the scenes again.
  return instance_.get();
}

void BWInterADSeam::Show() {
  if (!IsReady()) platform::Log::Info("BWInterAD not ready");
}

void BWInterADSeam::GetData() { platform::Log::Info("BWInterAD GetData"); }

// --- LikeBtn2

void LikeBtn2::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, [] { Click(); });
}

void LikeBtn2::Click() {
  // The result is ignored: the host is asked for its page whether or not a hook ran.
  AdSeam::RunCommentClickHook();
  const AdSeam* ad = AdSeam::Instance();
  platform::Host::Call(ad && ad->aDType == AdSeam::ADType::AmberyHaiWai ? "RateUs" : "ShowCommon");
  platform::Log::Info("RateUs 二次确认页面");
}

}  // namespace game
