// Line renderer, typewriter text and cut-out mask.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/typewriter.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::kFrame;

// Drives three scene components through a small test world and checks the state they report, with
// no drawing involved. Objects are made inside Build, components are added to them, and frames or
// time are then stepped by hand. Line renderers and mask holes are read back straight after a
// change, so activation, reparenting and destruction must show without waiting for a frame. The
// typewriter depends on time passing, so its tests record the writes to its target and count its
// finish events.
class EffectsTest : public test_support::WorldTest {};

// ------------------------------------------------------------------------------ line

TEST_F(EffectsTest, LinePointsAreObservableAndBadIndicesIgnored) {
  auto* go = Build([&] { return Make("Line"); });
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  // Read after the count is set, so the later rise can only come from SetPosition.
  const unsigned v = line->version();
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(1, {3, 4, 0});
  EXPECT_GT(line->version(), v);
  EXPECT_EQ(line->GetPosition(1), Vector3(3, 4, 0));
  line->SetPosition(2, {9, 9, 0});
  line->SetPosition(-1, {9, 9, 0});
  // One bad coordinate rejects the whole point: point 0 stays (1, 2, 0).
  line->SetPosition(0, {NAN, 0, 0});
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 0}, {3, 4, 0}}));
  EXPECT_EQ(line->GetPosition(5), Vector3());
  // One log entry per bad call: index 2, index -1, the NaN point, and the read at index 5, which
  // returns a zero vector.
  EXPECT_EQ(log.Count("LineRenderer"), 4);

  line->SetPositionCount(3);  // grows with points at the origin
  EXPECT_EQ(line->GetPosition(2), Vector3());
  // A negative count empties the line.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(EffectsTest, LocalSpaceLinesAreCarriedIntoTheWorld) {
  auto* go = Build([&] { return Make("Line"); });
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositions({{1, 1, 0}});
  EXPECT_EQ(line->WorldPositions().at(0), Vector3(1, 1, 0));
  line->useWorldSpace = false;
  // The object's scale applies before its position: x = 1 * 2 + 10 = 12, y = 1 * 2 + 0 = 2.
  EXPECT_EQ(line->WorldPositions().at(0), Vector3(12, 2, 0));
}

// The renderer's list of lines: those on active objects, in hierarchy order whatever order they
// were enabled in, following activation, reparenting and destruction.
TEST_F(EffectsTest, LinesInDrawOrderFollowTheHierarchy) {
  GameObject *a = nullptr, *b = nullptr, *c = nullptr;
  Build([&] {
    a = Make("A");
    b = Make("B");
    c = Make("C", a);
    return a;
  });
  // Added in the order B, C, A, so a list kept in order of adding would fail the check below.
  LineRenderer* lb = b->AddComponent<LineRenderer>();
  LineRenderer* lc = c->AddComponent<LineRenderer>();
  LineRenderer* la = a->AddComponent<LineRenderer>();
  using Lines = std::vector<LineRenderer*>;
  EXPECT_EQ(LineRenderer::InDrawOrder(), (Lines{la, lc, lb}));

  // C is A's child, so its line leaves the list along with A's.
  a->SetActive(false);
  EXPECT_EQ(LineRenderer::InDrawOrder(), (Lines{lb}));
  a->SetActive(true);
  c->transform()->SetParent(b->transform());
  EXPECT_EQ(LineRenderer::InDrawOrder(), (Lines{la, lb, lc}));
  // Takes the child C with it, and both lines must be gone before the next frame as well as after
  // it.
  Destroy(b);
  EXPECT_EQ(LineRenderer::InDrawOrder(), (Lines{la}));
  StepFrames(1);
  EXPECT_EQ(LineRenderer::InDrawOrder(), (Lines{la}));
}

// ------------------------------------------------------------------------------ typewriter

TEST_F(EffectsTest, CharacterStartsAreUtf8Aware) {
  struct Case {
    std::string text;
    std::vector<std::size_t> starts;
  };
  // Offsets are in bytes: each Chinese character takes three, the emoji four. The emoji literal is
  // split before "b" because b is a hex digit and would be read as part of the escape.
  const std::vector<Case> cases = {
      {"", {}},
      {"ab", {0, 1}},
      {"你好!", {0, 3, 6}},
      {"a\xF0\x9F\x9A\x97"
       "b",
       {0, 1, 5}},        // a car emoji is one character
      {"\xE4\xBD", {0}},  // cut short: one bad character, as it is drawn
      {"\x80x", {0, 1}},  // a stray follower byte
  };
  for (const Case& c : cases) EXPECT_EQ(Typewriter::CharacterStarts(c.text), c.starts) << c.text;
}

class TypewriterTest : public test_support::WorldTest {
 protected:
  TypewriterTest() {
    go = Build([&] { return Make("Text"); });
    tw = go->AddComponent<Typewriter>();
    // Each write is copied into a string, since the view is only lent for the call.
    tw->SetTarget([this](std::string_view s) { writes.emplace_back(s); });
    tw->onFinished.AddListener([this] { ++finished; });
  }
  GameObject* go;
  Typewriter* tw;
  std::vector<std::string> writes;
  int finished = 0;
};

// Four characters over 1 s of game time: one more every quarter second, never half a character.
TEST_F(TypewriterTest, RevealsOverTheDurationOnGameTime) {
  // Half speed tells game time from real time: the text needs two real seconds for its one second.
  SetTimeScale(0.5);
  tw->Play("你好小朋", 1);
  EXPECT_EQ(writes, std::vector<std::string>{""});
  EXPECT_EQ(tw->totalCount(), 4);
  Advance(0.5 - 1e-6);  // 0.25 s of game time
  EXPECT_EQ(tw->revealedCount(), 1);
  EXPECT_EQ(tw->shown(), "你");
  Advance(1.0);
  EXPECT_EQ(tw->revealedCount(), 3);
  Advance(0.6);
  EXPECT_EQ(tw->revealedCount(), 4);
  EXPECT_FALSE(tw->isPlaying());
  // The empty text is written by Play itself; after that there is one write per new character, not
  // one per frame.
  EXPECT_EQ(writes, (std::vector<std::string>{"", "你", "你好", "你好小", "你好小朋"}));
  EXPECT_EQ(finished, 1);
  Advance(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, CompleteAndZeroDurationShowEverythingAtOnce) {
  tw->Play("abc", 0);
  // With no duration there is no empty write first, and the finish event fires inside Play.
  EXPECT_EQ(writes, std::vector<std::string>{"abc"});
  EXPECT_EQ(finished, 1);
  tw->Play("xyz", 10);
  StepFrames(1);
  tw->Complete();
  tw->Complete();
  EXPECT_EQ(writes.back(), "xyz");
  // One finish for each Play: the second Complete adds none.
  EXPECT_EQ(finished, 2);
}

TEST_F(TypewriterTest, PausesWhileDisabledAndDropsATargetWhoseOwnerIsGone) {
  tw->Play("abcd", 1);
  tw->SetEnabled(false);
  // Twice the whole duration, so a clock still running while disabled would have revealed
  // everything.
  Advance(2);
  EXPECT_EQ(tw->revealedCount(), 0);
  tw->SetEnabled(true);
  auto* owner = Build([&] { return Make("Owner"); });
  std::vector<std::string> owned;
  tw->SetTarget([&](std::string_view s) { owned.emplace_back(s); }, owner);
  Destroy(owner);
  // The text still runs to its end; only the writes stop.
  Advance(2);
  EXPECT_TRUE(owned.empty());
  EXPECT_EQ(tw->revealedCount(), 4);
}

// ------------------------------------------------------------------------------ cut-out mask

TEST_F(EffectsTest, MaskHolesFollowTheirElements) {
  GameObject *mask, *a, *b, *c;
  Build([&] {
    mask = Make("Black");
    a = Make("HoleA", mask);
    b = Make("HoleB", mask);
    c = Make("HoleC", mask);
    return mask;
  });
  mask->transform()->SetPosition({1, 0, 0});
  mask->transform()->SetLocalScale({2, 2, 1});
  auto* m = mask->AddComponent<CutoutMask>();
  m->holes = {a->transform(), b->transform(), c->transform()};
  a->transform()->SetLocalPosition({1, 1, 0});
  a->transform()->SetLocalScale({0.5f, 0.5f, 1});
  b->SetActive(false);
  Destroy(c);

  auto holes = m->Holes();
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes[0].element, a->transform());
  // The parent's scale and position are applied: x = 1 + 2 * 1 = 3, y = 0 + 2 * 1 = 2. The scale
  // checked below is the hole's own, without the parent's 2.
  EXPECT_EQ(holes[0].position, Vector3(3, 2, 0));
  EXPECT_EQ(holes[0].localPosition, Vector3(1, 1, 0));
  EXPECT_EQ(holes[0].scale, Vector3(0.5f, 0.5f, 1));

  b->SetActive(true);
  a->transform()->SetLocalScale({1.5f, 1, 1});  // game code scales a hole: it follows
  holes = m->Holes();
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[0].scale.x, 1.5f);
  // Holes come in the order of the list, and B returns once active although the list was not set
  // again.
  EXPECT_EQ(holes[1].element, b->transform());
  StepFrames(1);
}

}  // namespace
