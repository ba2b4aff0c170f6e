// The screenshot mode's content: the panel the in-game buttons look up by its scene path, the
// photo preview and a capture resolution.
//
//   content::ScreenshotParts parts = content::BuildScreenshotMode();
//   openButton->onClick.AddSceneListener(parts.panel, "Show");
//
// Under the root canvas "Canvas_public_相机" (draw order 80):
// - "View/ScreenShotPackage横屏": the panel (`ScreenShotManager` with its `ViewDisplay`, canvas
//   group and `ScreenshotTaker`), hidden at start, holding "group_fade" (the hint "Take a
//   photo!"), "PhotoFrame" (a frame round the screen), "CameraButton" (`ScreenShotBtn`) and
//   "CloseButton" (closes the mode). The frame and the camera button belong to the mode
//   (`DisplayWithSS`, `IsActive`, `IsSameDisplay`): they show when it opens and hide when it
//   closes.
// - "PreviewCanvas" (draw order 90, off until a photo arrives): the preview "Preview"
//   (`MyValidationCanvas`, the scene's instance) with the photo "Photo" and the buttons "Save",
//   "Discard" and "Share".
// When no capture resolution exists, one at the screen's size is added ("screen", active).
#pragma once

namespace game {
class MyValidationCanvas;
class ScreenShotManager;
}  // namespace game

namespace content {

inline constexpr const char* kScreenshotPanelPath = "Canvas_public_相机/View/ScreenShotPackage横屏";

struct ScreenshotParts {
  game::ScreenShotManager* panel = nullptr;
  game::MyValidationCanvas* preview = nullptr;
};

ScreenshotParts BuildScreenshotMode();

}  // namespace content
