/*
 * Runs the UI animation components in a simulated world and reads back positions, angles, scales
 * and alphas after set stretches of time. Add builds an element on the shared canvas and
 * configures its component, a first StepFrames lets it start itself, and Run moves the clock on.
 * Two table-driven tests put many components through the same check, one for stopping and one for
 * the time scale; the others pin down the numbers of single components. Where leg durations are
 * random, a test seeds the generator, fixes the range or reads the duration from the running
 * tween.
 */
#include "presentation/tweens/tween_anims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::SameAngle;
namespace ui = test_support::ui;

using test_support::kFrame64;

class TweenAnimsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // A UI element carrying T, configured by `set` before its first frame.
  template <class T>
  T* Add(std::function<void(T&)> set = {}, Vector2 pos = {0, 100}) {
    return Build([&] {
      RectTransform* rect = ui::Rect("Anim", canvas, pos, {100, 100});
      T* t = rect->gameObject()->AddComponent<T>();
      if (set) set(*t);
      return t;
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Tweens are counted by target. A component may tween the transform or the CanvasGroup, so both
  // counts are added; without a group the transform's count stands alone.
  static int TweensOf(Component* c) {
    auto* g = c->GetComponent<CanvasGroup>();
    return TweenManager::Get().Count(c->transform()) + (g ? TweenManager::Get().Count(g) : 0);
  }

  Canvas* canvas = nullptr;
};

// ---------------------------------------------------------------------- one loop per component

// Started twice on top of its own auto-start, stopped after 2 s: nothing of the component moves
// on but its specified return to rest, and no tween of it is left.
TEST_F(TweenAnimsTest, StopEndsTheOneLoopHoweverOftenItWasStarted) {
  // The callbacks take a plain Component so that unrelated types fit in one table. Each cast is
  // valid only because make in the same row builds that very type, so keep the two in step.
  struct Case {
    std::string name;
    std::function<Component*()> make;
    std::function<void(Component*)> start, stop;
    std::function<void(Component*)> atRest;  // checked after the 5 s; null: unchanged since Stop
  };
  const auto unchanged = std::function<void(Component*)>{};
  const std::vector<Case> cases = {
      {"UIMoveAnim, both chains",
       [&] { return Add<UIMoveAnim>([](UIMoveAnim& a) { a.OffsetX = 40; }); },
       [](Component* c) { static_cast<UIMoveAnim*>(c)->Play(); },
       [](Component* c) { static_cast<UIMoveAnim*>(c)->Stop(); }, unchanged},
      {"UIMoveAnim2",
       [&] { return Add<UIMoveAnim2>([](UIMoveAnim2& a) {
               a.AnchorPos2 = {300, 0};
             }); },
       [](Component* c) { static_cast<UIMoveAnim2*>(c)->Play(); },
       [](Component* c) { static_cast<UIMoveAnim2*>(c)->Stop(); }, unchanged},
      {"UIScaleAnim", [&] { return Add<UIScaleAnim>(); },
       [](Component* c) { static_cast<UIScaleAnim*>(c)->Play(); },
       [](Component* c) { static_cast<UIScaleAnim*>(c)->Stop(); },
       [](Component* c) { ExpectNear(c->transform()->localScale(), Vector3::one()); }},
      {"UIFadeAnim", [&] { return Add<UIFadeAnim>(); },
       [](Component* c) {
         // Both entry points are called, so this case also covers one way of starting the loop
         // laid over the other.
         static_cast<UIFadeAnim*>(c)->Fade();
         static_cast<UIFadeAnim*>(c)->AnimPlay();
       },
       [](Component* c) { static_cast<UIFadeAnim*>(c)->Stop(); }, unchanged},
      {"UIJumpAnim", [&] { return Add<UIJumpAnim>(); },
       [](Component* c) { static_cast<UIJumpAnim*>(c)->Play(); },
       [](Component* c) { static_cast<UIJumpAnim*>(c)->Stop(); }, unchanged},
      {"UIJumpAnim2", [&] { return Add<UIJumpAnim2>(); },
       [](Component* c) { static_cast<UIJumpAnim2*>(c)->Play(); },
       [](Component* c) { static_cast<UIJumpAnim2*>(c)->Stop(); }, unchanged},
      {"UIRotate", [&] { return Add<UIRotate>(); },
       [](Component* c) { static_cast<UIRotate*>(c)->PlayAnim(); },
       [](Component* c) { static_cast<UIRotate*>(c)->Stop(); }, unchanged},
      {"UILoopRotateAnim",
       [&] {
         return Add<UILoopRotateAnim>([](UILoopRotateAnim& a) {
           a.angle1 = {0, 0, 30};
           a.angle2 = {0, 0, -30};
         });
       },
       [](Component* c) { static_cast<UILoopRotateAnim*>(c)->Play(); },
       [](Component* c) { static_cast<UILoopRotateAnim*>(c)->Stop(); }, unchanged},
      {"UIPunchRotationAnim", [&] { return Add<UIPunchRotationAnim>(); },
       [](Component* c) { static_cast<UIPunchRotationAnim*>(c)->Punch(0); },
       [](Component* c) { static_cast<UIPunchRotationAnim*>(c)->Stop(); },
       [](Component* c) { EXPECT_TRUE(SameAngle(c->transform()->localEulerAngles().z, 0)); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Component* c = k.make();
    StepFrames(1, kFrame64);  // its own start
    k.start(c);
    k.start(c);
    Run(2);
    k.stop(c);
    Transform* t = c->transform();
    // Taken straight after Stop with no frame between, so even one more step of a surviving loop
    // would show as a difference.
    const Vector3 pos = t->localPosition(), angles = t->localEulerAngles(), scale = t->localScale();
    const float alpha = AlphaOf(c);
    Run(5);
    // Counted after the 5 s and not at once, which leaves the scale and punch cases time to return
    // to rest.
    EXPECT_EQ(TweensOf(c), 0);
    if (k.atRest) {
      k.atRest(c);
    } else {
      EXPECT_EQ(t->localPosition(), pos);
      EXPECT_EQ(t->localEulerAngles(), angles);
      EXPECT_EQ(t->localScale(), scale);
      EXPECT_EQ(AlphaOf(c), alpha);
    }
    Destroy(c->gameObject());
  }
}

// Half the time scale, twice the real time: every loop ends up in the same state (the legs are
// drawn from the same seed).
TEST_F(TweenAnimsTest, HalfTheTimeScaleHalvesEveryLoopsSpeed) {
  struct Case {
    std::string name;
    std::function<Component*()> make;
  };
  const std::vector<Case> cases = {
      {"UIMoveAnim", [&] { return Add<UIMoveAnim>([](UIMoveAnim& a) { a.OffsetX = 40; }); }},
      {"UIMoveAnim2",
       [&] { return Add<UIMoveAnim2>([](UIMoveAnim2& a) {
               a.AnchorPos2 = {300, 0};
             }); }},
      {"UIScaleAnim", [&] { return Add<UIScaleAnim>(); }},
      {"UIFadeAnim", [&] { return Add<UIFadeAnim>(); }},
      {"UIJumpAnim", [&] { return Add<UIJumpAnim>(); }},
      {"UIRotate", [&] { return Add<UIRotate>(); }},
      {"UILoopRotateAnim",
       [&] {
         return Add<UILoopRotateAnim>([](UILoopRotateAnim& a) {
           a.angle1 = {0, 0, 30};
           // With a leg of one second, the sample at 0.75 s of scaled time falls inside the first
           // leg, on the way to angle1.
           a.m_duration = 1;
         });
       }},
      {"UIPunchRotationAnim", [&] { return Add<UIPunchRotationAnim>(); }},
  };
  struct State {
    Vector3 pos, angles, scale;
    float alpha;
  };
  // Seeding before make gives both runs the same random legs, and the time scale is set first so
  // that the component starts under it. The run takes 0.75 s of real time at scale 1 and 0.75 /
  // 0.5 = 1.5 s at scale 0.5, which is 0.75 s of scaled time either way.
  auto runAt = [&](const Case& k, double scale) {
    Random::InitState(5);
    SetTimeScale(scale);
    Component* c = k.make();
    Run(0.75 / scale);
    Transform* t = c->transform();
    const State s{t->localPosition(), t->localEulerAngles(), t->localScale(), AlphaOf(c)};
    Destroy(c->gameObject());
    return s;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const State full = runAt(k, 1), half = runAt(k, 0.5);
    // The slower run advances in smaller scaled steps, so the two may end a fraction of a frame
    // apart. For UIRotate, at 300 degrees a second, the 3 degrees allowed equal a hundredth of a
    // second of turning.
    ExpectNear(half.pos, full.pos, 0.3f);
    ExpectNear(half.scale, full.scale, 0.01f);
    EXPECT_TRUE(SameAngle(half.angles.z, full.angles.z, 3));
    EXPECT_NEAR(half.alpha, full.alpha, 0.01f);
    // Two elements that never moved would also agree, so this asks for some change from the state
    // Add gives: position (0, 100), no turn, full size and alpha 1.
    const bool moved = full.pos != Vector3{0, 100, 0} || full.angles != Vector3::zero() ||
                       full.scale != Vector3::one() || full.alpha != 1;
    EXPECT_TRUE(moved);
  }
}

// ---------------------------------------------------------------------- moves

TEST_F(TweenAnimsTest, UIMoveAnimBobsAroundItsRecordedHeightUpwardsFirst) {
  Random::InitState(7);
  auto* a = Add<UIMoveAnim>();
  StepFrames(1, kFrame64);
  Transform* t = a->transform();
  // The element was placed at height 100, so the two ends lie 25 above and 25 below it.
  EXPECT_EQ(a->startY, 125);
  EXPECT_EQ(a->endY, 75);
  std::set<float> legs;
  float from = 100, want = 125;
  for (int leg = 0; leg < 4; ++leg) {
    // Each leg has its own random duration, so it is read from the running tween before that leg
    // is stepped through.
    const float d = a->tweener.duration();
    EXPECT_GE(d, 3);
    EXPECT_LE(d, 5);
    legs.insert(d);
    Run(0.5);
    if (want > from)
      EXPECT_GT(t->localPosition().y, from) << leg;
    else
      EXPECT_LT(t->localPosition().y, from) << leg;
    // Finishes the leg and goes half a frame over, so that the next pass reads the next leg's
    // duration. For a leg of 4 s this is another 3.5 s. The tolerance of 1.5 allows for the first
    // frame of the way back.
    Run(d - 0.5 + kFrame64 / 2);
    EXPECT_NEAR(t->localPosition().y, want, 1.5f) << leg;
    from = want;
    want = want == 125 ? 75 : 125;
  }
  EXPECT_GT(legs.size(), 1u);  // drawn anew for every leg
  a->BackDefPos();
  EXPECT_EQ(t->localPosition().y, 100);
}

TEST_F(TweenAnimsTest, UIMoveAnimWalkFacesItsWayWithTurnChangeAngle) {
  auto* a = Add<UIMoveAnim>([](UIMoveAnim& m) {
    m.OffsetY = 0;
    m.OffsetX = 50;
    // Equal bounds fix each leg at one second: left to -50 until 1 s, right to 50 until 2 s, then
    // left again. The samples fall at about 1.1, 1.5 and 2.1 s; at 1.5 s the 100-unit walk to the
    // right is half done, so x is near 0.
    m.timeMin = m.timeMax = 1;
    m.turnChangeAngle = true;
  });
  StepFrames(1, kFrame64);
  EXPECT_EQ(a->startX, -50);
  EXPECT_EQ(a->endX, 50);
  EXPECT_TRUE(SameAngle(a->transform()->localEulerAngles().y, 0));
  Run(1.1);  // the leg to the right, facing it
  EXPECT_TRUE(SameAngle(a->transform()->localEulerAngles().y, 180));
  Run(0.4);
  EXPECT_NEAR(a->transform()->localPosition().x, 0, 5);
  Run(0.6);  // and back to the left
  EXPECT_TRUE(SameAngle(a->transform()->localEulerAngles().y, 0));
}

TEST_F(TweenAnimsTest, MyUIMoveAnimGoesToItsTargetsWorldPosition) {
  auto* target = Build([&] { return ui::Rect("Target", canvas, {300, -200}, {10, 10}); });
  auto* a = Add<MyUIMoveAnim>([&](MyUIMoveAnim& m) {
    m.targetPos = target;
    m.time = 0.5f;
  });
  a->Move();
  Run(0.6);
  ExpectNear(a->transform()->position(), target->position());
}

// ---------------------------------------------------------------------- spins and swings

TEST_F(TweenAnimsTest, UIRotateTurnsThreeHundredDegreesASecondEitherWay) {
  auto* r = Add<UIRotate>();
  StepFrames(2, kFrame64);
  Transform* t = r->transform();
  float z = t->localEulerAngles().z;
  Run(0.5);
  // Half a second at 300 degrees a second is 150 degrees, downwards in z. Comparing as angles
  // keeps a wrap past zero from counting as a difference.
  EXPECT_TRUE(SameAngle(t->localEulerAngles().z, z - 150, 0.5f));
  // A speed of -30 then gives +150 degrees in half a second, so one unit of speed is 10 degrees a
  // second, with the sign reversed.
  r->SetSpeedAndRestart(-30);
  StepFrames(1, kFrame64);
  z = t->localEulerAngles().z;
  Run(0.5);
  EXPECT_TRUE(SameAngle(t->localEulerAngles().z, z + 150, 0.5f));
  SetTimeScale(0.5);
  z = t->localEulerAngles().z;
  // Half a second at half the time scale is 0.25 s of turning, and 300 * 0.25 = 75 degrees.
  Run(0.5);
  EXPECT_TRUE(SameAngle(t->localEulerAngles().z, z + 75, 0.5f));
}

TEST_F(TweenAnimsTest, UILoopRotateAnimWithAFixedDurationIgnoresItsRange) {
  auto* r = Add<UILoopRotateAnim>([](UILoopRotateAnim& a) {
    a.m_duration = 0.8f;
    // Legs of 5 s would miss the checks below. With 0.8 s legs, the samples at 0.77 and 1.57 s
    // each fall 0.03 s before a leg's end.
    a.durationMin = a.durationMax = 5;
    a.angle1 = {0, 0, 40};
    a.angle2 = {0, 0, -40};
  });
  StepFrames(1, kFrame64);
  EXPECT_FLOAT_EQ(r->tweener.duration(), 0.8f);
  Run(0.77);  // just before each leg's end (the default ease is nearly there)
  EXPECT_TRUE(SameAngle(r->transform()->localEulerAngles().z, 40, 0.5f));
  Run(0.8);
  EXPECT_TRUE(SameAngle(r->transform()->localEulerAngles().z, -40, 0.5f));
  EXPECT_TRUE(r->tweener.IsActive());  // swinging on
}

TEST_F(TweenAnimsTest, UILoopRotateAnimPlayOneTimeSwingsOnceAndRests) {
  auto* r = Add<UILoopRotateAnim>([](UILoopRotateAnim& a) {
    a.AutoStart = false;
    // Both angles lie on the same side of zero, so resting at angle2 (10 degrees) can be told
    // apart from a return to 0, which takes ResetAngle.
    a.angle1 = {0, 0, 40};
    a.angle2 = {0, 0, 10};
  });
  StepFrames(1, kFrame64);
  r->PlayOneTime();
  Run(0.48);
  EXPECT_TRUE(SameAngle(r->transform()->localEulerAngles().z, 40, 0.5f));
  Run(0.5);
  EXPECT_TRUE(SameAngle(r->transform()->localEulerAngles().z, 10, 0.5f));
  Run(2);
  EXPECT_EQ(TweensOf(r), 0);
  r->ResetAngle();
  EXPECT_TRUE(SameAngle(r->transform()->localEulerAngles().z, 0));
}

TEST_F(TweenAnimsTest, UIPunchRotationAnimWobblesAgainEveryThreeToFiveSeconds) {
  auto* p = Add<UIPunchRotationAnim>();
  StepFrames(1, kFrame64);
  EXPECT_TRUE(p->tweener.IsActive());
  Run(1.6);  // the wobble lasts 1.5 s
  EXPECT_FALSE(p->tweener.IsActive());
  // About 0.1 s of the pause has already passed here (1.6 s run, 1.5 s wobble), which the lower
  // bound of 2.9 makes room for. If no wobble came, the loop below would give up after 6 s and the
  // upper bound would fail.
  const double ended = world().clock().time();
  while (!p->tweener.IsActive() && world().clock().time() < ended + 6) StepFrames(1, kFrame64);
  const double pause = world().clock().time() - ended;
  EXPECT_GE(pause, 2.9);  // 3 to 5 s after the end (give or take the frames around it)
  EXPECT_LE(pause, 5.1);
}

// ---------------------------------------------------------------------- pulse and fade

TEST_F(TweenAnimsTest, UIScaleAnimPulsesAtHalfSpeedUnderHalfTimeScale) {
  // Scaled time is half of what is run: 1 s gives 0.5 s and a scale of 1.05, about 2 s reach the
  // peak of 1.1, and 2 s more reach the low of 0.9.
  SetTimeScale(0.5);
  auto* s = Add<UIScaleAnim>();
  StepFrames(1, kFrame64);
  Run(1);
  ExpectNear(s->transform()->localScale(), Vector3::one() * 1.05f, 0.01f);
  Run(1.02);
  ExpectNear(s->transform()->localScale(), Vector3::one() * 1.1f, 0.01f);
  Run(2);
  ExpectNear(s->transform()->localScale(), Vector3::one() * 0.9f, 0.01f);
}

TEST_F(TweenAnimsTest, UIFadeAnimLoopsBetweenItsValues) {
  auto* f = Add<UIFadeAnim>([](UIFadeAnim& a) { a.valueMin = 0.2f; });
  StepFrames(1, kFrame64);
  EXPECT_TRUE(f->isPlaying);
  Run(0.5);
  EXPECT_NEAR(AlphaOf(f), 0.6f, 0.02f);  // linear
  float low = 1, high = 0;
  // Tracks the extremes over every frame instead of sampling at set times, so both end values must
  // be reached exactly and not passed.
  for (int i = 0; i < 64 * 3; ++i) {
    StepFrames(1, kFrame64);
    low = std::min(low, AlphaOf(f));
    high = std::max(high, AlphaOf(f));
  }
  EXPECT_FLOAT_EQ(low, 0.2f);
  EXPECT_FLOAT_EQ(high, 1);
  f->Play();  // already playing: nothing
  f->HideImmediately();
  EXPECT_EQ(AlphaOf(f), 0);
}

TEST_F(TweenAnimsTest, UIFadeAnimAnimPlayWithoutLoopFadesOutOnceAndStopsPlaying) {
  auto* f = Add<UIFadeAnim>([](UIFadeAnim& a) {
    a.AutoStart = false;
    a.isLoop = false;
  });
  StepFrames(1, kFrame64);
  EXPECT_FALSE(f->isPlaying);
  f->AnimPlay();
  EXPECT_TRUE(f->isPlaying);
  Run(1.1);
  EXPECT_EQ(AlphaOf(f), 0);
  EXPECT_FALSE(f->isPlaying);
  // Long enough for another leg to bring the alpha back if the fade went on looping.
  Run(2);
  EXPECT_EQ(AlphaOf(f), 0);
  EXPECT_EQ(TweensOf(f), 0);
}

// ---------------------------------------------------------------------- jumps

TEST_F(TweenAnimsTest, UIJumpAnimHopsInPlaceWithItsSoundAndALandingPuff) {
  GameObject* puff = Build([] {
    GameObject* p = GameObject::Create("Puff");
    // The prefab does not play by itself, so a playing copy later shows that the landing started
    // it.
    p->AddComponent<ParticleSystem>()->playOnAwake = false;
    return p;
  });
  RectTransform* exportPos = Build([&] { return ui::Rect("Export", canvas, {0, -40}, {1, 1}); });
  // The jumper sits a level below the canvas, so finding the copy directly under the canvas shows
  // that it was not just made a sibling of the jumper.
  RectTransform* holder = Build([&] { return ui::Rect("Holder", canvas, {200, 0}, {1, 1}); });
  auto* j = Build([&] {
    RectTransform* rect = ui::Rect("Jumper", holder, {0, 100}, {50, 50});
    auto* a = rect->gameObject()->AddComponent<UIJumpAnim>();
    a->jumpSoundName = "跳";
    a->startLiZiPrefab = puff;
    a->liZiExportPos = exportPos;
    return a;
  });
  StepFrames(1, kFrame64);
  EXPECT_TRUE(log.Contains("play sound:跳"));
  Run(0.5);
  EXPECT_GT(j->transform()->localPosition().y, 110);
  Run(0.52);
  EXPECT_LT(j->transform()->localPosition().y, 108);  // landed, next hop under way
  Transform* copy = canvas->transform()->Find("Puff");
  ASSERT_NE(copy, nullptr);
  ExpectNear(copy->position(), exportPos->position());
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
  // A restart in the air lands at once, with no puff.
  Run(0.5);
  j->Play();
  // The three children are Export, Holder and the one Puff from the first landing; another puff
  // would make four.
  EXPECT_EQ(canvas->transform()->childCount(), 3);
  EXPECT_NEAR(j->transform()->localPosition().y, 100, 1e-3f);
}

TEST_F(TweenAnimsTest, AJumpStoppedInTheAirDoesNotRaiseTheRestingHeight) {
  auto* j = Add<UIJumpAnim>([](UIJumpAnim& a) { a.autoStart = false; });
  StepFrames(1, kFrame64);
  j->PlayOneTime();
  Run(0.25);
  j->Stop();
  const float air = j->transform()->localPosition().y;
  EXPECT_GT(air, 105);
  Run(1);
  EXPECT_EQ(j->transform()->localPosition().y, air);  // stopped where it was
  // This jump starts in the air, yet it must land at 100: the resting height from before the
  // interrupted jump is kept and not replaced by the height at which it stopped.
  j->PlayOneTime();
  Run(1.1);
  EXPECT_NEAR(j->transform()->localPosition().y, 100, 1e-3f);
  // A normal landing lets the next jump start from where the object now stands.
  j->transform()->SetLocalPosition({0, 50, 0});
  j->PlayOneTime();
  Run(1.1);
  EXPECT_NEAR(j->transform()->localPosition().y, 50, 1e-3f);
}

TEST_F(TweenAnimsTest, UIJumpAnim2ShowsTheAirPoseFromAnEighthToFiveEighthsOfTheJump) {
  GameObject *air = nullptr, *ground = nullptr;
  auto* j = Build([&] {
    RectTransform* rect = ui::Rect("Jumper", canvas, {0, 0}, {50, 50});
    air = Make("Air", rect->gameObject());
    ground = Make("Ground", rect->gameObject());
    ground->SetActive(false);
    auto* a = rect->gameObject()->AddComponent<UIJumpAnim2>();
    a->displayOnAir = air;
    a->displayOnGround = ground;
    return a;
  });
  StepFrames(1, kFrame64);
  // The times straddle the limits of 0.125 and 0.625 s in a one-second jump, and 1.15 is 0.15 s
  // into the next jump. They must be listed in ascending order, because the clock only runs
  // forwards.
  struct Probe {
    double at;
    bool air;
  };
  const double start = world().clock().time() - kFrame64;  // the jump began in that frame
  for (const Probe& p : std::vector<Probe>{
           {0.1, false}, {0.15, true}, {0.6, true}, {0.65, false}, {0.95, false}, {1.15, true}}) {
    while (world().clock().time() - start < p.at) StepFrames(1, kFrame64);
    EXPECT_EQ(air->activeSelf(), p.air) << p.at;
    EXPECT_EQ(ground->activeSelf(), !p.air) << p.at;
  }
  // Called at about 1.15 s, while the air pose is showing, so the call itself has to switch it
  // off. 0.3 s later a looping jump would be inside its air window, and this one must still show
  // the ground pose.
  j->PlayOneTime();  // no poses; the ground pose comes back at once
  EXPECT_FALSE(air->activeSelf());
  Run(0.3);
  EXPECT_FALSE(air->activeSelf());
}

}  // namespace
}  // namespace game
