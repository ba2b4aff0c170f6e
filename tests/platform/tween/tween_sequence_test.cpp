// Sequences: timeline placement, callbacks, ending, loops and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "tests/support/platform/tween_support.h"

namespace {
using namespace platform;
using test_support::Near;

class SequenceTest : public test_support::TweenTest {
 protected:
  // A linear 1 s move of local x that records its callbacks.
  Tween MoveX(Transform* t, float to, const std::string& name, float duration = 1) {
    // The callbacks copy the name, because the argument is usually a temporary that is gone long
    // before they run.
    return Tweens::LocalMoveX(t, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { trace.push_back(name + " start"); })
        .OnComplete([this, name] { trace.push_back(name + " complete"); })
        .OnKill([this, name] { trace.push_back(name + " kill"); });
  }
  std::function<void()> Note(const std::string& text) {
    return [this, text] { trace.push_back(text); };
  }
  // One list shared by all tweens and callbacks of a test, so the order between different tweens
  // is checked and not just the order within each.
  std::vector<std::string> trace;
};

TEST_F(SequenceTest, OutCallbackIntervalBackAndJoin) {
  Transform* t = Thing();
  // The timeline is: "out" 0 to 1, the sound at 1, a pause to 1.5, "back" 1.5 to 2.5. Join starts
  // the scale together with the tween appended last, at 1.5, so it adds nothing to the length.
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(t, 2, "out"))
      .AppendCallback(Note("sound"))
      .AppendInterval(0.5f)
      .Append(MoveX(t, 0, "back"))
      .Join(Tweens::Scale(t, 2.0f, 1).SetEase(Ease::Linear));
  s.OnComplete(Note("done")).OnKill(Note("killed"));
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 2);
  // The move's end and the callback share the time 1 s; the move completes first, in the order of
  // appending.
  EXPECT_EQ(trace, (std::vector<std::string>{"out start", "out complete", "sound"}));
  Frames();
  t->SetLocalPosition({3, 0, 0});  // during the interval: "back" reads its start when reached
  // At 2 s "back" is half done. It runs from the 3 set above to 0, so x is 1.5; had it kept the 2
  // where "out" ended, x would be 1.
  Frames(3);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 0);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  // No kill entries: a tween or sequence that runs to its end reports completion, and OnKill stays
  // quiet.
  EXPECT_EQ(trace, (std::vector<std::string>{"out start", "out complete", "sound", "back start",
                                             "back complete", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertPrependAndIntervals) {
  Transform* t = Thing();
  Sequence s = Tweens::NewSequence();
  // Prepending shifts all that is already placed, while Insert counts from the start of the
  // timeline as it stands at that call. After the last shift of 0.5 the callback sits at 0.75, y
  // runs 0.5 to 1.5, the scale 1 to 2 and x 1.5 to 2.5.
  s.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear))       // 1 .. 2 after prepend
      .Prepend(Tweens::LocalMoveY(t, 1, 1).SetEase(Ease::Linear))   // 0 .. 1
      .Insert(0.5f, Tweens::ScaleX(t, 3, 1).SetEase(Ease::Linear))  // 0.5 .. 1.5
      .InsertCallback(0.25f, Note("quarter"))
      .PrependInterval(0.5f);  // all half a second later
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  Frames(2);
  EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(trace.empty());
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter"}));
  Frames(3);  // 1.5 s
  EXPECT_TRUE(Near(t->localPosition(), {0, 1, 0}));
  // The scale is half done at 1.5 s, between 1 and 3.
  EXPECT_FLOAT_EQ(t->localScale().x, 2);
  Frames(4);
  EXPECT_TRUE(Near(t->localPosition(), {1, 1, 0}));
  EXPECT_FLOAT_EQ(t->localScale().x, 3);
}

TEST_F(SequenceTest, KillEndsTheTweensInsideWithTheirOnKill) {
  Transform* t = Thing();
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(t, 2, "a")).Append(MoveX(t, 0, "b")).OnKill(Note("seq kill"));
  Frames(5);  // a done, b a quarter in
  trace.clear();
  // The sequence counts as one, although it holds two moves on this target.
  EXPECT_EQ(TweenManager::Get().Count(t), 1);
  EXPECT_EQ(Tweens::Kill(t), 1);  // b's target: the whole sequence
  // Killing leaves the value where it was: a quarter of the way from 2 to 0.
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.5f);
  EXPECT_EQ(trace, (std::vector<std::string>{"b kill", "seq kill"}));  // a had completed
  Frames(4);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.5f);
}

TEST_F(SequenceTest, NestedTweensAreControlledThroughTheirSequence) {
  Transform* t = Thing();
  Tween inner = MoveX(t, 2, "a");
  Sequence s = Tweens::NewSequence();
  s.Append(inner);
  // Once inside a sequence, a tween refuses to be changed through its own handle. Each of the two
  // calls logs one line and has no other effect.
  inner.Kill();
  inner.SetDelay(1);
  EXPECT_EQ(log.Count("Tween: "), 2);
  EXPECT_TRUE(inner.IsActive());
  Frames(4);
  EXPECT_EQ(t->localPosition().x, 2);
  EXPECT_FALSE(inner.IsActive());  // ended with the sequence
}

TEST_F(SequenceTest, CompleteRunsWhatRemainsOnce) {
  Transform* t = Thing();
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(t, 2, "a"))
      .AppendCallback(Note("middle"))
      .Append(MoveX(t, 5, "b"))
      .OnComplete(Note("done"));
  Frames(2);
  trace.clear();
  // Called halfway through "a": the rest of the timeline runs inside this call, in order, and the
  // position jumps to the last target.
  s.Complete();
  EXPECT_EQ(t->localPosition().x, 5);
  // "b" never started playing, so its on-start stays quiet, as for a tween completed in its delay.
  EXPECT_EQ(trace, (std::vector<std::string>{"a complete", "middle", "b complete", "done"}));
  // Completing a finished sequence does nothing, so the trace stays at four entries.
  s.Complete();
  Frames(8);
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(SequenceTest, ACallbackMayCompleteItsOwnSequence) {
  Transform* t = Thing();
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(t, 2, "a"))
      .AppendCallback([&] {
        trace.push_back("skip ahead");
        // This runs while the sequence is in its own update. The inner call finishes the whole
        // timeline, and the update must then not go on to run "b" or "last" again; the count of
        // six after two more seconds checks that.
        s.Complete();
      })
      .Append(MoveX(t, 5, "b"))
      .AppendCallback(Note("last"))
      .OnComplete(Note("done"));
  Frames(4);
  EXPECT_EQ(t->localPosition().x, 5);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a complete", "skip ahead", "b complete",
                                             "last", "done"}));
  Frames(8);
  EXPECT_EQ(trace.size(), 6u);
}

TEST_F(SequenceTest, ADestroyedTargetEndsTheSequence) {
  Transform* t = Thing("Mover");
  Transform* other = Thing("Other");
  Sequence s = Tweens::NewSequence();
  // Only "y" uses the object destroyed below, and it has not been reached yet; its loss still ends
  // the whole sequence.
  s.Append(MoveX(other, 1, "x")).Append(MoveX(t, 1, "y")).OnComplete(Note("done"));
  s.OnKill(Note("seq kill"));
  Frames();
  trace.clear();
  Destroy(t->gameObject());
  EXPECT_FALSE(s.IsActive());
  Frames();
  // The tweens inside report first, in timeline order, and the sequence last. "x" is killed too
  // although its target still exists, and "done" never comes.
  EXPECT_EQ(trace, (std::vector<std::string>{"x kill", "y kill", "seq kill"}));
}

TEST_F(SequenceTest, MoveFadeThenDestroyFromTheLastCallback) {
  // A drop cancelled: slide home, fade out, then the object removes itself.
  Transform* t = Thing();
  // The tween reads and writes this local through references, so it has to end before the test
  // returns, which it does at 1 s.
  float alpha = 1;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(t, 3, 0.5f))
      .Append(Tweens::To(
          t, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f))
      .AppendCallback([t] { Destroy(t->gameObject()); }, t)
      .OnComplete(Note("done"));
  Frames(4);
  EXPECT_EQ(alpha, 0);
  // The target is destroyed in the very step that ends the sequence. The sequence still counts as
  // completed and not as cut short by the loss of its target.
  EXPECT_EQ(trace, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(s.IsActive());
  Frames();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  Transform* t = Thing();
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(t, 2, "a")).AppendCallback(Note("end of lap")).SetLoops(2);
  Frames(5);
  // A quarter into the second lap, from 0 to 2. Had the move read its start again, it would go
  // from 2 to 2 and stay there.
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);  // from the start value it read first
  Frames(3);
  EXPECT_EQ(t->localPosition().x, 2);
  // "a start" appears once for both laps, while completion and the callback repeat in each.
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a complete", "end of lap", "a complete",
                                             "end of lap"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelayOnStartAndNestedSequences) {
  Transform* t = Thing();
  Sequence inner = Tweens::NewSequence();
  inner.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear));
  Sequence outer = Tweens::NewSequence();
  outer.AppendInterval(0.5f).Append(inner).SetDelay(0.25f);
  outer.OnStart(Note("outer start"));
  Frames();
  // The on-start comes when the delay of 0.25 s is over, before the interval inside has passed.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start"}));
  Frames(4);  // 1.25 s: 0.25 delay, 0.5 interval, half of the inner move
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 1);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, EmptySequenceCompletesAtTheNextUpdate) {
  Sequence s = Tweens::NewSequence();
  s.OnComplete(Note("done"));
  EXPECT_TRUE(trace.empty());
  // An empty sequence has no length, but it does not complete on creation; that leaves time to
  // append to it or set callbacks first.
  Frames();
  EXPECT_EQ(trace, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, RefusesWhatCannotBePlaced) {
  Transform* t = Thing();
  Tween started = Tweens::LocalMoveX(t, 1, 1);
  Frames();
  Tween endless = Tweens::LocalMoveY(t, 1, 1).SetLoops(-1);
  Sequence s = Tweens::NewSequence();
  // A refused tween leaves the sequence usable, so the chain goes on. An endless tween has no end
  // after which the next one could be placed.
  s.AppendInterval(5).Append(started).Append(endless);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "a tween that has started"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "an endless tween"));
  Tween fresh = Tweens::ScaleX(t, 2, 1);
  Frames();
  s.Append(fresh);  // the sequence has had its first update: too late
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "a sequence that has started"));
  // The refused tween is not consumed: it goes on playing by itself.
  EXPECT_TRUE(fresh.IsActive());
  Sequence other = Tweens::NewSequence();
  Tween twice = Tweens::ScaleY(t, 2, 1);
  other.Append(twice);
  // A tween belongs to one sequence at most; the second one refuses it.
  Tweens::NewSequence().Append(twice);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sits in a sequence already"));
  // A default-made handle refers to no sequence. Calls on it can still be chained, but they place
  // nothing and do not make it active.
  Sequence none;
  none.Append(fresh).AppendCallback(Note("never")).AppendInterval(1);
  EXPECT_FALSE(none.IsActive());
}

}  // namespace
