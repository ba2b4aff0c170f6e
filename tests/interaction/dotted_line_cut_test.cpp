// The dotted-line cut: a tool dragged over the dots of a line by real pointer input, the cutting
// machine's run, a chain of two lines with one tool, and the lines and machines missing parts.
#include "interaction/canvas/dotted_line_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;

using test_support::kFrame64;  // binary-exact frames
// Canvas units, below both rows of dots (y = 200 and y = -100), so the resting tool touches none
// of them.
constexpr Vector2 kToolHome{-700, -300};

// One tool, one or two dotted lines and an optional cutting machine. SetUpScene builds them and
// steps the frame in which they set themselves up; DragOver then plays the user's part.
class DottedLineTest : public test_support::WorldTest {
 protected:
  // A line of `dots` dots in a row at height `y`, laid out by its pack's group; one dot of each
  // line starts inactive when `inactiveDot` is set.
  DrawDottedLine* Line(const std::string& name, int dots, float y, bool inactiveDot = false) {
    // The group places the dots, not their own positions: 60 wide plus a spacing of 140 gives a
    // pitch of 200 canvas units.
    RectTransform* pack = ui::Rect(name + "Pack", canvas, {0, y}, {1400, 60});
    auto* layout = pack->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 140;
    // Without this the group could share out the spare width of the 1400-wide pack between the
    // dots, and the pitch would depend on their number.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* line = ui::Rect(name, canvas)->gameObject()->AddComponent<DrawDottedLine>();
    line->pointPack = pack;
    for (int i = 0; i < dots; ++i) {
      RectTransform* dot = ui::Rect(name + "Dot" + std::to_string(i), pack, {0, 0}, {60, 60});
      Image* picture = ui::Image("Picture", dot, {0, 0}, {60, 60});
      picture->raycastTarget = false;
      // The picture is a child of the dot, so its fade can be read from `display` while the dot
      // itself stays in place.
      dot->gameObject()->AddComponent<DrawDottedLineItem>()->display = picture->transform();
      if (inactiveDot && i == 1) dot->gameObject()->SetActive(false);
    }
    return line;
  }
  void SetUpScene(int dots, bool chain, bool withMachine = true) {
    Build([&] {
      canvas = ui::ScreenCanvas();
      Image* icon = ui::Image("Tool", canvas, kToolHome, {100, 100});
      tool = icon->gameObject()->AddComponent<DragItem>();
      tool->AddActionTrigger();
      first = Line("First", dots, 200);
      // The second line gets neither tool nor guide here. It has to receive both from the first
      // line when its turn comes.
      if (chain) first->nextLine = second = Line("Second", 3, -100);
      first->dragItem = tool;
      first->guide = ui::Rect("Marker", canvas, {0, 0}, {30, 30})->gameObject();
      first->finEvent.AddListener([this] { ++chainFinished; });
      if (withMachine) {
        RectTransform* m = ui::Rect("Machine", canvas, {0, 0}, {100, 100});
        machine = m->gameObject()->AddComponent<QieGeJiCtrl>();
        RectTransform* display = ui::Rect("Display", m);
        machine->display = display->gameObject();
        skeleton = ui::Rect("Stand", display)->gameObject()->AddComponent<SkeletonAnimation>();
        // The stand has a single animation that is also its default, so that the machine's run has
        // something to play.
        skeleton->defaultAnimation = "run";
        skeleton->animations.push_back({"run", 1});
        sparks = ui::Rect("Sparks", m)->gameObject()->AddComponent<ParticleSystem>();
        machine->liZi = sparks;
      }
      return 0;
    });
    StepFrames(1, kFrame64);  // the set-ups
  }
  std::vector<Vector3> DotPositions(const DrawDottedLine* line) const {
    std::vector<Vector3> at;
    for (const auto& dot : line->drawDottedLineItems) at.push_back(dot->transform()->position());
    return at;
  }
  // Presses the tool and drags it over every dot of `line` in order (6 frames a dot), held.
  void DragOver(const DrawDottedLine* line) {
    // The press goes to wherever the tool is at that moment, and the finger is left down. The
    // caller releases it.
    finger.Press(test_support::ScreenPointOf(tool));
    for (const auto& dot : line->drawDottedLineItems) {
      finger.MoveTo(test_support::ScreenPointOf(dot.get()), 6);
      EXPECT_FALSE(tool->isInAction) << "the tool is never frozen";
    }
  }

  Canvas* canvas = nullptr;
  DragItem* tool = nullptr;
  DrawDottedLine* first = nullptr;
  DrawDottedLine* second = nullptr;
  QieGeJiCtrl* machine = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  ParticleSystem* sparks = nullptr;
  int chainFinished = 0;  // the tool's own finEvent listeners are the line's business
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
};

// The order inside the set-up matters here: the dots are laid out first, then the group is
// disabled and the pack hidden, so the places survive.
TEST_F(DottedLineTest, SetUpHidesThePackKeepsTheLaidOutPlacesAndGathersInactiveDots) {
  SetUpScene(4, false);
  Transform* pack = first->pointPack.get();
  EXPECT_FALSE(pack->gameObject()->activeSelf());
  EXPECT_FALSE(pack->gameObject()->GetComponent<HorizontalLayoutGroup>()->enabled());
  EXPECT_FALSE(first->guide->activeSelf());
  ASSERT_EQ(first->drawDottedLineItems.size(), 4u);
  const std::vector<Vector3> at = DotPositions(first);
  // A pitch of 200 canvas units reads as 2.0 in world positions, that is 100 units to one.
  EXPECT_NEAR(at[1].x - at[0].x, 2.0f, 1e-3f);  // 60 wide, 140 apart
  EXPECT_NEAR(at[3].x - at[2].x, 2.0f, 1e-3f);
  EXPECT_FALSE(machine->display->activeSelf());
}

// Builds a line with no tool, guide or machine, so its set-up must also cope without them. The dot
// at index 1 is inactive and still counts towards the three.
TEST_F(DottedLineTest, InactiveDotsAreGathered) {
  Build([&] {
    canvas = ui::ScreenCanvas();
    first = Line("Line", 3, 0, true);
    return 0;
  });
  StepFrames(1, kFrame64);
  EXPECT_EQ(first->drawDottedLineItems.size(), 3u);
}

// Follows one cut from start to end: dots touched in order, the hand-over to the machine, its 2 s
// run, then the tool's return and the single finish.
TEST_F(DottedLineTest, SixDotsTouchedInOrderThenTheMachineRunsAndTheToolGoesHome) {
  SetUpScene(6, false);
  int dotEvents = 0;
  for (const auto& dot : first->drawDottedLineItems)
    dot->finEvent.AddListener([&] { ++dotEvents; });
  first->Play();
  EXPECT_TRUE(first->pointPack->gameObject()->activeSelf());
  EXPECT_TRUE(tool->isActive);
  EXPECT_EQ(tool->targetTrans().size(), 6u);
  // Taken before the drag as the reference for the guide, which stands on the dot due next, and
  // for the machine's path.
  const std::vector<Vector3> at = DotPositions(first);
  ExpectNear(first->guide->transform()->position(), at[0]);

  finger.Press(test_support::ScreenPointOf(tool));
  for (int i = 0; i < 6; ++i) {
    finger.MoveTo(
        test_support::ScreenPointOf(first->drawDottedLineItems[static_cast<std::size_t>(i)].get()),
        6);
    EXPECT_EQ(dotEvents, i + 1);
    EXPECT_FALSE(tool->isInAction) << "the tool is never frozen";
    if (i < 5) {
      EXPECT_TRUE(first->guide->activeSelf());
      ExpectNear(first->guide->transform()->position(), at[static_cast<std::size_t>(i + 1)]);
      // The tool stays visible up to the last dot and gives way to the machine only after that
      // one.
      EXPECT_TRUE(tool->gameObject()->activeSelf());
    }
  }
  EXPECT_EQ(log.Count("play sound:doudou"), 6);
  EXPECT_FALSE(first->guide->activeSelf());
  // The sixth touch hands back 0.01 s later: no dot left, the run starts.
  EXPECT_FALSE(tool->gameObject()->activeSelf());
  EXPECT_TRUE(machine->display->activeSelf());
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_TRUE(skeleton->isPlaying());
  EXPECT_EQ(log.Count("play sound:切割机"), 1);
  const Vector3 start = machine->transform()->position();
  EXPECT_NEAR(start.y, at[0].y, 1e-3f);
  // The run covers 10 units in 2 s, about 0.078 a frame, so 0.2 leaves room for the two or so
  // frames that pass inside the last MoveTo.
  EXPECT_LT(Vector3::Distance(start, at[0]), 0.2f);  // a few frames out of the first dot

  StepFrames(64, kFrame64);  // 1 s: half way, on a straight, even run
  const Vector3 mid = machine->transform()->position();
  EXPECT_NEAR(mid.y, at[0].y, 1e-3f);
  // An even run is at the mean of both ends after 1 s. The tolerance of 0.35 is some four frames
  // of travel and absorbs the frames run before the count began.
  EXPECT_NEAR(mid.x, (at[0].x + at[5].x) / 2, 0.35f);
  for (const auto& dot : first->drawDottedLineItems)
    EXPECT_NEAR(AlphaOf(dot->display.get()), 0, 1e-4f) << "faded out in 0.5 s";
  EXPECT_EQ(chainFinished, 0);

  finger.Release();
  // 64 + 66 frames make 2.03 s, enough for the run to end.
  StepFrames(66, kFrame64);  // past 2 s
  EXPECT_FALSE(machine->display->activeSelf());
  ExpectNear(machine->transform()->position(), at[5]);
  EXPECT_TRUE(tool->gameObject()->activeSelf());
  EXPECT_EQ(chainFinished, 1);
  EXPECT_TRUE(tool->isFinish);  // sent home with no target left
  EXPECT_FLOAT_EQ(AlphaOf(tool->transform()), 1);
  StepFrames(30, kFrame64);
  ExpectNear(tool->transform()->localPosition().xy(), kToolHome, 1e-2f);
  // The tool's arrival at home must not count as another finish.
  EXPECT_EQ(chainFinished, 1);
}

// The tool comes back active but transparent, and its alpha is restored 0.01 s later, which the
// next 1/64 s frame covers.
TEST_F(DottedLineTest, TheToolShowsAgainOneFrameAfterTheRun) {
  SetUpScene(2, false);
  first->Play();
  DragOver(first);
  ASSERT_FALSE(tool->gameObject()->activeSelf());
  // Frame by frame up to the reactivation: invisible at once, visible 0.01 s later.
  int frames = 0;
  while (!tool->gameObject()->activeSelf() && frames++ < 200) StepFrames(1, kFrame64);
  // The loop above gives up after 200 frames, over 3 s against a run of 2 s, so a tool that stays
  // hidden fails here instead of hanging the test.
  ASSERT_TRUE(tool->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(tool->transform()), 0);
  StepFrames(1, kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(tool->transform()), 1);
}

TEST_F(DottedLineTest, AChainOfTwoCutsWithOneToolAndFinishesOnceAfterTheSecondRun) {
  SetUpScene(4, true);
  int secondOwn = 0;
  // Added before the chain plays. When the first line hands over, the second takes the first
  // line's event, and this listener is dropped with the old one.
  second->finEvent.AddListener([&] { ++secondOwn; });
  first->Play();
  DragOver(first);
  finger.Release();
  // 140 frames are about 2.19 s, past the end of the run.
  StepFrames(140, kFrame64);  // the run
  // With a next line waiting, the end of the first run moves the chain on and raises no finish.
  EXPECT_EQ(chainFinished, 0);
  EXPECT_FALSE(tool->isFinish);
  EXPECT_TRUE(tool->gameObject()->activeSelf());
  EXPECT_EQ(second->dragItem.get(), tool);
  EXPECT_TRUE(tool->isActive);
  // The second line's three dots replace the first line's four as the tool's targets.
  ASSERT_EQ(tool->targetTrans().size(), 3u);
  EXPECT_EQ(tool->targetTrans()[0].get(), second->drawDottedLineItems[0]->transform());
  ASSERT_EQ(second->guide.get(), first->guide.get());
  EXPECT_TRUE(second->guide->activeSelf());
  ExpectNear(second->guide->transform()->position(),
             second->drawDottedLineItems[0]->transform()->position());
  // Both lines now hold the same event, so the listener counting on the first line hears the
  // second one finish.
  EXPECT_TRUE(second->finEvent.SharesWith(first->finEvent));

  StepFrames(30, kFrame64);  // the tool home
  DragOver(second);
  finger.Release();
  // The log spans the whole test: one run for each line.
  EXPECT_EQ(log.Count("play sound:切割机"), 2);
  StepFrames(140, kFrame64);
  EXPECT_EQ(chainFinished, 1);
  EXPECT_EQ(secondOwn, 0) << "the chained line's own listeners gave way to the first line's";
  EXPECT_TRUE(tool->isFinish);
  EXPECT_FALSE(second->guide->activeSelf());
}

TEST_F(DottedLineTest, ALineWithoutDotsSkipsTheRunAndStillSendsTheToolHomeOnce) {
  SetUpScene(0, false);
  first->Play();
  EXPECT_TRUE(tool->targetTrans().empty());
  // With no dot to touch, the pointer cannot bring the tool to this event, so the test raises it
  // by hand.
  tool->finEvent.Invoke();  // what the tool raises once no dot is left
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no first and last dot"));
  EXPECT_FALSE(machine->display->activeSelf());
  // The tool is hidden as for a normal run although the machine does not appear, and it is back
  // within the 130 frames (2.03 s) stepped next.
  EXPECT_FALSE(tool->gameObject()->activeSelf());
  StepFrames(130, kFrame64);
  EXPECT_TRUE(tool->gameObject()->activeSelf());
  EXPECT_EQ(chainFinished, 1);
  EXPECT_TRUE(tool->isFinish);  // home with no target
}

TEST_F(DottedLineTest, ABareMachineMovesAndTheLineStillFinishes) {
  SetUpScene(2, false, false);
  first->Play();
  DragOver(first);
  finger.Release();
  // The scene was built without a machine, so the one found here has neither display nor
  // particles. Each missing part is logged as an error, while the sound, the movement and the
  // finish go on.
  QieGeJiCtrl* bare = QieGeJiCtrl::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no display"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "缺失粒子"));
  EXPECT_EQ(log.Count("play sound:切割机"), 1);
  StepFrames(140, kFrame64);
  // The last of the two dots is where the run ends.
  ExpectNear(bare->transform()->position(), first->drawDottedLineItems[1]->transform()->position());
  EXPECT_EQ(chainFinished, 1);
}

}  // namespace
}  // namespace game
