/*
 * Stores the language a player picks and drives a panel with a timed hold on the screen. Show and
 * Close switch isShowing, which gates the counting in Update. Both components write the language
 * through MyAppLanguage before raising the event.
 */
#include "foundation/language/language_buttons.h"

#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/scene_loader.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"

namespace game {

REGISTER_COMPONENT(MyChangeLanguageButton, METHOD(Play))
REGISTER_COMPONENT(MyLanguageSelectPack, METHOD(Show), METHOD(Close))

// --- MyChangeLanguageButton

void MyChangeLanguageButton::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &MyChangeLanguageButton::Play);
}

void MyChangeLanguageButton::Play() {
  MyAppLanguage* language = MyAppLanguage::Instance();
  if (languageType == MyLanguageType::Chinese)
    language->Set(MyAppLanguageType::Chinese);
  else if (languageType == MyLanguageType::English)
    language->Set(MyAppLanguageType::English);
  MyLanguageEvent::UpdateValue();
  MySceneLoader::ReStart();
}

// --- MyLanguageSelectPack

void MyLanguageSelectPack::Awake() {
  if (view) view->SetActive(false);
}

void MyLanguageSelectPack::Start() {
  if (showBtn) showBtn->onClick.AddListener(this, &MyLanguageSelectPack::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &MyLanguageSelectPack::Close);
  const AdSeam* ad = AdSeam::Instance();
  const bool countryDecides = ad && ad->aDType == AdSeam::ADType::AmberyHaiWai;
  MyAppLanguage* language = MyAppLanguage::Instance();
  // HasKey has to be asked before Get, since Get stores what it detects and the key exists from
  // then on. With a stored language this branch is skipped and no event is raised.
  if (!countryDecides && !language->HasKey()) {
    language->Get();  // detects and stores
    MyLanguageEvent::UpdateValue();
  }
}

void MyLanguageSelectPack::Show() {
  isShowing = true;
  if (view) view->SetActive(true);
}

void MyLanguageSelectPack::Close() {
  isShowing = false;
  touchTime = 0;
  if (view) view->SetActive(false);
}

void MyLanguageSelectPack::Update() {
  if (!isShowing) return;
  if (platform::Input::touchCount() == 0) {
    touchTime = 0;
    return;
  }
  platform::Log::Info("Input.touchCount 插页准备");
  touchTime += platform::Time::deltaTime();
  // Frame times add up while at least one finger is down; at 0.02 s a frame the limit is reached
  // after about 250 frames. Zeroing the count before the edition check means that a finger left
  // down starts another full count.
  if (touchTime < kHoldSeconds) return;
  touchTime = 0;
  const AdSeam* ad = AdSeam::Instance();
  if (!ad || (ad->aDType != AdSeam::ADType::Ambery && ad->aDType != AdSeam::ADType::AmberyHaiWai))
    return;
  if (BWInterADSeam* inter = BWInterADSeam::Instance()) inter->Show();
}

}  // namespace game
