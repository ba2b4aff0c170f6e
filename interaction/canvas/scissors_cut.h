// Cutting along a path with scissors: the scissors are a drag item (drag_item.h) whose drop
// targets are the path's points; each point's reaction (`DragDrawLineItemAnim`) freezes them for a
// moment and reports to the cutting manager above it, which plays the cut of the segment just
// finished: the scissors vanish, a prop (`JianDaoCtrl`, two blades that snip) travels the segment,
// and the segment's cut piece is revealed. A line (`DrawLineManager`) follows the scissors from
// the last point reached.
//
//   manager->pointArray = {p0, p1, p2, p3};         // each with a DragDrawLineItemAnim
//   manager->displayArray = {piece0, piece1, piece2};  // one cut piece per segment
//   manager->dragItem = scissors;
//   manager->Play();                                // finEvent once the scissors are parked
//
// `DragDrawLineManager2` cuts a segment in 0.7 s with two snips of its prop and gives the
// scissors back at 0.8 s; `DragDrawLineManager3` in 1.5 s, sending "AnimPlay" four times to a
// receiver, back at 2 s. `DrawLineAndScissorsGame` instead cuts the whole path in one run once
// the last point's reaction ends.
//
// Timed steps belong to the component that starts them and are dropped when it goes. Entries of
// `pointArray` or `displayArray` that a cut needs but that are missing are skipped with an error
// line; the rest of the step runs.
#pragma once

#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Canvas;
class Image;
}  // namespace platform

namespace game {

class DragItem;
class ViewItemDisplay;

// The scissors prop: two blades that open, cross and close in one snip of `time` x `time` s.
class JianDaoCtrl : public platform::Behaviour {
  COMPONENT(JianDaoCtrl, platform::Behaviour)
 public:
  static constexpr const char* kSnipSound = "剪子";
  static constexpr const char* kLoopKey = "JianDaoCtrlPlay";  // one for all scissors

  platform::Ref<platform::Transform> item1, item2;  // the blades
  platform::Ref<platform::GameObject> prefab;       // a cut-off bit copied at every snip
  platform::Ref<platform::Transform> export_;       // where the copies go
  float time = 0.5f;
  platform::Vector3 angle1{0, 0, 14};  // open (blade 2 the negated angles)
  platform::Vector3 angle2{0, 0, -6};  // crossed

  void AnimPlay() { Anim1Time(); }
  // "剪子", a copy of `prefab`, then the blades open (a quarter of the snip), cross (a half)
  // and close (a quarter), each leg starting when blade 2 ends the one before.
  void Anim1Time();
  // A snip every `time` s under the shared key: a second loop (of any scissors) replaces it.
  void AnimLoopPlay();
  void AnimLoopStop();
  void TestAnim1();
  void TestAnim2();

 private:
  void Turn(platform::Vector3 angle, float duration, void (JianDaoCtrl::*next)());
  void Cross();
  void Close();
};

// A line picture laid every frame between two objects: centred between them, its up axis
// towards `endPos`, its height their distance in canvas units (width kept). The distance is the
// difference of the ends converted as a position, right on a canvas centred on the world origin.
class DrawLineManager : public platform::Behaviour {
  COMPONENT(DrawLineManager, platform::Behaviour)
 public:
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Transform> startPos, endPos;
  platform::Ref<platform::Canvas> canvas;  // the enclosing one, taken at set-up
  bool isShowing = false;
  platform::Event<> finEvent;

  void Show();
  void Hide();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// A point of a cut path: freezes the scissors for `animTime` s, reports to the cutting managers
// above it and shows `imgNew`.
class DragDrawLineItemAnim : public DragItemAnimLauncher {
  COMPONENT(DragDrawLineItemAnim, DragItemAnimLauncher)
 public:
  platform::Ref<platform::GameObject> imgOld;  // kept for content; not read
  platform::Ref<platform::GameObject> imgNew;  // hidden until the point is reached
  float animTime = 0.1f;                       // set by the managers at their set-up

  void AnimPlay(platform::GameObject* targetGO) override;

 protected:
  void Start() override;
};

// What the two segment-by-segment cutting managers share; each says how its cut runs.
class CutPathManager : public platform::Behaviour {
  COMPONENT(CutPathManager, platform::Behaviour)
 public:
  static constexpr float kFirstPointTime = 0.1f;  // the first point's reaction
  static constexpr float kParkTime = 0.5f;

  std::vector<platform::Ref<platform::Transform>> pointArray;
  std::vector<platform::Ref<platform::Transform>> displayArray;  // cut piece k - 1 per point k
  platform::Ref<DrawLineManager> drawLineManager;
  platform::Ref<platform::Transform> dragItemSlot;     // the scissors' parking place
  platform::Ref<DragItem> dragItem;                    // the scissors
  platform::Ref<platform::Transform> checkPoint;       // kept for content; not read
  platform::Ref<platform::Transform> jianDaoMoveSlot;  // the prop travelling a cut
  platform::Ref<ViewItemDisplay> gongJuView;           // the tool panel
  int index = 0;                                       // the next point
  platform::Event<> finEvent;

  virtual void Play();
  // One point reached: the cut of the segment before it, then the point as the new start.
  void AddScore();
  // The scissors have no target left: the line out, the scissors parked, the panel hidden.
  void End();
  void Finish() { finEvent.Invoke(); }

 protected:
  struct Timing {
    float reaction;   // the points' reaction time (the first point's is 0.1 s)
    float move;       // the prop along a segment
    float back;       // the scissors back, the piece revealed
    bool deactivate;  // the scissors switched off while away (else only faded)
  };
  // The kind's numbers; the base has no cut of its own (no move, no snips).
  virtual Timing timing() const { return {kFirstPointTime, 0, 0, false}; }
  // The snips of one cut, scheduled from now.
  virtual void Snip() {}

  void Start() override;

 private:
  platform::Transform* Point(int k, const char* what) const;
  void Cut(int k);
  void ScissorsBack(int k);
  void FadeLine(float alpha);
};

class DragDrawLineManager2 : public CutPathManager {
  COMPONENT(DragDrawLineManager2, CutPathManager)
 public:
  static constexpr float kSecondSnip = 0.5f;

  platform::Ref<JianDaoCtrl> jianDaoCtrl;  // optional: no snips without it
  float animTime = 0.75f;                  // the points' reaction time

  // Makes `End` the only code listener of the scissors' finish, then plays.
  void Play() override;

 protected:
  Timing timing() const override { return {animTime, 0.7f, 0.8f, true}; }
  void Snip() override;
};

class DragDrawLineManager3 : public CutPathManager {
  COMPONENT(DragDrawLineManager3, CutPathManager)
 public:
  static constexpr const char* kSnipMessage = "AnimPlay";
  static constexpr int kSnips = 4;  // 0.5 s apart
  static constexpr float kSnipStep = 0.5f;

  platform::Ref<platform::GameObject> dragItemAnimCtrl;  // receives "AnimPlay"

 protected:
  Timing timing() const override { return {2, 1.5f, 2, false}; }
  void Snip() override;
  // Also listens to the scissors' finish with `End`, once.
  void Start() override;
};

// A path cut in one run: once the reaction of its last point ends, the scissors vanish and the
// prop travels from the first point to the last in `animTime` s, snipping every 0.5 s.
class DrawLineAndScissorsGame : public platform::Behaviour {
  COMPONENT(DrawLineAndScissorsGame, platform::Behaviour)
 public:
  static constexpr const char* kTooFewPoints = "节点数量太少";
  static constexpr float kSnipStep = 0.5f;

  platform::Ref<platform::Transform> pointParent;  // its children are the points
  platform::Ref<DragItem> jianDaoDragItem;         // the scissors
  platform::Ref<platform::Transform> startPos, endPos;
  platform::Ref<platform::Transform> jianDaoMoveSlot;
  platform::Ref<JianDaoCtrl> jianDaoCtrl;
  float animTime = 2;  // 0 or less: no run
  platform::Event<> finEvent;

  void Play();
  void Play(DragItem* item);
  void DragEnd();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;

 private:
  void ShowView();
};

}  // namespace game
