// The first scene's privacy consent and the small buttons around the privacy pages.
//
// `PrivacyPolicyView` settles consent once and then hands over to the advert manager's one-time
// start (`MyADManager::AmberyInitEnd`). Before the first frame:
//   consent stored ("Privacy consent")      -> Next() at once
//   not stored, the page used               -> the page shows; agree stores it, cancel quits
//   not stored, the page not used           -> stored silently; Ambery and Lunet open the
//                                              personalisation page (unless the manager's
//                                              `IsGuanBiQuanXian`), every other edition Next()
// Ambery and Lunet never use the page; agreeing there opens the personalisation page too. That
// page's switch writes "CustomerServiceCtrl_IsSwitch" (kept in step with the customer-service
// panel `kefu`), its start button sets the manager's `isHuoQuQuanXian` and calls Next().
// Next(): the page content off at once, the whole view (`privacyPolicyGO`) 0.1 s of game time
// later, then `AmberyInitEnd`. Without a manager there is no edition and Next() skips the
// advert start with a log line.
//
// The view's own tree holds a child "content" (the consent page) and a child "个性化设置View"
// with "displayView" / "SwitchButton" (icons "guan" off, "kai" on) and "StartButton". A missing
// part is logged and its step skipped.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}

namespace game {

class CustomerServiceCtrl;

// The stored personalisation switch (0 or 1), written by the consent view and the panel.
inline constexpr std::string_view kCustomerServiceSwitchKey = "CustomerServiceCtrl_IsSwitch";

class PrivacyPolicyView : public platform::Behaviour {
  COMPONENT(PrivacyPolicyView, platform::Behaviour)

 public:
  platform::Ref<platform::Button> comitBtn;   // agree
  platform::Ref<platform::Button> cancelBtn;  // quit the application
  platform::Ref<platform::Button> linkBtn;    // the domestic privacy text
  platform::Ref<CustomerServiceCtrl> kefu;    // the scene's customer-service panel
  bool isUsePrivacyPolicy = true;             // the consent page is used (Ambery, Lunet: never)
  platform::Ref<platform::GameObject> privacyPolicyGO;  // the whole view, off at the end
  platform::Ref<platform::GameObject> content;          // the consent page
  bool isSwitch = true;                                 // the personalisation page's switch

  static constexpr std::string_view kPageName = "个性化设置View";

  // The consent page or the personalisation page is up: the player has a question to answer
  // over the scene.
  bool Showing() const;

  void Show();  // the view and its page on at once
  void Hide();  // both off at once (nothing calls it)
  void GeXingHua();
  void Next();
  void ClearSave();  // every stored setting deleted (a debug operation nothing calls)

  std::string_view PrivacyConsentKey() const { return PrivacyConsentKey_; }

 protected:
  void Start() override;

 private:
  void Agree();
  void Cancel();
  void OpenLink();
  void PressSwitch();
  void PressStart();
  void ShowSwitchIcons();
  bool PersonalisedEdition() const;  // Ambery or Lunet
  platform::GameObject* Child(std::string_view path, bool logMissing = true) const;

  std::string PrivacyConsentKey_ = "Privacy consent";
  platform::Ref<platform::GameObject> switchGuan_, switchKai_;
};

// Opens the brand's privacy web page (the `all` brand passes an empty address: nothing opens).
class PrivacyPolicyBtn : public platform::Behaviour {
  COMPONENT(PrivacyPolicyBtn, platform::Behaviour)

 public:
  std::string tandrelUrl = "https://privacy.example/tandrel";
  std::string pelloryUrl = "https://privacy.example/pellory";
  std::string corvaneUrl = "https://privacy.example/corvane";

  void Click();
};

// Its own button asks the host for the host's privacy dialog (`MyADManager::YinSi`).
class YinSiViewOpenBtn : public platform::Behaviour {
  COMPONENT(YinSiViewOpenBtn, platform::Behaviour)

 public:
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Open();
};

// A quit button's target.
class closedemo : public platform::Behaviour {
  COMPONENT(closedemo, platform::Behaviour)

 public:
  void CloseDemo();
};

}  // namespace game
