// Ready-made drop reactions, each a `DragItemAnimLauncher` (item_action_trigger.h) on a drop
// target that overrides only `AnimPlay(item)`: into a box (`Item2BoxAnim`), a pour that changes a
// box's content (`ItemChangeBoxAnim`), something taken out of a box (`ItemOutBoxAnim`), a move to
// a new home (`ItemMoveToNewPosAnim`), food fed to a mouth (`EatAnim`) and an item that turns into
// a hidden picture (`ItemDrag2DIsplay`).
//
//   auto* box = toyBox->AddComponent<Item2BoxAnim>();
//   box->endPos = bottom;            // glide in and settle at the bottom
//   box->hideItem = lid;             // the lid fades out once the toy is in
//   toyDetector->targetTrans = {toyBox->transform()};
//
// Every reaction opens the same way (the reaction protocol): the guide ends, the item stops
// blocking the pointer, and `DragItemActionStart(item)` freezes it (`ItemChangeBoxAnim` and
// `ItemOutBoxAnim` freeze it once more). A reaction fires while the item is still held, so a
// release during it is ignored. The item needs a `DragItem`: without one the opening ends in the
// engine's guard and nothing else runs. Times count from the drop; every later step is a delayed
// call owned by the reaction, so it dies with the reaction. An item without a canvas of its own
// skips the draw-order steps; optional settings are skipped when unset. Each drop runs the
// reaction again, changing the scene again.
#pragma once

#include <string>

#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

// Into a box: the item goes under `content`, glides to `startPos` (0.2 s), with `endPos` on to it
// while scaling to 1 (0.5 s), and is handed back with the box as its home; `displayItem` fades in
// and `hideItem` out (0.5 s), and `soundName` plays.
class Item2BoxAnim : public DragItemAnimLauncher {
  COMPONENT(Item2BoxAnim, DragItemAnimLauncher)
 public:
  static constexpr float kGlideTime = 0.2f, kSettleTime = 0.5f, kFadeTime = 0.5f;

  platform::Ref<platform::Transform> startPos;  // unset: the target itself
  platform::Ref<platform::Transform> endPos;
  platform::Ref<platform::Transform> content;  // unset: the target itself; the item's new home
  platform::Ref<platform::Transform> displayItem, hideItem;
  std::string soundName;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Awake() override;

 private:
  void Settle(platform::GameObject* item);
};

// A pour that changes a box's content: the item is held on top in `slot` (0.2 s), `moveItem`
// travels to `slotNew` (1 s), then fades out while `itemNew` fades in (0.25 s) with the
// small-success particles and sound; at 1.7 s the item is handed back and `finEvent` raised.
class ItemChangeBoxAnim : public DragItemAnimLauncher {
  COMPONENT(ItemChangeBoxAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSlideTime = 0.2f, kTravelTime = 1, kSwapTime = 0.25f, kEndAt = 1.7f;

  platform::Ref<platform::Transform> slot;  // unset: the target itself
  platform::Ref<platform::Transform> moveItem, moveItemShadow, slotNew;
  platform::Ref<platform::Transform> itemNew;  // transparent before the first frame

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// Something taken out of a box: the item is held on top in `slot` (0.2 s), `hideTran` fades out
// and `displayTran` in (1 s) while `liZi` plays ("缺失粒子" without one); at 1.2 s the particles
// stop and the small-success effect shows at `displayTran`; at 1.7 s hand-back and `finEvent`.
class ItemOutBoxAnim : public DragItemAnimLauncher {
  COMPONENT(ItemOutBoxAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSwapTime = 1;

  platform::Ref<platform::Transform> slot;  // unset: the target itself
  platform::Ref<platform::Transform> hideTran;
  platform::Ref<platform::Transform> displayTran;  // transparent before the first frame
  platform::Ref<platform::ParticleSystem> liZi;    // inactive before the first frame

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// A move to a new home: the item slides into `slot` and scales to 1 (0.2 s), then
// `itemMoveToEvent` is raised and the item handed back with the slot as its home.
class ItemMoveToNewPosAnim : public DragItemAnimLauncher {
  COMPONENT(ItemMoveToNewPosAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSlideTime = 0.2f;

  platform::Ref<platform::Transform> slot;    // unset: the target itself
  platform::Ref<platform::Transform> target;  // the last item received
  std::string soundName;
  platform::Event<> itemMoveToEvent;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  // The last item blocks the pointer again.
  void DragItemUnlock();

 protected:
  void Awake() override;
};

// Food fed to a mouth: into `slot` (0.2 s), `soundName` at 0.2 s, and at 1.2 s hidden and handed
// back (`FoodHide`, and `FoodMoveOut`, which would otherwise leave it frozen in the mouth), or
// handed back visible (`FoodBakcHome`). No `finEvent`.
class EatAnim : public DragItemAnimLauncher {
  COMPONENT(EatAnim, DragItemAnimLauncher)
 public:
  enum class EatAnimFinTypeEnum { FoodHide = 0, FoodMoveOut = 1, FoodBakcHome = 2 };
  static constexpr const char* kEatSound = "吃东西";
  static constexpr float kSlideTime = 0.2f, kEatTime = 1, kHideFadeTime = 0.5f;

  platform::Ref<platform::Transform> slot;  // unset: the target itself
  std::string soundName = kEatSound;
  EatAnimFinTypeEnum eatAnimFinType = EatAnimFinTypeEnum::FoodHide;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 private:
  void Finish(platform::GameObject* food);
};

// The item turns into the target: the target is transparent until a drop, which hides the item
// and shows the target with the small-success particles and sound (0.5 s fade). The item is handed
// back in the next frame, once the detector has counted the hit, so it finishes on its last
// target (or its detector re-arms).
class ItemDrag2DIsplay : public DragItemAnimLauncher {
  COMPONENT(ItemDrag2DIsplay, DragItemAnimLauncher)
 public:
  void AnimPlay(platform::GameObject* targetGO) override;

 protected:
  void Start() override;
};

}  // namespace game
