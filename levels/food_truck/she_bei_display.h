// The food truck's equipment slots: a slot's children are its variants, and a dropped drag item
// shows the child named exactly like it, hides the others and reports the fitting to the level
// (food_truck.h), which scores the demand box.
//
//   SheBeiDisplay   one slot: the variant drops into place (50 units, 0.25 s), "安装装饰", the
//                   report, `displayGOEx` shown, the slots of `groupItems` emptied
//   SheBeiDisplay2  the colour: "简短喷漆", no drop-into-place, no extras, no group
//   SheBeiDisplay4  as the first, without `displayGOEx`
//   SheBeiDisplay3  a chain of slots fitted together (the tyres): a drop on the head fits every
//                   slot of the chain and reports once
//
// Before its first frame a slot takes the drag items of the category named like it
// (`Lv5Class2Manager.GetDragItems`), aims each at itself alone and shows its dotted outline
// `xuXian` while one of them is held. 0.5 s after a drop the item is back home, aimed at the slot.
//
// First-install handshake (`firstWithHandle`, until the first fitting has finished): the first
// drop shows the variant, shows the menu's next button ("泡泡") and makes the slot the menu's
// `currentSheBei`, with its start action as the only listener of the button's event. The action
// sends "Play" to `firstGameGO` and "SetFinEvent" (the slot's object) through the component named
// `componentName`, and 0.8 s later hides the slot (its `UIFadeAnim` stopped, alpha 0) while the
// game runs; the game answers "FirstGameEnd", which fits the variant as a normal drop would, 0.5 s
// later. Opening another category first empties the waiting slot; `isFirst` stays true.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class DragItem;

class SheBeiDisplay : public DragItemAnimLauncher {
  COMPONENT(SheBeiDisplay, DragItemAnimLauncher)
 public:
  static constexpr float kDropHeight = 50;
  static constexpr float kDropTime = 0.25f;
  static constexpr float kRestoreDelay = 0.5f;   // the item back home
  static constexpr float kHideDelay = 0.8f;      // the slot hidden for its first game
  static constexpr float kChangeDelay = 0.5f;    // a two-picture variant's "shua"
  static constexpr float kFirstEndDelay = 0.5f;  // from the game's end to the fitting

  std::vector<platform::Ref<DragItem>> dragItems;
  platform::Ref<platform::GameObject> xuXian;  // the dotted outline
  bool firstWithHandle = false;                // the first fitting goes through a mini-game
  bool isFirst = true;                         // that first fitting has not finished yet
  platform::Ref<platform::GameObject> firstGameGO;
  std::string componentName = "Lv2CheXing4TanKuang1";
  bool isClass1Item = true;
  bool isClass1_2Item = true;
  std::vector<platform::Ref<SheBeiDisplay>> groupItems;  // emptied when this slot is fitted
  platform::Ref<platform::GameObject> displayGOEx;       // shown at every fitting
  platform::Ref<platform::Transform> displayTran;        // the variant shown now
  platform::Ref<platform::Transform> target;             // the last dropped item

  void AnimPlay(platform::GameObject* targetGO) override;
  // The fitting is complete: the sound, the menu's hooks, the level's report, the item's mark.
  virtual void AnZhuangFinish();
  // The first-time game's answer.
  virtual void FirstGameEnd();
  // Empties the slot: every variant off.
  void AllItemDisable();
  // The dropped item aimed at this slot alone.
  void ResetTarget();
  void GuideShow();
  void GuideHide();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

  // What the kinds do differently.
  virtual void FitSound() {}
  // The variant comes into place; its two-picture display, if any, swaps 0.5 s later.
  virtual void DropIn();
  virtual bool HidesForFirstGame() const { return true; }
  virtual void ShowExtra();
  virtual bool EmptiesGroup() const { return true; }
  virtual bool LogsRetargetFailure() const { return true; }

  void StartFirstGame();
  void HideForFirstGame();
  void ChangeDisplayLater();
};

class SheBeiDisplay2 : public SheBeiDisplay {
  COMPONENT(SheBeiDisplay2, SheBeiDisplay)
 public:
  static constexpr float kShowTime = 0.5f;
  void FirstGameEnd() override;

 protected:
  void FitSound() override;
  void DropIn() override { ChangeDisplayLater(); }
  bool HidesForFirstGame() const override { return false; }
  void ShowExtra() override {}
  bool EmptiesGroup() const override { return false; }
  bool LogsRetargetFailure() const override { return false; }
};

class SheBeiDisplay4 : public SheBeiDisplay {
  COMPONENT(SheBeiDisplay4, SheBeiDisplay)

 protected:
  void ShowExtra() override {}
};

class SheBeiDisplay3 : public DragItemAnimLauncher {
  COMPONENT(SheBeiDisplay3, DragItemAnimLauncher)
 public:
  static constexpr float kDropHeight = 10;
  static constexpr float kShowTime = 0.5f;

  std::vector<platform::Ref<DragItem>> dragItems;
  platform::Ref<platform::GameObject> xuXian;
  bool firstWithHandle = false;
  bool isFirst = true;
  platform::Ref<platform::GameObject> firstGameGO;
  std::string componentName = "Lv2CheXing4TanKuang1";
  platform::Ref<SheBeiDisplay3> nextDisplay;  // the next slot of the chain; none on the last
  bool isClass1Item = false;
  bool isClass1_2Item = false;
  platform::Ref<platform::Transform> defTran;  // the variant shown by default
  platform::Ref<platform::Transform> displayTran;
  platform::Ref<platform::Transform> target;

  void AnimPlay(platform::GameObject* targetGO) override;
  // The hooks as flagged, the level's report, the item's mark; no sound.
  virtual void AnZhuangFinish();
  void FirstGameEnd();
  // Here and along the chain: exactly the child named like `defTran` active.
  void ShowDef();
  void AllItemDisable();
  void ResetTarget();
  void GuideShow();
  void GuideHide();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  bool chaining_ = false;
};

}  // namespace game
