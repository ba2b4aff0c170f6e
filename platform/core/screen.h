// The screen: its size in pixels (never 0; headless it is a virtual screen, 1920 x 1080 unless
// set) and orientation.
#pragma once

namespace platform {

enum class ScreenOrientation { Landscape, Portrait };

struct ScreenState {
  int width = 1920;
  int height = 1080;
  // Bumped on every change, so layout can follow the screen cheaply.
  unsigned version = 0;
};

namespace Screen {
int width();
int height();
// Sizes below 1 pixel are refused.
void SetSize(int width, int height);
ScreenOrientation orientation();
unsigned version();
}  // namespace Screen

}  // namespace platform
