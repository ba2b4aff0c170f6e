// The picture of a cut-out mask's dark layer (cutout_mask.h), composed on the CPU.
//
// The layer is the mask colour over the mask's own quad, with every hole cut out: inside a hole
// the layer's alpha is multiplied by (1 - the hole's coverage), where coverage is the alpha of
// the hole element's sprite at that point, or 1 for a hole without a sprite (a rectangle).
// Overlapping holes cut together. Quads are parallelograms given by three corners in output
// pixels (any rotation, scale or flip); pixels are sampled at their centres.
//
// Composing on the CPU draws the same picture with every SDL renderer, the software one
// included, which has no blend mode able to subtract alpha.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class Sprite;

namespace render {

// A parallelogram: the corner where local (0, 0) lies, and where local (1, 0) and (0, 1) lie.
struct Quad {
  SDL_FPoint origin, xEnd, yEnd;

  // The axis-aligned pixel bounds (x0, y0 inclusive; x1, y1 exclusive).
  void Bounds(int& x0, int& y0, int& x1, int& y1) const;
};

struct CutoutHoleShape {
  Quad quad;
  const Sprite* sprite = nullptr;  // its alpha shapes the hole; none: the whole quad
};

// Composes the layer into `pixels`, a w x h block of ARGB8888 pixels (top row first) whose
// top-left pixel is output pixel (x0, y0).
void ComposeCutout(std::span<std::uint32_t> pixels, int x0, int y0, int w, int h, const Quad& mask,
                   Color32 color, std::span<const CutoutHoleShape> holes);

}  // namespace render
}  // namespace platform
