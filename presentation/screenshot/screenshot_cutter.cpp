/*
 * Cuts rectangles out of captured pictures and writes test pictures of the screen. The cutter
 * listens to the start and end of each captured resolution: the start may hide the frame, the end
 * restores it, measures its corners in picture pixels and replaces the picture with the crop.
 * CutPiece() does the copying for both the cutter and the capture test, with rows counted from the
 * bottom while the pictures store them from the top. Listener tokens tie the callbacks to their
 * components and double as the sign that a listener is registered.
 */
#include "presentation/screenshot/screenshot_cutter.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"
#include "presentation/screenshot/photo_zoom.h"

namespace game {

REGISTER_COMPONENT(MyScreenshotCutter, METHOD(Hide), METHOD(Show))
REGISTER_COMPONENT(ScreenShot)
REGISTER_COMPONENT(XiangJiCeShi, METHOD(Play), METHOD(Finish))

namespace {

namespace Log = platform::Log;
using platform::CaptureImage;
using platform::CaptureResolution;
using platform::Vector2;

// To 1/1024 of a pixel: the conversions' float noise must not move a corner across a whole pixel
// (a frame of 100 pixels measuring 99.99999 would crop one pixel short).
float Snapped(float v) { return std::round(v * 1024) / 1024; }

// Where a world point of `rect` lands in a W x H picture of the screen, as an offset from the
// picture's centre: through its canvas's camera (the main one for an overlay canvas).
Vector2 PictureOffset(const platform::RectTransform& rect, platform::Vector3 world, int W, int H) {
  // The camera is taken from the root canvas, so a rect inside a nested canvas is still projected
  // through the camera of the outermost one.
  const platform::Canvas* canvas = rect.gameObject()->GetComponentInParent<platform::Canvas>();
  const platform::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  const platform::Camera* camera =
      root && root->worldCamera ? root->worldCamera.get() : platform::Camera::main();
  const Vector2 screen =
      camera ? camera->WorldToScreenPoint(world) : platform::WorldToScreen(world);
  // A picture may be larger or smaller than the screen. With a screen 1000 pixels wide and a
  // picture 2000 wide, the factor is 2, and a point at x = 300 lands at 600, which is -400 from
  // the centre.
  const float sx = static_cast<float>(W) / static_cast<float>(platform::Screen::width());
  const float sy = static_cast<float>(H) / static_cast<float>(platform::Screen::height());
  return {Snapped(screen.x * sx - static_cast<float>(W) / 2),
          Snapped(screen.y * sy - static_cast<float>(H) / 2)};
}

// In the default rounding mode lrint sends halves to the even neighbour, so 149.5 becomes 150 and
// 2.5 becomes 2.
int Rounded(float v) { return static_cast<int>(std::lrint(v)); }

std::string Pair(int a, int b) { return std::to_string(a) + ", " + std::to_string(b); }

// The bytes of `picture` at (x, y), rows counted from the bottom.
std::uint8_t* PixelAt(CaptureImage& picture, int x, int y) {
  // Row 0 from the bottom is the last stored row: in a picture 60 high, y = 0 maps to row 59. Each
  // pixel takes 4 bytes. Nothing is checked here, so x and y must lie inside the picture.
  return picture.rgba.data() + (static_cast<std::size_t>(picture.height - 1 - y) *
                                    static_cast<std::size_t>(picture.width) +
                                static_cast<std::size_t>(x)) *
                                   4;
}

platform::Routine WriteThroughCamera(platform::Ref<platform::Camera> camera, const char* file) {
  co_await platform::WaitForEndOfFrame();
  // The camera is tested after the wait, as it may have been destroyed meanwhile. Its former state
  // is kept so that a disabled camera is disabled again at the end.
  const bool wasEnabled = camera && camera->enabled();
  if (camera) camera->SetEnabled(true);
  platform::RenderTexture* target = platform::RenderTexture::GetTemporary(
      platform::Screen::width(), platform::Screen::height(), 16);
  target->image() = platform::ReadScreen();
  platform::RenderTexture* previous = platform::RenderTexture::active();
  // ReadBackTexture() reads the active target, so the temporary one has to be active during the
  // call. The previous target is put back before the temporary one is released, so that no
  // released target stays active.
  platform::RenderTexture::SetActive(target);
  const platform::Texture2D picture = ReadBackTexture();
  platform::RenderTexture::SetActive(previous);
  platform::RenderTexture::ReleaseTemporary(target);
  if (camera) camera->SetEnabled(wasEnabled);
  WriteToDataFolder(picture, file);
}

}  // namespace

CaptureImage CutPiece(const CaptureImage& source, int x0, int y0, int w, int h,
                      platform::Color32 outside) {
  // The whole piece starts in the `outside` colour, and the loops overwrite the pixels that the
  // source covers. With x0 = -2 and w = 5, columns 0 and 1 keep that colour and column 2 takes
  // source column 0.
  CaptureImage piece(w, h, outside.r, outside.g, outside.b, outside.a);
  for (int j = 0; j < h; ++j) {
    const int y = y0 + j;
    if (y < 0 || y >= source.height) continue;
    for (int i = 0; i < w; ++i) {
      const int x = x0 + i;
      if (x < 0 || x >= source.width) continue;
      const std::uint8_t* from = source.at(x, source.height - 1 - y);
      std::copy(from, from + 4, PixelAt(piece, i, j));
    }
  }
  return piece;
}

// --- MyScreenshotCutter

void MyScreenshotCutter::OnEnable() {
  // A held token means the listener is already registered, so it is not added twice.
  if (!started_)
    started_ = platform::ScreenCapture::onResolutionStarted().Add(
        [this](const CaptureResolution& res) { StartCallback(res); }, this);
  if (!ended_)
    ended_ = platform::ScreenCapture::onResolutionEnded().Add(
        [this](const CaptureResolution& res) { EndCallback(res); }, this);
}

void MyScreenshotCutter::OnDisable() {
  platform::ScreenCapture::onResolutionStarted().Remove(started_);
  platform::ScreenCapture::onResolutionEnded().Remove(ended_);
  // The tokens must be emptied, or the next OnEnable() would take them for live listeners and add
  // none.
  started_ = ended_ = {};
}

void MyScreenshotCutter::StartCallback(const CaptureResolution&) {
  if (m_SelectionArea && m_HideSelectionAreaDuringCapture) Hide();
}

void MyScreenshotCutter::Hide() {
  if (!m_SelectionArea) return;
  platform::GameObject* frame = m_SelectionArea->gameObject();
  // The flag is read before the frame is switched off, so a frame that was already off stays off
  // after Show(). Calls should alternate with Show(): a second one in a row would record false.
  m_WasActive = frame->activeSelf();
  frame->SetActive(false);
}

void MyScreenshotCutter::Show() {
  if (m_SelectionArea) m_SelectionArea->gameObject()->SetActive(m_WasActive);
}

void MyScreenshotCutter::EndCallback(const CaptureResolution& res) {
  if (!m_SelectionArea) return;
  // The frame comes back before the crop, so it is restored even when CropTexture() returns early.
  if (m_HideSelectionAreaDuringCapture) Show();
  CropTexture(res);
}

void MyScreenshotCutter::CropTexture(const CaptureResolution& res) {
  if (!m_SelectionArea || !res.image || !res.image->valid()) return;
  CaptureImage& picture = *res.image;
  const auto corners = m_SelectionArea->GetWorldCorners();  // ll, ul, ur, lr
  const Vector2 ll = PictureOffset(*m_SelectionArea, corners[0], picture.width, picture.height);
  const Vector2 ul = PictureOffset(*m_SelectionArea, corners[1], picture.width, picture.height);
  const Vector2 ur = PictureOffset(*m_SelectionArea, corners[2], picture.width, picture.height);
  // The border comes off both sides: a frame 100 x 60 with border 1 gives 98 x 58. The casts drop
  // fractions toward zero, which is why the corners are snapped first.
  const int w = static_cast<int>(ur.x - ll.x) - 2 * m_CropBorder;
  const int h = static_cast<int>(ul.y - ll.y) - 2 * m_CropBorder;
  if (w < 3 || h < 3) return;
  // Offsets from the centre become positions from the lower-left pixel. In an 800 x 600 picture
  // with that frame centred, ll is (-50, -30), so x0 = 1 + 400 - 50 = 351 and y0 = 1 + 300 - 30 =
  // 271, and the crop ends at (448, 328).
  const int x0 = m_CropBorder + picture.width / 2 + static_cast<int>(ll.x);
  const int y0 = m_CropBorder + picture.height / 2 + static_cast<int>(ll.y);
  CaptureImage cropped = CutPiece(picture, x0, y0, w, h, {0, 0, 0, 255});
  Log::Info("Screenshot cropped to (" + Pair(x0, y0) + ", " + Pair(x0 + w - 1, y0 + h - 1) + ")");
  // `picture` refers to the capture's own image, so this assignment is what hands the crop on. It
  // comes last because CutPiece() reads the full picture.
  picture = std::move(cropped);
}

// --- ScreenShot

void ScreenShot::Update() {
  if (!platform::Input::GetMouseButtonDown(0)) return;
  // The three routines start in the same frame, and each waits for that frame's end before it
  // reads.
  StartRoutine(WriteScreenAtEndOfFrame("ScreenShot_ScreenCapture.png"));
  StartRoutine(WriteScreenAtEndOfFrame("ScreenShot_ReadPixels.png"));
  StartRoutine(WriteThroughCamera(targetCamera, "ScreenShot_ReadPixelsWithCamera.png"));
}

// --- XiangJiCeShi

void XiangJiCeShi::Awake() {
  if (canvas && canvas->worldCamera) gameCamera = canvas->worldCamera;
}

void XiangJiCeShi::Start() {
  ended_ = platform::ScreenCapture::onResolutionEnded().Add(
      [this](const CaptureResolution& res) { OnCaptureEnd(res); }, this);
}

void XiangJiCeShi::Play() { platform::ScreenCapture::CaptureAll(); }

void XiangJiCeShi::OnCaptureEnd(const CaptureResolution& res) {
  if (targetTran) targetTran->SetParent(targetParent.get());
  // The listener goes before the checks below, so it is used up even when nothing can be cut.
  // Start() is the place that adds it, so later captures do not come here again.
  platform::ScreenCapture::onResolutionEnded().Remove(ended_);
  ended_ = {};
  if (!fullRect || !cutRect || !res.image || !res.image->valid()) {
    Log::Warning("XiangJiCeShi on '" + objectName() + "': no rects or no picture to cut");
    return;
  }
  const Vector2 full = fullRect->rect().size(), cut = cutRect->rect().size();
  const Vector2 at = cutRect->anchoredPosition();
  Log::Info("fullRect " + platform::ToString(full) + " cutRect " + platform::ToString(cut) +
            " anchoredPosition " + platform::ToString(at));
  const int w = Rounded(cut.x), h = Rounded(cut.y);
  // Rect units are taken as picture pixels without scaling, unlike in CropTexture(). An anchored x
  // of 200 and a width of 100 give an offset of 150.
  const int offsetX = Rounded(at.x - cut.x / 2), offsetY = Rounded(at.y - cut.y / 2);
  Log::Info("offsetX:" + std::to_string(offsetX) + " offsetY:" + std::to_string(offsetY));
  if (w <= 0 || h <= 0) return;
  const CaptureImage piece = CutPiece(*res.image, offsetX, offsetY, w, h, {0, 0, 0, 0});
  if (isShowTestImg && image) {
    image->texture = platform::ToTexture(piece);
    // The native size comes from the texture, so the texture must be set first.
    image->SetNativeSize();
  }
}

}  // namespace game
