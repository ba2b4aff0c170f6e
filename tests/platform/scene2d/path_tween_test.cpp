// The waypoint path tween: even speed along the legs, restarts from where the object stands,
// one completion per finished move, and kills that raise none.
#include "platform/scene2d/path_tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::ExpectNear;

using test_support::kFrame128;

TEST(PathTweenPoint, TheProgressIsSharedOutByLegLength) {
  const std::vector<Vector3> corners = {{3, 0, 0}, {3, 1, 0}};  // legs of 3 and 1
  struct Case {
    float progress;
    Vector3 at;
  } cases[] = {
      {0, {0, 0, 0}}, {0.5f, {2, 0, 0}}, {0.75f, {3, 0, 0}}, {0.875f, {3, 0.5f, 0}},
      {1, {3, 1, 0}}, {-1, {0, 0, 0}},   {2, {3, 1, 0}},
  };
  for (const Case& c : cases) ExpectNear(PathTween::PointAt({}, corners, c.progress), c.at);
  // No length (or no waypoints): the last point.
  ExpectNear(PathTween::PointAt({1, 1, 0}, {{1, 1, 0}}, 0.3f), Vector3{1, 1, 0});
  ExpectNear(PathTween::PointAt({1, 1, 0}, {}, 0.3f), Vector3{1, 1, 0});
}

class PathTweenTest : public test_support::WorldTest {
 protected:
  // Two legs of 4 units in 2 s with a linear ease make 4 units a second, which the positions below
  // are worked out from. The tests start the move themselves with Restart.
  void SetUp() override {
    path = Build([&] { return Make("Mover"); })->AddComponent<PathTween>();
    path->waypoints = {{4, 0, 0}, {4, 4, 0}};
    path->duration = 2;
    path->ease = Ease::Linear;
    path->onComplete.AddListener([this] { ++completions; });
  }
  Transform* mover() const { return path->transform(); }

  PathTween* path = nullptr;
  int completions = 0;
};

// One second reaches the corner and half a second more the middle of the second leg. The last step
// runs past the 2 s end, to show that the object stays there and completion is raised once.
TEST_F(PathTweenTest, ItRunsThroughTheWaypointsAndCompletesOnce) {
  path->Restart();
  Advance(1, kFrame128);
  ExpectNear(mover()->position(), Vector3{4, 0, 0});
  Advance(0.5, kFrame128);
  ExpectNear(mover()->position(), Vector3{4, 2, 0});
  Advance(1, kFrame128);
  ExpectNear(mover()->position(), Vector3{4, 4, 0});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(path->tween().IsActive());
}

TEST_F(PathTweenTest, ARestartStartsFromWhereTheObjectStandsAndKillsTheRunningMove) {
  path->Restart();
  Advance(0.5, kFrame128);  // at (2, 0)
  mover()->SetPosition({0, 4, 0});
  path->Restart();  // now (0, 4) -> (4, 0) -> (4, 4): legs of 5.66 and 4
  // Long enough for both moves to end: had the first one survived, it would have finished after
  // 1.5 s and made the count 2.
  Advance(2.5, kFrame128);
  ExpectNear(mover()->position(), Vector3{4, 4, 0});
  EXPECT_EQ(completions, 1);  // the killed move raised nothing
}

TEST_F(PathTweenTest, KilledByItsTransformItStopsWithoutCompletion) {
  path->Restart();
  Advance(0.5, kFrame128);
  // The move is found by the transform it drives, so the caller needs no handle to the tween.
  Tweens::Kill(mover());
  const Vector3 stopped = mover()->position();
  Advance(2, kFrame128);
  ExpectNear(mover()->position(), stopped);
  EXPECT_EQ(completions, 0);
}

TEST_F(PathTweenTest, RemovedWhileMovingItStopsTheMove) {
  path->Restart();
  Advance(0.5, kFrame128);
  // Fetched before the component is destroyed, because mover() goes through path, which must not
  // be used afterwards.
  GameObject* go = path->gameObject();
  DestroyImmediate(path);
  const Vector3 stopped = go->transform()->position();
  Advance(1, kFrame128);
  ExpectNear(go->transform()->position(), stopped);
  EXPECT_EQ(completions, 0);
}

}  // namespace
