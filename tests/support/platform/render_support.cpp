/*
 * Sets up a headless renderer with a canvas for each test, and supplies the pixel comparisons and
 * painted sprites such tests use. Pixel reads back what was drawn, while the PixelsApart functions
 * compare two textures and return how many pixels differ, ignoring alpha.
 */
#include "tests/support/platform/render_support.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/screen.h"
#include "platform/image/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "tests/support/platform/ui_scene.h"

namespace test_support {
using namespace platform;

void RenderTest::SetUp() {
  WorldTest::SetUp();
  Screen::SetSize(kWidth, kHeight);
  // A failed assertion returns from SetUp at once, so canvas is not built without a renderer.
  ASSERT_TRUE(Renderer::Get().OpenHeadless());
  canvas = Build([] { return ui::ScreenCanvas("Canvas", {float(kWidth), float(kHeight)}); });
}

void RenderTest::TearDown() { WorldTest::TearDown(); }

// Reads back the whole screen on each call, and gives a default colour for a point outside it.
Color32 RenderTest::Pixel(int x, int y) const {
  const PixelImage screen = ReadScreen();
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return {};
  return screen.pixels[std::size_t(y) * screen.width + x];
}

bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Pairs pixels by index and stops at the shorter list, so textures should share one size for the
// count to mean anything.
std::size_t PixelsApart(const Texture2D& a, const Texture2D& b, int tolerance) {
  std::size_t apart = 0;
  const std::size_t n = std::min(a.pixels().size(), b.pixels().size());
  for (std::size_t i = 0; i < n; ++i) {
    const Color32 p = a.pixels()[i], q = b.pixels()[i];
    apart += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
             std::abs(p.b - q.b) > tolerance;
  }
  return apart;
}

// Counts a pixel only where its whole neighbourhood in a matches it within the tolerance, which
// leaves out edges and their smoothing. Flatness is judged on a alone. A border of radius pixels
// is skipped so lookups stay inside: a 10 by 10 pair with radius 1 checks at most 64 pixels.
std::size_t PixelsApartInsideShapes(const Texture2D& a, const Texture2D& b, int radius,
                                    int tolerance) {
  const auto near = [tolerance](Color32 p, Color32 q) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
  };
  std::size_t apart = 0;
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  for (int y = radius; y + radius < h; ++y)
    for (int x = radius; x + radius < w; ++x) {
      const Color32 p = a.GetPixel32(x, y);
      bool inside = true;
      for (int dy = -radius; dy <= radius && inside; ++dy)
        for (int dx = -radius; dx <= radius && inside; ++dx)
          inside = near(p, a.GetPixel32(x + dx, y + dy));
      apart += inside && !near(p, b.GetPixel32(x, y));
    }
  return apart;
}

std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

std::shared_ptr<Sprite> PaintedSprite(int w, int h,
                                      const std::function<Color32(int x, int y)>& paint) {
  auto tex = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, paint(x, y));
  tex->Apply();
  return Sprite::Create(tex);
}

}  // namespace test_support
