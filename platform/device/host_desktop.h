// A host for running the game on a PC: it answers the calls the way a device's app shell does,
// from settings, so start screens, adverts and rewards all run without a phone.
//
//   DesktopHostSettings s;  s.rewardWatched = false;  s.country = "CN";
//   Host::UseBackend(std::make_shared<DesktopHost>(s));
//
// Answers (one frame after the call unless said otherwise):
// - "GetCountry" -> "SetCountry" country; "GetAppList" -> "SetAppList" app list; "GetPara" ->
//   "SetZentariPara" para; "initLogin" -> "LunetLoginEnd".
// - "IsRewardVideoReady" -> "RewardSuccess", "IsInterViewReady" -> "ADInterIsReady",
//   "IsNativeReady" -> "onNativeSuccess", each only while that advert is ready. "IsBannerReady"
//   has no answer on a device either; a ready banner shows on "ShowBanner".
// - Native adverts: a PC has no advert network to draw one in a page, so by default the host is
//   a device with none to show: "IsNativeReady" gets no answer and "showNative" draws nothing
//   (a loader that asks first keeps its common page; `nativeReady` plays a device with one).
// - "ShowBanner" (banner ready) -> the banner shows and "getBannerHeight" reports its height;
//   "HideBanner" hides it.
// - "ShowRewardVideo": not ready -> "RewardFailed". Ready -> after `videoSeconds` of real time
//   "RewardFinish" (watched to the end) or "RewardClose" (closed early), followed, as the next
//   video loads, by "RewardSuccess".
// - "ShowAdmobInterstitial", "ShowChartBoostInterstitial", "ShowInterstitialJuHe" (interstitial
//   ready) -> "ZentariInterFinish" after `interSeconds` of real time: the player closed it.
// Every call is logged; the others get no answer.
#pragma once

#include <string>

#include "platform/device/host.h"

namespace platform {

struct DesktopHostSettings {
  std::string country = "US";
  // Installed package ids, comma-separated, and the app code and package id joined by "|": a
  // sample device's.
  std::string appList = "com.example.paint,com.example.puzzle";
  std::string para = "carwash|com.example.carwash";
  bool rewardWatched = true;
  double videoSeconds = 1.0;
  double interSeconds = 1.0;  // how long a network interstitial shows
  bool bannerReady = true, rewardReady = true, interReady = true;
  bool nativeReady = false;  // no native advert to show: nothing draws one on a PC
  int bannerHeight = 150;    // pixels
};

class DesktopHost : public HostBackend {
 public:
  explicit DesktopHost(DesktopHostSettings settings = {}) : settings(std::move(settings)) {}

  DesktopHostSettings settings;  // may be changed while running
  bool bannerShown() const { return bannerShown_; }

  void Call(const HostCall& call) override;
  void Tick(std::int64_t frame, double realTime) override;

 private:
  void Next(const HostCall& call, std::string name, std::string text = "");

  ScheduledReplies scheduled_;
  bool bannerShown_ = false;
};

}  // namespace platform
