// The headlight repair: the lamp cover comes off after a first arrow sweep, the old bulb is taken
// out and the new one put in with two more sweeps, then the cover and new screws come back and the
// game ends. It is a screw panel game (part_pop_up.h): the panel, the tray, the truck's menus, the
// once-only end, the key F and `SetFinEvent` are the base's.
//
//   lamp->finEvent.AddListener(this, &Lv::LampFixed);
//   lamp->Play();   // the panel shows and the first sweep starts
//
// Timeline after `Play` (with `isLv5` everything waits 0.5 s for the menus to hide):
//   `leftMoveBtn` swept      -> `Part2`: "飞入", the cover hides; `btn1` 0.5 s later
//   `btn1` swept             -> "螺丝落下", the old bulb hides; the new one shows 1 s later and
//                               `btn2` starts 1 s after that
//   `btn2` swept             -> `ZhuangDengPao`: "螺丝落下"; 0.5 s later the new bulb's small
//                               success; 1 s later the second wrench instead of the first, the
//                               cover and the new screws; 0.5 s after that the end (`Finish`),
//                               and the second wrench is armed
//   `Finish`                 -> the panel hides and `finEvent` 0.2 s later, the menus 1 s after
//
// `Part2` runs once per `Play`, whichever way it is reached (the first sweep, or in type 1 the
// first wrench's finish 0.8 s later). In type 1 (`isType2` off) the chosen cover screws are the
// first wrench's targets; nothing arms that wrench.
#pragma once

#include "levels/repair/part_pop_up.h"

namespace game {

class ArrowOrbitBtn;

class CheDengGame : public ScrewPanelGame {
  COMPONENT(CheDengGame, ScrewPanelGame)
 public:
  static constexpr float kToPart2 = 0.8f;  // from the first wrench's finish (type 1)
  static constexpr float kToBtn1 = 0.5f;
  static constexpr float kBulbStep = 1;      // old bulb out, new bulb in, then `btn2`
  static constexpr float kToSparkle = 0.5f;  // from `ZhuangDengPao`
  static constexpr float kToCover = 1;       // from `ZhuangDengPao`
  static constexpr float kToFinish = 0.5f;   // from the cover
  static constexpr const char* kCoverSound = "飞入";
  static constexpr const char* kBulbSound = "螺丝落下";

  platform::Ref<ViewItemDisplay> gaiZi;               // the lamp cover
  platform::Ref<ArrowOrbitBtn> btn1, btn2;            // old bulb out; new bulb in
  platform::Ref<ViewItemDisplay> dengPao1, dengPao2;  // the old bulb, the new bulb
  platform::Ref<platform::Transform> dengPao2_child;  // not read
  platform::Ref<DragItem> banShou2;                   // the second wrench, off until the bulb is in
  platform::Ref<ViewItemDisplay> luoSiPack2;          // the new screws
  platform::Ref<ArrowOrbitBtn> leftMoveBtn;           // the first sweep: the cover comes off
  bool isType2 = true;                                // the cover's screws are only shown or hidden

  void Play();
  // Opens the cover and starts the bulb swap.
  void Part2();
  // Fits the new bulb.
  void ZhuangDengPao();
  void Finish() override;

 protected:
  void Start() override;

 private:
  // The old bulb out, the new one in, then the second sweep.
  void TakeOldBulbOut();
  bool part2Done_ = false;  // in this play
};

}  // namespace game
