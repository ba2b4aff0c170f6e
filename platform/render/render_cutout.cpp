/*
 * Fills a block of pixels with one colour whose alpha comes from a mask quad and is then lowered
 * by each hole. Local inverts a quad's corners once per row, after which coordinates advance by a
 * constant step per pixel. The mask pass overwrites the whole block, so it must run first; the
 * hole pass reads that alpha back and rescales it in place.
 */
#include "platform/render/render_cutout.h"

#include <algorithm>
#include <cmath>

#include "platform/image/sprite.h"

namespace platform::render {

void Quad::Bounds(int& x0, int& y0, int& x1, int& y1) const {
  // The fourth corner completes the parallelogram. Rounding goes outward: a span from 2.3 to 5.1
  // gives 2 and 6, so pixels 2 to 5 are covered.
  const SDL_FPoint far{xEnd.x + yEnd.x - origin.x, xEnd.y + yEnd.y - origin.y};
  const float xs[] = {origin.x, xEnd.x, yEnd.x, far.x};
  const float ys[] = {origin.y, xEnd.y, yEnd.y, far.y};
  x0 = int(std::floor(*std::min_element(xs, xs + 4)));
  x1 = int(std::ceil(*std::max_element(xs, xs + 4)));
  y0 = int(std::floor(*std::min_element(ys, ys + 4)));
  y1 = int(std::ceil(*std::max_element(ys, ys + 4)));
}

namespace {
// Local coordinates (a, b) of pixel centres in a quad, stepping along a row.
struct Local {
  bool ok = false;
  float a0, b0, da, db;  // at pixel (0, 0) of the row start, and per pixel step in x

  // The affine inverse: p - origin = a * (xEnd - origin) + b * (yEnd - origin).
  Local(const Quad& q, float px, float py) {
    const float ux = q.xEnd.x - q.origin.x, uy = q.xEnd.y - q.origin.y;
    const float vx = q.yEnd.x - q.origin.x, vy = q.yEnd.y - q.origin.y;
    const float det = ux * vy - uy * vx;
    // Negated so that NaN fails too. The coordinates then stay uninitialised, so ok must be tested
    // before they are read.
    if (!(std::fabs(det) > 1e-9f)) return;
    const float dx = px - q.origin.x, dy = py - q.origin.y;
    a0 = (dx * vy - dy * vx) / det;
    b0 = (ux * dy - uy * dx) / det;
    da = vy / det;
    db = -uy / det;
    ok = true;
  }
};

bool Inside(float a, float b) { return a >= 0 && a <= 1 && b >= 0 && b <= 1; }
}  // namespace

void ComposeCutout(std::span<std::uint32_t> pixels, int x0, int y0, int w, int h, const Quad& mask,
                   Color32 color, std::span<const CutoutHoleShape> holes) {
  if (w <= 0 || h <= 0 || pixels.size() < std::size_t(w) * std::size_t(h)) return;
  const std::uint32_t rgb =
      (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b;
  // The mask's own quad at the layer's alpha.
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = pixels.data() + std::size_t(y) * w;
    Local l(mask, float(x0) + 0.5f, float(y0 + y) + 0.5f);
    for (int x = 0; x < w; ++x) {
      const bool in = l.ok && Inside(l.a0 + l.da * float(x), l.b0 + l.db * float(x));
      row[x] = rgb | (std::uint32_t(in ? color.a : 0) << 24);
    }
  }
  // Holes scale the alpha down where they cover.
  for (const CutoutHoleShape& hole : holes) {
    int hx0, hy0, hx1, hy1;
    hole.quad.Bounds(hx0, hy0, hx1, hy1);
    // Clipping to the block keeps the row and column indices below in range; a hole wholly outside
    // leaves the loops empty.
    hx0 = std::max(hx0, x0), hy0 = std::max(hy0, y0);
    hx1 = std::min(hx1, x0 + w), hy1 = std::min(hy1, y0 + h);
    for (int y = hy0; y < hy1; ++y) {
      std::uint32_t* row = pixels.data() + std::size_t(y - y0) * w;
      Local l(hole.quad, float(hx0) + 0.5f, float(y) + 0.5f);
      // The determinant depends on the quad alone, so if one row fails, all do.
      if (!l.ok) break;
      for (int x = hx0; x < hx1; ++x) {
        const float a = l.a0 + l.da * float(x - hx0), b = l.b0 + l.db * float(x - hx0);
        if (!Inside(a, b)) continue;
        const float cover = hole.sprite ? hole.sprite->AlphaAt({a, b}) : 1.0f;
        if (cover <= 0) continue;
        std::uint32_t& p = row[x - x0];
        // Alpha 200 under cover 0.25 becomes 150; a second hole of cover 0.5 takes that to 75.
        const float alpha = float(p >> 24) * (1 - std::min(cover, 1.0f));
        p = (p & 0x00FFFFFFu) | (std::uint32_t(std::lround(alpha)) << 24);
      }
    }
  }
}

}  // namespace platform::render
