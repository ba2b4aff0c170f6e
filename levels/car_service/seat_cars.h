// Cars 1 and 2 of the car service level: their seats go away on the tow truck, the inside is
// cleaned, and after a picture transition a second cleaning, the door taken off with a pop-up,
// an iron plate cut along a dotted line and swept away. Car 1 (`Lv2Che2GameManager`) opens with
// two pop-ups and loads two seats; car 2 (`Lv2Che3GameManager`) opens with one pop-up, loads one
// seat, dusts before the first cleaning and ends with the headlight game.
//
//   car->tuoChe = truck;  car->cheZuo = seat;  ...   // the fields, set by the scene
//   manager->lv2Che2GameManager = car;               // kept and played for car index 1
//
// Car 1, times from each step's report (every step once per `Play`, as every car script):
//
//   Play               drive-in 2.5 s; `part2GO` off, `paoMian` fades in (0.5 s), `xieXiaBtn`
//   xieXiaGame ends    `xieXiaBtn2`
//   xieXiaGame2 ends   `XieXiaGamePart2`: the tray, the truck on the right; +0.5 s the call tool
//   tool delivered     `TuoCheArrived`: the truck drives in and parks (0.5 s); then `cheZuo`
//   cheZuo ends        `cheZuo2`
//   cheZuo2 ends       `XieXiaGameEnd`: "完成"; +1 s the truck leaves; +1.5 s `Game2`
//   Game2              the first cleaning; its end `Part1End`: `liZi`, small success; +0.8 s
//   Part2              the picture transition: +0.5 s part 2 shows; +1.5 s the second cleaning
//   its end            `xieXiaBtn3`; the door's pop-up; its end `XieXiaGame3End`: the door hides
//                      at order 88, "飞入", `QieGeGameStart`: the tray 2; +0.5 s the dotted line
//   line cut           `QieGeGameEnd` ("Game2End", at most once per 10 s): the sweep
//   sweep done         `TieBanOff`: the plate hides; +0.5 s `Finish`: "Lv3" 2 s later
//
// Car 2 differs: `xieXiaGame` ends in `XieXiaGamePart2`; `cheZuo` ends in `XieXiaGameEnd`, whose
// truck leaving (at 1 s) is followed 0.5 s later by the tray and 1 s later by the duster; every
// pick-up of the duster parks it under `qingJieJiSlot` (the tray hides), its finish puts it back
// in `jiMaoDanSlot` with its mark and 0.5 s later `Game2`; after the sweep the plate hides and
// 0.5 s later `dengPaoBtn` shows, which plays the headlight game; its end is `Finish`.
#pragma once

#include "levels/car_service/tow_truck.h"
#include "platform/core/component.h"

namespace game {

class ArrowOrbitBtn;
class DragItem;
class DrawDottedLine;

// What cars 1 and 2 share: the drive-in with the faded-in picture, the tow truck's arrival and
// the first seat, and everything from the first cleaning to the sweep over the plate.
class Lv2SeatCarScript : public Lv2TowCarScript {
  COMPONENT(Lv2SeatCarScript, Lv2TowCarScript)
 public:
  static constexpr float kPaoMianFade = 0.5f;     // the picture over the car, after the drive-in
  static constexpr float kPart2Delay = 0.8f;      // `Part1End` to `Part2`
  static constexpr float kLineDelay = 0.5f;       // the cutting tray to the dotted line
  static constexpr float kPlateDelay = 0.5f;      // the plate gone to the next step
  static constexpr float kGame2EndInterval = 10;  // "Game2End": one cut line per 10 s
  static constexpr const char* kDoorSound = "飞入";

  platform::Ref<ViewItemDisplay> gongJuView2;  // the cutting tray
  platform::Ref<platform::Transform> paoMian;  // a picture over the car, faded in
  platform::Ref<platform::Button> xieXiaBtn;
  platform::Ref<platform::Button> xieXiaBtn3;
  MiniGameRef xieXiaGame;          // the first removal pop-up
  MiniGameRef xieXiaGame3;         // the door's pop-up
  platform::Ref<DragItem> cheZuo;  // the (first) seat, dragged onto the truck
  MiniGameRef qingJieGame;         // the first cleaning (`QingJieGameCar1`)
  MiniGameRef qingJieGame2;        // the second cleaning (`QingJieGame2`)
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::ParticleSystem> shanLiangLiZiPart2;
  platform::Ref<platform::GameObject> part1GO;
  platform::Ref<platform::GameObject> part2GO;
  platform::Ref<ViewItemDisplay> cheMenView;    // the door
  platform::Ref<ViewItemDisplay> qieXiaTieBan;  // the plate that is cut off
  platform::Ref<DrawDottedLine> drawDottedLine;
  platform::Ref<ArrowOrbitBtn> arrowOrbitBtn;

  void Play() override;
  // The steps both cars share, in their order.
  void XieXiaGame();
  void XieXiaGamePart2();
  void TuoCheArrived();
  void Game2();
  void Part1End();
  void Part2();
  void ShowXieXiaBtn3();
  void XieXiaGame3();
  void XieXiaGame3End();
  void QieGeGameStart();
  void QieGeGameEnd();
  void TieBanOff();
  void Finish();

 protected:
  // The set-up both cars share; each car's `Start` calls it and adds its own.
  void PrepareShared();
  // 0.5 s after the plate has gone.
  virtual void AfterPlate() = 0;
};

// Car 1: two pop-ups open the car, two seats go on the truck.
class Lv2Che2GameManager : public Lv2SeatCarScript {
  COMPONENT(Lv2Che2GameManager, Lv2SeatCarScript)
 public:
  platform::Ref<platform::Button> xieXiaBtn2;
  MiniGameRef xieXiaGame2;
  platform::Ref<DragItem> cheZuo2;

  void ShowXieXiaBtn2();
  void XieXiaGame2();
  void CheZuo2();
  void XieXiaGameEnd();

 protected:
  void Start() override;
  void AfterPlate() override { Finish(); }
};

// Car 2: one pop-up, one seat, the duster, and the headlight game at the end.
class Lv2Che3GameManager : public Lv2SeatCarScript {
  COMPONENT(Lv2Che3GameManager, Lv2SeatCarScript)
 public:
  static constexpr float kDusterDelay = 0.5f;  // the tray to the duster
  static constexpr float kGame2Delay = 0.5f;   // the duster home to `Game2`

  platform::Ref<DragItem> jiMaoDan;                  // the duster
  platform::Ref<platform::Transform> jiMaoDanSlot;   // its place in the tray
  platform::Ref<platform::Transform> qingJieJiSlot;  // its parent while dragged
  platform::Ref<platform::Button> dengPaoBtn;
  MiniGameRef cheDengGame;  // the headlight game (`CheDengGame`)

  void XieXiaGameEnd();
  // Every pick-up of the duster.
  void JiMaoDanPickedUp();
  void JiMaoDanEnd();
  void DengPaoGame();

 protected:
  void Start() override;
  void AfterPlate() override;
};

}  // namespace game
