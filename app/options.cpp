/*
 * Turns the command line into an Options value or into one message saying what is wrong, and holds
 * the texts that explain the options. ParseOptions walks the arguments once, with small helpers
 * that check numbers and sizes, and returns at the first error. Options that depend on each other
 * are settled after the walk, so their order on the command line does not matter. FrameLimit later
 * turns the two ways of giving a run's length into one frame count.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "host/adverts/ad_manager.h"
#include "platform/image/texture.h"

namespace app {

namespace {

// Both bounds are inclusive and the whole text must be the number, so `60x` and an empty value
// fail. `out` is written on success alone, which keeps a default intact after a refusal.
bool ToInt(std::string_view text, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// from_chars also reads `inf` and `nan`, and a NaN would pass both range comparisons, hence
// isfinite. The upper bound keeps the later product with the frame rate small: 10000000 seconds at
// 60 a second are 600000000 frames.
bool ToSeconds(std::string_view text, double& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 ||
      v > 1e7)
    return false;
  out = v;
  return true;
}

// Splits at the first 'x', so `1920x1080x2` leaves `1080x2` as the height, which ToInt refuses.
// Width and height are written together or not at all.
bool ToSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  long long a = 0, b = 0;
  if (x == std::string_view::npos || !ToInt(text.substr(0, x), 1, 16384, a) ||
      !ToInt(text.substr(x + 1), 1, 16384, b))
    return false;
  // Sides within the limit can still make too large an area: 16384x16384 is 268435456 pixels and
  // is refused, while 8192x8192 is exactly 67108864 and passes.
  if (a * b > platform::Texture2D::kMaxPixels) return false;  // no texture could hold it
  w = int(a);
  h = int(b);
  return true;
}

}  // namespace

// A negative value means the option was not given, so `--frames 0` is a real limit of 0 and does
// not fall back. Frames win over seconds when both are given. Seconds round to the nearest frame:
// 2.51 at 60 a second is 150.6, so 151.
long long Options::FrameLimit(double fps, long long fallback) const {
  if (frames >= 0) return frames;
  if (seconds >= 0) return std::llround(seconds * fps);
  return fallback;
}

// When an option is repeated, the last value replaces the earlier one, except for screenshots,
// which add up. Values are views into the arguments until they are copied into the strings of `o`.
platform::Result<Options> ParseOptions(const std::vector<std::string_view>& args) {
  using platform::Status;
  std::string error;
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view name = a, value;
    // The plain switches require this to be false, so `--headless=1` matches no branch and ends as
    // an unknown option.
    bool inlineValue = false;
    // The split is at the first '=', so a value may hold more of them: `--host-para=a=b` gives the
    // value `a=b`.
    if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    // Gets the value from after the '=' or from the next argument. Moving `i` on keeps the loop
    // from reading that argument as an option. It is taken whatever it looks like, so in `--frames
    // -5` the -5 reaches the range check. An inline value may be empty; the branches that cannot
    // use one test for that.
    auto take = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    auto bad = [&](std::string_view what) {
      return Status::Fail(std::string(name) + ": " + std::string(what) + " (got '" +
                          std::string(value) + "')");
    };
    // These are accepted so that they do not count as unknown, but nothing is stored:
    // platform::Folders::Configure reads them itself. The form with a separate value is refused
    // here.
    if (name == "--data-dir" || name == "--assets-dir" || name == "--cache-dir") {
      if (!inlineValue) {
        return Status::Fail(std::string(name) + " takes its folder as " + std::string(name) +
                            "=FOLDER");
      }
    } else if ((name == "--help" || name == "-h") && !inlineValue) {
      o.help = true;
    } else if (name == "--list-scenes" && !inlineValue) {
      o.listScenes = true;
    } else if (name == "--headless" && !inlineValue) {
      o.headless = true;
    } else if (name == "--portrait" && !inlineValue) {
      o.portrait = true;
    } else if (name == "--shots-only" && !inlineValue) {
      o.shotsOnly = true;
    } else if (name == "--frame-stats" && !inlineValue) {
      o.frameStats = true;
    } else if (name == "--test-buttons" && !inlineValue) {
      o.testButtons = true;
    } else if (name == "--software-renderer" && !inlineValue) {
      o.softwareRenderer = true;
    } else if (name == "--frames") {
      if (!take()) return Status::Fail(error);
      if (!ToInt(value, 0, 1000000000, o.frames)) return bad("a frame count 0 or more");
    } else if (name == "--seconds") {
      if (!take()) return Status::Fail(error);
      if (!ToSeconds(value, o.seconds)) return bad("seconds 0 or more");
    } else if (name == "--screen") {
      if (!take()) return Status::Fail(error);
      if (!ToSize(value, o.width, o.height))
        return bad("a size WxH, 1 to 16384 pixels a side and at most 67108864 pixels");
    } else if (name == "--scene") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a scene name");
      o.scene = value;
    } else if (name == "--input") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a file");
      o.inputFile = value;
    } else if (name == "--font") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a font file");
      o.fontFile = value;
    } else if (name == "--edition") {
      if (!take()) return Status::Fail(error);
      // "All" is a display filter, not an edition of a build.
      if (!game::ParseADType(value, o.edition) || o.edition == game::AdSeam::ADType::All)
        return bad("Quillon, Tovarin, Ambery, AmberyHaiWai, Fenwick or Lunet");
    } else if (name == "--publisher-base" || name == "--stats-base") {
      if (!take()) return Status::Fail(error);
      (name == "--publisher-base" ? o.publisherBase : o.statsBase) = value;
    } else if (name == "--audio-out") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a WAV file");
      o.audioOut = value;
    } else if (name == "--art-sheet") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a PNG file");
      o.artSheet = value;
    } else if (name == "--ca-file") {
      if (!take()) return Status::Fail(error);
      if (value.empty()) return bad("a PEM file");
      o.caFile = value;
    } else if (name == "--host-para" || name == "--host-apps" || name == "--host-country") {
      // An empty value still sets the optional, so `--host-apps=` answers with an empty text,
      // while leaving the option out keeps the desktop host's own answer.
      if (!take()) return Status::Fail(error);
      (name == "--host-para"   ? o.hostPara
       : name == "--host-apps" ? o.hostApps
                               : o.hostCountry) = std::string(value);
    } else if (name == "--now") {
      if (!take()) return Status::Fail(error);
      o.now = platform::WallClock::Parse(value);
      if (!o.now) return bad("a local time YYYY-MM-DDTHH:MM:SS");
    } else if (name == "--screenshot") {
      if (!take()) return Status::Fail(error);
      // The first colon ends the frame number, so the path may contain others: `30:a:b.png` is
      // frame 30 and `a:b.png`. With nothing after the colon the option is refused.
      const auto colon = value.find(':');
      Screenshot s;
      if (colon == std::string_view::npos ||
          !ToInt(value.substr(0, colon), 1, 1000000000, s.frame) || colon + 1 >= value.size())
        return bad("FRAME:PATH with a frame 1 or more");
      s.path = value.substr(colon + 1);
      o.screenshots.push_back(std::move(s));
    } else {
      // Also reached by a stray word that is no option. The message shows the whole argument, with
      // its `=value` part.
      return Status::Fail("unknown option '" + std::string(a) + "'");
    }
  }
  // Done after the loop so that `--portrait` works before or after `--screen`. 1920x1080 becomes
  // 1080x1920; a size that is already upright, or square, stays as it is.
  if (o.portrait && o.width > o.height) std::swap(o.width, o.height);
  return o;
}

// Skips argv[0], the program's name. The views point into argv, which has to stay alive during the
// parse but not after it.
platform::Result<Options> ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

// main prints this after a parse error and Help starts with it. Nothing ties the text to the
// parser: a new option needs a branch in ParseOptions, a mention here and a paragraph in Help.
std::string Usage() {
  return "usage: game [--headless] [--software-renderer] [--shots-only] [--frame-stats]\n"
         "            [--frames N] [--seconds S] [--screen WxH] [--portrait] [--scene NAME]\n"
         "            [--input FILE] [--screenshot FRAME:PATH]... [--font FILE]\n"
         "            [--edition NAME] [--now=TIME]\n"
         "            [--publisher-base=URL] [--stats-base=URL] [--ca-file=FILE]\n"
         "            [--host-para=TEXT] [--host-apps=A,B] [--host-country=CC]\n"
         "            [--audio-out=FILE.wav] [--data-dir=D] [--assets-dir=D] [--cache-dir=D]\n"
         "            [--list-scenes] [--art-sheet OUT.png] [--test-buttons] [--help]\n";
}

// The defaults and limits in this text are written out by hand, such as 1920x1080, "Start" and
// 67108864, so a change to Options or to the checks above has to be repeated here. The scene names
// come from the caller and are listed in the order given.
std::string Help(const std::vector<std::string>& sceneNames) {
  std::string scenes;
  for (const std::string& n : sceneNames) scenes += (scenes.empty() ? "" : ", ") + n;
  return Usage() +
         "\n"
         "  --headless             draw into a frame buffer, even when a display is there\n"
         "  --software-renderer    draw the window with SDL's software renderer, as headless\n"
         "                         frames are (default: its accelerated one where it can)\n"
         "  --shots-only           headless: draw only the frames a --screenshot asks for (the\n"
         "                         game's own captures read the last frame drawn)\n"
         "  --frame-stats          print each scene's CPU time per frame (median, p99, frames\n"
         "                         over 8 and 16.7 ms) and its shares: simulating, draw list,\n"
         "                         rasterising, the rest\n"
         "  --frames N             end after N frames (headless default: 600; a window runs\n"
         "                         until it is closed)\n"
         "  --seconds S            end after S seconds of frames at 60 a second\n"
         "  --screen WxH           screen and window size in pixels (default 1920x1080; at most\n"
         "                         16384 a side and 67108864 pixels)\n"
         "  --portrait             turn the screen upright (the longer side vertical); the "
         "landscape\n"
         "                         game is shown letterboxed in it (as wide, centred)\n"
         "  --scene NAME           open this scene instead of \"Start\"\n"
         "  --input FILE           play a scripted input file (frame, event, arguments a line)\n"
         "  --screenshot FRAME:PATH  save the picture after frame FRAME as a PNG (repeatable);\n"
         "                         a screenshot that cannot be saved fails the run\n"
         "  --font FILE            draw texts with this font file (default: Noto Sans CJK)\n"
         "  --now=TIME             start the local wall clock at TIME (YYYY-MM-DDTHH:MM:SS) and\n"
         "                         move it on with the frames' real time\n"
         "  --edition NAME         the store edition of the advert manager: Quillon (default),\n"
         "                         Tovarin, Ambery, AmberyHaiWai, Fenwick or Lunet\n"
         "  --publisher-base=URL   base address of the cross-promotion server (https, or http to\n"
         "                         127.0.0.1 or localhost; default: none, its requests fail)\n"
         "  --stats-base=URL       base address of the statistics and advert server (the same)\n"
         "  --ca-file=FILE         trust the certificates of this PEM file in place of the\n"
         "                         system's (default: the system's)\n"
         "  --host-para=TEXT       the desktop host's app parameter text (\"GetPara\")\n"
         "  --host-apps=A,B        the desktop host's installed packages (\"GetAppList\")\n"
         "  --host-country=CC      the desktop host's country code (\"GetCountry\")\n"
         "  --audio-out=FILE.wav   write the sound mix to a WAV file, the samples the sound\n"
         "                         device plays (headless: mixed the same, without a device)\n"
         "  --data-dir=D           the data folder: settings.db and saved pictures (default:\n"
         "                         $XDG_DATA_HOME/carservice or ~/.local/share/carservice)\n"
         "  --assets-dir=D         the streaming assets folder (default: assets beside the game)\n"
         "  --cache-dir=D          the cache folder (default: ~/.cache/carservice)\n"
         "  --list-scenes          print every scene with its source file, input script and run\n"
         "                         test (tab-separated, \"-\" for none) and do nothing else\n"
         "  --art-sheet OUT.png    draw every embedded picture with its name on one sheet, save\n"
         "                         it as OUT.png and do nothing else\n"
         "  --test-buttons         show the scenes' test buttons (the hub's Lv+ and Lv-, the\n"
         "                         showroom's Test), hidden from a player by default\n"
         "  --help, -h             print this\n"
         "\n"
         "scenes: " +
         scenes + "\n";
}

}  // namespace app
