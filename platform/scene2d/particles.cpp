#include "platform/scene2d/particles.h"

#include "platform/core/world.h"

namespace platform {

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleSystem* ps : ParticleSystemsUnder(*gameObject(), false)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior) {
  if (!withChildren) {
    playing_ = false;
    return;
  }
  for (ParticleSystem* ps : ParticleSystemsUnder(*gameObject(), true)) ps->playing_ = false;
}

void ParticleSystem::PlaySelf() {
  if (!gameObject()->activeInHierarchy()) return;
  playing_ = true;
  startedAt_ = World::Current().clock().time();
  ++playCount_;
}

void ParticleSystem::Clear(bool) {}

int ParticleSystem::particleCount() const { return 0; }

Color ColorGradient::Evaluate(float) const { return Color::white(); }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop || duration <= 0) return true;
  return World::Current().clock().time() < startedAt_ + duration - 1e-9;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { playing_ = false; }

REGISTER_PLATFORM_COMPONENT(ParticleSystem, METHOD_NOARG(Play), METHOD_NOARG(Stop))

std::vector<ParticleSystem*> ParticleSystemsUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentsInChildren<ParticleSystem>(includeInactive);
}

ParticleSystem* ParticleSystemUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentInChildren<ParticleSystem>(includeInactive);
}

}  // namespace platform
