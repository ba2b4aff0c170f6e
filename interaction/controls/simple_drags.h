// Small pointer components the other tools are built from: the pointer-enter relay, a UI element
// dragged by the finger that activates trigger targets (`UIDragFSM`), an element lifted and
// carried after a press (`UIDragAbility`) and a cut object that opens in two halves when its
// trigger target is reached (`CutOpen`). The press relay `PointerDown` is in foundation/.
//
//   auto* enter = arrow->AddComponent<PointerEnter>();
//   enter->trigger.AddListener(this, &Gesture::Reached);   // also while a held finger moves in
//
//   auto* drag = card->AddComponent<UIDragFSM>();
//   drag->isTriggerWithDragEnd = true;                     // drop it on a TriggerActivation
//   drag->ResetPosWhenDragEnd = true;                      // and it snaps back to (0, 0)
//
// Positions follow the primary pointer (mouse button 0; the first touch drives it) through
// `CoordinateConversion::Screen2World`.
#pragma once

#include <string>

#include "foundation/services/messages.h"
#include "interaction/trigger_activation.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

// Raises `trigger` when the pointer enters the element (a held finger moved onto it counts;
// see platform/ui/input/pointer_events.h), logging "PointerEnter". Switched off, it hears nothing.
class PointerEnter : public platform::Behaviour, public platform::IPointerEnterHandler {
  COMPONENT(PointerEnter, platform::Behaviour)
 public:
  platform::Event<> trigger;

  void OnPointerEnter(platform::PointerEventData& e) override;
};

// A UI element dragged by the finger. While dragged it sits under the pointer; it can probe for
// trigger targets (`TriggerActivation`) while moving, every frame or where it was let go,
// activating the first one under its probe point with `mainGO` as the activator; it can snap
// back on release and be lifted above its neighbours while dragged. `followMouse` makes it
// follow a held pointer without a drag gesture, until the pointer is let go.
class UIDragFSM : public platform::Behaviour,
                  public platform::IBeginDragHandler,
                  public platform::IDragHandler,
                  public platform::IEndDragHandler {
  COMPONENT(UIDragFSM, platform::Behaviour)
 public:
  bool isDraging = false;                             // set by the drag handlers
  bool isTriggerWithDraging = false;                  // probe at every drag move
  bool isTriggerWithDragEnd = false;                  // probe where the drag ended
  bool isTriggerWithHover = false;                    // probe every frame while dragging
  platform::Ref<platform::Transform> Point;           // the probe point; none: the element
  platform::Ref<platform::GameObject> mainGO;         // the activator; none: the element's object
  bool TopLayerWhenDrag = false;                      // under the canvas while dragged
  platform::Ref<platform::RectTransform> parentTran;  // the parent to return to (set up)
  platform::Ref<platform::Canvas> parentCanvas;       // the canvas to lift under (set up)
  bool ResetPosWhenDragEnd = false;
  bool UseStartPos = false;      // snap back to the start anchored position, else (0, 0)
  platform::Vector3 defaultPos;  // where it snaps back to
  bool followMouse = false;
  int castLayerMask = 0;  // layers probed; 0: every layer

  void FollowMouseStart() { followMouse = true; }
  void FollowMouseEnd() { followMouse = false; }
  // Probes at the probe point (or the element).
  void TriggerCheck();
  // The first shape at `position` (on `castLayerMask`) whose object carries a
  // `TriggerActivation` gets `Activation(position, mainGO)`.
  void TriggerCheck(platform::Vector3 position);
  // Kept for content that names it; does nothing.
  void SendEvent(std::string eventName);

  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void FollowPointer();
};

// Lifts the element above its neighbours and carries it under the finger after a press on it,
// until button 0 is let go. Before its first frame it adds a `PointerDown` (listening to it), its
// own canvas and a graphic raycaster, each when missing.
class UIDragAbility : public platform::Behaviour {
  COMPONENT(UIDragAbility, platform::Behaviour)
 public:
  platform::Ref<platform::Canvas> canvas;  // the element's own canvas (set up)
  bool isEnable = true;

  bool isDraging() const { return m_isDraging; }
  // When enabled: the drag starts, the canvas sorting over everything at order 2.
  void Touch();
  // Off ends a drag where the element is.
  void SetEnable(bool value);

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Canvas* OwnCanvas();
  void Drop();
  bool m_isDraging = false;
};

// A cut object: when the first `TriggerActivation` on or below it fires, that target's box is
// switched off and "Play" follows 1.5 s later: the halves turn apart (0.5 s), fade out (0.5 s),
// and `finishMessage` is sent. Without a trigger target only `Play` opens it.
class CutOpen : public platform::Behaviour {
  COMPONENT(CutOpen, platform::Behaviour)
 public:
  static constexpr float kOpenDelay = 1.5f;
  static constexpr float kTurnTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;

  platform::Ref<TriggerActivation> triggerActivation;  // found before the first frame
  platform::Ref<platform::Transform> left, right;      // the halves
  MyMessage finishMessage;

  void Play();
  void AnimPlay() { Play(); }

 protected:
  void Start() override;

 private:
  void Cut(platform::Vector3 pos, platform::GameObject* go);
  bool cut_ = false;
};

}  // namespace game
