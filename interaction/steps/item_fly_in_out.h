// The fly-in item: a tool or prop that flies into the scene, is brought to a waiting place by the
// child, goes to its place of use (after a tap, or by itself), plays its own action there and
// flies out. The component's own object is the visible group, shown and hidden through its
// canvas group; `mainItemSlot` is the holder that flies, with `mainItem` inside it.
//
//   auto* fly = panel->AddComponent<ItemFlyInOut>();
//   fly->mainItem = wrench;                 // answers "Play" (its own action)
//   fly->mainItemSlot = holder;
//   fly->startPos = offScreen; fly->inPos = entry; fly->standByPos = tray;
//   fly->usePos = engine;                   // optional: the holder moves under it to play
//   fly->isUseDragItem = true;              // a one-time drag item; false: a pointer-following
//   tool fly->finEvent.AddListener(this, &Level::ToolDone); fly->Play();
//
// Hidden -> flying in (0.5 s) -> waiting for the delivery (the guide's hand on the item until the
// first press) -> to the stand-by place (0.5 s) -> a tap, or 0.5 s with `ItemAutoPlay` -> to the
// place of use (0.5 s) -> playing for `PlayingTime` (negative: for good) -> flying out -> hidden
// and finished. The named steps run by name ("GuideShow", "StandBy", "Click", "MainItemPlay",
// "MoveOutScreen"), so they are dropped with the component.
//
// A one-time drag item added here, or found without a place, is given the stand-by place as its
// target: otherwise its detector would have nothing to reach and the step could never go on.
#pragma once

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class CanvasGroup;
}  // namespace platform

namespace game {

class ItemFlyInOut : public platform::Behaviour {
  COMPONENT(ItemFlyInOut, platform::Behaviour)
 public:
  static constexpr float kMoveTime = 0.5f;     // fly-in, stand-by, to use, the exit turn
  static constexpr float kOutMoveTime = 0.2f;  // the exit slide
  static constexpr float kStepDelay = 0.5f;    // before the hint, the drag's start, the auto tap
  static constexpr const char* kInSound = "物品入场";
  static constexpr const char* kOutSound = "物品离场";

  platform::Ref<platform::GameObject> mainItem;
  platform::Ref<platform::GameObject> mainItemSlot;
  platform::Ref<platform::GameObject> startPos;
  platform::Ref<platform::GameObject> inPos;
  platform::Ref<platform::GameObject> standByPos;
  platform::Ref<platform::GameObject> usePos;  // optional
  platform::Ref<platform::GameObject> outPos;  // optional
  bool isUseDragItem = false;
  bool ItemAutoPlay = true;
  float PlayingTime = 5;
  MyMessage finishMessage;
  platform::Event<> finEvent;

  void Play() { FlyIn(); }
  void FlyIn();
  void GuideShow();
  void GuideHide();
  void StandBy();
  void Click();
  void MainItemPlay();
  void MoveOutScreen();
  void Finish();

 protected:
  void Start() override;

 private:
  platform::CanvasGroup* Group();
  void Show(bool shown);
  void ArmDragItem();
  void ArmTool();
};

}  // namespace game
