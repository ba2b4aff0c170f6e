// Smooth edges of the polygons the renderer draws itself (renderer.h): a one-pixel alpha fringe
// along slanted edges, through vertex colours alone, so it works on every SDL renderer.
//
//   render::Mesh mesh;
//   if (render::MarkSlantedEdges(poly, {}, smooth)) {
//     render::AddFringe(poly, smooth, mesh);   // the polygon, moved in, plus its fringe
//     batch.AddMesh(texture, mesh);
//   }
//
// A smoothed edge moves in by half a pixel and gets a ring of vertices of alpha 0 half a pixel
// outside it: coverage falls from full to none across the pixel the edge crosses, centred on the
// edge, so the shape keeps its size. Edges along the pixel grid stay hard: they are exact as they
// are (the software renderer's copy path draws them), and most of the UI is made of them. Pure
// geometry: nothing here talks to SDL.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/render_geometry.h"

namespace platform::render {

// Triangles: vertices and index triples into them.
struct Mesh {
  Polygon vertices;
  std::vector<int> indices;
  std::vector<SDL_FPoint> moves;  // working space of AddFringe, kept to spare allocations
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// Fills `smooth` with one flag per edge of `poly` (edge i runs from vertex i to i + 1): set for
// an edge that is slanted on screen and does not lie on an edge of one of the convex `clips`
// (the masks it was clipped to: a fringe there would leak outside the mask). True when any is
// set.
bool MarkSlantedEdges(const Polygon& poly, std::span<const std::span<const SDL_FPoint>> clips,
                      std::vector<std::uint8_t>& smooth);

// The convex polygon `poly` (either winding) with the edges `smooth` marks fringed, into `out`
// (cleared first). Unmarked edges stay where they are; the fringe's corners slide along them, so
// nothing crosses an unmarked edge. Texture coordinates follow the polygon's own mapping (clamped
// to the range its vertices use, so the fringe repeats the picture's edge rather than what lies
// beside it); colours are the nearest corner's. A polygon less than a pixel across keeps its
// edges and is fringed outward only.
void AddFringe(const Polygon& poly, std::span<const std::uint8_t> smooth, Mesh& out);

// One point of a line: where it is, the join's direction across the line (the mitre: a unit
// normal scaled by 1 / cos of half the turn), the half-width in pixels and the colour.
struct LinePoint {
  SDL_FPoint at;
  SDL_FPoint across;
  float half;
  SDL_Color color;
};

// A line through `points` as triangles, its two long sides fringed (the ends stay square). Lines
// thinner than a pixel keep their fringe and fade by their width instead.
void AddLine(std::span<const LinePoint> points, Mesh& out);

}  // namespace platform::render
