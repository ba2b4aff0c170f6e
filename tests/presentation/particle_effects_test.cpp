/*
 * Drives four effect components through simulated frames and checks where they put things and when
 * they start, stop or go away. Each test builds a small scene, lets the component run by Play() or
 * by its own frame updates, then advances the world clock and compares positions, rotations or
 * particle state. Where a time limit matters, it is bracketed by one check shortly before and one
 * shortly after. Two tests share the trail built by Trail(), and Playing() and Stopped() inspect
 * the particle slot of such a trail.
 */
#include "presentation/effects/particle_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
namespace ui = test_support::ui;

using test_support::kFrame64;

class ParticleEffectsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // The world position replaces the {0, 0} used at creation, so tests can state marker places in
  // the same units they later compare.
  RectTransform* Marker(const std::string& name, Vector3 world) {
    RectTransform* r = Build([&] { return ui::Rect(name, canvas, {0, 0}, {1, 1}); });
    r->SetPosition(world);
    return r;
  }
  // A trail whose slot holds two particle systems, from pos1 to pos2.
  STypeParticle* Trail(RectTransform* pos1, RectTransform* pos2) {
    return Build([&] {
      RectTransform* slot = ui::Rect("Slot", canvas, {0, 0}, {1, 1});
      slot->gameObject()->AddComponent<ParticleSystem>();
      // The second system sits on a child object, so the checks below cover the tree under the
      // slot and not just the slot's own system.
      Make("Sparks", slot->gameObject())->AddComponent<ParticleSystem>();
      auto* t =
          ui::Rect("Trail", canvas, {0, 0}, {1, 1})->gameObject()->AddComponent<STypeParticle>();
      t->slot = slot;
      t->pos1 = pos1;
      t->pos2 = pos2;
      return t;
    });
  }
  // If one system plays and the other does not, both this and Stopped() return false, so neither
  // is simply the negation of the other.
  static bool Playing(STypeParticle* t) {
    for (ParticleSystem* p : ParticleSystemsUnder(*t->slot->gameObject(), true))
      if (!p->isPlaying()) return false;
    return true;
  }
  static bool Stopped(STypeParticle* t) {
    for (ParticleSystem* p : ParticleSystemsUnder(*t->slot->gameObject(), true))
      if (p->isPlaying()) return false;
    return true;
  }
  // Steps whole frames until `at` seconds have passed since `start`. The 1e-9 absorbs rounding in
  // the clock, which could otherwise cost one extra frame. It cannot go back, so callers ask for
  // increasing times.
  void RunTo(double start, double at) {
    while (world().clock().time() - start < at - 1e-9) StepFrames(1, kFrame64);
  }

  Canvas* canvas = nullptr;
};

TEST_F(ParticleEffectsTest, STypeTrailFallsWhileSwingingHalfWavesAndStopsItsParticles) {
  STypeParticle* trail = Trail(Marker("P1", {0, 2, 0}), Marker("P2", {1, 0, 0}));
  trail->waveCount = 2;         // time 2: four half-waves of 0.5 s
  EXPECT_TRUE(Stopped(trail));  // stopped at creation
  trail->Play();
  const double start = world().clock().time();
  EXPECT_EQ(trail->offsetX, 1);
  ExpectNear(trail->slot->position(), {0, 2, 0});
  StepFrames(1, kFrame64);
  EXPECT_TRUE(Playing(trail));  // from the next frame
  struct Sample {
    double at;
    float x, y;
  };
  for (const Sample& s : std::vector<Sample>{{0.25, 1, 1.75f},
                                             {0.5, 0, 1.5f},
                                             {0.75, -1, 1.25f},
                                             {1.0, 0, 1},
                                             {1.25, 1, 0.75f},
                                             {1.75, -1, 0.25f},
                                             {2.0, 0, 0}}) {
    RunTo(start, s.at);
    EXPECT_NEAR(trail->slot->position().x, s.x, 0.02f) << s.at;
    EXPECT_NEAR(trail->slot->position().y, s.y, 0.02f) << s.at;
  }
  // The particles outlast the 2 s fall and stop about 4 s after Play().
  RunTo(start, 3.95);
  EXPECT_TRUE(Playing(trail));
  RunTo(start, 4.05);
  EXPECT_TRUE(Stopped(trail));
}

// Half of the 200 by 100 target is 1 by 0.5 in world units. Around {1, 1} that puts the first two
// markers at the top middle, y = 1 + 0.5, and the other two at the bottom corners, x = 1 - 1 and x
// = 1 + 1.
TEST_F(ParticleEffectsTest, STypeArrayPlacesItsMarkersAroundTheTargetAndGoesAfterFiveSeconds) {
  RectTransform* target = Build([&] { return ui::Rect("Target", canvas, {0, 0}, {200, 100}); });
  target->SetPosition({1, 1, 0});
  auto* array = Build([&] {
    auto* a =
        ui::Rect("Fx", canvas, {0, 0}, {1, 1})->gameObject()->AddComponent<STypeParticleArray>();
    a->pos1_1 = ui::Rect("M11", a, {0, 0}, {1, 1});
    a->pos1_2 = ui::Rect("M12", a, {0, 0}, {1, 1});
    a->pos2_1 = ui::Rect("M21", a, {0, 0}, {1, 1});
    a->pos2_2 = ui::Rect("M22", a, {0, 0}, {1, 1});
    return a;
  });
  STypeParticle* left = Trail(static_cast<RectTransform*>(array->pos1_1.get()),
                              static_cast<RectTransform*>(array->pos2_1.get()));
  // The null second entry checks that Play() gets past an empty place in the list.
  array->particleArray = {left, nullptr};
  DIYParticle* asBase = array;
  asBase->Play(target);
  ExpectNear(array->pos1_1->position(), {1, 1.5f, 0});
  ExpectNear(array->pos1_2->position(), {1, 1.5f, 0});
  ExpectNear(array->pos2_1->position(), {0, 0.5f, 0});
  ExpectNear(array->pos2_2->position(), {2, 0.5f, 0});
  EXPECT_EQ(left->offsetX, -1);  // the left trail swings towards its bottom-left corner
  // The Ref turns false once the component is destroyed, so it can still be tested after `array`
  // itself must no longer be used.
  Ref<STypeParticleArray> alive = array;
  Advance(4.9, kFrame64);
  EXPECT_TRUE(alive);
  Advance(0.2, kFrame64);
  EXPECT_FALSE(alive);
}

// Play() puts the slot at Start at once. Halfway from -100 to 200 is 50, expected at 0.75 s, and
// by 1.55 s the slot rests on End.
TEST_F(ParticleEffectsTest, LiZiAnim1FliesSpinsAndPlays) {
  auto* anim = Build([&] {
    GameObject* root = ui::Rect("Flight", canvas, {0, 0}, {1, 1})->gameObject();
    auto* a = root->AddComponent<LiZiAnim1>();
    a->startPos = ui::Rect("Start", a, {-100, 0}, {1, 1});
    a->endPos = ui::Rect("End", a, {200, 0}, {1, 1});
    a->moveSlot = ui::Rect("Slot", a, {0, 0}, {1, 1});
    auto* spinner = ui::Rect("Spinner", a->moveSlot.get(), {0, 0}, {1, 1})
                        ->gameObject()
                        ->AddComponent<UIRotate>();
    // With AutoStart off, the rotation tween found later has to come from Play().
    spinner->AutoStart = false;
    a->rotate = spinner;
    GameObject* fx = Make("Lizi", root);
    fx->SetActive(false);
    a->lizi = fx->AddComponent<ParticleSystem>();
    return a;
  });
  StepFrames(1, kFrame64);
  anim->Play();
  EXPECT_TRUE(log.Contains("play sound:变身音效"));
  ExpectNear(anim->moveSlot->localPosition(), {-100, 0, 0});
  EXPECT_TRUE(anim->lizi->isPlaying());
  Advance(0.75, kFrame64);
  EXPECT_NEAR(anim->moveSlot->localPosition().x, 50, 3);
  EXPECT_TRUE(Tweens::IsTweening(anim->rotate->transform()));
  Advance(0.8, kFrame64);
  ExpectNear(anim->moveSlot->localPosition(), {200, 0, 0});
}

// The fixed seed makes the targets repeatable. A target picked on the second frame is still held
// 0.5 s later, with the object turned closer to it, and has been replaced after 1.1 s.
TEST_F(ParticleEffectsTest, RandomRotateTurnsTowardsANewTargetEverySecond) {
  Random::InitState(11);
  auto* r = Build([&] { return Make("Spinner")->AddComponent<PL_RandomRotate>(); });
  StepFrames(1, kFrame64);
  const Quaternion first = r->rotTarget;
  StepFrames(1, kFrame64);  // the first repeat comes at once
  const Quaternion second = r->rotTarget;
  EXPECT_GT(Quaternion::Angle(first, second), 1);
  const float before = Quaternion::Angle(r->transform()->rotation(), second);
  Advance(0.5, kFrame64);
  EXPECT_LT(Quaternion::Angle(r->transform()->rotation(), second), before);
  EXPECT_EQ(r->rotTarget, second);
  Advance(0.6, kFrame64);
  EXPECT_FALSE(r->rotTarget == second);
}

}  // namespace
}  // namespace game
