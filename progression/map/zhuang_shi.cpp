/*
 * Runs the decoration shop's entries and the sub-panel that stands in for the hub's decoration
 * panel. An entry copies its data from its picture at start, wires its buttons, then decides which
 * button to show. A confirmed purchase and a watched video both store the same unlock key and call
 * `UpdateDisplay`, which works the buttons out again from that key, so the stored key and not a
 * local flag holds the unlocked state. Selecting is a separate step, handed to `MapBGDisplayCtrl`.
 */
#include "progression/map/zhuang_shi.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/event/event_bus.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/lists/group_btn.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/map/map_hub.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(ZhuangShiItemInfo, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(ZhuangShiBuyItem, METHOD(UpdateDisplay), METHOD(Refresh), METHOD(BuyBtnClick),
                   METHOD(RewardVideoFinish), METHOD(SelectBtnClick))
REGISTER_COMPONENT(ZhuangShiCtrl, METHOD(Show), METHOD(Hide))

namespace {

namespace Log = platform::Log;

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

template <class Owner>
void OnClick(Owner* owner, const platform::Ref<platform::Button>& button, void (Owner::*method)()) {
  if (button) button->onClick.AddListener(owner, method);
}

}  // namespace

// --- ZhuangShiBuyItem

void ZhuangShiBuyItem::OnEnable() {
  platform::EventBus::Subscribe<RewardBtnEvent>(this, &ZhuangShiBuyItem::OnRewardBtnEvent);
}

// Pairs with `OnEnable`: a disabled entry gets no events and leaves its buttons as they are.
void ZhuangShiBuyItem::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

void ZhuangShiBuyItem::OnRewardBtnEvent(const RewardBtnEvent& e) {
  if (e.EventName == "RefreshAll") Refresh();
}

void ZhuangShiBuyItem::Start() {
  if (display && displaySlot) {
    display->SetParent(displaySlot.get(), false);
    display->SetLocalPosition({0, 0, 0});
  }
  // Must run before the rest of `Start`: the group id, the unlock key, the price test and the
  // stored-choice check all use the fields it fills.
  ReadInfo();
  OnClick(this, buyBtn, &ZhuangShiBuyItem::BuyBtnClick);
  if (rewardBtn)
    rewardBtn->onClick.AddListener(this, [this] {
      // The click only asks for the video; the unlock is stored in `RewardVideoFinish`.
      AdSeam::StaticShowRewardVideo({this, &ZhuangShiBuyItem::RewardVideoFinish}, {});
    });
  // The button's group is set from the decoration group, so entries with the same `typeName` share
  // one `GroupBtn` group.
  if (GroupBtn* group = selectBtn ? selectBtn->GetComponent<GroupBtn>() : nullptr)
    group->groupId = typeName;
  OnClick(this, selectBtn, &ZhuangShiBuyItem::SelectBtnClick);
  UpdateDisplay();
  MarkStoredChoice();
}

void ZhuangShiBuyItem::ReadInfo() {
  const auto* info = display ? display->GetComponent<ZhuangShiItemInfo>() : nullptr;
  // Without the data the entry keeps the values already in its own fields, and `Start` goes on
  // with them.
  if (!info) {
    Log::Warning("ZhuangShiBuyItem on '" + objectName() + "': no ZhuangShiItemInfo on its display");
    return;
  }
  itemName = info->key;
  typeName = info->groupId;
  price = info->price;
  isReward = info->isRewrad;
  if (priceTxt) priceTxt->SetText(std::to_string(price));
}

// The stored choice of the group starts chosen: its member clears the others at its own start.
void ZhuangShiBuyItem::MarkStoredChoice() {
  if (!MapBGDisplayCtrl::IsSelected(typeName, itemName)) return;
  GroupBtn* group = selectBtn ? selectBtn->GetComponent<GroupBtn>() : nullptr;
  if (!group) return;
  group->defSelected = true;
  group->isSelected = true;
  group->SetSelected(true);
}

bool ZhuangShiBuyItem::IsUnlocked() const {
  TotalGameManager* tgm = TotalGameManager::Instance();
  return tgm && tgm->IsDressUpItemUnLock(UnlockKey());
}

void ZhuangShiBuyItem::UpdateDisplay() {
  // The price is tested first, so a free choice is open even without a game state. With price 300
  // and no stored key, `open` is false and `isReward` picks between the video and the buy button.
  const bool open = price <= 0 || IsUnlocked();
  SetShown(selectBtn, open);
  SetShown(rewardBtn, !open && isReward);
  SetShown(buyBtn, !open && !isReward);
  // Has the last word for reward choices: it may put the select button back when no video can be
  // offered. For coin choices it returns at once and the three lines above stand.
  Refresh();
}

void ZhuangShiBuyItem::Refresh() {
  if (!isReward) return;
  // For a locked reward choice at price 200: with `IsHideReward` true and no video standing by,
  // `offer` is false and the select button shows; once a video stands by, `offer` is true and the
  // reward button replaces it.
  const bool offer =
      price > 0 && !IsUnlocked() && (!AdSeam::IsHideReward() || AdSeam::IsRewardStandBY());
  SetShown(rewardBtn, offer);
  SetShown(selectBtn, !offer);
  SetShown(buyBtn, false);
}

void ZhuangShiBuyItem::BuyBtnClick() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  // Only a check: no coins are taken here, so closing the dialog without confirming costs nothing.
  if (!tgm->IsGoldCoinsEnough(price)) {
    tgm->GoldCoinsIsNotEnough();
    return;
  }
  BuyAlertView* dialog = BuyAlertView::Instance();
  dialog->SetPrice(price);
  dialog->Show({this, &ZhuangShiBuyItem::Bought});
}

void ZhuangShiBuyItem::Bought() {
  // Looked up again because the dialog was open between the click and this call.
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  // The coins go before the key is added, because adding the key is what saves; in the other order
  // the save would miss the payment.
  tgm->GoldReduce(price);
  tgm->AddDressUpKey(UnlockKey());  // saves the coins with it
  // The purchase is already stored here. Only the particles, the sound and the button change wait
  // for the delay.
  MySuperInvoke::Run(kBoughtDelay, {this, [this] {
                                      ParticleManager::SmallSuccess(transform());
                                      MyPlaySound::Play(kBoughtSound);
                                      UpdateDisplay();
                                    }});
}

void ZhuangShiBuyItem::RewardVideoFinish() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the unlock");
  if (!tgm) return;
  tgm->AddDressUpKey(UnlockKey());
  UpdateDisplay();
}

void ZhuangShiBuyItem::SelectBtnClick() {
  MapBGDisplayCtrl::Instance()->ChangeDisplay(typeName, itemName);
}

// --- ZhuangShiCtrl

void ZhuangShiCtrl::Start() {
  OnClick(this, showBtn, &ZhuangShiCtrl::Show);
  OnClick(this, hideBtn, &ZhuangShiCtrl::Hide);
}

// Looks the view up on each call and may return null, so both callers test the result.
ViewItemDisplay* ZhuangShiCtrl::View() {
  auto* view = GetComponent<ViewItemDisplay>();
  if (!view) Log::Warning("ZhuangShiCtrl on '" + objectName() + "': no ViewItemDisplay to show");
  return view;
}

void ZhuangShiCtrl::Show() {
  // The hub's elements go first and the view follows after `kSwitchDelay`, so the two do not start
  // together. Without a hub the view still opens.
  if (auto* hub = platform::FindObjectOfType<MapCtrl2>()) hub->HuanZhuangPackDisplay(false);
  MySuperInvoke::Run(kSwitchDelay, {this, [this] {
                                      if (ViewItemDisplay* view = View()) view->Show();
                                    }});
}

void ZhuangShiCtrl::Hide() {
  MyPlaySound::Play("收起");
  if (ViewItemDisplay* view = View()) view->Hide();
  // The reverse of `Show`. The hub is looked up when the delay ends, not at the click, so one that
  // has gone by then is skipped.
  MySuperInvoke::Run(kSwitchDelay, {this, [] {
                                      if (auto* hub = platform::FindObjectOfType<MapCtrl2>())
                                        hub->HuanZhuangPackDisplay(true);
                                    }});
}

}  // namespace game
