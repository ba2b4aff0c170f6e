// Drags that start on scroll lists.
//
// The two-way drag item: an invisible proxy drag item lies over a list's real drag item and
// takes the press. Dragged along the list's axis, the proxy moves the list's content with the
// finger; once it has gone far enough across the axis (and not along it), it lets go, jumps home
// and hands the pick-up to the real item, which then follows the finger as an ordinary drag
// item. A short tap on the proxy reaches the real item as a click.
//
//   auto* creater = lipstick->AddComponent<DragItemWithScrollRectCreater>();  // by its DragItem
//   creater->dragStartEvent.AddListener(this, [this] { OpenLipsticks(); });
//   creater->Init();  // or isAutoInit: the proxy made before the first frame
//
// The proxy comes from the template `DragItemWithScrollRectCreater::kTemplate` (a rect with an
// armed DragItem and a DragItemWithScrollRect). Travel is measured in world units from the
// pick-up: once the travel along the axis reaches `moveBenchmarkValue` the drag stays a scroll
// until release. A proxy with no scroll content (no ScrollRect above it, none set) logs once,
// keeps its drag item unarmed and lets presses through to the real item.
//
// The drag switch step `DragBtnSwitch` starts another step sequence from a list's button.
#pragma once

#include "foundation/services/messages.h"
#include "interaction/guide.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}

namespace game {

class DragItem;
class UIInteractiveManager;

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

// A step (usually of a list's button) that starts another step sequence, `manager`: pulled
// across its list (a vertical list: sideways; any other list: up or down; no list: a press)
// while the step is on. The button hides while `manager` runs, and a hint replays every 5 s of
// quiet.
//
//   auto* sw = button->AddComponent<DragBtnSwitch>();
//   sw->manager = spongeSteps;      // its first step carries the tool under the finger
//   sw->guideInfo = pullHint;
class DragBtnSwitch : public UIInteractiveItem {
  COMPONENT(DragBtnSwitch, UIInteractiveItem)
 public:
  static constexpr float kHintInterval = 5;
  static constexpr float kFadeBackTime = 0.2f;

  platform::Ref<UIInteractiveManager> manager;
  GuideInfo guideInfo;
  bool HideUIWhenDrag = false;  // the shared UIView hidden while the starting finger is down
  bool firstHorizontal = true;  // for the direction check
  MyMessage ClickMsg;           // sent at each start
  bool isPointCheck = false, isVerticalCheck = false, isHorizontalCheck = false;  // by Init
  bool isClicked = false;  // the finger that started `manager` is still down
  float lastClickTime = 1;

  // An invisible image on the target when it has none; the gesture chosen by the list above.
  void Init() override;
  void SetEnable(bool value) override;
  void ClickSelf();
  void ClickEnd();
  void AddListener();
  void RemoveListener();

 protected:
  void Update() override;

 private:
  // The target's tweens (its transform's and its canvas group's) completed and killed.
  void CompleteTweens();
};

}  // namespace game
