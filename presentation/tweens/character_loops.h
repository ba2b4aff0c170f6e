// Small signs of life for characters and props, placed by scenes: sweat drops flying off a face,
// water drops sliding down after a shower, pupils that look towards the finger and eyelids that
// blink, an idle breathing, a pose picked by the direction of travel, a fading trail behind a
// moving picture and a line stretched between two points; and a few markers and layout aids.
//
//   auto* sweat = face->AddComponent<SweatAnim>();
//   sweat->export_ = forehead;            // the drops start here...
//   sweat->movePos = aim;                 // ...fly towards here, then fall under gravity
//   sweat->prefsbParent = dropTemplates;  // children with a Rigidbody2D; hidden before frame 1
//   star->AddComponent<MySpriteTail>();   // copies of its picture behind it while it moves
//
// Everything counts scaled game time and runs as long as its object lives; the loops start by
// themselves before the first frame. One loop per component: a loop step called again mid-loop
// (`LinYuShuiZhuAnim::Play`, `CharacterSampleAnim_idle::PlayAnim`) stops the running legs where
// they stand, drops the pending steps and starts again. Pending steps (drops not yet made,
// pauses, blinks) are owner-bound: they die with their component.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_loop.h"

namespace platform {
class Canvas;
class Image;
class LineRenderer;
class SkeletonAnimation;
class Transform;
}  // namespace platform

namespace game {

// Sweat drops: a burst of `prefabCount` drops every `loopIntervalTime` seconds (the first at
// once), each drop after its own delay of 0 to 1 s, so bursts overlap. A drop is a copy of a
// random template under `export_`, at its world position +/- `flyOffset` in x and y, given the
// velocity (world units per second) from `export_` to `movePos` +/- `flyOffset`; its physics
// body lets it fall. It fades out over 0.5 s from 0.8 s and is gone at 1.8 s.
class SweatAnim : public platform::Behaviour {
  COMPONENT(SweatAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> export_;               // the spawn point ("export")
  platform::Ref<platform::Transform> movePos;               // the aim point
  platform::Ref<platform::Transform> prefsbParent;          // holder of the drop templates
  std::vector<platform::Ref<platform::Transform>> prefabs;  // computed: its children
  float flyOffset = 1;                                      // world units
  int prefabCount = 10;
  std::string soundName;  // empty: silent
  float loopIntervalTime = 1;
  MyMessage startMsg;            // not read
  platform::Event<> startEvent;  // not read

  // A burst: the sound, then the drops, each after its own delay.
  void Play();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Drop();
};

// Water drops sliding down, for ever: one random child of `moveItem` shown (with more than
// one), `moveItem` back at local 0 fading in over 0.25 s; after 1.5 to 2.5 s it slides 50 UI
// units down over 3 to 5 s, fading out over the last quarter, and it starts again.
class LinYuShuiZhuAnim : public platform::Behaviour {
  COMPONENT(LinYuShuiZhuAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> moveItem;
  platform::Event<> finEvent;

  // Starts the loop again from the fade-in.
  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Slide();
  TweenLoop loop_;
};

// A pupil looking at the finger: while the primary pointer is held and more than 30 UI units
// from the pupil, its anchored position is the unit vector towards the pointer times (`xMax`,
// `yMax`); released, it rests at `defsultPos`. Points are compared in its canvas's rect.
class EyeFollowMouse : public platform::Behaviour {
  COMPONENT(EyeFollowMouse, platform::Behaviour)
 public:
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // only `xMax` and `yMax` are read
  platform::Vector2 defsultPos;                  // the rest position
  platform::Ref<platform::Canvas> canvas;        // found before the first frame

 protected:
  // Outside any canvas: the error "Missing Canvas" once, and the pupil stays as it is.
  void Start() override;
  void Update() override;
};

// Blinking: the eyelid (a vertical fill from the top, 0 open) closes 3 s after the first frame,
// opens 0.2 s later, and closes again 5 to 7 s after each reopening.
class EyeWinkAnim : public platform::Behaviour {
  COMPONENT(EyeWinkAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Image> eyelid;

  void Play() {}
  // Authoring: the eyelid is its own image, filled vertically from the top, open.
  void EditorInit();

 protected:
  void Start() override;

 private:
  void Blink();
  TweenLoop loop_;
};

// Idle breathing with the feet kept in place: the scale grows to `sizeMax` while the anchored y
// rises by half the growth of `height` (so the bottom edge stays), then shrinks to `sizeMin`
// the same way, each leg `timeMin` to `timeMax` seconds, for ever.
class CharacterSampleAnim_idle : public platform::Behaviour {
  COMPONENT(CharacterSampleAnim_idle, platform::Behaviour)
 public:
  float sizeMin = 0.99f;
  float sizeMax = 1.01f;
  float timeMin = 5;
  float timeMax = 7;
  float height = -1;   // negative: its rect's height, taken before the first frame
  float origionY = 0;  // computed: the anchored y it breathes around
  bool autoStart = true;

  // Starts the loop again with a grow leg.
  void PlayAnim();

 protected:
  void Start() override;

 private:
  void Leg(bool grow);
  TweenLoop loop_;
};

// The pose by the direction of travel: once it has moved more than 0.1 world units since the
// last pose check, Right or Left when the move is mostly horizontal, else Up or Down (equal
// components count as vertical); a new direction shows only its pose.
class MoveItemAnim : public platform::Behaviour {
  COMPONENT(MoveItemAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> up, down, left, right;
  Direction lastDirection = Direction::Null;
  platform::Vector3 lastPos;  // computed

  void Play() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(Direction direction);
};

// A fading trail: while playing and moving, at most one copy of its picture every `interval`
// seconds, placed where it is, drawn behind (first child of `tailParent`) and faded out over
// `duration`. Faded copies are reused; `Stop` destroys them all.
class MySpriteTail : public platform::Behaviour {
  COMPONENT(MySpriteTail, platform::Behaviour)
 public:
  float interval = 0.05f;
  float duration = 0.5f;
  platform::Ref<platform::Transform> tailParent;                      // none: its parent's parent
  std::vector<platform::Ref<platform::Transform>> tailItemList;       // free copies
  std::vector<platform::Ref<platform::Transform>> tailItemUsingList;  // fading copies
  bool isPlaying = true;
  platform::Vector3 lastPos;  // computed: where the last copy was made

  void Play() { isPlaying = true; }
  // Stops and destroys every copy.
  void Stop();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Transform* TakeCopy();
  void Returned(const platform::Ref<platform::Transform>& copy);
};

// A straight line between the world positions of `tran1` and `tran2` (z 0), set after the
// frame's tweens so moving ends are followed.
class MyLine : public platform::Behaviour {
  COMPONENT(MyLine, platform::Behaviour)
 public:
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::Transform> tran1, tran2;
  std::string soundName = "shua";  // not used
  platform::Vector3 lastPos;       // not used
  float lastSoundTime = 0;         // not used

  // Turns its object off.
  void Stop();

 protected:
  void LateUpdate() override;
};

// At creation its object goes to local position 0.
class AwakeStartPos : public platform::Behaviour {
  COMPONENT(AwakeStartPos, platform::Behaviour)

 protected:
  void Awake() override;
};

// Markers with no behaviour.
class AnimArrayPlay : public platform::Behaviour {
  COMPONENT(AnimArrayPlay, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::SkeletonAnimation>> array;
  std::vector<float> times;
  int index = 0;

  void Play() {}
};
class ScaleDown : public platform::Behaviour {
  COMPONENT(ScaleDown, platform::Behaviour)
};
class BestMark : public platform::Behaviour {
  COMPONENT(BestMark, platform::Behaviour)
};

// Layout aid: logs "UIBGIndex :" and its sibling index before the first frame, and when that is
// above 0 "UIBGIndexName :" and the path grandparent/parent/itself (missing ancestors left out).
class UIBGIndex : public platform::Behaviour {
  COMPONENT(UIBGIndex, platform::Behaviour)

 protected:
  void Start() override;
};

}  // namespace game
