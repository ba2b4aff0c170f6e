// Background life for the scenes, made of pictures already placed in them: frame animation by
// cross-fading pictures, a fast picture cycle, a breathing image, a word that floats away, items
// crossing in turn, an endless conveyor belt and drifting clouds. Everything counts scaled game
// time and runs until its object goes away; all but the belt start by themselves.
//
//   auto* wash = bubbles->AddComponent<UIFrameAnim>();
//   wash->EditorInit();                   // the frames are its children
//   wash->Play1Time();                    // 1, 2, ... back to frame 0, then it stops
//   belt->GetComponent<UIBGLoopMoveBack>()->Play();
//
// Pictures are shown and hidden through the alpha of a canvas group on each (added when missing).
// One loop per component: a loop step called again mid-loop (`LoopDisplayItem::ShowNext`,
// `UIimageShowAndFade::Show`/`Hide`, `AnimBG::ItemPlay` for its item, the belt's and the clouds'
// `Play`) restarts it: running legs end as each class says, but start no next step, and pending
// steps are dropped, so there is never a second loop beside the new one.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"
#include "presentation/tweens/tween_loop.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

// Frame animation: frame `index` shown, the others hidden; while playing the next one every
// `time` seconds, cross-faded over `fadeTime`.
class UIFrameAnim : public platform::Behaviour {
  COMPONENT(UIFrameAnim, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> imgs;
  bool autoStart = true;
  float time = 0.1f;  // seconds per frame
  int index = 0;      // computed
  float fadeTime = 0;
  float lastPlayTime = 0;  // computed: game time of the last step
  bool isPlaying = false;
  bool isPlaying1Time = false;

  // Hides the current frame and shows the next; past the last comes frame 0, which ends a
  // one-time play.
  void ShowNext();
  // The same backwards.
  void ShowLast();
  void Play() { isPlaying = true; }
  // Plays up to frame 0 and stops there.
  void Play1Time() { isPlaying = isPlaying1Time = true; }
  // Stops on the frame shown.
  void Stop() { isPlaying = false; }
  // Authoring: the frames are the direct children, in order.
  void EditorInit();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Step(int by);
  void ShowFrame(int i, float alpha);
};

// Fast picture cycle: one picture of `tranArray` (empty: the direct children) shown at a time,
// the next every `time` seconds, starting with the second. "ShowNext" is scheduled by name.
class LoopDisplayItem : public platform::Behaviour {
  COMPONENT(LoopDisplayItem, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> tranArray;
  int currentIndex = 0;  // computed
  float time = 0.1f;

  // The next picture, and the step after it `time` seconds later (a pending one is dropped).
  void ShowNext();

 protected:
  void Start() override;
};

// The breathing image: its image's alpha to 1 over `changeTime`, held `showTime`, to 0 over
// `changeTime`, held `hideTime`, and again.
class UIimageShowAndFade : public platform::Behaviour {
  COMPONENT(UIimageShowAndFade, platform::Behaviour)
 public:
  platform::Ref<platform::Image> image;  // its own, taken before the first frame
  float showTime = 1;
  float hideTime = 1;
  float changeTime = 0;
  bool autoStart = true;

  void Show();
  void Hide();

 protected:
  void Start() override;

 private:
  void Leg(float alpha, float hold, void (UIimageShowAndFade::*next)());
  TweenLoop loop_;
};

// The rising word: 5 world units up in 3 s, fading out over its last half second, then gone.
class UIFlowWord : public platform::Behaviour {
  COMPONENT(UIFlowWord, platform::Behaviour)
 public:
  bool AutoPlay = true;

  void Play();

 protected:
  void Start() override;
};

// Items crossing in turn from `startPos` to `endPos`, `moveTime` a crossing, spread evenly over
// one crossing.
class AnimBG : public platform::Behaviour {
  COMPONENT(AnimBG, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> items;
  platform::Ref<platform::Transform> startPos;
  platform::Ref<platform::Transform> endPos;
  float moveTime = 5;
  platform::Ref<platform::Transform> target;  // not read

  void Play() {}
  // Shows the item at `startPos` and moves it across after `delay`, again and again.
  void ItemPlay(int itemIndex, float delay = 0);

 protected:
  void Start() override;

 private:
  std::deque<TweenLoop> loops_;  // one per item; growing keeps the others in place
};

// The endless conveyor belt: the belt moves right one segment spacing per step while each step
// places a segment one spacing further left; from the seventh segment on the oldest is reused.
class UIBGLoopMoveBack : public platform::Behaviour {
  COMPONENT(UIBGLoopMoveBack, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> chuanSongDaiSlot;              // the belt (rect transform)
  platform::Ref<platform::Transform> chuanSongDaiDiZuoSlot;         // holder of the segments
  platform::Ref<platform::GameObject> chuanSongDaiDiZuoItemPrefab;  // segment template
  std::vector<platform::Ref<platform::Transform>> chuanSongDaiDiZuoList;
  int diZuoXOffset = -1370;  // segment spacing, UI units
  int diZuoItemCount = 0;    // computed
  float speed = 400;         // UI units per second
  platform::Event<> finEvent;

  // A segment step, then the belt moves on for ever (a running move stops where it is).
  void Play();
  void Finish() { finEvent.Invoke(); }

 private:
  // The first children are counted before the first frame.
  void Start() override;
  void SegmentStep();
  void BeltMove();
  TweenLoop loop_;
};

// A cloud crossing the screen from edge to edge, just outside it at both ends, at the speed of a
// full crossing in a duration drawn from `durationMin` to `durationMax`.
class Cloud2DMoveAnim : public platform::Behaviour {
  COMPONENT(Cloud2DMoveAnim, platform::Behaviour)
 public:
  float durationMin = 15, durationMax = 15;
  bool AutoStart = true;
  bool Left2Right = true;
  platform::Vector3 leftPos, rightPos;  // computed before the first frame
  platform::Tween tweener;

  // Completes the running crossing, then crosses to the far edge (from where it stands).
  void Play();

 protected:
  void Start() override;

 private:
  TweenLoop loop_;
};

// A cloud on a fixed route from `startPos` to `endPos`, hidden until its first flight.
class CloudMoveAnim : public platform::Behaviour {
  COMPONENT(CloudMoveAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> cloud;
  platform::Ref<platform::Transform> startPos;
  platform::Ref<platform::Transform> endPos;
  float flyTimeMin = 10, flyTimeMax = 15;
  float delayTime = 0;
  bool isAutoStart = true;

  // Shows the cloud at the start and flies it to the end, again and again.
  void Play();
  void Play(int index);  // the same; `index` is not used

 protected:
  void Start() override;

 private:
  TweenLoop loop_;
};

}  // namespace game
