// The kitchen's mixing games and reactions: stirring by circling a touch control while pictures
// cross-fade (`JiaoBanCtrl`, its stirrer `BlenderAnim`), a blender machine that runs while its
// drag item is held (`JiaoBanJiAnimWithDragItem`), an egg knocked on a bowl and poured into it
// (`BeatEggsAnim`), stirring by chasing stars with a stick (`MixGame`, each star a `MixStarItem`),
// and a picture that flips while an item is rubbed over it (`MixTurnBottomAnim`).
//
//   stars->finEvent.AddListener(this, &Lv::Stirred);
//   stars->Play();   // the bar shows, the stick arms, the first star comes up
//
// Timed steps belong to the component that starts them and go with it. Missing optional parts
// (the stirrer view, the bowl's filling, the stick's view) are skipped; a star game without
// places makes no star and says so.
#pragma once

#include <vector>

#include "interaction/drag/continuous_anim.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class DragItem;
class RotatingTouchControl;
class UIFrameAnim;
class ViewItemDisplay;

// Keeps `UnRotateSlot` upright while its parent turns: after every frame's tweens its world
// rotation is reset. `Show`/`Hide` drive the stirrer's view when there is one.
class BlenderAnim : public platform::Behaviour {
  COMPONENT(BlenderAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> UnRotateSlot;
  platform::Ref<ViewItemDisplay> jiaoBanBangView;  // optional

  void Show();
  void Hide();

 protected:
  void LateUpdate() override;
};

// Stirring by circling: the stirrer shows, the control arms 0.8 s later, and each step of its
// progress v fades `displayImgArray` to v and `hideImgArray` to 1 - v. The control's finish hides
// the stirrer and raises `finEvent` 0.5 s later.
class JiaoBanCtrl : public platform::Behaviour {
  COMPONENT(JiaoBanCtrl, platform::Behaviour)
 public:
  static constexpr float kControlDelay = 0.8f;
  static constexpr float kFadeTime = 0.1f;
  static constexpr float kFinishDelay = 0.5f;

  platform::Ref<BlenderAnim> jiaoBanBangView;
  platform::Ref<RotatingTouchControl> touchControl;
  std::vector<platform::Ref<platform::Transform>> displayImgArray;
  std::vector<platform::Ref<platform::Transform>> hideImgArray;
  platform::Event<> finEvent;

  void Play();
  void ValueChange(float value);
  void Finish();

 protected:
  void Start() override;
};

// A blender machine that runs while its drag item is held: every pick-up starts the frames, the
// loop sound and the particles; every release or finish of the item stops all three.
class JiaoBanJiAnimWithDragItem : public platform::Behaviour {
  COMPONENT(JiaoBanJiAnimWithDragItem, platform::Behaviour)
 public:
  static constexpr const char* kLoopSound = "搅拌机Loop";

  platform::Ref<DragItem> dragItem;
  platform::Ref<UIFrameAnim> anim;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
  void StartMachine();
  void StopMachine();

 protected:
  void Awake() override;
  void Start() override;
};

// One egg: knocked on the bowl's rim (0.5 s), back (1 s), cracked, opened and poured (to 4 s),
// then off the screen and the whole object invisible at 4.5 s. It never raises `finEvent`.
class BeatEggsAnim : public platform::Behaviour {
  COMPONENT(BeatEggsAnim, platform::Behaviour)
 public:
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kOpenAt = 0.5f;  // counted from the return to the start
  static constexpr float kPourAt = 1;
  static constexpr float kPourTime = 2;
  static constexpr float kOutAt = 3;

  platform::Ref<platform::Transform> jiDanTran;  // the egg
  platform::Ref<platform::Transform> display1;   // whole
  platform::Ref<platform::Transform> display2;   // cracked
  platform::Ref<platform::Transform> display3;   // opened
  platform::Ref<platform::Transform> jiDanYe;    // the liquid
  platform::Ref<platform::Transform> startPos;
  platform::Ref<platform::Transform> Pos2;  // the knocking point on the rim
  platform::Ref<platform::Transform> outScreenPos;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::Transform> jiDanInWan;  // the egg in the bowl; optional
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Knocked();
  void Returned();
  void Open();
  void Pour();
  void Leave();
};

// Stirring by chasing stars: one star at a time comes up at the next place (the first at place
// 3), the stick touching it counts it and brings the next; the last touch fills the bar, sends
// the stick home and finishes (0.5 s later, or 1.3 s with a view on the stick that hides first).
// Each touch sends "Show" with the share to `mianHuDisplay`. `starCount` (stars made) lives
// across `Play`, so a second game after a finished one makes no star.
class MixGame : public platform::Behaviour {
  COMPONENT(MixGame, platform::Behaviour)
 public:
  static constexpr int kFirstPlace = 3;
  static constexpr float kStickDelay = 0.8f;
  static constexpr float kBarTime = 0.2f;
  static constexpr float kBarHideDelay = 0.2f;
  static constexpr float kEndDelay = 0.5f;
  static constexpr float kViewHideTime = 0.8f;

  platform::Ref<platform::GameObject> starPrefab;
  std::vector<platform::Ref<platform::Transform>> starPosArray;
  int starCountMax = 20;
  int starPosIndex = 0;
  int starCount = 0;  // stars made
  platform::Ref<DragItem> jiaoBanBang;
  platform::Ref<ItemActionTrigger> starActionTrigger;
  platform::Ref<platform::GameObject> mianHuDisplay;
  float value = 0;  // share of stars touched, for display
  platform::Event<> finEvent;
  int touchedCount = 0;  // the end test counts whole stars

  void Play();
  void CreateStar();
  void AddScore();
  void Finish();

 private:
  void AllTouched();
  ViewItemDisplay* StickView() const;
};

// A star the stick touches: it tells the game at once, then rises above the rest, flies to
// `flyPos` in 1 s, fades to 0.15 and is gone 2 s after the touch. The stick is not stopped.
class MixStarItem : public DragItemAnimLauncher {
  COMPONENT(MixStarItem, DragItemAnimLauncher)
 public:
  static constexpr float kFlyTime = 1;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kFadeTo = 0.15f;
  static constexpr float kLifeTime = 2;

  platform::Ref<platform::Transform> flyPos;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 private:
  bool touched_ = false;
};

// A picture that flips about the vertical axis, at most once per 0.1 s, while an item is rubbed
// over it. The rubbing never completes it and moves no value or bar; the scene ends it.
class MixTurnBottomAnim : public DragItemContinuousAnim {
  COMPONENT(MixTurnBottomAnim, DragItemContinuousAnim)
 public:
  static constexpr const char* kThrottleKey = "anim";
  static constexpr float kFlipInterval = 0.1f;

  platform::Ref<platform::Transform> target;
  platform::Event<> finEvent;

  bool Action1Time(DragItem* dragItem) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
