#include "platform/render/render_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/base/log.h"
#include "platform/image/material.h"

namespace platform::render {

namespace {

constexpr float kNoRepeat = std::numeric_limits<float>::infinity();

// A rect's border widths in local units: the two sides shrunk together when they do not fit.
void FitSides(float& a, float& b, float extent) {
  const float sum = a + b;
  if (sum > extent && sum > 0) {
    const float k = std::max(extent, 0.0f) / sum;
    a *= k;
    b *= k;
  }
}

// How many tiles of `tile` cover `extent`, ignoring a sliver left by rounding.
int TileCount(float extent, float tile) {
  if (!(tile > 0) || !std::isfinite(tile)) return 1;
  return std::max(1, int(std::ceil(extent / tile - 1e-4f)));
}

// `cell` covered by tiles of tileW x tileH from its lower-left corner (kNoRepeat: stretched along
// that axis), each showing `uv` or its matching part where cut.
void Tile(const Rect& cell, const Rect& uv, float tileW, float tileH, std::vector<ImageQuad>& out) {
  if (!(cell.width > 0) || !(cell.height > 0)) return;
  if (!(tileW > 0)) tileW = kNoRepeat;  // a part of no width in the sprite: stretched
  if (!(tileH > 0)) tileH = kNoRepeat;
  int nx = TileCount(cell.width, tileW), ny = TileCount(cell.height, tileH);
  if (std::int64_t(nx) * ny > kMaxTiles) {
    const int k = int(std::ceil(std::sqrt(double(nx) * ny / kMaxTiles)));
    if (std::isfinite(tileW)) tileW *= float(k);
    if (std::isfinite(tileH)) tileH *= float(k);
    nx = TileCount(cell.width, tileW);
    ny = TileCount(cell.height, tileH);
  }
  const float w = std::isfinite(tileW) ? tileW : cell.width;
  const float h = std::isfinite(tileH) ? tileH : cell.height;
  for (int j = 0; j < ny; ++j) {
    const float y = cell.y + float(j) * h;
    const float th = std::min(h, cell.yMax() - y);
    for (int i = 0; i < nx; ++i) {
      const float x = cell.x + float(i) * w;
      const float tw = std::min(w, cell.xMax() - x);
      if (!(tw > 0) || !(th > 0)) continue;
      out.push_back({{x, y, tw, th}, {uv.x, uv.y, uv.width * tw / w, uv.height * th / h}});
    }
  }
}

// The nine cells of a bordered sprite over `rect`, each passed to `cell(rect, uv, i, j)` with
// i, j = 0, 1, 2 from the lower-left; false when the sprite has no size.
template <class Cell>
bool NineCells(const Rect& rect, const ImageSource& s, float unitsPerPixel, Cell cell) {
  if (!(s.pixels.x > 0) || !(s.pixels.y > 0)) return false;
  float l = s.border.left * unitsPerPixel, r = s.border.right * unitsPerPixel;
  float b = s.border.bottom * unitsPerPixel, t = s.border.top * unitsPerPixel;
  FitSides(l, r, rect.width);
  FitSides(b, t, rect.height);
  const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
  const float du = s.uv.width / s.pixels.x, dv = s.uv.height / s.pixels.y;
  const float us[4] = {s.uv.x, s.uv.x + s.border.left * du, s.uv.xMax() - s.border.right * du,
                       s.uv.xMax()};
  const float vs[4] = {s.uv.y, s.uv.y + s.border.bottom * dv, s.uv.yMax() - s.border.top * dv,
                       s.uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      cell(Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
           Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, i, j);
  return true;
}

float UnitsPerPixel(float unitsPerPixel) {
  return std::isfinite(unitsPerPixel) && unitsPerPixel > 0 ? unitsPerPixel : 1;
}

}  // namespace

void SliceImage(const Rect& rect, const ImageSource& sprite, float unitsPerPixel, bool fillCenter,
                std::vector<ImageQuad>& out) {
  NineCells(rect, sprite, UnitsPerPixel(unitsPerPixel),
            [&](const Rect& cell, const Rect& uv, int i, int j) {
              if (i == 1 && j == 1 && !fillCenter) return;
              if (cell.width > 0 && cell.height > 0) out.push_back({cell, uv});
            });
}

void TileImage(const Rect& rect, const ImageSource& sprite, float unitsPerPixel, bool fillCenter,
               std::vector<ImageQuad>& out) {
  const float k = UnitsPerPixel(unitsPerPixel);
  const SpriteBorder& b = sprite.border;
  if (b.empty()) {
    Tile(rect, sprite.uv, sprite.pixels.x * k, sprite.pixels.y * k, out);
    return;
  }
  // The repeating parts tile at the size of the sprite's middle part.
  const float midW = (sprite.pixels.x - b.left - b.right) * k;
  const float midH = (sprite.pixels.y - b.bottom - b.top) * k;
  NineCells(rect, sprite, k, [&](const Rect& cell, const Rect& uv, int i, int j) {
    if (i == 1 && j == 1 && !fillCenter) return;
    Tile(cell, uv, i == 1 ? midW : kNoRepeat, j == 1 ? midH : kNoRepeat, out);
  });
}

// ------------------------------------------------------------------------------ radial

namespace {

// Where a sweep turns about and the range of angles it covers, in the rect's normalised square
// ((0, 0) lower-left, (1, 1) upper-right; degrees counter-clockwise from +x).
struct Sweep {
  Vector2 centre;
  float from = 0;  // the range is [from, from + extent]
  float extent = 0;
};

bool SweepOf(Image::FillMethod method, int origin, Sweep& s) {
  if (origin < 0 || origin > 3) origin = 0;
  switch (method) {
    case Image::FillMethod::Radial360: {  // bottom, right, top, left
      constexpr float from[4] = {270, 0, 90, 180};
      s = {{0.5f, 0.5f}, from[origin], 360};
      return true;
    }
    case Image::FillMethod::Radial180: {  // about the middle of the bottom, left, top, right edge
      constexpr Vector2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      constexpr float from[4] = {0, -90, 180, 90};
      s = {centre[origin], from[origin], 180};
      return true;
    }
    case Image::FillMethod::Radial90: {  // about the bottom-left, top-left, top-right, bottom-right
      constexpr Vector2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      constexpr float from[4] = {0, 270, 180, 90};
      s = {centre[origin], from[origin], 90};
      return true;
    }
    default:
      return false;
  }
}

// Where a ray at `degrees` (0..90) from the corner of the unit square leaves it.
Vector2 QuarterEdge(float degrees) {
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  if (degrees <= 45) return {1, std::tan(degrees * kRadians)};
  return {std::tan((90 - degrees) * kRadians), 1};
}

// Unit axis vectors by quarter: 0 +x, 1 +y, 2 -x, 3 -y.
constexpr Vector2 kAxis[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// How far the normalised square reaches from `c` along axis `a`.
float Reach(Vector2 c, int a) {
  switch (a) {
    case 0:
      return 1 - c.x;
    case 1:
      return 1 - c.y;
    case 2:
      return c.x;
    default:
      return c.y;
  }
}

}  // namespace

void RadialFill(const Rect& rect, const Rect& uv, Image::FillMethod method, int origin,
                bool clockwise, float amount, std::vector<ImagePolygon>& out) {
  Sweep s;
  if (!SweepOf(method, origin, s)) return;
  if (!(amount > 0)) return;  // NaN too
  amount = std::min(amount, 1.0f);
  // The filled angles: from the sweep's start counter-clockwise, or back from its end.
  const float lo = clockwise ? s.from + s.extent * (1 - amount) : s.from;
  const float hi = clockwise ? s.from + s.extent : s.from + s.extent * amount;
  auto place = [&](Vector2 q) -> ImagePoint {
    return {{rect.x + q.x * rect.width, rect.y + q.y * rect.height},
            {uv.x + q.x * uv.width, uv.y + q.y * uv.height}};
  };
  // Each quarter about the centre is its own square: its corner at the centre, its sides along
  // two axes as far as the rect reaches, so every quarter is filled evenly.
  for (int q = 0; q < 4; ++q) {
    const Vector2 x = kAxis[q] * Reach(s.centre, q),
                  y = kAxis[(q + 1) % 4] * Reach(s.centre, (q + 1) % 4);
    if (!(Vector2::Dot(x, x) > 0) || !(Vector2::Dot(y, y) > 0)) continue;
    const float start = 90.0f * float(q);
    for (float turn : {-360.0f, 0.0f, 360.0f}) {
      const float a0 = std::max(lo, start + turn) - start - turn;
      const float a1 = std::min(hi, start + turn + 90) - start - turn;
      if (!(a1 - a0 > 1e-3f)) continue;
      auto at = [&](Vector2 p) { return place(s.centre + x * p.x + y * p.y); };
      ImagePolygon piece;
      piece.points[piece.count++] = at({0, 0});
      piece.points[piece.count++] = at(QuarterEdge(a0));
      if (a0 < 45 && a1 > 45) piece.points[piece.count++] = at({1, 1});
      piece.points[piece.count++] = at(QuarterEdge(a1));
      out.push_back(piece);
    }
  }
}

// ------------------------------------------------------------------------------ materials

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color MaterialLook::Apply(Color c) const {
  c = c * color;
  if (!grey) return c;
  const float l = Luma(c);
  return {l, l, l, c.a};
}

MaterialLook MaterialLooks::Of(const Material* material) {
  if (!material) return {};
  const std::string& name = material->name;
  if (name == Material::kGreyName) return {material->color, true};
  if (!name.empty() && name != Material::kDefaultName && warned_.insert(name).second)
    Log::Warning("Renderer: unknown material '" + name + "'; drawn with the default");
  return {material->color, false};
}

}  // namespace platform::render
