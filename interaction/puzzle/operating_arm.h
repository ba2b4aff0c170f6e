// The operating arm of the free-build puzzle (interaction/puzzle/puzzle.h): a piece pressed or
// pulled out of the palette is hidden while a working copy in the arm's hand stands in for it; at
// the end of the operation the piece takes the copy's place, angle and size.
//
//   idle (hidden) -> PickUp -> dragging (controls hidden) -> released on something -> holding
//   (controls shown: press the hand to drag again, turn and scale the copy) -> a press on the
//   background, MoveToCenter or a release on nothing -> the controller's OperateEnd -> PickDown
//
// The copy sits under `content`, which sits under `hand`: the hand follows the finger by the
// pointer's world movement, `content` carries the turn (the knob sets it, the turn buttons step
// it by 30 degrees), the slider the copy's `scaleValue`. Each pick-up starts `content` unturned
// and the copy at the piece's own world angle, so the knob's 0 is the piece's angle.
//
// The controls (buttons, slider, knob) used while no copy is held log a line and change nothing.
// The hint's fade-out and the move to the centre are bound to the arm: gone with it.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"

namespace game {

class PuzzleItem;
class RotateBtn;

// On an object that also carries a `ViewItemDisplay` and a canvas group. The controls must not
// lie under `hand` or `bg`: a press on a button would reach their press relay too.
class OperatingArmCtrl : public platform::Behaviour {
  COMPONENT(OperatingArmCtrl, platform::Behaviour)
 public:
  // Degrees of one turn step and the scale value of one scale step.
  static constexpr float kTurnStep = 30;
  static constexpr float kScaleStep = 0.1f;

  platform::Ref<platform::Transform> hand;      // the handle; follows the finger while dragging
  platform::Ref<platform::Transform> bg;        // a press on it ends the operation
  platform::Ref<platform::Transform> content;   // holds the working copy (under `hand`)
  platform::Ref<platform::Slider> scaleSlider;  // the copy's scaleValue; its range is the scene's
  platform::Ref<platform::Button> scaleAddBtn, scaleReduceBtn;
  platform::Ref<RotateBtn> rotateBtn;  // the knob: the copy's angle in degrees
  platform::Ref<platform::Button> rotateRightBtn, rotateLeftBtn;
  platform::Ref<platform::Transform> centerPos;  // where MoveToCenter takes the hand
  platform::Vector3 lastMousePos;                // world, at the last drag step
  platform::Tween tweener1, tweener2;            // the running fades of the slider and the knob
  bool isActive = false;                         // holds a piece
  bool isDraging = false;                        // the hand follows the finger
  platform::Ref<PuzzleItem> dragItem;            // the working copy

  // A fresh copy of the piece under `content` at the piece's world place, angle and local
  // scale, marked as the working copy; the arm shown and dragging with the controls hidden at
  // once; the slider at the copy's `scaleValue`. Ends a pending hint fade-out.
  void PickUp(platform::GameObject* item);
  // Idle again, the arm hidden, the controls fading back; gives the working copy, or none.
  platform::GameObject* PickDown();
  void ViewHide();  // the arm's queued hide
  // `content`'s first child still alive (the working copy), or none.
  platform::GameObject* WorkingCopy() const;
  // A hint: the hand at the piece without a copy, the arm fading in over 0.25 s and, 0.5 s
  // later (tag "FadeHand"), out again over 0.25 s. Nothing while a copy is held.
  void ShowBtn(platform::GameObject* item);

  void ClickHand();     // drags again (when not dragging already)
  void ClickBG();       // ends the operation
  void MoveToCenter();  // the hand to `centerPos` in 0.5 s, then the operation ends

  void RotateChange(float value);  // `content` at (0, 0, value)
  void RotateRight();              // -30 degrees
  void RotateLeft();               // +30 degrees
  void ScaleValueChange(float value);
  void ScaleValueAdd();     // the slider one step up (it clamps)
  void ScaleValueReduce();  // one step down

  void DragStart();  // dragging; the slider and the knob fade out over 0.2 s
  void DragEnd();    // not dragging; they fade in over 0.2 s
  void DragInit();   // dragging; they vanish at once and the knob goes back to its start

 protected:
  void Start() override;
  void Update() override;

 private:
  // The copy a running operation holds, or none with a log line naming `what`.
  PuzzleItem* Held(const char* what) const;
  platform::Transform* Holder() const;  // `content`, or the arm itself without one
  void FadeControls(float alpha, float duration);
  void TurnBy(float degrees, platform::Button* button);
  void ScaleBy(float step, platform::Button* button);
};

}  // namespace game
