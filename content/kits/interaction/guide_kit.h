// The tutorial guide as scene content: every scene that teaches puts one on its UI canvas.
//
//   platform::Canvas* canvas = content::demo::Stage();
//   game::Guide* guide = content::MakeGuide(canvas);     // Guide::Instance() from now on
//
// Drawn: a hand whose finger taps (its tap loop starts once, at the scene's start, and
// runs for the guide's life), a ring under the hand, a right and a left arrow, a ring of sparks
// for the particle hint, and a 150 x 150 click area. The guide draws above the rest of the canvas
// and takes no pointer hits, so a press reaches what lies under the hand.
#pragma once

namespace platform {
class Canvas;
}  // namespace platform

namespace game {
class Guide;
}  // namespace game

namespace content {

inline constexpr float kGuideClickSize = 150;

// The guide "Guide" on `canvas`, with its parts as children. Build it inside a scene builder (or
// a build scope): the guide hides its hand, circle and arrow when the build ends.
game::Guide* MakeGuide(platform::Canvas* canvas);

}  // namespace content
