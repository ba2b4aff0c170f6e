// The free-build puzzle check: one scene ("PuzzleCheck") with the puzzle's parts
// (interaction/puzzle/puzzle.h) and the piece templates "Lv3/Block" and "Lv3/Plank" (a polygon
// trigger, a canvas group and a `PuzzleItem`, drawn as a toy block and a plank).
//
//   bash scripts/run.sh --scene PuzzleCheck
//
// The work area (right) holds the start area along its bottom and the trash can in its corner;
// the palette (left) is a scroll list with one button per piece: a click glides a piece to the
// work area's centre, a sideways or upward pull hands one to the arm. The next button shows
// once more than five pieces stand; its press stores the layout under "Puzzle". The stored
// layout is loaded when the scene opens.
//
// The operating arm lies over everything while it holds a copy: a dimming background (a press
// ends the operation), the centre marker, the hand (a ring round the copy; a press drags again)
// and, along the top of the work area, the scale slider (0 to 1) between its minus and plus
// buttons and the turning knob on its circle between the left and right turn buttons.
//
// Committed scripts: tests/data/scripts/puzzle.input taps the palette six times and presses next;
// puzzle_arm.input pulls a block onto the start area, turns it right twice, scales it one step up
// and puts it down, then drops one plank on empty space and one on the trash can.
#pragma once

namespace content {

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildPuzzleCheck();

}  // namespace content
