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

#include <string>
#include <vector>

#include "foundation/execution.h"
#include "foundation/messages.h"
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

class ArrowOrbitBtn;
class ItemActionTrigger;
class ViewItemDisplay;

class DragItem : public platform::Behaviour {
  COMPONENT(DragItem, platform::Behaviour)
 public:
  using Transform = platform::Transform;
  using Vector3 = platform::Vector3;
  using TargetList = std::vector<platform::Ref<Transform>>;

  static constexpr const char* kPickUpSound = "拿物品";
  static constexpr int kDragOrder = 88;          // of the own canvas while dragged
  static constexpr float kNoTouchShakeTime = 3;  // `ShakeWhenNoTouch`
  static constexpr float kPlayDelay = 0.5f;      // `PlayWithShow`, `PlayWithAnim`
  static constexpr int kMarkStars = 3;           // `ShowMark`
  static constexpr float kMarkDelay = 2;         // from the stars to the mark's fade-in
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
  bool ShakeWhenNoTouch = false;   // an armed item shakes every 3 s nobody touches the screen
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
  bool oneTimeOneDrag = false;    // refused while another item is held
  // Some item was picked up since the pointer was last up; shared by every drag item of the run.
  static inline bool oneItemDraging = false;
  bool playForever = false;  // `PlayNext` never finishes the item
  platform::Ref<platform::ParticleSystem> dragEffect;
  platform::Ref<Transform> leftTopPos, rightBottomPos;  // the area it may be dragged in
  bool ChangeTopCanvasWhenDrag = true;
  std::vector<platform::Ref<platform::Canvas>> m_changeOrderCanvasList;
  bool HideUIWhenDrag = false;  // the shared `UIView` hidden while dragged
  MyMessage finMsg;
  platform::Event<> finEvent;
  platform::Ref<ItemActionTrigger> itemActionTrigger;
  float moveDistanceMax = 100;  // world units; 0 or less: no limit
  Vector3 lastTouchPos;         // screen pixels, of the last followed frame
  float lastTouchTime = 0;
  bool isFinish = false;
  int lastSiblingIndex = 0;
  float moveDistance = 0;  // pixels of followed travel (while `isCanClick`)
  bool isBackHomeAniming = false;

  bool UseMark() const { return MarkWhenFinish || MarkWhenCall; }
  // The canvases under the item that override the draw order (the own canvas left out), cached;
  // looked for again whenever the cache is empty.
  const std::vector<platform::Ref<platform::Canvas>>& changeOrderCanvasList();
  // The detector's target list; empty (and unchangeable) without a detector.
  const TargetList& targetTrans();
  void SetTargetTrans(TargetList targets);

  // --- arming and finishing
  virtual void Play();
  void PlayWithShow();
  void PlayWithAnim();
  void Hide();
  void PlayNext();

  // --- drag
  // The press handler.
  virtual void DragStart();
  void DragEnd(float changeCanvasTime);
  void Shake1Time();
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
  void ContinueCtrl2();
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
  void AddTarget(Transform* target);
  void AddTarget(const std::vector<Transform*>& targets);
  void RemoveTarget(Transform* target);
  ItemActionTrigger* GetItemActionTrigger();

  // --- authoring
  ItemActionTrigger* AddActionTrigger();
  void AddTouchImage();

 protected:
  void Awake() override;
  void Start() override;  // the set-up before the first frame (virtual)
  void Update() override;
  void OnDestroy() override;

 private:
  static Vector3 PointerPosition();
  platform::Canvas* OwnCanvas() const;
  platform::CanvasGroup* Group();
  ViewItemDisplay* View() const;
  void ListenToPresses();
  void LiftToRoot();
  void Follow();
  // Out of the action state, blocking again, under the root; the detector to hand over to.
  ItemActionTrigger* ResumeDrag();
  void AfterReturn();
  void FinishPendingReturn();
  void StarsTo(Transform* endTran, const Vector3* startPos);
  std::string AfterReturnTag() const;

  bool afterReturnPending_ = false;
  bool hidViewForDrag_ = false;
  bool warnedNoDetector_ = false;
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
