#include "platform/render/render_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/render_blend.h"

namespace platform::render {

namespace {

// A value across the screen, a * x + b * y + c, from its values at three points.
struct Plane {
  float a = 0, b = 0, c = 0;
  Plane() = default;
  Plane(const SDL_FPoint p[3], const float f[3], double area) {
    const double dx1 = double(p[1].x) - p[0].x, dy1 = double(p[1].y) - p[0].y;
    const double dx2 = double(p[2].x) - p[0].x, dy2 = double(p[2].y) - p[0].y;
    const double df1 = double(f[1]) - f[0], df2 = double(f[2]) - f[0];
    const double da = (df1 * dy2 - df2 * dy1) / area, db = (dx1 * df2 - dx2 * df1) / area;
    a = float(da), b = float(db), c = float(f[0] - da * p[0].x - db * p[0].y);
  }
  float At(float x, float y) const { return a * x + b * y + c; }
};

// The inside of a directed edge from p to q: a * x + b * y + c >= 0 (or > 0). Its coefficients
// are made so that the same edge walked the other way gives exactly their negations, and one of
// the two takes the pixels whose centres lie on it: two triangles sharing it draw each once.
struct Edge {
  double a, b, c;
  bool inclusive;
  Edge(SDL_FPoint p, SDL_FPoint q)
      : a(double(p.y) - q.y),
        b(double(q.x) - p.x),
        c(double(p.x) * q.y - double(q.x) * p.y),
        inclusive(a > 0 || (a == 0 && b > 0)) {}

  // Narrows the pixel columns [first, last] of the row whose centres lie at y to this edge's
  // inside.
  void Clip(double y, int& first, int& last) const {
    const double t = b * y + c;
    if (a == 0) {
      if (t < 0 || (t == 0 && !inclusive)) last = first - 1;
      return;
    }
    const double at = -t / a;  // the edge's crossing of the row
    if (a > 0)
      first = std::max(first, int(std::ceil(at - 0.5)));  // x + 0.5 >= at
    else
      last = std::min(last, int(std::ceil(at - 0.5)) - 1);  // x + 0.5 < at
  }
};

inline unsigned Channel(float v) { return unsigned(std::clamp(v + 0.5f, 0.f, 255.f)); }

struct Target {
  SDL_Surface& surface;
  const CpuPixels* picture;
  SDL_Point size;
};

// A texel position or step in 16.16 fixed point (64 bits: a row of huge steps cannot overflow).
inline std::int64_t Fixed(float v) { return std::int64_t(std::clamp(v, -1e6f, 1e6f) * 65536.f); }

// The texel a position in texels falls in, held inside the picture.
inline std::uint32_t Texel(const Target& to, float u, float v) {
  const int tx = std::clamp(int(std::floor(u)), 0, to.size.x - 1);
  const int ty = std::clamp(int(std::floor(v)), 0, to.size.y - 1);
  return to.picture->words()[std::size_t(ty) * std::size_t(to.picture->pitch) + std::size_t(tx)];
}

void Triangle(const Target& to, const SDL_Vertex* v[3]) {
  SDL_FPoint p[3] = {v[0]->position, v[1]->position, v[2]->position};
  for (const SDL_FPoint& q : p)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
  // In whole pixels, as the software renderer takes them: the same pixels as SDL's.
  for (SDL_FPoint& q : p) q = {std::trunc(q.x), std::trunc(q.y)};
  double area = (double(p[1].x) - p[0].x) * (double(p[2].y) - p[0].y) -
                (double(p[2].x) - p[0].x) * (double(p[1].y) - p[0].y);
  if (!(std::fabs(area) > 1e-9)) return;
  const SDL_Vertex* w[3] = {v[0], v[1], v[2]};
  if (area < 0) {  // wound the other way: the same triangle, its inside on the edges' left
    std::swap(p[1], p[2]);
    std::swap(w[1], w[2]);
    area = -area;
  }
  const Edge edges[3] = {Edge(p[0], p[1]), Edge(p[1], p[2]), Edge(p[2], p[0])};

  // Texture coordinates in texels (0..1 over 0..size-1) and the tint, as planes.
  const bool textured = to.picture != nullptr;
  Plane u, t;
  if (textured) {
    const float su = float(to.size.x - 1), sv = float(to.size.y - 1);
    const float us[3] = {w[0]->tex_coord.x * su, w[1]->tex_coord.x * su, w[2]->tex_coord.x * su};
    const float vs[3] = {w[0]->tex_coord.y * sv, w[1]->tex_coord.y * sv, w[2]->tex_coord.y * sv};
    for (float f : us)
      if (!std::isfinite(f)) return;
    for (float f : vs)
      if (!std::isfinite(f)) return;
    u = Plane(p, us, area);
    t = Plane(p, vs, area);
  }
  const bool uniform = std::memcmp(&w[0]->color, &w[1]->color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&w[0]->color, &w[2]->color, sizeof(SDL_Color)) == 0;
  Plane tint[4];  // B, G, R, A, as the word's bytes from the low one up
  if (!uniform) {
    auto channel = [&](int k, auto get) {
      const float f[3] = {float(get(w[0]->color)), float(get(w[1]->color)),
                          float(get(w[2]->color))};
      tint[k] = Plane(p, f, area);
    };
    channel(0, [](SDL_Color c) { return c.b; });
    channel(1, [](SDL_Color c) { return c.g; });
    channel(2, [](SDL_Color c) { return c.r; });
    channel(3, [](SDL_Color c) { return c.a; });
  }
  unsigned fixed[4] = {w[0]->color.b, w[0]->color.g, w[0]->color.r, w[0]->color.a};
  if (uniform && fixed[3] == 0) return;

  const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
  const float left = std::min({p[0].x, p[1].x, p[2].x}), right = std::max({p[0].x, p[1].x, p[2].x});
  const int y0 = std::max(int(std::floor(top)), 0);
  const int y1 = std::min(int(std::ceil(bottom)), to.surface.h - 1);
  const int xMin = std::max(int(std::floor(left)), 0);
  const int xMax = std::min(int(std::ceil(right)), to.surface.w - 1);
  const bool tinted =
      !uniform || fixed[0] != 255 || fixed[1] != 255 || fixed[2] != 255 || fixed[3] != 255;
  const SDL_Color colour{std::uint8_t(fixed[2]), std::uint8_t(fixed[1]), std::uint8_t(fixed[0]),
                         std::uint8_t(fixed[3])};
  constexpr int kStretch = 256;
  std::uint32_t gathered[kStretch];
  auto* rows = static_cast<std::uint8_t*>(to.surface.pixels);
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    int first = xMin, last = xMax;
    for (const Edge& e : edges) e.Clip(yc, first, last);
    if (first > last) continue;
    auto* d = reinterpret_cast<std::uint32_t*>(rows + std::ptrdiff_t(y) * to.surface.pitch);
    const float fy = float(yc), fx = float(first) + 0.5f;
    if (!uniform) {  // a fading edge: thin, so per pixel
      for (int x = first; x <= last; ++x) {
        const float px = float(x) + 0.5f;
        unsigned tints[4];
        for (int k = 0; k < 4; ++k) tints[k] = Channel(tint[k].At(px, fy));
        if (tints[3] == 0) continue;
        d[x] = BlendOver(textured ? Texel(to, u.At(px, fy), t.At(px, fy)) : 0xFFFFFFFFu, d[x],
                         tints, true);
      }
      continue;
    }
    if (!textured) {  // white tinted by one colour: a fill's formula, the fill's loop
      BlendFill(to.surface, {first, y, last - first + 1, 1}, colour);
      continue;
    }
    // Along the row the texel position moves by a constant step: 16.16 fixed point. The texels
    // are gathered a stretch at a time and blended by the copy's vector loop (BlendOver's
    // pixels, several at once).
    std::int64_t su = Fixed(u.At(fx, fy)), sv = Fixed(t.At(fx, fy));
    const std::int64_t du = Fixed(u.a), dv = Fixed(t.a);
    const std::int64_t maxU = to.size.x - 1, maxV = to.size.y - 1;
    const std::uint32_t* texels = to.picture->words().data();
    const std::size_t pitch = std::size_t(to.picture->pitch);
    for (int x = first; x <= last;) {
      const int n = std::min(last + 1 - x, kStretch);
      for (int i = 0; i < n; ++i, su += du, sv += dv) {
        const std::int64_t tx = std::clamp<std::int64_t>(su >> 16, 0, maxU);
        const std::int64_t ty = std::clamp<std::int64_t>(sv >> 16, 0, maxV);
        gathered[i] = texels[std::size_t(ty) * pitch + std::size_t(tx)];
      }
      BlendRow(d + x, gathered, n, fixed, tinted);
      x += n;
    }
  }
}

}  // namespace

bool BlendTriangles(SDL_Surface& surface, const CpuPixels* picture, SDL_Point size,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (picture && (size.x < 1 || size.y < 1 || picture->pitch < size.x ||
                  picture->words().size() < std::size_t(picture->pitch) * std::size_t(size.y)))
    return false;
  for (int i : indices)
    if (i < 0 || std::size_t(i) >= vertices.size()) return false;
  const Target to{surface, picture, size};
  for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const SDL_Vertex* v[3] = {&vertices[std::size_t(indices[i])],
                              &vertices[std::size_t(indices[i + 1])],
                              &vertices[std::size_t(indices[i + 2])]};
    Triangle(to, v);
  }
  return true;
}

}  // namespace platform::render
