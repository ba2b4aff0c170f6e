/*
 * Shows and hides a control layer, a waiting overlay and a text alert by passing requests on to
 * the display component that animates each. The control layer is reached through a static
 * reference set in Awake, the other two through their singleton base. A missing display or panel
 * is logged or created, depending on the view, so callers need not check first.
 */
#include "presentation/views/shared_views.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace game {

// --- UIView

void UIView::Awake() {
  if (IsInstance) instance_ = this;
}

UIView* UIView::Instance() { return instance_.get(); }

void UIView::Show() {
  if (UIView* view = Instance()) view->SelfShow();
}

void UIView::Hide() {
  if (UIView* view = Instance()) view->SelfHide();
}

ViewDisplay* UIView::Display() {
  auto* display = GetComponent<ViewDisplay>();
  if (!display) platform::Log::Warning("UIView: '" + objectName() + "' carries no ViewDisplay");
  return display;
}

void UIView::SelfShow() {
  if (ViewDisplay* display = Display()) display->Show();
  // Scheduled whether or not a display was found.
  if (isWithSound) MySuperInvoke::Run(0.65f, {this, &UIView::PlayChildSounds});
}

void UIView::SelfHide() {
  if (ViewDisplay* display = Display()) display->Hide();
}

// The buttons of the control layer sit under its first child; each pops in with its sound.
void UIView::PlayChildSounds() {
  if (transform()->childCount() == 0) return;
  platform::Transform* row = transform()->children().front();
  // The third button has i = 2 and sounds 0.2 s after the first, 0.85 s after the show.
  for (int i = 0; i < row->childCount(); ++i)
    MyPlaySound::Play("daojuchuxian", 0.1f * static_cast<float>(i));
}

REGISTER_COMPONENT(UIView, METHOD(SelfShow), METHOD(SelfHide))

// --- WaitView

ViewItemDisplay* WaitView::Display() {
  // Looked up on each call, so an instance without the component gets one on first use.
  return MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(gameObject());
}

void WaitView::Show() { Display()->ShowImmediately(); }
void WaitView::Hide() { Display()->HideImmediately(); }

REGISTER_COMPONENT(WaitView, METHOD(Show), METHOD(Hide))

// --- WordAlertView

void WordAlertView::Start() {
  // The button is read once, here, so hideBtn must be set before Start.
  if (platform::Button* button = hideBtn.get())
    button->onClick.AddListener(this, &WordAlertView::Close);
}

void WordAlertView::Close() {
  // Only hides the panel; finEvent is raised by Finish alone.
  if (ViewItemDisplay* panel = content.get()) panel->Hide();
}

void WordAlertView::Show(std::string value) {
  platform::Text* text = contentTxt.get();
  ViewItemDisplay* panel = content.get();
  // Both are checked before either is touched, so the text never changes without its panel
  // showing.
  if (!text || !panel) {
    platform::Log::Error("WordAlertView: '" + objectName() +
                         "' has no text or panel set; the alert \"" + value + "\" is not shown");
    return;
  }
  text->SetText(std::move(value));
  panel->Show();
}

void WordAlertView::Finish() { finEvent.Invoke(); }

REGISTER_COMPONENT(WordAlertView, METHOD(Show), METHOD(Finish))

}  // namespace game
