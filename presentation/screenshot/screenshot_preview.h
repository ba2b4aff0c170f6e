// The photo preview: after the player takes a photo of the scene, `MyValidationCanvas` shows the
// picture on its panel with three buttons: save it, throw it away or share it.
//
//   if (MyValidationCanvas* preview = MyValidationCanvas::Instance()) preview->Capture();
//
// A capture asks the scene's `ScreenshotTaker` (platform/render/capture.h; the first one in the
// scene when `m_ScreenshotManager` is unset) for a picture and adds an end step to the capture's
// end list; the step removes itself, puts the picture of the first active capture resolution into
// `m_Texture`, shows the panel through the `ViewItemDisplay` on its object (added when missing)
// and enables `m_Canvas`.
//
// - `Capture()` and `CaptureWithHideBanner()` are throttled ("Capture", at most once per 1.5 s
//   of game time for this preview); `Capture2()` is not, and does not show the panel. The banner
//   form hides the banner advert for the capture and asks for it again at the capture's end.
// - No taker in the scene: an error line, and nothing else happens (no end step, no banner
//   hidden). An end step whose capture never ends dies with the preview.
// - With no active resolution (or one whose capture gave no picture) the end step logs and the
//   preview keeps its earlier picture; the panel still shows.
// - `Share()`: at the end of the frame the taker's latest picture goes, as PNG, to "shared
//   img.png" in the cache folder (written through a temporary file, replacing an older one), and
//   the share sheet opens with it. Before any capture nothing is written or shared (logged).
// - `OnSaveCallback()` writes every captured resolution into "Screenshots" under the data folder
//   and hides the panel, also when nothing could be written (logged). `OnDiscardCallback()`
//   plays "daojuchuxian" and hides the panel.
// - `Instance()`: the first preview created with `isInstance`, while it lives; a scene without
//   one makes callers skip their call.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/event/listener_list.h"

namespace platform {
class Button;
class Canvas;
class RawImage;
class RectTransform;
class ScreenshotTaker;
}  // namespace platform

namespace game {

class ViewItemDisplay;

// The file, subject and text every photo is shared with.
inline constexpr const char* kSharedImageName = "shared img.png";
inline constexpr const char* kShareSubject = "Thanks for playing";
inline constexpr const char* kShareText = "Enjoy Game!";
// The folder under the data root that saved photos go to.
inline constexpr const char* kScreenshotFolder = "Screenshots";

// Waits for the end of the frame, then shares `taker`'s latest picture as above. Start it on a
// behaviour: `StartRoutine(ShareLatestCapture(taker))`.
platform::Routine ShareLatestCapture(platform::Ref<platform::ScreenshotTaker> taker);

class MyValidationCanvas : public platform::Behaviour {
  COMPONENT(MyValidationCanvas, platform::Behaviour)
 public:
  static constexpr float kCaptureInterval = 1.5f;

  platform::Ref<platform::ScreenshotTaker> m_ScreenshotManager;
  platform::Ref<platform::Canvas> m_Canvas;
  platform::Ref<platform::RectTransform> m_ImageContainer;  // not read
  platform::Ref<platform::RawImage> m_Texture;
  platform::Ref<platform::Button> saveBtn, cancelBtn, shareBtn;
  bool isInstance = false;

  MyValidationCanvas() = default;
  // A copy waits for no capture of its own.
  MyValidationCanvas(const MyValidationCanvas& other);

  static MyValidationCanvas* Instance();

  void Capture();
  void Capture2();
  void CaptureWithHideBanner();
  void Share();
  void OnSaveCallback();
  void OnDiscardCallback();

  // The end steps (each removes one registration of itself from the capture's end list).
  void OnCaptureEndDelegate();
  void OnCaptureEndDelegate2();
  void OnCaptureEndWithHideBannerDelegate();

 protected:
  void Awake() override;
  void Start() override;

 private:
  enum Step { kShow, kCanvasOnly, kWithBanner, kSteps };
  using StepFn = void (MyValidationCanvas::*)();

  // The taker, found in the scene when unset; none: logged.
  platform::ScreenshotTaker* Taker();
  // Registers the end step and asks for a capture; false (nothing registered) without a taker.
  bool Request(Step step, StepFn fn);
  void Unregister(Step step);
  void ShowPicture();
  ViewItemDisplay* Display();

  // Registrations of each end step not yet run, oldest first.
  std::vector<platform::ListenerToken> pending_[kSteps];

  static inline platform::Ref<MyValidationCanvas> instance_;
};

}  // namespace game
