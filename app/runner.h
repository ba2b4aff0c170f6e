// The game runner: a window when a display is there, else a headless frame buffer; the frame
// loop, input, sound, the desktop host, scripted input and screenshots.
//
// Windowed, frames run on the wall clock (the real delta clamped to 1/3 s, so a stall does not
// fling the game forward) until the window closes, the game quits or the frame limit is reached.
// Headless, every frame is 1/60 s so a run is the same each time (screenshots included).
//
// The game is landscape. On a portrait screen (or window) the runner letterboxes it: the game's
// screen is as wide as the picture, 16:9, centred, with black above and below; screenshots are
// the whole picture, and scripted positions are pixels of the whole picture too.
#pragma once

#include "app/options.h"

namespace app {

// Where the game's screen lies in the runner's picture of `width` x `height` pixels ((0, 0) at
// the bottom left): the whole picture when it is landscape (or square), else letterboxed.
struct GameArea {
  int x = 0, y = 0, width = 0, height = 0;
};
GameArea GameAreaIn(int width, int height);

// Runs the game; the process exit code.
int Run(const Options& options);

}  // namespace app
