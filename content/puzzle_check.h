// The free-build puzzle check: one scene ("PuzzleCheck") with the puzzle's parts
// (interaction/puzzle.h) and the piece templates "Lv3/Block" and "Lv3/Plank" (a polygon
// trigger, a canvas group and a `PuzzleItem`, placeholder colours).
//
//   bash scripts/run.sh --scene PuzzleCheck
//
// The work area (right) holds the start area along its bottom and the trash can in its corner;
// the palette (left) is a scroll list with one button per piece: a click glides a piece to the
// work area's centre, a sideways or upward pull hands one to the arm. The next button shows
// once more than five pieces stand; its press stores the layout under "Puzzle". The stored
// layout is loaded when the scene opens. The committed script tests/content/data/puzzle.txt taps
// the palette six times and presses next.
#pragma once

namespace content {

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildPuzzleCheck();

}  // namespace content
