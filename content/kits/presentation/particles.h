// The game's particle templates, the looks of the game's particle systems (recipes any content
// system uses) and the scene builder of the particle spawner that lists the templates.
//
// Every template root carries a particle system (some with child systems for more colours or a
// second kind of particle) and a `ParticleAutoStart`; the systems draw the particles, so a
// one-off template shows nothing once its last particle has died:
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
class ParticleSystem;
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

// ---- looks: each sets every module its look relies on (emission, shape, start values,
// gravity, the over-lifetime modules, the picture) on a system of a canvas object, so sizes
// are canvas units and speeds canvas units a second; the sorting order stays the owner's.
// A one-off look plays once and ends with its last particle's life (nothing of it stays on
// screen; its last particle dies by `duration`); a stream loops until stopped.
//
//   particles::StarBurst(*ps, 12, {kGold, kWhite}, 420, 44);   // ps->Play() fires it

// Draws `s` and the systems under it at the order of the canvas they are on (as it is now), so
// their particles show over that canvas and under the canvases above it; outside any canvas
// nothing changes. Templates need none of it: their `ParticleAutoStart` follows the canvas.
void OnItsCanvas(platform::ParticleSystem& s);

// The two colours a particle's start colour is blended between at random (equal: one colour).
struct Palette {
  platform::Color32 from, to;
};

// One-off: `count` stars (soft dots without `stars`) flying out of the centre every way at up
// to `speed`, turning, shrinking and fading out by `lifetime`.
void StarBurst(platform::ParticleSystem& s, int count, Palette colours, float speed, float size,
               float lifetime = 0.8f, bool stars = true);
// One-off: one firework, a ring of `count` stars opening to `radius` from `at` seconds after
// the start for `lifetime` seconds, drooping and fading.
void FireworkRing(platform::ParticleSystem& s, int count, Palette colours, float radius,
                  float at = 0, float lifetime = 1.1f);
// One-off: `count` stars pulsing in place (growing, then shrinking away) within a box of
// `area`, a few at a time over `duration` seconds.
void Twinkle(platform::ParticleSystem& s, int count, platform::Vector2 area, Palette colours,
             float size, float duration);
// One-off: `count` paper strips thrown up from a patch `width` across, falling and turning.
void Confetti(platform::ParticleSystem& s, int count, Palette colours, float width,
              float lifetime = 1.5f);
// One-off: a puff of smoke: soft discs spreading a little, growing and fading out.
void Smoke(platform::ParticleSystem& s, int count, Palette colours, float size,
           float lifetime = 0.5f);
// One-off: soap bubbles drifting out and up, slowly growing, gone by `lifetime`.
void Bubbles(platform::ParticleSystem& s, int count, float size, float lifetime = 0.9f);
// One-off: water drops thrown along the system's local up and falling.
void Splash(platform::ParticleSystem& s, int count, float speed, float lifetime = 0.6f);
// One-off: a water gun's spray, `Splash` along local up with a few `Bubbles` washed off (a child
// system "Bubbles", played with it).
void WaterSpray(platform::ParticleSystem& s);
// Stream: sparkles left behind where a moving system has been (they stay where they were
// born), short-lived, while it plays.
void Trail(platform::ParticleSystem& s, Palette colours, float size);
// Stream: a few stars pulsing within a box of `area` while it plays.
void Glitter(platform::ParticleSystem& s, platform::Vector2 area, Palette colours, float size);

// A `ParticleManager` on an object "ParticleManager" under `canvas` (its spawn parent), at the
// canvas's centre, its path lists naming the templates above.
game::ParticleManager* BuildParticleManager(platform::Component* canvas);

}  // namespace content::particles
