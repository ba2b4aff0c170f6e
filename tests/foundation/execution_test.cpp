// Delayed, throttled and repeated execution on game time.
#include "foundation/services/execution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::Action;
using game::LimitExec;
using game::LimitOnceExec;
using game::LoopExec;
using game::MySuperInvoke;

// Frames of an exact binary length, so due times compare without rounding surprises.
constexpr double kStep = 0.125;

// Both methods raise the same counter, so `runs` shows how many calls arrived but not which method
// took them. A test that must tell them apart removes one and counts the other.
class Owner : public Behaviour {
  COMPONENT(Owner, Behaviour)
 public:
  int runs = 0;
  void Tick() { ++runs; }
  void Tock() { ++runs; }
};
REGISTER_COMPONENT(Owner)

class Execution : public test_support::WorldTest {
 protected:
  // Kept in double and read from game time, so it stands still at time scale 0 and moves at half
  // speed at 0.5.
  double Now() const { return Time::timeAsDouble(); }
  Owner* MakeOwner(const std::string& name = "Owner") { return Make(name)->AddComponent<Owner>(); }
  // Filled by lambdas that hold the fixture by reference. The order of the entries is the order in
  // which the calls ran.
  std::vector<std::string> calls;
};

// ---------------------------------------------------------------------------------- MySuperInvoke

TEST_F(Execution, RunInBothOrdersAndTaggedCountsScaledGameTime) {
  // At half speed each 0.125 s frame adds 0.0625 s of game time, so a delay of 1 s needs 16 frames
  // instead of 8.
  SetTimeScale(0.5);
  MySuperInvoke::Run(1.0f, [&] { calls.push_back("delay first"); });
  MySuperInvoke::Run([&] { calls.push_back("action first"); }, 1.0f);
  MySuperInvoke::Run(1.0f, "tag", [&] { calls.push_back("tagged"); });
  StepFrames(15, kStep);  // 1.875 s real = 0.9375 s game
  EXPECT_TRUE(calls.empty());
  StepFrames(1, kStep);
  // All three fall due in the same frame and run in the order they were scheduled, whichever
  // overload was used.
  EXPECT_EQ(calls, (std::vector<std::string>{"delay first", "action first", "tagged"}));
}

// Runs what it is given in its next Update.
class UpdateHook : public Behaviour {
  COMPONENT(UpdateHook, Behaviour)
 public:
  std::function<void()> fn;

 protected:
  void Update() override {
    // The function is taken out of `fn` before it is called, so it runs once, and a new function
    // set from inside the call would be kept for the next Update.
    if (auto f = std::exchange(fn, nullptr)) f();
  }
};
REGISTER_COMPONENT(UpdateHook)

// From Update (before the frame's delayed-call step), delay 0 runs in that step; SkipFrame waits
// for the next frame. Neither runs inside the caller.
TEST_F(Execution, DelayZeroRunsInTheFramesDelayedCallStepSkipFrameInTheNext) {
  auto* hook = Make("Hook")->AddComponent<UpdateHook>();
  // The hook has to be past its first frame before `fn` is set, so that the frame numbers computed
  // below belong to the Update that runs it.
  StepFrames(1);  // past its Start
  // Each note carries the frame number at the time it runs, which tells the same frame from the
  // next one. `what` is captured by value because the inner lambda outlives this call.
  auto note = [&](const char* what) {
    return [&, what] {
      calls.push_back(what + std::string("@") + std::to_string(Time::frameCount()));
    };
  };
  hook->fn = [&] {
    MySuperInvoke::Run(0, note("ran"));
    MySuperInvoke::SkipFrame(note("skipped"));
    // Checked while still inside Update: a delay of 0 must not turn into a direct call.
    EXPECT_TRUE(calls.empty());
  };
  // The counter still shows the frame already finished, so the first of the two steps below is +1
  // and the second is +2.
  const std::string frame = std::to_string(Time::frameCount() + 1);
  const std::string next = std::to_string(Time::frameCount() + 2);
  StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"ran@" + frame, "skipped@" + next}));
}

// Every case schedules the same four calls, kills some of them while all are pending and then
// compares what is left. Unknown tags and an empty tag list cancel nothing; in particular, Kill()
// without arguments is not KillAll().
TEST_F(Execution, KillAllAndKillByTag) {
  struct Case {
    const char* name;
    std::function<void()> kill;
    std::vector<std::string> survivors;
  } cases[] = {
      {"KillAll", [] { MySuperInvoke::KillAll(); }, {}},
      {"unknown tags",
       [] { MySuperInvoke::Kill("nobody", "nothing"); },
       {"a", "b", "plain", "raw"}},
      {"no tags", [] { MySuperInvoke::Kill(); }, {"a", "b", "plain", "raw"}},
      {"one tag", [] { MySuperInvoke::Kill("a"); }, {"b", "plain", "raw"}},
      {"two tags",
       [] {
         // The tags are given in the opposite order to the scheduling, and as a vector instead of
         // separate arguments.
         MySuperInvoke::Kill(std::vector<std::string>{"b", "a"});
       },
       {"plain", "raw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share `calls`, so the survivors of the previous case have to go first.
    calls.clear();
    MySuperInvoke::Run(0.5f, "a", [&] { calls.push_back("a"); });
    MySuperInvoke::Run(0.5f, "b", [&] { calls.push_back("b"); });
    MySuperInvoke::Run(0.5f, [&] { calls.push_back("plain"); });
    // Scheduled on the runner without the facade: KillAll cancels it too.
    world().delayedCalls().Run(0.5, [&] { calls.push_back("raw"); });
    // After one frame the calls are 0.125 s into their 0.5 s delay. The four frames after the kill
    // reach 0.625 s, so whatever was not cancelled has run by the comparison.
    StepFrames(1, kStep);
    c.kill();
    StepFrames(4, kStep);
    EXPECT_EQ(calls, c.survivors);
  }
}

// Four calls share one due time, and the second and third of them throw. Each failure must be
// caught on its own, or "same pass" and "later" would be lost.
TEST_F(Execution, AFailingActionIsLoggedAndTheNextOnesStillRun) {
  // The Ref notices that its object is gone and throws when it is used, where a raw pointer would
  // dangle.
  Ref<GameObject> gone = Make("Gone");
  MySuperInvoke::Run(0.25f, [&] { calls.push_back("before"); });
  MySuperInvoke::Run(0.25f, [] { throw std::runtime_error("broken step"); });
  MySuperInvoke::Run(0.25f, [&] { gone->SetActive(false); });  // touches a destroyed object
  MySuperInvoke::Run(0.25f, [&] { calls.push_back("same pass"); });
  MySuperInvoke::Run(0.5f, [&] { calls.push_back("later"); });
  // Destroyed after scheduling but before the 0.25 s are over, so the third action meets a dead
  // reference when it runs.
  Destroy(gone.get());
  StepFrames(4, kStep);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MySuperInvoke:broken step"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "MySuperInvoke:the object of this reference has been destroyed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "same pass", "later"}));
}

// An action can be bound to an owner, given as a method or as a lambda next to the owner. If the
// owner is gone when the call falls due, the call is discarded quietly: a debug record, no error.
TEST_F(Execution, ACallWhoseOwnerIsGoneIsDroppedUnrun) {
  // The drop messages counted at the end are debug records, so this has to come before the first
  // drop.
  log.EnableDebug();
  Owner* owner = MakeOwner();
  MySuperInvoke::Run(0.25f, {owner, &Owner::Tick});
  MySuperInvoke::Run(0.25f, "t", {owner, [&] { calls.push_back("lambda"); }});
  MySuperInvoke::SkipFrame({owner, &Owner::Tick});
  Destroy(owner->gameObject());
  // With the owner already gone at scheduling time nothing is queued, and the returned id is 0.
  EXPECT_EQ(MySuperInvoke::Run(0.25f, {owner, &Owner::Tock}), 0u);  // gone already
  StepFrames(4, kStep);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(world().delayedCalls().pendingCount(), 0u);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "MySuperInvoke:"));
  // Three queued calls (delayed, tagged, SkipFrame) and the one turned away at scheduling make
  // four.
  EXPECT_EQ(log.Count("Dropped delayed call: its owner is gone"), 4);  // one per call
}

// An exception from a SkipFrame action is logged without the "MySuperInvoke:" prefix that delayed
// actions get, and the next skipped action still runs in the same frame.
TEST_F(Execution, SkipFrameErrorsAreContainedByTheEngineGuard) {
  MySuperInvoke::SkipFrame([] { throw std::runtime_error("skip failure"); });
  MySuperInvoke::SkipFrame([&] { calls.push_back("next"); });
  StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skip failure"));
  EXPECT_FALSE(log.Contains("MySuperInvoke:"));
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(Execution, PendingCallsSurviveASceneLoad) {
  AddScene("A", [] {});
  MySuperInvoke::Init(true);  // nothing to set up: the runner is the world's
  MySuperInvoke::Run(0.5f, [&] { calls.push_back("after load"); });
  world().scenes().LoadScene("A");
  // Six frames make 0.75 s, enough for the 0.5 s delay counted from before the load.
  StepFrames(6, kStep);
  EXPECT_EQ(calls, std::vector<std::string>{"after load"});
}

// ---------------------------------------------------------------------------------- throttles

TEST_F(Execution, LimitExecThrottlesPerComponentAndKey) {
  // Each step: frames to run first, then the expected answer of one call.
  struct Step {
    int frames;
    bool expected;
  };
  // At time scale 0 the game time stays the same, so even interval 0 lets just one call through,
  // however many frames go by. In the 0.5 case the calls come at 0, 0.25, 0.5, 0.625, 1.125 and
  // 1.25 s; the last two are measured from the pass at 0.625, so 1.125 is exactly 0.5 later and
  // refused.
  struct Case {
    const char* name;
    float interval;
    double timeScale;
    std::vector<Step> steps;
  } cases[] = {
      {"interval 0: once per distinct game time",
       0,
       1,
       {{0, true}, {0, false}, {1, true}, {0, false}}},
      {"interval 0 at time scale 0", 0, 0, {{0, true}, {0, false}, {1, false}, {10, false}}},
      {"negative interval: the first call only", -1, 1, {{0, true}, {1, false}, {100, false}}},
      // 0.5 s: refused at exactly 0.5 (strictly more is needed); a refused call at 0.25 does
      // not restart the interval, so 0.625 passes.
      {"interval 0.5",
       0.5f,
       1,
       {{0, true}, {2, false}, {2, false}, {1, true}, {4, false}, {1, true}}},
      {"first call passes at time scale 0", 10, 0, {{0, true}, {5, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new component for each case, because the key "tap" is the same and the limiter remembers
    // per component.
    Owner* owner = MakeOwner(c.name);
    SetTimeScale(c.timeScale);
    int i = 0;
    for (const Step& s : c.steps) {
      StepFrames(s.frames, kStep);
      EXPECT_EQ(LimitExec::Instance()->IsUsable("tap", c.interval, owner), s.expected)
          << "step " << i++;
    }
    SetTimeScale(1);
  }
}

// The record is kept per pair of component and key, and a null component counts as one more
// separate component. No time passes between these calls, so each repeat is refused by its own
// pair's record.
TEST_F(Execution, LimitExecKeepsComponentsAndKeysApartAndStartsFreshInEveryScene) {
  AddScene("A", [] {});
  Owner* a = MakeOwner("A");
  Owner* b = MakeOwner("B");
  EXPECT_TRUE(LimitExec::Instance()->IsUsable("tap", 5, a));
  EXPECT_TRUE(LimitExec::Instance()->IsUsable("tap", 5, b));
  EXPECT_TRUE(LimitExec::Instance()->IsUsable("drag", 5, a));
  EXPECT_TRUE(LimitExec::Instance()->IsUsable("tap", 5, nullptr));
  EXPECT_FALSE(LimitExec::Instance()->IsUsable("tap", 5, a));
  EXPECT_FALSE(LimitExec::Instance()->IsUsable("tap", 5, b));
  EXPECT_FALSE(LimitExec::Instance()->IsUsable("tap", 5, nullptr));

  // The component is carried over the load so that the very same pair asks again. It passes
  // although 5 s have not gone by, so it is the record that was emptied.
  DontDestroyOnLoad(a->gameObject());
  world().scenes().LoadScene("A");
  StepFrames(1);
  EXPECT_TRUE(LimitExec::Instance()->IsUsable("tap", 5, a));
}

TEST_F(Execution, LimitOnceExecPassesOncePerComponentAndKey) {
  Owner* a = MakeOwner("A");
  Owner* b = MakeOwner("B");
  LimitOnceExec* once = LimitOnceExec::Instance();
  EXPECT_TRUE(once->IsUsable("intro", a));
  EXPECT_FALSE(once->IsUsable("intro", a));
  EXPECT_TRUE(once->IsUsable("intro", b));
  EXPECT_TRUE(once->IsUsable("outro", a));
  // 12.5 s later the answer is still no: unlike LimitExec, this limiter has no interval that could
  // run out.
  StepFrames(100, kStep);
  EXPECT_FALSE(once->IsUsable("intro", a));
}

// ---------------------------------------------------------------------------------- LoopExec

class Loops : public Execution {
 protected:
  // Registers an entry that notes the (relative) game time of every run under `name`.
  Action Recorder(const std::string& name) {
    return [this, name] { runs[name].push_back(Now() - start); };
  }
  // Call this before adding entries. It takes `start` to be one kStep ahead, which makes the first
  // pass relative time 0; a test with another frame length must set `start` again.
  void Begin() {
    loop = LoopExec::Instance();
    start = Now() + kStep;  // the first pass is in the next frame
  }
  LoopExec* loop = nullptr;
  double start = 0;
  std::map<std::string, std::vector<double>> runs;
};

TEST_F(Loops, EntriesOfOneAndAHalfSecondRunAtTheFirstPassThenOnTheirOwnIntervals) {
  Begin();
  loop->Add(Recorder("1s"), 1, "one");
  loop->Add(Recorder("0.5s"), 0.5f, "half");
  // The first frame is relative time 0, so 17 frames end at 16 * 0.125 = 2 s.
  StepFrames(17, kStep);  // up to 2 s after the first pass
  EXPECT_EQ(runs["1s"], (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(runs["0.5s"], (std::vector<double>{0, 0.5, 1, 1.5, 2}));
}

TEST_F(Loops, LatenessAccumulatesWithoutCatchUpRuns) {
  Begin();
  // Replaces the value from Begin, because the frames here are 0.375 s long.
  start = Now() + 0.375;
  loop->Add(Recorder("e"), 0.5f, "e");
  // The next due time counts from the actual run, not from the time that was missed. On a fixed
  // grid the entry would be due at 1.0 and run at 1.125 as well.
  StepFrames(6, 0.375);  // passes at 0, 0.375, 0.75 ... relative
  // Runs at 0, then due at 0.5 -> runs at 0.75, due 1.25 -> runs 1.5.
  EXPECT_EQ(runs["e"], (std::vector<double>{0, 0.75, 1.5}));
}

TEST_F(Loops, IntervalZeroRunsEveryFrameAndBadIntervalsCountAsZero) {
  Begin();
  loop->Add(Recorder("zero"), 0, "zero");
  loop->Add(Recorder("negative"), -3, "negative");
  // NaN compares false with everything, so a plain "less than zero" check would not catch it.
  loop->Add(Recorder("nan"), std::nanf(""), "nan");
  StepFrames(4, kStep);
  for (const char* name : {"zero", "negative", "nan"}) EXPECT_EQ(runs[name].size(), 4u) << name;
}

// Five adds leave three entries: "k", the empty key and "x". A replaced entry keeps its position
// in the list, and its old action never runs.
TEST_F(Loops, AddWithTheSameKeyReplacesInPlaceTheEmptyKeyIncluded) {
  Begin();
  loop->Add(Recorder("first"), 1, "k");
  // An add without a key uses the empty key, so the second such add replaces the first instead of
  // standing beside it.
  loop->Add(Recorder("plain1"), 1);
  loop->Add(Recorder("other"), 1, "x");
  loop->Add(Recorder("second"), 1, "k");
  loop->Add(Recorder("plain2"), 1);
  ASSERT_EQ(loop->GetActions().size(), 3u);
  EXPECT_EQ(loop->GetActions()[0]->key, "k");  // took the first entry's place
  EXPECT_EQ(loop->GetActions()[1]->key, "");
  StepFrames(1, kStep);
  for (const char* gone : {"first", "plain1"}) EXPECT_TRUE(runs[gone].empty()) << gone;
  for (const char* kept : {"second", "plain2", "other"}) EXPECT_EQ(runs[kept].size(), 1u) << kept;
}

TEST_F(Loops, RemovingTheEntryThatSetNextTimeMinKeepsTheOthersOnTime) {
  Begin();
  loop->Add(Recorder("fast"), 0.25f, "fast");
  loop->Add(Recorder("slow"), 1, "slow");
  StepFrames(1, kStep);
  // The earliest due time over all entries: 0.25 for "fast" against 1 for "slow".
  EXPECT_DOUBLE_EQ(loop->GetNextTimeMin(), start + 0.25);  // set by "fast"
  loop->Remove("fast");
  // The value may therefore be too early, which costs one pass that runs nothing. Too late would
  // be the harmful direction, since "slow" would miss its time.
  EXPECT_DOUBLE_EQ(loop->GetNextTimeMin(), start + 0.25);  // removing never raises it
  StepFrames(2, kStep);  // the pass at 0.25 finds nothing due and recomputes
  EXPECT_DOUBLE_EQ(loop->GetNextTimeMin(), start + 1);
  // Ten frames in all reach relative time 1.125, just past the second run of "slow".
  StepFrames(7, kStep);
  EXPECT_EQ(runs["fast"], std::vector<double>{0});
  EXPECT_EQ(runs["slow"], (std::vector<double>{0, 1}));
}

// The first entry changes the list while the pass is walking through it. Removed or replaced
// entries further on must not run, new ones wait for the next pass, and the untouched "last" must
// be neither skipped nor run twice.
TEST_F(Loops, ChangesDuringAPassSkipRemovedEntriesAndDeferAddedOnes) {
  Begin();
  int passes = 0;
  loop->Add(
      [&] {
        ++passes;
        runs["first"].push_back(Now() - start);
        // Done in the first pass only. Adding again in later passes would replace the entries and
        // make them due anew.
        if (passes == 1) {
          loop->Remove("victim");                    // later in this pass: skipped
          loop->Add(Recorder("added"), 1, "added");  // waits for the next pass
          loop->Add(Recorder("replacement"), 1, "replaced");
        }
      },
      0.125f, "first");
  loop->Add(Recorder("victim"), 0.125f, "victim");
  loop->Add(Recorder("replaced"), 0.125f, "replaced");
  loop->Add(
      [&] {
        // The action goes on using its captures after removing itself, so its callable has to stay
        // alive until it returns.
        loop->Remove("self");
        runs["self"].push_back(0);
      },
      0.125f, "self");
  loop->Add(Recorder("last"), 0.125f, "last");
  StepFrames(1, kStep);
  EXPECT_TRUE(runs["victim"].empty());
  EXPECT_TRUE(runs["replaced"].empty());
  EXPECT_TRUE(runs["added"].empty());
  // "replacement" takes a place the pass has not reached yet, and still has to wait.
  EXPECT_TRUE(runs["replacement"].empty());
  EXPECT_EQ(runs["self"].size(), 1u);
  EXPECT_EQ(runs["last"].size(), 1u);
  StepFrames(1, kStep);
  // A new entry is due at the next pass, at 0.125, without first waiting for its interval of 1 s.
  EXPECT_EQ(runs["added"], std::vector<double>{0.125});
  EXPECT_EQ(runs["replacement"], std::vector<double>{0.125});
  EXPECT_EQ(runs["self"].size(), 1u);
  EXPECT_TRUE(runs["victim"].empty());
}

TEST_F(Loops, RemoveByActionMatchesTheSameMethodOrTheSameCallable) {
  Begin();
  Owner* owner = MakeOwner();
  Action callable = Recorder("callable");
  loop->Add({owner, &Owner::Tick}, 0, "a");
  loop->Add({owner, &Owner::Tock}, 0, "b");
  loop->Add(callable, 0, "c");
  // Same name and same code as the recorder passed to Remove below, but a separate callable, so it
  // has to stay.
  loop->Add(Recorder("look-alike"), 0, "d");
  loop->Remove(Action(owner, &Owner::Tick));  // a fresh action naming the same method
  loop->Remove(callable);
  loop->Remove(Recorder("look-alike"));  // another callable: no match
  StepFrames(2, kStep);
  // Two frames at interval 0 give one run each. Had Tick stayed as well, the shared counter would
  // be 4.
  EXPECT_EQ(owner->runs, 2);  // Tock only
  EXPECT_TRUE(runs["callable"].empty());
  EXPECT_EQ(runs["look-alike"].size(), 2u);
}

// The due time moves on even when the action throws. Three frames cover 0, 0.125 and 0.25, so the
// bad entry runs at 0 and 0.25 and not in the pass between.
TEST_F(Loops, AFailingActionIsLoggedKeepsItsScheduleAndTheOthersRun) {
  Begin();
  int failures = 0;
  loop->Add(
      [&] {
        ++failures;
        throw std::runtime_error("loop failure");
      },
      0.25f, "bad");
  loop->Add(Recorder("good"), 0.25f, "good");
  StepFrames(3, kStep);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(runs["good"], (std::vector<double>{0, 0.25}));
  EXPECT_EQ(log.Count("loop failure"), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LoopExec action 'bad'"));
}

TEST_F(Loops, AnEntryWhoseOwnerIsDestroyedIsDroppedUnrun) {
  log.EnableDebug();
  Begin();
  Owner* owner = MakeOwner();
  // Interval 0 makes the entry due in every pass, so the first pass after the owner's end already
  // finds it.
  loop->Add({owner, &Owner::Tick}, 0, "owned");
  loop->Add(Recorder("free"), 0, "free");
  StepFrames(1, kStep);
  EXPECT_EQ(owner->runs, 1);
  Destroy(owner->gameObject());
  StepFrames(1, kStep);
  // Stops the test here if the size is wrong, because the next line reads entry 0.
  ASSERT_EQ(loop->GetActions().size(), 1u);
  EXPECT_EQ(loop->GetActions()[0]->key, "free");
  StepFrames(2, kStep);
  // Still one message after two more passes: the entry has left the list and is not dropped again
  // each frame.
  EXPECT_EQ(log.Count("Dropped LoopExec action: its owner is gone"), 1);
}

TEST_F(Loops, RandomIntervalsAreDrawnAfterEveryRun) {
  Begin();
  // The wait is drawn between the two bounds. Were it drawn once when added, all gaps would come
  // out the same.
  loop->AddWithRandomTime(Recorder("r"), 0.25f, 0.75f, "r");
  StepFrames(200, test_support::kFrame64);
  const std::vector<double>& t = runs["r"];
  ASSERT_GE(t.size(), 5u);
  std::set<double> gaps;
  for (std::size_t i = 1; i < t.size(); ++i) {
    double gap = t[i] - t[i - 1];
    EXPECT_GE(gap, 0.25);
    // An entry runs in the first frame at or after its due time, so a gap can exceed the upper
    // bound by up to one frame but never fall below the lower one.
    EXPECT_LE(gap, 0.75 + test_support::kFrame64);
    gaps.insert(gap);
  }
  EXPECT_GT(gaps.size(), 1u);  // not one fixed interval
}

TEST_F(Loops, TheListStartsEmptyInEveryScene) {
  AddScene("A", [] {});
  Begin();
  loop->Add(Recorder("old"), 0, "old");
  world().scenes().LoadScene("A");
  StepFrames(3, kStep);
  // Asked for again instead of using `loop`, which was fetched before the load.
  EXPECT_TRUE(LoopExec::Instance()->GetActions().empty());
  EXPECT_EQ(runs["old"].size(), 1u);  // ran in the frame of the load, not after
}

}  // namespace
