// Particle systems: a small CPU simulation, stepped by the world every frame on game time
// (scaled, paused at time scale 0) and drawn by the renderer among the world renderers.
//
//   auto* ps = go->GetOrAddComponent<ParticleSystem>();
//   ps->loop = false;
//   ps->duration = 1;
//   ps->emission.rateOverTime = 0;
//   ps->emission.bursts = {{0, 30}};   // 30 at once when it starts
//   ps->renderer.sortingOrder = 88;
//   ps->Play();                  // this system and every system below it
//   for (auto* p : ParticleSystemsUnder(*root, /*includeInactive=*/false)) p->Stop();
//
// Rules:
// - With `playOnAwake` (on by default) a system starts each time its object becomes active, so
//   a spawned template plays at once, and "deactivate, activate" restarts it.
// - `Play` and `Stop` act on this system and, unless told otherwise, on every system in its
//   object's subtree. `Play` on an inactive object is ignored (it would start on activation).
//   `Play` on a playing system starts it again: the delay, the cycle and its bursts begin anew;
//   live particles stay.
// - After `startDelay`, a system emits in cycles of `duration`: `rateOverTime` a second (the
//   fraction carried over, so 10 a second gives 10 each second) and each burst when the cycle
//   reaches its time. A looping system starts a new cycle at the end of each (a duration of 0 is
//   one endless cycle); without `loop` it stops emitting, and `isPlaying` turns false, at the end
//   of its one cycle, `startDelay` + `duration` seconds of game time after it started (a
//   duration of 0 plays until stopped).
// - At most `maxParticles` live at once; what would be born beyond that is not.
// - Each particle takes its start values (lifetime, speed, size, rotation, colour) when it is
//   born, moves in a straight line plus gravity (`gravityModifier` x 9.81 world units a second
//   squared, world down, whatever the system's rotation and scale), and dies when its age
//   reaches its lifetime. Colour and size over lifetime are read when it is drawn.
// - `Stop()` ends the emission and lets the live particles finish; `Stop(.., StopEmittingAndClear)`
//   and `Clear()` remove them. Deactivating the object stops the system and removes its
//   particles; destroying it just ends it.
// - Units: the shape, speeds, sizes and gravity are in the system's own (local) units, so a
//   system on a canvas object works in canvas units and one on a world object in world units.
//   Local space (the default): particles live in the system's local space and move, turn and
//   scale with it. World space: a particle is born at the system's world point (its speed and
//   size turned into world units then) and stays where it is when the system moves.
// - Shapes, in the system's local plane: Point (at the origin, going up, +y), Circle (within
//   `radius`, going outwards), Cone (across a base of `radius` either side of the origin, going
//   up spread by up to `angle` degrees, the edges the most), Box (within `size`, going up).
//   `randomDirection` sends each particle in any direction instead; a disabled shape is a Point.
// - Randomness comes from the world's particle stream (`ParticleSimulation::random`, a fixed
//   seed in every world), never from the game's `Random::`, so a scene's picks do not depend on
//   its particles, and runs and pictures repeat exactly.
// - `playCount` counts starts, so tests can see that a burst was fired.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/image/sprite_source.h"
#include "platform/tween/animation_curve.h"

namespace platform {

class GameObject;

// ---- settings (the modules an engine user expects; each is read when particles are born or
// drawn, so changing one takes effect for the next particles) ----

// A value that is a constant or a random pick between two (both ends included).
struct MinMaxFloat {
  float min = 0, max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};
// A colour that is a constant or a random blend between two.
struct MinMaxColor {
  Color min = Color::white(), max = Color::white();
  MinMaxColor() = default;
  MinMaxColor(Color value) : min(value), max(value) {}  // NOLINT
  MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
};

// Colour and alpha keys over 0..1 (a particle's life), in any order, blended linearly between
// the keys either side (before the first and after the last their value holds); no colour keys
// read as white, no alpha keys as opaque.
struct ColorGradient {
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  Color Evaluate(float t) const;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Circle, Cone, Box };

struct ParticleBurst {
  float time = 0;  // seconds after the start of each cycle
  int count = 0;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles a second
  std::vector<ParticleBurst> bursts;
};

// Where particles are born and which way they go, in the system's local space.
struct ParticleShape {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;              // circle and cone: born within this radius
  float angle = 25;              // cone: degrees the directions spread from local up (+y)
  Vector3 size{1, 1, 0};         // box: born within this box
  bool randomDirection = false;  // any direction instead of the shape's own
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  ColorGradient color;
};
struct ParticleSizeOverLifetime {
  bool enabled = false;
  AnimationCurve size;  // a factor on the start size over 0..1 of the life (no keys: 1)
};
struct ParticleRotationOverLifetime {
  bool enabled = false;
  MinMaxFloat angularVelocity;  // degrees a second
};

// How the particles draw: each a square picture of its size, turned by its rotation and tinted
// by its colour, in the sorting layer, then the order within the layer (as sprite renderers).
struct ParticleRenderer {
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteRef sprite;  // none: a soft round dot
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle, in its system's simulation space (local: the system's units and axes;
// world: world units). `size`, `rotation` and `color` are its start values; colour and size
// over lifetime apply on top when drawn (ParticleSystem::ColorOf, SizeOf).
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0, lifetime = 1;  // seconds
  float size = 1;
  float rotation = 0;         // degrees, counter-clockwise
  float angularVelocity = 0;  // degrees a second
  Color color;
};

class ParticleSystem : public Component {
  COMPONENT(ParticleSystem, Component)
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 0;             // seconds of game time; used when not looping
  MinMaxFloat startDelay = 0;     // seconds before the first emission
  MinMaxFloat startLifetime = 1;  // seconds
  MinMaxFloat startSpeed = 1;     // units a second, along the shape's direction
  MinMaxFloat startSize = 1;      // units
  MinMaxFloat startRotation = 0;  // degrees
  MinMaxColor startColor;
  float gravityModifier = 0;  // times 9.81 world units a second squared, downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleRotationOverLifetime rotationOverLifetime;
  ParticleRenderer renderer;

  void Play() { Play(true); }
  void Play(bool withChildren);
  void Stop() { Stop(true); }
  void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the live particles (of the subtree's systems too, unless told otherwise).
  void Clear(bool withChildren = true);
  // Playing and not past its one cycle (see the rules above); stopped systems may still show
  // particles that finish their lives.
  bool isPlaying() const;
  // Particles alive now.
  int particleCount() const { return int(particles_.size()); }
  int playCount() const { return playCount_; }

  // Advances the particles and the emission by `seconds` of game time. The world does it every
  // frame (ParticleSimulation); tests and tools may call it directly.
  void Simulate(float seconds);
  // The live particles, oldest first.
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's colour and size now: its start values times colour and size over lifetime.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  void Age(float seconds, Vector3 gravity);
  void Emit(double from, double to, Vector3 gravity);
  void Spawn(int count, float age, Vector3 gravity);
  Vector3 Gravity() const;

  std::vector<Particle> particles_;
  bool playing_ = false;   // started and not stopped
  bool emitting_ = false;  // and its cycles not over (or waiting for its delay)
  double startedAt_ = 0;   // game clock at the start
  double elapsed_ = 0;     // game seconds the particles were stepped since the start
  double delay_ = 0;       // start delay picked for this start
  double cycleTime_ = 0;   // seconds into the current cycle
  double rateCarry_ = 0;   // fraction of a particle owed by the rate
  int playCount_ = 0;
};

// The world's particle stepping (a service, made when the first system is enabled or the
// renderer is made): at FrameStep::Render, before anything is drawn, after LateUpdate so the
// frame's placements are final, it advances every system on an active object by the frame's
// game time.
class ParticleSimulation {
 public:
  ParticleSimulation();
  ~ParticleSimulation();
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;
  static ParticleSimulation& Get();

  // Systems on active objects, in the order they were enabled.
  const std::vector<Ref<ParticleSystem>>& systems() const { return systems_; }
  void Step(float seconds);
  // What every system's random picks come from; tests may seed it.
  RandomSource& random() { return random_; }
  static constexpr std::uint32_t kSeed = 0x5eed0fe5;

 private:
  friend class ParticleSystem;
  std::vector<Ref<ParticleSystem>> systems_;
  RandomSource random_{kSeed};
  int hook_ = 0;
};

// The systems on `root` and its descendants, in pre-order (self first). Without
// includeInactive only objects active in the hierarchy are searched: an inactive object hides
// its whole subtree.
std::vector<ParticleSystem*> ParticleSystemsUnder(const GameObject& root, bool includeInactive);
// The first such system, or nullptr.
ParticleSystem* ParticleSystemUnder(const GameObject& root, bool includeInactive);

}  // namespace platform
