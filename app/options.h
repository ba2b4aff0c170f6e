// The game runner's command line.
//
//   game [--headless] [--software-renderer] [--shots-only] [--frame-stats] [--frames N]
//        [--seconds S] [--screen WxH] [--portrait] [--scene NAME] [--input FILE]
//        [--screenshot FRAME:PATH]... [--font FILE]
//        [--edition NAME] [--now=YYYY-MM-DDTHH:MM:SS] [--publisher-base=URL] [--stats-base=URL]
//        [--ca-file=FILE] [--host-para=TEXT] [--host-apps=A,B] [--host-country=CC]
//        [--audio-out FILE.wav] [--data-dir=D] [--assets-dir=D] [--cache-dir=D] [--list-scenes]
//        [--art-sheet OUT.png] [--test-buttons]
//        [--help | -h]
//
// - `--help` / `-h` prints what each option does (Help()) and the run does nothing else.
// - `--list-scenes` prints every scene in build order with its source file, input script and run
//   test (app/catalogue.h says how they are found), one line each, and the run does nothing
//   else.
// - `--headless` draws into a frame buffer even when a display is there (without a display the
//   runner is headless anyway).
// - `--software-renderer` draws the window with SDL's software renderer, as headless frames are
//   drawn; by default a window takes SDL's accelerated renderer where it can draw the game's
//   frames (platform/render/render_window.h).
// - `--frames N` / `--seconds S` end the run after N frames / S seconds of game frames. Headless
//   runs default to 600 frames; a window runs until it is closed unless one is given.
// - `--screen WxH` is the screen (and window) size in pixels, 1920x1080 by default, at most
//   16384 a side and 2^26 pixels in all (what a texture can hold); `--portrait`
//   turns it upright (the longer side vertical), and the runner shows the landscape game
//   letterboxed in it (runner.h).
// - `--shots-only` (headless) draws only the frames a `--screenshot` asks for; everything else
//   runs as usual, several times faster. The game's own screen captures then read the last
//   frame drawn.
// - `--frame-stats` prints, for each scene the run showed, the CPU time its frames took (median,
//   99th percentile, how many took over 8 and over 16.7 ms) and the shares of it spent
//   simulating, building the draw list, rasterising and in the rest of the frame; when the scene
//   changes and at the end of the run (runner.h, docs/platform/performance.md).
// - `--scene NAME` opens that scene instead of "Start".
// - `--input FILE` plays a scripted input file (input_script.h).
// - `--screenshot FRAME:PATH` saves the picture after frame FRAME (1 is the first) as a PNG;
//   repeatable.
// - `--font FILE` draws texts with another font file.
// - `--edition NAME` builds the advert manager of the first scene (and of the host check
//   scene) as that store edition: Quillon (default), Tovarin, Ambery, AmberyHaiWai, Fenwick or
//   Lunet.
// - `--now TIME` starts the local wall clock (platform/core/wall_clock.h) at that local time
//   and moves it on with each frame's real time.
// - `--publisher-base URL` / `--stats-base URL` are the base addresses of the publisher's
//   cross-promotion and statistics servers (host/more_games/publisher_http.h); none by default.
// - `--ca-file FILE` is a PEM file of the certificates the HTTP client trusts in place of the
//   system's (a test server's own, say); none by default.
// - `--host-para TEXT` / `--host-apps A,B` / `--host-country CC` are the desktop host's answers
//   to "GetPara", "GetAppList" and "GetCountry" (platform/device/host_desktop.h); its sample
//   device's by default.
// - `--audio-out FILE.wav` writes what the mixer plays (the final stereo mix) to a WAV file. In a
//   window it is the sound device's own output; headless the sound is mixed in the runner, each
//   frame's share of time after the frame, without a sound device (the same run writes the same
//   file). Without it a headless run plays nothing and opens no sound device.
// - `--test-buttons` (a developer's) shows the test buttons the scenes keep inactive for a
//   player: the hub's "Lv+" and "Lv-", the showroom's "Test"
//   (content/kits/platform/test_buttons.h).
// - `--art-sheet OUT.png` draws every embedded picture at card size with its name on one sheet
//   and saves it (app/art_sheet.h); the run does nothing else.
// Every option taking a value also accepts the `--name=value` form. The folder options are read
// by platform::Folders::Configure.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "platform/base/result.h"
#include "platform/core/wall_clock.h"

namespace platform {
class HostBackend;
}

namespace app {

struct Screenshot {
  long long frame = 0;
  std::string path;
};

struct Options {
  bool help = false;
  bool listScenes = false;
  bool headless = false;
  bool softwareRenderer = false;  // a window drawn by SDL's software renderer
  long long frames = -1;          // -1: not given
  double seconds = -1;            // -1: not given
  int width = 1920, height = 1080;
  bool portrait = false;
  bool shotsOnly = false;    // headless: draw only the frames a screenshot is taken of
  bool frameStats = false;   // print each scene's frame times
  bool testButtons = false;  // show the scenes' test buttons
  std::string scene = "Start";
  std::string inputFile;
  std::vector<Screenshot> screenshots;
  std::string fontFile;
  game::AdSeam::ADType edition = game::AdSeam::ADType::Quillon;
  std::optional<platform::LocalTime> now;  // none: the system's local time
  std::string publisherBase, statsBase;    // the publisher servers; "" : none
  // The desktop host's answers; none: its own.
  std::optional<std::string> hostPara, hostApps, hostCountry;
  std::string caFile;    // PEM certificates the HTTP client trusts; "" : the system's
  std::string audioOut;  // WAV file of the mix; "" : none
  std::string artSheet;  // the contact sheet's PNG; "" : none
  // The host the game talks to, set in code only (a test's FakeHost); none: the desktop host
  // with the answers above.
  std::shared_ptr<platform::HostBackend> host;
  // Called after each frame with its number (1 for the first), set in code only: a test's look
  // at the world while it runs.
  std::function<void(long long frame)> afterFrame;
  // A headless run plays its sound on the sound device too, which paces it (set in code only:
  // a test's capture of what the device plays, on SDL's "disk" driver; sdl_backend.h).
  bool pacedSoundDevice = false;

  // How many frames the run takes: --frames, else --seconds at `fps`, else `fallback`
  // (-1: until closed).
  long long FrameLimit(double fps, long long fallback) const;
};

// The options, or what is wrong with them.
platform::Result<Options> ParseOptions(const std::vector<std::string_view>& args);
platform::Result<Options> ParseOptions(int argc, const char* const* argv);

std::string Usage();
// What every option does, with its default, and the scenes there are to open.
std::string Help(const std::vector<std::string>& sceneNames);

}  // namespace app
