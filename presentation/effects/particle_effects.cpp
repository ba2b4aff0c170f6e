/*
 * Drives particle effects by running tweens, delayed calls and particle systems side by side. An
 * array sets its markers around a target before it starts its trails, because a trail reads its
 * own end points as soon as it plays. Each trail moves one slot with a vertical tween and a chain
 * of horizontal ones, which together draw the S. The other two components work alone: one starts a
 * sound, a flight, a spin and particles together, and the other eases its rotation towards a
 * random goal every frame.
 */
#include "presentation/effects/particle_effects.h"

#include <cmath>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_list.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

using platform::Ease;
using platform::ParticleSystem;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(DIYParticle)
REGISTER_COMPONENT(STypeParticle, METHOD(Play), METHOD(Reset), METHOD(ParticlePlay))
REGISTER_COMPONENT(STypeParticleArray, METHOD_NOARG(Play))
REGISTER_COMPONENT(LiZiAnim1, METHOD(Play))
REGISTER_COMPONENT(PL_RandomRotate, METHOD(randomRot))

// ---------------------------------------------------------------------------------- STypeParticle

void STypeParticle::Awake() { ParticlePlay(false); }

// Stopping leaves the objects active, so a later start still finds them although the search passes
// over inactive descendants.
void STypeParticle::ParticlePlay(bool value) {
  if (!slot) return;
  for (ParticleSystem* p : platform::ParticleSystemsUnder(*slot->gameObject(), false)) {
    if (value) {
      p->gameObject()->SetActive(true);
      p->Play(false);
    } else {
      p->Stop(false);
    }
  }
}

void STypeParticle::Reset() {
  if (!slot || !pos1 || !pos2) return;
  posOld = pos1->position();
  // The offset is signed: with pos1 at x 0 and pos2 at x -1 it is -1, so ToRight swings to -1 and
  // ToLeft to +1. The first swing thus goes to the side of pos2.
  offsetX = pos2->position().x - pos1->position().x;
  slot->SetPosition(pos1->position());
  // The slot has already jumped to pos1 when the particles start a frame later, so they do not
  // begin at its former place.
  platform::World::Current().delayedCalls().NextFrame([this] { ParticlePlay(true); }, this);
}

void STypeParticle::Play() {
  // Must come before the waves, which take their centre and reach from posOld and offsetX.
  Reset();
  ToBottom(time, 0);
  if (waveCount > 0) {
    // Each wave is two half-waves of length t, and together they fill the fall. With time 2 and
    // two waves, t is 0.5 and the half-waves start at 0, 0.5, 1 and 1.5 s. The check above keeps
    // the division from meeting zero.
    const float t = time * 0.5f / static_cast<float>(waveCount);
    for (int i = 0; i < waveCount; ++i) {
      ToRight(t, static_cast<float>(2 * i) * t);
      ToLeft(t, static_cast<float>(2 * i + 1) * t);
    }
  }
  // The fall ends at `time`, so the particles play on at the bottom for as long again. With the
  // default 2 s they stop at 4 s, before the array removes its own object at 5 s.
  MySuperInvoke::Run(2 * time, Action(this, [this] { ParticlePlay(false); }));
}

void STypeParticle::ToBottom(float duration, float delay) {
  if (slot && pos2)
    Tweens::MoveY(slot.get(), pos2->position().y, duration).SetEase(Ease::Linear).SetDelay(delay);
}

void STypeParticle::ToTop(float duration, float delay) {
  if (slot && pos1)
    Tweens::MoveY(slot.get(), pos1->position().y, duration).SetEase(Ease::Linear).SetDelay(delay);
}

void STypeParticle::ToRight(float duration, float delay) {
  HalfWave(posOld.x + offsetX, duration, delay);
}

void STypeParticle::ToLeft(float duration, float delay) {
  HalfWave(posOld.x - offsetX, duration, delay);
}

// Ends where it began, at posOld.x, so half-waves can be chained without a jump. The easing slows
// the slot to rest at the far point and speeds it up on the way back, which rounds the turn. Only
// x is moved, leaving y to the fall.
void STypeParticle::HalfWave(float toX, float duration, float delay) {
  if (!slot) return;
  platform::Sequence wave = Tweens::NewSequence();
  wave.Append(Tweens::MoveX(slot.get(), toX, duration / 2).SetEase(Ease::OutQuad))
      .Append(Tweens::MoveX(slot.get(), posOld.x, duration / 2).SetEase(Ease::InQuad));
  wave.SetDelay(delay);
}

// ----------------------------------------------------------------------------------
// STypeParticleArray

void STypeParticleArray::Play(Transform* target) {
  // Without a live target the markers stay where they are and the trails play from there.
  if (!Live(target)) return Play();
  const Vector3 p = target->position();
  platform::Vector2 size;
  if (auto* rect = platform::RectOf(target)) size = rect->sizeDelta();
  const float w = size.x * CoordinateConversion::UIDistance2World,
              h = size.y * CoordinateConversion::UIDistance2World;
  // Takes the target's position as the centre of its rect. For a world size of 2 x 1 at the origin
  // the top is (0, 0.5) and the lower corners are (-1, -0.5) and (1, -0.5).
  const Vector3 top{p.x, p.y + h / 2, p.z};
  for (const Ref<Transform>& marker : {pos1_1, pos1_2})
    if (marker) marker->SetPosition(top);
  if (pos2_1) pos2_1->SetPosition({p.x - w / 2, p.y - h / 2, p.z});
  if (pos2_2) pos2_2->SetPosition({p.x + w / 2, p.y - h / 2, p.z});
  Play();
}

void STypeParticleArray::Play() {
  // Walks a copy of the list, so a change to particleArray while a trail starts cannot upset the
  // loop.
  for (const Ref<STypeParticle>& trail : std::vector<Ref<STypeParticle>>(particleArray))
    if (trail) trail->Play();
  platform::Destroy(gameObject(), kLifetime);
}

// ---------------------------------------------------------------------------------- LiZiAnim1

void LiZiAnim1::Play() {
  MyPlaySound::Play("变身音效");
  if (moveSlot && startPos && endPos) {
    // Local positions are carried over unchanged, so the slot meets the markers only if all three
    // are placed in the same parent space.
    moveSlot->SetLocalPosition(startPos->localPosition());
    Tweens::LocalMove(moveSlot.get(), endPos->localPosition(), kFlightTime).SetEase(Ease::Linear);
  }
  if (rotate) rotate->PlayAnim();
  // Runs even when the flight is skipped; with no particle system this call logs an error.
  ParticleManager::Play(lizi.get());
}

// ----------------------------------------------------------------------------------
// PL_RandomRotate

void PL_RandomRotate::Start() {
  randomRot();
  // With a period of zero or less the one goal picked above is kept for good.
  if (rotateEverySecond > 0) InvokeRepeating("randomRot", 0, rotateEverySecond);
}

// Uniform over all orientations (three uniform numbers to a unit quaternion).
void PL_RandomRotate::randomRot() {
  const float u1 = platform::Random::Range(0.0f, 1.0f), u2 = platform::Random::Range(0.0f, 1.0f),
              u3 = platform::Random::Range(0.0f, 1.0f);
  constexpr float kTwoPi = 6.2831853f;
  // Since a² + b² = 1, u1 shares the unit length between two pairs of components, and u2 and u3
  // are the angles within each pair. For u1 = 0.25 the squares are 0.75 and 0.25. Normalizing
  // afterwards only removes rounding error.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  rotTarget = platform::Quaternion{a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
                                   b * std::sin(kTwoPi * u3), b * std::cos(kTwoPi * u3)}
                  .Normalized();
}

void PL_RandomRotate::Update() {
  // Covers a share of the remaining turn equal to the frame time. At 60 frames a second that is
  // 1/60 a frame, so roughly 37% is still left after one second; the motion slows near the goal
  // instead of stopping sharply.
  transform()->SetRotation(
      platform::Quaternion::Lerp(transform()->rotation(), rotTarget, platform::Time::deltaTime()));
}

}  // namespace game
