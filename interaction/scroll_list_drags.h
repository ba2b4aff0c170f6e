// A drag item inside a scroll list that still lets the list scroll: an invisible proxy drag item
// lies over the real item and takes the press. Dragged along the list's axis, the proxy moves the
// list's content with the finger; once it has gone far enough across the axis (and not along
// it), it lets go, jumps home and hands the pick-up to the real item, which then follows the
// finger as an ordinary drag item. A short tap on the proxy reaches the real item as a click.
//
//   auto* creater = lipstick->AddComponent<DragItemWithScrollRectCreater>();   // beside its
//   DragItem creater->dragStartEvent.AddListener(this, [this] { OpenLipsticks(); });
//   creater->Init();          // or isAutoInit: the proxy made before the first frame
//
// The proxy comes from the template `DragItemWithScrollRectCreater::kTemplate` (a rect with an
// armed DragItem and a DragItemWithScrollRect). Travel is measured in world units from the
// pick-up: once the travel along the axis reaches `moveBenchmarkValue` the drag stays a scroll
// until release. A proxy with no scroll content (no ScrollRect above it, none set) logs once and
// keeps its drag item unarmed.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}

namespace game {

class DragItem;

// The proxy over the real item.
class DragItemWithScrollRect : public platform::Behaviour {
  COMPONENT(DragItemWithScrollRect, platform::Behaviour)
 public:
  static constexpr float kClickTime = 0.25f;  // a tap is shorter (game time) ...
  static constexpr float kClickReach = 50;    // ... and travels less (screen pixels)
  static constexpr const char* kNoListLog = "获取不到ScrollRect,请将化妆道具放入ScrollRect中";

  platform::Ref<DragItem> activationDragItem;  // the real item
  bool isPlayWhenHorizontal = true;  // the list scrolls vertically; a sideways pull picks up
  float moveBenchmarkValue = 1;      // world units that separate a scroll from a pick-up
  bool isCanClick = false;           // taps reach the real item
  bool isPointdown = false;          // ... as its press (PointerDown) instead of its click
  platform::Ref<platform::Transform> content;         // the list's content (found at set-up)
  platform::Vector2 size;                             // the proxy's rect; (0, 0): the real item's
  platform::Ref<DragItem> dragItem;                   // the proxy's own drag item
  bool isPlaying = false;                             // being dragged
  platform::Vector3 dragItemLastPos, contentLastPos;  // world, at the pick-up
  float moveX = 0, moveY = 0;                         // travel since the pick-up
  float clickStartTime = 0;
  platform::Vector3 clickStartPos;  // screen pixels

  void DragStart();
  void DragEnd();
  // Arms the real item and picks it up under the finger.
  virtual void DragItemTestPlay();
  // The proxy home at once (a page turn of the carousel).
  void BackHome();
  // The content look-up (silent) and the proxy placed on the real item.
  void EditorInit();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The first scroll view above gives the content; a carousel page also sends the proxy home at
  // its turns. False when there is none.
  bool FindContent();
  // False without a real item, saying so once per `warned` flag.
  bool HaveRealItem(bool& warned, const char* what);
  void HandOver();
  void PassTap();

  bool listenedToPage_ = false;
  bool warnedHandOver_ = false, warnedTap_ = false;
};

// On the real item (beside its DragItem): makes and wires the proxy.
class DragItemWithScrollRectCreater : public platform::Behaviour {
  COMPONENT(DragItemWithScrollRectCreater, platform::Behaviour)
 public:
  static constexpr const char* kTemplate = "双向拖动DragItem";

  bool isPlayWhenHorizontal = false;
  float moveBenchmarkValue = 1;
  bool isAutoInit = false;
  platform::Event<> dragStartEvent;  // every pick-up of the proxy, scrolls included

  // The proxy from the template under the item's parent, on the item; none without the template.
  DragItemWithScrollRect* Init();

 protected:
  void Start() override;
};

}  // namespace game
