// The garage decoration shop of the hub's decoration mode: one entry per choice of a decoration
// group (`ZhuangShiBuyItem`), the data on a choice's picture (`ZhuangShiItemInfo`) and a sub-panel
// that replaces the decoration panel for a while (`ZhuangShiCtrl`).
//
//   entry->display = picture->transform();   // carries the ZhuangShiItemInfo: key, group, price
//   entry->displaySlot = slot;                // where the picture goes
//   entry->buyBtn = buy; entry->rewardBtn = video; entry->selectBtn = select;   // with a GroupBtn
//
// A choice is free (price 0 or less), or unlocked for good under its item name + "buy" (the
// central game state's unlock keys, saved with the coins), bought with coins through
// `BuyAlertView` or, when it is a reward choice, for a watched rewarded video. Buying does not
// select: the player taps the choice, which changes the garage and stores it
// (`MapBGDisplayCtrl::ChangeDisplay`).
//
// Which buttons show:
//   free or unlocked      select only
//   locked reward choice  reward only while a video can be offered (not `IsHideReward`, or one
//                         stands by), else select only: free to take while no video can come
//   locked coin choice    buy only
// A reward choice decides again on every `RewardBtnEvent` "RefreshAll" while it is enabled.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace game {

struct RewardBtnEvent;
class ViewItemDisplay;

// The data of one choice, on its picture.
class ZhuangShiItemInfo : public platform::Behaviour {
  COMPONENT(ZhuangShiItemInfo, platform::Behaviour)
 public:
  std::string key;      // the item name: the garage child it selects
  std::string groupId;  // the decoration group
  int price = 0;        // coins; 0 or less: free
  bool isRewrad = false;
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

class ZhuangShiBuyItem : public platform::Behaviour {
  COMPONENT(ZhuangShiBuyItem, platform::Behaviour)
 public:
  static constexpr float kBoughtDelay = 0.2f;
  static constexpr const char* kBoughtSound = "完成";

  std::string itemName;  // the garage child it selects
  std::string typeName;  // the decoration group
  int price = 0;
  platform::Ref<platform::Text> priceTxt;
  platform::Ref<platform::Button> rewardBtn;
  platform::Ref<platform::Button> buyBtn;
  platform::Ref<platform::Button> selectBtn;  // carries a GroupBtn
  bool isReward = false;
  platform::Ref<platform::Transform> displaySlot;
  platform::Ref<platform::Transform> display;  // the picture, with its ZhuangShiItemInfo

  std::string UnlockKey() const { return itemName + "buy"; }
  // The unlock key is stored (false without a game state).
  bool IsUnlocked() const;

  void UpdateDisplay();
  // Reward choices only: the reward button while a video can be offered, else the select button.
  void Refresh();
  // The coin check, then the dialog; its confirm takes the coins and stores the unlock (one
  // save), and 0.2 s later the entry celebrates and shows its select button.
  void BuyBtnClick();
  void RewardVideoFinish();
  void SelectBtnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnRewardBtnEvent(const RewardBtnEvent& e);
  void Bought();
  void ReadInfo();
  void MarkStoredChoice();
};

// A sub-panel of the decoration panel, shown by its own `ViewItemDisplay`: `showBtn` hides the
// panel's elements and shows this one 0.5 s later; `hideBtn` ("收起") hides it and brings the
// elements back 0.5 s later.
class ZhuangShiCtrl : public platform::Behaviour {
  COMPONENT(ZhuangShiCtrl, platform::Behaviour)
 public:
  static constexpr float kSwitchDelay = 0.5f;

  platform::Ref<platform::Button> showBtn;
  platform::Ref<platform::Button> hideBtn;

  void Show();
  void Hide();

 protected:
  void Start() override;

 private:
  ViewItemDisplay* View();
};

}  // namespace game
