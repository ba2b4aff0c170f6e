// The kitchen's pouring, sprinkling, grating and placing animations. Three ways start them:
// - carried: on the main item of a carrier (`ItemFlyInOut`, the first one above), which sends
//   "Play" at the place of use and waits its `PlayingTime`; before their first frame `DaoGuTi`,
//   `DaoGuTi2`, `DaoLiZi` and `DaoYeTi` set that time to what their pour needs (`DaoLiZi` and
//   `DaoYeTi` require the carrier: without one the set-up ends logged);
// - dropped: `DaoGuTiAnim`, `DaoLiZiAnim`, `Lv3SaXiaRenAnim` are drop reactions; a container
//   dropped on them is held in their `slot` (its own canvas on top; it must carry one), pours, and
//   is handed back (`DragItem::ContinueCtrl`);
// - called: `SaGuoLiAnim` (a sprinkle), `Lv3PaoSiAnim` (one grater run), `Lv2QiaoKeLiFangRuAnim`
//   (a share of pieces into their places) and `Lv3StarMark` (a mark hidden while its drag item is
//   held).
//
//   auto* jug = milk->AddComponent<DaoYeTi>();        // milk: the carrier's main item
//   jug->waterOutsideImage = stream;                  // filled vertically
//   jug->startEvent.AddListener(this, &Kitchen::Pouring);
//
// Fields are scene settings with the defaults shown. Every delay is a delayed call owned by the
// component; moves go to world positions with the default ease unless said otherwise; a sound
// plays only when named (`DaoLiZi` and `DaoYeTi` always ask for theirs). "Small success" is
// `ParticleManager::SmallSuccess` with its sound and the element fading in over 0.5 s. No pour
// calls `Finish`; the components that raise `finEvent` or send `finMsg` on their own say so.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Image;
class ParticleSystem;
}  // namespace platform

namespace game {

// Pieces made from templates fly into `movePos` one after another and vanish there.
class DaoGuTi : public platform::Behaviour {
  COMPONENT(DaoGuTi, platform::Behaviour)
 public:
  static constexpr float kFlyTime = 0.5f, kVanishTime = 0.2f, kCarrierExtra = 0.5f;

  platform::Ref<platform::Transform> export_;  // parent of the flying copies ("export")
  platform::Ref<platform::Transform> movePos;
  platform::Ref<platform::Transform> prefsbParent;  // the templates, hidden before the first frame
  std::vector<platform::Ref<platform::GameObject>> prefabs;  // filled from its children
  float flyOffset = 0.1f;                                    // world units of scatter
  float delay = 0.1f;                                        // between pieces
  int prefabCount = 10;
  std::string soundName;
  platform::Ref<platform::Transform> showItem;  // shown over the pour
  MyMessage startMsg;
  platform::Event<> startEvent;

  void Play();

 protected:
  void Start() override;
};

// The pieces lying in the container (`moveItemParent`'s children) fly into `moveTargetParent`,
// the last child first, and stay there.
class DaoGuTi2 : public platform::Behaviour {
  COMPONENT(DaoGuTi2, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> moveItemParent;
  platform::Ref<platform::Transform> moveTargetParent;
  float flyOffset = 0.25f;
  float PlayingTime = 0.5f;  // the pieces leave over PlayingTime - 0.5 s
  std::string soundName;
  platform::Ref<platform::Transform> showItem;
  MyMessage startMsg;

  void Play();

 protected:
  void Start() override;
};

// `DaoGuTi2`'s pour started by a dropped container, which is handed back 1.5 s after it begins.
class DaoGuTiAnim : public DragItemAnimLauncher {
  COMPONENT(DaoGuTiAnim, DragItemAnimLauncher)
 public:
  static constexpr float kToHandBack = 1.5f;

  platform::Ref<platform::Transform> slot;  // where the container pours from
  platform::Ref<platform::Transform> moveItemParent;
  platform::Ref<platform::Transform> moveTargetParent;
  float flyOffset = 0.25f;
  float PlayingTime = 0.5f;
  std::string soundName;
  platform::Ref<platform::Transform> showItem;
  MyMessage startMsg;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play();

 protected:
  void Start() override;

 private:
  platform::Ref<platform::GameObject> container_;
};

// A powder: particles outside the container while its inside picture changes.
class DaoLiZi : public platform::Behaviour {
  COMPONENT(DaoLiZi, platform::Behaviour)
 public:
  static constexpr float kSwapTime = 0.5f;

  platform::Ref<platform::Transform> InsideIdleImage;
  platform::Ref<platform::Transform> InsidePouringImage;
  float AlphaChange = 1;  // how far the pouring picture fades over the pour
  platform::Ref<platform::ParticleSystem> OutsideParticle;
  float pourTotalTime = 2;
  std::string soundName = "倒面粉";
  platform::Ref<platform::Transform> showItem;
  platform::Ref<platform::Transform> hideItem;
  MyMessage startMsg;
  MyMessage finMsg;
  platform::Event<> startEvent;
  platform::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

// A powder started by a dropped container: a 1 s particle burst and a picture swap; the
// container is handed back 1 s after the pour begins.
class DaoLiZiAnim : public DragItemAnimLauncher {
  COMPONENT(DaoLiZiAnim, DragItemAnimLauncher)
 public:
  static constexpr float kBurstTime = 1, kToHandBack = 1;

  platform::Ref<platform::Transform> slot;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::Transform> displayItem;
  platform::Ref<platform::Transform> hideItem;
  std::string soundName;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void Finish() {}

 protected:
  void Start() override;

 private:
  platform::Ref<platform::GameObject> container_;
};

// A liquid: the stream (`waterOutsideImage`, filled vertically) grows in 0.5 s, stays for the
// pour time max(`pourTotalTime` - 1, 0) and drains in 0.5 s; `finMsg` when it is empty.
class DaoYeTi : public platform::Behaviour {
  COMPONENT(DaoYeTi, platform::Behaviour)
 public:
  static constexpr float kStreamTime = 0.5f;

  platform::Ref<platform::Transform> waterInsideIdleImage;
  platform::Ref<platform::Transform> waterInsidePouringImage;
  platform::Ref<platform::Image> waterOutsideImage;
  float waterAlphaChange = 1;
  float pourTotalTime = 2;
  std::string soundName = "倒牛奶";
  platform::Ref<platform::Transform> showItem;
  MyMessage startMsg;
  platform::Event<> startEvent;
  MyMessage finMsg;

  void Play();
  void Finish() { finMsg.SendMessage(); }
  // Authoring: the stream filled vertically from the top, empty.
  void EditorInit();

 protected:
  void Start() override;

 private:
  void Full(float pourTime);
};

// A sprinkle: `addCount` pieces spread around `centerPos` (1.8 times wider than high, the spread
// given by the distance to `outPos`) drop into place; the oldest go beyond `entityMax`.
class SaGuoLiAnim : public platform::Behaviour {
  COMPONENT(SaGuoLiAnim, platform::Behaviour)
 public:
  static constexpr float kWidthFactor = 1.8f;

  int addCount = 15;
  platform::Ref<platform::Transform> prefabParent;
  std::vector<platform::Ref<platform::GameObject>> prefabs;  // from `prefabParent` when empty
  platform::Ref<platform::Transform> entityParent;
  platform::Ref<platform::Transform> centerPos;
  platform::Ref<platform::Transform> outPos;
  int entityMax = 100;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A sprinkle started by a dropped container, with picture swaps; handed back 1.5 s after it
// begins.
class Lv3SaXiaRenAnim : public DragItemAnimLauncher {
  COMPONENT(Lv3SaXiaRenAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSecondSwap = 0.8f, kToHandBack = 1.5f;

  platform::Ref<SaGuoLiAnim> saGuoLiAnim;
  platform::Ref<platform::Transform> slot;
  platform::Ref<platform::Transform> hideItem1;
  platform::Ref<platform::Transform> displayItem;
  platform::Ref<platform::Transform> hideItem2;
  std::string soundName;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void Finish() {}

 private:
  platform::Ref<platform::GameObject> container_;
};

// One grater run: three strokes 0.75 s apart drop shreds, the grated fruit builds up in thirds,
// and at 2 s the run's bowl picture shows and `finEvent` rises. A run past the bowls fades the
// fruit out and shows none.
class Lv3PaoSiAnim : public platform::Behaviour {
  COMPONENT(Lv3PaoSiAnim, platform::Behaviour)
 public:
  static constexpr float kStrokeGap = 0.75f, kRunTime = 2, kStrokeTime = 0.3f;
  static constexpr float kShredsAt = 0.35f, kShredLife = 1.5f, kShredFall = 100;
  static constexpr int kShredsPerStroke = 10;
  static constexpr const char* kStrokeSound = "削洋葱";

  platform::Ref<platform::Transform> moveItem;  // the moving grater part
  platform::Ref<platform::Transform> pos1, pos2;
  platform::Ref<platform::GameObject> prefab;  // a shred
  platform::Ref<platform::Transform> prefabPos;
  platform::Ref<platform::Transform> shuiGuo;                           // the grated fruit
  int score = 0;                                                        // runs so far
  std::vector<platform::Ref<platform::Transform>> shuiGuoSiInWanArray;  // a bowl per run
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }
  // One stroke, and its shreds 0.35 s later.
  void Play1Time();
  // One shred falling from `prefabPos`.
  void CreateEntity();

 protected:
  void Start() override;
};

// Pieces moved into their places a share per call: `clickTime` calls share the items, the k-th
// item of a call leaving k x 0.5 s after it; `finEvent` 0.5 s after the last call. Items beyond
// `posArray` are skipped with a log line; a `clickTime` of 0 or less counts as reached.
class Lv2QiaoKeLiFangRuAnim : public platform::Behaviour {
  COMPONENT(Lv2QiaoKeLiFangRuAnim, platform::Behaviour)
 public:
  static constexpr float kItemGap = 0.5f, kMoveTime = 1, kToFinish = 0.5f;

  std::vector<platform::Ref<platform::Transform>> items;
  std::vector<platform::Ref<platform::Transform>> posArray;
  int clickTime = 1;
  int currentClickTime = 0;
  platform::Event<> finEvent;

  void PlayOneTime();
  void Play() { PlayOneTime(); }
  void Finish() { finEvent.Invoke(); }
};

// The food truck's bottle pours. A bottle dropped on one is held in `slot` (tilted for pouring;
// the bottle needs a canvas of its own) and moves to the slot's origin and zero rotation in
// 0.2 s. Then it pours: the bottle goes transparent and its pouring picture `jiuJingPing2`
// shows at once, the stream `shuiQingDao` runs, `hideImg` and `hideImg2` fade out over 1.5 s,
// "倒水" plays and 0.5 s later the cup fills. 2 s after the pour began the bottle is back
// instead of its pouring picture, the slot turns upright in 0.2 s and then carries the bottle to
// `outScreenPos` in 1 s; `finEvent` rises as it gets there. The bottle is never handed back.
// Before the first frame the pouring picture, the stream and the cup's liquid are transparent.
class Lv5BottlePour : public DragItemAnimLauncher {
  COMPONENT(Lv5BottlePour, DragItemAnimLauncher)
 public:
  static constexpr float kHoldTime = 0.2f, kHideTime = 1.5f, kFillAt = 0.5f, kFillTime = 1;
  static constexpr float kPourTime = 2, kUprightTime = 0.2f, kLeaveTime = 1;
  static constexpr const char* kSound = "倒水";

  platform::Ref<platform::Transform> slot;
  platform::Ref<platform::Transform> jiuJingPing2;       // the bottle in pouring pose
  platform::Ref<platform::Transform> shuiQingDao;        // the stream
  platform::Ref<platform::Transform> shuiInBeiZi;        // the liquid in the cup
  platform::Ref<platform::Transform> hideImg, hideImg2;  // optional
  platform::Ref<platform::Transform> outScreenPos;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Start() override;
  // The stream at the pour's start.
  virtual void Stream() {}
  // The cup filling, 0.5 s into the pour: `shuiInBeiZi` fades in over 1 s.
  virtual void Fill();

 private:
  void Pour();
  void PourEnd();

  platform::Ref<platform::GameObject> bottle_;
};

class WaterDisplayAnim;

// The stream fades in over 0.5 s and out from 1 s over 0.5 s; the cup fills through
// `waterDisplayAnim` when set.
class Lv5_3JiaJiuGame : public Lv5BottlePour {
  COMPONENT(Lv5_3JiaJiuGame, Lv5BottlePour)
 public:
  static constexpr float kStreamFade = 0.5f, kStreamOffAt = 1;

  platform::Ref<WaterDisplayAnim> waterDisplayAnim;                // optional
  std::vector<platform::Ref<platform::Transform>> showImageArray;  // not read
  std::vector<platform::Ref<platform::Transform>> hideImageArray;  // not read

 protected:
  void Stream() override;
  void Fill() override;
};

// The stream fades in over 0.1 s while it runs to `shuiLiuEndPos` in 0.5 s, and fades out over
// 0.1 s there.
class Lv5_3JiaJiuGame2 : public Lv5BottlePour {
  COMPONENT(Lv5_3JiaJiuGame2, Lv5BottlePour)
 public:
  static constexpr float kStreamFade = 0.1f, kStreamRun = 0.5f;

  platform::Ref<platform::Transform> shuiLiuEndPos;

 protected:
  void Stream() override;
};

// A mark on a drag item (its parent): transparent while the item is held.
class Lv3StarMark : public platform::Behaviour {
  COMPONENT(Lv3StarMark, platform::Behaviour)
 public:
  int starCount = 1;                                              // not read
  platform::Ref<platform::Transform> star1Display, star2Display;  // not read
  platform::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
