// The food truck level ("Lv3"): the last stage of a customer job. The served car
// (`TotalGameManager.carIndex`) is shown as a food truck; the player drags variants from the
// category menus onto its equipment slots (she_bei_display.h), the demand box marks what is met,
// and an end button delivers the truck: drive-in, check, coin payout, the customer walks off,
// the job is counted, then the till or back to the map.
//
//   Lv5GameManager   the level's steps (one per scene)
//   Lv5Class2Manager the fitting menus and the kept truck (one per scene; its own object carries
//                    the drag-item panel's `ViewItemDisplay`)
//   Lv5Class1Btn     a category button: opens the drag items named like its object
//   CheCtrl          one truck's slots; `GetResult()` is what the demand box compares
//   Lv5ItemChangeDisplay  a two-picture variant (only the first picture is ever shown)
//
// The delivery timeline from `Part1End()` (game time): the black transition darkens over 0.5 s
// (the delivery stage on, the box moved under `xuQiuSlot2`, its marks cleared), clears at 1 s and
// the truck drives in for 3 s ("开车"; every fitted variant's name is deleted from the stored
// settings, so a variant bought with coins serves one delivery); at 5 s the box checks the
// result, at 6.5 s the payout plays (stars x base / 100 coins, base 500, 700, 1000, 1500 by car).
// The payout's end runs `JiaoFu()`: the box hides, the hire of car 2 or 3 ends, the customer
// walks at +1 s, the job counts at +2 s (saved at once) and the exits show then, or 2 s after a
// level-up animation starts. The delivery and the payout run once per level run, whichever end
// button started them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "progression/customer/xu_qiu_kuang.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace game {

class DragItem;
class ImageChange3;
class JinBiJiaoFuAnim2;
class LevelUpAnim;
class Lv5PenSeGame;
class MyUIMoveAnim;
class SheBeiDisplay;
class ShouKuanGame;
class ViewItemDisplay;

// A fitted variant with two pictures: the first opaque and the second clear before the first
// frame; neither call changes anything.
class Lv5ItemChangeDisplay : public platform::Behaviour {
  COMPONENT(Lv5ItemChangeDisplay, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> display1;
  platform::Ref<platform::Transform> display2;

  void ShowDisplay1(float /*time*/) {}
  void ShowDisplay2(float /*time*/) {}

 protected:
  void Start() override;
};

// One truck. Each slot's children are its variants; the slot objects are named like the demand
// box's slot keys, the variants key + "_" + grade.
class CheCtrl : public platform::Behaviour {
  COMPONENT(CheCtrl, platform::Behaviour)
 public:
  // Slot name -> the name of its visible variant ("" for none), in slot order.
  using Result = std::vector<std::pair<std::string, std::string>>;

  platform::Ref<ImageChange3> yanSe;  // the colour canvas
  platform::Ref<platform::Transform> yanSeParent, lunTai, zhaoPai, dangBan, jinShuJuanLian,
      fanBuLian, yinLiaoJi, bingQiLinJi, kaoTai, jianGuo, jiangLiao;
  platform::Ref<platform::Transform> dianYuan;  // the shop assistant, shown at the till

  // The set slots in the order above. A slot's value is its first child that is active with no
  // canvas group or one above alpha 0.3; unset slots are left out.
  Result GetResult() const;
  // The default colour and tyres; sign, fender, shutter and curtain emptied. The food machines
  // stay as they are.
  void Clear();
  // The slots in result order (unset ones included, as none).
  std::vector<platform::Transform*> Slots() const;
};

// The result as the demand box reads it.
XuQiuResult ToXuQiuResult(const CheCtrl::Result& result);

class Lv5Class2Manager : public Singleton<Lv5Class2Manager> {
  COMPONENT(Lv5Class2Manager, Singleton<Lv5Class2Manager>)
 public:
  static constexpr float kFinishDelay = 0.5f;  // from the decoration finish to the delivery
  // Device categories every car offers, and the one car 1 adds.
  static constexpr std::string_view kCar0Devices[3] = {"yinliaoji", "kaotai", "tiebingjianguo"};
  static constexpr std::string_view kCar1Device = "bingqilinji";

  // One truck per car index 0 to 3; the served one is kept, the others destroyed.
  std::vector<platform::Ref<platform::Transform>> cheCtrlArray;
  platform::Ref<CheCtrl> cheCtrl;  // the kept truck's
  platform::Ref<ViewItemDisplay> class1View;
  platform::Ref<platform::GameObject> class1ItemPack;    // device category buttons
  platform::Ref<platform::GameObject> class1_2ItemPack;  // decoration category buttons
  platform::Ref<platform::Button> class1_2FinBtn;
  // One parent of drag items per category, named like the category and its slot.
  std::vector<platform::Ref<platform::Transform>> dragItemParentArray;
  platform::Ref<Lv5PenSeGame> penSeGame;
  platform::Ref<platform::Button> nextBtn;  // starts a first-time mini-game
  platform::Event<> nextBtnClickEvent;
  platform::Ref<platform::Button> clearBtn;
  platform::Ref<SheBeiDisplay> currentSheBei;  // the slot whose first fitting waits
  platform::Event<> finEvent;

  // The truck index kept: `carIndex` of the game state, 0 when that has no truck.
  int keptCar() const { return keptCar_; }

  // Exactly that category's drag items shown, the next button hidden, a waiting first fitting
  // dropped, the drag-item panel shown (once).
  void ChangeClass1(const std::string& typeName);
  // Every drag item under the category's parent, inactive ones included.
  std::vector<DragItem*> GetDragItems(std::string_view parentName) const;
  void ShowNextBtn();
  void SetCurrentSheBei(SheBeiDisplay* sheBeiDisplay);
  void NextBtnClick();
  void Play();
  void ShowClass12();
  void HideClass12();
  // The scene's menus shown or hidden, for the first-time games, which run outside the truck
  // level too: a scene without the manager has nothing to do and gets none made.
  static void ShowClass12InScene(bool shown);
  void Finish() { finEvent.Invoke(); }
  // Hooks the slots call after a fitting.
  void ChangeClass1ItemFin() {}
  void ChangeClass1_2ItemFin() {}
  // The clear button: the truck's decorations reset and the box scored again.
  void Clear();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void KeepTruck();
  void OfferDevices();
  void FinishDecoration();
  ViewItemDisplay* Panel();

  int keptCar_ = 0;
};

class Lv5Class1Btn : public platform::Behaviour {
  COMPONENT(Lv5Class1Btn, platform::Behaviour)
 public:
  void Click();

 protected:
  void Start() override;
};

class Lv5GameManager : public Singleton<Lv5GameManager> {
  COMPONENT(Lv5GameManager, Singleton<Lv5GameManager>)
 public:
  static constexpr float kMarkDelay = 0.1f;
  static constexpr float kDriveTime = 3;
  static constexpr float kCheckDelay = 4;      // from the drive's start
  static constexpr float kPayoutDelay = 1.5f;  // from the check
  static constexpr float kWalkDelay = 1;       // from the payout's end
  static constexpr float kCountDelay = 1;      // from the walk
  static constexpr float kLevelUpTime = 2;
  static constexpr int kStartScore = 20;
  static constexpr std::string_view kDriveSound = "开车";
  static constexpr std::string_view kWalkSound = "走路";

  platform::Ref<platform::Button> part1EndBtn;
  platform::Ref<platform::GameObject> lv5Pack;  // the delivery stage
  platform::Ref<platform::Transform> xuQiuSlot2;
  platform::Ref<XuQiuKuangCtrl> xuQiuKuangCtrl;
  platform::Ref<platform::Transform> posOutScreen, carPos, car, carSlot;
  platform::Ref<MyUIMoveAnim> guKeMove;
  platform::Ref<platform::Button> nextBtn, backBtn;  // each with a ViewItemDisplay
  platform::Ref<JinBiJiaoFuAnim2> jinBiJiaoFuAnim;
  platform::Ref<platform::GameObject> game6Pack;  // the till stage
  platform::Ref<ShouKuanGame> shouKuanGame;
  platform::Ref<platform::Transform> carGame6Slot;
  platform::Ref<LevelUpAnim> levelUpAnim;
  int lastScore = kStartScore;
  platform::Event<> finEvent;

  // Base coins of a full score, by car index.
  static int BaseOf(int carIndex);

  void Play();
  // 0.1 s later: the box marks the kept truck's result, the end button shows when all is met,
  // and the score is updated.
  void ShowRightMark();
  void UpdateScore();
  void Part1End();
  void Part2Standby();
  void Part2();
  void JiaoFu();
  void Game6Standby();
  void Game6();
  // The till's end: the victory view.
  void GameOver();
  void GameOver(int goldsSpend, int keRenNum);
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  CheCtrl* Truck() const;
  void MarkNow();
  void DarkPoint();
  void Check();
  void Pay();
  void Walk();
  void Count();

  XuQiuResult result_;
  CheCtrl::Result delivered_;
  bool delivering_ = false;  // Part1End ran in this level run
  bool paid_ = false;        // JiaoFu ran in this level run
};

}  // namespace game
