// The pet-shower check scene "PetShowerCheck": a puppy in a tub of bubbles with four leaves on it
// and a shower head (a pointer-following step of its own sequence; every counted hit on the pet
// adds a tenth to the `DragWithFloatValue2` job) run by a `PetShowerCtrl` (started by a
// `MyGameStart`); the shared bar, the particle manager, the guide and a "done" label
// ("PetShowerCheck: done").
//
//   bash scripts/run.sh --headless --scene PetShowerCheck --frames 400
//     --input tests/data/scripts/pet_shower.input --screenshot 390:showered.png
#pragma once

#include "platform/base/math.h"

namespace content::pet_shower {

inline constexpr platform::Vector2 kPet{0, 60};
inline constexpr platform::Vector2 kShowerHome{-650, 60};
inline constexpr platform::Vector2 kLeaves[] = {{-120, 170}, {120, 170}, {-120, -40}, {120, -40}};
inline constexpr platform::Color32 kLeafColour{40, 150, 50, 255};
inline constexpr platform::Color32 kPetColour{230, 190, 140, 255};
inline constexpr const char* kShowerDone = "PetShowerCheck: done";

}  // namespace content::pet_shower
