// Small cleaning and repair props: drop reactions (`DragItemAnimLauncher`) for a rag, a broom, a
// web-knocking tool, a box and a tyre pump, the rag game `MaBuGame`, the grating game
// `RubbingGame`, a stitching needle and a crawling insect.
//
//   auto* spot = dirt->AddComponent<MaBuCaAnim2>();   // under a MaBuGame's object
//   spot->slot = holdHere; spot->touchPad = pad; spot->display = dirtPicture;
//   game->maBu = rag;                                 // aimed at the spots by the scene
//   game->finEvent.AddListener(this, &Level::Clean);
//   game->Play();
//
// Fields are scene settings with the defaults shown. Every delay is a delayed call owned by the
// component; throttles are `LimitExec` keys of the component. "Holding" a tool in a slot: its own
// canvas draws on top (it must carry one: without, that drop ends with a warning), it goes under
// the slot and moves to the slot's origin in 0.2 s. The reactions hand the tool back with
// `DragItem::ContinueCtrl` and raise no `finEvent` of their own, except `MaBuCaAnim2` at its fill.
// Optional elements left empty are skipped.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

class ArrowOrbitBtn;
class DragItem;
class DragItemWithArrowBtn;
class Lv3PaoSiAnim;
class MyTouchPad;
class RotatingTouchControl;
class UIJumpAnim;
class UIMovePath;
class ViewItemDisplay;

// A rag held on a spot wipes along `movePath` for 3 s while the dirt fades.
class MaBuCaAnim : public DragItemAnimLauncher {
  COMPONENT(MaBuCaAnim, DragItemAnimLauncher)
 public:
  static constexpr float kWipeTime = 3, kParticleOff = 2;

  platform::Ref<platform::Transform> slot;
  platform::Ref<UIMovePath> movePath;
  platform::Ref<platform::Transform> display;  // the dirt
  platform::Ref<platform::ParticleSystem> liZi;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Finish() { finEvent.Invoke(); }
};

// A rag held on a spot that the child rubs (`touchPad`): each touch event adds 0.1 /
// `durationTime` to `value` (single precision: the 30th of 3 s fills it); the dirt follows
// 1 - `value` at most every 0.1 s ("Fade"), the effects at most every 0.5 s ("Effect"); from 1 on
// (at most once per 3 s, "Value1") the rag is handed back and `finEvent` rises.
class MaBuCaAnim2 : public DragItemAnimLauncher {
  COMPONENT(MaBuCaAnim2, DragItemAnimLauncher)
 public:
  static constexpr float kFadeInterval = 0.1f, kEffectInterval = 0.5f, kDoneInterval = 3;
  static constexpr float kParticleOff = 2;

  platform::Ref<platform::Transform> slot;
  platform::Ref<UIMovePath> movePath;
  platform::Ref<platform::Transform> display;
  platform::Ref<platform::ParticleSystem> liZi;
  std::string soundName = "shua";
  float durationTime = 3;
  platform::Ref<MyTouchPad> touchPad;
  float value = 0;  // set by the code
  platform::Ref<ViewItemDisplay> guideView;
  platform::Ref<platform::Transform> target;  // the rag, set by the code

  void AnimPlay(platform::GameObject* targetGO) override;
  // Starts the rubbing from 0; the touch listener is registered once, however often it runs.
  void Play();
  void ValueAdd();
  // Own blocking off, `finEvent`.
  void Finish();

 protected:
  void Start() override;
};

// One rag over the `MaBuCaAnim2` spots under it, their mean on the shared bar; finishes when the
// rag has gone home.
class MaBuGame : public platform::Behaviour {
  COMPONENT(MaBuGame, platform::Behaviour)
 public:
  static constexpr float kBarTime = 0.2f, kBarStep = 0.01f;

  platform::Ref<DragItem> maBu;
  std::vector<platform::Ref<MaBuCaAnim2>> maBuCaAnim2s;  // from the children
  float lastValue = 0;
  bool isPlaying = false;
  platform::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
  void Update() override;
};

// A broom sweeps rubbish away: strokes at 0, 0.5, 1 and 1.5 s while the pivot travels to
// `saoBaPos` and the dustpan comes; the rubbish fades from 1 s; handed back at 2 s.
class SaoBaAnim : public DragItemAnimLauncher {
  COMPONENT(SaoBaAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSweepTime = 2, kStrokeGap = 0.5f, kStrokeAngle = 15;

  platform::Ref<platform::Transform> boQi;  // the dustpan
  platform::Ref<platform::Transform> boQiPos;
  platform::Ref<platform::Transform> saoBaRotateSlot;  // the broom's pivot
  platform::Ref<platform::Transform> saoBaPos;
  platform::Ref<platform::ParticleSystem> saoBaLiZi;
  std::vector<platform::Ref<platform::Transform>> lajiArray;
  bool IsHideUIView = false;

  void AnimPlay(platform::GameObject* targetGO) override;
  void RotateOneTime();
  void HideGarbage(const std::vector<platform::Ref<platform::Transform>>& trans);
};

// A tool knocks the web off: held in `dragSlot` (0.25 s), a jump and the web fading out, and the
// hand-back 0.5 s after the drop.
class ZhiZhuWangAnim : public DragItemAnimLauncher {
  COMPONENT(ZhiZhuWangAnim, DragItemAnimLauncher)
 public:
  static constexpr float kHoldTime = 0.25f;

  platform::Ref<platform::Transform> dragSlot;
  platform::Ref<UIJumpAnim> jumpAnim;
  platform::Ref<platform::Transform> zhiZhuWang;

  void AnimPlay(platform::GameObject* targetGO) override;
};

// The dropped item turns into this box, which drops into place; the item stays switched off.
class XiangZiDisplayAnim : public DragItemAnimLauncher {
  COMPONENT(XiangZiDisplayAnim, DragItemAnimLauncher)
 public:
  static constexpr float kDropHeight = 50, kDropTime = 0.25f, kToHandBack = 0.5f;

  void AnimPlay(platform::GameObject* targetGO) override;

 protected:
  void Start() override;
};

// A tyre pump: the pump gives way to its picture, circling the control inflates the tyre (it
// follows the progress; a pump jump at most every 0.5 s, "Jump1Time"), and the control's finish
// brings the pump back.
class DaQiTongAnim : public DragItemAnimLauncher {
  COMPONENT(DaQiTongAnim, DragItemAnimLauncher)
 public:
  static constexpr float kJumpInterval = 0.5f, kTyreTime = 0.1f;

  platform::Ref<platform::Transform> display;  // the pump picture while pumping
  platform::Ref<UIJumpAnim> jumpAnim;
  platform::Ref<RotatingTouchControl> rotatingTouchControl;
  platform::Ref<platform::GameObject> huaDongTiShi;  // the gesture hint
  platform::Ref<platform::Transform> showItem;       // the inflated tyre
  platform::Ref<platform::Transform> hideItem;       // the flat tyre
  platform::Ref<platform::Transform> target;         // the pump, set by the code

  void AnimPlay(platform::GameObject* targetGO) override;
  void ValueChangeEvent(float v);
  void GameEnd();

 protected:
  void Start() override;
};

// A needle that stitches once on "AnimPlay": to `endPos` and back, 0.25 s each.
class ZhenCtrl : public platform::Behaviour {
  COMPONENT(ZhenCtrl, platform::Behaviour)
 public:
  static constexpr float kStitchTime = 0.25f;

  platform::Ref<platform::Transform> display;  // the needle
  platform::Ref<platform::Transform> startPos, endPos;
  platform::Event<> finEvent;

  void AnimPlay();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A vegetable grated three times: each arrow sweep with the grater runs `paoSiAnim` once; the
// grater comes back with the next sweep; after the third run the vegetable hides and `finEvent`
// follows 0.5 s later. Runs once.
class RubbingGame : public platform::Behaviour {
  COMPONENT(RubbingGame, platform::Behaviour)
 public:
  static constexpr float kStartDelay = 0.5f, kToFinish = 0.5f;

  platform::Ref<DragItemWithArrowBtn> dragItem;  // the grater
  platform::Ref<ViewItemDisplay> caiView;
  platform::Ref<Lv3PaoSiAnim> paoSiAnim;
  platform::Ref<ArrowOrbitBtn> arrowBtn1, arrowBtn2, arrowBtn3;
  platform::Event<> finEvent;

  void Play();
  // One grating run: the grater off, the animation on.
  void AnimPlay();
  void Finish() { finEvent.Invoke(); }

 private:
  void Swept(int run);
};

// An insect crawling back and forth on local y (`OffsetY`) and x (`OffsetX`), each leg a uniform
// [`timeMin`, `timeMax`] duration, turning to face its way. Picked up it squeals and stops; put
// down it crawls again; killed it hides (and keeps moving).
class ChongMove : public platform::Behaviour {
  COMPONENT(ChongMove, platform::Behaviour)
 public:
  static constexpr float kTurnTime = 0.2f;

  float OffsetY = 25;
  float startY = 0, endY = 0;  // set by the code
  float OffsetX = 0;
  float startX = 0, endX = 0;  // set by the code
  float timeMin = 3, timeMax = 5;
  bool StartTop = true, StartLeft = true;
  bool ChangeLookAtLeft = true;  // not read
  bool ChangeLookAtTop = true;
  platform::Ref<platform::Transform> shadow;
  platform::Tween tweener1, tweener2;  // the vertical and horizontal legs
  platform::Quaternion rotateTop, rotateDown, rotateLeft, rotateRight;  // set by the code
  bool isDead = false;

  void Play();
  void StartMove();
  void FlowTop();
  void FlowDown();
  void FlowLeft();
  void FlowRight();
  void Stop();
  void PickUp();
  void PickDown();
  void BeKilled();

 protected:
  void Start() override { Play(); }

 private:
  // A leg on one axis to `to`, turning to `facing` when `turn`, then `next`.
  platform::Tween Leg(bool vertical, float to, const platform::Quaternion& facing, bool turn,
                      void (ChongMove::*next)());
};

}  // namespace game
