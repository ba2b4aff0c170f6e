// The food truck's equipment slots: a slot's children are its variants, and a dropped drag item
// shows the child named like it.
//
// `SheBeiDisplay` is one slot; `SheBeiDisplay3` is a chain of slots fitted together (the tyres).
// A slot with `firstWithHandle` sends its first fitting through a mini-game; `isFirst` stays true
// until that game ends.
#pragma once

#include "interaction/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class SheBeiDisplay : public DragItemAnimLauncher {
  COMPONENT(SheBeiDisplay, DragItemAnimLauncher)
 public:
  bool firstWithHandle = false;  // the first fitting goes through a mini-game
  bool isFirst = true;           // that first fitting has not finished yet

  // Empties the slot: every variant off.
  void AllItemDisable();
};

class SheBeiDisplay3 : public DragItemAnimLauncher {
  COMPONENT(SheBeiDisplay3, DragItemAnimLauncher)
 public:
  bool firstWithHandle = false;
  bool isFirst = true;
  platform::Ref<platform::Transform> defTran;  // the variant shown by default
  platform::Ref<SheBeiDisplay3> nextDisplay;   // the next slot of the chain; none on the last

  // Here and along the chain: exactly the child named like `defTran` active.
  void ShowDef();
};

}  // namespace game
