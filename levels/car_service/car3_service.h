// Car 3 of the car service level (`Lv2Che4GameManager`), the longest script: the tow truck takes
// three boxes away, a screw pop-up frees a part that a clamp lifts onto the truck, a duster, a
// foam machine and a water sprayer clean the car (the shared bar shows the share of foam patches),
// then behind a black transition the body game, an engine button, the hood game and the engine
// game; the engine game's finish shakes the car for good and loads "Lv3".
//
//   car->xiangZi0 = box0;  car->part2Game = body;  ...   // the fields, set by the scene
//   manager->lv2Che4GameManager = car;                   // kept and played for car index 3
//
// Times from each step's report (every step once per `Play`, as every car script):
//
//   Play               drive-in 2.5 s; +0.5 s `biaoMian` fades out (0.5 s, no more input);
//                      +0.5 s `Game1Standby`: the tray; +0.5 s the call tool is armed
//   tool delivered     `Game1`: the truck drives in; +0.5 s `xiangZi0`, then 1 and 2 in turn
//   xiangZi2 ends      `Game1End`: "完成"; +1 s the truck leaves; +1.5 s `luoSiBtn1`
//   its click          the pop-up `tanKuang1`; its end `Game2Part2`: the boxes off the truck,
//                      the truck in again; +0.5 s the clamp `jiaZiDragItem`
//   clamp ends         the truck leaves (no sound) and `Game3`: the tray; +0.5 s the duster
//   duster ends        `QingJieGameStart`: bar 0, `qingJieGame` plays, patches count shown
//   machine ends       `PenShuiGameStart`: bar 0, the sprayer plays, patches count cleared
//   sprayer ends       `shanLianLiZi`, small success; +2 s `Part2GameStart`: the black
//                      transition (its dark point: tray off at once, tyre off, outside on),
//                      then the body game `part2Game`
//   body game ends     `Part2End`: `yinQingBtn`; its click `Part3`: the hood game, which hands
//                      over to the engine game
//   engine game ends   `Finish`: endless shake, `endLiZi`, `finEvent`; +2 s "Lv3" (no sound)
//
// The duster, the machine and the sprayer are parked under `qingJieJiSlot2` (home zero) at every
// pick-up, the tray hidden when showing, the bar shown for the machine and the sprayer; at their
// finish what the step starts runs at once and 0.5 s later the tool goes back to its tray place.
#pragma once

#include "levels/car_service/tow_truck.h"
#include "platform/core/component.h"

namespace platform {
class Button;
class ParticleSystem;
}  // namespace platform

namespace game {

class DragItem;

class Lv2Che4GameManager : public Lv2TowCarScript {
  COMPONENT(Lv2Che4GameManager, Lv2TowCarScript)
 public:
  static constexpr float kCoverDelay = 0.5f;     // the still picture to the cover's fade
  static constexpr float kCoverFade = 0.5f;      // the cover's fade; then `Game1Standby`
  static constexpr float kClampDelay = 0.5f;     // the truck's second visit to the clamp
  static constexpr float kDusterDelay = 0.5f;    // the tray to the duster
  static constexpr float kToolHomeDelay = 0.5f;  // a tool's finish to its tray place
  static constexpr float kPart2Delay = 2;        // the sprayer's finish to `Part2GameStart`
  static constexpr float kBarTime = 0.2f;        // the bar's move per counted patch

  platform::Ref<platform::Transform> biaoMian;        // the cover over the car
  platform::Ref<platform::Transform> tuoCheContent1;  // the boxes shown on the truck
  platform::Ref<DragItem> xiangZi0, xiangZi1, xiangZi2;
  platform::Ref<platform::Button> luoSiBtn1;
  MiniGameRef tanKuang1;  // the screw pop-up (`Lv2CheXing4TanKuang1`)
  platform::Ref<DragItem> jiaZiDragItem;
  platform::Ref<DragItem> jiMaoDan;                   // the duster
  platform::Ref<platform::Transform> jiMaoDanSlot;    // its tray place
  MiniGameRef qingJieGame;                            // the wash (`QingJieGame`)
  platform::Ref<DragItem> qingJieJiDragItem;          // its foam machine
  platform::Ref<DragItem> penShuiDragItem;            // the water sprayer (the wash's gun)
  platform::Ref<platform::Transform> qingJieJiSlot1;  // the machine's tray place
  platform::Ref<platform::Transform> qingJieJiSlot2;  // every tool's parent while held
  platform::Ref<platform::Transform> penShuiSlot1;    // the sprayer's tray place
  platform::Ref<platform::Transform> paoPaoPack;      // its children are the foam patches
  platform::Ref<platform::ParticleSystem> shanLianLiZi;
  platform::Ref<platform::ParticleSystem> endLiZi;
  platform::Ref<platform::GameObject> cheNei;        // the inside view
  platform::Ref<platform::GameObject> cheWai;        // the outside view
  platform::Ref<platform::GameObject> cheNeiLunTai;  // the tyre of the inside view
  MiniGameRef part2Game;                             // the body game (`Lv4CheXing4Game`)
  platform::Ref<platform::Button> yinQingBtn;
  MiniGameRef cheGaiGame;   // the hood game; unset: the scene's `Lv4CheGaiGame`
  MiniGameRef yinQingGame;  // the engine game, started by the hood's end; unset: `Lv4YinQingGame`

  void Play() override;
  // The steps, in their order.
  void Game1Standby();
  void Game1();
  void Game1End();
  void TanKuang1();
  void Game2Part2();
  void JiaZiEnd();
  void Game3();
  void JiMaoDanEnd();
  void QingJieGameStart();
  void JinDuTiaoUpdate1();
  void QingJieJiEnd();
  void PenShuiGameStart();
  void JinDuTiaoUpdate2();
  void PenShuiEnd();
  void Part2GameStart();
  void Part2End();
  void Part3();
  void Finish();
  // Kept for scene authors; nothing in the chain calls them.
  void Game2();
  void Game2End() { Game3(); }
  void Test();

 protected:
  void Start() override;

 private:
  void ChainBox(const platform::Ref<DragItem>& box, const char* step,
                const platform::Ref<DragItem>& next);
  // Every pick-up of a tray tool: parked under `qingJieJiSlot2`, the tray hidden, the bar shown.
  void ToolPickedUp(const platform::Ref<DragItem>& tool, bool withBar);
  // `tool` under `slot` with home and place zero, 0.5 s from now.
  void ToolHomeLater(const platform::Ref<DragItem>& tool,
                     const platform::Ref<platform::Transform>& slot);
  // Every patch: `foaming` mode and `counter` as the only listener of its finish.
  void PatchMode(bool foaming, void (Lv2Che4GameManager::*counter)());
  // The share of patches whose `isDisplay` is `shown` (0 without patches), over 0.2 s.
  void CountPatches(bool shown) const;
  void BarShow(bool show) const;
  void BarToZero() const;
};

}  // namespace game
