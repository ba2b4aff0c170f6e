// The kitchen's cutting games and cutting reactions: fruits cut in turn, each cut started by an
// arrow sweep and done by a knife along a path (`Lv2QieShuiGuoCtrl`, `Lv2QieShuiGuoItemCtrl`);
// snipping scissors along paths (`JianDaoWithArrowBtn`); dotted lines cut by tracing them with
// dropped scissors (`HuaXianCaiJianAnim`, run by `HuaXianCaiJianCtrl` with a skeletal animation
// per line or `HuaXianCaiJianCtrl2` with a flying piece per line); a knife chopping a vegetable
// in three strokes (`Lv3QieShuCaiAnim`); a knife swish (`KnifeAnim`); and a piece cut off at once
// by dropped scissors (`Lv3_1JiandaoAnim`).
//
//   fruits->finEvent.AddListener(this, &Lv::AllCut);
//   fruits->Play();
//
// Timed steps belong to the component that starts them and go with it. Arrays that must match
// (a picture more than the cuts, a name or path per line, three stroke points) are read with
// checks: a missing entry skips that picture, animation, flight or stroke with an error line.
// A knife or scissors path without waypoints cannot start its cut: logged, the cut stalls.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace platform

namespace game {

class ArrowOrbitBtn;
class DragItem;
class JianDaoCtrl;
class UIMovePath;

// One fruit: cut `index` starts with the sweep of `BtnArray[index]`; the knife `dao` then travels
// `movePathArray[index]`, and `animTime` after the path started `DisplayArray[index]` gives way to
// `DisplayArray[index + 1]`. `index` is kept: a second `Play` after the last cut finishes at once.
class Lv2QieShuiGuoItemCtrl : public platform::Behaviour {
  COMPONENT(Lv2QieShuiGuoItemCtrl, platform::Behaviour)
 public:
  static constexpr float kShowDelay = 0.8f;
  static constexpr float kKnifeToPath = 0.2f;
  static constexpr float kPictureFade = 0.5f;
  static constexpr float kKnifeHome = 0.25f;

  std::vector<platform::Ref<ArrowOrbitBtn>> BtnArray;
  std::vector<platform::Ref<UIMovePath>> movePathArray;
  std::vector<platform::Ref<platform::Transform>> DisplayArray;  // whole, then after each cut
  int index = 0;
  platform::Ref<platform::Transform> dao;  // the knife
  platform::Vector3 defPos;                // the knife's rest point, local to its parent
  float animTime = 2;
  platform::Event<> finEvent;

  // Its view shows; 0.8 s later the next cut.
  void Play();
  // The next cut, or the finish when none is left.
  void ShowOne();
  // Its view hides; `finEvent`.
  void Finish();

 protected:
  void Start() override;

 private:
  void Swept(int cut);
  void CutDone(int cut);
};

// Fruits cut one after the other; the last one's finish raises `finEvent`.
class Lv2QieShuiGuoCtrl : public platform::Behaviour {
  COMPONENT(Lv2QieShuiGuoCtrl, platform::Behaviour)
 public:
  std::vector<platform::Ref<Lv2QieShuiGuoItemCtrl>> itemCtrls;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// Scissors that snip along one path per sweep: placed at the path's first waypoint, the sweep
// `btns[index]` shown 1 s later; the sweep done, the scissors travel the path snipping.
class JianDaoWithArrowBtn : public platform::Behaviour {
  COMPONENT(JianDaoWithArrowBtn, platform::Behaviour)
 public:
  static constexpr float kShowDelay = 1;
  static constexpr float kToPathTime = 0.5f;
  static constexpr float kSweepDelay = 1;

  platform::Ref<platform::Transform> jianDaoTran;  // the scissors, with a view
  platform::Ref<JianDaoCtrl> jianDaoCtrl;          // unset: the first under `jianDaoTran`
  std::vector<platform::Ref<ArrowOrbitBtn>> btns;
  std::vector<platform::Ref<UIMovePath>> movePaths;
  int index = 0;
  platform::Event<> finEvent;

  void Play();
  void ShowNext();
  void Finish();

 protected:
  void Start() override;

 private:
  void Swept(int cut);
};

// A dotted line (a drop target of the scissors): the dropped scissors go into `slot` inside the
// cutter `dragItem2`, which the finger then drags along the line; its one-time trigger at the
// line's end completes the cut. A release not followed by a press within 0.25 s cancels it: the
// scissors go home with this line first among their targets.
class HuaXianCaiJianAnim : public DragItemAnimLauncher {
  COMPONENT(HuaXianCaiJianAnim, DragItemAnimLauncher)
 public:
  static constexpr float kToSlotTime = 0.01f;
  static constexpr float kReleaseGrace = 0.25f;

  platform::Ref<platform::Transform> slot;
  platform::Ref<DragItem> dragItem2;  // the cutter
  platform::Ref<platform::GameObject> target;
  float animTime = 1;  // from the cut's end to the hand-back
  platform::Ref<platform::Transform> line;
  platform::Ref<platform::Transform> displayImg;  // the cut result
  platform::Event<> animEvent;                    // the cut is complete
  float mouseButtonUpTime = 0;
  bool isPlaying = false;
  bool isFinish = false;  // never set

  void AnimPlay(platform::GameObject* targetGO) override;
  void AnimCancel();
  void AnimFinish();
  void Play() {}

 protected:
  void Start() override;
  void Update() override;
};

// Lines cut with one pair of scissors; each finished line plays its animation once on `anim`
// (an empty name: the scissors come back at once, no animation).
class HuaXianCaiJianCtrl : public platform::Behaviour {
  COMPONENT(HuaXianCaiJianCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::SkeletonAnimation> anim;
  std::vector<platform::Ref<HuaXianCaiJianAnim>> huaXianCaiJianAnims;
  std::vector<std::string> animNameArray{"kouzhao_1_1_animation",
                                         "kouzhao_1_2_animation",
                                         "kouzhao_1_3_animation",
                                         "kouzhao_1_4_animation",
                                         "kouzhao_1_5_animation",
                                         "kouzhao_1_6_animation",
                                         ""};
  platform::Ref<DragItem> dragItem;
  platform::Event<> finEvent;

  // The scissors aimed at every line and started; shown at once.
  void Play();
  // Hidden at once; `finEvent`.
  void Finish();

 protected:
  void Start() override;

 private:
  void LineCut(int line);
};

// Lines cut with one pair of scissors; each finished line sends its piece along its path while
// the scissors hide for 1 s.
class HuaXianCaiJianCtrl2 : public platform::Behaviour {
  COMPONENT(HuaXianCaiJianCtrl2, platform::Behaviour)
 public:
  static constexpr float kPieceTime = 1;

  std::vector<platform::Ref<HuaXianCaiJianAnim>> huaXianCaiJianAnims;
  std::vector<platform::Ref<UIMovePath>> uIMovePaths;
  platform::Ref<DragItem> dragItem;
  platform::Event<> finEvent;

  void Play();
  // `finEvent` (it stays shown).
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LineCut(int line);
};

// A knife chopping a vegetable: three strokes 0.5 s apart, then the chopped picture; done 2.2 s
// after `Play`.
class Lv3QieShuCaiAnim : public platform::Behaviour {
  COMPONENT(Lv3QieShuCaiAnim, platform::Behaviour)
 public:
  static constexpr int kStrokes = 3;
  static constexpr float kToSlotTime = 0.2f;
  static constexpr float kStrokeInterval = 0.5f;
  static constexpr float kStrokeTime = 0.4f;
  static constexpr float kRevealDelay = 1.5f;  // from the first stroke
  static constexpr float kRevealTime = 0.5f;

  platform::Ref<platform::Transform> dao;
  platform::Ref<platform::Transform> startPos, endPos;  // their heights: a stroke's top, bottom
  platform::Ref<platform::Transform> moveSlot;          // moved by a stroke
  platform::Ref<platform::Transform> slot;              // holds the knife
  std::vector<platform::Ref<platform::Transform>> hPosArray;  // one point per stroke
  platform::Ref<platform::Transform> displayItem;             // chopped
  platform::Ref<platform::Transform> hideItem;                // whole
  platform::Event<> finEvent;

  void Play();
  // One stroke from `startPos`'s height down to `endPos`'s.
  void Anim1Time();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Stroke(int stroke);
  void Reveal();
  void End();
};

// A knife swish: "shua" and the particles, at most once per 0.25 s.
class KnifeAnim : public platform::Behaviour {
  COMPONENT(KnifeAnim, platform::Behaviour)
 public:
  static constexpr float kInterval = 0.25f;

  platform::Ref<UIMovePath> movePath;  // not read
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Event<> finEvent;

  // The particle object off.
  void Init();
  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { Init(); }
};

// A piece the dropped scissors cut off at once: it vanishes, `finEvent`, the scissors go on.
class Lv3_1JiandaoAnim : public DragItemAnimLauncher {
  COMPONENT(Lv3_1JiandaoAnim, DragItemAnimLauncher)
 public:
  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
};

}  // namespace game
