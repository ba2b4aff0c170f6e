// The contact sheet: every embedded picture (content/art.h) at card size with its name under
// it, on one screen, for looking at the whole set at once.
//
//   game --art-sheet sheet.png
//
// The runner opens the sheet as a scene of its own ("ArtSheet"), headless at ArtSheetScreen(),
// and saves its second frame (the first lays the canvas out).
#pragma once

namespace app {

inline constexpr const char* kArtSheetScene = "ArtSheet";

struct ArtSheetSize {
  int width = 0, height = 0;
};
// The screen the sheet needs: a fixed number of columns, as many rows as the pictures take.
ArtSheetSize ArtSheetScreen();

// Builds the sheet in the current world.
void BuildArtSheet();

}  // namespace app
