// The operating arm of the free-build puzzle (interaction/puzzle.h): a piece pressed or pulled
// out of the palette is hidden while a working copy in the arm's hand stands in for it; at the
// end of the operation the piece takes the copy's place, angle and size.
//
// This is the arm's frame: its settings, taking a piece up (a fresh copy under `content`, marked
// as the working copy) and putting it down (the copy handed back). Following the finger, the
// turn and scale controls and the hint come with the arm's controls.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace game {

class PuzzleItem;
class RotateBtn;

// On an object that also carries a `ViewItemDisplay` and a canvas group.
class OperatingArmCtrl : public platform::Behaviour {
  COMPONENT(OperatingArmCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> hand;     // the handle; follows the finger while dragging
  platform::Ref<platform::Transform> bg;       // a press on it ends the operation
  platform::Ref<platform::Transform> content;  // holds the working copy (under `hand`)
  platform::Ref<platform::Slider> scaleSlider;
  platform::Ref<platform::Button> scaleAddBtn, scaleReduceBtn;
  platform::Ref<RotateBtn> rotateBtn;
  platform::Ref<platform::Button> rotateRightBtn, rotateLeftBtn;
  platform::Ref<platform::Transform> centerPos;
  platform::Vector3 lastMousePos;
  bool isActive = false;               // holds a piece
  bool isDraging = false;              // the hand follows the finger
  platform::Ref<PuzzleItem> dragItem;  // the working copy

  // `content` emptied and shown; a copy of the piece under it at the piece's world place and
  // local scale, marked as the working copy; the arm shown and `isActive`.
  void PickUp(platform::GameObject* item);
  // Idle again; gives `content`'s first child (the working copy), or none.
  platform::GameObject* PickDown();
  void ViewHide();  // the arm's queued hide
  // `content`'s first child still alive (the working copy), or none.
  platform::GameObject* WorkingCopy() const;
  void ShowBtn(platform::GameObject* item) { (void)item; }
};

}  // namespace game
