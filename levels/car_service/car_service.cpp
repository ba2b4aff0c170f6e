/*
 * Runs the service of one car as a chain of named steps, where the end of one starts the next. The
 * level manager switches the scripts off, then activates and plays the one for the stored car
 * index. The base class gives the scripts their drive-in, the record that lets a step through
 * once, the owned delays and the wiring of buttons and games. Car 0 is wired in `Start`, after
 * which a finish event, a click or a delay calls the next step method. The last step plays the
 * closing effect and loads the next scene.
 */
#include "levels/car_service/car_service.h"

#include <utility>

#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/repeated_drags.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/screens/transitions.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(Lv2CarScript, METHOD(Play))
REGISTER_COMPONENT(Lv2Che1GameManager, METHOD(Play), METHOD(ShowXieXiaBtn), METHOD(XieXiaGame),
                   METHOD(Game2), METHOD(Game2End), METHOD(AnZhuangGame), METHOD(Part1End),
                   METHOD(Part2), METHOD(Part2Game1End), METHOD(Part2Game2), METHOD(Part2Game3),
                   METHOD(Part2Game3End), METHOD(Finish))
REGISTER_COMPONENT(Lv2GameManager, METHOD(Play), METHOD(Finish), METHOD(TestSkip))

// --------------------------------------------------------------------------------- Lv2CarScript

void Lv2CarScript::DriveIn(std::function<void()> then, bool quietWithoutAnimation) {
  // Cleared before anything else, so that a second `Play` can pass through the same step names
  // again; with the old record `Step` would refuse each one.
  steps_.Clear();
  auto* anim =
      animSlot ? animSlot->gameObject()->GetComponentInChildren<platform::SkeletonAnimation>(true)
               : nullptr;
  if (anim)
    anim->PlayOnce();
  else if (!quietWithoutAnimation)
    Missing("drive-in animation under animSlot");
  MyPlaySound::Play(kDriveSound);
  // The switch to the still picture waits for the clock and not for the animation's end, so the
  // chain goes on even when there is no animation to play.
  Later(kDriveInTime, [this, then = std::move(then)] {
    if (animSlot) animSlot->gameObject()->SetActive(false);
    if (carView)
      carView->ShowImmediately();
    else
      Missing("carView");
    if (then) then();
  });
}

bool Lv2CarScript::Step(std::string_view name, const std::function<void()>& fn) {
  // The name is entered before `fn` runs, so a step that stops early on a missing object still
  // counts as taken, and a repeat that arrives during `fn` is refused.
  if (!steps_.Enter(name)) {
    Log::Warning(type().name + " on '" + objectName() + "': step " + std::string(name) +
                 " ran already, ignored");
    return false;
  }
  fn();
  return true;
}

void Lv2CarScript::Later(float delay, std::function<void()> fn) {
  MySuperInvoke::Run(delay, Action(this, std::move(fn)));
}

void Lv2CarScript::PlayParticle(const platform::Ref<platform::ParticleSystem>& particle) {
  ParticleManager::Play(particle.get());
}

void Lv2CarScript::PartEnd(const platform::Ref<platform::ParticleSystem>& particle, float delay,
                           std::function<void()> next) {
  PlayParticle(particle);
  MyPlaySound::SmallSuccess();
  Later(delay, std::move(next));
}

void Lv2CarScript::EndAndLoad(const platform::Ref<platform::ParticleSystem>& particle,
                              bool withSound) {
  PlayParticle(particle);
  if (withSound) MyPlaySound::SmallSuccess();
  finEvent.Invoke();
  Later(kLoadDelay, [] { MySceneLoader::LoadScene(kNextScene); });
}

void Lv2CarScript::PrepareButton(const platform::Ref<platform::Button>& button,
                                 std::function<void()> step) {
  if (!button) return Missing("button");
  button->gameObject()->SetActive(false);
  // The lambda holds its own copies of the reference and the step, as both parameters are gone by
  // the time of the click. Hiding comes before the step, so a step that shows the button again is
  // not undone.
  button->onClick.AddListener(this, [this, button, step = std::move(step)] {
    if (button) button->gameObject()->SetActive(false);
    step();
  });
}

void Lv2CarScript::ShowButton(const platform::Ref<platform::Button>& button) const {
  if (button)
    button->gameObject()->SetActive(true);
  else
    Missing("button");
}

void Lv2CarScript::ShowView(const platform::Ref<ViewItemDisplay>& view, bool show) const {
  if (!view) return Missing("view");
  if (show)
    view->Show();
  else
    view->Hide();
}

void Lv2CarScript::SetActive(const platform::Ref<platform::GameObject>& go, bool on) const {
  if (go)
    go->SetActive(on);
  else
    Missing("object");
}

void Lv2CarScript::PlayGame(const MiniGameRef& game, std::string_view what) const {
  if (!game.Play()) Missing(what);
}

void Lv2CarScript::OnFinish(const MiniGameRef& game, std::string_view what,
                            std::function<void()> fn) {
  if (platform::Event<>* event = game.finEvent())
    event->AddListener(this, std::move(fn));
  else
    Missing(what);
}

void Lv2CarScript::Missing(std::string_view what) const {
  level_kit::Error(this, "no " + std::string(what));
}

// --------------------------------------------------------------------------- Lv2Che1GameManager

void Lv2Che1GameManager::Start() {
  if (carView) carView->gameObject()->SetActive(true);
  if (cheWaiGO) cheWaiGO->SetActive(false);
  // `Play` has been called by now, but its first step comes 2.5 s after it, so the buttons are
  // hidden and wired before one of them is shown.
  PrepareButton(xieXiaBtn, [this] { XieXiaGame(); });
  PrepareButton(anZhuangBtn, [this] { AnZhuangGame(); });
  OnFinish(xieXiaGame, "xieXiaGame", [this] { Game2(); });
  OnFinish(anZhuangGame, "anZhuangGame", [this] { Part1End(); });
  OnFinish(qingJieGame, "qingJieGame", [this] {
    // The limit is asked before `Step`, so a repeated finish within the second is dropped without
    // the warning that `Step` would log.
    if (LimitExec::Instance()->IsUsable("Game3", kGame3Interval, this)) Part2Game3();
  });
  if (daQiTong)
    daQiTong->finEvent.AddListener(this, &Lv2Che1GameManager::Part2Game3End);
  else
    Missing("daQiTong");
  if (repeatedlyDragItemToChange)
    repeatedlyDragItemToChange->GetFinEvent().AddListener(this, &Lv2Che1GameManager::Part2Game1End);
  else
    Missing("repeatedlyDragItemToChange");
}

void Lv2Che1GameManager::Play() {
  DriveIn([this] { ShowXieXiaBtn(); }, true);
}

void Lv2Che1GameManager::ShowXieXiaBtn() {
  Step("ShowXieXiaBtn", [this] { ShowButton(xieXiaBtn); });
}

void Lv2Che1GameManager::XieXiaGame() {
  Step("XieXiaGame", [this] { PlayGame(xieXiaGame, "xieXiaGame"); });
}

void Lv2Che1GameManager::Game2() {
  Step("Game2", [this] {
    if (!arrowOrbitBtn1) return Missing("arrowOrbitBtn1");
    // Here, not at set-up: the sweep drops its code listeners at every finish.
    arrowOrbitBtn1->finishEvent.AddListener(this, &Lv2Che1GameManager::Game2End);
    arrowOrbitBtn1->Play();
  });
}

void Lv2Che1GameManager::Game2End() {
  Step("Game2End", [this] {
    ShowView(xieXiaView, false);
    // The delays are nested, so they add up: the view comes 0.5 s after the sweep's end and the
    // button 1 s after that, 1.5 s in all.
    Later(kViewDelay, [this] {
      ShowView(anZhuangView, true);
      Later(kButtonDelay, [this] { ShowButton(anZhuangBtn); });
    });
  });
}

void Lv2Che1GameManager::AnZhuangGame() {
  Step("AnZhuangGame", [this] { PlayGame(anZhuangGame, "anZhuangGame"); });
}

void Lv2Che1GameManager::Part1End() {
  Step("Part1End", [this] { PartEnd(liZi, kPart2Delay, [this] { Part2(); }); });
}

void Lv2Che1GameManager::Part2() {
  Step("Part2", [this] {
    ImageViewTransition::Instance()->Play({this,
                                           [this] {
                                             if (carView) carView->gameObject()->SetActive(false);
                                             SetActive(cheWaiGO, true);
                                           }},
                                          {this, [this] {
                                             if (repeatedlyDragItemToChange)
                                               repeatedlyDragItemToChange->Play();
                                             else
                                               Missing("repeatedlyDragItemToChange");
                                           }});
  });
}

void Lv2Che1GameManager::Part2Game1End() {
  // With the 0.5 s that `Part2Game2` waits, the cleaning game starts 0.8 + 0.5 = 1.3 s after the
  // drag sequence ends.
  Step("Part2Game1End",
       [this] { PartEnd(cheXiangPinZhuangLiZi, kCleanDelay, [this] { Part2Game2(); }); });
}

void Lv2Che1GameManager::Part2Game2() {
  Step("Part2Game2",
       [this] { Later(kGameDelay, [this] { PlayGame(qingJieGame, "qingJieGame"); }); });
}

void Lv2Che1GameManager::Part2Game3() {
  Step("Part2Game3", [this] {
    ShowView(gongJuView, true);
    if (!daQiTong) return Missing("daQiTong");
    daQiTong->gameObject()->SetActive(true);
    // The pump's object is on for half a second before it is played. The reference is tested again
    // in the callback, since the object may be gone by then.
    Later(kPumpDelay, [this] {
      if (!daQiTong) return;
      daQiTong->Play();
      // The guide's hand from the pump to the flat tyre until the pump is on it.
      daQiTong->ShowGuideLoop();
    });
  });
}

void Lv2Che1GameManager::Part2Game3End() {
  Step("Part2Game3End", [this] {
    ShowView(gongJuView, false);
    // `Finish` does not wait for this delay: the closing effect starts at once and the pump goes
    // 0.5 s later, well before the load at 2 s.
    Later(kPumpOffDelay, [this] {
      if (daQiTong) daQiTong->gameObject()->SetActive(false);
    });
    Finish();
  });
}

void Lv2Che1GameManager::Finish() {
  Step("Finish", [this] { EndAndLoad(shanLiangLiZiPart2, true); });
}

// ------------------------------------------------------------------------------- Lv2GameManager

void Lv2GameManager::Start() {
  // The list holds the addresses of the members, so no reference is copied and an unset one is
  // skipped. `Play` has to come after this loop, which would otherwise switch the chosen script
  // off again.
  for (const auto* script :
       {&lv2Che1GameManager, &lv2Che2GameManager, &lv2Che3GameManager, &lv2Che4GameManager})
    if (*script) (*script)->gameObject()->SetActive(false);
  if (testBtn) testBtn->onClick.AddListener(this, &Lv2GameManager::TestSkip);
}

void Lv2GameManager::Play() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the car service");
  if (!tgm) return;
  const platform::Ref<Lv2CarScript>* scripts[] = {&lv2Che1GameManager, &lv2Che2GameManager,
                                                  &lv2Che3GameManager, &lv2Che4GameManager};
  const int index = tgm->carIndex;
  // The bounds test comes before the array is read: index 2 picks `lv2Che3GameManager`, while -1
  // or 4 would read outside the four entries.
  if (index < 0 || index > 3) {
    Log::Warning("Lv2GameManager on '" + objectName() + "': no car script for car index " +
                 std::to_string(index) + ", nothing started");
    return;
  }
  Lv2CarScript* kept = scripts[index]->get();
  if (!kept) {
    level_kit::Error(this, "the script of car " + std::to_string(index) + " is not set");
    return;
  }
  kept->gameObject()->SetActive(true);
  kept->Play();
  // The test compares the scripts and not the slots, so a script that is set in two slots
  // survives.
  for (const auto* script : scripts)
    if (*script && script->get() != kept) platform::Destroy((*script)->gameObject());
}

void Lv2GameManager::TestSkip() {
  for (const auto* script : {&lv2Che1GameManager, &lv2Che4GameManager})
    if (*script) platform::Destroy((*script)->gameObject());
  // Goes straight to the scene that the car scripts load at their end, without the closing effect,
  // their `finEvent` or the 2 s delay.
  MySceneLoader::LoadScene(Lv2CarScript::kNextScene);
}

}  // namespace game
