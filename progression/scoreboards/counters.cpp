/*
 * Counts named steps for mini-games and runs two countdowns, one over pictures and one in a text.
 * A counter step passes from the events to the score and then to the shared bar, which a delayed
 * call hides after the last step. The picture countdown schedules its whole run at the start,
 * while the text countdown compares the clock with the number on screen each frame. Both
 * countdowns end in a `Finish` that clears their running state before it tells anyone.
 */
#include "progression/scoreboards/counters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(MyCount, METHOD(AddScore))
REGISTER_COMPONENT(CountDown, METHOD(Play), METHOD(ShowNext), METHOD(Finish))
REGISTER_COMPONENT(CountDown2, METHOD(Play), METHOD(Stop), METHOD(Finish))

// -------------------------------------------------------------------------------------- MyCount

MyCount::CountInfo* MyCount::Find(std::string_view funName) {
  // The result points into `countInfoList`, so it is good only until a counter is added. Names are
  // unique because `AddFun` refuses a second one.
  for (CountInfo& info : countInfoList)
    if (info.funName == funName) return &info;
  return nullptr;
}

void MyCount::AddFun(const std::string& funName, int scoreMax, bool showProgressBar,
                     ValueAction beforeValueChangeAction, ValueAction afterValueChangeAction,
                     const platform::Object* owner) {
  if (Find(funName)) {
    Log::Warning("存在同名方法");
    return;
  }
  // Such a counter is still listed, but `AddScore` returns at `score >= scoreMax`, which also
  // keeps it from dividing by zero.
  if (scoreMax <= 0)
    Log::Warning("MyCount: the counter '" + funName + "' has the maximum " +
                 std::to_string(scoreMax) + " and never counts");
  CountInfo& info = countInfoList.emplace_back();
  info.funName = funName;
  info.scoreMax = scoreMax;
  info.showProgressBar = showProgressBar;
  if (beforeValueChangeAction)
    info.beforeValueChangeEvent.AddListener(owner, std::move(beforeValueChangeAction));
  if (afterValueChangeAction)
    info.afterValueChangeEvent.AddListener(owner, std::move(afterValueChangeAction));
}

void MyCount::AddScore(const std::string& funName) {
  CountInfo* found = Find(funName);
  if (!found) {
    Log::Error("error countInfo is null");
    return;
  }
  // By index: a listener may add counters, which moves the list.
  const auto i = static_cast<std::size_t>(found - countInfoList.data());
  const int score = found->score, scoreMax = found->scoreMax;
  if (score >= scoreMax) return;
  const bool bar = found->showProgressBar;
  ProgressBar* shared = bar ? ProgressBar::Instance() : nullptr;
  if (shared && score == 0) shared->ShowWithZero();
  const float max = static_cast<float>(scoreMax);
  const float after = static_cast<float>(score + 1) / max;
  // With a maximum of 4 and one step done, the events carry 0.25 and 0.5. The score rises only
  // after both, so a listener that looks the counter up still finds 1.
  countInfoList[i].beforeValueChangeEvent.Invoke(static_cast<float>(score) / max);
  countInfoList[i].afterValueChangeEvent.Invoke(after);
  ++countInfoList[i].score;
  if (!bar) return;
  // Looked up again because listeners ran since the first lookup and the bar may have changed.
  if ((shared = ProgressBar::Instance())) shared->UpdateValue(after, kBarTime);
  if (score + 1 == scoreMax) MySuperInvoke::Run(kBarTime, Action(this, &MyCount::HideFullBar));
}

void MyCount::HideFullBar() {
  ProgressBar* bar = ProgressBar::Instance();
  if (!bar) return;
  // The fill falls due in this frame too, but tweens step after delayed calls: ending it first
  // lets the bar leave full rather than a frame short of it.
  bar->tweener.Complete();
  bar->Hide(false);
}

// ------------------------------------------------------------------------------------ CountDown

void CountDown::Start() {
  itemDisplayInOrder.Init();
  MethodExtensionForObjects::GetOrAddComponent<platform::CanvasGroup>(gameObject())
      ->blocksRaycasts = false;
}

void CountDown::Play() {
  itemDisplayInOrder.Play();
  MyPlaySound::Play(kSound);
  const int n = itemDisplayInOrder.count();
  // All steps are queued at once: a count of 3 gives `ShowNext` at 1, 2 and 3 s and `Finish` at 4
  // s.
  for (int i = 1; i <= n; ++i) Invoke("ShowNext", static_cast<float>(i));
  Invoke("Finish", static_cast<float>(n + 1));
}

void CountDown::ShowNext() {
  if (itemDisplayInOrder.ShowNext()) MyPlaySound::Play(kSound);
}

void CountDown::Finish() {
  // Needed when `Finish` is called early, as queued steps would otherwise still run. It comes
  // before the message and the event so that a listener calling `Play` keeps its new schedule.
  CancelInvoke();
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

// ----------------------------------------------------------------------------------- CountDown2

namespace {

// The whole number a text shows; none for anything else.
std::optional<int> ShownNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "60" gives 60, while "59.5" stops at the point and gives none.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The shortest decimal form that reads back as `value` ("60", "59.5").
std::string Shortest(float value) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, ptr) : std::to_string(value);
}

}  // namespace

void CountDown2::Play() {
  isPlaying = true;
  gameStartTime = platform::Time::time();
  if (gameTime != std::floor(gameTime))
    Log::Warning("CountDown2 on '" + objectName() + "': the game time " + Shortest(gameTime) +
                 " is not whole seconds");
  if (timeTxt)
    timeTxt->SetText(Shortest(gameTime));
  else
    Log::Warning("CountDown2 on '" + objectName() + "': no timeTxt to count down in");
}

void CountDown2::Update() {
  if (!isPlaying) return;
  const float left = gameTime - (platform::Time::time() - gameStartTime);
  // Rounds to the nearest second, so 58.6 s left counts as 59. The clamp keeps a late frame from
  // going below 0 and holds the number to three digits.
  const int remaining = static_cast<int>(std::clamp(std::nearbyint(left), 0.0f, 999.0f));
  const std::optional<int> shown = timeTxt ? ShownNumber(timeTxt->text()) : std::nullopt;
  // The text itself is the memory of the last change. It keeps the old number until `Write` runs
  // 0.3 s later, so the frames between still see a difference; the 0.5 s throttle below stops them
  // from starting the change again.
  if (shown == remaining) return;
  if (!LimitExec::Instance()->IsUsable(kThrottleKey, kThrottle, this)) return;
  if (timeTxt) platform::Tweens::Scale(timeTxt->transform(), 0, kShrinkTime);
  MySuperInvoke::Run(kWriteDelay, Action(this, [this, remaining] { Write(remaining); }));
  MyPlaySound::Play(kSound);
  // Runs before the "0" is written. `Write` does not look at `isPlaying`, so the last number still
  // appears after the finish.
  if (remaining <= 0) Finish();
}

void CountDown2::Write(int remaining) {
  // Tested again because the text may have gone during the delay.
  if (!timeTxt) return;
  timeTxt->SetText(std::to_string(remaining));
  platform::Tweens::Scale(timeTxt->transform(), 1, kGrowTime);
}

void CountDown2::Finish() {
  // Cleared first, so a listener that calls `Play` leaves the new countdown running.
  isPlaying = false;
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

}  // namespace game
