/*
 * Carries a photo from the capture request to the preview panel, and from there to a file or the
 * share sheet. Each capture form first registers its end step and only then asks the taker for a
 * picture; the end step later takes one registration off again and hands over to ShowPicture().
 * The tokens in pending_ link those two halves, kept apart by kind of step. Sharing runs as a
 * routine of its own and reads the taker's latest picture, not the texture on the panel.
 */
#include "presentation/screenshot/screenshot_preview.h"

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/device/share.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::ScreenCapture::onCaptureEnded;
namespace Log = platform::Log;

REGISTER_COMPONENT(MyValidationCanvas, METHOD(Capture), METHOD(Capture2),
                   METHOD(CaptureWithHideBanner), METHOD(Share), METHOD(OnSaveCallback),
                   METHOD(OnDiscardCallback), METHOD(OnCaptureEndDelegate),
                   METHOD(OnCaptureEndDelegate2), METHOD(OnCaptureEndWithHideBannerDelegate))

platform::Routine ShareLatestCapture(platform::Ref<platform::ScreenshotTaker> taker) {
  co_await platform::WaitForEndOfFrame();
  // Checked after the wait, not before it: the taker can be destroyed while the routine is
  // suspended, and the Ref then reads as none.
  if (!taker) {
    Log::Error("Share: no screenshot taker; nothing shared");
    co_return;
  }
  // Holding the shared pointer keeps this picture alive through the conversion, even if the taker
  // moves on to a newer one.
  const std::shared_ptr<platform::CaptureImage> picture = taker->latest();
  const std::shared_ptr<platform::Texture2D> texture =
      picture ? platform::ToTexture(*picture) : nullptr;
  if (!texture) {
    Log::Warning("Share: no photo taken yet; nothing shared");
    co_return;
  }
  const std::filesystem::path file = platform::Folders::Cache() / kSharedImageName;
  // A failed write has to end the routine here, or the share sheet would open on a file that is
  // absent or holds an earlier photo.
  if (platform::Status written = platform::ImageCodec::WritePng(*texture, file); !written) {
    Log::Error("Share: could not write '" + file.string() + "': " + written.error());
    co_return;
  }
  platform::Share(file, kShareSubject, kShareText);
}

// ---------------------------------------------------------------------------- MyValidationCanvas

MyValidationCanvas::MyValidationCanvas(const MyValidationCanvas& other)
    : Behaviour(other),
      m_ScreenshotManager(other.m_ScreenshotManager),
      m_Canvas(other.m_Canvas),
      m_ImageContainer(other.m_ImageContainer),
      m_Texture(other.m_Texture),
      saveBtn(other.saveBtn),
      cancelBtn(other.cancelBtn),
      shareBtn(other.shareBtn),
      isInstance(other.isInstance) {}

MyValidationCanvas* MyValidationCanvas::Instance() { return instance_.get(); }

void MyValidationCanvas::Awake() {
  Display();  // hidden at creation, until a photo arrives
  // The slot is filled only in Awake(), so a preview that already exists does not step in when the
  // first one is destroyed; one created afterwards does.
  if (isInstance && !instance_) instance_ = this;
}

void MyValidationCanvas::Start() {
  if (saveBtn) saveBtn->onClick.AddListener(this, &MyValidationCanvas::OnSaveCallback);
  if (cancelBtn) cancelBtn->onClick.AddListener(this, &MyValidationCanvas::OnDiscardCallback);
  if (shareBtn) shareBtn->onClick.AddListener(this, &MyValidationCanvas::Share);
}

// A taker found by the search is stored in m_ScreenshotManager, so later calls skip the search
// until that taker is gone.
platform::ScreenshotTaker* MyValidationCanvas::Taker() {
  if (!m_ScreenshotManager)
    m_ScreenshotManager = platform::FindObjectOfType<platform::ScreenshotTaker>();
  if (!m_ScreenshotManager)
    Log::Error(type().name + " on '" + objectName() + "': no ScreenshotTaker in the scene");
  return m_ScreenshotManager.get();
}

// Only registers; the caller has to call Take() afterwards, so that the step is in place before
// the capture can end. The step and fn must belong together, because fn later calls Unregister()
// with its own step and would otherwise remove a token from the wrong list.
bool MyValidationCanvas::Request(Step step, StepFn fn) {
  platform::ScreenshotTaker* taker = Taker();
  if (!taker) return false;
  pending_[step].push_back(onCaptureEnded().Add([this, fn] { (this->*fn)(); }, this));
  return true;
}

// Removes one token, the oldest. Two Capture2() calls before a capture ends leave two tokens, and
// each run of the end step takes one away. An empty list is normal when an end step is called
// directly.
void MyValidationCanvas::Unregister(Step step) {
  std::vector<platform::ListenerToken>& tokens = pending_[step];
  if (tokens.empty()) return;
  onCaptureEnded().Remove(tokens.front());
  tokens.erase(tokens.begin());
}

void MyValidationCanvas::Capture() {
  // The interval is used up before the taker is looked for, so a call that finds none still blocks
  // the next 1.5 s. CaptureWithHideBanner() asks under the same name: after a Capture() at 10 s,
  // either form is refused until 11.5 s.
  if (!LimitExec::Instance()->IsUsable("Capture", kCaptureInterval, this)) return;
  // The field can be dereferenced here because Request() returns true only after Taker() has
  // filled it.
  if (Request(kShow, &MyValidationCanvas::OnCaptureEndDelegate)) m_ScreenshotManager->Take();
}

void MyValidationCanvas::Capture2() {
  if (Request(kCanvasOnly, &MyValidationCanvas::OnCaptureEndDelegate2)) m_ScreenshotManager->Take();
}

void MyValidationCanvas::CaptureWithHideBanner() {
  if (!LimitExec::Instance()->IsUsable("Capture", kCaptureInterval, this)) return;
  // Registering comes before the banner is hidden: the end step is what asks for the banner again,
  // so without one it would stay away.
  if (!Request(kWithBanner, &MyValidationCanvas::OnCaptureEndWithHideBannerDelegate)) return;
  AdSeam::StaticHideBanner();
  m_ScreenshotManager->Take();
}

void MyValidationCanvas::OnCaptureEndDelegate() {
  Unregister(kShow);
  ShowPicture();
  if (ViewItemDisplay* display = Display()) display->Show();
  if (m_Canvas) m_Canvas->SetEnabled(true);
}

void MyValidationCanvas::OnCaptureEndDelegate2() {
  Unregister(kCanvasOnly);
  ShowPicture();
  if (m_Canvas) m_Canvas->SetEnabled(true);
}

void MyValidationCanvas::OnCaptureEndWithHideBannerDelegate() {
  AdSeam::StaticShowBanner();
  Unregister(kWithBanner);
  ShowPicture();
  if (ViewItemDisplay* display = Display()) display->Show();
  if (m_Canvas) m_Canvas->SetEnabled(true);
}

void MyValidationCanvas::ShowPicture() {
  std::shared_ptr<platform::CaptureResolution> first;
  // Null and inactive entries are passed over, and the search stops at the first active one. If
  // that one has no image, later active resolutions are not tried.
  for (const auto& r : platform::ScreenCapture::resolutions())
    if (r && r->active) {
      first = r;
      break;
    }
  const std::shared_ptr<platform::Texture2D> texture =
      first && first->image ? platform::ToTexture(*first->image) : nullptr;
  if (!texture) {
    Log::Warning(type().name + " on '" + objectName() +
                 "': no picture of an active capture resolution; the preview keeps its old one");
    return;
  }
  if (m_Texture)
    m_Texture->texture = texture;
  else
    Log::Warning(type().name + " on '" + objectName() + "': no m_Texture to show the photo in");
}

ViewItemDisplay* MyValidationCanvas::Display() {
  return gameObject()->GetOrAddComponent<ViewItemDisplay>();
}

void MyValidationCanvas::Share() {
  if (platform::ScreenshotTaker* taker = Taker()) StartRoutine(ShareLatestCapture(taker));
}

void MyValidationCanvas::OnSaveCallback() {
  const std::filesystem::path folder = platform::Folders::Data() / kScreenshotFolder;
  if (platform::ScreenCapture::ExportAllToFiles(folder).empty())
    Log::Warning(type().name + " on '" + objectName() + "': no photo saved to '" + folder.string() +
                 "'");
  if (ViewItemDisplay* display = Display()) display->Hide();
}

void MyValidationCanvas::OnDiscardCallback() {
  MyPlaySound::Play("daojuchuxian");
  if (ViewItemDisplay* display = Display()) display->Hide();
}

}  // namespace game
