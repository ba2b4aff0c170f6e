// The game runner: a window when a display is there, else a headless frame buffer; the frame
// loop, input, sound, the desktop host, scripted input and screenshots.
//
// Windowed, frames run on the wall clock (the real delta clamped to 1/3 s, so a stall does not
// fling the game forward) until the window closes, the game quits or the frame limit is reached.
// Headless, every frame is 1/60 s so a run is the same each time (screenshots included).
#pragma once

#include "app/options.h"

namespace app {

// Runs the game; the process exit code.
int Run(const Options& options);

}  // namespace app
