// Pulling copies out of scroll lists. A list cell must scroll its list when dragged along it and
// give out a free copy of its picture when dragged across it, with the same finger.
//
// - `DragDirectionCheckBtn` judges each press on a cell once: horizontal, vertical or neither, and
//   switches the list's other axis off until the press ends.
// - `DragBtnCreater` and `ScrollViewDragItemCreater` listen to it and make the copy under the
//   nearest canvas, at the finger, with the selection highlight behind the cell.
// - `DragBtn` copies test trigger targets while they move: the first hit activates the target and
//   the copy vanishes; released over nothing it glides back to where it was pulled out and fades.
// - `ScrollViewDragItem` copies only report the start and the end of their drag by message.
// - `ScrollViewWithDragCreateBtn` and `...2` prepare the cells of a list for either kind
//   (authoring) and wire the drag messages of the second kind.
//
//   // a vertical list of cells, each pulled out sideways
//   auto* creator = cell->AddComponent<DragBtnCreater>();
//   creator->isVerticalListener = creator->isHorizontalListener = false;  // follow the list
//   creator->prafeb = picture;  // carries a DragBtn whose trigger check names the basket
//
// The copies of a kind are listed per world (`ActiveDragBtns()`, `ActiveScrollViewDragItems()`);
// the lists hold weak handles, so a destroyed copy reads none until the next `ClearGroup`.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "interaction/trigger_activation.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

// The once-per-press direction check of a list cell.
class DragDirectionCheckBtn : public platform::Behaviour, public platform::IPointerDownHandler {
  COMPONENT(DragDirectionCheckBtn, platform::Behaviour)
 public:
  enum class Judgement { Undecided, Horizontal, Vertical, Neither };
  // Moves shorter than this on both axes (screen pixels) are not judged yet.
  static constexpr float kDeadZone = 25;
  // Moves longer than this are not judged until the pointer comes back within it.
  static constexpr float kMaxReach = 100;

  platform::Event<> HorizontalEvent;
  platform::Event<> VerticalEvent;
  // Horizontal only when nine times wider than high; off: when wider than a ninth of the height.
  bool firstHorizontal = true;
  platform::Ref<platform::ScrollRect> scrollRect;  // the first one above (set up)
  bool checkVertical = false;                      // the list scrolls vertically (set up)
  bool checkHorizontal = false;                    // the list scrolls horizontally (set up)
  bool isPointerDown = false;
  bool mouseMoveCheck = false;  // the current press is still undecided
  platform::Vector3 mouseStartPos;

  // The decision for a move `d` (screen pixels) from the press point.
  static Judgement Judge(platform::Vector2 d, bool firstHorizontal);

  template <class O, class C>
  void AddHorizontalListener(O* owner, void (C::*action)()) {
    HorizontalEvent.AddListener(owner, action);
  }
  template <class O, class C>
  void AddVerticalListener(O* owner, void (C::*action)()) {
    VerticalEvent.AddListener(owner, action);
  }
  template <class O, class C>
  void RemoveHorizontalListener(O* owner, void (C::*action)()) {
    HorizontalEvent.RemoveListener(owner, action);
  }
  template <class O, class C>
  void RemoveVerticalListener(O* owner, void (C::*action)()) {
    VerticalEvent.RemoveListener(owner, action);
  }
  // Switch the list's scrolling on one axis, only when the list has that axis.
  void ScrollRectVerticalEnable(bool enable);
  void ScrollRectHorizontalEnable(bool enable);
  // Closes the current press's check without an event.
  void CheckEnd() { mouseMoveCheck = false; }

  void OnPointerDown(platform::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
};

// What both creators share: the template, the listener flags and the pull-out.
class DragCopyCreater : public platform::Behaviour {
  COMPONENT(DragCopyCreater, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> prafeb;  // the template; unset: the first child
  bool isVerticalListener = true;
  bool isHorizontalListener = false;

  // The pull handler: a copy of the template under the nearest canvas, at the pointer, made to
  // follow it, and the selection highlight behind the cell. Nothing without a template.
  void Pull();
  // Authoring: without `prafeb`, the child "prefab" (added when missing) becomes it, given the
  // cell's picture and size when it has no image of its own.
  void EditorInit();

 protected:
  void Start() override;
  // Picks the listeners once the template is known (`check` is the cell's check).
  virtual void Listen(DragDirectionCheckBtn& check, const platform::ScrollRect* list) = 0;
  // Starts the new copy following the pointer.
  virtual void Activate(platform::GameObject& copy) = 0;
};

// Pulls out `DragBtn` copies.
class DragBtnCreater : public DragCopyCreater {
  COMPONENT(DragBtnCreater, DragCopyCreater)
 public:
 protected:
  void Listen(DragDirectionCheckBtn& check, const platform::ScrollRect* list) override;
  void Activate(platform::GameObject& copy) override;
};

// Pulls out `ScrollViewDragItem` copies.
class ScrollViewDragItemCreater : public DragCopyCreater {
  COMPONENT(ScrollViewDragItemCreater, DragCopyCreater)
 public:
 protected:
  void Listen(DragDirectionCheckBtn& check, const platform::ScrollRect* list) override;
  void Activate(platform::GameObject& copy) override;
};

// A copy that activates the first trigger target it meets, or glides home and fades out.
class DragBtn : public platform::Behaviour {
  COMPONENT(DragBtn, platform::Behaviour)
 public:
  static constexpr float kCheckDistance = 20;  // canvas units moved between checks
  static constexpr float kReturnTime = 0.5f;
  static constexpr float kFadeTime = 0.2f;

  bool isActive = false;
  platform::Vector3 defPos;   // world position at the first frame: the point of the pull
  platform::Vector3 lastPos;  // world position at the last check
  MyTriggerCheck myTriggerCheck;
  MyMessage triggerMessage;
  platform::Event<> triggerEvent;
  std::string groupId;

  // The copies set up and not destroyed by themselves, in this world.
  static std::vector<platform::Ref<DragBtn>>& ActiveDragBtns();
  // Destroys and unlists the copies of group `targetGroupId`, and unlists destroyed ones.
  static void ClearGroup(const std::string& targetGroupId);

  void SetActive() { isActive = true; }
  // A hit: the log, the event, the message, the target's activation by this copy, then gone.
  void InTrigger(platform::Vector3 position, platform::GameObject* hit);
  // Back to `defPos`, faded out, then gone; the copy stops catching touches.
  void Cancel();
  void DestorySelf();

 protected:
  void Start() override;
  void Update() override;
};

// A copy that follows the finger and reports its drag; the receivers decide what it does.
class ScrollViewDragItem : public platform::Behaviour {
  COMPONENT(ScrollViewDragItem, platform::Behaviour)
 public:
  bool isActive = false;
  platform::Vector3 defPos;
  std::string groupId;
  MyMessage dragStartMsg;  // both carry this copy as their value
  MyMessage dragEndMsg;

  static std::vector<platform::Ref<ScrollViewDragItem>>& ActiveScrollViewDragItems();
  static void ClearGroup(const std::string& targetGroupId);

  // Follows the pointer from now on; `dragStartMsg`.
  void SetActive();
  // Stops following where it is; `dragEndMsg`.
  void DragEnd();
  // For a scene's trigger wiring: the log, then the target's activation by this copy.
  void InTrigger(platform::Vector3 position, platform::GameObject* hit);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

// A list whose cells give out `DragBtn` copies; authoring prepares the cells.
class ScrollViewWithDragCreateBtn : public platform::Behaviour {
  COMPONENT(ScrollViewWithDragCreateBtn, platform::Behaviour)
 public:
  MyMessage clickMsg;  // what a click on a cell sends, with the cell as value
  platform::Ref<platform::GameObject> triggerGameObject;  // not read

  // Shows or hides the list through its `ViewItemDisplay`, when it has one.
  void Play();
  void Hide();
  // Authoring: the cell's creator, its template and its click.
  void InitItem(platform::GameObject* item);
  void InitPrefab(platform::GameObject* item, platform::GameObject* prefab);

 protected:
  virtual DragCopyCreater* ItemCreater(platform::GameObject& item);
  virtual void PrefabCopyKind(platform::GameObject& prefab);
};

// A list whose cells give out `ScrollViewDragItem` copies reporting to the list's messages.
class ScrollViewWithDragCreateBtn2 : public ScrollViewWithDragCreateBtn {
  COMPONENT(ScrollViewWithDragCreateBtn2, ScrollViewWithDragCreateBtn)
 public:
  platform::Ref<platform::Transform> content;              // unset: the content of the list here
  std::vector<platform::Ref<platform::GameObject>> items;  // empty: the content's children
  MyMessage dragStartMsg;
  MyMessage dragEndMsg;

 protected:
  void Start() override;
  DragCopyCreater* ItemCreater(platform::GameObject& item) override;
  void PrefabCopyKind(platform::GameObject& prefab) override;
};

}  // namespace game
