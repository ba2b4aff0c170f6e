/*
 * Records each call and answers it from a script or, failing that, from the profile. Call picks
 * the answer and schedules its replies against the call's own frame and real time; Tick later
 * releases the due ones into the attached queue. Inject skips the schedule and posts at once.
 */
#include "platform/device/host_fake.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

void FakeHost::Script(std::string call, std::vector<ScriptedReply> replies) {
  scripts_[std::move(call)] = std::move(replies);
}

void FakeHost::ClearScript(std::string_view call) {
  // The map's std::less<> lets find take the string_view without building a string; a name with no
  // script is left alone.
  if (auto it = scripts_.find(call); it != scripts_.end()) scripts_.erase(it);
}

void FakeHost::Inject(std::string name, std::string text) {
  Reply(std::move(name), std::move(text));
}

void FakeHost::InjectLater(ScriptedReply reply) {
  std::int64_t frame = 0;
  double real = 0;
  // With no world the delay counts from frame 0 and second 0.
  if (World* w = World::TryCurrent()) {
    frame = w->clock().frameCount();
    real = w->clock().unscaledTime();
  }
  Schedule(reply, frame, real);
}

std::vector<std::string> FakeHost::CallNames() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.name);
  return out;
}

int FakeHost::Count(std::string_view name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const auto& c) { return c.name == name; }));
}

const HostCall* FakeHost::Last(std::string_view name) const {
  // The returned pointer leads into calls_, so use it only until the next Call or ClearCalls.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::vector<ScriptedReply> FakeHost::ProfileAnswer(const HostCall& call) const {
  if (profile_ == Profile::Silent) return {};
  if (call.name == "GetCountry") return {{"SetCountry", "US", 1, 0}};
  if (call.name == "ShowBanner") return {{"getBannerHeight", "120", 1, 0}};
  if (call.name == "ShowRewardVideo") {
    if (videoLoaded) return {{"RewardFinish", "", 0, 1.0}};
    return {{"RewardFailed", "", 1, 0}};
  }
  return {};
}

void FakeHost::Schedule(const ScriptedReply& r, std::int64_t frame, double realTime) {
  HostReply reply{r.name, r.text};
  // Seconds win over frames: afterFrames 5 with afterSeconds 2.0, called at real time 3.0, falls
  // due at 5.0. A negative afterFrames counts as 0.
  if (r.afterSeconds > 0)
    scheduled_.AfterSeconds(std::move(reply), realTime + r.afterSeconds);
  else
    scheduled_.AfterFrames(std::move(reply), frame + std::max(r.afterFrames, 0));
}

void FakeHost::Call(const HostCall& call) {
  calls_.push_back(call);
  if (call.name == "ShowBanner") bannerShown_ = true;
  if (call.name == "HideBanner") bannerShown_ = false;
  // Counted from videoLoaded alone, even when a script answers with something else.
  if (call.name == "ShowRewardVideo" && videoLoaded) ++videosShown_;
  auto it = scripts_.find(call.name);
  const std::vector<ScriptedReply> answer = it != scripts_.end() ? it->second : ProfileAnswer(call);
  for (const ScriptedReply& r : answer) Schedule(r, call.frame, call.realTime);
}

void FakeHost::Tick(std::int64_t frame, double realTime) {
  if (replies()) scheduled_.Release(frame, realTime, *replies());
}

}  // namespace platform
