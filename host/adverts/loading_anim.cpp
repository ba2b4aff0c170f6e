/*
 * Publishes the newest overlay through a file-wide handle and runs its bar and fades. Play hands
 * the whole fill to the bar, and Finish starts the fade before it tells the listeners.
 */
#include "host/adverts/loading_anim.h"

#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"

namespace game {

REGISTER_COMPONENT(LoadingAnim, METHOD(Play), METHOD(StandbyShowAD), METHOD(Stop), METHOD(Hide),
                   METHOD(HideImmediately), METHOD(Finish))

namespace {
platform::Ref<LoadingAnim> latest;  // a handle: none once the overlay is destroyed
constexpr float kHideSeconds = 0.5f;
}  // namespace

LoadingAnim* LoadingAnim::Instance() { return latest.get(); }

void LoadingAnim::Awake() { latest = this; }

void LoadingAnim::Play() {
  if (progressBar) progressBar->UpdateValue(1, kAnimTime);
  playing_ = true;
  // Nothing here ends the run when the bar is full: playing_ stays true until Stop clears it.
  startTime_ = platform::Time::time();
}

void LoadingAnim::Stop() {
  if (progressBar) MyUGUI::FadeImmediate(progressBar->gameObject(), 0);
  if (valueTxt) MyUGUI::FadeImmediate(valueTxt->gameObject(), 0);
  playing_ = false;
}

void LoadingAnim::Hide() { MyUGUI::FadeWithRay(this, 0, kHideSeconds); }

void LoadingAnim::HideImmediately() { MyUGUI::FadeWithRay(this, 0, 0); }

void LoadingAnim::Finish() {
  Hide();
  // The event rises as the 0.5 s fade begins, so listeners still find the overlay partly visible.
  finEvent.Invoke();
}

}  // namespace game
