// The game's particle templates (resource templates, placeholder art: UI pictures that stand for
// the particles) and the scene builder of the particle spawner that lists them.
//
// Every template root carries a particle system and a `ParticleAutoStart`:
//   "Particle/Star"                  object "Star" (the piece-removal and button burst)
//   "Particle/星星闪烁"              object "星星闪烁" (twinkling stars)
//   "Particle/SmallSuccess_Sparkle"  small success
//   "Particle/Success_Burst", "Particle/Success_Confetti"   success
//   "Particle/BigSuccess_Fireworks"  big success
//   "Particle/JumpPuff"              a landing puff that removes itself after 1 s
//   "Particle/StartBurst"            the start button's burst, removed after 1.5 s
//   "Particle/STypeArray"            an `STypeParticleArray` (a `DIYParticle`): two S-wave
//                                    trails from a target's top to its bottom corners
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/math.h"

namespace platform {
class Component;
class Sprite;
}  // namespace platform

namespace game {
class ParticleManager;
}

namespace content::particles {

inline constexpr std::string_view kStar = "Particle/Star";
inline constexpr std::string_view kTwinkle = "Particle/星星闪烁";
inline constexpr std::string_view kSmallSuccess = "Particle/SmallSuccess_Sparkle";
inline constexpr std::string_view kSuccessBurst = "Particle/Success_Burst";
inline constexpr std::string_view kSuccessConfetti = "Particle/Success_Confetti";
inline constexpr std::string_view kBigSuccess = "Particle/BigSuccess_Fireworks";
inline constexpr std::string_view kJumpPuff = "Particle/JumpPuff";
inline constexpr std::string_view kStartBurst = "Particle/StartBurst";
inline constexpr std::string_view kSTypeArray = "Particle/STypeArray";

// The placeholder star picture of the templates, in one colour.
std::shared_ptr<platform::Sprite> StarSprite(platform::Color32 colour);

// A `ParticleManager` on an object "ParticleManager" under `canvas` (its spawn parent), at the
// canvas's centre, its path lists naming the templates above.
game::ParticleManager* BuildParticleManager(platform::Component* canvas);

}  // namespace content::particles
