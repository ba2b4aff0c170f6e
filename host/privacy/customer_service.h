// The customer-service panel: an open and a close button, the personalisation switch (stored as
// "CustomerServiceCtrl_IsSwitch", shared with the consent view's page) and a test trigger.
//
//   Show()   both views show, the banner hides
//   Hide()   both views hide; the banner comes back (AmberyHaiWai through the overseas canvas,
//            0.2 s later; every other edition at once)
//   ClickSwitch()  "click_btn", the switch flipped and stored as 1 or 0
//
// Holding one finger or more on the screen while the panel shows asks for a rewarded video
// (with no actions) every 5 s of game time held; lifting every finger starts the count again.
// The switch is the button "SwitchBtn" under the child "content", with its icons "guan" (off)
// and "kai" (on); a missing part is logged and its step skipped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Button;
}

namespace game {

class ViewItemDisplay;

class CustomerServiceCtrl : public platform::Behaviour {
  COMPONENT(CustomerServiceCtrl, platform::Behaviour)

 public:
  static constexpr float kHoldSeconds = 5;

  platform::Ref<ViewItemDisplay> bgView, contentView;
  platform::Ref<platform::Button> openBtn, closeBtn;
  bool isSwitch = false;  // a stored switch replaces it before the first frame

  // Found before the first frame.
  platform::Ref<platform::Button> switchBtn;
  platform::Ref<platform::GameObject> switchGuan, switchKai;
  float touchTime = 0;
  bool isShowing = false;

  void Show();
  void Hide();
  void ClickSwitch();
  void show_kaiguan();  // the icons follow `isSwitch`

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
