/*
 * Lets the player choose a car, buy the use of one and go on to the next scene with it. A buy
 * button stores a purchase as a key in the preferences, and the car tile reads its permanent key
 * back to decide which of its buttons to show. The manager looks through the tiles each frame and
 * compares the selected car with the one the customer wants. It offers the next button only for a
 * match, and `Next` writes the choice into the shared game state before loading.
 */
#include "levels/car_service/car_choice.h"

#include <string>
#include <string_view>

#include "foundation/services/scene_loader.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/lists/group_btn.h"
#include "presentation/my_ugui.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(Lv1GouMaiBtn, METHOD(Purchase), METHOD(UpdateDisplay))
REGISTER_COMPONENT(Lv1CarItem, METHOD(UpdateDisplay))
REGISTER_COMPONENT(Lv1GameManager, METHOD(Next))

namespace {

namespace Log = platform::Log;

template <class T>
void SetShown(const platform::Ref<T>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// --- Lv1GouMaiBtn

void Lv1GouMaiBtn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &Lv1GouMaiBtn::Purchase);
  else
    Log::Warning("Lv1GouMaiBtn on '" + objectName() + "': no button, nothing to buy with");
  // A first display with whatever key is set by now; `Lv1CarItem::Start` refreshes the button
  // after giving it its key, so either may start first.
  UpdateDisplay();
}

void Lv1GouMaiBtn::SetPrice(int value) {
  price = value;
  if (priceTxt) priceTxt->SetText(std::to_string(value));
}

// Only the presence of the key counts; its value is not read.
bool Lv1GouMaiBtn::IsBought() const { return platform::Prefs::HasKey(key); }

void Lv1GouMaiBtn::UpdateDisplay() {
  const bool bought = IsBought();
  MyUGUI::Ray(transform(), !bought);
  SetShown(jiaGe, !bought);
  SetShown(yiGouMai, bought);
}

void Lv1GouMaiBtn::Purchase() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  // The price is checked before a dialog opens, so a player short of coins gets the notice
  // instead.
  if (!tgm->IsGoldCoinsEnough(price)) {
    tgm->GoldCoinsIsNotEnough();
    return;
  }
  if (isVideo) {
    BuyAlertView2* dialog = BuyAlertView2::Instance();
    dialog->SetPrice(price);
    // The two handlers differ only in payment: the first takes the coins, the second grants the
    // same purchase and leaves them alone.
    dialog->Show({this, [this] { Grant(true); }}, {this, [this] { Grant(false); }});
  } else {
    BuyAlertView* dialog = BuyAlertView::Instance();
    dialog->SetPrice(price);
    dialog->Show({this, [this] { Grant(true); }});
  }
}

void Lv1GouMaiBtn::Grant(bool pay) {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  if (pay) tgm->GoldReduce(price);
  // The key is written before the display is refreshed and the event raised, because
  // `UpdateDisplay` and the tile's listener both read it.
  platform::Prefs::SetInt(key, 1);
  UpdateDisplay();
  buyEvent.Invoke();
  // The key is on disk already; the coins paid must not wait for some later save.
  tgm->Save();
}

// --- Lv1CarItem

void Lv1CarItem::Start() {
  if (Lv1GouMaiBtn* hire = Btn1TimeBuy.get()) {
    hire->SetPrice(price);
    hire->key = key1Time();
    hire->UpdateDisplay();
  }
  if (Lv1GouMaiBtn* forever = BtnForever.get()) {
    forever->SetPrice(priceForever);
    forever->key = keyForever();
    // `Grant` has already written this same key when the event comes, so writing it again changes
    // nothing. The refresh then swaps the two paid buttons for the free one.
    forever->buyEvent.AddListener(this, [this] {
      platform::Prefs::SetInt(keyForever(), 1);
      UpdateDisplay();
    });
    forever->UpdateDisplay();
  }
  UpdateDisplay();
}

bool Lv1CarItem::ChoiceSelected(const platform::Ref<platform::Button>& choice) const {
  if (!choice) return false;
  if (auto* group = choice->GetComponent<GroupBtn>()) return group->isSelected;
  // The manager asks about the selection each frame, so the flag keeps the warning to one per
  // tile.
  if (!loggedNoGroup_) {
    loggedNoGroup_ = true;
    Log::Warning("Lv1CarItem on '" + objectName() + "': the choice '" + choice->objectName() +
                 "' has no GroupBtn and counts as not selected");
  }
  return false;
}

bool Lv1CarItem::isSelected() const { return ChoiceSelected(Btn1Time) || ChoiceSelected(BtnFree); }

void Lv1CarItem::UpdateDisplay() {
  // The key can only turn `isFree` on; a tile set free in the scene stays free without it.
  if (platform::Prefs::HasKey(keyForever())) isFree = true;
  const TotalGameManager* tgm = TotalGameManager::Instance();
  const int level = tgm ? tgm->level() : 0;
  // Reaching the level is enough: with `UnlockLevel` 3 the tile is locked at level 2 and open at
  // 3. Without a game manager the level counts as 0.
  const bool locked = level < UnlockLevel;
  SetShown(lockImg, locked);
  SetShown(BtnFree, !locked && isFree);
  SetShown(Btn1Time, !locked && !isFree);
  SetShown(BtnForever, !locked && !isFree);
}

// --- Lv1GameManager

void Lv1GameManager::Start() {
  if (nextBtn) nextBtn->onClick.AddListener(this, &Lv1GameManager::Next);
  // -1 stands for no car, so the first selection is seen as a change in `Update`.
  carIndex = -1;
}

int Lv1GameManager::SelectedCar() const {
  // If several tiles are selected, the first in list order wins.
  for (const auto& tile : lv1CarItems)
    if (tile && tile->isSelected()) return tile->carIndex;
  return -1;
}

void Lv1GameManager::Update() {
  const TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) {
    if (!loggedNoState_) TotalGameManager::InstanceFor(*this, "the choice");
    loggedNoState_ = true;
    return;
  }
  const int index = SelectedCar();
  // Must come before the return below: at the start both indexes are -1, and the button would
  // otherwise stay visible with nothing chosen.
  if (index < 0) SetShown(nextBtn, false);
  // The customer's box is touched only when the choice changes. If car 2 is wanted, picking 1
  // gives no stars and no button; switching to 2 gives the stars, the mark and the button once.
  if (index == carIndex) return;
  carIndex = index;
  const bool wanted = index == tgm->carIndex_need;
  XuQiuKuangCtrl* box = XuQiuKuangCtrl::Instance();
  box->SetStarCount(wanted ? kWantedStars : 0, true);
  box->ShowRightMark_Car(wanted);
  SetShown(nextBtn, wanted);
}

void Lv1GameManager::Next() {
  // Without a game manager the choice is not stored, but the scene still loads.
  if (TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "storing the car"))
    tgm->carIndex = carIndex;
  MySceneLoader::LoadScene("Lv2");
}

}  // namespace game
