// A row of elements shown one at a time (a countdown's digits, say), and two small show effects:
// the "new item" flourish `ItemShowAnim` and the cross-fade `ItemFadeChange`.
//
//   class Countdown : public platform::Behaviour {   // the owner holds the row
//     ...
//     ItemDisplayInOrderAuto digits{this};           // its delayed steps die with the owner
//     void Awake() override { digits.Init(); }
//     void Play() { digits.Play(); }                 // 3, 2, 1 at an even pace
//   };
//
// Each step hides the current element and shows the next through its canvas group, animated by
// `displayAnimType`; `finishEvent` tells the owner when the row is done. Every step first ends
// the element's running tweens (transform and canvas group) where they are, so a step in the
// middle of a fade takes over from it.
#pragma once

#include <vector>

#include "foundation/services/execution.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"
#include "presentation/views/view_item_display.h"

namespace game {

// The row, a record held by its owner component (not a component of its own).
class ItemDisplayInOrder {
 public:
  explicit ItemDisplayInOrder(const platform::Object* owner = nullptr)
      : owner(const_cast<platform::Object*>(owner)) {}
  virtual ~ItemDisplayInOrder() = default;
  ItemDisplayInOrder(const ItemDisplayInOrder&) = default;
  ItemDisplayInOrder& operator=(const ItemDisplayInOrder&) = default;

  // The component holding the record; its delayed steps are bound to it.
  platform::Ref<platform::Object> owner;
  // When `displayArray` is empty at `Init`, its children in order become the row.
  platform::Ref<platform::Transform> displayTranParent;
  std::vector<platform::Ref<platform::Transform>> displayArray;
  // Only Fade (0.5 s), FadeFast (0.1 s) and Scale animate; other kinds leave the elements alone.
  DisplayAnimType displayAnimType = DisplayAnimType::Fade;
  bool autoDisplayFirstItem = false;  // `ShowNext` at `Init`
  bool displayLastItem = true;        // keep the last element shown when stepping past the end
  platform::Event<> finishEvent;
  int currentIndex = -1;  // the element shown; -1 before the first

  int count() const { return static_cast<int>(displayArray.size()); }

  // Fills the row from `displayTranParent` when empty, hides every element at once, goes back
  // before the first and, with `autoDisplayFirstItem`, steps to it.
  virtual void Init();
  // Hides every element at once and steps to the first.
  virtual void Play();
  // Hides the current element (not the last with `displayLastItem`) and shows the next. True
  // while steps are left; otherwise raises `finishEvent` and gives false (with `displayLastItem`
  // on the step that shows the last element and on every one after; without it on the step
  // after the last, which hides it).
  virtual bool ShowNext();
  // Hides the current element and shows the one before. True while that one is above the
  // first; otherwise raises `finishEvent` and gives false.
  virtual bool ShowFinal();
  // Every element: tweens ended where they are, canvas-group alpha 0 (group added when missing).
  void HideAllImmediate();

 protected:
  // Shows or hides element `index` by `displayAnimType`; indexes outside the row are ignored.
  void Display(int index, bool isShow);
};

// Walks the row by itself: every step schedules the next one `duration` / length seconds later,
// until the last element. Each `Play` starts a walk of its own.
class ItemDisplayInOrderAuto : public ItemDisplayInOrder {
 public:
  using ItemDisplayInOrder::ItemDisplayInOrder;

  bool AutoShowFirstItem = true;  // the first element shown at `Init`, and walked on from
  float duration = 0;             // the whole walk, in seconds of game time

  // The base `Init`; then with `AutoShowFirstItem` the first element at alpha 1 at once.
  void Init() override;
  // From the first element (with `AutoShowFirstItem`) or from before it.
  void Play() override;
  // The base step, then the next one scheduled while the last element is not reached. Without
  // a live owner nothing is scheduled (an error line says so).
  bool ShowNext() override;
};

// The "new item" flourish: the element fades in, the `UIRotate` on its object spins, `image`
// jumps 150 up and settles; after 2 s the spin stops and "小升级" plays.
class ItemShowAnim : public platform::Behaviour {
  COMPONENT(ItemShowAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> image;  // the picture that jumps

  static constexpr float kFadeTime = 0.2f;
  static constexpr float kUpTime = 0.5f;
  static constexpr float kDownTime = 1.5f;
  static constexpr float kHeight = 150;
  static constexpr float kSpinTime = 2;

  // Starts over when called again: the earlier jump and its pending end are dropped.
  void Show();

 protected:
  void Awake() override;

 private:
  platform::Tween jump_;
  MySuperInvoke::Token end_ = 0;
};

// Cross-fades from `itemOld` to `itemNew` over 0.5 s.
class ItemFadeChange : public platform::Behaviour {
  COMPONENT(ItemFadeChange, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> itemNew;
  platform::Ref<platform::Transform> itemOld;

  static constexpr float kFadeTime = 0.5f;

  void Play();
  void Show() { Play(); }
  void AnimPlay() { Play(); }
  void PlayAnim() { Play(); }
  // Authoring: a missing reference is taken from the child "new" (or "old"); with both set, the
  // old one at alpha 1 and the new one at 0, at once.
  void EditorInit();
};

}  // namespace game
