// The repair half of the car-3 service: the body game (`Lv4CheXing4Game`: wash, cut the damaged
// plate off, sweep it away, pump the tyre), the hood game (`Lv4CheGaiGame`: hammer the dent out,
// treat the crack, sweep) and the engine game (`Lv4YinQingGame`: two wrenches, the engine swap,
// the tank cap, the petrol can, the engine started and shaking, the cover back).
//
//   body->finEvent.AddListener(this, &Car3::BodyDone);
//   body->Play();                          // the wash starts
//   Lv4CheGaiGame::Instance()->Play();     // the hood; its end shows and starts the engine game
//   Lv4YinQingGame::Instance()->finEvent.AddListener(this, &Car3::Repaired);
//
// The hood and engine games are the scene's singletons, each with its panel (a `ViewItemDisplay`
// on its own object); the body game is a plain component. Each starts with `Play()` and ends
// with `finEvent`; "the tray" is the game's `gongJuView`.
//
// Rules the three keep:
// - Every step runs at most once per `Play`: a tool or control that reports its finish twice
//   moves the game on once (the second report logs a warning). On top of that the body's
//   `Game2End` passes only its first call in the scene and its `Game3` none within 1 s of the
//   last (`LimitExec` "Game2End" and "Game3").
// - Every delay is a `MySuperInvoke` call owned by the game and tied to its play: it dies with
//   the game, at a scene change, and when `Play` starts again. Within one listener, "after N s"
//   counts from the listener's start.
// - An arrow sweep's next step listens to its `finishEvent` from the moment it is started (the
//   sweep drops its code listeners after finishing).
// - A missing tool, view or control is logged and its step skipped; the chain waits there. The
//   hood looks the engine game up without making one: with none in the scene its `Finish` logs
//   and still raises `finEvent`.
// - The engine's shake runs without end until its objects go (the scene's end).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/services/singleton.h"
#include "levels/level_kit.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class ArrowOrbitBtn;
class DragItem;
class DragItemTrigger1Time;
class DragWithFloatValue2;
class DrawDottedLine;
class QingJieGame2;
class RotatingTouchControl;
class ViewItemDisplay;

// What the three games share: the tray, `finEvent`, the once-per-play steps and the delays.
class RepairGame : public platform::Behaviour {
  COMPONENT(RepairGame, platform::Behaviour)
 public:
  static constexpr float kStep = 0.5f;  // the usual wait between two steps
  static constexpr const char* kFlySound = "飞入";

  platform::Ref<ViewItemDisplay> gongJuView;  // the tool tray
  platform::Event<> finEvent;

  // The panel on the game's own object (none: logged).
  ViewItemDisplay* Panel() const;

 protected:
  // A new play: the steps taken so far are forgotten and pending delays dropped.
  void NewPlay();
  // True the first time `name` comes in this play; a repeat logs a warning.
  bool Step(std::string_view name);
  // `fn` after `delay` seconds of game time (0: at once), unless a new play has begun.
  void Later(float delay, std::function<void()> fn);
  void Tray(bool shown) const;
  void Missing(std::string_view what) const;
  template <class T>
  void SetActive(const platform::Ref<T>& part, bool on, std::string_view what) const {
    if (part)
      part->gameObject()->SetActive(on);
    else
      Missing(what);
  }
  // Starts `sweep` with `then` on its finish (added as it starts); none logged.
  void Sweep(const platform::Ref<ArrowOrbitBtn>& sweep, std::string_view what,
             std::function<void()> then);

 private:
  level_kit::StepRecord steps_;
  std::uint32_t play_ = 0;
};

// The body: wash, the plate cut along the dotted line and swept off, the tyre pumped.
//
//   washed W      `biaoMian` alpha 0, tray shown; the line plays at W + 0.5
//   line cut L    its tool active with its mark; `Game2End`: tray hidden, the sweep plays
//   swept S       "飞入", the plate hides; `Game3` at S + 0.5: tray, pump active; armed at S + 1
//   pumped P      tray hidden, `finEvent`; the pump inactive at P + 0.5
class Lv4CheXing4Game : public RepairGame {
  COMPONENT(Lv4CheXing4Game, RepairGame)
 public:
  static constexpr float kGame3Interval = 1;

  platform::Ref<QingJieGame2> qingJieGame2;
  platform::Ref<platform::Transform> biaoMian;  // the car-surface overlay hidden after washing
  platform::Ref<ViewItemDisplay> qieXiaTieBan;  // the plate cut off
  platform::Ref<DrawDottedLine> drawDottedLine;
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn;
  platform::Ref<DragItem> daQiTong;  // the pump

  void Play();
  void Game2();
  // Once per scene.
  void Game2End();
  // At most once a second.
  void Game3();
  void Game3End();
  void Finish();

 protected:
  void Start() override;

 private:
  void Listen();
  void LineCut();
  void PlateSwept();
  bool listening_ = false;
};

class Lv4CheGaiGame;
using Lv4CheGaiGameSingleton = Singleton<Lv4CheGaiGame, RepairGame>;

// The hood: the hammer put on its spot, hammered by circling until the dent is gone and the crack
// shows, the crack treated, a sweep; the end shows the engine game's panel and starts it 1 s
// later.
//
//   Play P           panel shown; tray and hammer at P + 0.5; the hammer armed at P + 1
//   hammer placed H  "放上锤子", tray hidden, the hammer on the hood; hint and control at H + 0.5
//   each value v     dent alpha 1 - v, crack v (0.5 s, within 0..1); a swing at most per 0.4 s
//   control done T   hint off; T + 0.5 the hammer turns back and hides; `Game2` at T + 1
//   `Game2` G        tray, crack tool active; played at G + 0.5
//   crack done C     `Guide.End`, tray hidden; the sweep at C + 0.5; its finish: panel hidden,
//                    "飞入", `Finish`
class Lv4CheGaiGame : public Lv4CheGaiGameSingleton {
  COMPONENT(Lv4CheGaiGame, Lv4CheGaiGameSingleton)
 public:
  static constexpr float kSwingInterval = 0.4f;
  static constexpr float kSwingUp = -56, kSwingUpTime = 0.25f;
  static constexpr float kSwingDown = 18, kSwingDownTime = 0.1f;
  static constexpr float kRest = -22.31f, kRestTime = 0.25f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kToEngine = 1;  // from `Finish` to the engine game's `Play`
  static constexpr const char* kPlaceSound = "放上锤子";
  static constexpr const char* kKnockSound = "敲引擎";

  platform::Ref<DragItemTrigger1Time> chuiZiDragItem;   // the hammer, dropped once on its spot
  platform::Ref<ViewItemDisplay> chuiZiView;            // the hammer lying on the hood
  platform::Ref<platform::GameObject> guide;            // the gesture hint
  platform::Ref<platform::Transform> chuiZiRotateSlot;  // the pivot of the swing
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  bool isUp = false;                                      // not read
  platform::Ref<platform::Transform> aoXian;              // the dent
  platform::Ref<platform::Transform> lieHen;              // the crack
  platform::Ref<DragWithFloatValue2> dragWithFloatValue;  // the crack tool
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn;

  void Play();
  void Game2();
  void Game2End();
  void Finish();

 protected:
  void Start() override;

 private:
  // The listeners and the tools switched off, once (before the first frame or the first play).
  void Prepare();
  void HammerPlaced();
  void ValueChanged(float v);
  void Swing();
  void ControlDone();
  void Swept();
  bool prepared_ = false;
};

class Lv4YinQingGame;
using Lv4YinQingGameSingleton = Singleton<Lv4YinQingGame, RepairGame>;

// The engine: the old screws out, the engine swapped, the new screws in, the tank cap off, the
// petrol poured, the cap back, the engine started (an endless shake of the tank and the new
// engine), the cover back.
//
//   first wrench done     `Game2`: the swap sweep
//   swap swept S          "飞入", old engine hides; S + 0.5 new engine, "飞入"; S + 1 new screws,
//                         wrenches swapped; the second wrench armed at S + 1.01
//   second wrench done W  tray hidden; W + 0.5 the wrench off and `Game3`: the cap sweep
//   cap swept C           720° in 1 s, "拧盖子"; scale 1.15 from C + 1; C + 1.5 "飞入", the cap
//                         hides; C + 2 tray and can; the can armed at C + 2.5
//   can done Q            cap back (scale 1), "飞入", tray hidden; Q + 0.5 "拧盖子", "车引擎发动",
//                         the shakes; the cover sweep at Q + 1.5
//   cover swept V         the cover shows; `Finish` at V + 0.5: panel hidden, `finEvent`
class Lv4YinQingGame : public Lv4YinQingGameSingleton {
  COMPONENT(Lv4YinQingGame, Lv4YinQingGameSingleton)
 public:
  static constexpr float kToSecondWrench = 0.01f;
  static constexpr float kCapTurn = 720, kCapTurnTime = 1;
  static constexpr float kCapScale = 1.15f, kCapScaleAt = 1, kCapScaleTime = 0.5f;
  static constexpr float kCapOffAt = 1.5f;
  static constexpr float kShakeAt = 0.5f, kCoverSweepAt = 1.5f;
  static constexpr float kShakeTime = 3, kShakeRandomness = 90;
  static constexpr float kShakeStrength = 1;  // world units
  static constexpr int kShakeVibrato = 10;
  static constexpr const char* kCapSound = "拧盖子";
  static constexpr const char* kEngineSound = "车引擎发动";

  platform::Ref<DragItem> banShou;             // the first wrench
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn;  // the engine swap
  platform::Ref<ViewItemDisplay> yinQingOld, yinQingNew;
  platform::Ref<ViewItemDisplay> luoSiView;     // the new screws
  platform::Ref<DragItem> banShou2;             // the second wrench
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn2;  // the tank cap
  platform::Ref<ViewItemDisplay> gaiZiView;     // the tank cap
  platform::Ref<platform::Transform> youXiang;  // the tank
  platform::Ref<DragItem> qiYou;                // the petrol can
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn3;  // the engine cover
  platform::Ref<ViewItemDisplay> yinQingGaiView;

  void Play();
  void Game2();
  void Game3();
  void Finish();

 protected:
  void Start() override;

 private:
  void Prepare();
  void Swapped();
  void SecondWrenchDone();
  void CapOff();
  void Poured();
  void CoverBack();
  void Shake(platform::Transform* t) const;
  bool prepared_ = false;
};

}  // namespace game
