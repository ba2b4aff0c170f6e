#include "app/runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/art_sheet.h"
#include "app/frame_stats.h"
#include "app/input_script.h"
#include "app/sdl_input.h"
#include "content/art_preload.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/sound_recipes.h"
#include "content/kits/platform/test_buttons.h"
#include "content/scenes.h"
#include "host/more_games/publisher_http.h"
#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/audio/sdl_backend.h"
#include "platform/audio/soft_mixer.h"
#include "platform/base/cpu_clock.h"
#include "platform/base/log.h"
#include "platform/core/http_service.h"
#include "platform/core/wall_clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/draw_order.h"

namespace app {

using namespace platform;

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr double kMaxDelta = 1.0 / 3.0;
// Headless, a frame waits this long at most for the replies in flight, so a scripted run sees
// each reply at the same frame however busy the machine is.
constexpr double kHeadlessReplyWait = 2.0;
// Headless on the sound device (a test's), the frames may run up to this far ahead of it.
constexpr float kPacedSoundLead = 0.5f;

bool DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// The window and SDL's video, closed after the world (declared before it).
struct Video {
  SDL_Window* window = nullptr;
  bool init = false;

  bool Open(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Info(std::string("Runner: no display (") + SDL_GetError() + "); running headless");
      return false;
    }
    init = true;
    int w = o.width, h = o.height;
    // A screen larger than the display is shown in a window that fits, same shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const double fit = std::min({1.0, 0.95 * usable.w / w, 0.9 * usable.h / h});
      w = std::max(1, int(w * fit));
      h = std::max(1, int(h * fit));
    }
    window = SDL_CreateWindow("Car service", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
      Log::Info(std::string("Runner: no window (") + SDL_GetError() + "); running headless");
      return false;
    }
    return true;
  }
  Vector2 size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
  }
  ~Video() {
    if (window) SDL_DestroyWindow(window);
    if (init) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

// Paths on the command line are the user's, from the folder the runner was started in (file
// names inside the game are taken from the data folder instead).
std::filesystem::path FromCommandLine(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? std::filesystem::path(path) : full;
}

// The runner's picture: the game's screen in its place, black around it.
PixelImage Letterboxed(PixelImage screen, int width, int height) {
  const GameArea area = GameAreaIn(width, height);
  if (area.x == 0 && area.y == 0 && screen.width == width && screen.height == height) return screen;
  PixelImage picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(std::size_t(width) * std::size_t(height), Color32{0, 0, 0, 255});
  picture.CopyBlock(screen, 0, 0, screen.width, screen.height, area.x, area.y);
  return picture;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
  PixelImage screen = Letterboxed(ReadScreen(), width, height);
  Texture2D picture;
  if (!picture.Assign(screen.width, screen.height, std::move(screen.pixels))) {
    Log::Error("Runner: screenshot '" + path + "' not saved: the screen could not be read");
    return false;
  }
  // The path is the developer's own choice on the command line: it may lie outside the roots.
  std::vector<std::uint8_t> png;
  Status r = ImageCodec::EncodePng(picture, png);
  if (r) r = Files::WriteUserFile(FromCommandLine(path), png);
  if (!r) {
    Log::Error("Runner: screenshot '" + path + "' not saved: " + r.error());
    return false;
  }
  Log::Info("Runner: screenshot saved to '" + path + "'");
  return true;
}

// The sound: the game's own mixer, run after each frame for that frame's time, its mix played
// on the sound device and written to the --audio-out file, the same samples to both, so the
// file is what a child hears.
struct AudioOut {
  std::shared_ptr<SoftMixer> mixer;  // none: nobody listens, nothing is mixed
  std::optional<SdlSoundDevice> device;
  WavWriter wav;
  double seconds = 0;        // of frames so far
  std::int64_t counted = 0;  // mixer frames those frames' time is worth, mixed so far
  std::vector<std::int16_t> buffer;

  bool Open(const std::filesystem::path& path) { return wav.Open(path, mixer->rate(), 2); }
  void AfterFrame(double delta) {
    if (!mixer) return;
    seconds += delta;
    const auto total = static_cast<std::int64_t>(std::llround(seconds * mixer->rate()));
    const auto due = static_cast<std::size_t>(std::max<std::int64_t>(0, total - counted));
    counted = std::max(counted, total);
    buffer.clear();
    mixer->Mix(device ? device->FramesToMix(due) : due, buffer);
    wav.Write(buffer);
    if (device) device->Play(buffer);
  }
  // True unless the file was asked for and not completed.
  bool Close() {
    if (!wav.isOpen()) return true;
    if (wav.Close()) return true;
    Log::Error("Runner: the sound file was not completed");
    return false;
  }
};

// Where one frame's CPU time goes (frame_stats.h): marks taken by two render-step hooks, one
// around the renderer's own.
struct FrameTimer {
  double renderStart = 0, renderEnd = 0;
  double drawListStart = 0, drawListEnd = 0;

  // Hooks on either side of the renderer's: call before and after the renderer is made (the UI
  // system's render-step refresh is made first, so it counts as simulating).
  void HookBefore(World& world) {
    world.AddFrameHook(FrameStep::Render, [this] {
      renderStart = ThreadCpuSeconds();
      drawListStart = DrawListCostSoFar().cpuSeconds;
    });
  }
  void HookAfter(World& world) {
    world.AddFrameHook(FrameStep::Render, [this] {
      renderEnd = ThreadCpuSeconds();
      drawListEnd = DrawListCostSoFar().cpuSeconds;
    });
  }
  FrameSample Sample(double start, double end) const {
    FrameSample f;
    f.total = end - start;
    f.simulate = renderStart - start;
    f.drawList = drawListEnd - drawListStart;
    f.raster = renderEnd - renderStart - f.drawList;
    return f;
  }
};

}  // namespace

GameArea GameAreaIn(int width, int height) {
  if (width <= 0 || height <= width) return {0, 0, width, height};
  const int h = std::max(1, int(std::lround(width * 9.0 / 16.0)));
  return {0, (height - h) / 2, width, h};
}

namespace {

// The contact sheet is a two-frame headless run of a scene of its own, at the sheet's size.
Options ArtSheetRun(const Options& given) {
  Options o;
  o.headless = o.shotsOnly = true;
  o.frames = 2;  // the first frame lays the canvas out; the second shows it
  o.scene = kArtSheetScene;
  o.width = ArtSheetScreen().width;
  o.height = ArtSheetScreen().height;
  o.screenshots = {Screenshot{2, given.artSheet}};
  o.artSheet = given.artSheet;
  o.fontFile = given.fontFile;
  return o;
}

int RunGame(const Options& options);

}  // namespace

int Run(const Options& options) {
  return RunGame(options.artSheet.empty() ? options : ArtSheetRun(options));
}

namespace {

int RunGame(const Options& options) {
  std::optional<InputScript> script;
  if (!options.inputFile.empty()) {
    platform::Result<InputScript> loaded = InputScript::Load(FromCommandLine(options.inputFile));
    if (!loaded) {
      Log::Error("Runner: " + loaded.error());
      return 2;
    }
    script = std::move(*loaded);
  }

  Video video;
  bool windowed = !options.headless && DisplayPresent() && video.Open(options);

  World world;
  // The game's screen inside the runner's picture (the window's, when there is one).
  int pictureW = options.width, pictureH = options.height;
  const auto useScreen = [&](int width, int height) {
    pictureW = width, pictureH = height;
    const GameArea area = GameAreaIn(width, height);
    Screen::SetSize(area.width, area.height);
    if (script) script->SetScreenOrigin({float(area.x), float(area.y)});
  };
  useScreen(options.width, options.height);
  if (windowed) {
    const Vector2 size = video.size();
    useScreen(int(size.x), int(size.y));
  }
  // Headless nobody listens: sounds are recorded, not played, and no sound device (or its
  // driver's thread) is opened, unless a test asks for the device; asked to write the sound,
  // the runner mixes it all the same.
  AudioOut audioOut;
  const bool device = windowed || options.pacedSoundDevice;
  if (device || !options.audioOut.empty()) {
    audioOut.mixer = std::make_shared<SoftMixer>();
    Audio::UseBackend(audioOut.mixer);
  } else {
    Audio::UseBackend(std::make_shared<RecordingAudio>());
  }
  if (device) {
    SdlSoundDevice::Settings sound;
    sound.rate = audioOut.mixer->rate();
    if (!windowed) sound.paced = true, sound.lead = kPacedSoundLead;
    audioOut.device.emplace(sound);
  }
  if (!options.audioOut.empty() && !audioOut.Open(FromCommandLine(options.audioOut))) return 2;
  if (options.host) {
    Host::UseBackend(options.host);
  } else {
    DesktopHostSettings host;
    if (options.hostPara) host.para = *options.hostPara;
    if (options.hostApps) host.appList = *options.hostApps;
    if (options.hostCountry) host.country = *options.hostCountry;
    Host::UseBackend(std::make_shared<DesktopHost>(host));
  }

  RendererSettings settings;
  settings.softwareWindow = options.softwareRenderer;
  if (!options.fontFile.empty())
    settings.fontFile = FromCommandLine(options.fontFile).string(), settings.fontFace = 0;
  FrameTimer timer;
  if (options.frameStats) {
    UiSystem::Get();
    timer.HookBefore(world);
  }
  Renderer& renderer = Renderer::Get();
  if (options.frameStats) timer.HookAfter(world);
  if (windowed && !renderer.OpenWindow(video.window, settings)) windowed = false;
  if (!windowed) {
    useScreen(options.width, options.height);
    if (!renderer.OpenHeadless(settings)) Log::Warning("Runner: drawing nothing");
  }

  content::SetEdition(options.edition);
  content::SetTestButtons(options.testButtons);
  game::PublisherServers& servers = game::PublisherServers::Current();
  servers.crossPromotionBase = options.publisherBase;
  servers.statisticsBase = options.statsBase;
  if (!options.caFile.empty()) {
    HttpSettings http = Http().settings();
    http.caFile = FromCommandLine(options.caFile).string();
    Http().SetSettings(std::move(http));
  }
  content::RegisterScenes(world);
  content::RegisterSounds();
  if (!options.artSheet.empty()) world.scenes().Register(kArtSheetScene, BuildArtSheet);
  if (!world.scenes().Has(options.scene)) {
    std::string names;
    for (const std::string& n : content::SceneNames()) names += (names.empty() ? "" : ", ") + n;
    Log::Error("Runner: no scene named '" + options.scene + "'; the scenes are: " + names);
    return 2;
  }
  if (options.now) platform::WallClock::Set(*options.now);
  world.scenes().LoadScene(options.scene);

  const long long limit = options.FrameLimit(60, windowed ? -1 : 600);
  SdlInput input;
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
  long long frame = 0;
  int failedShots = 0;
  bool quit = false;
  FrameStats stats;
  // The kept pictures of the game's own scene lists made on a thread of their own from the end
  // of the first frame (which builds the first scene) on, so the loadings of a first run find
  // them made (content/art_preload.h). A run drawing only its screenshots has no frame to keep
  // short: its loadings wait for the maker, so what they prepare (and so what the renderer holds
  // at a frame) does not depend on how fast the maker's core is.
  std::optional<content::art::preload::MakingAhead> makingAhead;
  const auto report = [](const std::string& line) {
    if (!line.empty()) Log::Info("Runner: " + line);
  };
  while (!quit && (limit < 0 || frame < limit)) {
    double delta = kHeadlessStep;
    if (windowed) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        const Vector2 window = video.size();
        const Vector2 screen{float(Screen::width()), float(Screen::height())};
        switch (input.Handle(e, window, screen)) {
          case SdlInput::Result::Quit:
            quit = true;
            break;
          case SdlInput::Result::Resized:
            useScreen(int(window.x), int(window.y));
            break;
          case SdlInput::Result::None:
            break;
        }
      }
      if (quit) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      delta = std::clamp(double(now - last) * tick, 0.0, kMaxDelta);
      last = now;
    }
    ++frame;
    if (options.now)
      platform::WallClock::Advance(std::chrono::microseconds(std::llround(delta * 1e6)));
    if (script) script->Feed(frame);
    if (!windowed) Http().Settle(kHeadlessReplyWait);
    if (!windowed && options.shotsOnly)
      renderer.SkipFrames(std::none_of(options.screenshots.begin(), options.screenshots.end(),
                                       [frame](const Screenshot& s) { return s.frame == frame; }));
    if (options.frameStats) {
      // A frame counts for the scene it began in; the first, which builds the first scene (in
      // the unnamed one the world starts with), for that one.
      const Scene* began = world.scenes().activeScene();
      std::string scene = began ? began->name() : "";
      stats.width = Screen::width(), stats.height = Screen::height();
      const double start = ThreadCpuSeconds();
      world.Step(delta);
      const FrameSample sample = timer.Sample(start, ThreadCpuSeconds());
      if (const Scene* now = world.scenes().activeScene(); scene.empty() && now)
        scene = now->name();
      report(stats.Add(scene, sample));
    } else {
      world.Step(delta);
    }
    if (frame == 1 && options.artSheet.empty()) makingAhead.emplace(!windowed && options.shotsOnly);
    audioOut.AfterFrame(delta);
    for (const Screenshot& s : options.screenshots)
      if (s.frame == frame && !SaveScreenshot(s.path, pictureW, pictureH)) ++failedShots;
    if (options.afterFrame) options.afterFrame(frame);
    if (windowed) {
      renderer.Present();
      // Without a synced display, do not spin faster than 60 frames a second.
      const double spent = double(SDL_GetPerformanceCounter() - last) * tick;
      if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
    }
    if (App::QuitRequested()) quit = true;
  }
  makingAhead.reset();
  report(stats.Flush());
  if (options.now) platform::WallClock::Reset();  // a later run in this process starts afresh
  renderer.SkipFrames(false);
  for (const Screenshot& s : options.screenshots) {
    if (s.frame <= frame) continue;
    Log::Error("Runner: no screenshot '" + s.path + "': the run ended at frame " +
               std::to_string(frame) + ", before frame " + std::to_string(s.frame));
    ++failedShots;
  }
  Log::Info("Runner: ran " + std::to_string(frame) + " frames of scene '" +
            world.scenes().activeScene()->name() + "' " + (windowed ? "in a window" : "headless"));
  content::art::preload::KeepNoted();
  renderer.Close();
  if (!audioOut.Close()) return 1;
  if (failedShots > 0) {
    Log::Error("Runner: " + std::to_string(failedShots) + " screenshot(s) not saved");
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace app
