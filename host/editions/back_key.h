// The back key's exit flows, the rate-us prompt and the like buttons.
//
//   manager->gameObject()->AddComponent<game::BackBtnAction>();        // on the kept manager
//   manager->gameObject()->AddComponent<game::GameSceneRunManager>();  // object, once per run
//
// The back key acts only while an advert manager exists: with a native advert up it closes the
// advert (editions that show native adverts, Quillon aside) and nothing else; otherwise it runs
// the edition's exit flow (`BackBtnAction::Exit`). Every flow but the Tovarin one needs the time
// scale above 0.1, so the house card (time scale 0.001) holds them off. A dialog or list that
// does not exist makes its step do nothing.
//
// The like buttons and the prompt reach the host with or without a manager.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
}

namespace game {

enum class BackActionType { ExitGame = 0, BackToMap = 1, BackToStart = 2 };

// Watches the back key every frame (read with GetKeyDown: a held key acts once).
class BackBtnAction : public platform::Behaviour {
  COMPONENT(BackBtnAction, platform::Behaviour)

 public:
  // Only ExitGame has a flow; the others leave the back key without effect.
  BackActionType backActionType = BackActionType::ExitGame;

  // The edition's exit flow; nothing without an advert manager.
  void Exit();

 protected:
  void Update() override;
};

// Holds the run-wide first-exit flag and keeps its object across scene changes from its first
// frame.
class GameSceneRunManager : public platform::Behaviour {
  COMPONENT(GameSceneRunManager, platform::Behaviour)

 public:
  // True until the Tovarin flow's first back key of the run; a value of the world, so a new
  // world starts true.
  static bool& IsFirstClickExitBtn();

 protected:
  void Start() override;
};

// Asks the player to rate the game each fourth time its scene opens, until the player agrees.
// Stored: "MapLoadTime" (the openings counted so far) and "RateUs1Time" (1: agreed; the prompt
// never shows and the count stops).
class RateUsCtrl : public platform::Behaviour {
  COMPONENT(RateUsCtrl, platform::Behaviour)

 public:
  static constexpr const char* kMapLoadTimeKey = "MapLoadTime";
  static constexpr const char* kRateUs1TimeKey = "RateUs1Time";
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kHideDelay = 1;  // game time from agreeing to the fade out

  platform::Ref<platform::Button> comitBtn;    // agree
  platform::Ref<platform::Button> cancelBtn1;  // not now
  platform::Ref<platform::Button> cancelBtn2;  // not now

  // Input on and a fade in; input off and a fade out (its canvas group).
  void Show();
  void Hide();
  // Stores the agreement, opens the store's rating page and fades out a second later.
  void CommitClick();
  // Forgets the agreement (for tools and tests; nothing calls it).
  static void ClearSave();

 protected:
  void Start() override;

 private:
  void SetInput(bool on);
  void Wire(platform::Button* button, const char* name, void (RateUsCtrl::*step)());
};

// A like button: its click reports the comment click and opens the store's rating page.
class LikeBtn : public platform::Behaviour {
  COMPONENT(LikeBtn, platform::Behaviour)

 public:
  // Host "ShowCommon" (nothing calls it).
  static void Click();
  // The comment-click report (when the overseas canvas set it), host "RateUs", a log line.
  static void Click2();

 protected:
  void Start() override;
};

}  // namespace game
