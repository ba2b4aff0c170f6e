// The bakery's games: the oven with its door, start button, light and running loop
// (`KaoXiangCtrl`), the oven's temperature knob turned by the finger into a marked range
// (`OvenKnobCtrl`), sieving flour (`FlourSieveGame`), rolling out dough in arrow-swept strokes
// (`GanMianCtrl`) and tweezers that pinch on "AnimPlay" and open on "AnimStop" (`NieZiCtrl`).
// Scene content wires them: it calls the oven's stand-by operations, starts the games with
// `Play()` and listens to their events.
//
//   oven->StandByOpenWithEffect();                           // the open button shows
//   oven->doorChangeEvent.AddListener(this, &Bakery::Door);  // after each open or close
//   knob->finEvent.AddListener(this, &Bakery::Heated);
//   knob->Play();
//
// Waits are `MySuperInvoke` calls on game time bound to the component; fades are canvas-group
// alpha. A required part missing (the doors and door buttons, the knob and its markers, the
// sieve's views, items and hint, the dough's pin, ends and templates) is logged once, naming it,
// and the step that needed it skipped; the optional ones (`startBtn`, `guang`, the oven's and the
// dough's `liZi`) are skipped without a line.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class DragItem;
class SliderGuideCtrl;
class ViewItemDisplay;

class KaoXiangCtrl : public platform::Behaviour {
  COMPONENT(KaoXiangCtrl, platform::Behaviour)
 public:
  static constexpr float kDoorTime = 0.25f;
  static constexpr float kLoopDelay = 0.25f;
  static constexpr const char* kDoorSound = "冰箱门";
  static constexpr const char* kSwitchSound = "烤箱开关";
  static constexpr const char* kLoopSound = "烤箱运行Loop";

  platform::Ref<platform::Button> openBtn;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Transform> menClose;  // the closed door
  platform::Ref<platform::Transform> menOpen;   // the open door
  bool defClose = true;
  platform::Event<> doorChangeEvent;
  platform::Ref<platform::Button> startBtn;  // optional: starts, then stops the oven
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::GameObject> guang;  // optional: the light
  platform::Ref<platform::ParticleSystem> effectWhenOpen;
  platform::Event<> startWorkEvent;
  platform::Event<> stopWorkEvent;
  bool isOpenWithEffect = false;
  platform::Event<> finEvent;

  // The doors take the `defClose` state at once.
  void Init();
  // Open: the open door in and the closed one out over 0.25 s (with `isOpenWithEffect` the
  // effect plays); closed: the reverse. Then "冰箱门", `doorChangeEvent`, both buttons gone.
  void DoorOpen(bool value);
  void StandByOpen();
  void StandByOpenWithEffect();
  void StandByClose();
  // The start button shows, its click starting the oven (listeners replaced).
  void StandbyStartWork();
  // "烤箱开关", the loop 0.25 s later, particles and light on, `startWorkEvent`.
  void StartWork();
  void StandbyStopWork();
  // "烤箱开关", the light off, the loop stopped (a pending one too), particles stopped,
  // `stopWorkEvent`.
  void StopWork();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;

 private:
  void ShowStartButton(void (KaoXiangCtrl::*action)());
};

class OvenKnobCtrl : public platform::Behaviour {
  COMPONENT(OvenKnobCtrl, platform::Behaviour)
 public:
  static constexpr float kPackFade = 0.5f;
  static constexpr float kSoundInterval = 0.1f;
  static constexpr float kAngleStep = 0.1f;  // degrees of turn that count as a change
  static constexpr const char* kSound = "旋钮";

  platform::Ref<platform::Transform> rotateSlot;  // the knob
  platform::Ref<platform::Transform> biaoShiPack;
  platform::Ref<platform::Transform> biaoShi;  // carries a `UIFadeAnim`
  platform::Ref<platform::Transform> startPos, endPos;
  bool touchDown = false;           // not read
  platform::Vector3 lastDirection;  // the knob's up at every press; not read
  float lastAngleZ = 0;
  bool isPlaying = false;
  platform::Event<> finEvent;

  // The knob follows the finger (a press anywhere) until a release inside the range.
  void Play();
  // Inside the range: `Finish()` and "Finish"; else "UnFinish".
  void KeyUp();
  // Logs the three world angles; true when end <= knob <= start (no wrap across 0 / 360).
  bool Check();
  // Turns `tran` about the screen axis so that its up axis points from its centre to
  // `targetPos` (world); `direction` is not read. A point at the centre leaves it.
  static void LookAt(platform::Transform* tran, platform::Vector3 direction,
                     platform::Vector3 targetPos);
  void Finish();
  // Forward to 0 in `time` (linear legs of at most 170 degrees).
  void Back0(float time);
  void Back0Test() { Back0(1.5f); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Turned();
};

class FlourSieveGame : public platform::Behaviour {
  COMPONENT(FlourSieveGame, platform::Behaviour)
 public:
  static constexpr float kStepDelay = 0.8f;
  static constexpr float kSieveMove = 0.5f;
  static constexpr float kFinishDelay = 0.5f;

  platform::Ref<ViewItemDisplay> mianFenShaiView;
  platform::Ref<DragItem> mianFenPanDragItem;  // the flour bowl
  platform::Ref<platform::Transform> mianFenShai;
  platform::Ref<platform::Transform> mianFenShaiPos1;  // not read
  platform::Ref<platform::Transform> mianFenShaiPos2;
  platform::Ref<DragItem> mianFenShaiDragItem;  // the sieve to shake
  platform::Ref<SliderGuideCtrl> mianFenHuaDongTiShi;
  platform::Event<> finEvent;

  // The view, 0.8 s later the bowl's view, 0.8 s later the bowl armed; its finish (listened to
  // once, however often `Play` runs) brings the sieve in and arms it with the hint.
  void Play();
  // The hint and the view hidden; `finEvent` 0.5 s later.
  void Finish();

 private:
  void BowlDone();
  void SieveStart();
};

class GanMianCtrl : public platform::Behaviour {
  COMPONENT(GanMianCtrl, platform::Behaviour)
 public:
  static constexpr float kArrowDelay = 0.1f;
  static constexpr float kPinMove = 1;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kHideDelay = 0.8f;

  platform::Ref<platform::Transform> ganMianZhang;  // the rolling pin
  std::vector<platform::Ref<platform::Transform>> displayArray;
  bool IsGanMianZhangHideWhenFinish = false;
  platform::Ref<platform::Transform> UpPos, BottomPos;
  platform::Ref<platform::ParticleSystem> liZi;  // optional
  platform::Ref<platform::GameObject> ToUpBtnPrefab, ToBottomBtnPrefab;
  int index = 0;
  platform::Event<> finEvent;

  void Play() { ShowNext(); }
  // The next stroke (down first, then up, ...): a copy of its arrow template where the template
  // stands, played 0.1 s later; all strokes done: `Finish()`.
  void ShowNext();
  void Finish();

 protected:
  void Start() override;

 private:
  void Stroked(platform::Ref<platform::Transform> oldPicture,
               platform::Ref<platform::Transform> newPicture,
               platform::Ref<platform::Transform> destination);
};

class NieZiCtrl : public platform::Behaviour {
  COMPONENT(NieZiCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> n0, n1;  // the arms
  platform::Vector3 n0Angle{0, 0, 1.5f};
  platform::Vector3 n1Angle{0, 0, -1.5f};
  platform::Tween tweener1, tweener2;
  float time = 0.1f;

  // Logs "AnimPlay"; the arms turn (local) to their angles in `time`, from where they are.
  void AnimPlay();
  // Logs "AnimStop"; the arms turn back to zero in `time`, from where they are.
  void AnimStop();
  void ShowAngle1();
  void ShowAngle2();
};

}  // namespace game
