/*
 * Moves the tow truck through one visit and times the steps around it. ListenToCallTool hooks the
 * call tool, CallTowTruck puts the truck at its starting place and arms that tool, and its
 * delivery runs the caller's function, which can bring the truck in with TowTruckIn;
 * TowTruckLoaded then sends it off. The steps hand on through callbacks run after fixed delays,
 * not at the end of a tween, so those delays and the drive time have to be kept in step.
 */
#include "levels/car_service/tow_truck.h"

#include <utility>

#include "foundation/services/sounds.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(TuoCheCtrl, METHOD(MoveIn), METHOD(MoveOut), METHOD(WanCheng))
REGISTER_COMPONENT(Lv2TowCarScript)

// ----------------------------------------------------------------------------------- TuoCheCtrl

void TuoCheCtrl::MoveIn() { MyPlaySound::Play(kMoveSound); }

void TuoCheCtrl::MoveOut() { MyPlaySound::Play(kMoveSound); }

void TuoCheCtrl::WanCheng() { MyPlaySound::Play(kLoadedSound); }

// ------------------------------------------------------------------------------ Lv2TowCarScript

void Lv2TowCarScript::OnDestroy() {
  // The truck may outlive the script (it need not sit under it); its move must not.
  if (tuoChe) platform::Tweens::Kill(tuoChe.get());
}

void Lv2TowCarScript::ListenToCallTool(std::function<void()> arrived) {
  if (!tuoCheDragItem) return Missing("tuoCheDragItem");
  tuoCheDragItem->triggerEvent.AddListener(this, std::move(arrived));
  if (DragItem* item = tuoCheDragItem->dragItem())
    item->finEvent.AddListener(this, [this] {
      // The tool is looked up again when the event fires, so no pointer from set-up is kept.
      if (tuoCheDragItem)
        if (DragItem* tool = tuoCheDragItem->dragItem()) tool->ShowMarkImmediate();
    });
  else
    Missing("drag item of tuoCheDragItem");
}

void Lv2TowCarScript::CallTowTruck() {
  ShowView(gongJuView, true);
  PlaceTruck(tuoCheRightPos);
  Later(kCallDelay, [this] {
    if (tuoCheDragItem)
      tuoCheDragItem->Play();
    else
      Missing("tuoCheDragItem");
  });
}

void Lv2TowCarScript::TowTruckIn(std::function<void()> parked) {
  ShowView(gongJuView, false);
  if (tuoChe) tuoChe->gameObject()->SetActive(true);
  DriveTruck(tuoChePos);
  if (TuoCheCtrl* truck = Truck()) truck->MoveIn();
  // The wait counts from the start of the drive and equals kDriveTime, 0.5 s for both, so the load
  // is offered as the truck stops. Lengthen one and the other must follow.
  Later(kParkDelay, std::move(parked));
}

void Lv2TowCarScript::TowTruckLoaded(std::function<void()> gone) {
  if (TuoCheCtrl* truck = Truck()) truck->WanCheng();
  Later(kLeaveDelay, [this, gone = std::move(gone)] {
    DriveTruck(tuoCheLeftPos);
    if (TuoCheCtrl* truck = Truck()) truck->MoveOut();
    Later(kAfterLeave, gone);
  });
}

void Lv2TowCarScript::PlaceTruck(const platform::Ref<platform::Transform>& place) {
  if (!tuoChe) return Missing("tuoChe");
  if (!place) return Missing("place of the tow truck");
  // A drive still running would go on writing x after the truck is put here, so it is ended first.
  platform::Tweens::Kill(tuoChe.get());
  tuoChe->SetPosition(place->position());
}

void Lv2TowCarScript::DriveTruck(const platform::Ref<platform::Transform>& place) {
  if (!tuoChe) return Missing("tuoChe");
  if (!place) return Missing("place of the tow truck");
  platform::Tweens::Kill(tuoChe.get());
  platform::Tweens::MoveX(tuoChe.get(), place->position().x, kDriveTime);
}

TuoCheCtrl* Lv2TowCarScript::Truck() const {
  auto* truck = tuoChe ? tuoChe->gameObject()->GetComponent<TuoCheCtrl>() : nullptr;
  if (!truck) Missing("TuoCheCtrl on tuoChe");
  return truck;
}

}  // namespace game
