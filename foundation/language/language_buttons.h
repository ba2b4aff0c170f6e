// The language controls: a button that stores a language and reloads the scene, and the
// language panel that also hides a hold gesture for the house interstitial.
#pragma once

#include "foundation/language/app_language.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Button;
}

namespace game {

// A click on the button of its object stores `languageType` (Chinese 1, English 0), raises
// "UpdateValue" and reloads the active scene (`MySceneLoader::ReStart`), so every item shows the
// new language from its first frame.
class MyChangeLanguageButton : public platform::Behaviour {
  COMPONENT(MyChangeLanguageButton, platform::Behaviour)
 public:
  MyLanguageType languageType = MyLanguageType::Chinese;

  void Play();

 protected:
  void Start() override;
};

// The language panel `view`, hidden at creation, opened by `showBtn` and closed by `closeBtn`.
// Before its first frame, unless the edition is AmberyHaiWai (whose start canvas sets the
// language from the country), a language not stored yet is detected, stored and announced
// ("UpdateValue"). Without an advert manager the edition counts as unknown: the language is
// stored the same way.
// While the panel is open, a finger held on the screen for 5 s of game time resets the count
// and, in the Ambery and AmberyHaiWai editions, shows the house interstitial; lifting every
// finger resets the count. Without an advert manager the hold shows nothing.
class MyLanguageSelectPack : public platform::Behaviour {
  COMPONENT(MyLanguageSelectPack, platform::Behaviour)
 public:
  static constexpr float kHoldSeconds = 5;

  platform::Ref<platform::GameObject> view;
  platform::Ref<platform::Button> showBtn;
  platform::Ref<platform::Button> closeBtn;
  bool isShowing = false;
  float touchTime = 0;

  void Show();
  void Close();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
