// Ordered step sequences: the manager's states, the pass-on of every step kind, the turn rules
// that keep a stale or repeated pass-on from skipping a step, the finish effects and marks, and
// the hand-over between sequence panels. Presses and drags go through the real pointer input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "interaction/controls/simple_drags.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/path_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/star_effects.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Messages name their method by text here. The CallExternalMethod test sends "Poke" and counts
// `pokes`, while the click tests set no message name and count `plays`.
REGISTER_COMPONENT(ProbeStep)
REGISTER_COMPONENT(MessageCounter, METHOD(Play), METHOD(Poke))

// Marks the stars of a flight.
class StarProbe : public platform::Behaviour {
  // Carries no data or behaviour of its own. It is a type that `Stars()` can search for, so the
  // stars can be counted without relying on their object names.
  COMPONENT(StarProbe, platform::Behaviour)
 public:
};
REGISTER_COMPONENT(StarProbe)

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::ScreenPointOf;

using test_support::kFrame128;  // binary-exact frames

// Shared ground for the sequence tests. A test builds a sequence whose `fill` adds and configures
// the steps, steps a frame so that the manager collects them and, with AutoPlayFirst, starts the
// first, then moves game time or the pointer and reads `current()`, the log or `events`. Settings
// a step needs on its first turn therefore belong inside `fill`; after the first frame that turn
// may already have begun.
class SequenceTest : public test_support::WorldTest {
 public:
  void SetUp() override {
    // The finish effect loads its burst by this key, so the template has to be there before a
    // sequence with `effectWhenFinish` ends. The object is named "Star" because the tests look the
    // instance up as "Star(Clone)" below the canvas. A test can register the same key again to
    // replace this template.
    world().resources().RegisterTemplate(UIInteractiveManager::kStarBurst, [this] {
      GameObject* burst = Make("Star");
      burst->AddComponent<ParticleSystem>();
      return burst;
    });
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // A sequence "Seq" at canvas position `pos`; `fill` adds its steps inside the build.
  UIInteractiveManager* Sequence(const std::function<void(UIInteractiveManager*)>& fill,
                                 bool autoPlay = true, Vector2 pos = {}) {
    // The panel is an Image with a real size so that a tap at its screen point can land on the
    // sequence itself. AutoPlayFirst is set before `fill` runs, so a `fill` that writes the flag
    // has the last word.
    return Build([&] {
      Image* panel = ui::Image("Seq", canvas, pos, {400, 300});
      auto* m = panel->gameObject()->AddComponent<UIInteractiveManager>();
      m->AutoPlayFirst = autoPlay;
      fill(m);
      return m;
    });
  }
  // A probe step on a child `name` of the sequence.
  ProbeStep* Probe(UIInteractiveManager* m, const std::string& name) {
    // InteractiveItem stays unset here, unlike in `Step`, so a probe placed this way targets the
    // manager's object. The probe writes to the fixture's `events`, which grows by one entry for
    // each turn a probe gets; that makes the size of `events` a count of turns.
    auto* p = Make(name, m->gameObject())->AddComponent<ProbeStep>();
    p->events = &events;
    return p;
  }
  // A step of kind T on a new 100 x 100 child `name` of the sequence, targeting that child
  // (left to itself, a step right below the manager targets the manager's object).
  template <class T>
  T* Step(UIInteractiveManager* m, const std::string& name, Vector2 pos = {}) {
    GameObject* go = ui::Image(name, m, pos, {100, 100})->gameObject();
    T* step = go->AddComponent<T>();
    step->InteractiveItem = go;
    return step;
  }
  // Game time, in frames of kFrame128, until `done` (or `limit` seconds).
  double RunUntil(const std::function<bool()>& done, double limit = 3) {
    // The condition is tested before each frame, so one that already holds returns 0 without
    // moving time. A timeout returns a value of about `limit` and is not reported in any other
    // way, so the caller has to check its condition again afterwards.
    const double start = Time::timeAsDouble();
    while (!done() && Time::timeAsDouble() - start < limit) StepFrames(1, kFrame128);
    return Time::timeAsDouble() - start;
  }
  // How many records read exactly `text`.
  int Lines(std::string_view text) const {
    // Whole texts are compared, so a record that merely mentions the word inside a longer text
    // adds nothing. The comparison itself is 0 or 1 and goes straight into the sum.
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.text == text;
    return n;
  }
  // The cast to int lets the result be compared with plain literals such as 3 without a
  // signed/unsigned mismatch.
  int Stars() const { return static_cast<int>(FindObjectsOfType<StarProbe>().size()); }
  // A star flight for the marks, its star marked with a `StarProbe`.
  void StarFlights() {
    // Both tests that expect stars call this before building their sequence, so the flight is in
    // place when the mark is asked for.
    world().resources().RegisterTemplate("test/star", [this] {
      GameObject* star = Make("FlyingStar");
      star->AddComponent<StarProbe>();
      return star;
    });
    Build([&] {
      // The template must be registered before this build runs, because the prefab is loaded here
      // and kept in the effect. The two positions are plain children of the effect left at their
      // default place, since the tests only count the stars and time the mark.
      auto* effect =
          Make("MarkDisplayEffect", canvas->gameObject())->AddComponent<MarkDisplayEffect>();
      effect->prefab = world().resources().LoadTemplate("test/star");
      effect->pos1 = Make("Pos1", effect->gameObject())->transform();
      effect->pos2 = Make("Pos2", effect->gameObject())->transform();
      return effect;
    });
  }

  Canvas* canvas = nullptr;
  // One list for the probes of a test, even when they sit in different sequences. The tests look
  // at its size only, never at the entries.
  std::vector<std::string> events;
  test_support::Pointer finger;
};

// --- collection and the manager's states

TEST_F(SequenceTest, StepsAreCollectedOwnComponentsFirstThenChildrenDepthFirst) {
  ProbeStep* own = nullptr;
  ProbeStep *a = nullptr, *a1 = nullptr, *b = nullptr, *hidden = nullptr, *nested = nullptr;
  UIInteractiveManager* m = Sequence(
      [&](UIInteractiveManager* seq) {
        // The creation order is deliberately not the expected order: A1 gets its step before its
        // parent A, and the manager's own object gets its step after both. The expected list `own,
        // a, a1, b, nested` can then only come from walking the hierarchy.
        GameObject* childA = Make("A", seq->gameObject());
        a1 = Make("A1", childA)->AddComponent<ProbeStep>();
        a = childA->AddComponent<ProbeStep>();
        own = seq->gameObject()->AddComponent<ProbeStep>();
        b = Probe(seq, "B");
        // The step is added while the object is still active, and the object is switched off
        // before the build ends. Such a step is left out of `items` and is not initialised.
        GameObject* off = Make("Off", seq->gameObject());
        hidden = off->AddComponent<ProbeStep>();
        off->SetActive(false);
        // A manager further down does not shield its steps: the outer sequence collects `nested`
        // as well.
        GameObject* inner = Make("Inner", seq->gameObject());
        inner->AddComponent<UIInteractiveManager>()->AutoPlayFirst = false;
        nested = inner->AddComponent<ProbeStep>();
      },
      false);
  StepFrames(1);
  const std::vector<UIInteractiveItem*> expected = {own, a, a1, b, nested};
  // A fatal check, because the loop below indexes `items` by the length of `expected` and would
  // read past the end of a shorter list.
  ASSERT_EQ(m->items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m->items[i].get(), expected[i]) << i;
  EXPECT_EQ(own->inits, 1);
  EXPECT_EQ(hidden->inits, 0);
  EXPECT_EQ(m->currentIndex, -1);  // no AutoPlayFirst: idle
}

TEST_F(SequenceTest, ASequenceWithoutStepsFinishesAtItsFirstPlayWithItsEffects) {
  UIInteractiveManager* m = Sequence([](UIInteractiveManager* seq) {
    seq->effectWhenFinish = true;
    // The z of 7 is there to be ignored. The burst takes x and y from the sequence but sits at z
    // -1, as the check below shows.
    seq->transform()->SetLocalPosition({50, 20, 7});
  });
  StepFrames(1);
  EXPECT_TRUE(m->isFinish);
  // With no steps the first index, 0, already equals the number of items, so playing it counts as
  // running past the end and finishes the sequence.
  EXPECT_EQ(m->currentIndex, 0);
  EXPECT_EQ(log.Count("play sound:xiaochenggong"), 1);
  GameObject* burst = GameObject::Find("Canvas/Star(Clone)");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->transform()->localPosition(), Vector3{50, 20, -1});
  // The two waits bracket a lifetime of 5 s: the burst still exists after 4.9 s and is gone after
  // 5.1 s.
  Advance(4.9, kFrame128);
  EXPECT_NE(GameObject::Find("Canvas/Star(Clone)"), nullptr);
  Advance(0.2, kFrame128);
  EXPECT_EQ(GameObject::Find("Canvas/Star(Clone)"), nullptr);
}

TEST_F(SequenceTest, PlayWhileRunningSwitchesEveryStepOffAndStartsAgain) {
  ProbeStep *a = nullptr, *b = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    a = Probe(seq, "A");
    b = Probe(seq, "B");
  });
  StepFrames(1);
  // Moves on to B first, so that the restart below has a step to switch off and an earlier one to
  // switch on again.
  m->PlayNext();
  ASSERT_EQ(m->current(), b);
  EXPECT_FALSE(a->enabled());
  m->Play();
  EXPECT_EQ(m->current(), a);
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(events.size(), 3u);  // A, B, A
}

TEST_F(SequenceTest, FinishTwiceRunsTheEffectsOnce) {
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->effectWhenFinish = true;
    Probe(seq, "A");
  });
  // AutoPlayFirst has started A by now, so the first `Finish()` ends a running sequence and the
  // second meets one that is already finished.
  StepFrames(1);
  m->Finish();
  m->Finish();
  m->PlayNext();  // past the end: the finish is not run again
  EXPECT_EQ(log.Count("play sound:xiaochenggong"), 1);
  EXPECT_FALSE(m->isPlaying());
}

TEST_F(SequenceTest, APressShakesTheSequenceOnlyWhileItDoesNotRun) {
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) { Probe(seq, "A"); }, false);
  StepFrames(1);
  const Vector2 at = ScreenPointOf(m);
  struct Case {
    const char* state;
    std::function<void()> enter;
    bool shakes;
  };
  // The rows share one manager and run in this order, each entering its state from the one before:
  // idle, then running, then finished. Reordering them would change what is tested.
  const Case cases[] = {
      {"idle", [] {}, true},
      {"running", [m] { m->Play(); }, false},
      {"finished", [m] { m->Finish(); }, true},
  };
  for (const Case& c : cases) {
    c.enter();
    m->Stop();
    // Clears the sounds of the previous row, so that the expected count of 2 covers just the two
    // taps of this one.
    log.Clear();
    // Keeps the handle from before the taps. In the running case it must still be the same
    // afterwards, which shows that no new shake was even created.
    const Tween before = m->tweener;
    finger.Tap(at);
    // Read between the two taps, because the second press replaces the manager's handle and the
    // first shake could no longer be checked.
    const Tween first = m->tweener;
    finger.Tap(at);  // a second press while the first shake runs
    EXPECT_EQ(log.Count("play sound:错误音"), c.shakes ? 2 : 0) << c.state;
    if (c.shakes) {
      EXPECT_FALSE(first.IsActive()) << c.state;  // completed, replaced by the new one
      EXPECT_TRUE(m->tweener.IsActive()) << c.state;
      EXPECT_NE(m->tweener, first) << c.state;
    } else {
      EXPECT_EQ(m->tweener, before) << c.state;
    }
  }
}

TEST_F(SequenceTest, AStepAskingTwiceAdvancesOnce) {
  ProbeStep *a = nullptr, *b = nullptr, *c = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    a = Probe(seq, "A");
    b = Probe(seq, "B");
    c = Probe(seq, "C");
  });
  StepFrames(1);
  // The first call moves the turn to B. The second still comes from A, which no longer has the
  // turn, so it is dropped; if it counted, C would be current.
  a->NextStep();
  a->NextStep();
  EXPECT_EQ(m->current(), b);
  m->PlayNext();  // called directly, it advances once per call
  EXPECT_EQ(m->current(), c);
}

TEST_F(SequenceTest, HideWhenStartKeepsTheSequenceTransparentUntilPlay) {
  UIInteractiveManager* m = Sequence(
      [&](UIInteractiveManager* seq) {
        seq->HideWhenStart = true;
        Probe(seq, "A");
      },
      false);
  // AutoPlayFirst is off so that the waiting state can be seen. With it on, this frame would
  // already start the sequence and the alpha would never be read at 0.
  StepFrames(1);
  auto* group = m->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  m->Play();
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

// --- the pass-on of each kind

struct PassOnCase {
  // Also becomes the name of the generated test, so it has to be unique and made of characters
  // GoogleTest accepts in a test name.
  const char* kind;
  // Adds the step under test to the sequence. It runs inside the build, before the probe that
  // follows is added, so the step comes first in `items`.
  std::function<void(SequenceTest&, UIInteractiveManager*)> add;
  double at;  // seconds after the turn starts; negative: never within 3 s
};

// Runs one sequence of two, the step under test and a probe, for each row of the table. The rows
// receive the fixture as a plain SequenceTest, so they can use just its public helpers.
class PassOnTest : public SequenceTest, public ::testing::WithParamInterface<PassOnCase> {
 public:
  using SequenceTest::Step;
};

TEST_P(PassOnTest, TheStepPassesOnWhenItsJobIsDone) {
  const PassOnCase& c = GetParam();
  ProbeStep* next = nullptr;
  UIInteractiveManager* m = Sequence(
      [&](UIInteractiveManager* seq) {
        c.add(*this, seq);
        next = Probe(seq, "Next");
      },
      false);
  StepFrames(1);
  // Started by hand rather than by AutoPlayFirst, so that the clock in `RunUntil` starts at the
  // beginning of the turn. A step that passes on inside `Play()` then measures exactly 0.
  m->Play();
  const double took = RunUntil([&] { return m->current() == next; });
  if (c.at < 0) {
    EXPECT_NE(m->current(), next) << c.kind;
  } else {
    // Time moves in whole frames, so an end that falls between two frames is seen at the later
    // one. The margin of one and a half frames covers this rounding and one frame of delay.
    EXPECT_NEAR(took, c.at, 1.5 * kFrame128) << c.kind;
  }
  // The probe must have had one turn, or none for the kinds that wait for a call from outside. For
  // those the 3 s limit of `RunUntil` has passed by now.
  EXPECT_EQ(events.size(), c.at < 0 ? 0u : 1u) << c.kind;  // and only once
}

// The lambdas take `auto` parameters, which makes `t` a dependent type; that is why each call has
// to be written `t.template Step<...>`.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PassOnTest,
    ::testing::Values(
        PassOnCase{"DelayOneTime", [](auto& t, auto* m) { t.template Step<DelayOneTime>(m, "S"); },
                   1},
        PassOnCase{"SendEventOneTime",
                   [](auto& t, auto* m) { t.template Step<SendEventOneTime>(m, "S"); }, 0},
        PassOnCase{"SendMessageOneTime",
                   [](auto& t, auto* m) { t.template Step<SendMessageOneTime>(m, "S"); }, 0},
        PassOnCase{"ItemRelay", [](auto& t, auto* m) { t.template Step<ItemRelay>(m, "S"); }, 0},
        PassOnCase{"ParticleDisplay",
                   [](auto& t, auto* m) { t.template Step<ParticleDisplay>(m, "S"); }, 0},
        PassOnCase{"UIItemScale", [](auto& t, auto* m) { t.template Step<UIItemScale>(m, "S"); },
                   0},
        PassOnCase{"UIItemSound", [](auto& t, auto* m) { t.template Step<UIItemSound>(m, "S"); },
                   0},
        PassOnCase{"UIItemFade", [](auto& t, auto* m) { t.template Step<UIItemFade>(m, "S"); },
                   0.2},
        PassOnCase{"UIPosReset",
                   [](auto& t, auto* m) {
                     // Starts the item 300 to the side, so the reset has a distance to cover
                     // during its 0.2 s.
                     t.template Step<UIPosReset>(m, "S", {300, 0});
                   },
                   0.2},
        PassOnCase{"MoveOutScreen",
                   [](auto& t, auto* m) { t.template Step<MoveOutScreen>(m, "S"); }, 1},
        PassOnCase{"CallExternalMethod",
                   [](auto& t, auto* m) { t.template Step<CallExternalMethod>(m, "S"); }, -1},
        PassOnCase{"UIInteractiveTriggerItem",
                   [](auto& t, auto* m) { t.template Step<UIInteractiveTriggerItem>(m, "S"); }, -1},
        PassOnCase{"PathMove",
                   [](auto& t, auto* m) {
                     // The path is added to the step's own object, because that object is the
                     // target `Step` sets and PathMove looks for the path on its target.
                     auto* path = t.template Step<PathMove>(m, "S")
                                      ->gameObject()
                                      ->template AddComponent<PathTween>();
                     path->waypoints = {{1, 0, 0}};
                     path->duration = 0.5f;
                   },
                   0.5}),
    [](const ::testing::TestParamInfo<PassOnCase>& info) { return std::string(info.param.kind); });

TEST_F(SequenceTest, CallExternalMethodSendsItsMessageAndWaitsForGoOn) {
  CallExternalMethod* step = nullptr;
  ProbeStep* next = nullptr;
  MessageCounter* receiver = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    // The receiver lives below the sequence but is no step, so it takes no turn between S and
    // Next.
    receiver = Make("Receiver", seq->gameObject())->AddComponent<MessageCounter>();
    step = Step<CallExternalMethod>(seq, "S");
    step->messageInfo.TargetGO = receiver->gameObject();
    step->messageInfo.MessageName = "Poke";
    next = Probe(seq, "Next");
  });
  // Two seconds are far more than one frame, so a count of 1 shows that the message goes out once
  // per turn and that no timer passes the step on.
  Advance(2, kFrame128);
  EXPECT_EQ(receiver->pokes, 1);
  EXPECT_EQ(m->current(), step);
  step->GoOn();
  EXPECT_EQ(m->current(), next);
  step->GoOn();  // no longer its turn
  EXPECT_EQ(m->current(), next);
}

TEST_F(SequenceTest, PathMovePassesOnOnceFromTheFirstOfItsTwoSignals) {
  ProbeStep* next = nullptr;
  PathTween* path = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    auto* step = Step<PathMove>(seq, "S");
    step->duration = 0.25f;  // the timed call comes first
    path = step->gameObject()->AddComponent<PathTween>();
    path->waypoints = {{2, 0, 0}};
    path->duration = 0.5f;
    next = Probe(seq, "Next");
    // A witness for a second pass-on: if the end of the path advanced the sequence as well, Last
    // would be current instead of Next.
    Probe(seq, "Last");
  });
  StepFrames(1);
  RunUntil([&] { return m->current() == next; });
  Advance(0.5, kFrame128);  // the path ends while Next runs
  EXPECT_EQ(m->current(), next);
  // The path is not stopped when the step loses its turn. It still reports its end and leaves the
  // object at its last waypoint, but that end no longer moves the sequence.
  EXPECT_EQ(log.Count("dopath finish"), 1);
  ExpectNear(path->transform()->position(), Vector3{2, 0, 0});
}

TEST_F(SequenceTest, PathMoveOnATargetWithoutAPathEndsInTheGuard) {
  // Step adds no PathTween, so the turn cannot be carried out. The failure has to end as an error
  // record naming the step, not escape into the frame loop.
  Sequence([&](UIInteractiveManager* seq) { Step<PathMove>(seq, "S"); });
  StepFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PathMove"));
}

// --- the turn rules

TEST_F(SequenceTest, PlayDuringADelaySkipsNoStepOfTheNewRun) {
  ProbeStep *b = nullptr, *c = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    Step<DelayOneTime>(seq, "Wait")->delayTime = 1;
    b = Probe(seq, "B");
    c = Probe(seq, "C");
  });
  StepFrames(1);
  Advance(0.5, kFrame128);
  m->Play();      // restarted halfway through the wait
  b->NextStep();  // not its turn: nothing
  // 1.25 s after the first start and 0.75 s after the restart: a call left over from the first run
  // would have fired at 1 s and made B current. The next wait reaches 1.05 s after the restart,
  // where the new call is due.
  Advance(0.75, kFrame128);
  EXPECT_NE(m->current(), b);  // the old call was cancelled: 1 s counts from the restart
  Advance(0.3, kFrame128);
  EXPECT_EQ(m->current(), b);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTest, AMoveLeftFromAnEarlierTurnDoesNotAdvanceTheNextTurn) {
  ProbeStep* next = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    // A move of 1 s whose completion would pass on the step's second turn.
    auto* out = Step<MoveOutScreen>(seq, "Out");
    // Null moves the object nowhere in x and y, so both runs take their full second without
    // carrying it away between them.
    out->direction = Direction::Null;
    next = Probe(seq, "Next");
  });
  StepFrames(1);
  Advance(0.5, kFrame128);
  m->Play();  // the first move is still running; the second starts now
  // The first move would end 1 s after the first start, and this wait reaches 1.1 s, yet only 0.6
  // s of the second turn. Its completion must not count for that turn, which ends during the next
  // wait, at 1.1 s of its own.
  Advance(0.6, kFrame128);
  EXPECT_NE(m->current(), next);
  Advance(0.5, kFrame128);
  EXPECT_EQ(m->current(), next);
}

TEST_F(SequenceTest, FinishDuringAFadeRunsTheFinishEffectsOnce) {
  UIItemFade* fade = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->effectWhenFinish = true;
    fade = Step<UIItemFade>(seq, "Fade");
    Probe(seq, "After");
  });
  // Three frames are enough to be inside the fade, which takes 0.2 s. The check that follows makes
  // sure of it, since finishing after the fade would test nothing.
  StepFrames(3);
  ASSERT_EQ(m->current(), fade);
  m->Finish();  // completes the running fade
  Advance(0.5, kFrame128);
  EXPECT_EQ(log.Count("play sound:xiaochenggong"), 1);
  // Completing the fade runs its completion, which would normally pass the turn on. As the
  // sequence is finishing, After must get no turn.
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha(), 0);
}

TEST_F(SequenceTest, UIItemFadeDeactivatesTheParticlesBelowItsTarget) {
  GameObject* sparks = nullptr;
  Sequence([&](UIInteractiveManager* seq) {
    auto* fade = Step<UIItemFade>(seq, "Fade");
    sparks = Make("Sparks", fade->gameObject());
    sparks->AddComponent<ParticleSystem>();
  });
  // One frame is well before the end of the fade, so the particles go at the start of the turn and
  // do not wait for the alpha to reach 0.
  StepFrames(1);
  EXPECT_FALSE(sparks->activeSelf());
}

TEST_F(SequenceTest, UIPosResetSwitchedOffStopsWhereItIs) {
  UIPosReset* reset = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    reset = Step<UIPosReset>(seq, "Reset", {300, 0});
    Probe(seq, "After");
  });
  StepFrames(1);
  // Halfway through the 0.2 s move. Unlike the fade, which is completed when its sequence
  // finishes, this move is abandoned where it stands; the check for x above 1 proves it had not
  // yet arrived.
  Advance(0.1, kFrame128);
  m->PlayNext();
  const Vector3 stopped = reset->transform()->localPosition();
  Advance(0.3, kFrame128);
  ExpectNear(reset->transform()->localPosition(), stopped);
  EXPECT_GT(stopped.x, 1);
}

// --- the relay

TEST_F(SequenceTest, ItemRelayFinishesItsOwnSequenceAndStartsAnother) {
  // Built first and without AutoPlayFirst, so only the relay can start it. It stands 600 to the
  // side, clear of the sequence below.
  UIInteractiveManager* other =
      Sequence([&](UIInteractiveManager* seq) { Probe(seq, "Other"); }, false, {600, 0});
  ProbeStep* skipped = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->effectWhenFinish = true;
    auto* relay = Step<ItemRelay>(seq, "Relay");
    relay->endItem = seq->gameObject();
    relay->startItem = other->gameObject();
    skipped = Probe(seq, "Skipped");
  });
  StepFrames(1);
  EXPECT_TRUE(m->isFinish);
  // The sequence has two steps, so 2 is the position past the end. Finishing from within the
  // relay's own turn leaves nothing for its pass-on to advance to, and the finish effects run
  // once.
  EXPECT_EQ(m->currentIndex, 2);
  EXPECT_TRUE(other->isPlaying());
  EXPECT_EQ(events.size(), 1u);  // only Other
  EXPECT_FALSE(skipped->enabled());
  EXPECT_EQ(log.Count("ItemRelay finish"), 1);
  EXPECT_EQ(log.Count("play sound:xiaochenggong"), 1);
}

TEST_F(SequenceTest, ItemRelayWithoutSequencesSaysSo) {
  Sequence([&](UIInteractiveManager* seq) {
    // Two different failures in one turn: `endItem` is not set at all, and `startItem` is an
    // object without a manager. Both must be reported, so the first one does not end the turn
    // early.
    Step<ItemRelay>(seq, "Relay")->startItem = Make("Plain", canvas->gameObject());
  });
  StepFrames(1);
  EXPECT_EQ(log.Count("endItem don't have UIInteractiveManager"), 1);
  EXPECT_EQ(log.Count("startItem don't have UIInteractiveManager"), 1);
}

// --- MoveOutScreen

TEST(MoveOutScreenFarPoint, FiveDirectionsOnA1920PixelScreen) {
  // A width of 1920 gives a distance of 28.8: Left is 1 - 28.8 = -27.8 and Right is 1 + 28.8 =
  // 29.8. Up lowers y, 2 - 28.8 = -26.8, and Down raises it to 30.8. The start's z of 5 is there
  // to show that the result has z 0.
  const Vector3 start{1, 2, 5};
  struct Case {
    Direction direction;
    Vector3 far;
  } cases[] = {
      {Direction::Left, {-27.8f, 2, 0}}, {Direction::Right, {29.8f, 2, 0}},
      {Direction::Up, {1, -26.8f, 0}},   {Direction::Down, {1, 30.8f, 0}},
      {Direction::Null, {1, 2, 0}},
  };
  for (const Case& c : cases)
    ExpectNear(MoveOutScreen::FarPoint(start, c.direction, 1920), c.far, 1e-4f);
}

TEST_F(SequenceTest, MoveOutScreenGoesOutOrComesBackWithItsSound) {
  for (bool out : {true, false}) {
    log.Clear();
    MoveOutScreen* step = nullptr;
    Sequence([&](UIInteractiveManager* seq) {
      step = Step<MoveOutScreen>(seq, out ? "Out" : "In");
      step->direction = Direction::Up;
      step->isOut = out;
    });
    StepFrames(1);
    // The parent's position stands in for the step's own, because after this first frame the step
    // may already have been moved.
    const Vector3 start = step->transform()->parent()->position();  // the step sits at the centre
    if (!out) {
      // When coming back the step is put at the far point first, 28.8 below, and travels home. The
      // limit of 27 leaves 1.8 for what it covers in the first frame.
      EXPECT_LT(step->transform()->position().y, start.y - 27);  // from below
    }
    Advance(1.1, kFrame128);
    EXPECT_EQ(Lines("MoveOutScreen"), 1);
    EXPECT_EQ(log.Count(out ? "play sound:chuxian" : "play sound:daojuchuxian"), 1);
    const Vector3 end = out ? Vector3{start.x, start.y - 28.8f, 0} : Vector3{start.x, start.y, 0};
    ExpectNear(step->transform()->position(), end, 1e-3f);
  }
}

// --- ClickOneTime

TEST_F(SequenceTest, ClickOneTimePassesOnAtThePressOfEitherSource) {
  for (bool pointerDown : {true, false}) {
    ClickOneTime* click = nullptr;
    ProbeStep* next = nullptr;
    MessageCounter* receiver = nullptr;
    UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
      receiver = Make("Receiver", seq->gameObject())->AddComponent<MessageCounter>();
      click = Step<ClickOneTime>(seq, "Button", {0, 0});
      click->IsPointerDown = pointerDown;
      click->clickEvent.TargetGO = receiver->gameObject();
      next = Probe(seq, "Next");
    });
    StepFrames(1);
    // The step itself adds the component it listens to, chosen by IsPointerDown: a PointerDown or
    // a Button, and not the other one.
    EXPECT_EQ(pointerDown, click->GetComponent<PointerDown>() != nullptr);
    EXPECT_EQ(!pointerDown, click->GetComponent<Button>() != nullptr);
    finger.Tap(ScreenPointOf(click));
    EXPECT_EQ(m->current(), next) << pointerDown;
    EXPECT_EQ(receiver->plays, 1) << pointerDown;
    finger.Tap(ScreenPointOf(click));
    EXPECT_EQ(receiver->plays, 1) << pointerDown;  // off: no more presses heard
    // Both rounds place their button at the same point, so the old sequence has to be gone, with a
    // frame to carry that out, before the next round taps there.
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(SequenceTest, ClickOneTimeWithoutOneTimeFinishSendsOnEveryPressAndStays) {
  ClickOneTime* click = nullptr;
  MessageCounter* receiver = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    receiver = Make("Receiver", seq->gameObject())->AddComponent<MessageCounter>();
    click = Step<ClickOneTime>(seq, "Button");
    // Off, this keeps the step listening after a press and also keeps it from passing on, so three
    // taps send three messages while Next waits.
    click->oneTimeFinish = false;
    click->clickEvent.TargetGO = receiver->gameObject();
    Probe(seq, "Next");
  });
  StepFrames(1);
  for (int i = 0; i < 3; ++i) finger.Tap(ScreenPointOf(click));
  EXPECT_EQ(receiver->plays, 3);
  EXPECT_EQ(m->current(), click);
}

TEST_F(SequenceTest, ClickOneTimeAddsAnInvisiblePressAreaToATargetWithoutAnImage) {
  ClickOneTime* click = nullptr;
  Sequence([&](UIInteractiveManager* seq) {
    // Built by hand because `Step` puts an Image on its object, and this test needs a target that
    // has none.
    GameObject* bare = ui::Rect("Bare", seq, {0, 0}, {100, 100})->gameObject();
    click = bare->AddComponent<ClickOneTime>();
    click->InteractiveItem = bare;
  });
  StepFrames(1);
  auto* area = click->GetComponent<Image>();
  ASSERT_NE(area, nullptr);
  EXPECT_FLOAT_EQ(area->color().a, 0);
}

TEST_F(SequenceTest, ClickOneTimeHintsEveryFiveSecondsAndAHeldPressPostponesIt) {
  ClickOneTime* click = nullptr;
  Transform* shaken = nullptr;
  Sequence([&](UIInteractiveManager* seq) {
    click = Step<ClickOneTime>(seq, "Button");
    click->IsPointerDown = true;
    // Keeps the turn alive through the press below; otherwise the press would pass the step on and
    // its hints would end with it.
    click->oneTimeFinish = false;
    shaken = Make("Shaken", canvas->gameObject())->transform();
    click->guideInfo.guideType = GuideType::Shake;
    click->guideInfo.shakeTran = shaken;
  });
  StepFrames(1);
  auto shaking = [&] { return Tweens::IsTweening(shaken); };
  Advance(4.9, kFrame128);
  EXPECT_FALSE(shaking());
  Advance(0.2, kFrame128);
  EXPECT_TRUE(shaking());  // at 5 s
  Advance(1.6, kFrame128);
  EXPECT_FALSE(shaking());  // the punch lasts 1.5 s
  Advance(3.3, kFrame128);
  EXPECT_TRUE(shaking());  // again at 10 s
  // A press at 11 s held until 18 s: no hint until 5 s after the release.
  Advance(1, kFrame128);
  finger.Press(ScreenPointOf(click));
  Advance(7, kFrame128);
  finger.Release();
  // Released at about 18 s, the step is due to hint at 23 s, and the next wait ends at 23.1 s. Had
  // the press not mattered, the hints would have come at 20 s and 25 s, and nothing would be
  // shaking at 23.1 s.
  Advance(4.8, kFrame128);
  EXPECT_FALSE(shaking());
  Advance(0.3, kFrame128);
  EXPECT_TRUE(shaking());
}

TEST_F(SequenceTest, ClickOneTimeAsActivationManagerFollowsTheOtherSequence) {
  UIInteractiveManager* other =
      Sequence([&](UIInteractiveManager* seq) { Probe(seq, "Other"); }, false, {600, 0});
  ClickOneTime* click = nullptr;
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    click = Step<ClickOneTime>(seq, "Button");
    click->isActivationManager = true;
    click->manager = other;
    Probe(seq, "Next");
  });
  StepFrames(1);
  auto* group = click->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Each wait of 0.3 s is longer than the fade before it, so the alpha is read at rest. It is 1
  // while the other sequence does not run and 0 while it does.
  Advance(0.3, kFrame128);
  EXPECT_NEAR(group->alpha(), 1, 1e-4);
  other->Play();
  Advance(0.3, kFrame128);
  EXPECT_NEAR(group->alpha(), 0, 1e-4);
  m->PlayNext();  // switched off: back to 1 over 0.2 s
  Advance(0.3, kFrame128);
  EXPECT_NEAR(group->alpha(), 1, 1e-4);
}

TEST_F(SequenceTest, ClickOneTimeAsActivationManagerWithoutAManagerEndsInTheGuard) {
  Sequence([&](UIInteractiveManager* seq) {
    // `manager` is left null, so following it fails. The failure must surface as an error record
    // that names the step.
    Step<ClickOneTime>(seq, "Button")->isActivationManager = true;
  });
  StepFrames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClickOneTime"));
}

// --- DragOneTime

class DragStepTest : public SequenceTest {
 protected:
  // The base set-up comes first because it makes the canvas. The slot is a plain image and takes
  // no turn; it lies 600 to the right of the piece, far outside its reach, so nothing snaps before
  // a drag.
  void SetUp() override {
    SequenceTest::SetUp();
    m = Sequence(
        [&](UIInteractiveManager* seq) {
          slot = ui::Image("Slot", seq, {300, 0}, {120, 120})->gameObject();
          drag = Step<DragOneTime>(seq, "Piece", {-300, 0});
          drag->targetPosGO = slot;
          next = Probe(seq, "Next");
        },
        true, {0, 0});
    StepFrames(1);
    // A drag must not begin before the piece has its full size, since the tests press it and
    // compare its position and scale.
    Advance(0.6, kFrame128);  // grown from scale 0
  }
  Vector2 SlotPoint() const { return ScreenPointOf(slot->GetComponent<RectTransform>()); }

  UIInteractiveManager* m = nullptr;
  GameObject* slot = nullptr;
  DragOneTime* drag = nullptr;
  ProbeStep* next = nullptr;
};

TEST_F(DragStepTest, TheReachIsTheSlotsWidthInWorldUnits) {
  // The slot is 120 wide on the canvas, which makes 1.2 world units, so 100 canvas units count as
  // one.
  EXPECT_FLOAT_EQ(drag->targetDistance, 1.2f);
  ExpectNear(drag->transform()->localScale(), Vector3{1, 1, 1});
}

TEST_F(DragStepTest, ReleasedOutsideTheReachItSnapsBack) {
  const Vector3 home = drag->transform()->position();
  const Vector2 from = ScreenPointOf(drag);
  finger.Press(from);
  // Heads for the slot but stops well short of it, so the release finds the piece out of reach.
  // The return is immediate: one frame later it is home.
  finger.MoveTo(from + Vector2{200, 0}, 10);
  finger.Release();
  StepFrames(1);
  ExpectNear(drag->transform()->position(), home, 1e-3f);
  EXPECT_EQ(m->current(), drag);
  EXPECT_EQ(log.Count("InArea"), 0);
}

TEST_F(DragStepTest, DraggedIntoReachItSnapsOntoTheSlotAndPassesOn) {
  const Vector2 from = ScreenPointOf(drag);
  finger.Press(from);
  // Stops beside the slot, not on it: the offset of 60 and 30 is about 67 pixels. Being within
  // reach is enough to trigger the snap during the drag, before the finger lifts.
  finger.MoveTo(SlotPoint() + Vector2{-60, 30}, 20);
  EXPECT_EQ(log.Count("InArea"), 1);
  EXPECT_EQ(m->current(), drag);  // still snapping
  // Letting go during the snap must not send the piece home; the snap runs on and its end passes
  // the turn.
  finger.Release();
  Advance(0.55, kFrame128);
  EXPECT_EQ(m->current(), next);
  ExpectNear(drag->transform()->position(), slot->transform()->position(), 1e-3f);

  // Replayed: used up, it waits for ever.
  m->Play();
  // The replay gets the same time to settle as the first turn, so the piece is ready to be pressed
  // and a missing reaction cannot be blamed on its size.
  Advance(0.6, kFrame128);
  finger.Press(ScreenPointOf(drag));
  finger.MoveTo(SlotPoint(), 10);
  finger.Release();
  Advance(1, kFrame128);
  EXPECT_EQ(m->current(), drag);
  EXPECT_EQ(log.Count("InArea"), 1);
}

TEST_F(SequenceTest, DragOneTimeWithoutASlotSaysSo) {
  Sequence([&](UIInteractiveManager* seq) { Step<DragOneTime>(seq, "Piece"); });
  StepFrames(1);
  EXPECT_EQ(log.Count("trigger is null"), 1);
}

// --- marks

TEST_F(SequenceTest, TheMarkIsHiddenAtStartAndShownTwoSecondsAfterTheStars) {
  StarFlights();
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->MarkWhenFinish = true;
    seq->mark = ui::Image("Mark", canvas, {500, 300}, {80, 80})->transform();
    Probe(seq, "A");
  });
  StepFrames(1);
  GameObject* mark = m->mark->gameObject();
  EXPECT_FALSE(mark->activeSelf());
  m->Finish();
  StepFrames(1);
  EXPECT_EQ(Stars(), 3);
  // The mark is due 2 s after the stars. It is still inactive after 1.95 s, active but partly
  // transparent after 2.05 s, and fully visible 0.25 s later, so this form fades in.
  Advance(1.95, kFrame128);
  EXPECT_FALSE(mark->activeSelf());
  Advance(0.1, kFrame128);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_LT(mark->GetComponent<CanvasGroup>()->alpha(), 1);
  Advance(0.25, kFrame128);
  EXPECT_FLOAT_EQ(mark->GetComponent<CanvasGroup>()->alpha(), 1);
}

TEST_F(SequenceTest, TheOtherMarkFormsShowItAtFullAlpha) {
  StarFlights();
  UIInteractiveManager* m = Sequence(
      [&](UIInteractiveManager* seq) {
        seq->MarkWhenCall = true;
        seq->mark = ui::Image("Mark", canvas, {500, 300}, {80, 80})->transform();
      },
      false);
  StepFrames(1);
  GameObject* mark = m->mark->gameObject();
  m->ShowMark(Vector3{-3, 0, 0});
  StepFrames(1);
  EXPECT_EQ(Stars(), 3);
  // The same 2 s delay as at the finish, but no fade: at 2.05 s the alpha is already 1.
  Advance(2.05, kFrame128);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_FLOAT_EQ(mark->GetComponent<CanvasGroup>()->alpha(), 1);

  // Hidden again so that the next call has something to do. No frame passes after that call, so
  // the mark must be visible by the time it returns.
  mark->SetActive(false);
  m->ShowMarkImmediate();
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_FLOAT_EQ(mark->GetComponent<CanvasGroup>()->alpha(), 1);
}

TEST_F(SequenceTest, AMissingMarkIsLoggedAtStartAndAtTheFinish) {
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->MarkWhenFinish = true;
    Probe(seq, "A");
  });
  StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Seq 缺少mark"));
  m->Finish();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing mark:Seq"));
}

TEST_F(SequenceTest, ShowWhenFinishFadesTheSequenceIn) {
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->ShowWhenFinish = true;
    Probe(seq, "A");
  });
  StepFrames(1);
  auto* group = m->GetComponent<CanvasGroup>();
  // Set to 0 by the test, so the rise has a known start. The alpha is between the ends after 0.25
  // s and at 1 after 0.55 s, which shows a gradual fade and not a jump.
  group->SetAlpha(0);
  m->Finish();
  Advance(0.25, kFrame128);
  EXPECT_GT(group->alpha(), 0);
  EXPECT_LT(group->alpha(), 1);
  Advance(0.3, kFrame128);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(SequenceTest, AMissingStarBurstIsLoggedAndEndsTheFinish) {
  // Replaces the working template from SetUp under the same key. It has to happen before the
  // finish, which is when the burst is needed.
  world().resources().RegisterTemplate(UIInteractiveManager::kStarBurst,
                                       []() -> GameObject* { return nullptr; });
  UIInteractiveManager* m = Sequence([&](UIInteractiveManager* seq) {
    seq->effectWhenFinish = true;
    seq->MarkWhenFinish = true;  // no mark: its log would come after the burst
    Probe(seq, "A");
  });
  StepFrames(1);
  m->Finish();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UIInteractiveManager.Finish on 'Seq'"));
  EXPECT_FALSE(log.Contains("Missing mark:"));
  // The sequence counts as finished even though its effects broke off, so a later `Finish()` does
  // not start them again.
  EXPECT_TRUE(m->isFinish);
}

// --- This

TEST_F(SequenceTest, ThisIsDecidedOnceFromTheTargetTheManagerOrTheStep) {
  GameObject *set = nullptr, *outer = nullptr, *deep = nullptr;
  UIInteractiveItem *explicitStep = nullptr, *onManager = nullptr, *belowManager = nullptr,
                    *deeper = nullptr;
  UIInteractiveManager* m = Sequence(
      [&](UIInteractiveManager* seq) {
        set = Make("Set", canvas->gameObject());
        explicitStep = Probe(seq, "Explicit");
        explicitStep->InteractiveItem = set;
        onManager = seq->gameObject()->AddComponent<ProbeStep>();
        belowManager = Probe(seq, "Below");
        outer = Make("Outer", seq->gameObject());
        deep = Make("Deep", outer);
        deeper = deep->AddComponent<ProbeStep>();
      },
      false);
  StepFrames(1);
  // An explicit target wins. Without one, a step on the manager's object aims at the manager's
  // parent, a step right below it aims at the manager's object, and a deeper one aims at its own
  // object.
  EXPECT_EQ(explicitStep->This(), set);
  EXPECT_EQ(onManager->This(), canvas->gameObject());  // the manager's parent
  EXPECT_EQ(belowManager->This(), m->gameObject());
  EXPECT_EQ(deeper->This(), deep);
  // A sequence at the root has no parent to aim at: its own steps act on it.
  ProbeStep* atRoot = Build([&] {
    GameObject* root = Make("RootSeq");
    root->AddComponent<UIInteractiveManager>()->AutoPlayFirst = false;
    return root->AddComponent<ProbeStep>();
  });
  EXPECT_EQ(atRoot->This(), atRoot->gameObject());
  // Kept: moving the step does not change it.
  deep->transform()->SetParent(m->transform());
  EXPECT_EQ(deeper->This(), deep);
  EXPECT_EQ(deeper->InteractiveItem.get(), deep);
}

// --- UIButtonChange

TEST_F(SequenceTest, UIButtonChangeHandsOverFromDisplayToDisplay) {
  std::vector<ViewItemDisplay*> displays;
  std::vector<UIInteractiveManager*> sequences;
  UIButtonChange* change = Build([&] {
    for (int i = 0; i < 3; ++i) {
      Image* panel = ui::Image("Panel" + std::to_string(i), canvas, {0, 0}, {200, 200});
      displays.push_back(panel->gameObject()->AddComponent<ViewItemDisplay>());
      auto* seq = panel->gameObject()->AddComponent<UIInteractiveManager>();
      // Off, so that a sequence found running was started by its display being shown, not by its
      // own first frame.
      seq->AutoPlayFirst = false;
      sequences.push_back(seq);
      auto* p = Make("Step", panel->gameObject())->AddComponent<ProbeStep>();
      p->events = &events;
    }
    auto* c = Make("Change", canvas->gameObject())->AddComponent<UIButtonChange>();
    // The order of this list is the order of the hand-over; `index` counts along it.
    for (ViewItemDisplay* d : displays) c->viewItems.emplace_back(d);
    return c;
  });
  StepFrames(1);
  displays[0]->ShowImmediately();
  for (int i = 1; i < 3; ++i) {
    change->Play();
    EXPECT_EQ(change->index, i);
    EXPECT_FALSE(displays[i - 1]->isShowing()) << i;  // hidden at once
    // The two waits bracket the delay of 0.8 s: nothing is shown after 0.75 s, and both the
    // display and its sequence are on after 0.85 s.
    Advance(0.75, kFrame128);
    EXPECT_FALSE(displays[i]->isShowing()) << i;
    EXPECT_FALSE(sequences[i]->isPlaying()) << i;
    Advance(0.1, kFrame128);
    EXPECT_TRUE(displays[i]->isShowing()) << i;  // shown 0.8 s later, its sequence played
    EXPECT_TRUE(sequences[i]->isPlaying()) << i;
    Advance(1, kFrame128);  // its show animation over: a hide is no longer queued behind it
  }
  // Two turns, from panels 1 and 2. Showing panel 0 with `ShowImmediately()` did not play its
  // sequence.
  EXPECT_EQ(events.size(), 2u);
  change->Play();  // past the last display: nothing
  Advance(1, kFrame128);
  EXPECT_EQ(change->index, 2);
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace game
