// The tow truck of the car service level: it is called with a tool dragged from the tray, drives
// in from the right to its parking place, is loaded with what the car gives away, and leaves to
// the left. `TuoCheCtrl` on the truck only gives those moves their sounds; the scripts that call
// the truck (`Lv2TowCarScript`) move it themselves.
//
//   // at set-up: the delivered call tool brings the truck; parked, it offers the seat
//   ListenToCallTool([this] { TowTruckIn([this] { PlayGame(cheZuo.get(), "cheZuo"); }); });
//   CallTowTruck();                        // the tray; 0.5 s later the call tool is armed
//   TowTruckLoaded([this] { Game2(); });   // "完成"; +1 s it leaves; +1.5 s the next step
//
// The truck moves only along x in world units (0.5 s each way), so it keeps its height on the
// road whatever the places' heights. Its moves belong to the script: they stop when the script
// is destroyed, and a move started while another runs replaces it.
#pragma once

#include <functional>

#include "levels/car_service/car_service.h"
#include "platform/core/component.h"

namespace game {

class DragItemTrigger1Time;
class ViewItemDisplay;

class TuoCheCtrl : public platform::Behaviour {
  COMPONENT(TuoCheCtrl, platform::Behaviour)
 public:
  static constexpr const char* kMoveSound = "推车";
  static constexpr const char* kLoadedSound = "完成";

  // At the start of a move in.
  void MoveIn();
  // At the start of a move out.
  void MoveOut();
  // When the loading is done.
  void WanCheng();
};

// A car script that calls the tow truck: the tray with the call tool, the truck and its three
// places.
class Lv2TowCarScript : public Lv2CarScript {
  COMPONENT(Lv2TowCarScript, Lv2CarScript)
 public:
  static constexpr float kCallDelay = 0.5f;   // the tray shown to the call tool armed
  static constexpr float kDriveTime = 0.5f;   // each move of the truck
  static constexpr float kParkDelay = 0.5f;   // the move in started to the first load offered
  static constexpr float kLeaveDelay = 1;     // the loading done to the move out
  static constexpr float kAfterLeave = 0.5f;  // the move out started to the next step

  platform::Ref<ViewItemDisplay> gongJuView;           // the tray of the call tool
  platform::Ref<DragItemTrigger1Time> tuoCheDragItem;  // the call tool (a `DragItem` beside it)
  platform::Ref<platform::Transform> tuoChe;           // the truck, carrying `TuoCheCtrl`
  platform::Ref<platform::Transform> tuoChePos;        // where it parks
  platform::Ref<platform::Transform> tuoCheRightPos;   // where it comes from
  platform::Ref<platform::Transform> tuoCheLeftPos;    // where it leaves to

 protected:
  void OnDestroy() override;

  // Set-up (once): the call tool reaching its target runs `arrived`; the tool's drag item
  // finishing shows its mark.
  void ListenToCallTool(std::function<void()> arrived);
  // The tray shown, the truck put at `tuoCheRightPos`; 0.5 s later the call tool armed.
  void CallTowTruck();
  // The tray hidden, the truck switched on and driven to `tuoChePos` with `MoveIn`; `parked`
  // 0.5 s later.
  void TowTruckIn(std::function<void()> parked);
  // `WanCheng`; 1 s later the truck drives to `tuoCheLeftPos` with `MoveOut`; `gone` 0.5 s after
  // that.
  void TowTruckLoaded(std::function<void()> gone);

  // The truck put at `place` at once (either missing: logged).
  void PlaceTruck(const platform::Ref<platform::Transform>& place);
  // The truck driven along x to `place` in 0.5 s (either missing: logged).
  void DriveTruck(const platform::Ref<platform::Transform>& place);
  // The truck's sounds (none without a `TuoCheCtrl` on it: logged).
  TuoCheCtrl* Truck() const;
};

}  // namespace game
