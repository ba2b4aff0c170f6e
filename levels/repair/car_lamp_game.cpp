/*
 * Runs the headlight repair as a chain of finish events and delayed steps: each finished sweep
 * calls the next stage, and each stage schedules its steps through the base's `Next`, which drops
 * them once the play is over. `Play` has to come first, since it opens the play those steps are
 * checked against and clears `part2Done_`. `Start` picks the screws and, in type 1, adds the first
 * wrench as a second way into `Part2`.
 */
#include "levels/repair/car_lamp_game.h"

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(CheDengGame, METHOD(Play), METHOD(Part2), METHOD(ZhuangDengPao), METHOD(Finish))

namespace {

template <class T>
void SetActive(const platform::Ref<T>& part, bool on) {
  if (part) part->gameObject()->SetActive(on);
}

}  // namespace

void CheDengGame::Start() {
  SetActive(banShou2, false);
  // Done for both types, because the choice also hides the removal screws of the places not
  // chosen.
  const std::vector<platform::Transform*> chosen = ChooseScrews(false);
  if (isType2) return;
  if (luoSiPack) AimWrench(banShou.get(), chosen);
  if (!banShou) return Missing("wrench");
  banShou->finEvent.AddListener(this, [this] { Next(kToPart2, [this] { Part2(); }); });
}

void CheDengGame::Play() {
  BeginPlay();
  part2Done_ = false;
  Next(HideMenus(), [this] {
    ShowPanel();
    if (!leftMoveBtn) return Missing("first sweep (leftMoveBtn)");
    MethodExtensionForEvents::AddListener1Time(leftMoveBtn->finishEvent, this, &CheDengGame::Part2);
    leftMoveBtn->Play();
  });
}

void CheDengGame::Part2() {
  // A second pass would start `btn1` again and add the listeners below twice.
  if (part2Done_) return;
  part2Done_ = true;
  MyPlaySound::Play(kCoverSound);
  if (gaiZi) gaiZi->Hide();
  Next(kToBtn1, [this] {
    if (!btn1) return Missing("bulb sweep (btn1)");
    btn1->Play();
  });
  using MethodExtensionForEvents::AddListener1Time;
  if (banShou2) AddListener1Time(banShou2->finEvent, this, &CheDengGame::Finish);
  if (btn1) AddListener1Time(btn1->finishEvent, this, &CheDengGame::TakeOldBulbOut);
  if (btn2) AddListener1Time(btn2->finishEvent, this, &CheDengGame::ZhuangDengPao);
}

void CheDengGame::TakeOldBulbOut() {
  MyPlaySound::Play(kBulbSound);
  if (dengPao1) dengPao1->Hide();
  Next(kBulbStep, [this] {
    if (dengPao2) dengPao2->Show();
  });
  Next(2 * kBulbStep, [this] {
    if (!btn2) return Missing("bulb sweep (btn2)");
    btn2->Play();
  });
}

void CheDengGame::ZhuangDengPao() {
  MyPlaySound::Play(kBulbSound);
  Next(kToSparkle, [this] {
    if (dengPao2) ParticleManager::SmallSuccess(dengPao2->transform(), true, true);
  });
  Next(kToCover, [this] {
    SetActive(banShou, false);
    SetActive(banShou2, true);
    if (gaiZi) gaiZi->Show();
    if (luoSiPack2) luoSiPack2->ShowImmediately();
  });
  // Falls 1 + 0.5 = 1.5 s after the stage began. `Finish` clears `isPlaying`, so the listener on
  // `banShou2` finds the play over when that wrench is done.
  Next(kToCover + kToFinish, [this] {
    Finish();
    if (banShou2) banShou2->Play();
  });
}

void CheDengGame::Finish() {
  // `Close` makes the same test; this one keeps a repeated end out of the log.
  if (!isPlaying) return;
  platform::Log::Info("Finish");
  Close(0);
}

}  // namespace game
