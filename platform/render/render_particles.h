// Particle systems' pictures (particles.h), drawn by the renderer among the world renderers:
// each live particle a square of its size about its position, turned by its rotation, tinted by
// its colour, showing the system's `renderer.sprite` or else a soft round dot. A system's
// particles go to SDL as one geometry batch (on the software renderer, upright ones take its
// much faster copy path instead, as every upright quad does); a system without live particles
// draws nothing.
#pragma once

#include <memory>

namespace platform {

class Texture2D;

namespace render {

// The dot particles without a sprite show: white, opaque in the middle, its alpha falling
// smoothly to 0 at the rim, `side` x `side` texels.
std::shared_ptr<Texture2D> SoftDot(int side = 32);

}  // namespace render
}  // namespace platform
