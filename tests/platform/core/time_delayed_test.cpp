// Clocks, the run-wide delayed calls and the random source.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Checks when delayed calls run, against game time and against the steps of a frame, along with
// the clocks and the random source. Tests schedule closures on the world's DelayedCalls, step
// frames, and compare the order in which the closures noted themselves. The Scheduler component
// lets a closure be scheduled from a chosen place in the frame, such as Start, LateUpdate or a
// routine step. Closures capture test locals by reference, so they must run or be dropped while
// those locals live.
class TimeAndCalls : public test_support::WorldTest {
 protected:
  DelayedCalls& calls() { return world().delayedCalls(); }
  std::vector<std::string> order;
};

TEST_F(TimeAndCalls, TheClockStillAdvancesAtTimeScale0001) {
  SetTimeScale(0.0001);
  Advance(60);  // a float clock would have stopped gaining 1.6e-6 s per frame long before
  // 60 s of real time at scale 0.0001 is 0.006 s of game time, while the unscaled clock below
  // shows the full 60.
  EXPECT_NEAR(world().clock().time(), 0.006, 1e-6);
  EXPECT_GT(Time::timeAsDouble(), 0.0059);
  EXPECT_NEAR(Time::unscaledTime(), 60, 1e-3);
  EXPECT_EQ(Time::frameCount(), 3600);
}

TEST_F(TimeAndCalls, ZeroDelayRunsNextFrameAndDueCallsRunByDueThenOrder) {
  calls().Run(0, [&] { order.push_back("zero"); });
  calls().Run(0.05, [&] { order.push_back("late"); });
  calls().Run(0.03, [&] { order.push_back("early"); });
  calls().Run(0.03, [&] { order.push_back("early2"); });
  EXPECT_TRUE(order.empty());
  StepFrames(1);
  // One frame is about 0.0167 s, so the calls due at 0.03 and 0.05 are still waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"zero"}));
  StepFrames(3);  // t = 0.0667: the three others, by due time then scheduling
  EXPECT_EQ(order, (std::vector<std::string>{"zero", "early", "early2", "late"}));
}

// Schedules from each place in the frame it is asked to.
class Scheduler : public Behaviour {
  COMPONENT(Scheduler, Behaviour)
 public:
  std::function<void()> atStart, atUpdate, atLateUpdate, atNamed;
  void Named() { Once(atNamed); }
  // Takes the function by value, so the routine owns it across the wait. The wait moves the call
  // out of StartRoutine and into the routine step of a frame.
  Routine AfterAFrame(std::function<void()> fn) {
    co_await NextFrame();
    fn();
  }

 protected:
  void Start() override { Once(atStart); }
  void Update() override { Once(atUpdate); }
  void LateUpdate() override { Once(atLateUpdate); }

 private:
  // Empties the slot before calling, so a hook that comes round every frame fires its function
  // once.
  static void Once(std::function<void()>& fn) {
    if (auto f = std::exchange(fn, nullptr)) f();
  }
};
// Invoke finds the method by its registered name, so the "named call" row depends on this entry.
REGISTER_COMPONENT(Scheduler, METHOD(Named))

// Delay 0 runs in the delayed-call step of the frame that scheduled it when scheduled before that
// step, else in the next frame; `NextFrame` always in the next frame; never inside the caller.
TEST_F(TimeAndCalls, WhereADelayZeroCallRunsDependsOnWhereItWasScheduled) {
  using Place = std::function<void(TimeAndCalls&, Scheduler*, std::function<void()>)>;
  const struct {
    const char* from;
    Place arrange;
    bool nextFrame;  // else zero delay
    int lag;         // frames from scheduling to running
  } rows[] = {
      {"Start", [](auto&, Scheduler* s, auto f) { s->atStart = f; }, false, 0},
      {"Update", [](auto&, Scheduler* s, auto f) { s->atUpdate = f; }, false, 0},
      {"a routine step", [](auto&, Scheduler* s, auto f) { s->StartRoutine(s->AfterAFrame(f)); },
       false, 0},
      {"a named call",
       [](auto&, Scheduler* s, auto f) {
         s->atNamed = f;
         // The named call itself runs next frame; lag 0 then means that named calls come before
         // the delayed-call step of that frame.
         s->Invoke("Named", 0);
       },
       false, 0},
      {"a due delayed call", [this](auto&, Scheduler*, auto f) { calls().Run(0, f); }, false, 1},
      {"LateUpdate", [](auto&, Scheduler* s, auto f) { s->atLateUpdate = f; }, false, 1},
      {"Update, as NextFrame", [](auto&, Scheduler* s, auto f) { s->atUpdate = f; }, true, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.from) + (row.nextFrame ? "" : ", delay 0"));
    // -1 stands for "has not happened", which the checks below rely on.
    std::int64_t scheduledAt = -1, ranAt = -1;
    auto* s = Make("Scheduler")->AddComponent<Scheduler>();
    const bool nextFrame = row.nextFrame;
    row.arrange(*this, s, [&, nextFrame] {
      scheduledAt = Time::frameCount();
      auto run = [&] { ranAt = Time::frameCount(); };
      if (nextFrame)
        calls().NextFrame(run);
      else
        calls().Run(0, run);
      EXPECT_EQ(ranAt, -1) << "ran inside the caller";
    });
    // Must stay inside the loop body, since the closures refer to this round's locals. Three
    // frames leave room for the hook to fire and for a call that lags one frame.
    StepFrames(3);
    // Stops here if the hook did not fire; the lag would otherwise be worked out from -1.
    ASSERT_GE(scheduledAt, 0);
    EXPECT_EQ(ranAt - scheduledAt, row.lag);
    Destroy(s->gameObject());
  }
}

// "b" is due at once but scheduled during the pass, so it waits for the next frame. Without that
// rule, a call that reschedules itself with delay 0 would keep one pass going forever.
TEST_F(TimeAndCalls, CallsScheduledByADueCallWaitForALaterPass) {
  calls().NextFrame([&] {
    order.push_back("a");
    calls().Run(0, [&] { order.push_back("b"); });
  });
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

// Six calls are due together. One falls to its tag, one to its token and one to its destroyed
// owner; the throwing one is logged, and the pass goes on to "after error".
TEST_F(TimeAndCalls, KillByTagCancelOwnerAndErrors) {
  auto* owner = Make("Owner");
  calls().Run(0, [&] { order.push_back("tagged"); }, {"ui"});
  calls().Run(0, [&] { order.push_back("other"); }, {"level"});
  auto token = calls().Run(0, [&] { order.push_back("cancelled"); });
  calls().Run(
      0, [&] { order.push_back("owned"); }, {}, Ref<Object>(owner));
  calls().Run(0, [] { throw std::runtime_error("bad call"); });
  calls().Run(0, [&] { order.push_back("after error"); });
  // A tag that no call carries is ignored and does not keep "ui" from being killed.
  calls().Kill({"ui", "unknown"});
  EXPECT_TRUE(calls().Cancel(token));
  // The token is spent after the first cancel, so a second one reports false.
  EXPECT_FALSE(calls().Cancel(token));
  Destroy(owner);
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"other", "after error"}));
  EXPECT_TRUE(log.Contains("bad call"));
}

// "second" is already due in the same pass, so KillAll has to reach calls the pass has yet to run,
// while the call that invoked it is still running.
TEST_F(TimeAndCalls, KillAllFromInsideAPassStopsTheRestOfIt) {
  calls().Run(0, [&] {
    order.push_back("first");
    calls().KillAll();
  });
  calls().Run(0, [&] { order.push_back("second"); });
  StepFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

// At scale 0.5 a delay of 1 takes 2 real seconds: 1.9 s gives 0.95 of game time, and 0.15 s more
// brings it to 1.025.
TEST_F(TimeAndCalls, DelayedCallsFollowTheTimeScale) {
  SetTimeScale(0.5);
  calls().Run(1, [&] { order.push_back("due"); });
  Advance(1.9);
  EXPECT_TRUE(order.empty());
  Advance(0.15);
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(TimeAndCalls, RandomRangesAndSeeding) {
  // An empty or reversed integer range gives back its first bound. Otherwise the upper bound is
  // excluded for integers, while the float check allows it.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(0, 3);
    EXPECT_TRUE(v >= 0 && v < 3);
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
  }
  // The same seed must repeat the same draw; the wide range makes a match by chance unlikely.
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
