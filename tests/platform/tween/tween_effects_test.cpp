// Rotation modes and the punch, shake and jump shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "tests/support/platform/tween_support.h"

namespace {
using namespace platform;
using test_support::Near;
using test_support::SameAngle;

// Frames() advances the fixture's default frame of 0.25 s unless told otherwise, so Frames(2) is
// the middle of a 1 s tween and Frames(4) its end.
class TweenRotationTest : public test_support::TweenTest {};

// Angles are compared with SameAngle because targets such as 370 or 720 lie outside one turn,
// while a rotation read back cannot tell how many turns it has made.
struct TurnCase {
  float from, to;
  RotateMode mode;
  float halfway;  // z at half time, linear
};

// Shortest brings the difference into half a turn: 0 to 270 becomes -90, so halfway is -45, which
// is 315. Full keeps the plain difference: 350 to 10 is -340, so halfway is 350 - 170 = 180.
TEST_F(TweenRotationTest, ShortestAndFullEulerTurns) {
  const TurnCase cases[] = {
      {350, 10, RotateMode::Shortest, 0},   // +20 through 0
      {0, 270, RotateMode::Shortest, 315},  // -90
      {0, 180, RotateMode::Shortest, 90},   // exactly half a turn: counter-clockwise
      {180, 0, RotateMode::Shortest, 270},  // the same the other way round
      {10, 370, RotateMode::Shortest, 10},  // already there
      {350, 10, RotateMode::Full, 180},     // -340 the long way
      {0, 720, RotateMode::Full, 0},        // twice round
  };
  for (const TurnCase& c : cases) {
    Transform* t = Thing();
    t->SetLocalEulerAngles({0, 0, c.from});
    // A linear ease makes half the time half the angle; under OutQuad, for one, the turn would
    // already be at three quarters.
    Tweens::LocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, c.halfway)) << c.from << " -> " << c.to;
    Frames(2);
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, c.to)) << c.from << " -> " << c.to;
  }
}

// Two full turns read 0 at half time and at the end, just as a tween that never moved would.
// Sampling every 180 degrees shows that the object really turns.
TEST_F(TweenRotationTest, FullTurnsPassEveryQuarter) {
  Transform* t = Thing();
  Tweens::LocalRotate(t, {0, 0, 720}, 1, RotateMode::Full).SetEase(Ease::Linear);
  for (float expected : {180.0f, 0.0f, 180.0f, 0.0f}) {
    Frames();
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, expected));
  }
}

TEST_F(TweenRotationTest, AddingAboutWorldOrLocalAxes) {
  const Quaternion start = Quaternion::Euler(0, 0, 90);
  Transform* world = Thing("World");
  Transform* local = Thing("Local");
  world->SetLocalRotation(start);
  local->SetLocalRotation(start);
  // In the two adding modes the angles are an amount, not a target. WorldAxisAdd puts the added
  // turn to the left of the start rotation, about the world's axes; LocalAxisAdd puts it to the
  // right, about the object's own axes as the start has turned them.
  Tweens::LocalRotate(world, {0, 90, 0}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
  Tweens::LocalRotate(local, {0, 90, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(Near(world->rotation() * Vector3::right(),
                   Quaternion::Euler(0, 45, 0) * start * Vector3::right()));
  Frames(2);
  const Vector3 worldRight = world->rotation() * Vector3::right();
  const Vector3 localRight = local->rotation() * Vector3::right();
  // The same 90 degree yaw gives different results only because the start is not the identity: it
  // has already turned the right vector to point up.
  EXPECT_TRUE(Near(worldRight, Quaternion::Euler(0, 90, 0) * start * Vector3::right()));
  EXPECT_TRUE(Near(localRight, start * Quaternion::Euler(0, 90, 0) * Vector3::right()));
  EXPECT_TRUE(Near(worldRight, Vector3::up()));   // yaw leaves the raised arm up
  // Only the size is checked, so the test does not fix to which side the arm swings.
  EXPECT_NEAR(std::fabs(localRight.z), 1, 1e-4);  // yaw about its own up swings it to depth
}

TEST_F(TweenRotationTest, RelativeStepsWithIncrementalLoops) {
  // Four quarter turns of a quarter second each: one full turn in a second.
  Transform* t = Thing();
  // SetRelative makes 90 an amount to add, and Incremental starts each loop where the last one
  // ended. One loop lasts one frame, so the angle grows by 90 a frame and the fourth brings 360,
  // read as 0.
  Tweens::LocalRotate(t, {0, 0, 90}, 0.25f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Incremental);
  for (float expected : {90.0f, 180.0f, 270.0f, 0.0f}) {
    Frames();
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, expected));
  }
  // Half turns twice: both counter-clockwise, through 90 and 270.
  Transform* u = Thing();
  Tweens::LocalRotate(u, {0, 0, 180}, 0.5f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Incremental);
  // Each half turn takes two frames. Either direction would end at 180 and then 0, so only the odd
  // samples show the way taken: a clockwise first half would read 270 where 90 is expected.
  for (float expected : {90.0f, 180.0f, 270.0f, 0.0f}) {
    Frames();
    EXPECT_TRUE(SameAngle(u->localEulerAngles().z, expected));
  }
}

TEST_F(TweenRotationTest, EndlessSpinsStayExact) {
  Transform* t = Thing();
  Tweens::LocalRotate(t, {0, 0, -90}, 0.25f, RotateMode::Full)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Each frame is one whole loop of -90. After 4001 loops the remainder modulo 4 is 1, which
  // leaves -90, or 270. The tolerance of 0.01 degrees catches accumulation: an error of 1e-5 a
  // loop, always to one side, would reach 0.04.
  Frames(4001);
  EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 270, 1e-2f));
}

TEST_F(TweenRotationTest, WorldEulerAndQuaternionTargets) {
  Transform* parent = Thing("Parent");
  parent->SetLocalEulerAngles({0, 0, 90});
  Transform* t = Thing("Child", parent);
  // Rotate sets the world angle. Under a parent turned by 90, a world angle of 180 is a local
  // angle of 90.
  Tweens::Rotate(t, {0, 0, 180}, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_TRUE(SameAngle(t->eulerAngles().z, 180));
  EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 90));

  Transform* q = Thing("Quaternion");
  // A quaternion does not record whether it was reached by 270 or by -90, so the tween takes the
  // shorter way.
  Tweens::Rotate(q, Quaternion::AngleAxis(270, Vector3::forward()), 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(SameAngle(q->eulerAngles().z, 315));  // the shorter arc: -90
  Frames(2);
  EXPECT_TRUE(SameAngle(q->eulerAngles().z, 270));

  Transform* lq = Thing("LocalQuaternion", parent);
  // No ease is set, as only the end is checked, and there the curve makes no difference.
  Tweens::LocalRotate(lq, Quaternion::AngleAxis(90, Vector3::forward()), 1);
  Frames(4);
  EXPECT_TRUE(SameAngle(lq->localEulerAngles().z, 90));
  EXPECT_TRUE(SameAngle(lq->eulerAngles().z, 180));
}

// ------------------------------------------------------------------------------ punch

class TweenEffectsTest : public test_support::TweenTest {
 protected:
  // A sixteenth is exact in binary, so sixteen frames add up to exactly 1 s. With four swings a
  // second it is also a quarter of a swing, so the samples fall on peaks and zero crossings of the
  // sine.
  static constexpr double kSixteenth = 0.0625;

  // Offsets from (5, 5) after each of n frames of dt: with a linear ease and frames that land
  // where the legs meet, the shake's points.
  std::vector<Vector3> ShakePoints(Transform* t, int n, double dt) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
      Frames(1, dt);
      // The start is taken to be (5, 5, 0), so callers must place the object there before the
      // shake begins.
      out.push_back(t->localPosition() - Vector3{5, 5, 0});
    }
    return out;
  }
};

// The two angles in the cases are these factors times the strength of 50: 50 * 0.9375 = 46.875 and
// 50 * -0.8125 = -40.625. Elasticity scales only the backward swing: 0.5 halves it to -20.3125, 0
// removes it, and 5 acts like 1.
struct PunchCase {
  float elasticity;
  float atOneSixteenth;     // (1 - u) sin(2π 4 u) at u = 1/16: 0.9375, forward
  float atThreeSixteenths;  // at u = 3/16: -0.8125 backward, times min(elasticity, 1)
};

TEST_F(TweenEffectsTest, PunchRotationShape) {
  const PunchCase cases[] = {
      {5, 46.875f, -40.625f}, {1, 46.875f, -40.625f}, {0.5f, 46.875f, -20.3125f}, {0, 46.875f, 0}};
  for (const PunchCase& c : cases) {
    Transform* t = Thing();
    t->SetLocalEulerAngles({0, 0, 10});
    Tweens::PunchRotation(t, {0, 0, 50}, 1, 4, c.elasticity).SetEase(Ease::Linear);
    Frames(1, kSixteenth);
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 10 + c.atOneSixteenth)) << c.elasticity;
    // Frame counts add up: 1 + 2 is u = 3/16, 5 more is 1/2 and 8 more is the end.
    Frames(2, kSixteenth);
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 10 + c.atThreeSixteenths)) << c.elasticity;
    Frames(5, kSixteenth);  // u = 1/2: sin(4π) = 0
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 10)) << c.elasticity;
    Frames(8, kSixteenth);
    EXPECT_TRUE(SameAngle(t->localEulerAngles().z, 10)) << c.elasticity;
  }
}

TEST_F(TweenEffectsTest, PunchPositionAndScaleEndWhereTheyStarted) {
  Transform* t = Thing();
  t->SetLocalPosition({1, 1, 0});
  Tweens::PunchPosition(t, {2, 0, 0}, 1, 4, 1).SetEase(Ease::Linear);
  // Runs beside the position punch on the same transform; each leaves the other's property alone.
  Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1, 4, 5).SetEase(Ease::Linear);
  Frames(1, kSixteenth);
  EXPECT_TRUE(Near(t->localPosition(), {1 + 2 * 0.9375f, 1, 0}));
  EXPECT_TRUE(Near(t->localScale(), Vector3::one() * (1 + 0.2f * 0.9375f)));
  // Frame 16 ends the punch. Both properties must be back at their start values, with no leftover
  // offset.
  Frames(15, kSixteenth);
  EXPECT_TRUE(Near(t->localPosition(), {1, 1, 0}, 1e-5f));
  EXPECT_TRUE(Near(t->localScale(), Vector3::one(), 1e-5f));
}

// ------------------------------------------------------------------------------ shake

float DirectionOf(Vector3 p) { return std::atan2(p.y, p.x) * mathf::kRad2Deg; }

TEST_F(TweenEffectsTest, ShakePointsTurnAboutAndFade) {
  for (float randomness : {0.0f, 30.0f}) {
    Transform* t = Thing();
    t->SetLocalPosition({5, 5, 0});
    // vibrato 3 over 1 s: three points, four legs of 0.25 s.
    Tweens::ShakePosition(t, 1, 2, 3, randomness).SetEase(Ease::Linear);
    std::vector<Vector3> p = ShakePoints(t, 3, 0.25);
    // The strength fades by an equal share per point: 2 * (1 - i / 3) gives 2, 4/3 and 2/3.
    const float strengths[] = {2, 4.0f / 3, 2.0f / 3};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[i].Magnitude(), strengths[i], 1e-4) << i;
      EXPECT_EQ(p[i].z, 0);
    }
    for (int i = 1; i < 3; ++i) {
      // Repeat360 brings the difference into one turn, so that the window around 180 needs no
      // wrapping: directions of 170 and then -20 differ by -190, which becomes 170. With a
      // randomness of 30 the window is 150 to 210; with 0 each point lies straight opposite the
      // last.
      const float turn = mathf::Repeat360(DirectionOf(p[i]) - DirectionOf(p[i - 1]));
      EXPECT_GE(turn, 180 - randomness - 1e-2f) << randomness;
      EXPECT_LE(turn, 180 + randomness + 1e-2f) << randomness;
    }
    // The fourth leg leads from the last point back to the start.
    Frames();
    EXPECT_TRUE(Near(t->localPosition(), {5, 5, 0}, 1e-5f));
  }
}

TEST_F(TweenEffectsTest, ShakePointCountRoundsHalfToEvenAndIsAtLeastOne) {
  // vibrato 5 over 0.5 s: 2.5 -> two points, three legs; the first point is reached at 1/3.
  Transform* t = Thing();
  t->SetLocalPosition({5, 5, 0});
  Tweens::ShakePosition(t, 0.5f, 1, 5, 0).SetEase(Ease::Linear);
  // Each of the three legs lasts 0.5 / 3 s, which is not exact in binary, so the checks below
  // allow 1e-3 instead of 1e-4.
  std::vector<Vector3> p = ShakePoints(t, 2, 0.5 / 3);
  EXPECT_NEAR(p[0].Magnitude(), 1, 1e-3);
  EXPECT_NEAR(p[1].Magnitude(), 0.5f, 1e-3);
  // vibrato 0: still one point, at full strength, halfway.
  Transform* u = Thing();
  u->SetLocalPosition({5, 5, 0});
  Tweens::ShakePosition(u, 1, 1, 0, 0, false, false).SetEase(Ease::Linear);
  std::vector<Vector3> q = ShakePoints(u, 2, 0.25);
  // The single point is reached at 0.5 s, so after one frame the object is halfway there, at half
  // the strength.
  EXPECT_NEAR(q[0].Magnitude(), 0.5f, 1e-4);
  EXPECT_NEAR(q[1].Magnitude(), 1, 1e-4);
  // An absurd count is cut, not allocated (nor overflowed).
  EXPECT_TRUE(Tweens::ShakePosition(u, 1e9f, 1, 1000000));
  // A million a second for 1e9 s asks for 1e15 points, past a 32-bit int, so a limit applied after
  // narrowing the count would come too late.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut to 10000"));
}

TEST_F(TweenEffectsTest, ShakeUsesTheSeededRandomAndLoopsReplayIt) {
  auto run = [&](std::uint32_t seed) {
    // The seed is set before the tween exists, so that its points are drawn from a known state.
    // Tweens of earlier runs are still looping meanwhile; because they replay their points instead
    // of drawing new ones, they do not disturb the sequence.
    world().random().Seed(seed);
    Transform* t = Thing();
    t->SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(t, 1, {3, 1, 0}, 3, 90, false, false).SetEase(Ease::Linear).SetLoops(-1);
    // Three points make four legs of 0.25 s, so four frames are one cycle and index 3 is the
    // return to the start.
    std::vector<Vector3> first = ShakePoints(t, 4, 0.25);
    std::vector<Vector3> again = ShakePoints(t, 4, 0.25);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(first[i], again[i]));
    EXPECT_TRUE(Near(first[3], {}));  // back at the start after each cycle
    // Full strength on an ellipse of radii 3 and 1.
    EXPECT_NEAR(std::pow(first[0].x / 3, 2) + std::pow(first[0].y, 2), 1, 1e-4);
    return first;
  };
  std::vector<Vector3> a = run(7), b = run(7), c = run(8);
  // Index 3 is left out: it is zero whatever the seed.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(a[i], b[i]));
  EXPECT_FALSE(Near(a[0], c[0]));
}

// ------------------------------------------------------------------------------ jump

TEST_F(TweenEffectsTest, JumpArcsAlongTheLine) {
  struct Sample {
    int frames;  // of 1/8 s, cumulative
    Vector3 expected;
  };
  Transform* t = Thing();
  t->SetLocalPosition({1, 1, 0});
  // Two jumps in 1 s give each four frames of 1/8 s. With w as the progress within one jump, the
  // lift is 2 * 4 * w * (1 - w), added to the straight line: after one frame x is 1 + 4/8 = 1.5
  // and y is 1 + 1.5 = 2.5.
  Tweens::LocalJump(t, {5, 1, 0}, 2, 2, 1).SetEase(Ease::Linear);
  const Sample samples[] = {{1, {1.5f, 2.5f, 0}},  // w = 1/4: lift 2 * 4 * 1/4 * 3/4
                            {2, {2, 3, 0}},        // top of the first jump
                            {4, {3, 1, 0}},        // between the jumps
                            {6, {4, 3, 0}},
                            {8, {5, 1, 0}}};
  int done = 0;
  for (const Sample& s : samples) {
    // The samples hold cumulative counts, so only the difference to the frames already run is
    // stepped.
    Frames(s.frames - done, 0.125);
    done = s.frames;
    EXPECT_TRUE(Near(t->localPosition(), s.expected)) << s.frames;
  }
  Transform* dip = Thing();
  // A negative height turns the arc over: at half time the lift is -1 * 4 * 1/2 * 1/2 = -1.
  Tweens::LocalJump(dip, {4, 0, 0}, -1, 1, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(Near(dip->localPosition(), {2, -1, 0}));
}

}  // namespace
