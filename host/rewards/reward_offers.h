// Small components that follow the rewarded-video state, beside the reward locks
// (host/rewards/reward_locks.h): every one subscribes to `RewardBtnEvent` while enabled and decides
// again on "RefreshAll". "A video is loaded" is `AdSeam::IsRewardStandBY()`.
//
// - `RewardBtnDisplay`: objects shown only while a video is loaded, where offers hide without
//   one (`AdSeam::IsHideReward()`); elsewhere, and without a manager, it changes nothing.
// - `RewardBtnEnable`: a button greyed out (input off, alpha 0) while no video is loaded.
// - `ADAlert`: a prompt whose OK button plays a video and raises `finEvent` after it.
// - `AddGoldCoinAlert`: the same prompt paying 1000 gold coins after the video.
// - `RewardBtnFinishTest`: logs every reward event (a test listener).
//
// A video closed early grants nothing and leaves a prompt up. The actions of a video are used up
// by the host's report, so a repeated report pays once.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}

namespace game {

struct RewardBtnEvent;
class ViewItemDisplay;

class RewardBtnDisplay : public platform::Behaviour {
  COMPONENT(RewardBtnDisplay, platform::Behaviour)

 public:
  std::vector<platform::Ref<platform::GameObject>> targetGO;  // none entries are skipped

  // Before the first frame and on "RefreshAll".
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { Refresh(); }
};

class RewardBtnEnable : public platform::Behaviour {
  COMPONENT(RewardBtnEnable, platform::Behaviour)

 public:
  bool isChangeEnable = true;   // input and the button follow the video
  bool isChangeDisplay = true;  // the alpha follows it (1 loaded, 0 not), input with it

  // Before the first frame and on "RefreshAll"; only with a manager.
  void UpdateDisplay();
  // The canvas group's input and the object's button on, or both off.
  void Enable();
  void Disable();
  // Alpha 1 or 0 at once, input following.
  void Show();
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { UpdateDisplay(); }

 private:
  void SetInput(bool on);
};

// The prompt both alerts are: the show button (optional) shows it, OK asks for a video whose
// finish runs `RewardVideoFinish()`, close hides it. Show and hide are the animated ones of the
// `ViewItemDisplay` on its object (added when missing). A missing OK or close button is logged
// once, at the first frame, and only its wiring is skipped.
class RewardVideoPrompt : public platform::Behaviour {
  COMPONENT(RewardVideoPrompt, platform::Behaviour)

 public:
  platform::Ref<platform::Button> tiShiShowBtn;
  platform::Ref<platform::Button> tiShiOKBtn;
  platform::Ref<platform::Button> tiShiCloseBtn;

  // The OK button's object is active exactly when offers do not hide without a video, or one is
  // loaded.
  void Refresh();
  void Show();
  void Hide();
  virtual void RewardVideoFinish() {}

 protected:
  RewardVideoPrompt() = default;
  RewardVideoPrompt(const RewardVideoPrompt&) = default;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Whether the OK button is decided before the first frame, too.
  virtual bool RefreshesAtStart() const { return true; }

 private:
  void AskForVideo();
  ViewItemDisplay* Display();
};

class ADAlert : public RewardVideoPrompt {
  COMPONENT(ADAlert, RewardVideoPrompt)

 public:
  platform::Event<> finEvent;

  // Raises `finEvent`, then hides.
  void RewardVideoFinish() override;
};

class AddGoldCoinAlert : public RewardVideoPrompt {
  COMPONENT(AddGoldCoinAlert, RewardVideoPrompt)

 public:
  static constexpr int kCoins = 1000;

  // 1000 gold coins into the game state (kept in memory until its next save), then hides.
  // Without a game state it logs and pays nothing.
  void RewardVideoFinish() override;

 protected:
  // Its OK button keeps its scene state until the first "RefreshAll".
  bool RefreshesAtStart() const override { return false; }
};

class RewardBtnFinishTest : public platform::Behaviour {
  COMPONENT(RewardBtnFinishTest, platform::Behaviour)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
