// The drag-and-drop item of the hands-on games: a UI element the child picks up with a press,
// drags with the finger and brings near a drop target. The item handles pick-up, following,
// release, the return home, clicks, marks and the hand-over to a reaction; its drop detector
// (`ItemActionTrigger`, on the item or a child, item_action_trigger.h) owns the targets and
// decides when one is reached; the target's reaction (`DragItemAnimLauncher`) decides what then
// happens, and hands the item back through `ContinueCtrl` or sends it home.
//
//   auto* item = icon->AddComponent<DragItem>();
//   item->AutoPlay = true;                                   // armed before its first frame
//   item->AddActionTrigger()->targetTrans = {slotA, slotB};  // the drop detector and targets
//   item->finEvent.AddListener(this, &Level::AllServed);     // no target left, back home
//
// A drop is not a release: a reaction fires while the item is still held, as soon as the
// detector's check point comes within reach of a target. The release only ends a drag that no
// reaction took over: home again (`AutoBackWhenCancel`) or left where it is.
//
// While dragged the item is moved under the topmost ancestor (its last child) and its own canvas
// overrides the draw order at 88, so it draws above the scene; `lastSiblingIndex` brings it back
// to its place under `oldParent` afterwards.
//
// The pointer is the first touch when there is one, else the mouse; it counts as held while
// button 0 is down (a touch drives it). Distances of the follow test are world units in the x-y
// plane; the click test counts screen pixels of followed travel.
#pragma once

#include <vector>

#include "interaction/drag/drag_item_core.h"

namespace game {

class ArrowOrbitBtn;
class ViewItemDisplay;

class DragItem : public DragItemCore<DragItem> {
  COMPONENT(DragItem, DragItemCore<DragItem>)
 public:
  static constexpr float kNoTouchShakeTime = 3;  // `ShakeWhenNoTouch`
  static constexpr float kPlayDelay = 0.5f;      // `PlayWithShow`, `PlayWithAnim`
  static constexpr bool kSwapNeedsBoth = false;  // either picture is swapped on its own
  static constexpr bool kOrderOffAtOnce = false;

  bool ShakeWhenNoTouch = false;  // an armed item shakes every 3 s nobody touches the screen
  platform::Ref<Transform> leftTopPos, rightBottomPos;  // the area it may be dragged in
  float moveDistanceMax = 100;                          // world units; 0 or less: no limit
  float lastTouchTime = 0;

  // --- arming and finishing
  virtual void Play();
  void PlayWithShow();
  void PlayWithAnim();
  void Hide();

  // --- drag
  void DragEnd(float changeCanvasTime) { EndDrag(changeCanvasTime); }
  void Shake1Time() { Shake(); }

  // --- hand-over
  void ContinueCtrl2();

  // --- targets (the detector's list)
  void AddTarget(Transform* target);
  void AddTarget(const std::vector<Transform*>& targets);

 protected:
  void Update() override;

 private:
  friend class DragItemCore<DragItem>;
  ViewItemDisplay* View() const;
  // One held frame: follows the pointer (within the drag area and the follow limit).
  void Follow();
};

// A drag item with an arrow-sweep button that shows while the item is dragged and hides when it
// returns home. A finished sweep clears `btn`, so it is no longer shown or hidden.
class DragItemWithArrowBtn : public DragItem {
  COMPONENT(DragItemWithArrowBtn, DragItem)
 public:
  static constexpr float kBtnFadeTime = 0.2f;

  platform::Ref<ArrowOrbitBtn> btn;

  void DragStart() override;
  void BackHomeSetting(float duration) override;
  void ChangeArrowBtn(ArrowOrbitBtn* btnNew);

 protected:
  void Start() override;
};

}  // namespace game
