// How images draw beyond a plain quad (platform/ui/graphics/image.h says what they look like):
// the parts of sliced, tiled and radially filled images, and what a material does to a graphic.
//
// The geometry is pure: an image's rect (local units), its sprite's place in the texture and
// border, its type and fill in; local quads or convex polygons with texture coordinates out,
// which the renderer maps to the screen, clips and submits like any other polygon. Texture
// coordinates are as the engine measures them (v up from the texture's bottom).
//
//   std::vector<render::ImageQuad> quads;
//   render::SliceImage(rect, {spriteUv, sprite->pixelSize(), sprite->border()}, 1, true, quads);
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/image/sprite.h"
#include "platform/ui/graphics/image.h"

namespace platform {

class Material;

namespace render {

// An axis-aligned part: where it goes and the part of the texture it shows (`uv.x`, `uv.y` at
// the rect's lower-left corner).
struct ImageQuad {
  Rect rect;
  Rect uv;
};

// A point of a polygon: local position and texture coordinate.
struct ImagePoint {
  Vector2 position;
  Vector2 uv;
};

// A convex piece of a radial fill: 3 or 4 points, counter-clockwise (y up).
struct ImagePolygon {
  ImagePoint points[4];
  int count = 0;
};

// A sprite as the geometry sees it.
struct ImageSource {
  Rect uv;              // the sprite's rectangle in texture coordinates
  Vector2 pixels;       // its size in pixels
  SpriteBorder border;  // in pixels
};

// The most tiles one part of a tiled image takes; beyond it tiles grow by whole multiples.
inline constexpr int kMaxTiles = 4096;

// Nine-slice parts of `rect` (zero-size parts left out; the centre only with `fillCenter`):
// borders `unitsPerPixel` local units a pixel, shrunk in proportion where the rect is smaller
// than two of them. Appends to `out`.
void SliceImage(const Rect& rect, const ImageSource& sprite, float unitsPerPixel, bool fillCenter,
                std::vector<ImageQuad>& out);

// Tiles of `rect` from its lower-left corner at the sprite's size (`unitsPerPixel` a pixel), the
// last column and row cut with their texture coordinates. With a border: the corners as sliced,
// the edges tiled along their length, the centre tiled both ways (only with `fillCenter`).
// Appends to `out`.
void TileImage(const Rect& rect, const ImageSource& sprite, float unitsPerPixel, bool fillCenter,
               std::vector<ImageQuad>& out);

// The pieces of a radial fill (`Radial90`, `Radial180`, `Radial360`; other methods give none) of
// `rect` showing `uv` of the texture: at most one piece per quarter of the sweep, so each is
// convex. Origins and direction as image.h gives them; `amount` clamped to [0, 1] (0: none).
// Appends to `out`.
void RadialFill(const Rect& rect, const Rect& uv, Image::FillMethod method, int origin,
                bool clockwise, float amount, std::vector<ImagePolygon>& out);

// ------------------------------------------------------------------------------ materials

// What a graphic's material does to it: its colour multiplies the graphic's colour; a grey one
// also draws the picture desaturated (R = G = B = luma, alpha kept).
struct MaterialLook {
  Color color = Color::white();
  bool grey = false;

  // The vertex colour of a graphic of colour `c` (its luma when grey).
  Color Apply(Color c) const;
};

// The luma of a colour (Rec. 601 weights), as the grey copies of textures use.
float Luma(const Color& c);

// Materials by name: none, "" and "Default" draw as the default, "Grey" desaturates; any other
// name draws as the default (its colour still multiplies), logged once per name.
class MaterialLooks {
 public:
  MaterialLook Of(const Material* material);

 private:
  std::set<std::string> warned_;
};

}  // namespace render
}  // namespace platform
