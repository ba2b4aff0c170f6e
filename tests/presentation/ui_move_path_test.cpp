/*
 * Drives a UIMovePath with a stepped test clock and checks where its mover stands, how the total
 * time is spread over the legs and how often the end is reported. MakePath builds a root with the
 * mover and its waypoints as siblings and counts finEvent raises in `ends`; a test then starts the
 * path, advances frames and reads the mover's position. Several routes cover 7 units in 7 s, so
 * there seconds can be read as units travelled.
 */
#include "presentation/tweens/ui_move_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::SameAngle;

using test_support::kFrame64;

class UIMovePathTest : public test_support::WorldTest {
 protected:
  struct Setup {
    std::vector<Vector3> points = {};
    std::vector<float> times = {};
    bool uniform = true;
    bool endWithStart = false;
    bool moveToStart = false;
    int loopRound = 0;
    Vector3 moverAt = {};
  };

  UIMovePath* MakePath(const Setup& s) {
    return Build([&] {
      GameObject* root = Make("Root");
      GameObject* mover = Make("Mover", root);
      mover->transform()->SetPosition(s.moverAt);
      auto* path = mover->AddComponent<UIMovePath>();
      for (std::size_t i = 0; i < s.points.size(); ++i) {
        GameObject* p = Make("P" + std::to_string(i), root);
        p->transform()->SetPosition(s.points[i]);
        path->posArray.emplace_back(p->transform());
      }
      path->timeArray = s.times;
      path->UniformSpeed = s.uniform;
      path->isEndWithStartPos = s.endWithStart;
      path->isMoveToStartPos = s.moveToStart;
      path->loopRound = s.loopRound;
      path->finEvent.AddListener([this] { ++ends; });
      return path;
    });
  }
  Vector3 At(UIMovePath* path) { return path->transform()->position(); }
  void Run(double seconds) { Advance(seconds, kFrame64); }

  int ends = 0;
  test_support::Trace trace;  // outlives the world: probes write to it until it ends
};

// A right-angled route with sides 3 and 4 and a closing side of 5. Spread evenly over 7 s it gives
// one unit per second: 3 s along x, then 4 s along y.
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};

TEST_F(UIMovePathTest, LegDurations) {
  struct Case {
    std::string name;
    Setup setup;
    std::vector<float> legs;  // after Init, or after Move with isMoveToStartPos
  };
  // With the uniform spread a leg gets total time x its length / whole length. Closing the loop
  // makes the whole 12, so the first side gets 7 x 3 / 12 = 1.75 s; a start one unit away makes it
  // 8, so the approach gets 7 x 1 / 8 = 0.875 s.
  const std::vector<Case> cases = {
      {"uniform: the first leg takes nothing, the rest share by length",
       {.points = kTriangle, .times = {7}},
       {0, 3, 4}},
      {"closing the loop adds a leg back of length 5",
       {.points = kTriangle, .times = {7}, .endWithStart = true},
       {0, 1.75f, 7.0f * 4 / 12, 7.0f * 5 / 12}},
      {"from where the mover stands, one unit left of the start",
       {.points = kTriangle, .times = {7}, .moveToStart = true, .moverAt = {-1, 0, 0}},
       {0.875f, 2.625f, 3.5f}},
      {"without the uniform spread the durations stay",
       {.points = kTriangle, .times = {1, 2, 3}, .uniform = false},
       {1, 2, 3}},
      {"one waypoint: no length, no time, no NaN", {.points = {{2, 2, 0}}, .times = {5}}, {0}},
      {"coincident points", {.points = {{1, 1, 0}, {1, 1, 0}}, .times = {5}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIMovePath* path = MakePath(c.setup);
    if (c.setup.moveToStart) path->Move();
    ASSERT_EQ(path->timeArray.size(), c.legs.size());
    for (std::size_t i = 0; i < c.legs.size(); ++i)
      EXPECT_NEAR(path->timeArray[i], c.legs[i], 1e-4f) << i;
    EXPECT_EQ(path->TotalTime(), std::accumulate(c.legs.begin(), c.legs.end(), 0.0f));
    Destroy(path->transform()->root()->gameObject());
  }
}

TEST_F(UIMovePathTest, TheMoverWalksTheLegsLinearlyAndEndsOnce) {
  UIMovePath* path = MakePath({.points = kTriangle, .times = {7}});
  GameObject* listener = Build([&] {
    GameObject* go = Make("Listener");
    go->AddComponent<test_support::Probe>()->trace = &trace;
    return go;
  });
  path->finMsg = MyMessage(listener, "Ping", "", {});
  // Off the route, so that standing at the origin one frame later proves that the 0 s leg places
  // the mover at the first waypoint.
  path->transform()->SetPosition({9, 9, 0});
  path->Move();
  StepFrames(1, kFrame64);  // the 0 s leg to the start
  ExpectNear(At(path), {0, 0, 0});
  Run(1.5);
  ExpectNear(At(path), {1.5f, 0, 0}, 0.05f);
  // 5 s in all: 3 s use up the first side, the other 2 s go 2 units up the second.
  Run(3.5);
  ExpectNear(At(path), {3, 2, 0}, 0.1f);
  EXPECT_EQ(ends, 0);
  Run(2.2);
  ExpectNear(At(path), {3, 4, 0});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Listener.Ping"), 1);
  EXPECT_EQ(path->GetFirstPos(), (Vector3{0, 0, 0}));
}

TEST_F(UIMovePathTest, AnEmptyListEndsAtOnce) {
  UIMovePath* path = MakePath({.times = {3}});
  path->Move();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(path->GetFirstPos(), Vector3::zero());
  path->LoopMoveTest();  // endless laps of nothing end too
  EXPECT_EQ(ends, 2);
}

TEST_F(UIMovePathTest, LapsEndAfterLoopRoundPlusOneOrNever) {
  for (int rounds : {0, 2, -1}) {
    SCOPED_TRACE(rounds);
    ends = 0;
    UIMovePath* path = MakePath({.points = kTriangle, .times = {7}, .loopRound = rounds});
    path->Move();
    // loopRound counts the repeats after the first lap: 2 gives 3 laps and an end at 21 s, checked
    // at 20.5 s and 21.5 s. For -1 six laps are a sample, with no end expected.
    const int laps = rounds < 0 ? 6 : rounds + 1;
    Run(7.0 * laps - 0.5);
    EXPECT_EQ(ends, 0);
    Run(1);
    EXPECT_EQ(ends, rounds < 0 ? 0 : 1);
    if (rounds >= 0) {
      EXPECT_EQ(path->roundIndex, rounds);
    }
    Run(10);
    EXPECT_EQ(ends, rounds < 0 ? 0 : 1);
    Destroy(path->transform()->root()->gameObject());
  }
}

TEST_F(UIMovePathTest, AZeroLengthEndlessPathMovesOneLegPerFrameWithoutPilingUp) {
  UIMovePath* path = MakePath({.points = {{2, 2, 0}}, .times = {5}, .loopRound = -1});
  path->Move();
  // The legs here last no time, so a finished leg leads straight to the next one. Checking after
  // every frame shows that at most one tween is alive, however many laps have passed.
  for (int i = 0; i < 200; ++i) {
    StepFrames(1, kFrame64);
    ASSERT_LE(TweenManager::Get().activeCount(), 1);
  }
  ExpectNear(At(path), {2, 2, 0});
  EXPECT_TRUE(At(path).IsFinite());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(path->index, 1);
}

TEST_F(UIMovePathTest, AMissingDurationCountsAsNoTimeWithOneErrorLine) {
  UIMovePath* path =
      MakePath({.points = kTriangle, .times = {0, 1}, .uniform = false, .loopRound = 1});
  path->Move();
  Run(2.1);  // two laps of 0 + 1 + 0 s
  ExpectNear(At(path), {3, 4, 0});
  EXPECT_EQ(ends, 1);
  int errors = 0;
  // Both laps meet the missing third duration, so a count of 1 shows that the error is logged once
  // for the path and not once per lap.
  for (const LogRecord& r : log.Records()) errors += r.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains("no duration for waypoint 2"));
}

TEST_F(UIMovePathTest, AutoLoopRestartsThePathEachTimeItEnds) {
  UIMovePath* path = MakePath({.points = kTriangle, .times = {7}});
  // Move is never called here, so the runs, the first included, start from the added component.
  // 21.5 s hold three ends of 7 s each and the beginning of a fourth run.
  Build([&] { return path->gameObject()->AddComponent<UIMovePathAutoLoop>(); });
  Run(7.0 * 3 + 0.5);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(path->finMsg.MessageName, "Restart");
  EXPECT_TRUE(Tweens::IsTweening(path->transform()));
}

TEST_F(UIMovePathTest, AutoStartWaitsItsDelay) {
  UIMovePath* path = MakePath({.points = {{5, 0, 0}, {6, 0, 0}}, .times = {1}});
  path->autoStart = true;
  path->autoStartDelayTime = 0.5f;
  Run(0.4);
  ExpectNear(At(path), {0, 0, 0});
  // 0.6 s is 0.1 s past the delay: the 0 s leg has put the mover at x = 5, and the 1 s leg has
  // taken it about 0.1 further at most.
  Run(0.2);
  ExpectNear(At(path), {5, 0, 0}, 0.1f);
}

TEST_F(UIMovePathTest, ChangeTranParentHangsTheMoverUnderEachWaypoint) {
  UIMovePath* path = MakePath({.points = kTriangle, .times = {7}});
  path->changeTranParent = true;
  path->Move();
  // Half a second into the second side the parent is already P2, so the change comes when a leg
  // starts and not on arrival.
  Run(3.5);
  EXPECT_EQ(path->transform()->parent()->gameObject()->name(), "P2");
  Run(4);
  EXPECT_EQ(path->transform()->parent()->gameObject()->name(), "P2");
  ExpectNear(path->transform()->localPosition(), {0, 0, 0});
  ExpectNear(At(path), {3, 4, 0});
}

TEST_F(UIMovePathTest, ChangeLookAtTurnsOnceWhenTheWayTurnsLeftAndBackAtTheEnd) {
  UIMovePath* path =
      MakePath({.points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 0, 0}}, .times = {7}});
  // Lengths 0, 2, 2 and 3 over 7 s are one unit per second, so the way turns left at 4 s. The
  // checks fall at 3.9 s, 4.3 s and 7.3 s, and at 7.6 s for the turn back.
  path->changeLookAt = true;
  path->Move();
  Run(4 * 7.0 / 7 - 0.1);  // through the two legs to the right (2 + 2 of the 7 units)
  EXPECT_TRUE(path->isLookAtRight);
  EXPECT_TRUE(SameAngle(path->transform()->localEulerAngles().y, 0));
  Run(0.4);  // into the leg to the left
  EXPECT_FALSE(path->isLookAtRight);
  EXPECT_TRUE(SameAngle(path->transform()->localEulerAngles().y, 180));
  Run(3);
  EXPECT_EQ(ends, 1);
  Run(0.3);
  EXPECT_TRUE(path->isLookAtRight);
  EXPECT_TRUE(SameAngle(path->transform()->localEulerAngles().y, 0));
}

TEST_F(UIMovePathTest, StopLeavesTheMoverWhereItIs) {
  UIMovePath* path = MakePath({.points = kTriangle, .times = {7}});
  path->Move();
  Run(1.5);
  path->Stop();
  const Vector3 at = At(path);
  Run(10);
  EXPECT_EQ(At(path), at);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace game
