// A drag item that can only slide along a track, a polyline of points laid out in the scene, and
// reports how far along it is (`value`, 0 to 1). It is a twin of `DragItem` built on the same
// core (drag_item_core.h), with the same fields, operations, timings and messages, but it is not
// a `DragItem`: neither finds the other, and each kind has its own `oneItemDraging`.
//
//   auto* slider = knob->AddComponent<DragItemMovementTrack>();
//   slider->AutoPlay = true;
//   slider->movePosParent = trackPoints;          // its children, in order, are the points
//   bar->AddComponent<DragItemScheduleDisplay>()->dragItem = slider;   // the fill follows
//
// Every held frame the pointer is projected onto the nearest of the current segment and its two
// neighbours (ties: the lower index), so the item moves at most one segment per frame and never
// jumps to a distant part of the track; it follows only while the pointer is nearer than
// `maxDistance` canvas units to that segment (negative: no limit). `value` is the segment index
// over the last segment's index: it moves by whole segments, is 1 on the last segment, and a
// two-point track always reports 0. A return home keeps `value`.
//
// Its pick-up arms no detector (a drop detector binds itself to a `DragItem`); a detector on the
// item only holds the target list that the target calls and `BackHome`'s empty-list test read.
// Scenes read `value`, or `finEvent` after `PlayNext`.
//
// `DragItemMovementTrackGuide` glides a hint along the track and back, endlessly, while the item
// is not held; `DragItemScheduleDisplay` shows `value` as an image fill.
#pragma once

#include <vector>

#include "interaction/drag/drag_item_core.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

class DragItemMovementTrack : public DragItemCore<DragItemMovementTrack> {
  COMPONENT(DragItemMovementTrack, DragItemCore<DragItemMovementTrack>)
 public:
  static constexpr bool kSwapNeedsBoth = true;   // the pictures swap only when both are set
  static constexpr bool kOrderOffAtOnce = true;  // drops in draw order as its return begins

  platform::Ref<Transform> movePosParent;  // its children are the points when none are listed
  std::vector<platform::Ref<Transform>> movePosArray;
  int movePosIndex = 0;    // the segment the item is on: point i to point i + 1
  float maxDistance = 50;  // canvas units from the track; negative: no limit
  float value = 0;         // progress along the track, 0 to 1

  void Play() { Arm(); }
  void DragEnd() { EndDrag(0); }

 protected:
  void Start() override;

 private:
  friend class DragItemCore<DragItemMovementTrack>;
  // One held frame: onto the nearest reachable segment; click travel counted in every one.
  void Follow();
  // The step onto segment `index` at world point `p` (within reach).
  void MoveOnto(int index, Vector3 p);
  // Segment `index`'s live end points, or false.
  bool Segment(int index, Vector3& from, Vector3& to) const;
};

// Glides `guideItem` along the item's track, forth and back (p0 ... pn-1 ... p0), one round trip
// per `moveTime` spread by length, endlessly; the guide's own object is see-through while the
// item is held. A track of fewer than two distinct points builds no path: `guideItem` stays at
// the first point.
class DragItemMovementTrackGuide : public platform::Behaviour {
  COMPONENT(DragItemMovementTrackGuide, platform::Behaviour)
 public:
  platform::Ref<DragItemMovementTrack> dragItem;
  platform::Ref<platform::Transform> guideItem;
  float moveTime = 1;
  std::vector<platform::Ref<platform::Transform>> posArray;  // built at the set-up
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  std::vector<platform::Ref<platform::Transform>> TrackPoints() const;
  void BuildPath();
};

// Shows the track item's progress as the fill of `img`, every frame.
class DragItemScheduleDisplay : public platform::Behaviour {
  COMPONENT(DragItemScheduleDisplay, platform::Behaviour)
 public:
  platform::Ref<platform::Image> img;
  platform::Ref<DragItemMovementTrack> dragItem;

 protected:
  void Update() override;
};

}  // namespace game
