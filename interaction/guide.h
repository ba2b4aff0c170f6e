// The scene's tutorial guide: a pointing hand with a tapping finger, a circle under the hand,
// a right and a left arrow and a short particle ring, all children of the guide in the scene.
// Drop detectors, drag items, steps and level scripts show the child where to press or drag
// through `Guide::Instance()`, and call `End()` once the child has acted; the guide also ends
// itself when the child presses inside its click area.
//
//   if (Guide* guide = Guide::Instance()) guide->CreateAt(button);        // point hint
//   if (Guide* guide = Guide::Instance()) guide->CreateAtLoop(item, slot, "TeachGuide");
//   if (Guide* guide = Guide::Instance()) guide->Cancel("TeachGuide");
//
// A scene without a guide (or whose guide is destroyed) gives no instance: callers skip their
// guide call. Positions are world positions; a transform argument stands for its world position,
// read at the call (repeated guides read it at every run).
//
// Teaching pauses: levels slow the game clock (time scales of 0.001 and 0.0001 occur) while the
// guide shows. The hand's move and the finger's strokes carry the speed factor 1 / time scale,
// taken when they start, so they keep their real speed; a two-point repeated guide counts its
// interval (2 x the time scale at registration) in game time, which is 2 s of real time at that
// scale. Everything else (arrow fades, the particle ring, one-point repeats) runs on game time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class UIJumpAnim;
class UILoopRotateAnim;

class Guide : public platform::Behaviour {
  COMPONENT(Guide, platform::Behaviour)
 public:
  using Transform = platform::Transform;
  using Vector3 = platform::Vector3;

  platform::Ref<Transform> hand;    // shown and hidden as a whole
  platform::Ref<Transform> finger;  // the hand's finger, turned for the tap
  platform::Ref<Transform> circle;  // the ring under the hand at a guide point
  // The click area: moved to every guide point (the end point of a line guide); a press inside
  // its rect ends the hint.
  platform::Ref<platform::RectTransform> ClickPosition;
  // Faded through a canvas group on each, added when missing.
  platform::Ref<Transform> arrow, arrowLeft;
  platform::Ref<Transform> particleCircle;

  // A point hint (hand, arrow or particle ring) or a line hint (moving hand) is showing; both
  // may be at once.
  bool isPointGuide = false;
  bool isLineGuide = false;
  // The finger's two tap angles (local Euler, degrees) and the time of its turn to `endRotate`
  // (the turn back to `startRotate` takes three times as long).
  Vector3 startRotate{0, 0, 30};
  Vector3 endRotate{0, 0, -30};
  float clickTime = 0.1f;

  static constexpr float kLineMoveTime = 0.5f;
  static constexpr float kPointLoopInterval = 2;
  static constexpr float kArrowFadeTime = 0.5f;
  static constexpr float kArrowStay = 2.5f;   // from the fade-in to the fade-out
  static constexpr float kLeftArrowStay = 2;  // after the fade-in has ended
  static constexpr float kParticleTime = 1;
  static constexpr const char* kArrowFadeTag = "CreateArrowAt_Fade";

  // The scene's guide: the last one created, or nullptr when it is gone or there was none.
  static Guide* Instance();
  // The speed factor of the hand and the finger: 1 / time scale, or 1 at a scale of 0 or less.
  static float tweenTimeScale();

  // Point guide: hand and circle shown at the point, the click area there; no tween.
  void CreateAt(Vector3 startPos);
  void CreateAt(Transform* start);
  // Line guide: the hand moves once from start to end over 0.5 s, then the hint ends.
  void CreateAt(Vector3 startPos, Vector3 endPos);
  void CreateAt(Transform* start, Transform* end);
  // Repeated guides under `key` (one entry per key: a second registration replaces the first).
  // Each run shows the hint again unless the primary pointer is held. Two points repeat every
  // 2 x the time scale at registration; one point every 2 s of game time. `End()` leaves them:
  // an ended hint comes back at the next run until the key is cancelled.
  void CreateAtLoop(Vector3 startPos, Vector3 endPos, std::string key);
  void CreateAtLoop(Transform* start, Transform* end, std::string key);
  void CreateAtLoop(Vector3 startPos, std::string key);
  void CreateAtLoop(Transform* start, std::string key);
  void Cancel(std::string_view key);
  // Right arrow at the point: fades in over 0.5 s, out 2.5 s later, hidden once faded. A new
  // arrow within that time cancels the pending fade-out and stays its own 2.5 s.
  void CreateArrowAt(Vector3 startPos);
  void CreateArrowAt(Transform* start);
  // Left arrow at the point: fades in over 0.5 s, then out 2 s later (staying active, invisible).
  void CreateLeftArrowAt(Vector3 startPos);
  // Particle ring at the point, hidden 1 s later.
  void CreateParticleAt(Vector3 startPos);
  // Hides the hand (its tweens completed, so a line move jumps to its end), completes the
  // finger's stroke, hides the arrows and the circle (their transform tweens killed). The
  // particle ring, the repeated guides and a pending arrow fade-out are left alone. A call from
  // inside another (the hand's completed move ends the hint too) does nothing.
  void End();

  // The line guide itself and one run of the transform loop.
  void CreateAt2Pos(Vector3 startPos, Vector3 endPos);
  void CreateAt2TranLoop(const platform::Ref<Transform>& start,
                         const platform::Ref<Transform>& end);
  // The completion test: true (after logging "点上了" and ending the hint) when the pointer's
  // world point, taken along the depth axis onto the click area's plane, lies inside its rect
  // (edges included). A guide without a click area ends in the engine's guard.
  bool FinishCheck();
  // The finger's tap loop, started by scene content (by name): a turn to `startRotate` over
  // 3 x `clickTime`, then to `endRotate` over `clickTime`, and again; each stroke at the speed
  // factor of its start.
  void HandeClick();
  void HandeClick2();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool PointerHeld();
  void PlaceClickArea(Vector3 pos);
  void ArrowFadeOut();

  bool ending_ = false;
  static inline platform::Ref<Guide> instance_;
};

enum class GuideType : std::int32_t { Null = 0, Shake = 1, Click = 2, Arrow = 3, Drag = 4 };

// One hint as scene data, played through the scene's guide: steps repeat it while the child
// hesitates. Only the transforms of the chosen type are used.
struct GuideInfo {
  GuideType guideType = GuideType::Null;
  platform::Ref<platform::Transform> shakeTran;
  platform::Ref<platform::Transform> clickTran;
  platform::Ref<platform::Transform> arrowTran;
  platform::Ref<platform::Transform> dragItemTran;
  platform::Ref<platform::Transform> dragTargetTran;

  bool isNull() const { return guideType == GuideType::Null; }
  // Shake: a punch of `shakeTran`'s angles; Click: a point guide at `clickTran`; Arrow: the
  // right arrow at `arrowTran`; Drag: one line guide from `dragItemTran` to `dragTargetTran`
  // (not repeated). Without a guide in the scene the last three do nothing.
  void Play() const;
};

// A free-standing hint animation that keeps its real speed while a level slows the clock: the
// caller sets the slowed time scale first, then `Play` scales the durations by it.
class GuideWithTimeScale : public platform::Behaviour {
  COMPONENT(GuideWithTimeScale, platform::Behaviour)
 public:
  float animTime = 1;
  platform::Ref<UIJumpAnim> uIJumpAnim;
  platform::Ref<UILoopRotateAnim> loopRotateAnim;
  platform::Event<> finEvent;

  // Each component set (the jump, then the swing) gets `animTime` x the current time scale as
  // its shortest and longest duration and is played.
  void Play();
  void Finish();
};

// A hint stand-in for scene bindings: `Play` does nothing, `Finish` raises `finEvent`.
class Guide2 : public platform::Behaviour {
  COMPONENT(Guide2, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  void Play() {}
  void Finish();
};

// Logs "Pointer enter" when the pointer enters its element (for checking a click area by hand).
class GuideClickPos : public platform::Behaviour, public platform::IPointerEnterHandler {
  COMPONENT(GuideClickPos, platform::Behaviour)
 public:
  void OnPointerEnter(platform::PointerEventData& e) override;
};

}  // namespace game
