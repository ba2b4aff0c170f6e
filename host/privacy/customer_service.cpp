/*
 * Keeps the panel's switch, its icons and its stored value together, and takes the banner away
 * while the panel is open. Start() wires the buttons, finds the switch parts and reads the stored
 * value before it draws the icons. Show() and Hide() set `isShowing`, which Update() checks before
 * it counts touch time. PrivacyPolicyView also writes `isSwitch` from outside and must then call
 * show_kaiguan(), since the icons change only on that call.
 */
#include "host/privacy/customer_service.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/services/sounds.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/privacy/privacy_policy_view.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
namespace Prefs = platform::Prefs;

REGISTER_COMPONENT(CustomerServiceCtrl, METHOD(Show), METHOD(Hide), METHOD(ClickSwitch),
                   METHOD(show_kaiguan))

void CustomerServiceCtrl::Start() {
  if (openBtn) openBtn->onClick.AddListener(this, &CustomerServiceCtrl::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &CustomerServiceCtrl::Hide);
  if (platform::Transform* t = transform()->Find("content/SwitchBtn")) {
    switchBtn = t->gameObject()->GetComponent<platform::Button>();
    if (platform::Transform* guan = t->Find("guan")) switchGuan = guan->gameObject();
    if (platform::Transform* kai = t->Find("kai")) switchKai = kai->gameObject();
  }
  if (switchBtn)
    switchBtn->onClick.AddListener(this, &CustomerServiceCtrl::ClickSwitch);
  else
    Log::Warning("CustomerServiceCtrl: no content/SwitchBtn");
  // With no key stored, `isSwitch` keeps the value it already has.
  if (Prefs::HasKey(kCustomerServiceSwitchKey))
    isSwitch = Prefs::GetInt(kCustomerServiceSwitchKey, 0) != 0;
  show_kaiguan();
}

void CustomerServiceCtrl::Show() {
  if (bgView) bgView->Show();
  if (contentView) contentView->Show();
  AdSeam::StaticHideBanner();
  isShowing = true;
}

void CustomerServiceCtrl::Hide() {
  if (bgView) bgView->Hide();
  if (contentView) contentView->Hide();
  const MyADManager* manager = MyADManager::Instance();
  // With no manager this test fails, and the banner comes back through the common seam.
  if (manager && manager->aDType == AdSeam::ADType::AmberyHaiWai) {
    if (auto* canvas = Canvas_Start_Ambery_overseas::Instance())
      canvas->ShowBanner();
    else
      Log::Warning("CustomerServiceCtrl: no overseas start canvas for the banner");
  } else {
    AdSeam::StaticShowBanner();
  }
  isShowing = false;
}

void CustomerServiceCtrl::ClickSwitch() {
  MyPlaySound::Play("click_btn");
  isSwitch = !isSwitch;
  show_kaiguan();
  Prefs::SetInt(kCustomerServiceSwitchKey, isSwitch ? 1 : 0);
}

void CustomerServiceCtrl::show_kaiguan() {
  if (switchKai) switchKai->SetActive(isSwitch);
  if (switchGuan) switchGuan->SetActive(!isSwitch);
}

// A test facility that ships: holding the screen on the open panel asks for a video.
void CustomerServiceCtrl::Update() {
  if (!isShowing) return;
  if (platform::Input::touchCount() == 0) {
    touchTime = 0;
    return;
  }
  Log::Debug("CustomerServiceCtrl: held " + std::to_string(touchTime) + " s");
  // The frame's time is added before the test: at 0.5 s a frame, the tenth frame brings the count
  // to 5 and asks for the video.
  touchTime += platform::Time::deltaTime();
  if (touchTime < kHoldSeconds) return;
  // Without this reset, a finger that stays down would ask again on every later frame.
  touchTime = 0;
  AdSeam::StaticShowRewardVideo({}, {});
}

}  // namespace game
