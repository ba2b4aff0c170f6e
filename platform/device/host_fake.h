// A scripted host for tests: records every call and answers from a profile or a script.
//
//   auto host = std::make_shared<FakeHost>();           // cooperative profile
//   Host::UseBackend(host);
//   host->Script("GetCountry", {{"SetCountry", "CN"}});  // per-call override
//   host->Script("ShowRewardVideo", {{"RewardClose", "", 0, 2.0}});  // closed after 2 s
//   host->Inject("PingBiReward");                        // unasked, at the next input step
//
// Profiles:
// - Cooperative: "GetCountry" -> "SetCountry" "US" one frame later; "ShowBanner" ->
//   "getBannerHeight" "120" one frame later; "ShowRewardVideo" -> "RewardFinish" after 1 s of
//   real time when a video is loaded, else "RewardFailed" one frame later.
// - Silent: answers nothing.
// A script for a call name replaces the profile's answer to it (an empty list silences it) and
// may carry several replies, duplicates, malformed texts or names nobody handles.
//
// The host's view follows the calls: "ShowBanner" shows the banner, "HideBanner" hides it;
// `videoLoaded` is what the host believes about its rewarded video; shown videos are counted.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/host.h"

namespace platform {

struct ScriptedReply {
  std::string name;
  std::string text;
  int afterFrames = 1;      // frames after the call (0: at the next delivery)
  double afterSeconds = 0;  // when > 0: real seconds after the call, instead of frames
};

class FakeHost : public HostBackend {
 public:
  enum class Profile { Cooperative, Silent };

  explicit FakeHost(Profile profile = Profile::Cooperative) : profile_(profile) {}

  void SetProfile(Profile profile) { profile_ = profile; }
  void Script(std::string call, std::vector<ScriptedReply> replies);
  void ClearScript(std::string_view call);
  void ClearScripts() { scripts_.clear(); }

  // A reply now, as if the host sent it unasked (delivered at the next input step).
  void Inject(std::string name, std::string text = "");
  // A reply later, counted from now.
  void InjectLater(ScriptedReply reply);

  // --- what the game asked
  const std::vector<HostCall>& calls() const { return calls_; }
  std::vector<std::string> CallNames() const;
  int Count(std::string_view name) const;
  // The last call of that name, or nullptr.
  const HostCall* Last(std::string_view name) const;
  void ClearCalls() { calls_.clear(); }
  // Replies promised and not yet sent.
  std::size_t pendingReplies() const { return scheduled_.size(); }

  // --- the host's view
  bool videoLoaded = true;
  bool bannerShown() const { return bannerShown_; }
  int videosShown() const { return videosShown_; }

  void Call(const HostCall& call) override;
  void Tick(std::int64_t frame, double realTime) override;

 private:
  std::vector<ScriptedReply> ProfileAnswer(const HostCall& call) const;
  void Schedule(const ScriptedReply& r, std::int64_t frame, double realTime);

  Profile profile_;
  std::map<std::string, std::vector<ScriptedReply>, std::less<>> scripts_;
  std::vector<HostCall> calls_;
  ScheduledReplies scheduled_;
  bool bannerShown_ = false;
  int videosShown_ = 0;
};

}  // namespace platform
