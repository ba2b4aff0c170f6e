// The game runner: opens the first scene and runs the frame loop.
//
//   game [--frames N] [--screen WxH] [--data-dir=D] [--assets-dir=D] [--cache-dir=D]
// Headless, it runs N frames (600 when not given) at a fixed 1/60 s step and exits 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/scenes.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/world.h"

namespace {

struct Options {
  int frames = 600;
  int width = 1920, height = 1080;
};

bool ParseInt(std::string_view text, int& out) {
  char* end = nullptr;
  std::string s(text);
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || v < 0 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--frames") {
      if (!ParseInt(value(), o.frames)) return false;
    } else if (a == "--screen") {
      std::string_view v = value();
      auto x = v.find('x');
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), o.width) ||
          !ParseInt(v.substr(x + 1), o.height))
        return false;
    } else if (a.starts_with("--data-dir=") || a.starts_with("--assets-dir=") ||
               a.starts_with("--cache-dir=")) {
      // read by Folders::Configure
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: game [--frames N] [--screen WxH]\n");
    return 2;
  }
  platform::Folders::Configure(argc, argv);
  platform::Prefs::UseDataFolder();
  platform::World world;
  platform::Screen::SetSize(options.width, options.height);
  content::RegisterScenes(world);
  world.scenes().LoadScene("Start");
  for (int i = 0; i < options.frames && !platform::App::QuitRequested(); ++i)
    world.Step(1.0 / 60.0);
  platform::Log::Info("ran " + std::to_string(options.frames) + " frames of scene '" +
                      world.scenes().activeScene()->name() + "'");
  return 0;
}
