// The car choice level ("Lv1"): the first step of a customer job. The player picks one of the
// car tiles; a tile is locked below its player level, free, bought for ever, or hired for this
// job only. Choosing scores the demand box (5 stars for the wanted car, 0 otherwise) and marks its
// car line; the next button shows only while the wanted car is chosen and takes the choice on to
// "Lv2" through `TotalGameManager.carIndex`.
//
//   auto* tile = go->AddComponent<Lv1CarItem>();
//   tile->key = "car1"; tile->price = 300; tile->priceForever = 3000; tile->UnlockLevel = 0;
//   tile->Btn1Time = hireChoice; tile->BtnFree = freeChoice;      // buttons with a GroupBtn
//   tile->Btn1TimeBuy = hireBuy; tile->BtnForever = foreverBuy;   // with a Lv1GouMaiBtn
//   manager->lv1CarItems.emplace_back(tile);
//
// Stored settings (int 1, only their presence is read): the tile key + "1Time" (hired) and +
// "Forever" (bought). A purchase stores its key at once and saves the game state right after, so
// the coins paid and the car bought are always on disk together.
//
// The hire buy button lies over the hire choice: while the hire is unpaid its canvas group blocks
// presses, so a tap buys; once paid, presses pass through it to the choice below.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace game {

class TotalGameManager;

// A buy button (hire or for ever) of a tile; its own object carries the button it answers.
class Lv1GouMaiBtn : public platform::Behaviour {
  COMPONENT(Lv1GouMaiBtn, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> jiaGe;     // the price tag, shown while not bought
  platform::Ref<platform::Transform> yiGouMai;  // the bought mark
  std::string key;                              // the stored key it grants
  int price = 0;
  platform::Ref<platform::Text> priceTxt;
  bool isVideo = true;         // the dialog also offers a rewarded video
  platform::Event<> buyEvent;  // after every purchase, paid or watched

  // Stores the price and writes it in decimal to `priceTxt`.
  void SetPrice(int value);
  // Bought (the key is stored): no blocking, the bought mark; else blocking and the price tag.
  void UpdateDisplay();
  bool IsBought() const;
  // The button's action: the coin check first (also when a video would be offered), then the
  // dialog. Without a game state it logs and does nothing.
  void Purchase();

 protected:
  void Start() override;

 private:
  // What the dialog's confirm (`pay`) or finished video runs.
  void Grant(bool pay);
};

// One car tile.
class Lv1CarItem : public platform::Behaviour {
  COMPONENT(Lv1CarItem, platform::Behaviour)
 public:
  int carIndex = 0;  // 0 to 3
  bool isFree = false;
  platform::Ref<platform::Button> Btn1Time;  // the hire choice (with a GroupBtn)
  platform::Ref<platform::Button> BtnFree;   // the owned or free choice (with a GroupBtn)
  platform::Ref<Lv1GouMaiBtn> Btn1TimeBuy;   // pays the hire, over the hire choice
  platform::Ref<Lv1GouMaiBtn> BtnForever;    // buys the car for ever
  std::string key;
  int price = 0;
  int priceForever = 0;
  int UnlockLevel = 0;
  platform::Ref<platform::Transform> lockImg;

  std::string key1Time() const { return key + "1Time"; }
  std::string keyForever() const { return key + "Forever"; }
  // The hire choice is selected, or else the free one. A choice without a `GroupBtn` counts as
  // not selected (logged once per tile).
  bool isSelected() const;

  // Free once bought for ever; below its level only the lock shows, else the free choice alone
  // (free) or the hire choice and the buy-for-ever button. The hire buy button is never touched.
  // Without a game state the level counts as 0.
  void UpdateDisplay();

 protected:
  void Start() override;

 private:
  bool ChoiceSelected(const platform::Ref<platform::Button>& choice) const;
  mutable bool loggedNoGroup_ = false;
};

// The level: watches the tiles every frame and scores the demand box on each new choice.
class Lv1GameManager : public platform::Behaviour {
  COMPONENT(Lv1GameManager, platform::Behaviour)
 public:
  static constexpr int kWantedStars = 5;

  std::vector<platform::Ref<Lv1CarItem>> lv1CarItems;  // tested in this order
  platform::Ref<platform::Button> nextBtn;
  int carIndex = -1;  // the choice last acted on

  // The car of the first selected tile, -1 for none.
  int SelectedCar() const;
  // The next button's action: the choice into the game state, then "Lv2".
  void Next();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool loggedNoState_ = false;
};

}  // namespace game
