// The screenshot mode at the end of a job: the panel that opens and closes it, the bus record that
// tells the scene, the pieces that show or hide with it, the camera buttons and a view with
// messages around its show and hide. The preview that captures, saves and shares is
// `MyValidationCanvas` (screenshot_preview.h).
//
//   display->IsActive = true;                                   // the victory view, on itself
//   if (ScreenShotManager* panel = ScreenShotManager::Instance()) panel->Show();
//   ...                                                         // camera button, preview
//   panel->Hide();                                              // FinishEvent
//
// - `ScreenShotManager::Show()`: the banner advert hidden (with an advert manager),
//   "OpenScreenShot" on the bus, the panel's `ViewDisplay` shown. `Hide()`: the banner allowed
//   again (under the advert manager's rules), "CloseScreenShot", the panel hidden, `FinishEvent`.
//   The panel keeps no state: a second `Show()` sends again.
// - `DisplayWithSS` (while enabled, and only with `IsActive`): on "OpenScreenShot" it shows
//   exactly when `IsSameDisplay`, on "CloseScreenShot" exactly when not, and any other name hides
//   it; through the `ViewItemDisplay` (queued) and the `ViewDisplay` on its object, each present.
// - `ScreenShotBtn::Click()`: banner hidden; 0.01 s later "拍照" and the preview's `Capture()`
//   (throttled there, skipped without a preview); 0.01 s after that the banner is asked for
//   again (0.1 s for `ScreenShotBtnWithSave`).
// - `ScreenShotShowBtn::ShowScreenShot()`: the panel visible and touchable, its preview captured
//   and shown, "拍照"; nothing without a panel.
// - `MyScreenShowCtrl`: `Play()` sends `BeforeShowMsg` and shows its `ViewDisplay` 1 s later (next
//   frame when the message has no target); `End()` hides it and sends `AfterHideMsg` 1 s later.
//
// The statics (`ScreenShotManager::Instance()`, `ScreenShotManager2::Instance()`) are handles:
// they read none once their object is gone.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class ScreenshotTaker;
}

namespace game {

class MyValidationCanvas;

// The screenshot mode's record on the bus: "OpenScreenShot" or "CloseScreenShot".
struct ScreenShotEvent {
  std::string EventName;

  ScreenShotEvent() = default;
  explicit ScreenShotEvent(std::string newName) : EventName(std::move(newName)) {}

  // The shared record of the world, filled before each raise; listeners get a copy.
  static ScreenShotEvent& e();
  // "OpenScreenShot" when `isOpen`, else "CloseScreenShot".
  static void SendEvent(bool isOpen);
  static void Trigger(std::string_view EventName);
};

class ScreenShotManager : public platform::Behaviour {
  COMPONENT(ScreenShotManager, platform::Behaviour)
 public:
  bool isInstance = true;
  platform::Ref<platform::ScreenshotTaker> screenshotTaker;  // whose latest picture is shared
  platform::Ref<MyValidationCanvas> validationCanvas;
  platform::Event<> FinishEvent;  // the mode closed

  // The last panel created with `isInstance`, while it lives.
  static ScreenShotManager* Instance();

  void Show();
  void Hide();
  // The preview's `Capture()`, then its display's queued show.
  void ShowPreview();
  // Shares `screenshotTaker`'s latest picture at the end of the frame.
  void ShareImg();

 protected:
  void Awake() override;

 private:
  static inline platform::Ref<ScreenShotManager> instance_;
};

// A bare second panel: its `ViewDisplay`, shown on `Show()`.
class ScreenShotManager2 : public platform::Behaviour {
  COMPONENT(ScreenShotManager2, platform::Behaviour)
 public:
  // The first one created, while it lives.
  static ScreenShotManager2* Instance();
  void Show();

 protected:
  void Awake() override;

 private:
  static inline platform::Ref<ScreenShotManager2> instance_;
};

// Hears `ScreenShotEvent` while enabled. The base only logs " Receive message: " + the name.
class MyScreenShotEventBase : public platform::Behaviour {
  COMPONENT(MyScreenShotEventBase, platform::Behaviour)
 public:
  virtual void OnScreenShotEvent(const ScreenShotEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class DisplayWithSS : public MyScreenShotEventBase {
  COMPONENT(DisplayWithSS, MyScreenShotEventBase)
 public:
  bool IsActive = false;       // reacts only when set
  bool IsSameDisplay = false;  // belongs to the mode (shown during it) or not (hidden)

  void OnScreenShotEvent(const ScreenShotEvent& e) override;
};

// A camera button (a `Button` on its object, added when missing).
class ScreenShotBtn : public platform::Behaviour {
  COMPONENT(ScreenShotBtn, platform::Behaviour)
 public:
  static constexpr float kCaptureDelay = 0.01f;

  platform::Event<> finEvent;

  void Click();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
  // From the capture request to the banner's return.
  virtual float BannerDelay() const { return 0.01f; }
};

class ScreenShotBtnWithSave : public ScreenShotBtn {
  COMPONENT(ScreenShotBtnWithSave, ScreenShotBtn)

 protected:
  float BannerDelay() const override { return 0.1f; }
};

class ScreenShotShowBtn : public platform::Behaviour {
  COMPONENT(ScreenShotShowBtn, platform::Behaviour)
 public:
  void ShowScreenShot();
};

class MyScreenShowCtrl : public platform::Behaviour {
  COMPONENT(MyScreenShowCtrl, platform::Behaviour)
 public:
  static constexpr float kMessageDelay = 1;

  MyMessage BeforeShowMsg, AfterHideMsg;
  bool isShowing = false;

  void Play();
  void PlayInvoke();
  void End();
  void AfterHideMsgInvoke();
};

}  // namespace game
