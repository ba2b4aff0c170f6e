/*
 * Implements two price dialogs on one pattern: `Show` stores the caller's action in an event and
 * arms the dialog, and an answer disarms it before raising an event. The buttons are wired once in
 * `Start`, while the actions behind them change with each request. The second dialog adds a video
 * path that can answer after the dialog has been hidden, so there the armed flag, not visibility,
 * tells whether a request is still open. Small helpers shared by both log a missing part and carry
 * on.
 */
#include "progression/coins/purchase_dialogs.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/event/event_bus.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(BuyAlertView, METHOD(SetPrice), METHOD(Hide), METHOD(Commit), METHOD(Cancel))
REGISTER_COMPONENT(BuyAlertView2, METHOD(SetPrice), METHOD(Hide), METHOD(Refresh),
                   METHOD(RewardVideoFinish), METHOD(Commit), METHOD(Cancel), METHOD(Video))

namespace {
using platform::Button;

// The display that shows and hides the dialog, logged when the object has none.
ViewItemDisplay* DisplayOf(const platform::Component& dialog) {
  // A null result is no reason for callers to stop: `Show` still registers its action and arms the
  // request.
  auto* display = dialog.GetComponent<ViewItemDisplay>();
  if (!display)
    platform::Log::Warning(dialog.type().name + " on '" + dialog.objectName() +
                           "': no ViewItemDisplay to show it with");
  return display;
}

void WritePrice(const platform::Component& dialog, platform::Text* priceTxt, int price) {
  if (priceTxt)
    priceTxt->SetText(std::to_string(price));
  else
    platform::Log::Warning(dialog.type().name + " on '" + dialog.objectName() +
                           "': no priceTxt to show the price in");
}

// `fn` as the only code-added listener of `event`.
void ReplaceListener(platform::Event<>& event, Action fn) {
  // Without the removal, a confirmation would also run the actions of earlier requests, for
  // instance one the player had cancelled.
  event.RemoveAllListeners();
  event.AddListener(std::move(fn));
}

// `Dialog` is deduced from the pointer and the method, so one helper serves both classes. A
// missing button is logged under its `field` name and the remaining ones are still wired.
template <class Dialog>
void Wire(Dialog* dialog, const platform::Ref<Button>& button, void (Dialog::*method)(),
          const char* field) {
  if (Button* b = button.get())
    b->onClick.AddListener(dialog, method);
  else
    platform::Log::Warning(dialog->type().name + " on '" + dialog->objectName() + "': no " + field);
}

bool IsTestMode() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Without a game state this is false, so `Video` takes the advert path.
  return tgm && tgm->isTest;
}
}  // namespace

// --- BuyAlertView

void BuyAlertView::Start() {
  // Wired here rather than in `Show`, where each opening would add another listener to the same
  // button.
  Wire(this, commitBtn, &BuyAlertView::Commit, "commitBtn");
  Wire(this, cancelBtn, &BuyAlertView::Cancel, "cancelBtn");
}

void BuyAlertView::SetPrice(int price) { WritePrice(*this, priceTxt.get(), price); }

void BuyAlertView::Show(Action finAction) {
  if (ViewItemDisplay* display = DisplayOf(*this)) display->Show();
  ReplaceListener(finEvent, std::move(finAction));
  // Armed last, when the new action is in place. A `Show` during an open request drops that
  // request without running its action.
  armed_ = true;
}

void BuyAlertView::Hide() {
  if (ViewItemDisplay* display = DisplayOf(*this)) display->Hide();
}

void BuyAlertView::Commit() {
  if (!armed_) return;
  armed_ = false;  // before the action: whatever it does, it runs once
  MyPlaySound::Play(kConfirmSound);
  // The action runs before the dialog is told to hide.
  finEvent.Invoke();
  Hide();
}

void BuyAlertView::Cancel() {
  if (!armed_) return;
  armed_ = false;
  Hide();
}

// --- BuyAlertView2

void BuyAlertView2::OnEnable() {
  // Paired with the removal in `OnDisable`. A refresh sent while the dialog is disabled is missed,
  // and enabling it again does not call `Refresh` by itself.
  platform::EventBus::Subscribe<RewardBtnEvent>(this, &BuyAlertView2::OnRewardBtnEvent);
}

void BuyAlertView2::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

void BuyAlertView2::Start() {
  Wire(this, commitBtn, &BuyAlertView2::Commit, "commitBtn");
  Wire(this, cancelBtn, &BuyAlertView2::Cancel, "cancelBtn");
  // Not passed through `Wire`, which would log a warning for a button that may be left out.
  if (Button* video = shiPinBtn.get()) video->onClick.AddListener(this, &BuyAlertView2::Video);
  Refresh();
}

void BuyAlertView2::OnRewardBtnEvent(const RewardBtnEvent& e) {
  // Other events of this type are ignored.
  if (e.EventName == "RefreshAll") Refresh();
}

void BuyAlertView2::SetPrice(int price) { WritePrice(*this, priceTxt.get(), price); }

void BuyAlertView2::Show(Action finAction, Action videoFinishAction) {
  if (ViewItemDisplay* display = DisplayOf(*this)) display->Show();
  ReplaceListener(finEvent, std::move(finAction));
  // Both events are replaced together, so a video finished for this request cannot run the
  // previous one's reward action.
  ReplaceListener(RewardVideoFinishEvent, std::move(videoFinishAction));
  armed_ = true;
}

void BuyAlertView2::Hide() {
  if (ViewItemDisplay* display = DisplayOf(*this)) display->Hide();
}

void BuyAlertView2::Refresh() {
  // Hidden in one case of four: `IsHideReward()` true and no video standing by.
  if (Button* video = shiPinBtn.get())
    video->gameObject()->SetActive(!AdSeam::IsHideReward() || AdSeam::IsRewardStandBY());
}

// Does not hide the dialog, as `Video` does that itself. It shares the flag with `Commit`: if the
// player confirms before the video ends, the flag is already false here and the reward is not
// added to the purchase.
void BuyAlertView2::RewardVideoFinish() {
  if (!armed_) return;  // answered already: a late or repeated finish grants nothing
  armed_ = false;
  RewardVideoFinishEvent.Invoke();
}

void BuyAlertView2::Commit() {
  if (!armed_) return;
  armed_ = false;
  finEvent.Invoke();
  Hide();
}

void BuyAlertView2::Cancel() {
  // A cancel also closes the request to a video still to finish, which then finds the flag down.
  if (!armed_) return;
  armed_ = false;
  Hide();
}

void BuyAlertView2::Video() {
  if (!armed_) return;
  // The request stays armed until the video finishes; a confirm in between wins.
  if (IsTestMode())
    RewardVideoFinish();
  else
    AdSeam::StaticShowRewardVideo(Action(this, &BuyAlertView2::RewardVideoFinish), Action());
  // Reached on both paths: in test mode the request has been answered by now, on the advert path
  // it may still be open while the dialog hides.
  Hide();
}

}  // namespace game
