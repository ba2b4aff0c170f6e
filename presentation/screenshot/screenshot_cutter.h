// What the capture of a photo does with its picture, and two test components of the capture:
//
// - `MyScreenshotCutter` crops every captured resolution's picture to a frame on screen
//   (`m_SelectionArea`), `m_CropBorder` pixels inside it on each side, and puts the cropped
//   picture in place of the full one (`*res.image`), so the preview, `ScreenCapture::latest()`
//   and the export all get the crop. With `m_HideSelectionAreaDuringCapture` the frame is off
//   while the capture renders and back in its own former state after it.
// - `ScreenShot` (test): every press of the primary pointer writes three pictures of the screen
//   into the data folder.
// - `XiangJiCeShi` (test): captures every resolution and cuts a rect's piece out of the picture.
//
// The frame's corners go to screen pixels through the camera of its canvas (the main camera for
// an overlay canvas), are scaled to the picture's size and taken as offsets from its centre.
// Rows count from the bottom. Pixels of the crop that fall outside the picture are opaque black.
//
//   auto* cutter = frame->gameObject()->AddComponent<MyScreenshotCutter>();
//   cutter->m_SelectionArea = frame;   // 100 x 60 pixels on screen: a 98 x 58 photo
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"
#include "platform/event/listener_list.h"

namespace platform {
class Camera;
class Canvas;
class RawImage;
class RectTransform;
class Transform;
struct CaptureImage;
struct CaptureResolution;
}  // namespace platform

namespace game {

class MyScreenshotCutter : public platform::Behaviour {
  COMPONENT(MyScreenshotCutter, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> m_SelectionArea;
  bool m_HideSelectionAreaDuringCapture = false;
  int m_CropBorder = 1;
  bool m_WasActive = true;  // the frame's own active flag before it was hidden

  void StartCallback(const platform::CaptureResolution& res);
  void EndCallback(const platform::CaptureResolution& res);
  void Hide();
  void Show();
  // Crops the resolution's picture to the frame; a crop under 3 x 3 pixels leaves it whole.
  void CropTexture(const platform::CaptureResolution& res);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::ListenerToken started_, ended_;
};

// Test: on every press of the primary pointer, into the data folder:
// "ScreenShot_ScreenCapture.png" (the screen at the end of the frame),
// "ScreenShot_ReadPixels.png" (read back at the end of the frame) and
// "ScreenShot_ReadPixelsWithCamera.png": `targetCamera` enabled for the moment and the screen
// read through a screen-size render target with 16-bit depth (the engine draws one view, so
// this is the screen's picture too).
class ScreenShot : public platform::Behaviour {
  COMPONENT(ScreenShot, platform::Behaviour)
 public:
  platform::Ref<platform::Camera> targetCamera;

 protected:
  void Update() override;
};

// Test: `Play()` captures every resolution; at the capture's end (once) `targetTran` goes under
// `targetParent`, the sizes are logged and a piece of `cutRect`'s size is cut whose lower-left
// corner is `cutRect`'s anchored position minus half its size (rounded); outside pixels are
// transparent. With `isShowTestImg` the piece shows on `image` at its native size.
class XiangJiCeShi : public platform::Behaviour {
  COMPONENT(XiangJiCeShi, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> targetTran, targetParent;
  platform::Ref<platform::Camera> gameCamera;  // the canvas's camera, at creation
  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::RectTransform> fullRect, cutRect;
  bool isShowTestImg = true;
  platform::Ref<platform::RawImage> image;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }
  // The capture's end: see above.
  void OnCaptureEnd(const platform::CaptureResolution& res);

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::ListenerToken ended_;
};

// The w x h piece of `source` whose lower-left pixel is (x0, y0) (rows from the bottom); pixels
// outside the source take `outside`.
platform::CaptureImage CutPiece(const platform::CaptureImage& source, int x0, int y0, int w, int h,
                                platform::Color32 outside);

}  // namespace game
