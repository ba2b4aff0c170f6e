// The purchase dialogs: `BuyAlertView` asks to confirm a price, `BuyAlertView2` also offers the
// item for a rewarded video. They never test or change coins; the buyer does, in this order:
//
//   TotalGameManager* tgm = TotalGameManager::Instance();
//   if (!tgm->IsGoldCoinsEnough(price)) { tgm->GoldCoinsIsNotEnough(); return; }   // opens nothing
//   BuyAlertView* dialog = BuyAlertView::Instance();
//   dialog->SetPrice(price);                    // else the last request's price shows
//   dialog->Show({this, [this, price] { TotalGameManager::Instance()->GoldReduce(price); Own();
//   }});
//
// Each object also carries the `ViewItemDisplay` that shows and hides it (hidden at start).
// A `Show` replaces the previous request's actions (every code-added listener of the events is
// removed) and arms the request. The first answer disarms it: confirm (sound "收银机" in the
// first dialog, none in the second), cancel, or in the second dialog a finished video. While
// disarmed every button does nothing, so the taps a hiding dialog still catches cannot run an
// action twice. Cancel runs nothing; its action stays registered until the next `Show`.
//
// The video button (`shiPinBtn`, optional) hides the dialog at once; in test mode
// (`TotalGameManager.isTest`) the video reward comes at once, otherwise through
// `AdSeam::StaticShowRewardVideo`, whose close grants nothing. The button shows exactly when
// `AdSeam::IsHideReward()` is false or a video stands by (`Refresh`: once after the wiring, and
// on every "RefreshAll" while the dialog is enabled). Without an advert manager `IsHideReward()`
// is false, so the button shows, and a tap outside test mode then plays nothing.
#pragma once

#include <string_view>

#include "foundation/services/execution.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

struct RewardBtnEvent;

class BuyAlertView : public Singleton<BuyAlertView> {
  COMPONENT(BuyAlertView, Singleton<BuyAlertView>)
 public:
  static constexpr std::string_view kConfirmSound = "收银机";

  platform::Ref<platform::Button> commitBtn, cancelBtn;
  platform::Ref<platform::Text> priceTxt;
  platform::Event<> finEvent;  // the confirm action of the current request

  // Writes the price in decimal; the text keeps it until the next call.
  void SetPrice(int price);
  // Shows the dialog for a new request whose confirmation runs `finAction`.
  void Show(Action finAction);
  void Hide();
  // The buttons' actions.
  void Commit();
  void Cancel();
  // A request was shown and not answered yet.
  bool isArmed() const { return armed_; }

 protected:
  void Start() override;

 private:
  bool armed_ = false;
};

class BuyAlertView2 : public Singleton<BuyAlertView2> {
  COMPONENT(BuyAlertView2, Singleton<BuyAlertView2>)
 public:
  platform::Ref<platform::Button> commitBtn, cancelBtn;
  platform::Ref<platform::Button> shiPinBtn;  // optional: the video instead of the coins
  platform::Ref<platform::Text> priceTxt;
  platform::Event<> finEvent;                // the confirm action of the current request
  platform::Event<> RewardVideoFinishEvent;  // its action after a finished video

  void SetPrice(int price);
  // Shows the dialog for a new request: `finAction` on confirm, `videoFinishAction` after a
  // finished video.
  void Show(Action finAction, Action videoFinishAction);
  void Hide();
  // Whether the video button shows.
  void Refresh();
  // A finished video: raises `RewardVideoFinishEvent` once per request.
  void RewardVideoFinish();
  // The buttons' actions.
  void Commit();
  void Cancel();
  void Video();
  bool isArmed() const { return armed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnRewardBtnEvent(const RewardBtnEvent& e);

  bool armed_ = false;
};

}  // namespace game
