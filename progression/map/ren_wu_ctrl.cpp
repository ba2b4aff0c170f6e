/*
 * Runs one cycle of the task panel: tasks are drawn into the shared game state, shown as rows, and
 * checked to decide whether the chest can be tapped. A chest tap deals the cards, a pick turns one
 * over, and closing that card grants the reward, saves, and swaps in new tasks before the chest
 * shuts. The steps are chained by delayed calls, so the panel's flags `open_`, `dealing_` and
 * `chosen_` decide which taps still count at each stage. Panel and card talk through the card's
 * `clickEvent` and `closeEvent`; the card handles its own turning, flight and grant. Rewards and
 * tasks live in `TotalGameManager`, whose absence is checked before each use.
 */
#include "progression/map/ren_wu_ctrl.h"

#include <algorithm>
#include <string>

#include "foundation/language/app_language.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/event/event_bus.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(RenWuItem)
REGISTER_COMPONENT(RenWuCtrl, METHOD(Show), METHOD(UpdateDisplay), METHOD(BtnClick),
                   METHOD(CardSelect), METHOD(SetNewItem), METHOD(SetNewItemWithAnim), METHOD(Play),
                   METHOD(Finish))
REGISTER_COMPONENT(CardItem, METHOD(RandomDisplay), METHOD(Change), METHOD(Hide), METHOD(Refresh),
                   METHOD(RewardFinish), METHOD(Finish), METHOD(ResetCard))

namespace {
namespace Log = platform::Log;
using platform::Button;
using platform::Transform;
namespace Tweens = platform::Tweens;

std::string Where(const platform::Component& c) {
  return c.type().name + " on '" + c.objectName() + "'";
}

template <class Owner>
void Listen(Owner* owner, const platform::Ref<Button>& button, void (Owner::*method)()) {
  if (Button* b = button.get()) b->onClick.AddListener(owner, method);
}

// Logs the skipped action and returns null when there is no game state, so callers have to test
// the result before using it.
TotalGameManager* GameState(const platform::Component& who, const char* what) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) Log::Error(Where(who) + ": no game state to " + what);
  return tgm;
}

ViewItemDisplay* ViewOf(const platform::Component* c) {
  return c ? c->GetComponent<ViewItemDisplay>() : nullptr;
}
}  // namespace

// --- RenWuCtrl

float RenWuCtrl::Ratio(const RenWuInfo& task) {
  // The score is widened to double before dividing, so a whole-number score keeps its fraction: 3
  // of 5 gives 0.6. The result is not capped, so 6 of 4 gives 1.5, which still counts as finished
  // in `UpdateDisplay`.
  if (task.scoreMax <= 0) return 0;
  return static_cast<float>(static_cast<double>(task.score) / task.scoreMax);
}

bool RenWuCtrl::AllComplete(const std::vector<RenWuInfo>& tasks) {
  return std::ranges::all_of(tasks, &RenWuInfo::IsComplete);
}

void RenWuCtrl::Start() {
  if (TotalGameManager* tgm = GameState(*this, "draw tasks into")) {
    // A full list loaded from the store is kept; a short one is replaced, progress and all.
    if (tgm->currentRenWuInfos.size() < kTaskCount) Draw();
  }
  ShowChest(true);
  Listen(this, btn, &RenWuCtrl::BtnClick);
  // The index is captured by value, so each card reports its own position in `cardItems` long
  // after the loop has ended. `CardSelect` relies on that position.
  for (int i = 0; i < static_cast<int>(cardItems.size()); ++i)
    if (CardItem* card = cardItems[i].get())
      card->clickEvent.AddListener(this, [this, i] { CardSelect(i); });
  Listen(this, openBtn, &RenWuCtrl::Show);
  UpdateDisplay();
}

void RenWuCtrl::Draw() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Silent here because both callers, `Start` and `SetNewItem`, have already logged the missing
  // game state.
  if (!tgm) return;
  // Value copies: the pool keeps its configured scores whatever the drawn tasks go through.
  tgm->currentRenWuInfos = ArrayTools::GetRandomItem(renWuInfos, kTaskCount);
}

void RenWuCtrl::ShowChest(bool closed) {
  GameObjectTools::SetActive(baoXiangGuan.get(), closed);
  GameObjectTools::SetActive(baoXiangKai.get(), !closed);
}

void RenWuCtrl::Show() {
  // Refreshed first, so the panel appears with scores that may have changed since it was last
  // drawn.
  UpdateDisplay();
  if (ViewItemDisplay* view = ViewOf(this))
    view->Show();
  else
    Log::Warning(Where(*this) + ": no ViewItemDisplay to show the panel with");
}

void RenWuCtrl::UpdateDisplay() {
  TotalGameManager* tgm = GameState(*this, "show tasks of");
  if (!tgm) {
    // Nothing to claim against: the chest stays shut.
    SetChestReady(false);
    return;
  }
  // A reference to the live list, not a copy. It holds only while nothing in this method redraws
  // the tasks.
  const std::vector<RenWuInfo>& tasks = tgm->currentRenWuInfos;
  const bool chinese = MyAppLanguage::Instance()->Get() == MyAppLanguageType::Chinese;
  for (std::size_t i = 0; i < renWuItems.size(); ++i) {
    RenWuItem* row = renWuItems[i].get();
    if (!row) continue;
    // A row without a task (a pool under three) shows nothing rather than an old task.
    const RenWuInfo* task = i < tasks.size() ? &tasks[i] : nullptr;
    const float ratio = task ? Ratio(*task) : 0;
    if (platform::Text* text = row->wenZiTxt.get())
      text->SetText(!task ? "" : chinese ? task->content : task->content_eng);
    if (ProgressBar2* bar = row->progressBar.get()) bar->UpdateValue(ratio, kBarTime);
    GameObjectTools::SetActive(row->finishMark.get(), ratio >= 1);
  }
  SetChestReady(AllComplete(tasks));
}

// Starts the pulse when ready but does not stop it when not; `BtnClick` does that when the chest
// opens.
void RenWuCtrl::SetChestReady(bool ready) {
  if (Button* chest = btn.get()) {
    chest->SetInteractable(ready);
    if (ready) {
      if (auto* pulse = chest->GetComponent<UIScaleAnim>()) pulse->Play();
    }
  }
  GameObjectTools::SetActive(hongDian.get(), ready);
  GameObjectTools::SetActive(guang.get(), ready);
}

void RenWuCtrl::BtnClick() {
  // One opening until the chest closes again after the new draw: a second tap must not deal the
  // cards again.
  if (open_) return;
  // The button state alone is not enough of a guard: the old tasks stay complete until the new
  // draw, so an `UpdateDisplay` in between makes the chest tappable again.
  open_ = true;
  if (Button* chest = btn.get()) {
    chest->SetInteractable(false);
    if (auto* pulse = chest->GetComponent<UIScaleAnim>()) pulse->Stop();
  }
  ShowChest(false);
  MyPlaySound::Play(kOpenSound);
  MySuperInvoke::Run(kDealDelay, {this, &RenWuCtrl::Deal});
}

void RenWuCtrl::Deal() {
  if (ViewItemDisplay* view = kaPaiView.get()) view->Show();
  // The pick state is cleared together with the card resets, so a choice from the previous deal
  // cannot be claimed in this one.
  chosen_ = -1;
  dealing_ = true;
  for (const auto& ref : cardItems) {
    CardItem* card = ref.get();
    if (!card) continue;
    // Two views are at work. The card's own view, shown again by the reset, is the one `Hide` uses
    // for cards not picked; the parent's view keeps the card out of sight until its turn in the
    // deal.
    card->ResetCard();
    if (ViewItemDisplay* parent = card->ParentView()) parent->HideImmediately();
  }
  // The first card at once: a delay of 0 from inside a delayed call would wait a frame.
  if (!cardItems.empty()) DealCard(0);
  // Counted from the start of the deal: card 1 comes at 0.5 s, card 2 at 1 s.
  for (int i = 1; i < static_cast<int>(cardItems.size()); ++i)
    MySuperInvoke::Run(kDealStep * static_cast<float>(i), Action(this, [this, i] { DealCard(i); }));
}

void RenWuCtrl::DealCard(int cardIndex) {
  CardItem* card = cardItems[cardIndex].get();
  if (!card) return;
  card->RandomDisplay();
  if (ViewItemDisplay* parent = card->ParentView()) parent->Show();
}

void RenWuCtrl::CardSelect(int cardIndex) {
  if (!dealing_) return;  // no deal open, or this deal's card is picked already
  // Checked before any flag changes, so a bad index leaves the deal open for another pick.
  if (cardIndex < 0 || cardIndex >= static_cast<int>(cardItems.size()) || !cardItems[cardIndex]) {
    Log::Warning(Where(*this) + ": no card " + std::to_string(cardIndex) + " to pick");
    return;
  }
  dealing_ = false;
  chosen_ = cardIndex;
  for (const auto& ref : cardItems)
    if (CardItem* card = ref.get()) MyUGUI::Ray(card->transform(), false);
  CardItem* chosen = cardItems[cardIndex].get();
  chosen->Change();
  // Set at each pick because the same card objects serve later deals. It has to be in place before
  // the close button is offered, 1.5 s after the turn begins.
  MethodExtensionForEvents::ChangeListener(chosen->closeEvent, this, &RenWuCtrl::Claim);
  const platform::Ref<CardItem> ref(chosen);
  MySuperInvoke::Run(kReblockDelay, Action(chosen, [ref] {
                       if (CardItem* c = ref.get()) MyUGUI::Ray(c->transform(), true);
                     }));
  // The cards not picked leave at once, while the chosen one is still turning.
  for (int i = 0; i < static_cast<int>(cardItems.size()); ++i)
    if (CardItem* card = cardItems[i].get(); card && i != cardIndex) card->Hide();
}

void RenWuCtrl::Claim() {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(cardItems.size())) return;
  CardItem* card = cardItems[chosen_].get();
  // Cleared before the grant, so a second close event finds -1 and returns at the top.
  chosen_ = -1;  // one claim per pick
  if (!card) return;
  MyPlaySound::Play(kFlySound);
  // Has to run before the save below, since it puts the coins or the unlock key into the game
  // state.
  card->FlyTo(shouCangPos.get());
  // The reward is in memory now; store it before anything else can end the run.
  if (TotalGameManager* tgm = TotalGameManager::Instance()) tgm->Save();
  MySuperInvoke::Run(kCardViewHideDelay, Action(this, [this] {
                       if (ViewItemDisplay* view = kaPaiView.get()) view->Hide();
                     }));
  // 1.5 + 0.5 = 2 s after the claim, so the rows start to change once the card view has been told
  // to hide.
  MySuperInvoke::Run(kCardViewHideDelay + kNewItemDelay, {this, &RenWuCtrl::SetNewItemWithAnim});
}

void RenWuCtrl::SetNewItem() {
  TotalGameManager* tgm = GameState(*this, "draw new tasks into");
  if (!tgm) return;
  // The finished tasks go first, then the draw, the display and the save. `UpdateDisplay` must
  // follow the draw, because it decides from the new tasks whether the chest is ready; the save
  // must come last to store them.
  tgm->currentRenWuInfos.clear();
  Draw();
  UpdateDisplay();
  tgm->Save();
}

void RenWuCtrl::SetNewItemWithAnim() {
  RowsOut();
  // The tasks are swapped 0.5 s after the first row begins to hide. `open_` is released after the
  // new draw, so a tap cannot open the chest for tasks already paid out.
  MySuperInvoke::Run(kRowSwapDelay, Action(this, [this] {
                       SetNewItem();
                       ShowChest(true);
                       open_ = false;
                       RowsIn();
                     }));
}

// Row i at i x 0.25 s; the first at once (a delay of 0 from inside a delayed call would wait a
// frame).
void RenWuCtrl::EachRow(void (*step)(RenWuItem* row)) {
  // `step` is a plain function pointer, so the lambdas passed in must capture nothing. Later rows
  // are held by `Ref` and tested again when their turn comes, for example row 2 after 0.5 s.
  for (int i = 0; i < static_cast<int>(renWuItems.size()); ++i) {
    if (i == 0) {
      if (RenWuItem* row = renWuItems[0].get()) step(row);
      continue;
    }
    const platform::Ref<RenWuItem> row = renWuItems[i];
    MySuperInvoke::Run(kRowStep * static_cast<float>(i), Action(this, [row, step] {
                         if (RenWuItem* r = row.get()) step(r);
                       }));
  }
}

void RenWuCtrl::RowsOut() {
  EachRow([](RenWuItem* row) {
    if (ViewItemDisplay* view = ViewOf(row)) view->Hide();
    MyPlaySound::Play(kRowSound);
  });
}

void RenWuCtrl::RowsIn() {
  EachRow([](RenWuItem* row) {
    if (ViewItemDisplay* view = ViewOf(row)) view->Show();
  });
}

// --- CardItem

void CardItem::Awake() {
  // Taken in `Awake`, before any deal can move, turn or shrink the card. `ResetCard` returns to
  // these values, so reading them later could make a mid-flight pose the home one.
  homePosition_ = transform()->localPosition();
  homeScale_ = transform()->localScale();
  homeAngles_ = transform()->localEulerAngles();
}

void CardItem::Start() {
  Listen(this, clickBtn, &CardItem::Click);
  Listen(this, closeBtn, &CardItem::Close);
  Listen(this, jinBiBtn, &CardItem::WatchVideo);
  Refresh();
}

void CardItem::OnEnable() {
  // Paired with `OnDisable`, so an inactive card misses refresh events; `ResetCard` calls
  // `Refresh` itself to catch up.
  platform::EventBus::Subscribe<RewardBtnEvent>(this, &CardItem::OnRewardBtnEvent);
}

void CardItem::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

void CardItem::OnRewardBtnEvent(const RewardBtnEvent& e) {
  if (e.EventName == "RefreshAll") Refresh();
}

void CardItem::Click() {
  MyPlaySound::Play(kClickSound);
  clickEvent.Invoke();
}

void CardItem::Close() {
  // Hidden before the event is raised, so the button is gone by the time the panel claims the
  // reward.
  GameObjectTools::SetActive(closeBtn.get(), false);
  closeEvent.Invoke();
  if (platform::ParticleSystem* p = liZi.get()) p->Stop();
}

bool CardItem::IsCoinReward() const {
  return !jiangLiItems.empty() && jiangLiIndex == static_cast<int>(jiangLiItems.size()) - 1;
}

ViewItemDisplay* CardItem::ParentView() const {
  Transform* parent = transform()->parent();
  return parent ? parent->GetComponent<ViewItemDisplay>() : nullptr;
}

void CardItem::ShowOnly(int index) {
  for (int i = 0; i < static_cast<int>(jiangLiItems.size()); ++i)
    GameObjectTools::SetActive(jiangLiItems[i].get(), i == index);
}

// With 4 entries, 0 to 2 are items and 3 is the coins. If 1 is drawn and its item is already
// unlocked, the index becomes 3, so coins grow more likely as the collection fills. An empty slot
// turns into coins too.
void CardItem::RandomDisplay() {
  const int n = static_cast<int>(jiangLiItems.size());
  if (n == 0) {
    Log::Warning(Where(*this) + ": no rewards to draw from");
    return;
  }
  jiangLiIndex = platform::Random::Range(0, n);
  ShowOnly(jiangLiIndex);
  if (IsCoinReward()) return;
  Transform* item = jiangLiItems[jiangLiIndex].get();
  TotalGameManager* tgm = TotalGameManager::Instance();
  // An item the player has already: the coins instead.
  if (!item || (tgm && tgm->IsDressUpItemUnLock(item->gameObject()->name()))) {
    jiangLiIndex = n - 1;
    ShowOnly(jiangLiIndex);
  }
}

void CardItem::Change() {
  // A quarter turn leaves the card edge-on at 0.5 s, the moment `Turned` swaps back for face
  // unseen. The turn back ends at 1 s, and the close button follows at 1.5 s.
  Tweens::LocalRotate(transform(), {0, 90, 0}, kTurnTime);
  MySuperInvoke::Run(kTurnTime, {this, &CardItem::Turned});
  MySuperInvoke::Run(kCloseDelay, {this, &CardItem::OfferClose});
}

void CardItem::Turned() {
  GameObjectTools::SetActive(zhengMian.get(), true);
  GameObjectTools::SetActive(beiMian.get(), false);
  Tweens::LocalRotate(transform(), {0, 0, 0}, kTurnTime);
  ParticleManager::Play(liZi.get());
  MyPlaySound::Play(kCheerSound);
}

void CardItem::OfferClose() {
  if (ViewItemDisplay* view = ViewOf(closeBtn.get())) view->Show();
}

void CardItem::Hide() {
  if (ViewItemDisplay* view = ViewOf(this)) view->Hide();
}

void CardItem::FlyTo(Transform* posTran) {
  if (granted_) return;  // one reward per deal
  if (jiangLiItems.empty()) {
    Log::Warning(Where(*this) + ": no reward to grant");
    return;
  }
  // Set before the game state is looked up, so a card closed without one counts as granted as
  // well.
  granted_ = true;
  TotalGameManager* tgm = GameState(*this, "grant the reward to");
  if (IsCoinReward()) {
    // Coins do not fly to the collection; the card fades where it is.
    MyUGUI::Fade(transform(), 0.0f, kFadeTime);
    if (tgm) tgm->GoldAdd(isJinBiJiaBei ? kVideoCoins : kCoins);
    return;
  }
  // Without a target the card still shrinks in place and the item is still unlocked.
  if (posTran) Tweens::Move(transform(), posTran->position(), kFlyTime);
  Tweens::Scale(transform(), kFlyScale, kFlyTime);
  if (Transform* item = jiangLiItems[jiangLiIndex].get(); item && tgm)
    tgm->AddDressUpKey(item->gameObject()->name());
  // Flight 1 s plus fade 0.5 s makes 1.5 s, matching the moment `Claim` hides the card view.
  MySuperInvoke::Run(kFlyTime, {this, &CardItem::FadeOut});
}

void CardItem::FadeOut() { MyUGUI::Fade(transform(), 0.0f, kFadeTime); }

void CardItem::WatchVideo() {
  AdSeam::StaticShowRewardVideo({this, &CardItem::RewardFinish}, Action());
}

void CardItem::RewardFinish() {
  // Just a flag: the coins are added in `FlyTo`, which reads it, so the video counts if it
  // finishes before the card is closed.
  isJinBiJiaBei = true;
  GameObjectTools::SetActive(jinBiBtn.get(), false);
}

void CardItem::Refresh() {
  // The offer is hidden in one case: rewards are set to be hidden and no rewarded video is
  // standing by.
  GameObjectTools::SetActive(jinBiBtn.get(), !AdSeam::IsHideReward() || AdSeam::IsRewardStandBY());
}

void CardItem::ResetCard() {
  gameObject()->SetActive(true);
  // Running tweens are stopped before the placement is restored; otherwise one could go on moving
  // the card away from home.
  Tweens::Kill(transform());
  transform()->SetLocalPosition(homePosition_);
  transform()->SetLocalScale(homeScale_);
  transform()->SetLocalEulerAngles(homeAngles_);
  MyUGUI::FadeImmediate(transform(), 1);
  if (ViewItemDisplay* own = ViewOf(this)) own->ShowImmediately();
  GameObjectTools::SetActive(zhengMian.get(), false);
  GameObjectTools::SetActive(beiMian.get(), true);
  // `Close` switched the button's object off. It is made active again here and then hidden through
  // its view, so that `OfferClose` can show it later.
  GameObjectTools::SetActive(closeBtn.get(), true);
  if (ViewItemDisplay* close = ViewOf(closeBtn.get())) close->HideImmediately();
  MyUGUI::Ray(transform(), true);
  isJinBiJiaBei = false;
  granted_ = false;
  Refresh();
}

}  // namespace game
