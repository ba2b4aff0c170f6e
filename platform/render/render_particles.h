// Particle systems' pictures (particles.h), drawn by the renderer among the world renderers:
// each live particle a square of its size about its position, turned by its rotation, tinted by
// its colour, showing the system's `renderer.sprite` or else a soft round dot. All of a system's
// particles go to SDL as one geometry batch; a system without live particles draws nothing.
#pragma once

#include <memory>

#include "platform/render/render_geometry.h"

namespace platform {

class Texture2D;

namespace render {

// The dot particles without a sprite show: white, opaque in the middle, its alpha falling
// smoothly to 0 at the rim, `side` x `side` texels.
std::shared_ptr<Texture2D> SoftDot(int side = 32);

// SDL's software renderer copies a pair of triangles that looks like an axis-aligned rect
// without checking whether its picture is turned a quarter (it then shows mirrored instead).
// For such a quad (corners in picture order: bottom-left, top-left, top-right, bottom-right)
// this starts the fan off the rect's main diagonal, so SDL keeps it as triangles.
void KeepQuarterTurnAsTriangles(Polygon& quad);

}  // namespace render
}  // namespace platform
