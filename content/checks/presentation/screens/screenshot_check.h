// The screenshot check scene "ScreenshotCheck": a small play scene (sun, road, a car) with two
// level buttons ("Level1", "Level2") and a "PhotoMode" button across the bottom, all three
// hidden while the screenshot mode is open (`DisplayWithSS`, not of the mode), and the
// screenshot mode of content/kits/presentation/screenshot_kit.h.
//
// "PhotoMode" opens the mode: the buttons fade out, the photo frame, the camera button
// ("CameraButton", right) and "Close" appear. The camera button takes a photo (at most one per
// 1.5 s) and shows it in the preview with "Save", "Discard" and "Share" ("shared img.png" in the
// cache folder).
//
//   bash scripts/run.sh --headless --scene ScreenshotCheck --cache-dir=/tmp/shots --frames 240
//     --input tests/data/scripts/screenshot_check.input --screenshot 60:mode.png
//     --screenshot 200:preview.png
#pragma once

namespace content {

void BuildScreenshotCheck();

}  // namespace content
