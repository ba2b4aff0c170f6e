// The screw panels: a pop-up over the scene (its own `ViewItemDisplay`) with a tool tray and a
// wrench, in which the child takes a car part's screws out or puts new ones in.
//
// `ScrewPanelGame` is what the panel games share; `Lv2CheXing4TanKuang1` is the part removal
// pop-up (car_lamp_game.h has the lamp game on the same base).
//
//   popUp->finEvent.AddListener(this, &Lv::PartOff);
//   popUp->Play();   // the panel opens; its tray 0.5 s later; the wrench 0.5 s after that
//
// Screws: before the first frame a random `showLuoSiNum` of the screw places (the children of
// `luoSiPack`, inactive ones too) are chosen once for the scene. Fitting screws
// (`BanShouAnimType2Ctrl2` under the pack): exactly the chosen places are active. Removal screws
// (`BanShouAnimType2Ctrl1`): the places not chosen show no screw (`HideLuoSi`). The pop-up's wrench
// aims at the chosen places, at none when nothing is chosen (its first return home then ends
// it); the lamp game's keeps the targets it has when nothing is chosen.
//
// Inside the food truck level (`isLv5`) the truck's menus are hidden while a game plays and shown
// again after it; they are only looked up, never created, so a game elsewhere runs without them.
//
// A game ends once per `Play`: a second finish (the key F, then the delayed end) does nothing.
// The key F ends a playing game at once and switches its object off; the closing steps still
// run, so `finEvent` is raised and the menus come back. `SetFinEvent(slot)` makes the end send
// "FirstGameEnd" to the slot instead of whatever listened before.
//
// Every step is a delayed call bound to the game, so it dies with it; the steps of one stage are
// all counted from the stage's start. The opening steps stop when the game has ended; a missing
// view or control logs and skips its step.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class ViewItemDisplay;

class ScrewPanelGame : public platform::Behaviour {
  COMPONENT(ScrewPanelGame, platform::Behaviour)
 public:
  static constexpr float kPanelHideTime = 0.2f;  // the panel's hide animation
  static constexpr float kMenuWait = 0.5f;       // from hiding the truck's menus to the panel
  static constexpr float kToPanelHide = 0.2f;    // from the finish to the panel's hide
  static constexpr float kMenusBack = 1;         // from the panel's hide to the menus
  static constexpr const char* kFirstGameEnd = "FirstGameEnd";

  platform::Ref<ViewItemDisplay> daoJuView;      // the tool tray
  platform::Ref<DragItem> banShou;               // the wrench
  platform::Ref<platform::Transform> luoSiPack;  // its children are the screw places
  int showLuoSiNum = 0;
  bool isLv5 = true;  // inside the food truck level: its menus hide while the game plays
  bool isPlaying = false;
  platform::Event<> finEvent;

  // The game's end: once per `Play` (see the top of the file).
  virtual void Finish() {}
  // The end sends "FirstGameEnd" to `go` (no receiver needed); every code listener of
  // `finEvent` added before is dropped, an earlier target's too.
  void SetFinEvent(platform::GameObject* go);

 protected:
  void Awake() override;
  void Update() override;

  // The screw places chosen from `luoSiPack` (none without it); the removal screws of the others
  // hidden, and with `activateFitting` the fitting places switched to exactly the chosen.
  std::vector<platform::Transform*> ChooseScrews(bool activateFitting) const;
  // The wrench aimed at `chosen`; nothing chosen keeps its targets.
  void AimWrench(DragItem* wrench, const std::vector<platform::Transform*>& chosen) const;

  // Starts a play; the opening steps then run through `Next`.
  void BeginPlay();
  // `step` after `delay` (0: at once), unless the play has ended or another one begun.
  void Next(float delay, std::function<void()> step);
  // `step` after `delay`, whatever happens to the play meanwhile.
  void Later(float delay, std::function<void()> step);
  // The wait before the panel opens: with `isLv5` the menus are hidden and it is 0.5 s,
  // otherwise 0. Later opening steps count from the call too, so no step lags behind another.
  float HideMenus() const;
  // Ends the play when one runs (false otherwise): the tray hidden at once, the big success and
  // its sound; the panel hides 0.2 s later, `finEvent` `toEvent` seconds after that and, with
  // `isLv5`, the menus 1 s after the hide.
  bool Close(float toEvent);

  ViewItemDisplay* Panel() const;
  void ShowPanel() const;
  // A missing piece: logged, its step skipped.
  void Missing(const char* what) const;

 private:
  std::uint32_t play_ = 0;  // bumped by every play and end
};

// The part removal pop-up of the car service and the food truck's first fittings.
class Lv2CheXing4TanKuang1 : public ScrewPanelGame {
  COMPONENT(Lv2CheXing4TanKuang1, ScrewPanelGame)
 public:
  static constexpr float kStep = 0.5f;      // panel, tray, wrench
  static constexpr float kToFinish = 0.8f;  // from the wrench's finish
  static constexpr float kToEvent = 0.5f;   // from the panel's hide to `finEvent`
  static constexpr const char* kOpenSound = "弹出框";
  static constexpr const char* kTraySound = "滑入";

  bool isRandomLuoSi = true;  // offer a random set of the screws

  void Play();
  void Finish() override;

 protected:
  void Start() override;
};

}  // namespace game
