/*
 * Commits the paint's current brush to its canvas in the frame's late update.
 */
#include "content/kits/levels/paint_kit.h"

#include "interaction/canvas/colouring_canvas.h"
#include "levels/food_truck/pen_se_game.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(PaintPreview)

void PaintPreview::LateUpdate() {
  if (!paint || !paint->isPlaying) return;
  game::ImageChange3* c = paint->imageChange.get();
  // Skipped while the canvas has no mask texture or no brush sprites.
  if (c && c->canvasMaskTexture2D && !c->brushSpriteArray.empty()) c->AddTexture2Canvas();
}

}  // namespace content
