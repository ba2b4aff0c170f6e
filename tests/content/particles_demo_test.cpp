// The particle templates (content/kits/presentation/particles.h) and the particles demo scene
// (content/checks/presentation/effects/particles.h) played through its buttons with real taps, as a
// player would.
#include "content/checks/presentation/effects/particles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/scene_components/timed_destroy.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "presentation/effects/particle_effects.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::TapOn;

class ParticlesDemoTest : public test_support::WorldTest {
 protected:
  // A fatal assertion here makes the test framework skip the test body, so the tests can use demo
  // and canvas without checking them.
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("Particles");
    StepFrames(2);
    demo = FindObjectOfType<ParticlesDemo>();
    ASSERT_NE(demo, nullptr);
    canvas = demo->transform();
  }
  // The label completes the button's path: "Small" taps Canvas/ButtonSmall.
  void Tap(const std::string& label) { TapOn("Canvas/Button" + label, finger); }
  // The last child of the canvas whose name starts with `prefix`.
  Transform* Spawned(const std::string& prefix) {
    // Goes from the last child back, so that of several copies with the same prefix the one
    // furthest down the list is found. The prefix lets a copy match even when its name has an
    // ending such as (Clone).
    for (int i = canvas->childCount() - 1; i >= 0; --i)
      if (canvas->GetChild(i)->gameObject()->name().rfind(prefix, 0) == 0)
        return canvas->GetChild(i);
    return nullptr;
  }

  ParticlesDemo* demo = nullptr;
  Transform* canvas = nullptr;
  test_support::Pointer finger;
};

TEST_F(ParticlesDemoTest, EveryTemplateIsAParticleThatStartsItself) {
  // Pairs each resource path with the name of the template's root object. The other tests find
  // spawned copies by these names, so a renamed root would break them.
  const std::vector<std::pair<std::string_view, std::string>> named = {
      {particles::kStar, "Star"},
      {particles::kTwinkle, "星星闪烁"},
      {particles::kSmallSuccess, "SmallSuccess_Sparkle"},
      {particles::kSuccessBurst, "Success_Burst"},
      {particles::kSuccessConfetti, "Success_Confetti"},
      {particles::kBigSuccess, "BigSuccess_Fireworks"},
      {particles::kJumpPuff, "JumpPuff"}};
  for (const auto& [path, name] : named) {
    GameObject* t = world().resources().LoadTemplate(path);
    ASSERT_NE(t, nullptr) << path;
    EXPECT_EQ(t->name(), name);
    EXPECT_NE(t->GetComponent<ParticleSystem>(), nullptr) << path;
    EXPECT_NE(t->GetComponent<game::ParticleAutoStart>(), nullptr) << path;
  }
  // The wave is tested apart from the list, since what its root must carry is a DIYParticle.
  GameObject* wave = world().resources().LoadTemplate(particles::kSTypeArray);
  ASSERT_NE(wave, nullptr);
  EXPECT_NE(wave->GetComponent<game::DIYParticle>(), nullptr);
  // The scene's manager names them all.
  auto* manager = game::ParticleManager::Instance();
  EXPECT_EQ(manager->canvas.get(), canvas->GetComponent<Canvas>());
  // The manager holds its templates as path strings, and a wrong one would otherwise show up just
  // when that burst is asked for. Loading each path here finds it at once.
  for (const auto* list : {&manager->particlePathArray, &manager->SmallSuccessPathArray,
                           &manager->SuccessPathArray, &manager->BigSuccessPathArray}) {
    EXPECT_FALSE(list->empty());
    for (const std::string& path : *list)
      EXPECT_NE(world().resources().LoadTemplate(path), nullptr);
  }
}

TEST_F(ParticlesDemoTest, BurstsAppearWherePlacedPlayAndGoAfterTenSeconds) {
  Tap("Small");
  Transform* small = Spawned("SmallSuccess_Sparkle");
  // The small success may come from either of two templates, so the second name is tried when the
  // first is not found.
  if (!small) small = Spawned("Star");
  ASSERT_NE(small, nullptr);
  ExpectNear(small->position(), demo->card->position());
  EXPECT_TRUE(log.Contains("play sound:小成功"));
  Tap("Big");
  Transform* big = Spawned("BigSuccess_Fireworks");
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(big->GetComponent<ParticleSystem>()->isPlaying());
  Tap("Star");
  Transform* star = Spawned("Star(Clone)");
  ASSERT_NE(star, nullptr);
  ExpectNear(star->position(), demo->right->position());
  Tap("Twinkle");
  // A Ref, as for the big burst below, because both objects are destroyed during the test and a
  // raw pointer could not be asked whether its object is gone.
  Ref<Transform> twinkle = Spawned("星星闪烁");
  ASSERT_TRUE(twinkle);
  Ref<Transform> bigRef = big;
  // After 3.1 s the twinkle has been removed but the big burst has not. The 7 s that follow make
  // 10.1 s, just past the ten seconds a burst is kept.
  Advance(3.1);
  EXPECT_FALSE(twinkle);
  EXPECT_TRUE(bigRef);
  Advance(7);
  EXPECT_FALSE(bigRef);
}

// Every burst template, spawned as the manager spawns it, shows nothing once its burst is over,
// long before its copy is removed: each system plays once, emits in bursts only, and its last
// particle dies by the time the system ends.
TEST_F(ParticlesDemoTest, EveryBurstShowsNothingOnceItIsOver) {
  // The number beside each path is the time in seconds by which that burst must have ended. It
  // limits the duration of each system and sets how long the test waits.
  const std::pair<std::string_view, double> bursts[] = {{particles::kStar, 1.2},
                                                        {particles::kTwinkle, 2},
                                                        {particles::kSmallSuccess, 1.2},
                                                        {particles::kSuccessBurst, 1.5},
                                                        {particles::kSuccessConfetti, 1.5},
                                                        {particles::kBigSuccess, 2.5},
                                                        {particles::kJumpPuff, 0.5},
                                                        {particles::kStartBurst, 1}};
  auto* manager = game::ParticleManager::Instance();
  for (const auto& [path, over] : bursts) {
    SCOPED_TRACE(path);
    Ref<GameObject> fx = manager->ShowParticleWithPrefab(
        demo->card->position(), world().resources().LoadTemplate(path), canvas);
    ASSERT_TRUE(fx);
    for (const ParticleSystem* s : ParticleSystemsUnder(*fx, true)) {
      EXPECT_FALSE(s->loop) << s->objectName();
      // With no steady rate the particles come from the bursts alone, so the check of burst times
      // below covers them all.
      EXPECT_EQ(s->emission.rateOverTime, 0) << s->objectName();
      ASSERT_FALSE(s->emission.bursts.empty()) << s->objectName();
      // The longest-lived particle of each burst must die before its system ends. A burst at 0.2 s
      // with lifetimes up to 0.8 s, for example, needs a duration of at least 1 s; the 1e-4
      // absorbs float rounding.
      for (const ParticleBurst& b : s->emission.bursts)
        EXPECT_LE(b.time + s->startLifetime.max, s->duration + 1e-4f) << s->objectName();
      EXPECT_LE(s->duration, over + 1e-4f) << s->objectName();
    }
    // Shows that something plays right after the spawn; otherwise the zero counts below would also
    // pass for a burst that never began.
    EXPECT_GT(test_support::StillPlaying(*fx), 0);
    Advance(over + 0.05);
    // The copy must still exist at this point, so that the zeros below come from the particles
    // ending and not from the object being removed.
    ASSERT_TRUE(fx);
    EXPECT_EQ(test_support::StillPlaying(*fx), 0);
    EXPECT_EQ(test_support::ShownUnder(*fx), 0);
  }
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ParticlesDemoTest, TheSWaveRunsDownTheCardAndRemovesItself) {
  Tap("SWave");
  // Kept as a Ref because the wave destroys itself before the test ends.
  Ref<Transform> wave = Spawned("STypeArray");
  ASSERT_TRUE(wave);
  const Vector3 card = demo->card->position();
  const Vector3 top = wave->Find("Top1")->position();
  // The top point lies straight above the card's centre, so the wave starts over the card and runs
  // down it.
  EXPECT_NEAR(top.x, card.x, 1e-3f);
  EXPECT_GT(top.y, card.y);
  Advance(0.19);  // the first half-wave is at its widest: each trail out to its own side
  // The trails mirror each other: at the same moment one is more than 0.5 to the left of the
  // card's centre and the other more than 0.5 to the right.
  EXPECT_LT(wave->Find("Trail0/Slot")->position().x, card.x - 0.5f);
  EXPECT_GT(wave->Find("Trail1/Slot")->position().x, card.x + 0.5f);
  Advance(1.4);  // fallen to the bottom
  EXPECT_NEAR(wave->Find("Trail0/Slot")->position().y, wave->Find("BottomLeft")->position().y,
              1e-3f);
  // The waits add up to 0.19 + 1.4 + 3.5 = 5.09 s, just past the wave's lifetime of 5 s.
  Advance(3.5);
  EXPECT_FALSE(wave);  // 5 s after it played
}

TEST_F(ParticlesDemoTest, TheDecorationsKeepMoving) {
  Transform* ghost = GameObject::Find("Canvas/Ghost")->transform();
  Transform* pulse = GameObject::Find("Canvas/Pulse")->transform();
  Transform* spinner = GameObject::Find("Canvas/Spinner")->transform();
  Transform* walker = GameObject::Find("Canvas/Track/Walker")->transform();
  // Taken before time moves on, so that the checks compare each decoration with its own start and
  // need no fixed positions.
  const Vector3 ghostAt = ghost->localPosition(), walkerAt = walker->position();
  const float spin = spinner->localEulerAngles().z;
  Advance(1);
  EXPECT_GT(ghost->localPosition().y, ghostAt.y);
  EXPECT_NE(pulse->localScale().x, 1);
  EXPECT_NE(spinner->localEulerAngles().z, spin);
  EXPECT_NE(walker->position(), walkerAt);
  Advance(1);  // the ball has landed at least once: a puff that removes itself
  EXPECT_NE(GameObject::Find("Canvas/JumpPuff"), nullptr);
  // Long enough for many landings. If the puffs did not remove themselves they would pile up here,
  // while the limit of 2 below leaves room for a new one overlapping an old one.
  Advance(20);
  EXPECT_TRUE(Tweens::IsTweening(walker));  // endless
  int puffs = 0;
  for (Transform* t : canvas->children()) puffs += t->gameObject()->name() == "JumpPuff";
  EXPECT_LE(puffs, 2);
}

TEST_F(ParticlesDemoTest, FlyCarriesTheSpinningStarAcross) {
  Tap("Fly");
  EXPECT_TRUE(log.Contains("play sound:变身音效"));
  Transform* flyer = GameObject::Find("Canvas/Flight/Flyer")->transform();
  EXPECT_TRUE(demo->flight->lizi->isPlaying());
  // By now the flight itself is over and the flyer stands at its end, x = 700, yet the star's
  // rotation must still be running: the spin does not stop with the flight.
  Advance(1.6);
  EXPECT_NEAR(flyer->localPosition().x, 700, 1e-3f);
  EXPECT_TRUE(Tweens::IsTweening(demo->flight->rotate->transform()));
}

}  // namespace
}  // namespace content
