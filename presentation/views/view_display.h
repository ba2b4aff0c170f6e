// Whole screen-sized views (victory and failure panels, the start screen) shown group by group:
// `ViewDisplay` takes the view's direct children named "group_..." as groups, in child order
// (no such child: the view itself is the one group), staggers the items inside a group by
// `delayTimeCoefficient` and animates each group with the preset its name ends in:
//
//   ending (any case)      show / hide preset
//   "fade"                 FadeInAnim / FadeOutAnim
//   "fadefast"             FadeFastInAnim / FadeFastOutAnim
//   "move"                 defaultAnimIndex 0: MoveInAnim2 / MoveOutAnim2,
//                          1: MoveInAnim / MoveOutAnim, other values: empty (nothing animates)
//   "moveright", "spring"  ListMoveInRightAnim / ListMoveOutRightAnim
//   anything else          ScaleInAnim / ScaleOutAnim
//
// Showing runs the groups from the first, each item i with delay 0.25 i; the next group begins
// when the last item's tween starts (groups overlap), or when it completes with
// `playNextGroupWhenFinish`. Hiding runs the groups from the last, items from the last too, and
// chains on the first item's completion. A group whose last item gives no tween logs "tween
// 缺失，动画会中断执行，可能会影响之后的FSM运行" and hands over at once; an empty group just hands
// over. There is no queue: every Show or Hide starts over at once; tweens of an earlier run play
// out, but its chain steps do nothing, so only the latest run completes.
//
//   view->finishDelegate = {[this] { Next(); }, this};   // owner-bound, see bound.h
//   view->Show();
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/bound.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "presentation/views/view_item_display.h"

namespace game {

class ViewDisplay : public platform::Behaviour {
  COMPONENT(ViewDisplay, platform::Behaviour)
 public:
  // Called when the whole view has finished showing or hiding. An owner may be given.
  using FinishDelegate = platform::Bound<std::function<void()>>;

  std::vector<ViewItem> viewItems;  // the groups in showing order; built at creation when empty
  bool HideAtStart = true;
  bool AutoGetItems = true;
  bool UseStartPos = true;  // the view's anchored position becomes (0, 0, 0) at creation
  int defaultAnimIndex = 0;
  float SoundDelayTime = 0.1f;         // of "chuxian"
  float delayTimeCoefficient = 0.25f;  // between the items of a group
  bool playNextGroupWhenFinish = false;
  FinishDelegate finishDelegate;

  // The view's own canvas-group alpha is above 0.9 (no group counts as alpha 1).
  bool isShowing() const;

  void Show();
  void ShowAndPlay() { Show(); }
  void Hide();
  // Builds the groups from the children when `viewItems` is empty.
  void GetItems();
  // Builds the groups from the children and appends them (the list is not cleared first).
  void UpdateItem();
  // The show completion: colliders on, `finishDelegate`, particles of active objects played.
  void End();

 protected:
  void Awake() override;

 private:
  void BuildGroups();
  void ShowNext(std::uint64_t run);
  void HideNext(std::uint64_t run);
  void HideEnd();
  void HideImmediately();
  void Finish();

  int currentIndex = 0;
  std::uint64_t run_ = 0;  // bumped by every Show and Hide
  bool created_ = false;
};

// `Play` shows and `End` hides the `ViewDisplay` on its own object (none: nothing).
class ViewController : public platform::Behaviour {
  COMPONENT(ViewController, platform::Behaviour)
 public:
  void Play();
  void End();
};

}  // namespace game
