// The game's own stand-in sounds: a synthesised recipe (platform/audio/synth.h) for every sound
// and music name the game plays, each made to fit its name (a soft pop for buttons, a rising
// whoosh for things appearing, a bell for "叮", a hum loop for the oven, a short cheerful tune
// for each music name).
//
//   content::RegisterSounds();   // the runner, once its world exists
//
// A name with a sound file in the assets folder ("Sounds/NAME.ogg" or "Sounds/NAME.wav") plays
// the file; its recipe stands in only where the file cannot be played.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace content {

// The names with a recipe, in table order; music names are the ones `IsMusicName` accepts.
const std::vector<std::string>& SoundRecipeNames();
bool IsMusicName(std::string_view name);
// The recipe of a name; null when there is none.
std::shared_ptr<const platform::SoundRecipe> FindSoundRecipe(std::string_view name);
// Adds every recipe to the current world's effect player and music channel (Audio::AddRecipe),
// with the name's sound file where there is one.
void RegisterSounds();

}  // namespace content
