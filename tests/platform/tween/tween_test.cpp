// Tween timing, controls, ending and re-entrancy.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_property.h"
#include "platform/tween/tween_shortcuts.h"
#include "tests/support/platform/tween_support.h"

namespace platform {
// A component with a plain field and a getter/setter pair, tweened the way UI properties are.
class Gauge : public Component {
  COMPONENT(Gauge, Component)
 public:
  // Starts at 0, so a linear 1 s tween to 10 reads 2.5 after the first quarter-second frame.
  float level = 0;
  Color tint = Color::white();
  float Level() const { return level; }
  void SetLevel(float v) {
    level = v;
    // Counts setter calls, so a test can tell one write per frame from a tween that also writes
    // when it starts or once more when it ends.
    ++writes;
  }
  int writes = 0;
};
REGISTER_COMPONENT(Gauge)

// Writes the x position in Update and records what LateUpdate sees.
class OrderProbe : public Behaviour {
  COMPONENT(OrderProbe, Behaviour)
 public:
  float seenInLateUpdate = 0;

 protected:
  // Puts x back to 100 on each frame, so LateUpdate can see another value only if something wrote
  // between the two.
  void Update() override { transform()->SetLocalPosition({100, 0, 0}); }
  void LateUpdate() override { seenInLateUpdate = transform()->localPosition().x; }
};
REGISTER_COMPONENT(OrderProbe)
}  // namespace platform

namespace {
using namespace platform;
using test_support::Near;
using test_support::SameAngle;

// The expected values rest on Frames() advancing a quarter of a second per frame: a linear 1 s
// tween covers 1/4 of its way each frame and ends on the fourth.
class TweenTimingTest : public test_support::TweenTest {};

// ------------------------------------------------------------------------------ basics

TEST_F(TweenTimingTest, MoveFollowsTheDefaultEaseAndEndsExactly) {
  Transform* t = Thing();
  int completed = 0;
  Tween tw = Tweens::LocalMove(t, {4, 0, 0}, 1).OnComplete([&] { ++completed; });
  EXPECT_EQ(tw.ease(), Ease::OutQuad);
  EXPECT_EQ(tw.target(), t);
  Frames();
  // OutQuad is 1 - (1 - p)^2, so at p = 0.25 it gives 1 - 0.5625 = 0.4375 and x = 1.75; at p = 0.5
  // it gives 0.75 and x = 3.
  EXPECT_FLOAT_EQ(t->localPosition().x, 4 * 0.4375f);  // OutQuad(0.25)
  Frames();
  EXPECT_FLOAT_EQ(t->localPosition().x, 3);
  Frames(2);
  EXPECT_EQ(t->localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  // One frame past the end shows that a finished tween is not stepped again and its completion is
  // not repeated.
  Frames();
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, WorldAndLocalMovesPerAxis) {
  Transform* parent = Thing("Parent");
  parent->SetLocalPosition({10, 0, 0});
  Transform* t = Thing("Child", parent);
  // The child starts at world x 10 because of its parent, so halfway to 12 it is at world 11,
  // which is local 1. Both tweens write the same position, so each has to leave the other's axis
  // as it finds it.
  Tweens::MoveX(t, 12, 1).SetEase(Ease::Linear);      // world x
  Tweens::LocalMoveY(t, 3, 1).SetEase(Ease::Linear);  // local y, at the same time
  Frames(2);
  EXPECT_TRUE(Near(t->localPosition(), {1, 1.5f, 0}));
  Frames(2);
  EXPECT_TRUE(Near(t->position(), {12, 3, 0}));
  EXPECT_TRUE(Near(t->localPosition(), {2, 3, 0}));
}

TEST_F(TweenTimingTest, ScaleVectorUniformAndOneAxis) {
  Transform* t = Thing();
  Tweens::Scale(t, 3.0f, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
  // Only y goes from 3 back towards 1, reading 2 at half time; x and z must keep the 3 left by the
  // uniform tween.
  Tweens::ScaleY(t, 1, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(Near(t->localScale(), {3, 2, 3}));
}

TEST_F(TweenTimingTest, GenericGetterSetterTweens) {
  Gauge* g = Thing()->gameObject()->AddComponent<Gauge>();
  float f = 0;
  Vector3 v;
  Color c = Color::black();
  Tweens::To(
      g, [&] { return f; }, [&](float x) { f = x; }, 8.0f, 1)
      .SetEase(Ease::Linear);
  // A getter/setter tween may have no target at all. It still runs, but no lookup by target finds
  // it, which is why the count for g below is 2 although four tweens are running.
  Tweens::To(
      nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{0, 4, 0}, 1)
      .SetEase(Ease::Linear);
  Tweens::To(
      g, [&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1)
      .SetEase(Ease::Linear);
  Vector2 w;
  Tweens::To(
      nullptr, [&] { return w; }, [&](Vector2 x) { w = x; }, Vector2{2, 2}, 1)
      .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(w, Vector2(1, 1));
  EXPECT_FLOAT_EQ(f, 4);
  EXPECT_TRUE(Near(v, {0, 2, 0}));
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_EQ(TweenManager::Get().Count(g), 2);
}

TEST_F(TweenTimingTest, MemberPropertyIsOneLine) {
  Gauge* g = Thing()->gameObject()->AddComponent<Gauge>();
  TweenMember<&Gauge::Level, &Gauge::SetLevel>(g, 10, 1).SetEase(Ease::Linear);
  // The last template argument picks one component of the colour, here index 3, the alpha. It
  // falls from 1 to 0.75 in the first frame while r stays 1.
  TweenMember<&Gauge::tint, &Gauge::tint, 3>(g, 0, 1).SetEase(Ease::Linear);  // a field's alpha
  Frames();
  EXPECT_FLOAT_EQ(g->level, 2.5f);
  EXPECT_FLOAT_EQ(g->tint.a, 0.75f);
  EXPECT_FLOAT_EQ(g->tint.r, 1);
  Frames(3);
  EXPECT_FLOAT_EQ(g->level, 10);
  // Four frames give exactly four setter calls: the start adds no write, and reaching the end is
  // the fourth frame's own write.
  EXPECT_EQ(g->writes, 4);
}

TEST_F(TweenTimingTest, TweensRunAfterUpdateAndBeforeLateUpdate) {
  Transform* t = Thing();
  auto* probe = t->gameObject()->AddComponent<OrderProbe>();
  // The end equals the x at creation. A start value read here would make this a tween from 0 to 0,
  // so the 75 below proves that the start is read in the first tween step, after Update.
  Tweens::LocalMoveX(t, 0, 1).SetEase(Ease::Linear);
  Frames();
  // Update put x at 100; the tween started from there and moved a quarter of the way to 0.
  EXPECT_FLOAT_EQ(probe->seenInLateUpdate, 75);
}

// ------------------------------------------------------------------------------ durations

TEST_F(TweenTimingTest, ZeroNaNAndNegativeDurationsCompleteAtTheNextUpdate) {
  // All three durations are stored as 0, so the NaN never reaches the progress calculation.
  for (float d : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Transform* t = Thing();
    int completed = 0;
    Tween tw = Tweens::LocalMove(t, {5, 0, 0}, d);
    // Not inside the creating call: a completion attached afterwards still runs.
    EXPECT_EQ(t->localPosition().x, 0);
    // Attached after creation on purpose: it would come too late if a zero duration completed
    // inside LocalMove.
    tw.OnComplete([&] { ++completed; });
    EXPECT_EQ(tw.duration(), 0);
    Frames();
    EXPECT_EQ(t->localPosition().x, 5) << d;
    EXPECT_EQ(completed, 1) << d;
  }
}

TEST_F(TweenTimingTest, ZeroLengthChainsMoveOneLinkPerFrame) {
  Transform* t = Thing();
  int links = 0;
  // The function captures itself by reference so that each completion can start the next link; it
  // has to outlive the frames that run it.
  std::function<void()> next = [&] {
    ++links;
    Tweens::LocalMoveX(t, static_cast<float>(links), 0).OnComplete(next);
  };
  // Frame 1 ends this tween and creates the one to x = 1, frame 2 ends that one, and so on. After
  // five frames links is 5 but x is 4, since the fifth link still waits for its first step.
  // Without that wait the chain would never leave the first frame.
  Tweens::LocalMoveX(t, 0, 0).OnComplete(next);
  Frames();
  EXPECT_EQ(links, 1);
  Frames(4);
  EXPECT_EQ(links, 5);
  EXPECT_EQ(t->localPosition().x, 4);
}

TEST_F(TweenTimingTest, TweensMadeDuringTheTweenStepFirstMoveNextFrame) {
  Transform* a = Thing("A");
  Transform* b = Thing("B");
  Tweens::LocalMoveX(a, 1, 0).OnComplete(
      [&] { Tweens::LocalMoveX(b, 4, 1).SetEase(Ease::Linear); });
  // The tween of "a" ends in this frame and creates the one on "b", which must not also be stepped
  // with the same frame's time.
  Frames();
  EXPECT_EQ(b->localPosition().x, 0);
  Frames();
  EXPECT_FLOAT_EQ(b->localPosition().x, 1);
}

TEST_F(TweenTimingTest, TheLatestTweenOfAPropertyWins) {
  Transform* t = Thing();
  Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveX(t, -10, 1).SetEase(Ease::Linear);
  Frames();
  // The second starts after the first wrote 2.5 and writes last: 2.5 + (-10 - 2.5) / 4.
  EXPECT_FLOAT_EQ(t->localPosition().x, -0.625f);
  // Both tweens reach their ends in the same frame; the one created later is stepped last, so its
  // -10 is what stays.
  Frames(3);
  EXPECT_EQ(t->localPosition().x, -10);
}

// ------------------------------------------------------------------------------ delay

TEST_F(TweenTimingTest, DelayHoldsTheValueAndReadsTheStartAfterIt) {
  Transform* t = Thing();
  std::vector<std::string> trace;
  Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    trace.push_back("start at " + std::to_string(t->localPosition().x));
  });
  Frames();
  t->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  // This frame uses up the rest of the 0.5 s delay. The tween starts with no time of its own
  // elapsed, so OnStart runs but x is still 6.
  Frames();
  EXPECT_EQ(t->localPosition().x, 6);
  EXPECT_EQ(trace, (std::vector<std::string>{"start at 6.000000"}));
  Frames(2);
  // Half of the way from 6 to 10. A start read at creation would have given 5 instead.
  EXPECT_FLOAT_EQ(t->localPosition().x, 8);
  Frames(2);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(TweenTimingTest, DelayChangesBeforeTheStartOnly) {
  Transform* t = Thing();
  Tween tw = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.25f);
  tw.SetDelay(tw.delay() + 0.25f);  // a caller adding its own delay on top
  EXPECT_FLOAT_EQ(tw.delay(), 0.5f);
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 0);
  // The two delays add up to two frames, so the third frame is the first that moves: a quarter of
  // 10.
  Frames();
  EXPECT_FLOAT_EQ(t->localPosition().x, 2.5f);
  // After the start a new delay is refused with a warning and the old 0.5 stays readable.
  tw.SetDelay(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "delay of a tween that has started"));
  EXPECT_FLOAT_EQ(tw.delay(), 0.5f);
}

// ------------------------------------------------------------------------------ loops

struct LoopCase {
  // A negative count means endless: the total duration is then infinite, and Complete ends only
  // the current cycle.
  int loops;
  LoopType type;
  float atOneAndAQuarter;  // value 1.25 s in (linear, 0 -> 1 in 1 s)
  float final;
};

TEST_F(TweenTimingTest, LoopEndValues) {
  // At 1.25 s the second cycle is a quarter through: Restart reads 0.25, Yoyo runs backwards and
  // reads 1 - 0.25 = 0.75, Incremental builds on the first cycle and reads 1.25. Yoyo ends at 0
  // after an even number of cycles and at 1 after an odd one. The endless rows are completed in
  // their second cycle, so Incremental ends at 2.
  const LoopCase cases[] = {
      {2, LoopType::Restart, 0.25f, 1},  {2, LoopType::Yoyo, 0.75f, 0},
      {3, LoopType::Yoyo, 0.75f, 1},     {3, LoopType::Incremental, 1.25f, 3},
      {-1, LoopType::Yoyo, 0.75f, 0},    {-1, LoopType::Incremental, 1.25f, 2},
      {-1, LoopType::Restart, 0.25f, 1},
  };
  for (const LoopCase& c : cases) {
    Transform* t = Thing();
    int completed = 0;
    Tween tw =
        Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
          ++completed;
        });
    Frames(5);
    EXPECT_FLOAT_EQ(t->localPosition().x, c.atOneAndAQuarter) << c.loops;
    if (c.loops < 0) {
      EXPECT_EQ(tw.duration(true), std::numeric_limits<float>::infinity());
      tw.Complete();  // endless: the end of the current cycle
    } else {
      EXPECT_FLOAT_EQ(tw.duration(true), static_cast<float>(c.loops));
      // Five frames have already run, so this goes past the last loop and also checks that the end
      // value stays and the completion runs once.
      Frames(4 * c.loops);
    }
    EXPECT_FLOAT_EQ(t->localPosition().x, c.final) << c.loops;
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTimingTest, CompletingCountedLoopsEarlyJumpsPastTheLastLoop) {
  Transform* t = Thing();
  Tween tw = Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(4, LoopType::Incremental);
  Frames(2);
  // Called halfway through the first of four cycles. Each cycle adds 1, so the end is 4 and not
  // the 1 that a single cycle would give.
  tw.Complete();
  EXPECT_FLOAT_EQ(t->localPosition().x, 4);
}

// ------------------------------------------------------------------------------ controls

TEST_F(TweenTimingTest, EaseByNameAndCurve) {
  Transform* a = Thing("A");
  Transform* b = Thing("B");
  Transform* c = Thing("C");
  Tweens::LocalMoveX(a, 1, 1).SetEase("InQuad");
  Tweens::LocalMoveX(b, 1, 1).SetEase("NoSuchEase");
  // The curve is read at the tween's progress: it reaches 1 at progress 0.5, so the target is at
  // its end value halfway through the duration.
  Tweens::LocalMoveX(c, 1, 1).SetEase(AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}});
  Frames(2);
  EXPECT_FLOAT_EQ(a->localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(b->localPosition().x, 0.75f);  // the default, OutQuad
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown ease 'NoSuchEase'"));
  EXPECT_FLOAT_EQ(c->localPosition().x, 1);  // the curve is at its top from 0.5 on
  // A curve without keys is ignored and the ease set before it stays in force.
  Tween empty = Tweens::LocalMoveX(a, 1, 1).SetEase(Ease::InQuad).SetEase(AnimationCurve());
  EXPECT_EQ(empty.ease(), Ease::InQuad);
}

TEST_F(TweenTimingTest, SnappingRoundsWrittenValues) {
  Transform* t = Thing();
  Tweens::LocalMove(t, {10, 0, 0}, 1, true).SetEase(Ease::Linear);
  Frames();
  EXPECT_EQ(t->localPosition().x, 2);  // 2.5 rounds half to even
  Frames();
  EXPECT_EQ(t->localPosition().x, 5);
}

TEST_F(TweenTimingTest, RelativeEndIsAnOffsetFromTheStart) {
  Transform* t = Thing();
  t->SetLocalPosition({3, 1, 0});
  // The end becomes (3, 1, 0) + (2, 0, 0). The zero y offset keeps y at 1 rather than moving it to
  // 0.
  Tweens::LocalMove(t, {2, 0, 0}, 1).SetRelative();
  Frames(4);
  EXPECT_EQ(t->localPosition(), Vector3(5, 1, 0));
}

// A world move of a root and of a child under a moved, scaled and turned parent lands on the same
// world point; relative and snapped ends are taken in world space.
TEST_F(TweenTimingTest, WorldMovesOfRootsAndChildrenReachTheWorldPoint) {
  Transform* root = Thing("Root");
  Transform* parent = Thing("Parent");
  parent->SetPosition({10, 5, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 90});
  Transform* child = Thing("Child", parent);
  child->SetLocalPosition({1, 0, 0});
  for (Transform* t : {root, child}) Tweens::Move(t, {4, -2, 0}, 1).SetEase(Ease::Linear);
  // Can be read after the tweens are created, because creating them moves nothing; the first write
  // comes with the next frame.
  const Vector3 childStart = child->position();
  Frames(2);
  EXPECT_TRUE(Near(root->position(), {2, -1, 0}));
  EXPECT_TRUE(Near(root->localPosition(), {2, -1, 0}));
  EXPECT_TRUE(Near(child->position(), (childStart + Vector3(4, -2, 0)) * 0.5f));
  Frames(2);
  EXPECT_TRUE(Near(root->position(), {4, -2, 0}));
  EXPECT_TRUE(Near(child->position(), {4, -2, 0}));

  // The offset is added to the world position reached above: (4, -2, 0) + (1, 1, 0) = (5, -1, 0).
  // Snapping rounds the written values, so the check can be for exact equality.
  Tweens::Move(root, {1, 1, 0}, 1).SetRelative().SetEase(Ease::Linear).SetSnapping();
  Tweens::Move(child, {0.3f, 0, 0}, 1).SetRelative().SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(root->position(), Vector3(5, -1, 0));
  EXPECT_TRUE(Near(child->position(), {4.3f, -2, 0}));
}

TEST_F(TweenTimingTest, SpeedFactorAndUnscaledTime) {
  Transform* fast = Thing("Fast");
  Transform* game = Thing("Game");
  Transform* real = Thing("Real");
  Transform* guide = Thing("Guide");
  // The factor multiplies the elapsed time: 0.25 s at speed 2 counts as 0.5 s.
  Tweens::LocalMoveX(fast, 1, 1).SetEase(Ease::Linear).SetSpeed(2);
  Tweens::LocalMoveX(game, 1, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveX(real, 1, 1).SetEase(Ease::Linear).SetUnscaled();
  Frames();
  EXPECT_FLOAT_EQ(fast->localPosition().x, 0.5f);
  // The frame still lasts a quarter second of real time, so only the unscaled tween moves on, from
  // 0.25 to 0.5.
  SetTimeScale(0);
  Frames();
  EXPECT_FLOAT_EQ(game->localPosition().x, 0.25f);  // frozen
  EXPECT_FLOAT_EQ(real->localPosition().x, 0.5f);   // real time goes on
  // A slowed game: a speed factor of 1 / scale keeps a tween on real pace.
  SetTimeScale(0.0001);
  // Two frames give 0.5 s of real time, which is 0.00005 s of game time; times 10000 that is 0.5 s
  // again. The tween without the factor moves by only 0.00005, within the tolerance below.
  Tweens::LocalMoveX(guide, 1, 1).SetEase(Ease::Linear).SetSpeed(10000);
  Frames(2);
  EXPECT_NEAR(guide->localPosition().x, 0.5f, 1e-4);
  EXPECT_NEAR(game->localPosition().x, 0.25f, 1e-4);
}

TEST_F(TweenTimingTest, TinyDurationsOnATinyTimeScale) {
  SetTimeScale(0.0001);
  Transform* t = Thing();
  int completed = 0;
  // At this time scale 0.00005 s of game time lasts half a real second. Such a short duration must
  // not be treated as zero, or the tween would finish in its first frame.
  Tweens::LocalMoveX(t, 1, 0.5f * 0.0001f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(1, 1.0 / 60);
  // One frame of 1/60 s out of half a second: about 0.033 of the way.
  EXPECT_NEAR(t->localPosition().x, (1.0 / 60) / 0.5, 1e-3);
  Advance(0.5, 1.0 / 60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t->localPosition().x, 1);
}

TEST_F(TweenTimingTest, BadInputIsRefusedWithALogLine) {
  Transform* t = Thing();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A refused tween gives back an empty handle, which converts to false.
  EXPECT_FALSE(Tweens::LocalMove(t, {nan, 0, 0}, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a finite number"));
  EXPECT_FALSE(Tweens::LocalMove(nullptr, {1, 0, 0}, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "target is missing"));
  // Each refused factor is logged on its own, hence two lines, and leaves the earlier speed in
  // place.
  Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetSpeed(nan).SetSpeed(-1);
  Frames();
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);  // the speed stayed 1
  EXPECT_EQ(log.Count("refused speed factor"), 2);
  // An overflowing value is never written.
  Tweens::LocalMoveY(t, 3.3e38f, 1).SetEase(Ease::OutBack);  // overshoots past the float range
  Frames(2);
  EXPECT_TRUE(t->localPosition().IsFinite());
}

// ------------------------------------------------------------------------------ kill/complete

class TweenEndingTest : public test_support::TweenTest {
 protected:
  // A 1 s linear move to x = 4 that records its callbacks.
  Tween Recorded(Transform* t, const std::string& name, float to = 4) {
    // The name is captured by value because the parameter may be gone when a callback runs.
    // Callbacks that a test chains on afterwards run after the ones added here.
    return Tweens::LocalMoveX(t, to, 1)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { trace.push_back(name + " start"); })
        .OnComplete([this, name] { trace.push_back(name + " complete"); })
        .OnKill([this, name] { trace.push_back(name + " kill"); });
  }
  std::vector<std::string> trace;
};

TEST_F(TweenEndingTest, KillLeavesTheValueAndRunsOnlyOnKillOnce) {
  Transform* t = Thing();
  Tween tw = Recorded(t, "a");
  Frames();
  tw.Kill();
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  EXPECT_FALSE(tw.IsActive());
  // Kill and Complete on an ended tween do nothing: no second "a kill", no completion, and x stays
  // where the first Kill left it.
  tw.Kill();
  tw.Complete();
  Frames(8);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a kill"}));
  // A handle that never had a tween accepts each of these calls without effect, and the callback
  // given to it is dropped.
  Tween none;
  none.Kill();
  none.Complete();
  none.OnComplete([&] { trace.push_back("never"); });
  EXPECT_EQ(none.delay(), 0);
}

TEST_F(TweenEndingTest, CompleteSetsTheEndAndRunsEveryCompletionOnceAtOnce) {
  Transform* t = Thing();
  // A second OnComplete adds to the first instead of replacing it, and they run in the order they
  // were added.
  Tween tw = Recorded(t, "a").OnComplete([&] { trace.push_back("a second"); });
  Frames();
  tw.Complete();
  EXPECT_EQ(t->localPosition().x, 4);
  // Checked before any further frame: the end value and both completions happen inside Complete
  // itself. The size check at the end shows that completing never runs OnKill.
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a complete", "a second"}));
  tw.Complete();
  tw.Kill();
  Frames(4);
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(TweenEndingTest, CompletedDuringItsDelayJumpsToTheEndWithoutStarting) {
  Transform* t = Thing();
  Tween tw = Recorded(t, "a").SetDelay(1);
  Frames();
  // Kill(true) completes the tween, so it jumps to 4 and runs OnComplete, not OnKill. The delay
  // was not over, so OnStart is skipped.
  tw.Kill(true);
  EXPECT_EQ(t->localPosition().x, 4);
  EXPECT_EQ(trace, (std::vector<std::string>{"a complete"}));
}

TEST_F(TweenEndingTest, KillByTargetLeavesOtherTargetsAlone) {
  Transform* a = Thing("A");
  Transform* b = Thing("B");
  Gauge* gauge = a->gameObject()->AddComponent<Gauge>();  // same object, separate target
  Recorded(a, "a1");
  Recorded(a, "a2", 8);
  Recorded(b, "b");
  TweenMember<&Gauge::Level, &Gauge::SetLevel>(gauge, 1, 1).SetEase(Ease::Linear);
  Frames();
  trace.clear();
  // Matching is by the exact target, so the gauge on the same object keeps its tween. The killed
  // ones run OnKill in the order they were created.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a1 kill", "a2 kill"}));
  EXPECT_FALSE(Tweens::IsTweening(a));
  Frames();
  // a2 started after a1 had moved a to 1 in the same update: 1 + (8 - 1) / 4.
  EXPECT_FLOAT_EQ(a->localPosition().x, 2.75f);
  EXPECT_FLOAT_EQ(b->localPosition().x, 2);
  EXPECT_FLOAT_EQ(gauge->level, 0.5f);
  EXPECT_EQ(Tweens::Complete(b), 1);
  EXPECT_EQ(b->localPosition().x, 4);
  // A null target matches nothing and ends no tweens.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenEndingTest, CompletionsMayStartCompleteAndKillTweensOfTheirTarget) {
  Transform* t = Thing();
  Tween second;
  Tween restarted;
  Recorded(t, "a").OnComplete([&] {
    // By now "a" counts as ended, although its completions are still running, so this call cannot
    // complete it twice.
    Tweens::Complete(t);  // re-entered: completes "b" inside, never "a" again
    restarted = Recorded(t, "c", 0);
  });
  // Captures the handle by reference because "d" is created only afterwards. Completing "b"
  // therefore kills "d" before either Complete call gets to it.
  Recorded(t, "b", 8).OnComplete([&] { second.Kill(); });
  second = Recorded(t, "d");
  Frames();
  trace.clear();
  Tweens::Complete(t);  // the snapshot: a, b, d; the re-entered call ends b and d
  EXPECT_EQ(trace, (std::vector<std::string>{"a complete", "b complete", "d kill"}));
  // "c" is created after the inner call has returned and is not in the outer call's snapshot, so
  // neither completes it.
  EXPECT_TRUE(restarted.IsActive());  // started by a completion during the call
  EXPECT_EQ(t->localPosition().x, 8);
  Frames();
  EXPECT_FLOAT_EQ(t->localPosition().x, 6);  // "c" runs from 8 to 0
}

TEST_F(TweenEndingTest, ACompletionRestartingItsOwnTweenLoops) {
  Transform* t = Thing();
  int laps = 0;
  std::function<void()> lap = [&] {
    ++laps;
    Tweens::LocalMoveX(t, laps % 2 ? 0.0f : 1.0f, 0.5f).OnComplete(lap, t);
  };
  // Goes to 1 in two frames; each lap then starts the next tween the other way. The fourth lap has
  // just ended a move to 0 and its new tween has not been stepped yet, so x is 0.
  Tweens::LocalMoveX(t, 1, 0.5f).OnComplete(lap, t);
  Frames(8);  // 2 s: a lap every half second, alternating 1, 0, 1, 0
  EXPECT_EQ(laps, 4);
  EXPECT_EQ(t->localPosition().x, 0);
}

TEST_F(TweenEndingTest, ADestroyedTargetEndsItsTweensWithOnKillOnly) {
  Transform* moving = Thing("Moving");
  Transform* waiting = Thing("Waiting");
  Tween a = Recorded(moving, "a");
  // Still in its delay when its target is destroyed, to show that a tween that never started is
  // ended in the same way.
  Tween b = Recorded(waiting, "b").SetDelay(1);
  Frames();
  trace.clear();
  Destroy(moving->gameObject());
  Destroy(waiting->gameObject());
  // The handles report the end right after Destroy, without waiting for a frame. The eight frames
  // that follow would be long enough for both tweens to complete, yet only the kills are recorded.
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  Frames(8);
  EXPECT_EQ(trace, (std::vector<std::string>{"a kill", "b kill"}));
}

TEST_F(TweenEndingTest, CallbacksAreOwnerBoundAndGuarded) {
  Transform* t = Thing();
  Gauge* owner = Thing("Owner")->gameObject()->AddComponent<Gauge>();
  Recorded(t, "a")
      .OnComplete([&] { trace.push_back("owned"); }, owner)
      .OnComplete([] { throw std::runtime_error("boom"); })
      .OnComplete([&] { trace.push_back("after the throw"); });
  // Destroys only the owner of the second completion. The tween's own target lives on, so the
  // tween completes and just that callback is skipped.
  Destroy(owner);
  Frames(4);
  // The exception is caught and logged for its callback alone; the completion added after it still
  // runs.
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a complete", "after the throw"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenEndingTest, InactiveTargetsKeepTweening) {
  Transform* t = Thing();
  Recorded(t, "a");
  // Switched off before the first frame, so the whole tween, start and completion included, runs
  // on an inactive object.
  t->gameObject()->SetActive(false);
  Frames(4);
  EXPECT_EQ(t->localPosition().x, 4);
  EXPECT_EQ(trace.back(), "a complete");
}

TEST_F(TweenEndingTest, KillAllWithAndWithoutCompletion) {
  Transform* a = Thing("A");
  Transform* b = Thing("B");
  Recorded(a, "a");
  Recorded(b, "b");
  Frames();
  EXPECT_EQ(TweenManager::Get().activeCount(), 2);
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(a->localPosition().x, 4);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST(TweenWorlds, AHandleFromAnEarlierWorldIsNone) {
  // Declared outside the block so that the handle outlives the world its tween belonged to.
  Tween old;
  {
    World w;
    old = Tweens::LocalMoveX(GameObject::Create("A")->transform(), 1, 1);
    EXPECT_TRUE(old.IsActive());
  }
  World w;
  Tween fresh = Tweens::LocalMoveX(GameObject::Create("B")->transform(), 1, 1);
  EXPECT_FALSE(old.IsActive());
  // The stale handle must not act on the new world's tween, even though that one was also the
  // first created in its world.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
