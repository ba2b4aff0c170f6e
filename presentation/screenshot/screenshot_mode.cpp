/*
 * Opens and closes the photo screen, takes the preview picture and tells other components about it
 * through an event bus. The manager publishes an open or close event around its own view, and
 * displays that handle the event show or hide themselves by its name. The buttons reach the
 * preview either through the manager or directly, with the ad banner hidden before the shot and
 * brought back on a timer. MyScreenShowCtrl is a separate show and hide sequence with a message at
 * each end, guarded by one flag.
 */
#include "presentation/screenshot/screenshot_mode.h"

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "presentation/screenshot/screenshot_preview.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::EventBus;

REGISTER_COMPONENT(ScreenShotManager, METHOD(Show), METHOD(Hide), METHOD(ShowPreview),
                   METHOD(ShareImg))
REGISTER_COMPONENT(ScreenShotManager2, METHOD(Show))
REGISTER_COMPONENT(MyScreenShotEventBase)
REGISTER_COMPONENT(DisplayWithSS)
REGISTER_COMPONENT(ScreenShotBtn, METHOD(Click), METHOD(Finish))
REGISTER_COMPONENT(ScreenShotBtnWithSave)
REGISTER_COMPONENT(ScreenShotShowBtn, METHOD(ShowScreenShot))
REGISTER_COMPONENT(MyScreenShowCtrl, METHOD(Play), METHOD(PlayInvoke), METHOD(End),
                   METHOD(AfterHideMsgInvoke))

namespace {
constexpr const char* kShutterSound = "拍照";

// Wraps the shared record so that it is kept as a service of the current world; e() looks it up on
// each call instead of holding a reference.
struct SharedScreenShotEvent {
  ScreenShotEvent record;
};

// The `ViewDisplay` on `self`'s object; none: logged.
ViewDisplay* ViewOf(platform::Component* self) {
  auto* view = self->GetComponent<ViewDisplay>();
  if (!view)
    Log::Warning(self->type().name + " on '" + self->objectName() + "': no ViewDisplay to show");
  return view;
}
}  // namespace

// ------------------------------------------------------------------------------ ScreenShotEvent

ScreenShotEvent& ScreenShotEvent::e() {
  return platform::World::Current().Service<SharedScreenShotEvent>().record;
}

void ScreenShotEvent::SendEvent(bool isOpen) {
  // DisplayWithSS compares against these exact strings, so a change here has to be made there too.
  Trigger(isOpen ? "OpenScreenShot" : "CloseScreenShot");
}

void ScreenShotEvent::Trigger(std::string_view EventName) {
  ScreenShotEvent& shared = e();
  shared.EventName = EventName;
  // Handlers get a copy: one that raises again changes only the shared record.
  const ScreenShotEvent published = shared;
  EventBus::Publish(published);
}

// ---------------------------------------------------------------------------- ScreenShotManager

ScreenShotManager* ScreenShotManager::Instance() { return instance_.get(); }

void ScreenShotManager::Awake() {
  // Managers take part by setting `isInstance`; if several do, the last one to wake is the one
  // Instance() returns.
  if (isInstance) instance_ = this;
}

void ScreenShotManager::Show() {
  if (AdSeam* ad = AdSeam::Instance()) ad->HideBanner();
  // The event goes out before the view is looked up, so listeners react even on an object without
  // a ViewDisplay.
  ScreenShotEvent::SendEvent(true);
  if (ViewDisplay* view = ViewOf(this)) view->Show();
}

void ScreenShotManager::Hide() {
  AdSeam::StaticShowBanner();
  ScreenShotEvent::SendEvent(false);
  if (ViewDisplay* view = ViewOf(this)) view->Hide();
  // Runs last, after the view has been told to hide, and also when there is no view.
  FinishEvent.Invoke();
}

void ScreenShotManager::ShowPreview() {
  if (!validationCanvas) {
    Log::Error(type().name + " on '" + objectName() + "': no validationCanvas to preview in");
    return;
  }
  validationCanvas->Capture();
  // The display component is added when missing, so the preview canvas needs no setup beyond its
  // reference.
  validationCanvas->gameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
}

void ScreenShotManager::ShareImg() { StartRoutine(ShareLatestCapture(screenshotTaker)); }

// --------------------------------------------------------------------------- ScreenShotManager2

ScreenShotManager2* ScreenShotManager2::Instance() { return instance_.get(); }

void ScreenShotManager2::Awake() {
  // Unlike ScreenShotManager, the first one to wake keeps the place; a later one takes it if the
  // earlier has been destroyed by then.
  if (!instance_) instance_ = this;
}

void ScreenShotManager2::Show() {
  if (ViewDisplay* view = ViewOf(this)) view->Show();
}

// ------------------------------------------------------------------------ MyScreenShotEventBase

void MyScreenShotEventBase::OnScreenShotEvent(const ScreenShotEvent& e) {
  Log::Info(" Receive message: " + e.EventName);
}

void MyScreenShotEventBase::OnEnable() {
  EventBus::Subscribe<ScreenShotEvent>(this, &MyScreenShotEventBase::OnScreenShotEvent);
}

// Subscription follows the enabled state, so a disabled component misses events and does not catch
// up when it is enabled again.
void MyScreenShotEventBase::OnDisable() { EventBus::Unsubscribe<ScreenShotEvent>(this); }

// -------------------------------------------------------------------------------- DisplayWithSS

void DisplayWithSS::OnScreenShotEvent(const ScreenShotEvent& e) {
  // An inactive component leaves its displays as they are, neither shown nor hidden.
  if (!IsActive) return;
  // With `IsSameDisplay` set, the object appears when the photo screen opens and goes when it
  // closes; unset, it does the reverse. Any other event name leaves this false and hides both
  // displays.
  bool show = false;
  if (e.EventName == "OpenScreenShot")
    show = IsSameDisplay;
  else if (e.EventName == "CloseScreenShot")
    show = !IsSameDisplay;
  if (auto* item = GetComponent<ViewItemDisplay>()) show ? item->Show() : item->Hide();
  if (auto* view = GetComponent<ViewDisplay>()) show ? view->Show() : view->Hide();
}

// -------------------------------------------------------------------------------- ScreenShotBtn

void ScreenShotBtn::Awake() { gameObject()->GetOrAddComponent<platform::Button>(); }

void ScreenShotBtn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &ScreenShotBtn::Click);
}

void ScreenShotBtn::Click() {
  AdSeam::StaticHideBanner();
  // The shot is taken `kCaptureDelay` after the banner is told to hide. The inner timer starts at
  // the shot, so the banner returns `kCaptureDelay` plus BannerDelay() after the click.
  MySuperInvoke::Run(kCaptureDelay, Action(this, [this] {
                       MyPlaySound::Play(kShutterSound);
                       if (MyValidationCanvas* preview = MyValidationCanvas::Instance())
                         preview->Capture();
                       // Not tied to the button: the banner comes back even if it is gone.
                       MySuperInvoke::Run(BannerDelay(), [] { AdSeam::StaticShowBanner(); });
                     }));
}

// ---------------------------------------------------------------------------- ScreenShotShowBtn

void ScreenShotShowBtn::ShowScreenShot() {
  ScreenShotManager* panel = ScreenShotManager::Instance();
  if (!panel) return;
  auto* group = panel->gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  // The panel is made visible through its canvas group and not through its Show(), so this path
  // neither sends the open event nor hides the banner itself.
  group->SetAlpha(1);
  group->blocksRaycasts = true;
  panel->ShowPreview();
  MyPlaySound::Play(kShutterSound);
}

// ---------------------------------------------------------------------------- MyScreenShowCtrl

void MyScreenShowCtrl::Play() {
  // Repeated calls are ignored until End() clears the flag, so the message is not sent twice for
  // one showing.
  if (isShowing) return;
  isShowing = true;
  const bool sent = BeforeShowMsg.SendMessage();
  // The wait gives a message that was sent time to act before the view appears; with nothing sent
  // the delay is 0. The call goes by name, so the string must follow the method if it is renamed.
  Invoke("PlayInvoke", sent ? kMessageDelay : 0);
}

void MyScreenShowCtrl::PlayInvoke() {
  if (ViewDisplay* view = ViewOf(this)) view->Show();
}

void MyScreenShowCtrl::End() {
  // Without an earlier Play() nothing happens, and `AfterHideMsg` is not scheduled either.
  if (!isShowing) return;
  isShowing = false;
  if (ViewDisplay* view = ViewOf(this)) view->Hide();
  // Scheduled whether or not a view was found, so whatever waits for the closing message still
  // gets it.
  Invoke("AfterHideMsgInvoke", kMessageDelay);
}

void MyScreenShowCtrl::AfterHideMsgInvoke() { AfterHideMsg.SendMessage(); }

}  // namespace game
