// Particle systems, as state: nothing is simulated or drawn yet, but playing, stopping and the
// drawing order are real and observable, which is what scene code depends on.
//
//   auto* ps = go->GetOrAddComponent<ParticleSystem>();
//   ps->renderer.sortingOrder = 88;
//   ps->Play();                  // this system and every system below it
//   for (auto* p : ParticleSystemsUnder(*root, /*includeInactive=*/false)) p->Stop();
//
// Rules:
// - With `playOnAwake` (on by default) a system starts each time its object becomes active, so
//   a spawned template plays at once, and "deactivate, activate" restarts it.
// - `Play` and `Stop` act on this system and, unless told otherwise, on every system in its
//   object's subtree. `Play` on an inactive object is ignored (it would start on activation).
// - Deactivating the object stops the system; destroying it just ends it.
// - Without `loop`, a played system stops by itself `duration` seconds of game time after it
//   started (a duration of 0 plays until stopped).
// - `playCount` counts starts, so tests can see that a burst was fired.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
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

// Colour and alpha keys over 0..1 (a particle's life), blended linearly between keys; no keys
// read as opaque white.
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
  AnimationCurve size;  // a factor on the start size over 0..1 of the life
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
  bool isPlaying() const;
  // Particles alive now.
  int particleCount() const;
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

// The systems on `root` and its descendants, in pre-order (self first). Without
// includeInactive only objects active in the hierarchy are searched: an inactive object hides
// its whole subtree.
std::vector<ParticleSystem*> ParticleSystemsUnder(const GameObject& root, bool includeInactive);
// The first such system, or nullptr.
ParticleSystem* ParticleSystemUnder(const GameObject& root, bool includeInactive);

}  // namespace platform
