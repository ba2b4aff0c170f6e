// The wrench and screwdriver reactions of the repair scenes: a screw object carries one, the
// tool's drop detector fires it (`AnimPlay(tool)`), the screw is turned out or in, and the tool is
// handed back (`DragItem::ContinueCtrl`), so its detector re-arms or sends it home.
//
// Four kinds:
// - turned by two arrow sweeps (`ArrowOrbitBtn`), the tool switched off and a picture of it doing
//   the work: `BanShouAnimCtrl` (the screw comes out and leaves), `BanShouAnimCtrl2` (tightened);
// - turned by circling over a `RotatingTouchControl`, the same way: `BanShouAnimType2Ctrl1`
//   (out), `BanShouAnimType2Ctrl2` (dropped in and fastened);
// - turned by circling with the tool held on the screw in a slot: `BanShouLuoSiAnim` (loosened:
//   the top view gives way to the side view), `BanShouLuoSiAnim2` (tightened), and the
//   screwdriver variants with a frame animation, `Lv2ShuGuiLuoSiAnim`, `Lv2ShuGuiLuoSiAnim2`;
// - a chain, `LuoSiDaoTotalCtrl`, running four reactions one after another on one tool.
//
//   auto* screw = bolt->AddComponent<BanShouAnimType2Ctrl1>();
//   screw->rotatingTouchControl = control;     // inactive; shown when the tool arrives
//   screw->luoSi = head; screw->luoSiDao = wrenchPicture; ...
//   wrench->ChangeTarget(bolt->transform());   // the wrench's detector fires it
//
// The scene sets every field; the code sets only `target` and the controls' listeners (before
// the first frame). Every later step is a delayed call owned by the reaction, so it dies with
// it; steps on a missing element do nothing. Only `Lv2ShuGuiLuoSiAnim`, `Lv2ShuGuiLuoSiAnim2`
// and the chain raise `finEvent`; the others report through the tool's own `finEvent`.
//
// Angles are about the screen axis, positive counter-clockwise: "by" is `MyUGUI::RotateAdd`,
// "to" `MyUGUI::Rotate` (linear, legs of at most 170 degrees); moves and scales use the default
// ease. A control-driven reaction runs once per scene (its controls finish once); the gesture
// kinds keep listening to their control for the whole scene.
#pragma once

#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class ArrowOrbitBtn;
class RotatingTouchControl;
class UIFrameAnim;

// Shared timings of the family.
namespace screw {
inline constexpr int kRaisedOrder = 10;   // of the reaction's own canvas while it works
inline constexpr float kTurnTime = 0.5f;  // one turn step, and the shortest-way turns
inline constexpr float kHoldTime = 0.2f;  // the tool into its slot; the control shows after it
inline constexpr float kToHandBack = 0.1f;
inline constexpr float kFadeTime = 0.5f;
inline constexpr float kSlideTime = 0.3f;  // the tool picture sliding onto the screw
inline constexpr float kSlideOffset = 50;  // canvas units right and up it starts from
inline constexpr float kFullTurnTime = 2;  // `ArrowOrbitBtnEnd`: 720 degrees
inline constexpr float kTurnKeyInterval = 0.5f;
inline constexpr const char* kTurnKey = "HandleEventAction";
inline constexpr const char* kTurnSound = "转螺丝";
inline constexpr const char* kToolBackSound = "daojuchuxian";
inline constexpr const char* kClickSound = "咔";
}  // namespace screw

// What the two arrow-sweep kinds share (`Self` gives the stage turn and the closing `Part2`):
// the fields, the set-up, the hand-over and the two stages.
template <class Self>
class ArrowScrewTurn : public DragItemAnimLauncher {
 public:
  static constexpr float kUprightAngle = 0.01f;
  static constexpr float kStageNext = 1;  // from the first sweep to the second control

  platform::Ref<ArrowOrbitBtn> btn1, btn2;         // the first and second sweep
  platform::Ref<platform::Transform> rotateSlot1;  // turned by each stage
  platform::Ref<platform::Transform> rotateSlot2;  // turned back upright
  platform::Ref<platform::Transform> luoSi;        // the screw
  platform::Ref<platform::Transform> luoSiPos1;    // first point of its way out
  platform::Ref<platform::Transform> luoSiOutScreenPos;
  platform::Ref<platform::Transform> luoSiDao;  // the tool picture shown while turning
  platform::Ref<platform::Transform> target;    // the dropped tool

  void AnimPlay(platform::GameObject* targetGO) override;
  // Raises the own canvas and plays the first sweep.
  void Play();

 protected:
  ArrowScrewTurn() = default;
  ArrowScrewTurn(const ArrowScrewTurn&) = default;
  void Start() override;
  // Both stages turn `rotateSlot1`; the first also turns `rotateSlot2` upright and plays the
  // second sweep, the second leads to `Part2`.
  void Stage1();
  void Stage2();
  // `rotateSlot2` upright, after the stage's turn.
  void TurnUpright();
};

// Loosened by two arrow sweeps and taken out.
class BanShouAnimCtrl : public ArrowScrewTurn<BanShouAnimCtrl> {
  COMPONENT(BanShouAnimCtrl, ArrowScrewTurn<BanShouAnimCtrl>)
 public:
  static constexpr float kStageTurn = -60;
  static constexpr float kToPart2 = 1;
  static constexpr bool kTurnsUprightAgain = true;
  static constexpr float kToFirstPoint = 0.2f, kOffScreen = 1, kGone = 0.25f;

  // The hand-back, and the screw out of the screen; the canvas stays raised.
  void Part2();
};

// Tightened by two arrow sweeps; the screw stays.
class BanShouAnimCtrl2 : public ArrowScrewTurn<BanShouAnimCtrl2> {
  COMPONENT(BanShouAnimCtrl2, ArrowScrewTurn<BanShouAnimCtrl2>)
 public:
  static constexpr float kStageTurn = 60;
  static constexpr float kToPart2 = 0.5f;
  static constexpr bool kTurnsUprightAgain = false;
  static constexpr float kSettleTime = 0.25f;

  // The screw settles with the small success, the hand-back, the canvas lowered.
  void Part2();
};

// Unscrewed by circling (the removal screws): the tool picture slides on, the control shows,
// `rotateSlot` follows the control's progress, and the screw flies out.
class BanShouAnimType2Ctrl1 : public DragItemAnimLauncher {
  COMPONENT(BanShouAnimType2Ctrl1, DragItemAnimLauncher)
 public:
  static constexpr float kToPlay = 0.5f, kToPart2 = 0.5f, kLowerAt = 0.5f;
  static constexpr float kToFirstPoint = 0.2f, kOffScreen = 1, kGoneAt = 0.5f, kGone = 0.5f;

  platform::Ref<platform::Transform> rotateSlot;  // follows the control's progress
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<platform::Transform> luoSi, luoSiPos1, luoSiOutScreenPos, luoSiDao, target;

  void AnimPlay(platform::GameObject* targetGO) override;
  // Raises the own canvas and starts the control.
  void Play();
  void Part2();
  // The screw transparent at once (a screw the game leaves out).
  void HideLuoSi();

 protected:
  void Start() override;
};

// Dropped in and fastened by circling (the fitting screws).
class BanShouAnimType2Ctrl2 : public DragItemAnimLauncher {
  COMPONENT(BanShouAnimType2Ctrl2, DragItemAnimLauncher)
 public:
  static constexpr float kDropScale = 1.3f, kDropTime = 0.25f;
  static constexpr float kHoleAt = 0.3f, kToPlay = 0.5f, kToPart2 = 0.5f;

  platform::Ref<platform::Transform> rotateSlot;
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<platform::Transform> luoSi;
  platform::Ref<platform::Transform> luoSiPos1, luoSiOutScreenPos;  // not read
  platform::Ref<platform::Transform> luoSiKong;                     // the screw hole
  platform::Ref<platform::Transform> luoSiDao, target;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play();
  void Part2();
  void Standby() {}

 protected:
  void Start() override;
};

// What the two held-wrench kinds share (`Self` gives the direction and the end): each turn step
// rocks the held tool and turns the top view by 180 degrees, at most once per 0.5 s; at progress
// 1 the views swap and the tool is handed back. The tool must carry a canvas of its own.
template <class Self>
class HeldScrewTurn : public DragItemAnimLauncher {
 public:
  static constexpr float kRockAngle = 25;

  platform::Ref<platform::Transform> luoSiFuShi;  // the screw seen from above, turned
  platform::Ref<platform::Transform> luoSiCeShi;  // seen from the side, standing out
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<platform::Transform> dragItemRotateSlot;  // rocks the held tool
  platform::Ref<platform::Transform> dragItemSlot;        // where the tool is held
  platform::Ref<platform::Transform> target;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  // The control's progress: a turn step below 1, the finish from 1 on.
  void HandleEventAction(float value);
  // A timed full turn (scene content binds it to an arrow sweep's finish).
  void ArrowOrbitBtnEnd();

 protected:
  HeldScrewTurn() = default;
  HeldScrewTurn(const HeldScrewTurn&) = default;
  void Start() override;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  bool finished_ = false;  // the gesture's finish ran
  // The views of a screw that is out (loosening) or in (tightening), over 0.5 s.
  void ShowEndViews();
  void HandBack();
};

// Loosened: the top view gives way to the side view, and the reaction's own view
// (`ViewItemDisplay`) hides at the end.
class BanShouLuoSiAnim : public HeldScrewTurn<BanShouLuoSiAnim> {
  COMPONENT(BanShouLuoSiAnim, HeldScrewTurn<BanShouLuoSiAnim>)
 public:
  static constexpr float kStepTurn = 180;
  static constexpr bool kTightens = false;
  bool HidesAtEnd() const { return true; }
};

// Tightened: the side view gives way to the top view when the tool arrives; the reaction's view
// hides at the end only with `HideWhenFinish`.
class BanShouLuoSiAnim2 : public HeldScrewTurn<BanShouLuoSiAnim2> {
  COMPONENT(BanShouLuoSiAnim2, HeldScrewTurn<BanShouLuoSiAnim2>)
 public:
  static constexpr float kStepTurn = -180;
  static constexpr bool kTightens = true;
  bool HideWhenFinish = false;
  bool HidesAtEnd() const { return HideWhenFinish; }
};

// The screwdriver variant that loosens: the tool goes transparent while its picture `luoSiDao`
// and its frame animation do the work; raises `finEvent` at the gesture's finish.
class Lv2ShuGuiLuoSiAnim : public DragItemAnimLauncher {
  COMPONENT(Lv2ShuGuiLuoSiAnim, DragItemAnimLauncher)
 public:
  static constexpr float kStepTurn = 180;

  platform::Ref<platform::Transform> slot;  // where the tool is held
  platform::Ref<platform::Transform> luoSiFuShi, luoSiCeShi;
  platform::Ref<platform::Transform> luoSiDao;  // the screwdriver picture
  platform::Ref<UIFrameAnim> luoSiDaoAnim;
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<platform::Transform> target;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void HandleEventAction(float value);
  // The timed full turn; its hand-back raises no `finEvent`.
  void ArrowOrbitBtnEnd();

 protected:
  void Start() override;

 private:
  bool finished_ = false;  // the gesture's finish ran
};

// The screwdriver variant that tightens; it also runs without a tool (`PlayTest`), skipping
// every step on the tool.
class Lv2ShuGuiLuoSiAnim2 : public DragItemAnimLauncher {
  COMPONENT(Lv2ShuGuiLuoSiAnim2, DragItemAnimLauncher)
 public:
  static constexpr float kStepTurn = -180;
  static constexpr float kLooseScale = 1.2f;

  platform::Ref<platform::Transform> slot;
  platform::Ref<platform::Transform> luoSiFuShi;
  platform::Ref<platform::Transform> luoSiDao;
  bool HideWhenFinish = true;
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<UIFrameAnim> luoSiDaoAnim;  // may be unset
  platform::Ref<platform::Transform> target;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void HandleEventAction(float value);
  void Finish() { finEvent.Invoke(); }
  void PlayTest() { AnimPlay(nullptr); }

 protected:
  void Start() override;

 private:
  bool finished_ = false;  // the gesture's finish ran
};

// Four reactions on one tool, one after another: each member's `finEvent` starts the next 1.5 s
// later, and 1.5 s after the last one the tool is back on and the chain raises its `finEvent`.
// The tool is switched off meanwhile; the members must raise `finEvent`, else the chain (and the
// tool) stays where it stopped.
class LuoSiDaoTotalCtrl : public DragItemAnimLauncher {
  COMPONENT(LuoSiDaoTotalCtrl, DragItemAnimLauncher)
 public:
  static constexpr float kGap = 1.5f;

  platform::Ref<DragItemAnimLauncher> anim1, anim2, anim3, anim4;
  platform::Ref<platform::Transform> target;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 private:
  void Next(const platform::Ref<DragItemAnimLauncher>& member);
  bool chained_ = false;  // the members' listeners are added once
};

}  // namespace game
