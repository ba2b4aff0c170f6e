// Which SDL renderer draws a window: what was asked, what SDL offered, what is chosen and the
// line logged; and, where a display is there, a window drawing the same picture as the headless
// frame buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using render::ChooseWindowRenderer;
using render::WindowRendererOffer;
namespace ui = test_support::ui;

// A desktop GL renderer as Mesa offers it: everything the frames need.
WindowRendererOffer Gl() {
  WindowRendererOffer o;
  o.name = "opengl";
  o.targets = o.blendModes = o.streaming = true;
  // Both sides are far above what the size check asks for, so a case meets that check only by
  // lowering a limit or asking for a larger frame.
  o.maxTextureWidth = o.maxTextureHeight = 16384;
  return o;
}

// Starts from the able offer and passes it to change by reference, so a case states only what
// differs and everything else stays as Gl() set it.
template <class F>
WindowRendererOffer GlWith(F change) {
  WindowRendererOffer o = Gl();
  change(o);
  return o;
}

// The first members go into ChooseWindowRenderer as they stand; keepOffer, level and line are what
// must come out of it.
struct ChoiceCase {
  const char* what;
  bool softwareAsked;
  // Empty when no accelerated renderer could be made at all, which is not the same as an offer
  // that lacks something.
  std::optional<WindowRendererOffer> offer;
  // SDL's reason when there is no offer. It is quoted in the line, and an empty one turns into
  // "SDL gave no reason".
  const char* error;
  int frameWidth, frameHeight;
  bool keepOffer;
  LogLevel level;
  const char* line;
};

// The size needed is worked out per side as the larger of 4096 and the frame's own side: a 1280 x
// 720 frame still needs 4096 x 4096, and a 5120 x 2160 one needs 5120 x 4096. A limit of 0 means
// no limit, so a frame 8000 wide passes with maxTextureWidth at 0. Something lacking is logged as
// a warning; a software request, no offer or drawing on the CPU is only information.
TEST(WindowRendererChoice, TakesTheAcceleratedRendererOnlyWhenItCanDrawTheFrames) {
  const std::vector<ChoiceCase> cases = {
      {"accelerated and able", false, Gl(), "", 1920, 1080, true, LogLevel::Info,
       "Renderer: the window is drawn by SDL's accelerated renderer \"opengl\""},
      {"software asked: nothing accelerated is kept", true, Gl(), "", 1920, 1080, false,
       LogLevel::Info, "Renderer: the window is drawn by SDL's software renderer, as asked"},
      {"none made", false, std::nullopt, "Couldn't find matching render driver", 1920, 1080, false,
       LogLevel::Info,
       "Renderer: no accelerated renderer for the window (Couldn't find matching render "
       "driver); the window is drawn by SDL's software renderer"},
      {"none made, no reason", false, std::nullopt, "", 640, 360, false, LogLevel::Info,
       "Renderer: no accelerated renderer for the window (SDL gave no reason); the window is "
       "drawn by SDL's software renderer"},
      {"SDL handed back its software renderer: kept, it is the fall-back", false,
       GlWith([](auto& o) {
         o.name = "software";
         o.software = true;
         // With both limits at 0 the size check has nothing to refuse, as with the "no limit on
         // one side" case below.
         o.maxTextureWidth = o.maxTextureHeight = 0;
       }),
       "", 1920, 1080, true, LogLevel::Info,
       "Renderer: the window is drawn by SDL's software renderer (the only one SDL offered, "
       "\"software\")"},
      {"no render targets", false, GlWith([](auto& o) { o.targets = false; }), "", 1920, 1080,
       false, LogLevel::Warning,
       "Renderer: SDL's accelerated renderer \"opengl\" lacks render targets; the window is drawn "
       "by SDL's software renderer"},
      {"no blend modes", false, GlWith([](auto& o) { o.blendModes = false; }), "", 1920, 1080,
       false, LogLevel::Warning,
       "Renderer: SDL's accelerated renderer \"opengl\" lacks the blend modes drawn with; the "
       "window is drawn by SDL's software renderer"},
      {"textures smaller than the pictures", false, GlWith([](auto& o) {
         // 2048 would hold the 1280 x 720 frame, so this refusal comes from the 4096 floor and not
         // from the frame.
         o.name = "opengles2";
         o.maxTextureWidth = o.maxTextureHeight = 2048;
       }),
       "", 1280, 720, false, LogLevel::Warning,
       "Renderer: SDL's accelerated renderer \"opengles2\" lacks textures of 4096 x 4096 (it "
       "takes 2048 x 2048); the window is drawn by SDL's software renderer"},
      {"textures as large as the pictures", false,
       GlWith([](auto& o) { o.maxTextureWidth = o.maxTextureHeight = 4096; }), "", 1920, 1080, true,
       LogLevel::Info, "Renderer: the window is drawn by SDL's accelerated renderer \"opengl\""},
      {"a frame wider than those textures", false,
       GlWith([](auto& o) { o.maxTextureWidth = o.maxTextureHeight = 4096; }), "", 5120, 2160,
       false, LogLevel::Warning,
       "Renderer: SDL's accelerated renderer \"opengl\" lacks textures of 5120 x 4096 (it takes "
       "4096 x 4096); the window is drawn by SDL's software renderer"},
      {"no limit on one side", false, GlWith([](auto& o) { o.maxTextureWidth = 0; }), "", 8000,
       4500, true, LogLevel::Info,
       "Renderer: the window is drawn by SDL's accelerated renderer \"opengl\""},
      {"a GL that draws on the CPU is no acceleration", false,
       GlWith([](auto& o) { o.device = "llvmpipe (LLVM 15.0.6, 256 bits)"; }), "", 1920, 1080,
       false, LogLevel::Info,
       "Renderer: SDL's accelerated renderer \"opengl\" draws on the CPU (\"llvmpipe (LLVM "
       "15.0.6, 256 bits)\"); the window is drawn by SDL's software renderer"},
      {"unless the render driver named it", false, GlWith([](auto& o) {
         // The same device as in the case before, so the named flag alone turns the refusal into a
         // kept offer.
         o.device = "llvmpipe (LLVM 15.0.6, 256 bits)";
         o.named = true;
       }),
       "", 1920, 1080, true, LogLevel::Info,
       "Renderer: the window is drawn by SDL's accelerated renderer \"opengl\""},
      {"a GL on a GPU", false, GlWith([](auto& o) { o.device = "Example GPU 3000"; }), "", 1920,
       1080, true, LogLevel::Info,
       "Renderer: the window is drawn by SDL's accelerated renderer \"opengl\""},
      {"all it lacks, in one line", false, GlWith([](auto& o) {
         // Several faults at once: the line must list them in a fixed order, separated by commas,
         // and leave out the blend modes, which are still there. Only the height is lowered, so
         // the limit reads 16384 x 1024.
         o.targets = o.streaming = false;
         o.maxTextureHeight = 1024;
       }),
       "", 1920, 1080, false, LogLevel::Warning,
       "Renderer: SDL's accelerated renderer \"opengl\" lacks render targets, streaming textures, "
       "textures of 4096 x 4096 (it takes 16384 x 1024); the window is drawn by SDL's software "
       "renderer"},
  };
  for (const ChoiceCase& c : cases) {
    // Names the case in a failure's output; the checks below are EXPECTs, so one bad case doesn't
    // hide the rest.
    SCOPED_TRACE(c.what);
    const auto choice =
        ChooseWindowRenderer(c.softwareAsked, c.offer, c.error, c.frameWidth, c.frameHeight);
    EXPECT_EQ(choice.keepOffer, c.keepOffer);
    EXPECT_EQ(choice.level, c.level);
    EXPECT_EQ(choice.line, c.line);
  }
}

// ------------------------------------------------------------------------------ near-size quads

// The quad of rect (x0, y0)-(x1, y1) showing texture coordinates (u0, v0)-(u1, v1), corner by
// corner as the renderer sends a rect.
render::Polygon Quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0,
                     float u1 = 1, float v1 = 1) {
  const SDL_Color c{255, 255, 255, 255};
  // The corners run top-left, bottom-left, bottom-right, top-right with y pointing down. Opposite
  // corners are therefore two places apart, which the snapping test relies on to tell left from
  // right and top from bottom.
  return {{{x0, y0}, c, {u0, v0}},
          {{x0, y1}, c, {u0, v1}},
          {{x1, y1}, c, {u1, v1}},
          {{x1, y0}, c, {u1, v0}}};
}

// One quad sent to SnapToPictureSize for a 160 x 48 picture, and whether it must be moved.
struct SnapCase {
  const char* what;
  render::Polygon quad;
  bool snapped;
  SDL_FRect to;  // the rect after (x, y, w, h); the quad's own when not snapped
};

// A near-size quad keeps its centre while it takes the picture's size. The one spanning x 10 to
// 168 has its centre at 89, so 160 pixels start at 89 - 80 = 9; its y span of 20 to 66 has its
// centre at 43, giving 43 - 24 = 19. A start that falls halfway goes down here: x 10 to 171 gives
// 10.5, and 10 is expected.
TEST(SnapToPictureSize, PlacesANearSizeWholePictureOnWholePixelsAtItsSize) {
  render::Polygon twoColours = Quad(10, 20, 170, 68);
  // The rect is exactly 160 x 48 on whole pixels, so the differing corner colour is the only
  // reason to leave it alone.
  twoColours[2].color = {255, 0, 0, 255};
  render::Polygon turned = Quad(10, 20, 170, 68);
  // Moving the top-left corner alone slants the left and top edges, so the quad is no longer an
  // upright rect.
  turned[0].position.x += 3;
  const std::vector<SnapCase> cases = {
      {"at its size, between pixels", Quad(10.3f, 20.6f, 170.3f, 68.6f), true, {10, 21, 160, 48}},
      {"1 px larger each way", Quad(10, 20, 171, 69), true, {10, 20, 160, 48}},
      {"2 px smaller each way", Quad(10, 20, 168, 66), true, {9, 19, 160, 48}},
      {"flipped", Quad(10, 20, 171, 68, 1, 0, 0, 1), true, {10, 20, 160, 48}},
      {"3 px larger: a scaled picture", Quad(10, 20, 173, 68), false, {10, 20, 163, 48}},
      {"part of the picture (a slice)",
       Quad(10, 20, 170, 68, 0, 0, 0.5f, 1),
       false,
       {10, 20, 160, 48}},
      {"turned", turned, false, {10, 20, 160, 48}},
      {"two colours", twoColours, false, {10, 20, 160, 48}},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Snapping changes the quad in place, so it works on a copy and c.quad stays as the original
    // to compare with.
    render::Polygon quad = c.quad;
    EXPECT_EQ(render::SnapToPictureSize(quad, 160, 48), c.snapped);
    if (!c.snapped) {
      // A refused quad must come back untouched, byte for byte, including colours and texture
      // coordinates. The expected rect isn't looked at for these.
      for (std::size_t i = 0; i < quad.size(); ++i)
        EXPECT_EQ(std::memcmp(&quad[i], &c.quad[i], sizeof(SDL_Vertex)), 0) << "vertex " << i;
      continue;
    }
    for (std::size_t i = 0; i < quad.size(); ++i) {
      // Each corner stays the corner it was, with its texture coordinate.
      const bool left = c.quad[i].position.x < c.quad[(i + 2) % 4].position.x;
      // The side is read from the original quad by comparing with the opposite corner: for vertex
      // 0 of the first case, 20.6 is less than 68.6, so it is a top corner.
      const bool top = c.quad[i].position.y < c.quad[(i + 2) % 4].position.y;
      // Compared exactly, with no tolerance, because snapped corners must lie on whole pixels.
      EXPECT_EQ(quad[i].position.x, left ? c.to.x : c.to.x + c.to.w) << "vertex " << i;
      EXPECT_EQ(quad[i].position.y, top ? c.to.y : c.to.y + c.to.h) << "vertex " << i;
      // Unchanged texture coordinates keep a flipped picture flipped after it has been moved.
      EXPECT_EQ(quad[i].tex_coord.x, c.quad[i].tex_coord.x);
      EXPECT_EQ(quad[i].tex_coord.y, c.quad[i].tex_coord.y);
    }
  }
}

// ------------------------------------------------------------------------------ in a window

// A hidden window on the display, when there is one (else the tests skip; CTest runs them again
// under a virtual display of their own where xvfb-run is installed, as in CI).
class WindowRendererTest : public test_support::RenderTest {
 protected:
  // GTEST_SKIP leaves SetUp at once, but TearDown still runs. window_ and video_ therefore record
  // how far this got, so that only what was made is undone.
  void SetUp() override {
    RenderTest::SetUp();
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    if (!display || !*display) GTEST_SKIP() << "no display";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    video_ = true;
    window_ = SDL_CreateWindow("Renderer test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
    Build([&] {
      auto* camera = Make("Main Camera")->AddComponent<Camera>();
      camera->backgroundColor = Color(0.1f, 0.2f, 0.5f, 1);
      // A picture with clear and half-clear parts, drawn at its size and scaled, upright and
      // turned; a translucent dimmer over part of it; a text.
      auto sprite = test_support::PaintedSprite(16, 16, [](int x, int y) {
        // A disc of radius 7 around (8, 8): the pixel (1, 8) gives 49 and is painted, while (0, 8)
        // gives 64 and stays clear.
        if ((x - 8) * (x - 8) + (y - 8) * (y - 8) > 49) return Color32{0, 0, 0, 0};
        return x < 8 ? Color32{230, 60, 40, 255} : Color32{40, 200, 90, 128};
      });
      ui::Image("AtSize", canvas, {-60, 20}, {16, 16})->SetSprite(sprite);
      // 16 pixels drawn across 40, a scale of 2.5, so the renderers have to sample between texels.
      ui::Image("Scaled", canvas, {-30, 10}, {40, 40})->SetSprite(sprite);
      auto* turned = ui::Image("Turned", canvas, {20, 10}, {30, 30});
      turned->SetSprite(sprite);
      turned->transform()->SetLocalEulerAngles({0, 0, 30});
      // Made after the pictures so that it blends over them; the label comes later still and draws
      // on top of it.
      ui::Image("Dimmer", canvas, {0, -20}, {120, 30}, Color(0, 0, 0, 0.5f));
      ui::Text("Label", canvas, "Hi", {40, -25}, {70, 30});
      return turned;
    });
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the renderer drawing into window_ goes before the
    // window, and the window before the video subsystem.
    Renderer::Get().Close();
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RenderTest::TearDown();
  }
  // Turns a read-back into the texture type the pixel comparisons take, moving the pixels instead
  // of copying them.
  static Texture2D Picture(PixelImage image) {
    Texture2D t;
    t.Assign(image.width, image.height, std::move(image.pixels));
    return t;
  }

  SDL_Window* window_ = nullptr;
  bool video_ = false;
};

TEST_F(WindowRendererTest, AWindowDrawsWhatTheFrameBufferDraws) {
  // The reference picture is taken before any window is opened, while the renderer is still
  // headless.
  Frame();
  const Texture2D headless = Picture(ReadScreen());
  for (bool software : {false, true}) {
    SCOPED_TRACE(software ? "software asked" : "accelerated asked");
    // Cleared in each round, so the count below sees only the line logged by this round's
    // OpenWindow.
    log.Clear();
    RendererSettings settings;
    settings.softwareWindow = software;
    // Named, a GL renderer is taken even where it draws on the CPU (as under Xvfb), so its
    // drawing is checked on machines without a GPU too.
    const bool name = !software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Set only when no driver hint is present, so a driver chosen from outside, for example
    // through the environment, is the one tested.
    if (name) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    const bool opened = Renderer::Get().OpenWindow(window_, settings);
    // Reset before the ASSERT, which would leave the test on failure and let the hint reach later
    // tests. The software round must not see it either.
    if (name) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(opened);
    ASSERT_EQ(log.Count("the window is drawn by SDL's"), 1);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Renderer::Get().sdlRenderer(), &info);
    // Only the software round can insist on a kind of renderer; the other may rightly fall back on
    // a machine without a usable GL.
    if (software) {
      EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << info.name;
    }
    // Puts the renderer's name in the test report, under a key of its own per round because a
    // repeated key would overwrite the first value.
    RecordProperty(software ? "software_renderer" : "window_renderer", info.name);
    Frame();
    const Texture2D windowed = Picture(ReadScreen());
    // Sizes must agree before pixels are compared, so a mismatch ends the test here.
    ASSERT_EQ(windowed.width(), headless.width());
    ASSERT_EQ(windowed.height(), headless.height());
    // The same picture: only the edges of scaled and turned pictures may differ (a GPU
    // samples them linearly).
    EXPECT_EQ(test_support::PixelsApartInsideShapes(headless, windowed), 0u) << info.name;
    // Allows differences in fewer than one pixel in twenty: 720 of the 14400 in a 160 x 90 frame.
    EXPECT_LT(test_support::PixelsApart(headless, windowed, 24), headless.pixels().size() / 20)
        << info.name;
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // SDL allows one renderer per window, so this one has to go before the next round opens
    // another on the same window_.
    Renderer::Get().Close();
  }
}

}  // namespace
