// The hub's task panel and its reward cards: the rows show the three current tasks of the
// central game state; once all are complete the treasure chest opens a row of face-down cards,
// the player picks one, it turns and grants a dress-up item (its unlock key) or coins (500, or
// 1500 after a rewarded video), and three new tasks are drawn.
//
//   panel->Show();          // the open button: rows refreshed, the panel's own view shown
//   panel->BtnClick();      // the chest: cards dealt 0.2 s later, one every 0.5 s
//   panel->CardSelect(1);   // a card's click: it turns, the others hide
//   card->closeBtn->onClick.Invoke();   // take the reward: granted, saved, new tasks 2.5 s later
//
// Tasks drawn from the pool (`RenWuCtrl::renWuInfos`) are copies: each starts from the score the
// scene gave it, and play never changes the pool. The panel saves the game state right after a
// card grants its reward and again after the new draw, so a claim is never lost.
//
// Every card is reset at each deal (shown, back up, alpha 1, home placement, close view hidden,
// no video bonus), the claim step replaces any earlier one on the chosen card's `closeEvent`,
// and a card grants once per deal; a click after this deal's choice does nothing.
//
// Scene content opened without a `TotalGameManager`: the panel logs an error and draws nothing;
// the cards still turn but grant nothing. Every timed step is a `MySuperInvoke` call bound to
// its component, so it dies with the panel or the card.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "progression/state/ren_wu_info.h"

namespace platform {
class Button;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

namespace game {

class CardItem;
class ProgressBar2;
struct RewardBtnEvent;
class ViewItemDisplay;

// One row of the panel (no behaviour; the row's object carries a `ViewItemDisplay` for the
// new-draw animation).
class RenWuItem : public platform::Behaviour {
  COMPONENT(RenWuItem, platform::Behaviour)
 public:
  platform::Ref<ProgressBar2> progressBar;
  platform::Ref<platform::Text> wenZiTxt;
  platform::Ref<platform::Transform> finishMark;  // shown while the task is complete
};

class RenWuCtrl : public platform::Behaviour {
  COMPONENT(RenWuCtrl, platform::Behaviour)
 public:
  static constexpr int kTaskCount = 3;
  static constexpr float kBarTime = 0.2f;
  static constexpr float kDealDelay = 0.2f, kDealStep = 0.5f;
  static constexpr float kReblockDelay = 0.8f;
  static constexpr float kCardViewHideDelay = 1.5f, kNewItemDelay = 0.5f;
  static constexpr float kRowStep = 0.25f, kRowSwapDelay = 0.5f;
  static constexpr std::string_view kOpenSound = "打开箱子";
  static constexpr std::string_view kFlySound = "飞入";
  static constexpr std::string_view kRowSound = "泡泡";

  std::vector<platform::Ref<RenWuItem>> renWuItems;
  std::vector<RenWuInfo> renWuInfos;    // the pool
  platform::Ref<platform::Button> btn;  // the chest; carries a `UIScaleAnim`
  platform::Ref<platform::Transform> baoXiangGuan, baoXiangKai;  // closed, open
  platform::Ref<platform::Transform> guang;                      // glow behind a ready chest
  platform::Ref<platform::Transform> hongDian;                   // red dot on the open button
  platform::Ref<platform::Button> openBtn;
  platform::Ref<ViewItemDisplay> kaPaiView;  // the card view
  std::vector<platform::Ref<CardItem>> cardItems;
  platform::Ref<platform::Transform> shouCangPos;  // where a won item flies
  platform::Event<> finEvent;

  void Show();
  void UpdateDisplay();
  void BtnClick();
  void CardSelect(int cardIndex);
  void SetNewItem();
  void SetNewItemWithAnim();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

  // score / scoreMax as a bar value: 0 for a target of 0 or less (never NaN or infinite).
  static float Ratio(const RenWuInfo& task);
  // Every task has score >= scoreMax; true for an empty list.
  static bool AllComplete(const std::vector<RenWuInfo>& tasks);

 protected:
  void Start() override;

 private:
  // Up to three distinct pool records, copied, into the game state's current tasks.
  void Draw();
  void ShowChest(bool closed);
  void SetChestReady(bool ready);
  void Deal();
  void DealCard(int cardIndex);
  void Claim();
  void EachRow(void (*step)(RenWuItem* row));
  void RowsOut();
  void RowsIn();

  int chosen_ = -1;       // the card picked in this deal
  bool dealing_ = false;  // cards out and no card picked yet
  bool open_ = false;     // the chest opened and not yet closed by the new draw
};

class CardItem : public platform::Behaviour {
  COMPONENT(CardItem, platform::Behaviour)
 public:
  static constexpr int kCoins = 500, kVideoCoins = 1500;
  static constexpr float kTurnTime = 0.5f, kCloseDelay = 1.5f;
  static constexpr float kFlyTime = 1, kFadeTime = 0.5f, kFlyScale = 0.25f;
  static constexpr std::string_view kClickSound = "星星声响";
  static constexpr std::string_view kCheerSound = "鼓掌欢呼";

  platform::Ref<platform::Transform> zhengMian, beiMian;  // face, back
  platform::Ref<platform::Button> clickBtn;
  platform::Event<> clickEvent;
  platform::Ref<platform::Button> closeBtn;  // carries its own `ViewItemDisplay`
  platform::Event<> closeEvent;
  platform::Ref<platform::Button> jinBiBtn;  // the video offer
  bool isJinBiJiaBei = false;
  // Every element but the last is a dress-up item named by its unlock key; the last is coins.
  std::vector<platform::Ref<platform::Transform>> jiangLiItems;
  int jiangLiIndex = 0;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Event<> finEvent;

  void RandomDisplay();
  void Change();
  void Hide();
  void FlyTo(platform::Transform* posTran);
  void Refresh();
  void RewardFinish();
  void Finish() { finEvent.Invoke(); }
  // Back to how the scene made it, for a new deal.
  void ResetCard();

  bool IsCoinReward() const;
  // The parent's view (the deal shows it).
  ViewItemDisplay* ParentView() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewardBtnEvent(const RewardBtnEvent& e);
  void Click();
  void Close();
  void WatchVideo();
  void Turned();
  void OfferClose();
  void FadeOut();
  void ShowOnly(int index);

  platform::Vector3 homePosition_, homeScale_{1, 1, 1}, homeAngles_;
  bool granted_ = false;  // this deal's reward is out
};

}  // namespace game
