/*
 * Settles the player's consent at the start of the scene and serves the small buttons that open a
 * privacy page or quit. PrivacyPolicyView::Start() either stops at a page and waits for a button,
 * or goes on to Next(), which closes the view and calls the manager's start. Agree() and
 * PressStart() lead to Next() as well, with the personalisation page in between for the editions
 * that have one. When the view writes the stored switch, it also passes the value to the panel
 * `kefu` and has it redraw its icons.
 */
#include "host/privacy/privacy_policy_view.h"

#include <string>

#include "foundation/services/execution.h"
#include "host/adverts/ad_manager.h"
#include "host/privacy/customer_service.h"
#include "host/privacy/privacy_texts.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/io/app.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"

namespace game {

namespace Log = platform::Log;
namespace Prefs = platform::Prefs;

REGISTER_COMPONENT(PrivacyPolicyView, METHOD(Show), METHOD(Hide), METHOD(GeXingHua), METHOD(Next),
                   METHOD(ClearSave))
REGISTER_COMPONENT(PrivacyPolicyBtn, METHOD(Click))
REGISTER_COMPONENT(YinSiViewOpenBtn, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(closedemo, METHOD(CloseDemo))

namespace {

constexpr float kHideDelay = 0.1f;

// Wires a button of the scene, or logs that it is missing.
template <class T>
void Wire(const platform::Ref<platform::Button>& button, T* owner, void (T::*method)(),
          std::string_view what) {
  // A missing button costs only its own listener: the rest of Start() still runs, and the type
  // name in the log line tells which component lacks it.
  if (button)
    button->onClick.AddListener(owner, method);
  else
    Log::Warning(std::string(platform::TypeOf<T>().name) + ": no " + std::string(what));
}

// The switch flipped in store: a stored nonzero value becomes 0, a stored 0 or none becomes 1.
int FlipStoredSwitch() {
  const bool on =
      Prefs::HasKey(kCustomerServiceSwitchKey) && Prefs::GetInt(kCustomerServiceSwitchKey, 0) != 0;
  const int flipped = on ? 0 : 1;
  Prefs::SetInt(kCustomerServiceSwitchKey, flipped);
  return flipped;
}

// Passes over a null object without a log line, so optional icons and pages need no test at the
// call.
void SetActive(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ------------------------------------------------------------------------------ consent view

void PrivacyPolicyView::Start() {
  Log::Info("PrivacyPolicyView Start");
  Wire(comitBtn, this, &PrivacyPolicyView::Agree, "comitBtn");
  Wire(cancelBtn, this, &PrivacyPolicyView::Cancel, "cancelBtn");
  Wire(linkBtn, this, &PrivacyPolicyView::OpenLink, "linkBtn");
  // The personalisation page's buttons are wired once, however often the page opens.
  const std::string page = std::string(kPageName) + "/displayView/";
  // The lookup is quiet here, so a scene without the personalisation page starts with no warning;
  // GeXingHua() looks for the page again and does log it.
  if (auto* go = Child(page + "SwitchButton", false)) {
    if (auto* button = go->GetComponent<platform::Button>())
      button->onClick.AddListener(this, &PrivacyPolicyView::PressSwitch);
    if (auto* t = go->transform()->Find("guan")) switchGuan_ = t->gameObject();
    if (auto* t = go->transform()->Find("kai")) switchKai_ = t->gameObject();
  }
  if (auto* go = Child(page + "StartButton", false))
    if (auto* button = go->GetComponent<platform::Button>())
      button->onClick.AddListener(this, &PrivacyPolicyView::PressStart);

  // Must come before the consent test: it sends these editions into the silent branch whatever the
  // scene has set in the field.
  if (PersonalisedEdition()) isUsePrivacyPolicy = false;
  // Only the presence of the key counts; the number stored under it is not read here.
  if (!Prefs::HasKey(PrivacyConsentKey_)) {
    if (isUsePrivacyPolicy) {
      Show();
      return;  // the player decides
    }
    Prefs::SetInt(PrivacyConsentKey_, 1);
    const MyADManager* manager = MyADManager::Instance();
    // PersonalisedEdition() is true only when there is a manager, so the order of this test keeps
    // a null pointer from being read.
    if (PersonalisedEdition() && !manager->IsGuanBiQuanXian) {
      GeXingHua();
      return;  // the player starts from the personalisation page
    }
  }
  Next();
}

// False without a manager, in which case Agree() goes straight to Next().
bool PrivacyPolicyView::PersonalisedEdition() const {
  const MyADManager* manager = MyADManager::Instance();
  return manager &&
         (manager->aDType == AdSeam::ADType::Ambery || manager->aDType == AdSeam::ADType::Lunet);
}

platform::GameObject* PrivacyPolicyView::Child(std::string_view path, bool logMissing) const {
  platform::Transform* t = transform()->Find(path);
  if (!t && logMissing) Log::Warning("PrivacyPolicyView: no child " + std::string(path));
  return t ? t->gameObject() : nullptr;
}

void PrivacyPolicyView::Agree() {
  // Stored before any further page opens: once the key exists, a later Start() goes directly to
  // Next() and does not open the personalisation page again.
  Prefs::SetInt(PrivacyConsentKey_, 1);
  if (PersonalisedEdition())
    GeXingHua();
  else
    Next();
}

void PrivacyPolicyView::Cancel() { platform::App::Quit(); }

void PrivacyPolicyView::OpenLink() { YinSiZhengCe_GuoNeiView::Instance()->Show(); }

void PrivacyPolicyView::GeXingHua() {
  // The first opening turns the switch on by storing 1 and telling the panel. An existing key is
  // left alone, so an earlier choice of 0 survives.
  if (!Prefs::HasKey(kCustomerServiceSwitchKey)) {
    Prefs::SetInt(kCustomerServiceSwitchKey, 1);
    if (kefu) {
      kefu->isSwitch = true;
      kefu->show_kaiguan();
    } else {
      Log::Warning("PrivacyPolicyView: no kefu");
    }
  }
  if (auto* go = Child("content")) go->SetActive(false);
  if (auto* go = Child(kPageName)) go->SetActive(true);
  ShowSwitchIcons();
}

void PrivacyPolicyView::PressSwitch() {
  isSwitch = !isSwitch;
  // The panel takes the value just stored: a stored 1 becomes 0, and `kefu` shows its off icon.
  const int stored = FlipStoredSwitch();
  if (kefu) {
    kefu->isSwitch = stored != 0;
    kefu->show_kaiguan();
  }
  ShowSwitchIcons();
}

void PrivacyPolicyView::ShowSwitchIcons() {
  SetActive(switchKai_, isSwitch);
  SetActive(switchGuan_, !isSwitch);
}

void PrivacyPolicyView::PressStart() {
  // Set before Next(), because Next() calls AmberyInitEnd() and the manager should hold the
  // player's answer by then.
  if (MyADManager* manager = MyADManager::Instance()) manager->isHuoQuQuanXian = isSwitch;
  Next();
}

void PrivacyPolicyView::Next() {
  SetActive(content, false);
  if (auto* go = Child(kPageName, false)) go->SetActive(false);
  // Only the outer object waits for the delay. AmberyInitEnd() below is called in this same pass,
  // before the view goes off, and Showing() is already false because both pages were switched off
  // above.
  MySuperInvoke::Run(kHideDelay, Action(this, [this] { SetActive(privacyPolicyGO, false); }));
  if (MyADManager* manager = MyADManager::Instance())
    manager->AmberyInitEnd();
  else
    Log::Warning("PrivacyPolicyView: no advert manager, no advert start");
}

bool PrivacyPolicyView::Showing() const {
  // Tests the whole hierarchy, so a page whose own flag is on under a parent that is off does not
  // count as showing.
  if (content && content->activeInHierarchy()) return true;
  const platform::GameObject* page = Child(kPageName, false);
  return page && page->activeInHierarchy();
}

void PrivacyPolicyView::Show() {
  Log::Info("PrivacyPolicyView Show");
  SetActive(privacyPolicyGO, true);
  SetActive(content, true);
}

void PrivacyPolicyView::Hide() {
  SetActive(privacyPolicyGO, false);
  SetActive(content, false);
}

// The consent key and the switch go with all the rest, so the next Start() settles consent from
// the beginning.
void PrivacyPolicyView::ClearSave() { Prefs::DeleteAll(); }

// ------------------------------------------------------------------------------ buttons

void PrivacyPolicyBtn::Click() {
  const MyADManager* manager = MyADManager::Instance();
  // Without a manager the brand counts as `all`, which takes none of the three brand pages.
  switch (manager ? manager->companyType : CompanyType::all) {
    case CompanyType::Tandrel:
      platform::App::OpenUrl(tandrelUrl);
      return;
    case CompanyType::Pellory:
      platform::App::OpenUrl(pelloryUrl);
      return;
    case CompanyType::Corvane:
      platform::App::OpenUrl(corvaneUrl);
      return;
    case CompanyType::all:
      break;
  }
  platform::App::OpenUrl("");
}

void YinSiViewOpenBtn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &YinSiViewOpenBtn::Open);
  else
    Log::Warning("YinSiViewOpenBtn: no button");
}

void YinSiViewOpenBtn::Open() {
  if (MyADManager* manager = MyADManager::Instance())
    manager->YinSi();
  else
    Log::Warning("YinSiViewOpenBtn: no advert manager");
}

void closedemo::CloseDemo() { platform::App::Quit(); }

}  // namespace game
