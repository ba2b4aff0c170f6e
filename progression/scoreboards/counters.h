// Step counters and countdowns for mini-games, started by scene content:
//
//   MyCount::Instance()->AddFun("wipe", 4, true, {}, [](float f) { ... });  // once
//   MyCount::Instance()->AddScore("wipe");   // 1/4 on the shared bar; at 4/4 the bar hides
//   countIn->Play();                         // 3, 2, 1 one per second, then Finish
//   timer->Play();                           // "60", "59", ... "0", then Finish
//
// `MyCount` is the scene's registry of named counters (`Singleton`). A step raises the counter's
// before event with the fraction done and its after event with the fraction after the step; with
// `showProgressBar` it drives the scene's shared `ProgressBar` (shown at zero on the first step,
// moved over 0.2 s, hidden 0.2 s after the last). Without a shared bar the events still come.
// A counter at its maximum ignores further steps; one with a maximum of 0 or less never counts.
//
// `CountDown` shows its pictures one a second ("3倒数" with each that has a successor) and
// finishes a second after the last. `CountDown2` counts whole seconds down in a text, each
// change shrinking the text away and growing the new number back 0.3 s later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/messages.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "presentation/tweens/item_reveal.h"

namespace platform {
class Text;
}

namespace game {

class MyCount : public Singleton<MyCount> {
  COMPONENT(MyCount, Singleton<MyCount>)
 public:
  struct CountInfo {
    std::string funName;  // unique in the list
    int score = 0;        // steps counted
    int scoreMax = 0;     // the target
    bool showProgressBar = false;
    FloatEvent beforeValueChangeEvent;  // the fraction before a step
    FloatEvent afterValueChangeEvent;   // the fraction after it
  };
  using ValueAction = FloatEvent::Callback;

  static constexpr float kBarTime = 0.2f;  // the bar's move, and its wait before hiding

  std::vector<CountInfo> countInfoList;

  // A new counter at 0; a name already listed logs "存在同名方法" and changes nothing. Each given
  // action listens to its event (bound to `owner` when one is given).
  void AddFun(const std::string& funName, int scoreMax, bool showProgressBar,
              ValueAction beforeValueChangeAction, ValueAction afterValueChangeAction,
              const platform::Object* owner = nullptr);
  // One step of the named counter; an unknown name logs "error countInfo is null".
  void AddScore(const std::string& funName);
  // The counter of that name; none when there is none.
  CountInfo* Find(std::string_view funName);

 private:
  void HideFullBar();
};

class CountDown : public platform::Behaviour {
  COMPONENT(CountDown, platform::Behaviour)
 public:
  static constexpr std::string_view kSound = "3倒数";

  ItemDisplayInOrder itemDisplayInOrder{this};  // the count-in pictures
  MyMessage finishMessage;
  platform::Event<> finishEvent;

  // The first picture now, the next ones at 1, 2 ... s ("ShowNext" by name), "Finish" a second
  // after the last.
  void Play();
  void ShowNext();
  // Cancels the pending steps, sends `finishMessage` and raises `finishEvent`.
  void Finish();

 protected:
  // The pictures hidden; the count-in lets touches through to what lies under it.
  void Start() override;
};

class CountDown2 : public platform::Behaviour {
  COMPONENT(CountDown2, platform::Behaviour)
 public:
  static constexpr std::string_view kSound = "3倒数";
  static constexpr std::string_view kThrottleKey = "remainingTime";
  static constexpr float kThrottle = 0.5f;  // at most one change this often
  static constexpr float kShrinkTime = 0.2f;
  static constexpr float kWriteDelay = 0.3f;  // from a change to its number
  static constexpr float kGrowTime = 0.1f;

  float gameTime = 60;      // whole seconds, so the text stays a whole number
  float gameStartTime = 0;  // game time of `Play`
  platform::Ref<platform::Text> timeTxt;
  MyMessage finishMessage;
  platform::Event<> finishEvent;
  bool isPlaying = false;

  // Runs from now, showing `gameTime`.
  void Play();
  // Stops without sending anything.
  void Stop() { isPlaying = false; }
  // Stops, sends `finishMessage` and raises `finishEvent`.
  void Finish();

 protected:
  void Update() override;

 private:
  void Write(int remaining);
};

}  // namespace game
