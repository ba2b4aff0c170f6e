// The car cleaning games: a tray of tools, a cleaning machine that foams the dirty car (its foam
// patches, `PaoPaoItemDisplay`, levels/cleaning/foam.h), the dirty picture swapped for the clean
// one, then the foam washed away by a water gun (`QingJieGame`, `QingJieGameCar1`) or rolled off
// with a roller brush before a water-gun step (`QingJieGame2`).
//
//   wash->finEvent.AddListener(this, &Lv::Washed);
//   wash->Play();   // the tray shows; 0.5 s later the machine can be picked up
//
// The patches count into the scene's shared bar: foaming shown / all, rinsing hidden / all,
// rolling the passes / (3 x all); a game over no patches shows 0 and ends nothing by counting.
// A tool held shows the hint `qingJieJiGuide`, put down or finished hides it. Each tool offered
// (the machine, the roller, the water gun) shows the scene guide's hand moving from it to where it
// goes at once and every 2 s while the screen is not touched, until its phase ends, so a child
// who has not touched anything yet sees what to do. Listeners on the tools are added once before
// the first frame; the patches' listeners are replaced per phase.
//
// Every phase change (the picture swap, the roller phase, the water gun, the end) runs at most
// once per `Play`: a tool that reports its finish twice moves the game on once. A missing bar,
// tray or tool is logged and that part of the step is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class DragWithFloatValue;
class PaoPaoItemDisplay;
class ProgressBar;
class UIFrameAnim;
class ViewItemDisplay;

// What the three games share: the pictures, the tray, the patches' parent, the hint, `finEvent`
// and the once-per-play phase record.
class CarWashGame : public platform::Behaviour {
  COMPONENT(CarWashGame, platform::Behaviour)
 public:
  static constexpr float kToolDelay = 0.5f;  // from `Play` to the first tool; the end's delay
  static constexpr float kBarTime = 0.2f;
  static constexpr const char* kLoopSound = "烤箱运行Loop";
  static constexpr const char* kParkSound = "飞入飞出";

  platform::Ref<platform::GameObject> qingJieQian;  // the dirty car
  platform::Ref<platform::GameObject> qingJieHou;   // the clean car
  platform::Ref<ViewItemDisplay> gongJuView;        // the tool tray
  platform::Ref<platform::Transform> paoPaoPack;    // its children are the patches
  platform::Ref<platform::Transform> qingJieJiGuide;
  platform::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }
  // The machine's running sound.
  void Game2();

 protected:
  enum Phase : std::uint8_t {
    kSwap = 1,    // dirty picture off, clean on
    kRoller = 2,  // the roller brush phase
    kRolled = 4,  // the roller's count reached 1
    kGun = 8,     // the water gun started
    kEnd = 16,    // the ending
  };
  // True the first time `phase` is entered since the last `Play` (then recorded).
  bool Enter(Phase phase);
  void NewPlay() { phases_ = 0; }

  void Hint(bool on);
  void ShowTray();
  void HideTray(bool whenShowing);
  // The pictures swapped; false when the swap ran already in this play.
  bool Swap();
  // `Guide.End`; 0.5 s later `Guide.End` again and `finEvent`.
  void Ending();
  // The children of `paoPaoPack` (none without it, logged).
  std::vector<platform::Transform*> PatchTargets() const;
  // The first and the last patch (nullptr without any).
  platform::Transform* FirstPatch() const;
  platform::Transform* LastPatch() const;
  // A tool's pick-up and put-down switch the hint (added once).
  void HintFollows(DragItem* tool);
  // The guide's hand from `tool` to `to` now and every 2 s while the screen is not touched (none
  // without a guide in the scene or without either end); `EndToolGuide` stops it and hides the
  // hand. One at a time: a new one replaces the last.
  void GuideTool(platform::Transform* tool, platform::Transform* to);
  void EndToolGuide();
  // Logs a missing part once per game and name.
  void Missing(const char* what) const;

 private:
  std::string ToolGuideKey() const;
  std::uint8_t phases_ = 0;
};

// The cleaning machine, then the water gun, with neither the patches' modes nor the bar: the
// calling script drives those.
class QingJieGame : public CarWashGame {
  COMPONENT(QingJieGame, CarWashGame)
 public:
  platform::Ref<DragItem> qingJieJi;  // the cleaning machine
  platform::Ref<DragItem> shuiQiangDragItem;

  void Play();
  void Game1();  // starts the machine
  void Game1End();
  void Game3();  // starts the water gun (its targets are the scene's)
  void Game3End();

 protected:
  void Start() override;

 private:
  void Prepare();
  bool prepared_ = false;
};

// The games with their own count on the bar: the machine foams every patch, parked in its
// working slot while held and in its home slot at its finish.
class CountedWashGame : public CarWashGame {
  COMPONENT(CountedWashGame, CarWashGame)
 public:
  platform::Ref<DragItem> qingJieJiDragItem;
  platform::Ref<platform::Transform> qingJieJiSlot1;          // the machine's home slot
  platform::Ref<platform::Transform> qingJieJiSlot2;          // the working slot over the car
  std::vector<platform::Ref<PaoPaoItemDisplay>> paoPaoItems;  // collected before the first frame

  // The tray shows; 0.5 s later `QingJieGameStart`.
  void Play();
  // The foaming phase and the machine started.
  void QingJieGameStart();
  // The foaming count: shown / all.
  void JinDuTiaoUpdate1();

 protected:
  void Start() override;
  virtual void Prepare();
  // Every patch to foaming (`true`) or rinsing, its listeners replaced by `counter`.
  void PatchMode(bool foaming, std::function<void()> counter);
  // `count` / all patches; 0 without patches.
  float Share(int count) const;
  // The scene's shared bar (none logged once).
  ProgressBar* Bar() const;
  // The bar to 0 at once.
  void BarToZero();
  void BarTo(float value);
  void BarShow();
  void BarHide();
  // A held tool: parked in the working slot, the tray hidden when showing, the bar shown, the
  // hint on.
  void ToolPickedUp(DragItem* tool);
  // Parks `tool` under `slot` as its home; `atEnd` also places it there with its mark shown.
  void Park(DragItem* tool, platform::Transform* slot, bool atEnd);
  int Count(bool shown) const;

 private:
  bool prepared_ = false;
};

// Machine, then water gun; the bar counts foamed, then rinsed patches.
class QingJieGameCar1 : public CountedWashGame {
  COMPONENT(QingJieGameCar1, CountedWashGame)
 public:
  static constexpr float kFinishInterval = 3;  // a second finish within it is ignored

  platform::Ref<DragItem> shuiQiangDragItem;
  platform::Ref<platform::Transform> shuiQiangSlot1;  // the gun's home slot
  platform::Ref<platform::Transform> shuiQiangGuide;  // not read
  bool isCar1 = false;  // the tray stays hidden after rinsing and at the end
  bool isCar2 = false;  // the tray stays hidden after rinsing

  void Game1End();
  // The rinsing phase and the gun started.
  void Game3();
  // The rinsing count: hidden / all.
  void JinDuTiaoUpdate2();
  void Game3End();

 protected:
  void Prepare() override;

 private:
  void MachineDone();
  void GunDone();
};

// Machine, roller brush, then a water-gun step (`DragWithFloatValue`).
class QingJieGame2 : public CountedWashGame {
  COMPONENT(QingJieGame2, CountedWashGame)
 public:
  static constexpr float kRollerReach = 0.5f;  // world units in x (50 canvas units)
  static constexpr float kRollerInTime = 0.5f, kRollerOutTime = 1;
  static constexpr int kPassesPerPatch = 3;

  platform::Ref<platform::Transform> qiCheDisplay;  // not read
  platform::Ref<platform::Transform> gunShua;  // the roller brush (its drag item on or under it)
  platform::Ref<UIFrameAnim> gunShuaAnim;
  platform::Ref<platform::Transform> gunShuaPos0, gunShuaPos1, gunShuaPos2, gunShuaPos3;
  platform::Ref<platform::GameObject> maskImg;  // not read
  platform::Ref<DragWithFloatValue> shuiQiangDragItem;
  bool isCar0 = false;  // the tray stays hidden after foaming
  bool isCar1 = false;  // not read
  bool isCar3 = false;  // the tray stays hidden after foaming
  bool gunShuaIsDraging = false;

  void Game1End();
  // The roller phase: it slides in, is armed 0.5 s later, the patches count its passes.
  void Game2Standby();
  // The rolling count: passes / (3 x all); at 1 the water gun follows.
  void JinDuTiaoUpdate2();
  // The water-gun step; the roller slides out.
  void Game3();
  void Game3End();

 protected:
  void Prepare() override;
  void Update() override;

 private:
  DragItem* Roller();
  void MachineDone();
  void RollerHeld(bool held);
  void GunHeld();
  void GunDone();
  platform::Ref<DragItem> roller_;
};

}  // namespace game
