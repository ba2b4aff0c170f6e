// Objects that remove themselves after a time of game time.
#include "foundation/scene_components/timed_destroy.h"

#include <gtest/gtest.h>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::DestroyByTime;
using game::TimedDestroy;

class TimedDestroyTest : public test_support::WorldTest {
 protected:
  // Real seconds (in frames of kStep) until `go` is gone; -1 when it outlives `limit`.
  double LifeOf(GameObject* go, double limit = 20) {
    Ref<GameObject> handle = go;
    double t = 0;
    while (handle && t < limit) {
      StepFrames(1, kStep);
      t += kStep;
    }
    return handle ? -1 : t;
  }
  static constexpr double kStep = 0.125;  // exact in binary: due times compare without rounding
};

TEST_F(TimedDestroyTest, DestroyByTimeCountsFromItsFirstFrame) {
  struct Case {
    const char* what;
    float time;       // < 0: left at the default
    float laterTime;  // < 0: not changed after the first frame
    double life;      // first frame + time
  } cases[] = {
      {"default 1.5 s", -1, -1, 0.125 + 1.5},
      {"10 s, set right after adding", 10, -1, 0.125 + 10},
      {"a change after the first frame is not seen", 2, 8, 0.125 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Make("Spark");
    auto* d = go->AddComponent<DestroyByTime>();
    if (c.time >= 0) d->time = c.time;
    StepFrames(1, kStep);
    if (c.laterTime >= 0) d->time = c.laterTime;
    EXPECT_DOUBLE_EQ(kStep + LifeOf(go), c.life);
  }
}

TEST_F(TimedDestroyTest, DestroyByTimeCanBeAskedByName) {
  GameObject* go = Make("Spark");
  go->AddComponent<DestroyByTime>();
  go->SendMessage("DestorySelf");
  EXPECT_FALSE(go->alive());
}

TEST_F(TimedDestroyTest, TimedDestroyWaitsThreeSecondsOfGameTime) {
  SetTimeScale(0.5);
  GameObject* go = Make("Mark");
  go->AddComponent<TimedDestroy>();
  // Its first frame starts the count; 3 s of game time are 6 s of real time at half speed.
  EXPECT_DOUBLE_EQ(LifeOf(go), kStep + 6);
}

}  // namespace
