// The item lists that feed slots (slot_pickers.h), the two-level menu that opens them and the
// brush game.
//
// `ScrollViewWithDressUpBtn` sits on a scroll view beside its `SampleScrollView2` (and usually a
// `ViewItemDisplay`). A choice, a tap on a cell (its `ButtonWithEvent` sends "ChangeDisplay"
// with the cell to the list) or a drag button pulled out of a cell and dropped on a slot, goes
// to the target slots in turn, `delayTime` later, as the message "ChangeDisplay" with the
// variant name; every choice plays `clickSoundName` and shows the finish button, whose press
// finishes the list once per `Play`.
//
//   list->triggerGameObjects = {hatSlot};
//   list->finishBtn = done;            // hidden before the first frame, shown by a choice
//   list->finEvent.AddListener(this, &Scene::HatsDone);
//   list->Play();                      // shown, at its start, then a glide to its end
//
// With both arrow buttons set they scroll the list to one end or the other in 0.5 s and hide
// at the end they lead to. The targets are served from where the index stopped, across `Play`
// calls and new target lists; an index past a shrunk list wraps round to it.
//
// `LinkMenuCtrl`: category button i selects its look and opens item list i (moved on top,
// at its start, then a glide to its end 0.8 s later); the other lists hide.
//
// `ShuaZiGame`: the brush list chooses the brush (by the chosen cell's object name) of every
// colouring canvas; `Play` starts the list, aims the brush at the canvases and starts them.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class ScrollRect;
class Scrollbar;
}  // namespace platform

namespace game {

class BrushDragItem;
class DragBtn;
class ImageChange3;
class ViewItemDisplay;

class ScrollViewWithDressUpBtn : public platform::Behaviour {
  COMPONENT(ScrollViewWithDressUpBtn, platform::Behaviour)
 public:
  static constexpr float kToTopDelay = 0.8f;  // from the jump to the start to the glide
  static constexpr float kArrowTime = 0.5f;   // ToLeft, ToRight
  static constexpr float kArrowImmediateTime = 0.1f;
  static constexpr float kLeftArrowBelow = 0.05f;  // the left arrow hides below this value
  static constexpr float kRightArrowAbove = 0.95f;

  std::vector<platform::Ref<platform::GameObject>> triggerGameObjects;  // the target slots
  int currentTargetGOIndex = 0;                                         // the next target
  float delayTime = 0;                                                  // from a choice to its slot
  std::string clickSoundName = "点击1";
  platform::Ref<platform::Transform> finishBtn;
  MyMessage finMsg;
  platform::Event<> finEvent;
  platform::Ref<platform::Button> leftBtn, rightBtn;
  bool isUseScrollRect = true;       // while playing: the scroll view on again at every release
  bool isPlaying = false;            // set by scene content; Play clears it
  bool viewIsHide = false;           // finished since the last Play
  GameObjectEvent valueChangeEvent;  // with the chosen item
  float startTime = std::numeric_limits<float>::lowest();
  float Down2TopDuration = 0.5f;
  float startValue = 0;
  bool isToRight = false;

  void Play();
  void Hide();
  // Once per Play: `finMsg`, `finEvent`, the list and the finish button hidden.
  void finishBtnClick();
  // New targets (the index kept); the active cells' buttons message this list and the active
  // drag buttons aim at the new targets; the finish button hides at once.
  void ChangeTriggerGameObject(std::vector<platform::GameObject*> triggerNews);
  // The item's variant (its `GameObjectInfo`, else its name), then `valueChangeEvent`.
  void ChangeDisplay(platform::GameObject* paraGO);
  // The next target gets the name `delayTime` later; the click sound; the finish button shown.
  void ChangeDisplay(std::string paraGoName);
  // The arrows for the bar's value: both shown, but not the one leading to the end reached.
  void ScrollbarValueChange(float value);
  void ToLeft();
  void ToRight();
  void ToLeftImmediate();
  void ToRightImmediate();
  // The first target slot's shown variant, or "".
  std::string GetActiveName() const;

  // The list's position on its scrolling axis, 0 to 1: the bar's value, else the view's own.
  float ScrollValue() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::ScrollRect* View() const;
  platform::Scrollbar* Bar() const;
  void SetScrollValue(float value);
  void ScrollTo(bool toRight, float duration);
  ViewItemDisplay* FinishView() const;
  // The drag button of each listed cell creator gets the targets (and, with `message`, the
  // trigger message to this list).
  void AimDragButtons(bool includeInactive, bool message);

  bool scrolling_ = false;  // a ToLeft or ToRight glide has not reached its end yet
};

class LinkMenuCtrl : public platform::Behaviour {
  COMPONENT(LinkMenuCtrl, platform::Behaviour)
 public:
  static constexpr float kToRightDelay = 0.8f;
  static constexpr float kHideDelay = 0.5f;

  std::vector<platform::Ref<platform::Button>> class1Items;  // the category buttons
  std::vector<platform::Ref<platform::GameObject>> class1ItemSelecteds;
  std::vector<platform::Ref<platform::GameObject>> class1ItemUnSelecteds;
  std::vector<platform::Ref<ViewItemDisplay>> class2Items;  // one item list per category
  bool isItemShowing = false;
  platform::Event<> finEvent;

  void BtnClick(int index);
  void Show();
  // Every item list that shows now, the menu's own view 0.5 s later.
  void Hide();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class ShuaZiGame : public platform::Behaviour {
  COMPONENT(ShuaZiGame, platform::Behaviour)
 public:
  platform::Ref<ScrollViewWithDressUpBtn> scrollViewWithDressUpBtn;  // the brush list
  std::vector<platform::Ref<ImageChange3>> imageChange3s;
  platform::Ref<BrushDragItem> brushDragItem;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void ChangeBrush(platform::GameObject* item);
};

}  // namespace game
