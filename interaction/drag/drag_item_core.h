// What every drag item of the game shares: the fields, the pick-up, the release, the return
// home, clicks, marks, the hand-over to reactions and the target list calls of its drop detector.
// Two components are built on it, side by side and not derived from each other: `DragItem`
// (drag_item.h; it follows the pointer freely) and `DragItemMovementTrack`
// (drag_item_movement_track.h; it slides along a track). Each has its own type, so neither finds
// the other, and its own `oneItemDraging`.
//
// The core calls back into its item (`Self`) for what differs:
// - `Self::Play()`: arming (the set-up calls it with `AutoPlay`);
// - `Self::Follow()`: one held frame;
// - `Self::kSwapNeedsBoth`: the resting and dragged pictures swap only when both are set;
// - `Self::kOrderOffAtOnce`: the end of a drag drops the own canvas's draw-order override at once
//   instead of after the return's duration.
// The member definitions live in drag_item_core.cpp, instantiated there for both items.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Canvas;
class CanvasGroup;
class ParticleSystem;
}  // namespace platform

namespace game {

class ItemActionTrigger;

template <class Self>
class DragItemCore : public platform::Behaviour {
 public:
  using Transform = platform::Transform;
  using Vector3 = platform::Vector3;
  using TargetList = std::vector<platform::Ref<Transform>>;

  static constexpr const char* kPickUpSound = "拿物品";
  static constexpr int kDragOrder = 88;   // of the own canvas while dragged
  static constexpr int kMarkStars = 3;    // `ShowMark`
  static constexpr float kMarkDelay = 2;  // from the stars to the mark's fade-in
  static constexpr float kMarkFadeTime = 0.5f;
  static constexpr float kMarkActionDelay = 2.5f;  // `ShowMark(action)`
  static constexpr float kClickTravel = 1;         // pixels: less is a click
  static constexpr const char* kGuideKeySuffix = "_DragItemGuide";

  platform::Ref<Transform> UIIcon;     // shown while the item rests
  platform::Ref<Transform> DragImage;  // shown only while dragged
  bool AutoPlay = false;
  bool AutoBackWhenCancel = true;  // release without a reaction: home, else left where it is
  Vector3 defPos;                  // home position, local to `oldParent`
  bool ShakeWhenDisable = true;
  platform::Event<> disableEvent;  // every press while not armed
  bool MarkWhenFinish = false;
  bool MarkWhenCall = false;
  platform::Ref<Transform> mark;  // unset and a mark used: the child "Mark"
  float backHomeTime = 0.2f;
  std::string backHomeSound;
  bool isActive = false;                    // armed
  bool isPickUp = false;                    // held by the pointer
  bool isInAction = false;                  // a reaction runs: no following, no release handling
  platform::Event<> ChildActionStartEvent;  // at pick-up (the detector arms on it)
  platform::Event<> ChildActionStopEvent;   // at the end of a drag and in `PlayNext`
  platform::Ref<Transform> oldParent;       // the home parent
  bool isCanClick = false;
  platform::Event<> clickEvent;
  MyMessage clickMessage;
  bool autoCloseMousePos = true;  // centred on the pointer; false keeps the grab offset
  Vector3 touchOffsetPos;         // the grab offset, local units of the parent while dragged
  bool oneTimeOneDrag = false;    // refused while another item of the same kind is held
  // Some item of this kind was picked up since the pointer was last up; one per kind for the run.
  static inline bool oneItemDraging = false;
  bool playForever = false;  // `PlayNext` never finishes the item
  platform::Ref<platform::ParticleSystem> dragEffect;
  bool ChangeTopCanvasWhenDrag = true;
  std::vector<platform::Ref<platform::Canvas>> m_changeOrderCanvasList;
  bool HideUIWhenDrag = false;  // the shared `UIView` hidden while dragged
  MyMessage finMsg;
  platform::Event<> finEvent;
  platform::Ref<ItemActionTrigger> itemActionTrigger;
  Vector3 lastTouchPos;  // screen pixels, of the last counted frame
  bool isFinish = false;
  int lastSiblingIndex = 0;
  float moveDistance = 0;  // pixels of counted travel (while `isCanClick`)
  bool isBackHomeAniming = false;

  bool UseMark() const { return MarkWhenFinish || MarkWhenCall; }
  // The canvases under the item that override the draw order (the own canvas left out), cached;
  // looked for again whenever the cache is empty.
  const std::vector<platform::Ref<platform::Canvas>>& changeOrderCanvasList();
  // The detector's target list; empty (and unchangeable) without a detector.
  const TargetList& targetTrans();
  void SetTargetTrans(TargetList targets);

  // --- finishing
  void PlayNext();

  // --- drag
  // The press handler.
  virtual void DragStart();
  void ClickOneTime();

  // --- return home
  void BackHome();
  void BackHomeImmediate();
  virtual void BackHomeSetting(float duration);
  void BackHomeAnimStart();
  void BackHomeAnimEnd();

  // --- hand-over to and from reactions
  void ActionStart();
  void ActionEnd() { isInAction = false; }
  void ContinueCtrl();
  void ChangeParent(Transform* parentNew);
  // Tweens the world position to the target's; aligned, to where the detector's check point
  // lands on it (twice the check point's offset, z 0). No target: logged, nothing moves.
  void MoveTo(Transform* target, float duration, bool AlignedCheckPoint);

  // --- marks and guides
  void ShowMark();
  void ShowMark(Vector3 startPos);
  void ShowMark(Action action);
  void ShowMarkImmediate();
  void ShowGuide();
  void ShowGuideLoop();
  void HideGuideLoop();

  // --- targets (the detector's list)
  void ChangeTarget(const std::vector<Transform*>& targets);
  void ChangeTarget(Transform* target);
  void RemoveTarget(Transform* target);
  ItemActionTrigger* GetItemActionTrigger();

  // --- authoring
  ItemActionTrigger* AddActionTrigger();
  void AddTouchImage();

 protected:
  DragItemCore() = default;
  DragItemCore(const DragItemCore&) = default;

  void Awake() override;
  void Start() override;  // the set-up before the first frame (virtual)
  void Update() override;
  void OnDestroy() override;

  static Vector3 PointerPosition();
  // Armed, with the press handler as the only code listener (once however often it is armed).
  void Arm();
  // Ends a drag: the click test, the view and child canvases back, home parent, blocking on.
  void EndDrag(float changeCanvasTime);
  void Shake();
  // Out of the action state, blocking again, under the root; the detector to hand over to.
  ItemActionTrigger* ResumeDrag();
  platform::Canvas* OwnCanvas() const;
  platform::CanvasGroup* Group();
  std::string TypeName() const { return type().name; }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  bool SwapsPictures() const { return !Self::kSwapNeedsBoth || (UIIcon && DragImage); }
  void ListenToPresses();
  void LiftToRoot();
  void AfterReturn();
  void FinishPendingReturn();
  void StarsTo(Transform* endTran, const Vector3* startPos);
  std::string AfterReturnTag() const;

  bool afterReturnPending_ = false;
  bool hidViewForDrag_ = false;
  bool warnedNoDetector_ = false;
};

}  // namespace game
