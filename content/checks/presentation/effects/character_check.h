// The check scene "CharacterCheck" for the character and prop loops: a face whose pupils look
// towards a held finger and whose eyelids blink, with sweat drops flying off its forehead; a
// breathing body; a walker going round a square showing the pose of each side (right red, down
// blue, left orange, up green); a star sliding to and fro with a fading trail; and a line kept
// between two moving markers.
//
//   bash scripts/run.sh --headless --scene CharacterCheck --input tests/data/scripts/eyes.input
//     --screenshot 90:look.png --screenshot 200:rest.png
//
// The script holds a press at the top right from frame 60 to 120: at 90 the pupils look that
// way, at 200 they are back in the middle of the eyes.
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units (the screen's centre is 0, 0; 1920 x 1080).
inline constexpr platform::Vector2 kCharacterFace{-640, -180};
inline constexpr float kCharacterFaceSize = 300;
inline constexpr float kCharacterEyeX = 65;  // either side of the face's centre
inline constexpr float kCharacterEyeY = 35;
inline constexpr float kCharacterEyeSize = 90;
inline constexpr float kCharacterPupilSize = 36;
inline constexpr platform::Vector2 kCharacterPupilReach{22, 18};  // `xMax`, `yMax`
inline constexpr platform::Vector2 kCharacterBody{-120, -150};
inline constexpr platform::Vector2 kCharacterBodySize{200, 340};
// The walker's square: its corners, walked in this order, a side every `kCharacterWalkLeg` s.
inline constexpr platform::Vector2 kCharacterWalk[4] = {
    {300, 380}, {680, 380}, {680, 100}, {300, 100}};
inline constexpr float kCharacterWalkLeg = 1.5f;
inline constexpr platform::Vector2 kCharacterTrack{-450, 330};  // the star's track
inline constexpr float kCharacterTrackReach = 330;              // either side of its centre
inline constexpr platform::Vector2 kCharacterMarkerA{300, -300};
inline constexpr platform::Vector2 kCharacterMarkerB{720, -300};
inline constexpr float kCharacterSweatOffset = 0.4f;  // the drops' `flyOffset`, world units
// The sweat's aim point from its spawn point, canvas units.
inline constexpr platform::Vector2 kCharacterSweatAim{120, 150};

void BuildCharacterCheck();

}  // namespace content
