/*
 * Checks a particle system component from two sides: how systems are found, played and stopped
 * across an object tree, and what the particles do once born. The first fixture builds a small
 * tree with inactive branches and looks mainly at play state. The second builds one silent system
 * under a movable parent; its tests configure it, play it, step the world's clock and then read
 * the particles back. Parameterised fixtures derive from the second to repeat a check over rates,
 * gravity set-ups and shapes. Advance counts unscaled seconds, so the time scale decides how much
 * game time passes. Playing again keeps living particles, so tests that need a fresh start call
 * Clear first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::kFrame;

// ------------------------------------------------------------------------------ particles

// Root (system) -> A (system) -> A1 (system, inactive)
//               -> B (inactive) -> B1 (system)
//               -> C (no system)
class ParticlesTest : public test_support::WorldTest {
 protected:
  // Components and active flags are both set inside the Build callback, so A1 and B1 never start
  // playing during construction. The play count of 2 checked for A1 later depends on that.
  ParticlesTest() {
    root = Build([&] {
      auto* r = Make("Root");
      r->AddComponent<ParticleSystem>();
      auto* a = Make("A", r);
      a->AddComponent<ParticleSystem>();
      auto* a1 = Make("A1", a);
      a1->AddComponent<ParticleSystem>();
      a1->SetActive(false);
      auto* b = Make("B", r);
      b->SetActive(false);
      Make("B1", b)->AddComponent<ParticleSystem>();
      Make("C", r);
      return r;
    });
  }
  // Keeps the order of the list, so comparing names also checks the order in which systems are
  // found.
  static std::vector<std::string> Names(const std::vector<ParticleSystem*>& list) {
    std::vector<std::string> out;
    for (auto* p : list) out.push_back(p->objectName());
    return out;
  }
  // The system at a path below the root ("" for the root's own).
  ParticleSystem* Of(std::string_view path) {
    // The result of Find is used without a null check, so the path must exist. Inactive objects
    // are reachable too: tests ask for "A/A1" and "B/B1" while those are inactive.
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    return t->gameObject()->GetComponent<ParticleSystem>();
  }
  GameObject* root;
};

TEST_F(ParticlesTest, DiscoveryActiveOnlyOrInactiveIncluded) {
  // A1 is left out for its own flag and B1 because its parent B is inactive, though B1 itself was
  // never switched off. Parents come before their children, and siblings in the order they were
  // made.
  EXPECT_EQ(Names(ParticleSystemsUnder(*root, false)), (std::vector<std::string>{"Root", "A"}));
  EXPECT_EQ(Names(ParticleSystemsUnder(*root, true)),
            (std::vector<std::string>{"Root", "A", "A1", "B1"}));
  auto* b = root->transform()->Find("B")->gameObject();
  EXPECT_TRUE(ParticleSystemsUnder(*b, false).empty()) << "an inactive start hides its subtree";
  // The single form looks below the start object too: B has no system of its own, so the first one
  // found is B1. With nothing to find it returns null, as for C.
  EXPECT_EQ(ParticleSystemUnder(*b, true)->objectName(), "B1");
  EXPECT_EQ(ParticleSystemUnder(*b, false), nullptr);
  auto* c = root->transform()->Find("C")->gameObject();
  EXPECT_EQ(ParticleSystemUnder(*c, true), nullptr);
}

TEST_F(ParticlesTest, PlayOnActivationIsOnByDefaultAndRestartsOnReactivation) {
  EXPECT_TRUE(Of("A")->isPlaying());
  EXPECT_FALSE(Of("A/A1")->isPlaying());
  auto* a1 = root->transform()->Find("A/A1")->gameObject();
  // A1 was inactive when built, so this is its first play and the second activation below makes
  // the count 2. Deactivating stops the system but leaves the count alone.
  a1->SetActive(true);
  EXPECT_TRUE(Of("A/A1")->isPlaying());
  a1->SetActive(false);
  EXPECT_FALSE(Of("A/A1")->isPlaying());
  a1->SetActive(true);
  EXPECT_EQ(Of("A/A1")->playCount(), 2);

  // The flag is cleared inside the Build callback, before the object's activation could start the
  // system. Clearing it after Build would be too late.
  auto* quiet = Build([&] {
    auto* g = Make("Quiet");
    g->AddComponent<ParticleSystem>()->playOnAwake = false;
    return g;
  });
  EXPECT_FALSE(quiet->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticlesTest, PlayAndStopReachTheSubtreeUnlessToldOtherwise) {
  // Root and A have been playing since activation. Stop and Play reach the whole subtree by
  // default, and passing false limits the call to the one system, which is why A stays stopped
  // after Play(false).
  Of("")->Stop();
  EXPECT_FALSE(Of("")->isPlaying());
  EXPECT_FALSE(Of("A")->isPlaying());
  Of("")->Play(false);
  EXPECT_TRUE(Of("")->isPlaying());
  EXPECT_FALSE(Of("A")->isPlaying());
  Of("")->Play();
  EXPECT_TRUE(Of("A")->isPlaying());
  EXPECT_FALSE(Of("B/B1")->isPlaying()) << "inactive systems do not start";
  // Asking B1 directly makes no difference: it cannot play while its parent B is inactive.
  Of("B/B1")->Play();
  EXPECT_FALSE(Of("B/B1")->isPlaying());
  // The message finds Stop by its name and runs it with the default reach, so A, restarted above,
  // stops along with the root.
  root->SendMessage("Stop");
  EXPECT_FALSE(Of("A")->isPlaying());
}

TEST_F(ParticlesTest, OneShotSystemStopsAfterItsDurationOfGameTime) {
  auto* ps = Of("A");
  ps->loop = false;
  ps->duration = 0.5f;
  SetTimeScale(0.5);
  // A already plays from its activation, so this restarts it with the new settings. At half speed
  // 0.9 s is 0.45 s of game time, short of the 0.5 s duration; 0.15 s more makes 0.525 s, just
  // past it.
  ps->Play(false);
  Advance(0.9);
  EXPECT_TRUE(ps->isPlaying());
  Advance(0.15);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, RendererSettingsAreKeptAndCopiedWithTemplates) {
  auto* ps = Of("A");
  ps->renderer.sortingLayerName = "UI";
  ps->renderer.sortingOrder = 88;
  // Instantiate is given the component and returns the matching component on the copy. The copy
  // plays because it is activated in its turn, not because the original was playing.
  auto* copy = Instantiate(*ps);
  EXPECT_EQ(copy->renderer.sortingLayerName, "UI");
  EXPECT_EQ(copy->renderer.sortingOrder, 88);
  EXPECT_TRUE(copy->isPlaying());
  Destroy(copy->gameObject());  // a playing system just goes
  StepFrames(1);
}

// ------------------------------------------------------------------------------ simulation

// One system at the world origin that emits nothing until a test says so: particles stand still
// and live 10 s unless told otherwise.
class ParticleSimTest : public test_support::WorldTest {
 protected:
  // playOnAwake goes off inside the callback so that nothing is emitted before a test has set the
  // system up. The separate parent lets tests move, scale or deactivate the system from above
  // without touching its own transform.
  ParticleSimTest() {
    system = Build([&] {
      auto* parent = Make("Parent");
      auto* ps = Make("System", parent)->AddComponent<ParticleSystem>();
      ps->playOnAwake = false;
      ps->emission.rateOverTime = 0;
      ps->startSpeed = 0;
      ps->startLifetime = 10;
      ps->shape.shapeType = ParticleShapeType::Point;
      return ps;
    });
    // The parent inside the callback is a local that hides this field, so the field is filled here
    // from the finished system.
    parent = system->transform()->parent();
  }
  // A once system that fires `count` at its start.
  void Burst(int count, float lifetime = 10) {
    // Only configures; the caller still has to call Play. It overwrites startLifetime, so a test
    // that wants another lifetime passes it here or sets it afterwards. The emission rate is left
    // as it was.
    system->loop = false;
    system->duration = 1;
    system->emission.bursts = {{0, count}};
    system->startLifetime = lifetime;
  }
  // Where a particle is in the world now.
  Vector3 WorldOf(const Particle& p) const {
    // Local particles are stored in the system's frame, so the current transform, with the
    // parent's position and scale, has to be applied at the time of asking. World particles are
    // stored in world coordinates and need nothing.
    return system->simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : system->transform()->TransformPoint(p.position);
  }
  ParticleSystem* system;
  Transform* parent;
};

// The burst falls at time 0 and both lifetime and cycle last 1 s, so at 1.1 s the particles are
// dead and the system has stopped. The extra second would show a second burst if the cycle came
// round again.
TEST_F(ParticleSimTest, BurstLivesItsLifetimeAndFiresOnce) {
  Burst(30, 1);
  system->Play();
  Advance(0.5);
  EXPECT_EQ(system->particleCount(), 30);
  Advance(0.6);
  EXPECT_EQ(system->particleCount(), 0) << "all die at the end of their life";
  EXPECT_FALSE(system->isPlaying());
  Advance(1);
  EXPECT_EQ(system->particleCount(), 0) << "a once system does not fire again";
}

// Here seconds and frame are unscaled, the total run and the length of one step; the births
// expected are rate * seconds * timeScale.
struct RateCase {
  float rate;
  double seconds;
  double frame;
  double timeScale;
};

class ParticleRateTest : public ParticleSimTest, public ::testing::WithParamInterface<RateCase> {};

// At 2.5 a second a 1/60 s frame earns about 0.04 of a particle, so dropping the fraction each
// frame would never emit any; carrying it gives 5 after 2 s. The long lifetime keeps deaths out of
// the count, and the tolerance of one allows for a birth falling right on the last frame's edge.
TEST_P(ParticleRateTest, RateOverTimeCarriesItsFraction) {
  const RateCase c = GetParam();
  system->emission.rateOverTime = c.rate;
  system->startLifetime = 100;
  system->Play();
  SetTimeScale(c.timeScale);
  Advance(c.seconds, c.frame);
  const double expected = c.rate * c.seconds * c.timeScale;
  EXPECT_NEAR(system->particleCount(), expected, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{10, 1, test_support::kFrame, 1},
                                           RateCase{10, 3, test_support::kFrame, 1},
                                           RateCase{10, 1, 1.0 / 7, 1},  // frames longer than a gap
                                           RateCase{2.5f, 2, test_support::kFrame, 1},
                                           RateCase{90, 1, test_support::kFrame,
                                                    1},  // more than one a frame
                                           RateCase{10, 2, test_support::kFrame, 0.5}));

TEST_F(ParticleSimTest, RateBirthsAreSpreadThroughTheFrame) {
  // 120 a second at 60 frames a second: two a frame, one born half a frame before the other.
  system->emission.rateOverTime = 120;
  // Speed makes the age visible as distance: the older particle has had 1/120 s to move at 6 a
  // second, so it stands 0.05 up while the newer one is still at the start.
  system->startSpeed = 6;
  system->Play();
  StepFrames(1);
  ASSERT_EQ(system->particleCount(), 2);
  EXPECT_NEAR(system->particles()[0].age, test_support::kFrame / 2, 1e-4);
  EXPECT_NEAR(system->particles()[1].age, 0, 1e-4);
  EXPECT_NEAR(system->particles()[0].position.y, 6 * test_support::kFrame / 2, 1e-4);
}

struct GravityCase {
  const char* name;
  ParticleSimulationSpace space;
  float parentScale;
  float turn;  // degrees, the system's own rotation
};

class ParticleGravityTest : public ParticleSimTest,
                            public ::testing::WithParamInterface<GravityCase> {};

TEST_P(ParticleGravityTest, FallsHalfGTSquaredInTheWorld) {
  const GravityCase c = GetParam();
  parent->SetLocalScale({c.parentScale, c.parentScale, 1});
  system->transform()->SetLocalEulerAngles({0, 0, c.turn});
  system->simulationSpace = c.space;
  system->gravityModifier = 2;
  Burst(1);
  system->Play();
  for (double t : {0.5, 1.5}) {
    // The values of t are clock readings, not steps, so only the difference is advanced: 0.5 s,
    // then 1 s more. The age check below likewise relies on the clock standing at zero when the
    // system is played.
    Advance(t - world().clock().time());
    ASSERT_EQ(system->particleCount(), 1);
    const double age = system->particles()[0].age;
    const Vector3 at = WorldOf(system->particles()[0]);
    const double fall = 0.5 * 2 * 9.81 * age * age;
    EXPECT_NEAR(-at.y, fall, fall * 0.01) << c.name << " at " << t;
    EXPECT_NEAR(at.x, 0, fall * 0.01) << c.name << ": world down is straight down";
    EXPECT_NEAR(age, world().clock().time(), 1e-4) << "aged from the frame it was played in";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, ParticleGravityTest,
    ::testing::Values(GravityCase{"local", ParticleSimulationSpace::Local, 1, 0},
                      GravityCase{"local under a canvas scale", ParticleSimulationSpace::Local,
                                  0.01f, 0},
                      GravityCase{"local, turned", ParticleSimulationSpace::Local, 1, 90},
                      GravityCase{"world", ParticleSimulationSpace::World, 0.01f, 30}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "local, turned"
      // becomes "local__turned". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The particle has no speed, so any movement comes from the parent, which is shifted from x 3 to x
// -4 after the birth.
TEST_F(ParticleSimTest, WorldSpaceStaysWhereBornLocalSpaceIsCarried) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    const bool world = space == ParticleSimulationSpace::World;
    SCOPED_TRACE(world ? "world" : "local");
    parent->SetLocalPosition({3, 2, 0});
    system->simulationSpace = space;
    Burst(1);
    system->Play();
    StepFrames(1);
    ASSERT_EQ(system->particleCount(), 1);
    test_support::ExpectNear(WorldOf(system->particles()[0]), {3, 2, 0});
    parent->SetLocalPosition({-4, 2, 0});
    StepFrames(1);
    test_support::ExpectNear(WorldOf(system->particles()[0]),
                             world ? Vector3{3, 2, 0} : Vector3{-4, 2, 0});
    // The particle lives 10 s and playing again does not remove it. Left in place it would still
    // be at index 0 in the next pass, and the count would be 2.
    system->Clear();
  }
}

TEST_F(ParticleSimTest, SpeedsAndSizesAreInTheSystemsUnits) {
  parent->SetLocalScale({0.01f, 0.01f, 1});  // a canvas: 100 units a world unit
  system->startSpeed = 100;
  system->startSize = 50;
  Burst(1);
  system->Play();
  Advance(1);
  // Under the 0.01 scale a speed of 100 is 1 world unit a second. A local particle keeps its size
  // of 50 and gets the scale from the transform; a world particle has the scale worked in already,
  // so its speed reads 1 and its size 0.5.
  const Particle local = system->particles()[0];
  EXPECT_NEAR(local.position.y, 100 * local.age, 1e-2) << "local units";
  EXPECT_NEAR(WorldOf(local).y, local.age, 1e-4) << "one world unit a second";
  EXPECT_FLOAT_EQ(system->SizeOf(local), 50);

  // Cleared before the space changes, so that no particle stored in local units is left to be read
  // as world units.
  system->Clear();
  system->simulationSpace = ParticleSimulationSpace::World;
  system->Play();
  StepFrames(1);
  const Particle world = system->particles()[0];
  EXPECT_NEAR(world.velocity.y, 1, 1e-5) << "world units once born";
  EXPECT_NEAR(system->SizeOf(world), 0.5f, 1e-5);
}

TEST_F(ParticleSimTest, ColourOverLifetimeHalvesAlphaAtMidLife) {
  system->startColor = Color(1, 0.5f, 0, 1);
  system->colorOverLifetime.enabled = true;
  // Keys are written value first, then time: alpha 1 at the start of life, 0 at its end. There are
  // no colour keys, which counts as white, so the start colour's red and green come through the
  // multiplication unchanged. Age 1 of a 2 s life gives alpha 0.5.
  system->colorOverLifetime.color.alphaKeys = {{1, 0}, {0, 1}};
  Burst(1, 2);
  system->Play();
  Advance(1);
  const Color c = system->ColorOf(system->particles()[0]);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
}

TEST(ColorGradient, BlendsBetweenTheKeysEitherSideInAnyOrder) {
  ColorGradient g;
  EXPECT_EQ(g.Evaluate(0.3f), Color::white()) << "no keys: opaque white";
  g.colorKeys = {{Color::blue(), 1}, {Color::red(), 0}};  // out of order
  g.alphaKeys = {{0.2f, 0.5f}};
  struct Case {
    float t;
    Color want;
  };
  // Times outside the keys take the nearest end: -1 gives red and 2 gives blue. At 0.25 the blend
  // is three quarters red and one quarter blue. The single alpha key applies at all times, before
  // and after its own.
  for (const Case& c :
       {Case{-1, {1, 0, 0, 0.2f}}, Case{0, {1, 0, 0, 0.2f}}, Case{0.25f, {0.75f, 0, 0.25f, 0.2f}},
        Case{1, {0, 0, 1, 0.2f}}, Case{2, {0, 0, 1, 0.2f}}}) {
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-5) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-5) << c.t;
  }
}

TEST_F(ParticleSimTest, SizeAndRotationOverLifetime) {
  system->sizeOverLifetime.enabled = true;
  // The curve runs over the fraction of life, from 1 down to 0, so half way through the 2 s life
  // size 4 becomes 2. Rotation runs in degrees per second of age instead: 10 + 90 * 1 = 100.
  system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
  system->rotationOverLifetime.enabled = true;
  system->rotationOverLifetime.angularVelocity = 90;
  system->startRotation = 10;
  system->startSize = 4;
  Burst(1, 2);
  system->Play();
  Advance(1);
  const Particle& p = system->particles()[0];
  EXPECT_NEAR(system->SizeOf(p), 2, 0.01f);
  EXPECT_NEAR(p.rotation, 100, 0.1f);
  // SizeOf reads the curve when it is called, so the swap shows at once without stepping a frame.
  system->sizeOverLifetime.size = AnimationCurve();
  EXPECT_FLOAT_EQ(system->SizeOf(p), 4) << "a curve without keys leaves the size";
}

// The rate alone would give 500 particles in half a second, and the burst 100 in a single frame.
// The rate is set to zero before the second part so that the burst is what meets the cap.
TEST_F(ParticleSimTest, MaxParticlesCapsRateAndBursts) {
  system->maxParticles = 25;
  system->emission.rateOverTime = 1000;
  system->Play();
  Advance(0.5);
  EXPECT_EQ(system->particleCount(), 25);
  system->Clear();
  system->emission.rateOverTime = 0;
  system->maxParticles = 10;
  Burst(100);
  system->Play();
  StepFrames(1);
  EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticleSimTest, StopLetsParticlesFinishClearAndDeactivationRemoveThem) {
  system->emission.rateOverTime = 20;
  system->startLifetime = 1;
  system->Play();
  Advance(1);
  const int live = system->particleCount();
  EXPECT_GE(live, 19);
  system->Stop();
  StepFrames(1);
  EXPECT_GT(system->particleCount(), 0) << "the live ones finish";
  EXPECT_LE(system->particleCount(), live) << "and no more are born";
  // The youngest particle may have been born just before Stop, so a full lifetime of 1 s has to
  // pass before the count can be zero.
  Advance(1.05);
  EXPECT_EQ(system->particleCount(), 0);

  struct Case {
    const char* name;
    void (*end)(ParticleSystem&);
  };
  for (const Case& c :
       {Case{"Clear", [](ParticleSystem& ps) { ps.Clear(); }},
        Case{"Stop and clear",
             [](ParticleSystem& ps) { ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear); }},
        Case{"deactivation", [](ParticleSystem& ps) { ps.gameObject()->SetActive(false); }},
        Case{"parent's deactivation", [](ParticleSystem& ps) {
               ps.transform()->parent()->gameObject()->SetActive(false);
             }}}) {
    // An earlier case may have left the system or its parent inactive, so both are switched on
    // again. That does not start the system, since playOnAwake is off, hence the explicit Play.
    system->gameObject()->SetActive(true);
    parent->gameObject()->SetActive(true);
    system->Play();
    Advance(0.5);
    ASSERT_GT(system->particleCount(), 0) << c.name;
    c.end(*system);
    EXPECT_EQ(system->particleCount(), 0) << c.name;
    // One frame shows that nothing comes back. Births at 20 a second lie three frames apart, so a
    // longer run could catch a new one from a system that is still playing.
    StepFrames(1);
    EXPECT_EQ(system->particleCount(), 0) << c.name;
  }
}

// The delay is waited once per Play, not once per cycle: cycles start at 0.5 and 1.5, so bursts
// fall at 0.5, 1.25, 1.5 and 2.25, giving 2, 5, 7 and 10. The burst set at 1.5 never fires, as a
// cycle is only 1 s long.
TEST_F(ParticleSimTest, LoopingCyclesFireTheirBurstsEachCycleAfterTheDelay) {
  system->loop = true;
  system->duration = 1;
  system->startDelay = 0.5f;
  system->emission.bursts = {{0, 2}, {0.75f, 3}, {1.5f, 100}};  // the last lies past the cycle
  system->Play();
  Advance(0.45);
  EXPECT_EQ(system->particleCount(), 0) << "waiting for the delay";
  Advance(0.1);
  EXPECT_EQ(system->particleCount(), 2);
  Advance(0.8);  // 1.35: 0.85 into the first cycle
  EXPECT_EQ(system->particleCount(), 5);
  Advance(1);  // 2.35: the second cycle's bursts too
  EXPECT_EQ(system->particleCount(), 10);
  EXPECT_TRUE(system->isPlaying());
  system->Play();  // starts again: the delay first
  // Without the restart a third cycle would have begun at 2.5 and raised the count to 12. The 10
  // are the earlier particles, which live on through the new delay.
  Advance(0.3);
  EXPECT_EQ(system->particleCount(), 10);
  EXPECT_EQ(system->playCount(), 2);
}

TEST_F(ParticleSimTest, OnceSystemWithDelayPlaysForDelayPlusDuration) {
  system->startDelay = 0.5f;
  Burst(1);
  system->emission.rateOverTime = 10;
  system->Play();
  Advance(0.45);
  EXPECT_EQ(system->particleCount(), 0);
  Advance(1);
  EXPECT_TRUE(system->isPlaying());
  // At 1.45 s the cycle is 0.95 s old: one particle from the burst and about 9.5 from the rate.
  // The whole play lasts 0.5 + 1 s, so it is over at 1.55 s.
  EXPECT_NEAR(system->particleCount(), 1 + 10 * 0.95, 1);
  Advance(0.1);
  EXPECT_FALSE(system->isPlaying());
  const int born = system->particleCount();
  EXPECT_NEAR(born, 11, 1) << "emission ends with the cycle";
  Advance(1);
  EXPECT_EQ(system->particleCount(), born) << "and the particles live on";
}

TEST_F(ParticleSimTest, PausedTimeFreezesParticles) {
  system->startSpeed = 1;
  Burst(1, 1);
  system->Play();
  StepFrames(3);
  // A copy, so the later frames cannot change what is compared. Five unscaled seconds are far
  // beyond the 1 s lifetime, so ageing by real time would kill the particle. The comparisons are
  // exact because a frame of no game time must change nothing.
  const Particle before = system->particles()[0];
  SetTimeScale(0);
  Advance(5);
  ASSERT_EQ(system->particleCount(), 1);
  EXPECT_EQ(system->particles()[0].age, before.age);
  EXPECT_EQ(system->particles()[0].position, before.position);
}

struct ShapeCase {
  const char* name;
  ParticleShapeType type;
  bool randomDirection;
};

class ParticleShapeTest : public ParticleSimTest,
                          public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, BirthPlacesAndDirectionsFollowTheShape) {
  const ShapeCase c = GetParam();
  system->shape.shapeType = c.type;
  system->shape.randomDirection = c.randomDirection;
  system->shape.radius = 2;
  system->shape.angle = 30;
  system->shape.size = {4, 2, 0};
  system->startSpeed = 1;
  Burst(200);
  system->Play();
  StepFrames(1);
  ASSERT_EQ(system->particleCount(), 200);
  const float t = float(test_support::kFrame);
  bool anyDown = false;
  for (const Particle& p : system->particles()) {
    // The burst falls at the start of the frame, so each particle has already moved for one whole
    // frame. Taking that step back gives its birthplace.
    const Vector3 born = p.position - p.velocity * t;
    EXPECT_NEAR(p.velocity.Magnitude(), 1, 1e-4);
    anyDown = anyDown || p.velocity.y < -0.5f;
    // With random directions only the unit speed above and the downward check after the loop
    // apply.
    if (c.randomDirection) continue;
    switch (c.type) {
      case ParticleShapeType::Point:
        test_support::ExpectNear(born, {0, 0, 0});
        test_support::ExpectNear(p.velocity, {0, 1, 0});
        break;
      case ParticleShapeType::Circle:
        EXPECT_LE(born.Magnitude(), 2 + 1e-4);
        EXPECT_NEAR(Vector3::Dot(born.Normalized(), p.velocity), 1, 1e-3) << "outwards";
        break;
      // Particles start on a flat base, within the radius either side of the centre, and lean
      // outwards by at most 30 degrees, so the upward part of the unit velocity is at least cos
      // 30, about 0.866.
      case ParticleShapeType::Cone:
        EXPECT_NEAR(born.y, 0, 1e-4);
        EXPECT_LE(std::fabs(born.x), 2 + 1e-4);
        EXPECT_GE(p.velocity.y, std::cos(30 * mathf::kDeg2Rad) - 1e-4) << "within the angle";
        EXPECT_GE(p.velocity.x * born.x, -1e-6) << "leaning the way it sits";
        break;
      // The size is the full extent, so 4 by 2 reaches 2 sideways and 1 up or down from the
      // centre.
      case ParticleShapeType::Box:
        EXPECT_LE(std::fabs(born.x), 2 + 1e-4);
        EXPECT_LE(std::fabs(born.y), 1 + 1e-4);
        test_support::ExpectNear(p.velocity, {0, 1, 0});
        break;
    }
  }
  // Point and box fire straight up and the cone stays within 30 degrees of it, so a clearly
  // downward particle can come only from a circle or a random direction. The 200 particles make
  // sure that one turns up.
  EXPECT_EQ(anyDown, c.randomDirection || c.type == ParticleShapeType::Circle);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParticleShapeTest,
                         ::testing::Values(ShapeCase{"Point", ParticleShapeType::Point, false},
                                           ShapeCase{"Circle", ParticleShapeType::Circle, false},
                                           ShapeCase{"Cone", ParticleShapeType::Cone, false},
                                           ShapeCase{"Box", ParticleShapeType::Box, false},
                                           ShapeCase{"RandomCone", ParticleShapeType::Cone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSimTest, StartValuesArePickedPerParticleWithinTheirRanges) {
  // Comes first because Burst sets a fixed startLifetime, which would otherwise replace the range
  // below.
  Burst(100);
  system->startLifetime = MinMaxFloat(2, 4);
  system->startSize = MinMaxFloat(1, 3);
  system->startColor = MinMaxColor(Color::red(), Color::blue());
  system->Play();
  StepFrames(1);
  // Both start outside the range of 1 to 3, so the first particle replaces them. Reaching the
  // lowest and the highest quarter shows that sizes vary from particle to particle.
  float lo = 99, hi = -99;
  for (const Particle& p : system->particles()) {
    EXPECT_GE(p.lifetime, 2);
    EXPECT_LE(p.lifetime, 4);
    // Red and blue add up to 1 only when one blend factor serves all channels; picking each
    // channel separately would break the sum.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5) << "a blend of the two";
    lo = std::min(lo, p.size), hi = std::max(hi, p.size);
  }
  EXPECT_LT(lo, 1.5f);
  EXPECT_GT(hi, 2.5f);
}

// What a run shows must not depend on the game's random source, nor change what it gives.
TEST_F(ParticleSimTest, ParticlesDrawFromTheWorldsParticleStreamOnly) {
  auto positions = [&] {
    // The five particles of the run before are still alive and would otherwise be listed along
    // with the new ones.
    system->Clear();
    system->shape.shapeType = ParticleShapeType::Circle;
    system->startSpeed = MinMaxFloat(1, 2);
    Burst(5);
    system->Play();
    StepFrames(1);
    std::vector<float> out;
    for (const Particle& p : system->particles()) out.push_back(p.position.x);
    return out;
  };
  // The first value after seeding is noted, the source is seeded the same way again, and the
  // particles run in between. Any draw they made from it would shift the value read next.
  Random::InitState(5);
  const float gameBefore = Random::value();
  Random::InitState(5);
  const std::vector<float> first = positions();
  EXPECT_EQ(Random::value(), gameBefore) << "particles took nothing from the game's source";
  EXPECT_NE(positions(), first) << "the stream moves on";
  // Seeding again gives the first run's positions only because that run started from the same seed
  // with nothing drawn before it. An earlier emission in this test would break the match.
  ParticleSimulation::Get().random().Seed(ParticleSimulation::kSeed);
  EXPECT_EQ(positions(), first) << "the same seed, the same particles";
}

}  // namespace
