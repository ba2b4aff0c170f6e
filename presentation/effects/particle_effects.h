// Custom particle effects: the base of effects played at a target (`DIYParticle`), the S-wave
// trails from a target's top centre to its bottom corners (`STypeParticleArray` driving
// `STypeParticle` holders), a particle flight with a spin (`LiZiAnim1`) and a smooth random
// spinner (`PL_RandomRotate`).
//
//   GameObject* fx = Instantiate(*sparkleTemplate, canvas);          // a DIYParticle template
//   fx->transform()->SetPosition(slot->position());
//   fx->GetComponent<DIYParticle>()->Play(slot);                     // removes itself after 5 s
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {
class ParticleSystem;
class RectTransform;
}  // namespace platform

namespace game {

class UIRotate;

using platform::Ref;
using platform::Transform;
using platform::Vector3;

// An effect played at a target; the base plays nothing.
class DIYParticle : public platform::Behaviour {
  COMPONENT(DIYParticle, platform::Behaviour)
 public:
  virtual void Play(Transform* target) { (void)target; }
};

// One S-shaped trail: `slot` (the holder of the particle systems) falls from `pos1` to `pos2` in
// `time` seconds, linear, while swinging `waveCount` times out to `pos2`'s side and out to the
// mirrored side; its particles stop at 2 x `time`.
class STypeParticle : public platform::Behaviour {
  COMPONENT(STypeParticle, platform::Behaviour)
 public:
  Ref<platform::RectTransform> slot;
  Ref<platform::RectTransform> pos1, pos2;
  float offsetX = 0;  // computed by Reset
  float time = 2;
  Vector3 posOld;  // computed by Reset
  int waveCount = 1;

  void Play();
  // The slot at `pos1`, its particles playing from the next frame.
  void Reset();
  void ToBottom(float time, float delay);
  void ToTop(float time, float delay);
  // A half-wave: out to `posOld.x` + `offsetX` in `time`/2 (out-quad) and back in `time`/2
  // (in-quad), after `delay`.
  void ToRight(float time, float delay);
  void ToLeft(float time, float delay);
  // Every particle system on `slot` and its active descendants: activated and played, or stopped.
  void ParticlePlay(bool value);

 protected:
  void Awake() override;

 private:
  void HalfWave(float toX, float time, float delay);
};

// Places its four markers at the target's top centre (`pos1_1`, `pos1_2`), bottom left
// (`pos2_1`) and bottom right (`pos2_2`), plays its trails, and destroys itself 5 s later.
class STypeParticleArray : public DIYParticle {
  COMPONENT(STypeParticleArray, DIYParticle)
 public:
  Ref<Transform> pos1_1, pos1_2, pos2_1, pos2_2;
  std::vector<Ref<STypeParticle>> particleArray;

  static constexpr float kLifetime = 5;

  // The target's size is its rect's size delta in world units; a target with no rect transform
  // counts as a point.
  void Play(Transform* target) override;
  void Play();
};

// Sounds "变身音效", flies `moveSlot` from `startPos` to `endPos` (local positions) in 1.5 s,
// linear, spins `rotate` and plays `lizi`.
class LiZiAnim1 : public platform::Behaviour {
  COMPONENT(LiZiAnim1, platform::Behaviour)
 public:
  Ref<platform::ParticleSystem> lizi;
  Ref<Transform> moveSlot, startPos, endPos;
  Ref<UIRotate> rotate;

  static constexpr float kFlightTime = 1.5f;

  void Play();
};

// Turns smoothly towards a random orientation, picking a new one every `rotateEverySecond`
// seconds (named call "randomRot"; the first pick before its first frame, the second at once).
class PL_RandomRotate : public platform::Behaviour {
  COMPONENT(PL_RandomRotate, platform::Behaviour)
 public:
  platform::Quaternion rotTarget;
  float rotateEverySecond = 1;

  void randomRot();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
