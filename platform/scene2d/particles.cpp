#include "platform/scene2d/particles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/world.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;  // world units a second squared

// Constants draw nothing from the stream, so adding a random range elsewhere does not shift
// what the constant fields of other systems get.
float Pick(RandomSource& rng, const MinMaxFloat& v) {
  return v.min == v.max ? v.min : rng.Range(v.min, v.max);
}
Color Pick(RandomSource& rng, const MinMaxColor& c) {
  return c.min == c.max ? c.min : Color::Lerp(c.min, c.max, rng.Value());
}

Vector3 Turned(float degrees) {
  const float a = degrees * mathf::kDeg2Rad;
  return {std::sin(a), std::cos(a), 0};  // from up (+y), clockwise for positive angles
}

struct Birth {
  Vector3 position, direction;
};

Birth BirthIn(const ParticleShape& shape, RandomSource& rng) {
  Birth b{{0, 0, 0}, {0, 1, 0}};
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleShapeType::Point:
        break;
      case ParticleShapeType::Circle: {
        const float angle = rng.Range(0.0f, 2 * mathf::kPi);
        const float r = shape.radius * std::sqrt(rng.Value());  // even over the disc
        b.direction = {std::cos(angle), std::sin(angle), 0};
        b.position = b.direction * r;
        break;
      }
      case ParticleShapeType::Cone: {
        // Across the base and spread together, so the paths fan out without crossing.
        const float across = rng.Range(-1.0f, 1.0f);
        b.position = {shape.radius * across, 0, 0};
        b.direction = Turned(shape.angle * across);
        break;
      }
      case ParticleShapeType::Box:
        b.position = {rng.Range(-0.5f, 0.5f) * shape.size.x, rng.Range(-0.5f, 0.5f) * shape.size.y,
                      0};
        break;
    }
    if (shape.randomDirection) b.direction = Turned(rng.Range(0.0f, 360.0f));
  }
  return b;
}

// Moves a particle on by `t` seconds: exact for a constant acceleration, so the path does not
// depend on the frame rate.
void Advance(Particle& p, float t, Vector3 gravity) {
  p.position += p.velocity * t + gravity * (0.5f * t * t);
  p.velocity += gravity * t;
  p.rotation += p.angularVelocity * t;
}

}  // namespace

// ---------------------------------------------------------------------------------- gradient

namespace {
// The keys either side of t (found without assuming an order) and how far t is from the first
// to the second; before the first key and after the last, both are that key. None: no keys.
template <class Key>
struct Around {
  const Key *lo = nullptr, *hi = nullptr;
  float f = 0;
};
template <class Key>
Around<Key> KeysAround(const std::vector<Key>& keys, float t) {
  Around<Key> a;
  for (const Key& k : keys) {
    if (k.time <= t && (!a.lo || k.time >= a.lo->time)) a.lo = &k;
    if (k.time >= t && (!a.hi || k.time < a.hi->time)) a.hi = &k;
  }
  if (!a.lo) a.lo = a.hi;
  if (!a.hi) a.hi = a.lo;
  if (a.lo && a.hi->time > a.lo->time) a.f = (t - a.lo->time) / (a.hi->time - a.lo->time);
  return a;
}
}  // namespace

Color ColorGradient::Evaluate(float t) const {
  Color out = Color::white();
  if (const auto c = KeysAround(colorKeys, t); c.lo)
    out = Color::Lerp(c.lo->color, c.hi->color, c.f);
  if (const auto a = KeysAround(alphaKeys, t); a.lo)
    out.a = mathf::Lerp(a.lo->alpha, a.hi->alpha, a.f);
  else
    out.a = 1;
  return out;
}

// ---------------------------------------------------------------------------------- playing

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleSystem* ps : ParticleSystemsUnder(*gameObject(), false)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  auto stop = [behavior](ParticleSystem* ps) {
    ps->playing_ = ps->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  };
  if (!withChildren) {
    stop(this);
    return;
  }
  for (ParticleSystem* ps : ParticleSystemsUnder(*gameObject(), true)) stop(ps);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  for (ParticleSystem* ps : ParticleSystemsUnder(*gameObject(), true)) ps->particles_.clear();
}

void ParticleSystem::PlaySelf() {
  if (!gameObject()->activeInHierarchy()) return;
  playing_ = emitting_ = true;
  startedAt_ = World::Current().clock().time();
  elapsed_ = 0;
  cycleTime_ = 0;
  rateCarry_ = 0;
  delay_ = std::max(0.0f, Pick(ParticleSimulation::Get().random(), startDelay));
  ++playCount_;
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop || duration <= 0) return true;
  // On the game clock, so it ends at the same moment whether or not a frame has stepped the
  // particles since the start.
  return World::Current().clock().time() < startedAt_ + delay_ + duration - 1e-9;
}

void ParticleSystem::OnEnable() {
  ParticleSimulation& sim = ParticleSimulation::Get();
  std::erase_if(sim.systems_, [](const Ref<ParticleSystem>& r) { return !r; });
  sim.systems_.emplace_back(this);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  playing_ = emitting_ = false;
  particles_.clear();
  if (auto* sim = World::Current().TryService<ParticleSimulation>())
    std::erase_if(sim->systems_,
                  [this](const Ref<ParticleSystem>& r) { return !r || r.get() == this; });
}

// ---------------------------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  if (particles_.empty() && !emitting_) return;
  const Vector3 gravity = Gravity();
  Age(seconds, gravity);
  if (!emitting_) return;
  const double from = elapsed_;
  elapsed_ += seconds;
  const double end =
      loop || duration <= 0 ? std::numeric_limits<double>::infinity() : delay_ + double(duration);
  const double a = std::max(from, delay_), b = std::min(elapsed_, end);
  if (a < b) Emit(a, b, gravity);
  if (elapsed_ >= end) emitting_ = false;
}

Vector3 ParticleSystem::Gravity() const {
  if (gravityModifier == 0) return {};
  const Vector3 down{0, -kGravity * gravityModifier, 0};
  if (simulationSpace == ParticleSimulationSpace::World) return down;
  // World down in the system's own units and axes.
  const Transform* t = transform();
  const Vector3 at = t->position();
  return t->InverseTransformPoint(at + down) - t->InverseTransformPoint(at);
}

void ParticleSystem::Age(float seconds, Vector3 gravity) {
  std::size_t kept = 0;  // the living move down over the dead, keeping their order
  for (Particle& p : particles_) {
    p.age += seconds;
    if (!(p.age < p.lifetime)) continue;
    Advance(p, seconds, gravity);
    particles_[kept++] = p;
  }
  particles_.resize(kept);
}

void ParticleSystem::Emit(double from, double to, Vector3 gravity) {
  const bool cycles = loop && duration > 0;
  // Split at cycle ends, so every cycle's bursts fire.
  for (double t = from; t < to;) {
    const double cycleLeft = cycles ? double(duration) - cycleTime_ : to - t;
    const double end = std::min(to, t + cycleLeft);
    const double c0 = cycleTime_, c1 = cycleTime_ + (end - t);
    if (emission.enabled) {
      for (const ParticleBurst& burst : emission.bursts)
        if (burst.time >= c0 && burst.time < c1)
          Spawn(burst.count, float(elapsed_ - (t + (burst.time - c0))), gravity);
      // One particle each time the owed amount passes a whole number, at that moment.
      const double rate = std::max(0.0f, emission.rateOverTime);
      if (rate > 0) {
        const double owed = rateCarry_ + rate * (end - t);
        const int whole = int(std::min(owed, 1e6));
        for (int k = 1; k <= whole; ++k)
          Spawn(1, float(elapsed_ - (t + (k - rateCarry_) / rate)), gravity);
        rateCarry_ = owed - whole;
      }
    }
    const bool wrapped = cycles && t + cycleLeft <= to;
    cycleTime_ = wrapped ? 0 : c1;
    t = end;
  }
}

void ParticleSystem::Spawn(int count, float age, Vector3 gravity) {
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const Transform* t = transform();
  // A world-space particle takes the system's scale once, when it is born.
  float scale = 1;
  if (world) {
    const Vector3 x = t->TransformVector({1, 0, 0}), y = t->TransformVector({0, 1, 0});
    scale = 0.5f * (Vector2(x).Magnitude() + Vector2(y).Magnitude());
  }
  RandomSource& rng = ParticleSimulation::Get().random();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    const Birth birth = BirthIn(shape, rng);
    Particle p;
    p.lifetime = Pick(rng, startLifetime);
    p.size = Pick(rng, startSize) * scale;
    p.rotation = Pick(rng, startRotation);
    p.color = Pick(rng, startColor);
    p.angularVelocity =
        rotationOverLifetime.enabled ? Pick(rng, rotationOverLifetime.angularVelocity) : 0;
    const Vector3 velocity = birth.direction * Pick(rng, startSpeed);
    p.position = world ? t->TransformPoint(birth.position) : birth.position;
    p.velocity = world ? t->TransformVector(velocity) : velocity;
    p.age = std::max(age, 0.0f);
    if (!(p.age < p.lifetime)) continue;  // its whole life passed within this frame
    Advance(p, p.age, gravity);
    particles_.push_back(p);
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.color;
  return p.color * colorOverLifetime.color.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (!sizeOverLifetime.enabled || sizeOverLifetime.size.empty()) return p.size;
  return p.size * sizeOverLifetime.size.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
}

REGISTER_PLATFORM_COMPONENT(ParticleSystem, METHOD_NOARG(Play), METHOD_NOARG(Stop))

// ---------------------------------------------------------------------------------- stepping

ParticleSimulation::ParticleSimulation() {
  hook_ = World::Current().AddFrameHook(
      FrameStep::Render, [this] { Step(float(World::Current().clock().deltaTime())); });
}

ParticleSimulation::~ParticleSimulation() {
  if (World* w = World::TryCurrent()) w->RemoveFrameHook(hook_);
}

ParticleSimulation& ParticleSimulation::Get() {
  return World::Current().Service<ParticleSimulation>();
}

void ParticleSimulation::Step(float seconds) {
  for (const Ref<ParticleSystem>& ref : systems_)
    if (ParticleSystem* ps = ref.get()) ps->Simulate(seconds);
}

// ---------------------------------------------------------------------------------- lookups

std::vector<ParticleSystem*> ParticleSystemsUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentsInChildren<ParticleSystem>(includeInactive);
}

ParticleSystem* ParticleSystemUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentInChildren<ParticleSystem>(includeInactive);
}

}  // namespace platform
