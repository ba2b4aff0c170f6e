// Step routines: waits on both clocks, stopping rules, nesting, errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Runs small coroutines on a live test world and checks what they leave in a string trace. A
// Runner component holds the routines, which note the points they reach. The fixture puts a fresh
// Runner on object "R", and a test passes a routine to StartRoutine, moves the world on with
// StepFrames or Advance, then compares the trace. The first step already runs inside StartRoutine,
// so expected traces start before a frame has passed. Holder does the same for waits whose
// predicates own data, reporting through its fields instead.
class Runner : public Behaviour {
  COMPONENT(Runner, Behaviour)
 public:
  std::vector<std::string> trace;
  bool flag = false;

  // Ticks(2) notes tick0 when started, tick1 one frame later and "done" the frame after that, so n
  // ticks take n frames to finish.
  Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("tick" + std::to_string(i));
      co_await NextFrame();
    }
    trace.push_back("done");
  }
  Routine RealWait(double s) {
    co_await WaitForRealSeconds(s);
    trace.push_back("real");
  }
  Routine GameWait(double s) {
    co_await WaitForSeconds(s);
    trace.push_back("game");
  }
  Routine Inner() {
    co_await NextFrame();
    trace.push_back("inner");
  }
  // Inner's end resumes this routine within the same frame, so "inner" and "outer end" appear in
  // one step.
  Routine Outer() {
    trace.push_back("outer start");
    co_await Inner();
    trace.push_back("outer end");
  }
  Routine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    trace.push_back("flag");
  }
  // Throws after a wait, so the error arises in a resumed step and not inside StartRoutine.
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("获取数据Error");
  }
  Routine ThrowsInside() {
    co_await Throws();
    trace.push_back("unreachable");
  }
  // The frame number in the text lets the test tell a resume in the same frame from one a frame
  // late.
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    trace.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
  Routine DeactivatesItself() {
    co_await NextFrame();
    gameObject()->SetActive(false);
    trace.push_back("after deactivate");  // runs on to this wait, then the routine is gone
    co_await NextFrame();
    trace.push_back("unreachable");
  }
};
REGISTER_COMPONENT(Runner)

// Waits whose predicates own what they capture: a shared pointer and a heap-held string.
class Holder : public Behaviour {
  COMPONENT(Holder, Behaviour)
 public:
  bool ready = false;
  std::string seen;
  // Stays -1 until the wait has ended, so the test can tell "not resumed yet" from a real count.
  long countAfterWait = -1;
  int resumes = 0;

  Routine Hold(std::shared_ptr<int> token, std::string name) {
    // A named wait outlives its co_await. The count below is therefore read while `loaded` still
    // exists, and would be 3 if the predicate stayed in it.
    auto loaded = WaitUntil([this, token, name] {
      seen = name;
      return ready && *token == 7;
    });
    co_await loaded;
    countAfterWait = token.use_count();
    co_await NextFrame();
  }
  Routine AwaitsTwice() {
    // The predicate reads its captured string on each check while not ready, so a string released
    // too early would be touched.
    auto once = WaitWhile([this, name = std::string(40, 'w')] { return !ready && !name.empty(); });
    co_await once;
    ++resumes;
    co_await once;
    ++resumes;
  }
};
REGISTER_COMPONENT(Holder)

class Routines : public test_support::WorldTest {
 protected:
  Runner* r = nullptr;
  void SetUp() override { r = Make("R")->AddComponent<Runner>(); }
};

TEST_F(Routines, FirstStepRunsInsideStartThenOneStepPerFrame) {
  RoutineHandle h = r->StartRoutine(r->Ticks(2));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick0"}));
  EXPECT_TRUE(h.running());
  StepFrames(1);
  EXPECT_EQ(r->trace.back(), "tick1");
  StepFrames(1);
  EXPECT_EQ(r->trace.back(), "done");
  EXPECT_FALSE(h.running());
}

TEST_F(Routines, RealTimeWaitsRunWhileTheTimeScaleIsZeroGameWaitsDoNot) {
  SetTimeScale(0);
  r->StartRoutine(r->RealWait(0.5));
  r->StartRoutine(r->GameWait(0.5));
  Advance(1.0);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"real"}));
  SetTimeScale(1);
  Advance(0.6);
  EXPECT_EQ(r->trace.back(), "game");
}

TEST_F(Routines, NestedRoutinesAndConditions) {
  r->StartRoutine(r->Outer());
  r->StartRoutine(r->UntilFlag());
  StepFrames(1);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"outer start", "inner", "outer end"}));
  StepFrames(3);
  r->flag = true;
  StepFrames(1);
  EXPECT_EQ(r->trace.back(), "flag");
}

// The error passes from the inner routine through the awaiting one, which ends before its trace
// line; the log must keep the non-ASCII text intact.
TEST_F(Routines, AnExceptionEndsTheRoutineWithALogLine) {
  RoutineHandle h = r->StartRoutine(r->ThrowsInside());
  StepFrames(2);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.Contains("获取数据Error"));
  EXPECT_TRUE(r->trace.empty());
}

TEST_F(Routines, DeactivationAndDestroyStopThemDisablingDoesNot) {
  r->StartRoutine(r->Ticks(100));
  r->SetEnabled(false);
  StepFrames(2);
  // tick0 from the start plus one tick for each of the two frames spent disabled.
  EXPECT_EQ(r->trace.size(), 3u);
  r->gameObject()->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(r->trace.size(), 3u);
  r->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(r->trace.size(), 3u);  // stopped for good
  r->StartRoutine(r->DeactivatesItself());
  StepFrames(3);
  EXPECT_EQ(r->trace.back(), "after deactivate");
  EXPECT_FALSE(r->StartRoutine(r->Ticks(1)).running());  // refused on an inactive object
  EXPECT_TRUE(log.Contains("is inactive"));
}

// The second start runs its own first step, hence two tick0, but just one tick1 follows because
// the first "Anim" was stopped.
TEST_F(Routines, NamedStartReplacesAndStopByName) {
  r->StartRoutine("Anim", r->Ticks(100));
  r->StartRoutine("Anim", r->Ticks(100));
  StepFrames(1);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick0", "tick0", "tick1"}));
  r->StopRoutine("Anim");
  StepFrames(1);
  EXPECT_EQ(r->trace.size(), 3u);
}

// The routine starts between frames 1 and 2. A resume one frame late would leave the trace empty
// here.
TEST_F(Routines, EndOfFrameWaitsResumeInTheSameFrame) {
  StepFrames(1);
  r->StartRoutine(r->EndOfFrame());
  StepFrames(1);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"end of frame 2"}));
}

}  // namespace

// The predicate lives in the routine: moved in once, read every frame, and released (with the
// shared pointer and the string it holds) when the wait ends, not at the next wait or later.
TEST_F(Routines, APredicateOwningASharedPointerAndAStringIsReleasedOnceWhenTheWaitEnds) {
  auto* holder = Make("H")->AddComponent<Holder>();
  auto token = std::make_shared<int>(7);
  const std::string name(64, 'n');  // on the heap: a double release shows under ASan
  holder->StartRoutine(holder->Hold(token, name));
  StepFrames(3);
  EXPECT_EQ(holder->seen, name);
  EXPECT_EQ(holder->countAfterWait, -1);
  holder->ready = true;
  StepFrames(1);
  // Ours and the routine's parameter: no copy of the predicate is left anywhere.
  EXPECT_EQ(holder->countAfterWait, 2);
  StepFrames(2);
  // The routine has finished by now and its parameter is gone with it, leaving the test's own
  // pointer.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(Routines, ANamedWaitAwaitedTwiceGoesOnAtOnceWithAnErrorLine) {
  auto* holder = Make("H")->AddComponent<Holder>();
  holder->StartRoutine(holder->AwaitsTwice());
  // Set after the start, so the first await really suspends; one frame then has to carry the
  // routine through both awaits.
  holder->ready = true;
  StepFrames(1);
  EXPECT_EQ(holder->resumes, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "awaited a second time"));
}
