// The level map check: one scene ("LevelMapCheck") with the level-select map template, by hand
// (`bash scripts/run.sh --scene LevelMapCheck`) and for its tests (tests/progression/
// level_map_test.cpp, tests/scenes/level_map_run_test.cpp).
//
// On a 1920 x 1080 canvas: the kept game state (`CreateTotalGameManager`), a road with five
// level marks and a numbered level button above each, the player mark (a jumping face with its
// shadow) on the mark of the last level chosen, and the map (`MoveType::Fade`, scenes
// {"Map", "Map"}: levels 2 to 4 load "Lv1"). A tap on a button (or its mark) jumps the player
// there with a star on the button and a sparkle, and 2.5 s later the level's scene loads.
#pragma once

#include <array>

#include "platform/base/math.h"

namespace content::level_map {

// Canvas units from the centre: the marks along the road, each button 180 units above its mark.
inline constexpr std::array<platform::Vector2, 5> kMarks = {
    {{-640, -200}, {-320, -120}, {0, -200}, {320, -120}, {640, -200}}};
inline constexpr float kButtonRise = 180;

}  // namespace content::level_map
