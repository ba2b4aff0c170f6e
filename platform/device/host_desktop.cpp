/*
 * Answers host calls from settings on a PC, matching each call by its name. Nothing is replied
 * during Call: answers go into scheduled_, and Tick moves the due ones to the attached queue.
 * Settings are read when the call arrives, so a later change doesn't alter an answer already
 * scheduled.
 */
#include "platform/device/host_desktop.h"

#include "platform/base/log.h"

namespace platform {

void DesktopHost::Next(const HostCall& call, std::string name, std::string text) {
  // A call made in frame 10 falls due at the Tick of frame 11.
  scheduled_.AfterFrames({std::move(name), std::move(text)}, call.frame + 1);
}

void DesktopHost::Call(const HostCall& call) {
  Log::Info("Host (desktop): " + call.name + (call.hasText ? "('" + call.text + "')" : "()"));
  const std::string& n = call.name;
  const DesktopHostSettings& s = settings;
  if (n == "GetCountry") {
    Next(call, "SetCountry", s.country);
  } else if (n == "GetAppList") {
    Next(call, "SetAppList", s.appList);
  } else if (n == "GetPara") {
    Next(call, "SetZentariPara", s.para);
  } else if (n == "initLogin") {
    Next(call, "LunetLoginEnd");
  } else if (n == "IsRewardVideoReady") {
    if (s.rewardReady) Next(call, "RewardSuccess");
  } else if (n == "IsInterViewReady") {
    if (s.interReady) Next(call, "ADInterIsReady");
  } else if (n == "IsNativeReady") {
    if (s.nativeReady) Next(call, "onNativeSuccess");
  } else if (n == "ShowBanner") {
    if (s.bannerReady) {
      bannerShown_ = true;
      Next(call, "getBannerHeight", std::to_string(s.bannerHeight));
    }
  } else if (n == "HideBanner") {
    bannerShown_ = false;
  } else if (n == "ShowAdmobInterstitial" || n == "ShowChartBoostInterstitial" ||
             n == "ShowInterstitialJuHe") {
    if (s.interReady)
      scheduled_.AfterSeconds({"ZentariInterFinish", ""},
                              call.realTime + (s.interSeconds > 0 ? s.interSeconds : 0));
  } else if (n == "ShowRewardVideo") {
    if (!s.rewardReady) {
      Next(call, "RewardFailed");
      return;
    }
    // A negative length counts as zero. A call at real time 5.0 with videoSeconds 1.0 ends at 6.0.
    const double end = call.realTime + (s.videoSeconds > 0 ? s.videoSeconds : 0);
    // Both replies share one due time, so scheduling order alone puts the result ahead of
    // RewardSuccess.
    scheduled_.AfterSeconds({s.rewardWatched ? "RewardFinish" : "RewardClose", ""}, end);
    // The shell loads the next video once this one is gone.
    scheduled_.AfterSeconds({"RewardSuccess", ""}, end);
  }
}

void DesktopHost::Tick(std::int64_t frame, double realTime) {
  // With no queue attached, due replies stay scheduled.
  if (replies()) scheduled_.Release(frame, realTime, *replies());
}

}  // namespace platform
