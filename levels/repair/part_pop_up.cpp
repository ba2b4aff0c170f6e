/*
 * Gives the screw panel games their common frame and builds the part removal pop-up on it. A play
 * opens with `BeginPlay`, moves on through steps scheduled by `Next` and ends in `Close`.
 * `isPlaying` and the play number `play_` together decide whether a scheduled step may still run,
 * so opening steps belong in `Next` and closing steps in `Later`. The screws are chosen in
 * `Start`, apart from the plays, so a repeated play keeps the same set.
 */
#include "levels/repair/part_pop_up.h"

#include <algorithm>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/food_truck.h"
#include "levels/level_kit.h"
#include "levels/repair/screw_reactions.h"
#include "platform/core/transform.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(ScrewPanelGame, METHOD(Finish), METHOD(SetFinEvent))
REGISTER_COMPONENT(Lv2CheXing4TanKuang1, METHOD(Play), METHOD(Finish))

// --- what the panel games share

void ScrewPanelGame::Awake() {
  if (ViewItemDisplay* panel = Panel()) panel->SetOutAnimTime(kPanelHideTime);
}

void ScrewPanelGame::Update() {
  if (!isPlaying || !platform::Input::GetKeyDown(platform::KeyCode::F)) return;
  // The test key skips the screw work: the game ends and its object goes off at once.
  Finish();
  gameObject()->SetActive(false);
}

void ScrewPanelGame::SetFinEvent(platform::GameObject* go) {
  platform::Ref<platform::GameObject> target(go);
  MethodExtensionForEvents::ChangeListener(
      finEvent, [target] { MyMessage::SendMessageOneTime(target.get(), kFirstGameEnd); });
}

std::vector<platform::Transform*> ScrewPanelGame::ChooseScrews(bool activateFitting) const {
  if (!luoSiPack) return {};
  const std::vector<platform::Transform*> places = luoSiPack->children();
  std::vector<platform::Transform*> chosen = ArrayTools::GetRandomItem(places, showLuoSiNum);
  // A single fitting control anywhere under the pack makes the whole pack count as fitting screws.
  const bool fitting =
      !luoSiPack->gameObject()->GetComponentsInChildren<BanShouAnimType2Ctrl2>(true).empty();
  for (platform::Transform* place : places) {
    const bool isChosen = std::ranges::find(chosen, place) != chosen.end();
    // With five places and two chosen, those two are switched on and the other three off. Without
    // `activateFitting` the places keep the active state they have.
    if (fitting && activateFitting) place->gameObject()->SetActive(isChosen);
    if (isChosen) continue;
    for (auto* screw : place->gameObject()->GetComponentsInChildren<BanShouAnimType2Ctrl1>(true))
      screw->HideLuoSi();
  }
  return chosen;
}

void ScrewPanelGame::AimWrench(DragItem* wrench,
                               const std::vector<platform::Transform*>& chosen) const {
  if (!wrench) return Missing("wrench");
  if (!chosen.empty()) wrench->ChangeTarget(chosen);
}

void ScrewPanelGame::BeginPlay() {
  isPlaying = true;
  ++play_;
}

void ScrewPanelGame::Next(float delay, std::function<void()> step) {
  // The play number is copied when the step is scheduled. A step set in play 1 finds 2 after the
  // end and 3 once the next play has begun, so it is dropped even though `isPlaying` is true
  // again.
  auto guarded = [this, play = play_, step = std::move(step)] {
    if (isPlaying && play == play_) step();
  };
  if (delay <= 0)
    guarded();
  else
    MySuperInvoke::Run(delay, {this, std::move(guarded)});
}

void ScrewPanelGame::Later(float delay, std::function<void()> step) {
  MySuperInvoke::Run(delay, {this, std::move(step)});
}

float ScrewPanelGame::HideMenus() const {
  if (!isLv5) return 0;
  Lv5Class2Manager::ShowClass12InScene(false);
  return kMenuWait;
}

bool ScrewPanelGame::Close(float toEvent) {
  if (!isPlaying) return false;
  // Cleared ahead of the effects and events, so a call back into `Close` from one of them returns
  // at the test above.
  isPlaying = false;
  ++play_;
  if (daoJuView)
    daoJuView->HideImmediately();
  else
    Missing("tool tray");
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  // The closing steps go through `Later`, because `Next` would drop them now that `isPlaying` is
  // off.
  Later(kToPanelHide, [this, toEvent] {
    if (ViewItemDisplay* panel = Panel()) panel->Hide();
    if (toEvent <= 0) finEvent.Invoke();
  });
  // The pop-up's 0.5 raises the event in a call of its own at 0.2 + 0.5 = 0.7 s. A `toEvent` of 0
  // is served above, right after the hide, so the event comes once either way.
  if (toEvent > 0) Later(kToPanelHide + toEvent, [this] { finEvent.Invoke(); });
  if (isLv5) Later(kToPanelHide + kMenusBack, [] { Lv5Class2Manager::ShowClass12InScene(true); });
  return true;
}

ViewItemDisplay* ScrewPanelGame::Panel() const { return GetComponent<ViewItemDisplay>(); }

void ScrewPanelGame::ShowPanel() const {
  if (ViewItemDisplay* panel = Panel())
    panel->Show();
  else
    Missing("panel (a ViewItemDisplay on the game's object)");
}

void ScrewPanelGame::Missing(const char* what) const {
  level_kit::Error(this, std::string("no ") + what);
}

// --- the part removal pop-up

void Lv2CheXing4TanKuang1::Start() {
  // The wrench aims at the chosen places alone, even at none: the scene's targets may be places
  // the choice has just hidden or switched off. With no target left the wrench's first return
  // home is its finish, so the pop-up still ends.
  if (isRandomLuoSi && luoSiPack) {
    const std::vector<platform::Transform*> chosen = ChooseScrews(true);
    if (banShou) banShou->ChangeTarget(chosen);
  }
  // Added once and kept for later plays. `Next` ties the delayed `Finish` to the play running when
  // the wrench reports, so the key F within those 0.8 s leaves it without effect.
  if (banShou)
    banShou->finEvent.AddListener(this, [this] { Next(kToFinish, [this] { Finish(); }); });
  else
    Missing("wrench");
}

void Lv2CheXing4TanKuang1::Play() {
  BeginPlay();
  const float open = HideMenus();
  // With `open` 0 this step runs inside `Play` itself, then the tray at 0.5 s and the wrench at 1
  // s. With the menus to hide, the three come at 0.5, 1 and 1.5 s.
  Next(open, [this] {
    ShowPanel();
    MyPlaySound::Play(kOpenSound);
  });
  Next(open + kStep, [this] {
    if (!daoJuView) return Missing("tool tray");
    daoJuView->Show();
    MyPlaySound::Play(kTraySound);
  });
  Next(open + 2 * kStep, [this] {
    if (!banShou) return Missing("wrench");
    banShou->Play();
  });
}

void Lv2CheXing4TanKuang1::Finish() { Close(kToEvent); }

}  // namespace game
