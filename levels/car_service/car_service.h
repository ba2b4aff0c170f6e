// The car service level ("Lv2"): one script per car, of which the level manager keeps the one of
// `TotalGameManager.carIndex`. Every car script has one shape: the car drives in (its skeletal
// animation, "开车", 2.5 s later the still picture), then a fixed chain of steps runs, each
// started by the end of the one before (a game's finish, a button, a delay), and at the end a
// particle system, the small-success sound, `finEvent` and, 2 s later, "Lv3".
//
//   auto* car = go->AddComponent<Lv2Che1GameManager>();   // car 0, its fields set by the scene
//   manager->lv2Che1GameManager = car;
//   manager->Play();       // keeps the script of carIndex, destroys the three others
//
// Rules every script keeps:
// - A step runs at most once per `Play`: a game or tool that reports its finish twice moves the
//   chain on once (`Step`; the second call logs).
// - Every delay is a `MySuperInvoke` run owned by the script, so it dies with the script and at
//   every scene change (the scene loader cancels them all).
// - Listeners are added once, before the script's first frame (`Start`), which runs the frame
//   after the manager activated it and called `Play`.
// - A missing game, view, control or particle system is logged; that step does nothing more and
//   the chain waits there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/execution.h"
#include "levels/level_kit.h"
#include "levels/mini_game_ref.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class ArrowOrbitBtn;
class DragItem;
class UniversalGame;
class ViewItemDisplay;

// What the four car scripts share: the drive-in, the once-per-play steps, the delays they own,
// the buttons that start a step, and the ending that loads "Lv3".
class Lv2CarScript : public platform::Behaviour {
  COMPONENT(Lv2CarScript, platform::Behaviour)
 public:
  static constexpr float kDriveInTime = 2.5f;  // whatever the animation's length
  static constexpr float kLoadDelay = 2;       // from the finish to "Lv3"
  static constexpr const char* kDriveSound = "开车";
  static constexpr const char* kNextScene = "Lv3";

  platform::Ref<platform::Transform> animSlot;  // holds the drive-in animation
  platform::Ref<ViewItemDisplay> carView;       // the still picture that replaces it
  platform::Event<> finEvent;

  // Starts the drive-in and, after it, the script's first step.
  virtual void Play() = 0;

 protected:
  // The first `SkeletonAnimation` under `animSlot` plays its default animation once (none: the
  // animation is skipped, logged unless `quietWithoutAnimation`), "开车" at once; 2.5 s later
  // `animSlot` inactive, `carView` shown at once, then `then`. Forgets the steps run so far.
  void DriveIn(std::function<void()> then, bool quietWithoutAnimation = false);
  // Runs `fn` unless the step `name` ran already since the last drive-in (then one log line).
  bool Step(std::string_view name, const std::function<void()>& fn);
  // `fn` after `delay` seconds of game time, owned by this script.
  void Later(float delay, std::function<void()> fn);
  // The end of a part: `particle`, the small-success sound, `next` `delay` seconds later.
  void PartEnd(const platform::Ref<platform::ParticleSystem>& particle, float delay,
               std::function<void()> next);
  // The final particles, the small-success sound when asked, `finEvent` at once and "Lv3" 2 s
  // later.
  void EndAndLoad(const platform::Ref<platform::ParticleSystem>& particle, bool withSound);
  // `particle` through the particle manager (none: logged there).
  static void PlayParticle(const platform::Ref<platform::ParticleSystem>& particle);

  // A button that starts a step: hidden now; its click hides it and runs `step` (added once).
  void PrepareButton(const platform::Ref<platform::Button>& button, std::function<void()> step);
  void ShowButton(const platform::Ref<platform::Button>& button) const;
  // Shows or hides a view (none: logged, nothing else).
  void ShowView(const platform::Ref<ViewItemDisplay>& view, bool show) const;
  void SetActive(const platform::Ref<platform::GameObject>& go, bool on) const;
  // Plays a game and listens to nothing (the listener is added once in `Start`); none logged.
  void PlayGame(const MiniGameRef& game, std::string_view what) const;
  // Adds `fn` to the game's finish (none: logged).
  void OnFinish(const MiniGameRef& game, std::string_view what, std::function<void()> fn);
  void Missing(std::string_view what) const;

 private:
  level_kit::StepRecord steps_;
};

// Car 0: the part swapped through two pop-ups with an arrow sweep between them, then outside the
// car a guided drag sequence, the roller wash and the tyre pump.
class Lv2Che1GameManager : public Lv2CarScript {
  COMPONENT(Lv2Che1GameManager, Lv2CarScript)
 public:
  static constexpr float kViewDelay = 0.5f;     // the sweep's end to the new part's view
  static constexpr float kButtonDelay = 1;      // that view to the fitting button
  static constexpr float kPart2Delay = 1;       // the fitting's end to `Part2`
  static constexpr float kCleanDelay = 0.8f;    // the sequence's end to `Part2Game2`
  static constexpr float kGameDelay = 0.5f;     // `Part2Game2` to the cleaning game
  static constexpr float kPumpDelay = 0.5f;     // the tray to the pump
  static constexpr float kPumpOffDelay = 0.5f;  // the tray hidden to the pump gone
  static constexpr float kGame3Interval = 1;    // "Game3": at most once per second

  platform::Ref<platform::GameObject> cheWaiGO;  // the outside of the car
  MiniGameRef xieXiaGame;                        // the removal pop-up
  MiniGameRef anZhuangGame;                      // the fitting pop-up
  platform::Ref<ViewItemDisplay> xieXiaView;     // the car before the part swap
  platform::Ref<ViewItemDisplay> anZhuangView;   // and after it
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn1;
  platform::Ref<platform::Button> xieXiaBtn;
  platform::Ref<platform::Button> anZhuangBtn;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::ParticleSystem> cheXiangPinZhuangLiZi;
  platform::Ref<platform::ParticleSystem> shanLiangLiZiPart2;
  platform::Ref<ViewItemDisplay> gongJuView;                // the pump's tray
  platform::Ref<UniversalGame> repeatedlyDragItemToChange;  // the guided drag sequence
  MiniGameRef qingJieGame;                                  // the cleaning game
  platform::Ref<DragItem> daQiTong;                         // the pump

  void Play() override;
  // The steps, in their order.
  void ShowXieXiaBtn();
  void XieXiaGame();
  void Game2();
  void Game2End();
  void AnZhuangGame();
  void Part1End();
  void Part2();
  void Part2Game1End();
  void Part2Game2();
  void Part2Game3();
  void Part2Game3End();
  void Finish();

 protected:
  void Start() override;
};

// The level manager: keeps and starts the script of the chosen car.
class Lv2GameManager : public platform::Behaviour {
  COMPONENT(Lv2GameManager, platform::Behaviour)
 public:
  platform::Ref<Lv2CarScript> lv2Che1GameManager;  // car 0
  platform::Ref<Lv2CarScript> lv2Che2GameManager;  // car 1
  platform::Ref<Lv2CarScript> lv2Che3GameManager;  // car 2
  platform::Ref<Lv2CarScript> lv2Che4GameManager;  // car 3
  platform::Ref<platform::Button> testBtn;
  platform::Event<> finEvent;

  // By `TotalGameManager.carIndex`, 0 to 3: that script's object active and played, the other
  // three objects destroyed. Any other index, no game state or an unset script: one log line,
  // nothing changes.
  void Play();
  void Finish() { finEvent.Invoke(); }
  // The test button: the car-0 and car-3 scripts' objects destroyed, "Lv3" loaded.
  void TestSkip();

 protected:
  void Start() override;
};

}  // namespace game
