// The visual check: one scene with every kind of thing the renderer draws, to look at
// (`game --scene VisualCheck`) and for the picture test (tests/content/visual_check_test.cpp).
//
// What it should show on a 640 x 360 reference canvas, left to right:
// - sorting: a red square under a yellow one (a second screen canvas at order 10 made before the
//   main one: order beats hierarchy), a green square over a blue one (a nested canvas that
//   overrides sorting at order 5), a magenta square that draws in hierarchy order (a nested
//   canvas that does not override);
// - a picture with four coloured quarters (red top-left, green top-right, blue bottom-left, white
//   bottom-right), rotated 30 degrees counter-clockwise, stretched 1.5 x 0.75 about its
//   bottom-left pivot;
// - filled images: an orange bar filled 60 % from the left over a dim full bar, and a column
//   filled 30 % from the top;
// - a list of five striped rows in a viewport that cuts off the first and last rows;
// - "Hello 世界" and "汉字 ABC" in white and yellow;
// - a half-transparent panel (canvas group alpha 0.5);
// - a dark cut-out layer with a round hole;
// - a zigzag line (cyan to magenta, thickening) and a world sprite (orange diamond) in front of
//   the canvas.
#pragma once

namespace content {

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildVisualCheck();

}  // namespace content
