/*
 * Sells a suit piece by piece and sorts dress-up buttons into open and locked areas.
 * `SuitPackCtrl` builds an entry per picture; a tap travels from `SuitItem` to the panel, through
 * the purchase dialog to `Buy`, which pays, stores the key, refreshes the entry and later runs the
 * completion check. Ownership lives in `TotalGameManager`, and the entries' `isUnlock` is a copy
 * that `UpdateDisplay` must refresh before `Check` reads it. The lock components share only the
 * helpers below: each applies its own rule and reparents buttons, and just the key-based one moves
 * them back.
 */
#include "dressup/suits.h"

#include <string>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "foundation/data/player_save_data.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_shop.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(SuitPackCtrl, METHOD(OnClick), METHOD(Show), METHOD(Check), METHOD(CollectBonus),
                   METHOD(GoldReduce), METHOD(Finish), METHOD(FirstShow), METHOD(Test),
                   METHOD(Test2))
REGISTER_COMPONENT(SuitItem, METHOD(Display), METHOD(Unlock), METHOD(OnClick), METHOD(Test))
REGISTER_COMPONENT(PutTogetherSuitCtrl)
REGISTER_COMPONENT(DressUpItemLockCtrl)
REGISTER_COMPONENT(DressUpItemLockCtrl2, METHOD(UpdateDisplay), METHOD(TiShiStandby),
                   METHOD(ShowTiShi))
REGISTER_COMPONENT(DressUpItemLockCtrl3, METHOD(UpdateDisplay))
REGISTER_COMPONENT(DressUpItemLockCtrl4, METHOD(UpdateDisplay))

namespace {
namespace Log = platform::Log;
using platform::Transform;

// The item buttons of `system` of type `typeName`, in list order.
template <class Fn>
void ForEachButtonOf(const DressUpSystemCreate3* system, std::string_view typeName, Fn&& fn) {
  if (!system) return;
  // The walk follows the data list, not the hierarchy, so a callback may reparent the button it is
  // given.
  for (const auto& item : system->class2DataList)
    if (item && item->typeName == typeName) fn(*item);
}

void MoveUnder(Transform* what, Transform* where) {
  // With either end missing the button stays where it is, so an unset lock area leaves everything
  // open.
  if (what && where) TransformTools::SetParent(what, where);
}
}  // namespace

// --- SuitPackCtrl

void SuitPackCtrl::Start() {
  // Moved before the pieces are collected, so a result picture kept under `imageParent` is not
  // taken for a piece.
  if (jieGuoImage && jieGuoSlot)
    TransformTools::SetParent(jieGuoImage->transform(), jieGuoSlot.get());
  // Must come before `Show`, which moves the pictures out of `imageParent` into the entries.
  if (imageArray.empty() && imageParent)
    for (Transform* child : imageParent->children()) imageArray.emplace_back(child);
  Show();
  if (unlockBtn) unlockBtn->onClick.AddListener(this, [this] { ShowPieces(true); });
  if (hideBtn) hideBtn->onClick.AddListener(this, [this] { ShowPieces(false); });
  // No animation here: these pieces were bought earlier, and the burst is kept for a fresh
  // purchase.
  for (int k = 0; k < static_cast<int>(suitItemArray.size()); ++k) UpdateDisplay(k, false);
  if (platform::Button* bonus = goldsBtn.get()) {
    bonus->onClick.AddListener(this, &SuitPackCtrl::CollectBonus);
    // Hidden before the check below, which may switch it on again; the other order would hide a
    // bonus that is due.
    bonus->gameObject()->SetActive(false);
  }
  Check(false);
}

void SuitPackCtrl::ShowPieces(bool shown) {
  if (unlockBtn) unlockBtn->gameObject()->SetActive(!shown);
  // The close button slides through its own view, while the open button is simply switched on or
  // off.
  ViewItemDisplay* hideView = hideBtn ? hideBtn->GetComponent<ViewItemDisplay>() : nullptr;
  for (ViewItemDisplay* view : {bottomView.get(), hideView}) {
    if (!view) continue;
    if (shown)
      view->Show();
    else
      view->Hide();
  }
}

const DressUpDataItem* SuitPackCtrl::Piece(int index) const {
  // Covers a bad index and an empty picture slot, so `GetKey` and `GetPrice` can be called with
  // any number.
  if (index < 0 || index >= static_cast<int>(imageArray.size()) || !imageArray[index])
    return nullptr;
  return imageArray[index]->GetComponent<DressUpDataItem>();
}

std::string SuitPackCtrl::GetKey(int index) const {
  const DressUpDataItem* piece = Piece(index);
  return piece ? piece->FullKey() : std::string();
}

int SuitPackCtrl::GetPrice(int index) const {
  const DressUpDataItem* piece = Piece(index);
  return piece ? piece->Price() : 0;
}

void SuitPackCtrl::Show() {
  if (itemParent) MethodExtensionForTransform::DestoryAllChild(itemParent.get());
  suitItemArray.clear();
  for (int k = 0; k < static_cast<int>(imageArray.size()); ++k) {
    GameObject* entry = GameObjectTools::CreateEntity(prefab.get(), itemParent.get());
    auto* item = entry ? entry->GetComponent<SuitItem>() : nullptr;
    if (!item) {
      Log::Error("SuitPackCtrl on '" + objectName() + "': no entry with a SuitItem for piece " +
                 std::to_string(k));
      continue;
    }
    // Built as not owned; whoever calls `Show` has to run `UpdateDisplay` for the entries
    // afterwards, as `Start` does.
    item->Init(k, GetPrice(k), imageArray[k].get(), false);
    suitItemArray.emplace_back(item);
  }
}

void SuitPackCtrl::UpdateDisplay(int index, bool withAnim) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm || index < 0 || index >= static_cast<int>(suitItemArray.size())) return;
  SuitItem* entry = suitItemArray[index].get();
  if (!entry) return;
  if (!tgm->IsDressUpItemUnLock(GetKey(index))) {
    // Input is set in both cases, so the call also works on an entry whose state was different
    // before.
    MyUGUI::Ray(entry->transform(), true);
    return;
  }
  MyUGUI::Ray(entry->transform(), false);  // an owned piece cannot be bought again
  // Set before `Display`, which picks mark or price from this flag.
  entry->isUnlock = true;
  entry->Display();
  if (withAnim) ParticleManager::SmallSuccess(entry->transform(), true, true);
}

void SuitPackCtrl::OnClick(int index) {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  const int price = GetPrice(index);
  if (!tgm->IsGoldCoinsEnough(price)) {
    tgm->GoldCoinsIsNotEnough();
    return;
  }
  BuyAlertView* dialog = BuyAlertView::Instance();
  dialog->SetPrice(price);
  // Nothing is paid yet: cancelling the dialog leaves coins and keys untouched.
  dialog->Show(Action(this, [this, index] { Buy(index); }));
}

void SuitPackCtrl::Buy(int index) {
  // Fetched again because the confirm comes later than the tap that opened the dialog.
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  const int price = GetPrice(index);
  // The payment first: the key's save then holds the lower balance too.
  tgm->GoldReduce(price);
  tgm->AddDressUpKey(GetKey(index));
  Log::Info("SuitPackCtrl: bought " + GetKey(index) + " for " + std::to_string(price) + " coins");
  // Marks the entry from the key just stored, so it must follow `AddDressUpKey`.
  UpdateDisplay(index, true);
  MySuperInvoke::Run(kCheckDelay, Action(this, [this] { Check(true); }));
}

void SuitPackCtrl::Check(bool withAnim) {
  // Reads the entries' flags, not the saved keys; one unowned piece ends the check with nothing
  // changed.
  for (const auto& entry : suitItemArray)
    if (!entry || !entry->isUnlock) return;
  // The flag is named per suit: key "3" gives "suitGolds3". Panels with the same key share one
  // bonus.
  if (!platform::Prefs::HasKey(std::string(kBonusKey) + key)) {
    if (goldsBtn) goldsBtn->gameObject()->SetActive(true);
    return;
  }
  if (platform::Image* result = jieGuoImage.get()) {
    result->material = nullptr;  // full colour
    if (withAnim) ParticleManager::SmallSuccess(result->transform(), true, true);
  }
}

void SuitPackCtrl::CollectBonus() {
  // Hidden first, so a second tap cannot add the coins again. If there is no game state the flag
  // stays unset and the next set-up offers the bonus once more.
  if (goldsBtn) goldsBtn->gameObject()->SetActive(false);
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the bonus");
  if (!tgm) return;
  // The coins are saved before the flag: a stop in between offers the bonus again, never loses it.
  tgm->GoldAdd(kBonus);
  tgm->Save();
  platform::Prefs::SetInt(std::string(kBonusKey) + key, 1);
  Log::Info("SuitPackCtrl: the bonus of suit " + key + " collected");
}

void SuitPackCtrl::GoldReduce(int golds) {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the payment");
  if (!tgm) return;
  // Index 0 pays through `GoldReduce`, any other value through `GoldReduce2`. `Buy` calls the
  // manager directly and does not pass through here.
  if (goldTypeIndex != 0)
    tgm->GoldReduce2(golds);
  else
    tgm->GoldReduce(golds);
}

void SuitPackCtrl::FirstShow() { Log::Info("FirstShow"); }

// --- SuitItem

void SuitItem::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &SuitItem::OnClick);
}

void SuitItem::Init(int index, int price, Transform* imageTran, bool unlocked) {
  // Kept for `OnClick`, which hands it back to the panel as the piece number.
  index_ = index;
  golds = price;
  if (goldsText) goldsText->SetText(std::to_string(price));
  if (imageTran && imageSlot) {
    // Parented first without keeping the world position, then zeroed, so the picture sits at the
    // slot's origin before it is scaled to fit.
    imageTran->SetParent(imageSlot.get(), false);
    imageTran->SetLocalPosition(platform::Vector3::zero());
    MyUGUI::RectScale(imageTran, widthMax, heightMax);
  }
  isUnlock = unlocked;
  Display();
}

void SuitItem::Display() {
  if (mark) mark->SetActive(isUnlock);
  if (goldsText) goldsText->gameObject()->SetActive(!isUnlock);
}

// Changes only this entry's look; it stores no key and leaves the entry tappable, unlike the
// panel's `UpdateDisplay`.
void SuitItem::Unlock() {
  isUnlock = true;
  Display();
}

void SuitItem::OnClick() {
  // The panel is found through the hierarchy, so entries work only while `itemParent` lies beneath
  // it.
  if (auto* panel = gameObject()->GetComponentInParent<SuitPackCtrl>(true))
    panel->OnClick(index_);
  else
    Log::Warning("SuitItem on '" + objectName() + "': no suit panel above it");
}

void SuitItem::Test() {
  if (imageSlot && imageSlot->childCount() > 0)
    MyUGUI::RectScale(imageSlot->GetChild(0), widthMax, heightMax);
}

// --- DressUpItemLockCtrl

void DressUpItemLockCtrl::Start() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the level locks");
  if (!tgm) return;
  const int a = tgm->GetArrayIndex();
  // `q` counts full rounds of three levels, `r` the steps into the current one. For a = 7, q = 2
  // and r = 1: types 0 and 1 get shown = 5 and keep six buttons, the later types get 4 and keep
  // five.
  const int q = a / 3, r = a - 3 * q;
  for (int i = 0; i < static_cast<int>(typeNameList.size()); ++i) {
    const int shown = q + 2 + (r > i / 2 ? 1 : 0);  // the last ordinal left open
    int j = 0;
    ForEachButtonOf(dressUpSystem.get(), typeNameList[i], [&](DressUpDataItem& button) {
      // `j` counts from 0 within one type, so the button at position `shown` still stays. Buttons
      // are only moved away here; nothing brings them back.
      if (j++ > shown) MoveUnder(button.transform(), lockTran.get());
    });
  }
}

// --- DressUpItemLockCtrl2

void DressUpItemLockCtrl2::Start() {
  if (isHuanZhuang) UpdateDisplay();
  if (ViewItemDisplay* view = alertView.get())
    if (auto* button = view->gameObject()->GetComponentInChildren<platform::Button>(true))
      button->onClick.AddListener(this, [this] {
        // Tested again because the view may be gone by the time the button is pressed.
        if (alertView) alertView->Hide();
        // The event waits half a second after the hide starts, so listeners do not act at the
        // moment of the tap.
        MySuperInvoke::Run(0.5f, Action(this, [this] { alertHideEvent.Invoke(); }));
      });
}

void DressUpItemLockCtrl2::UpdateDisplay() {
  const int n = static_cast<int>(class2Items.size());
  if (n < 2) return;
  auto lock = [this](int item) {
    if (class2Items[item]) MoveUnder(class2Items[item]->transform(), lockTran.get());
  };
  // Works in whole pairs: with five items, levels 0 and 1 cover items 0 to 3 and item 4 is never
  // locked.
  for (int level = 0; level < n / 2; ++level) {
    const int passes = PlayerSaveDataEx::GetPassTime(level);
    // For level 1 with one pass, item 2 stays and item 3 is locked; with none both are. Items are
    // not moved back when the count rises.
    if (passes <= 0) lock(2 * level);
    if (passes <= 1) lock(2 * level + 1);
  }
}

void DressUpItemLockCtrl2::GetIcon(int levelIndex, platform::SpriteRef& icon1,
                                   platform::SpriteRef& icon2, bool& isLock1, bool& isLock2) const {
  const int passes = PlayerSaveDataEx::GetPassTime(levelIndex);
  auto icon = [this, levelIndex](int i) -> platform::SpriteRef {
    // An index outside the list, negative ones included, gives no icon, yet the lock flags below
    // are still filled in.
    if (i >= 0 && i < static_cast<int>(mapItemSpritesOrder.size())) return mapItemSpritesOrder[i];
    Log::Error("DressUpItemLockCtrl2 on '" + objectName() + "': no icon " + std::to_string(i) +
               " for level " + std::to_string(levelIndex));
    return nullptr;
  };
  icon1 = icon(2 * levelIndex);
  icon2 = icon(2 * levelIndex + 1);
  // The same limits as in `UpdateDisplay`; change both together or icons and buttons will
  // disagree.
  isLock1 = passes <= 0;
  isLock2 = passes < 2;
}

void DressUpItemLockCtrl2::TiShiStandby() { platform::Prefs::SetInt(kHintKey, 1); }

// Clears the stored flag and shows the hint whether or not it was set; the result is true even
// without a view, so a caller has to test the flag beforehand.
bool DressUpItemLockCtrl2::ShowTiShi() {
  platform::Prefs::DeleteKey(kHintKey);
  if (alertView) alertView->Show();
  return true;
}

// --- DressUpItemLockCtrl3 and 4

void DressUpItemLockCtrl3::Start() {
  // A purchase in the shop can change the keys, so the buttons are sorted again at each close.
  if (shopCtrl) shopCtrl->closeEvent.AddListener(this, &DressUpItemLockCtrl3::UpdateDisplay);
  UpdateDisplay();
}

void DressUpItemLockCtrl3::UpdateDisplay() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the unlock locks");
  if (!tgm) return;
  // Each pass places the buttons from the keys alone, in both directions, so it can be repeated at
  // any time.
  for (const std::string& type : typeNameList)
    ForEachButtonOf(dressUpSystem.get(), type, [&](DressUpDataItem& button) {
      // The underscore matters: "hat_0" is skipped, but "hat_10" ends in "10" and is sorted by its
      // key.
      if (button.itemName.ends_with("_0")) return;  // the first item of a type is always open
      // The bare item name: the coin shop stores its purchases under it.
      Transform* home =
          tgm->IsDressUpItemUnLock(button.itemName) ? class2Content.get() : lockTran.get();
      MoveUnder(button.transform(), home);
    });
}

}  // namespace game
