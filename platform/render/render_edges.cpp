#include "platform/render/render_edges.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// How far a smoothed edge moves in, and its fringe lies out (pixels).
constexpr float kHalfPixel = 0.5f;
// A fringe corner goes no further than this from its vertex, so a sharp corner does not spike.
constexpr float kMitreLimit = 4 * kHalfPixel;

float Cross(SDL_FPoint a, SDL_FPoint b) { return a.x * b.y - a.y * b.x; }
SDL_FPoint Minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

bool Slanted(SDL_FPoint a, SDL_FPoint b) {
  constexpr float kGrid = 1e-3f;  // closer than this to the grid's direction is along it
  return std::fabs(b.x - a.x) > kGrid && std::fabs(b.y - a.y) > kGrid;
}

// Both ends of a -> b on the line through c -> d.
bool OnLine(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d) {
  constexpr float kOn = 1e-2f;
  const SDL_FPoint cd = Minus(d, c);
  const float len = std::hypot(cd.x, cd.y);
  if (!(len > 1e-6f)) return false;
  return std::fabs(Cross(cd, Minus(a, c))) <= kOn * len &&
         std::fabs(Cross(cd, Minus(b, c))) <= kOn * len;
}

// Texture coordinates as an affine function of position, from the polygon's widest fan triangle,
// clamped to the range its vertices use.
struct UvMap {
  SDL_FPoint origin{}, e1{}, e2{};
  SDL_FPoint uv0{}, du1{}, du2{};
  float det = 0;
  SDL_FPoint lo{}, hi{};

  explicit UvMap(const Polygon& poly) {
    lo = hi = poly[0].tex_coord;
    for (const SDL_Vertex& v : poly) {
      lo = {std::min(lo.x, v.tex_coord.x), std::min(lo.y, v.tex_coord.y)};
      hi = {std::max(hi.x, v.tex_coord.x), std::max(hi.y, v.tex_coord.y)};
    }
    std::size_t best = 1;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
      const float d = Cross(Minus(poly[k].position, poly[0].position),
                            Minus(poly[k + 1].position, poly[0].position));
      if (std::fabs(d) > std::fabs(det)) det = d, best = k;
    }
    origin = poly[0].position;
    e1 = Minus(poly[best].position, origin);
    e2 = Minus(poly[best + 1].position, origin);
    uv0 = poly[0].tex_coord;
    du1 = Minus(poly[best].tex_coord, uv0);
    du2 = Minus(poly[best + 1].tex_coord, uv0);
  }
  SDL_FPoint At(SDL_FPoint p, SDL_FPoint fallback) const {
    if (!(std::fabs(det) > 1e-6f)) return fallback;
    const SDL_FPoint d = Minus(p, origin);
    const float w1 = Cross(d, e2) / det, w2 = Cross(e1, d) / det;
    return {std::clamp(uv0.x + w1 * du1.x + w2 * du2.x, lo.x, hi.x),
            std::clamp(uv0.y + w1 * du1.y + w2 * du2.y, lo.y, hi.y)};
  }
};

}  // namespace

bool MarkSlantedEdges(const Polygon& poly, std::span<const std::span<const SDL_FPoint>> clips,
                      std::vector<std::uint8_t>& smooth) {
  const std::size_t n = poly.size();
  smooth.assign(n, 0);
  bool any = false;
  for (std::size_t e = 0; e < n; ++e) {
    const SDL_FPoint a = poly[e].position, b = poly[(e + 1) % n].position;
    if (!Slanted(a, b)) continue;
    bool onClip = false;
    for (std::span<const SDL_FPoint> clip : clips)
      for (std::size_t c = 0; c < clip.size() && !onClip; ++c)
        onClip = OnLine(a, b, clip[c], clip[(c + 1) % clip.size()]);
    if (onClip) continue;
    smooth[e] = 1;
    any = true;
  }
  return any;
}

void AddFringe(const Polygon& poly, std::span<const std::uint8_t> smooth, Mesh& out) {
  out.clear();
  const std::size_t n = poly.size();
  if (n < 3 || smooth.size() < n) return;
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) area += Cross(poly[i].position, poly[(i + 1) % n].position);
  const float side = area >= 0 ? 1.0f : -1.0f;

  // An edge's outward unit normal and how far its fringe lies out.
  auto normal = [&](std::size_t e) {
    const SDL_FPoint t = Minus(poly[(e + 1) % n].position, poly[e].position);
    const float len = std::hypot(t.x, t.y);
    return len > 1e-6f ? SDL_FPoint{side * t.y / len, -side * t.x / len} : SDL_FPoint{0, 0};
  };
  auto offset = [&](std::size_t e) { return smooth[e] ? kHalfPixel : 0.0f; };

  // Each corner moves to where its two edges' offset lines cross: v . n_prev = d_prev and
  // v . n_next = d_next. An edge that stays (offset 0) keeps the corner on its line.
  out.vertices.resize(2 * n);
  std::vector<SDL_FPoint>& moves = out.moves;
  moves.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t prev = (k + n - 1) % n;
    const SDL_FPoint a = normal(prev), b = normal(k);
    const float da = offset(prev), db = offset(k);
    const float det = Cross(a, b);
    SDL_FPoint v;
    if (std::fabs(det) > 1e-4f)
      v = {(da * b.y - a.y * db) / det, (a.x * db - da * b.x) / det};
    else
      v = db >= da ? SDL_FPoint{b.x * db, b.y * db} : SDL_FPoint{a.x * da, a.y * da};
    const float len = std::hypot(v.x, v.y);
    if (len > kMitreLimit) v = {v.x * kMitreLimit / len, v.y * kMitreLimit / len};
    moves[k] = v;
  }

  // Moving in must keep every edge's direction; a sliver less than a pixel across would turn
  // inside out, so it keeps its edges.
  bool inset = true;
  float innerArea = 0;
  for (std::size_t k = 0; k < n && inset; ++k) {
    const std::size_t j = (k + 1) % n;
    const SDL_FPoint p = poly[k].position, q = poly[j].position;
    const SDL_FPoint pi{p.x - moves[k].x, p.y - moves[k].y};
    const SDL_FPoint qi{q.x - moves[j].x, q.y - moves[j].y};
    const SDL_FPoint edge = Minus(q, p), inner = Minus(qi, pi);
    if (edge.x * edge.x + edge.y * edge.y > 1e-6f) inset = edge.x * inner.x + edge.y * inner.y > 0;
    innerArea += Cross(pi, qi);
  }
  inset = inset && innerArea * side > 0;

  const UvMap uv(poly);
  for (std::size_t k = 0; k < n; ++k) {
    const SDL_Vertex& p = poly[k];
    const SDL_FPoint m = moves[k];
    SDL_Vertex& inner = out.vertices[k];
    SDL_Vertex& outer = out.vertices[n + k];
    inner = p;
    if (inset) {
      inner.position = {p.position.x - m.x, p.position.y - m.y};
      inner.tex_coord = uv.At(inner.position, p.tex_coord);
    }
    outer = p;
    outer.position = {p.position.x + m.x, p.position.y + m.y};
    outer.tex_coord = uv.At(outer.position, p.tex_coord);
    outer.color.a = 0;
  }

  const int count = int(n);
  for (int k = 1; k + 1 < count; ++k) out.indices.insert(out.indices.end(), {0, k, k + 1});
  for (int e = 0; e < count; ++e) {
    if (!smooth[std::size_t(e)]) continue;
    const int f = (e + 1) % count;
    out.indices.insert(out.indices.end(), {e, count + e, count + f, e, count + f, f});
  }
}

void AddLine(std::span<const LinePoint> points, Mesh& out) {
  out.clear();
  if (points.size() < 2) return;
  // Four vertices a point, across the line: outer left, inner left, inner right, outer right.
  for (const LinePoint& p : points) {
    const float half = std::max(p.half, 0.0f);
    const float inner = std::max(half - kHalfPixel, 0.0f), outer = half + kHalfPixel;
    SDL_Color core = p.color, edge = p.color;
    // Thinner than a pixel: a fainter line rather than one drawn too wide.
    core.a = Uint8(std::lround(float(core.a) * std::min(2 * half, 1.0f)));
    edge.a = 0;
    auto at = [&](float d, SDL_Color c) {
      return SDL_Vertex{{p.at.x + p.across.x * d, p.at.y + p.across.y * d}, c, {0, 0}};
    };
    out.vertices.insert(out.vertices.end(),
                        {at(outer, edge), at(inner, core), at(-inner, core), at(-outer, edge)});
  }
  for (int i = 0; i + 1 < int(points.size()); ++i) {
    const int a = 4 * i, b = a + 4;
    for (int c = 0; c < 3; ++c)
      out.indices.insert(out.indices.end(), {a + c, a + c + 1, b + c, b + c, a + c + 1, b + c + 1});
  }
}

}  // namespace platform::render
