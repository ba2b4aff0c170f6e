// In-scene transitions: the black cover's timeline and swap, where the cover goes, the shared
// instance, the picture transition and the authoring marker.
#include "presentation/screens/transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/utilities/object_list.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::AlphaOf;
using test_support::GroupAlphaOf;
namespace ui = test_support::ui;

// A missing CanvasGroup counts as blocking, so a false result needs a group that has raycasts
// switched off.
bool Blocks(const GameObject* go) {
  const auto* group = go->GetComponent<CanvasGroup>();
  return !group || group->blocksRaycasts;
}

// The tests share one trace and one time origin. Now and RunTo count from the last Mark, so Mark
// goes beside the Play it times, with no frame stepped between the two.
class TransitionTest : public test_support::WorldTest {
 protected:
  // A screen canvas with two steps (the second inactive), message probes and a transition.
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      oldStep = ui::Rect("Step1", canvas, {0, 0}, {1920, 1080});
      newStep = ui::Rect("Step2", canvas, {0, 0}, {1920, 1080});
      newStep->gameObject()->SetActive(false);
      // Both probes write to the same trace, and Pings tells them apart by name. With update
      // logging off, a test can also assert that the trace is empty.
      for (const char* name : {"Before", "After"}) {
        auto* probe = Make(name)->AddComponent<test_support::Probe>();
        probe->trace = &trace;
        probe->logUpdates = false;
      }
      black = ui::Rect("Transition", canvas)->gameObject()->AddComponent<BlackViewTransition>();
      black->canvasOld = oldStep;
      black->canvasNew = newStep;
      black->beforeOpenMsg = MyMessage(GameObject::Find("Before"), "Ping", "", nullptr);
      black->afterOpenMsg = MyMessage(GameObject::Find("After"), "Ping", "", nullptr);
      return 0;
    });
    StepFrames(1);
    trace.clear();
  }

  double Now() const { return Time::timeAsDouble() - t0; }
  void Mark() { t0 = Time::timeAsDouble(); }
  // The target counts from Mark, not from the present moment: RunTo(0.3) and then RunTo(1.04)
  // steps another 0.74 s. The small margin keeps rounding in the summed time from adding a frame.
  void RunTo(double seconds) {
    while (Now() < seconds - 1e-9) StepFrames(1);
  }
  int Pings(const std::string& who) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), who + ".Ping"));
  }
  // The covers under `parent`, newest last.
  static std::vector<GameObject*> Covers(const Component* parent) {
    // Only direct children count, so a cover under a nested canvas does not show up for the outer
    // one; the placement test relies on this.
    std::vector<GameObject*> covers;
    for (Transform* child : parent->transform()->children())
      if (Live(child) && child->gameObject()->name() == "blackGO")
        covers.push_back(child->gameObject());
    return covers;
  }

  Canvas* canvas = nullptr;
  Ref<RectTransform> oldStep, newStep;
  BlackViewTransition* black = nullptr;
  test_support::Trace trace;
  double t0 = 0;
};

TEST_F(TransitionTest, DarkAtHalfASecondClearAndGoneAtOne) {
  Mark();
  // Minus one means not seen yet. Two events that never happen would compare equal at -1, so the
  // checks on centerAt and finAt, which start at 0, are what prove that the actions ran.
  int centerFrame = -1, finFrame = -1, swapFrame = -1, afterFrame = -1;
  double centerAt = 0, finAt = 0;
  black->Play([&] { centerFrame = Time::frameCount(), centerAt = Now(); },
              [&] { finFrame = Time::frameCount(), finAt = Now(); });
  const std::vector<GameObject*> covers = Covers(canvas);
  ASSERT_EQ(covers.size(), 1u);
  // Held as a Ref because the object is destroyed during the loop below; the Ref then tests false,
  // which a plain pointer would not.
  Ref<GameObject> cover = covers[0];
  EXPECT_EQ(cover->transform()->parent(), canvas->transform()) << "the canvas nearest canvasOld";
  EXPECT_EQ(cover->GetComponent<Image>()->color(), Color::black());
  EXPECT_EQ(AlphaOf(cover.get()), 0);
  EXPECT_EQ(cover->GetComponent<RectTransform>()->anchorMax(), Vector2(1, 1)) << "full screen";

  float darkest = 0;
  double darkAt = -1;
  while (Now() < 1.1) {
    StepFrames(1);
    if (swapFrame < 0 && Pings("Before") == 1) swapFrame = Time::frameCount();
    if (afterFrame < 0 && Pings("After") == 1) afterFrame = Time::frameCount();
    if (cover && AlphaOf(cover.get()) > darkest) darkest = AlphaOf(cover.get()), darkAt = Now();
    // A quarter of a second in, the cover must be partly dark. The wide bounds leave the easing
    // open but rule out a jump straight to black.
    if (Now() > 0.24 && Now() < 0.26) {
      EXPECT_GT(AlphaOf(cover.get()), 0.1f);
      EXPECT_LT(AlphaOf(cover.get()), 0.99f);
    }
    if (finFrame == Time::frameCount()) {
      EXPECT_LT(AlphaOf(cover.get()), 0.01f) << "clear at 1 s";
    }
  }
  EXPECT_FLOAT_EQ(darkest, 1);
  EXPECT_NEAR(darkAt, 0.5, 0.02);
  // The swap, the message before it and the centre action share one frame.
  EXPECT_EQ(swapFrame, centerFrame);
  EXPECT_NEAR(centerAt, 0.5, 0.02);
  EXPECT_FALSE(oldStep->gameObject()->activeSelf());
  EXPECT_EQ(AlphaOf(oldStep->gameObject()), 0);
  EXPECT_FALSE(Blocks(oldStep->gameObject()));
  EXPECT_TRUE(newStep->gameObject()->activeSelf());
  EXPECT_EQ(AlphaOf(newStep->gameObject()), 1);
  EXPECT_TRUE(Blocks(newStep->gameObject()));
  // After the whole second: the message after, the end action and the cover gone.
  EXPECT_EQ(afterFrame, finFrame);
  EXPECT_NEAR(finAt, 1, 0.02);
  EXPECT_FALSE(cover) << "removed with its timer";
  EXPECT_EQ(Pings("Before"), 1);
  EXPECT_EQ(Pings("After"), 1);
}

TEST_F(TransitionTest, WithNothingSetItOnlyDarkensAndClears) {
  struct Row {
    const char* what;
    bool clear;         // Clear() first: canvases and messages forgotten
    bool keepBefore;    // otherwise: only the message before kept
    int before, after;  // messages expected
  };
  // Both rows use the same component in turn, so the second starts from what the first left: the
  // canvases are already empty, and Clear then drops the message before as well.
  for (const Row& row : std::vector<Row>{{"only the message before", false, true, 1, 0},
                                         {"after Clear", true, false, 0, 0}}) {
    SCOPED_TRACE(row.what);
    trace.clear();
    if (row.clear) {
      black->Clear();
    } else {
      // With no old step to search from, the cover is placed by searching from the component
      // itself, which SetUp put under the same canvas.
      black->canvasOld = {};
      black->canvasNew = {};
      black->afterOpenMsg = MyMessage();
    }
    Mark();
    black->Play();
    ASSERT_EQ(Covers(canvas).size(), 1u) << "under the canvas nearest the component";
    RunTo(1.1);
    EXPECT_TRUE(Covers(canvas).empty());
    EXPECT_EQ(Pings("Before"), row.before);
    EXPECT_EQ(Pings("After"), row.after);
    EXPECT_TRUE(oldStep->gameObject()->activeSelf()) << "nothing swapped";
    EXPECT_FALSE(newStep->gameObject()->activeSelf());
  }
}

TEST_F(TransitionTest, TheCoverGoesUnderTheCanvasNearestTheOldStep) {
  // A nested canvas holding the old step: the cover goes there.
  Mark();
  // The search goes up from Inner and stops at the first canvas it meets, so Nested wins over the
  // screen canvas above it.
  Canvas* nested = Build([&] { return ui::SubCanvas("Nested", canvas, 5); });
  RectTransform* inner = Build([&] { return ui::Rect("Inner", nested); });
  black->canvasOld = inner;
  black->Play();
  EXPECT_EQ(Covers(nested).size(), 1u);
  EXPECT_TRUE(Covers(canvas).empty());
  RunTo(1.1);

  // An old step carrying its own canvas takes the cover with it at the swap: a cut, no crash.
  Canvas* own = Build([&] { return ui::SubCanvas("OwnCanvas", canvas, 5); });
  black->canvasOld = own->transform();
  Mark();
  black->Play();
  ASSERT_EQ(Covers(own).size(), 1u);
  // Just past the swap at 0.5 s. The cover is still a child of the old step, whose inactive state
  // makes the cover inactive too.
  RunTo(0.55);
  EXPECT_FALSE(own->gameObject()->activeSelf());
  EXPECT_FALSE(Covers(own)[0]->activeInHierarchy());
  RunTo(1.1);
  EXPECT_TRUE(newStep->gameObject()->activeSelf());
}

// The plays start at 0 and 0.3 s and last one second each, so their covers go at 1.0 and 1.3 s;
// the samples at 1.04 and 1.36 s fall just after. The messages stay set, so each play sends both.
TEST_F(TransitionTest, OverlappingTransitionsEachMakeAndClearTheirOwnCover) {
  black->canvasOld = {};
  black->canvasNew = {};
  Mark();
  black->Play();
  RunTo(0.3);
  black->Play();
  EXPECT_EQ(Covers(canvas).size(), 2u);
  RunTo(1.04);
  EXPECT_EQ(Covers(canvas).size(), 1u) << "the first is gone";
  RunTo(1.36);
  EXPECT_TRUE(Covers(canvas).empty());
  EXPECT_EQ(Pings("Before"), 2);
  EXPECT_EQ(Pings("After"), 2);
}

// Neither object has a canvas above it, so no cover can be placed, yet the timeline runs as usual:
// the samples at 0.48 and 0.52 s enclose the swap at 0.5 s, and the last message has arrived by
// 1.02 s.
TEST_F(TransitionTest, WithoutACanvasItSaysSoAndStillSwapsAndSends) {
  auto* loose = Build([&] { return Make("Loose")->AddComponent<BlackViewTransition>(); });
  RectTransform* a = Build([&] { return ui::Rect("A", nullptr); });
  loose->canvasOld = a;
  loose->afterOpenMsg = black->afterOpenMsg;
  Mark();
  loose->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no canvas above 'A'"));
  EXPECT_TRUE(Covers(a).empty());
  RunTo(0.48);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  RunTo(0.52);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(Pings("After"), 0);
  RunTo(1.02);
  EXPECT_EQ(Pings("After"), 1);
}

// The component is destroyed at 0.2 s, before the swap at 0.5 s, and time then runs past the full
// second, so neither step of the timeline may fire.
TEST_F(TransitionTest, StepsAndActionsDieWithTheTransition) {
  int actions = 0;
  black->Play([&] { ++actions; }, [&] { ++actions; });
  Mark();
  RunTo(0.2);
  Destroy(black->gameObject());
  RunTo(1.2);
  EXPECT_EQ(actions, 0);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(oldStep->gameObject()->activeSelf());
}

TEST_F(TransitionTest, TheSharedInstanceIsFoundOrMade) {
  EXPECT_EQ(BlackViewTransition::Instance(), black);
  // With the instance from SetUp gone, the next Instance call has to create one. The count of one
  // further down shows that GetActiveBlackView returned it without making a second.
  Destroy(black->gameObject());
  EXPECT_EQ(GameObject::Find("BlackView"), nullptr);
  BlackViewTransition* made = BlackViewTransition::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->objectName(), "BlackView");
  EXPECT_EQ(BlackViewTransition::GetActiveBlackView(), made);
  EXPECT_EQ(FindObjectsOfType<BlackViewTransition>().size(), 1u);
  // A destroyed one is made again.
  Destroy(made->gameObject());
  BlackViewTransition* again = BlackViewTransition::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, made);
}

// --- the picture transition and the marker

class PictureTransitionTest : public test_support::WorldTest {
 protected:
  // The time origin is taken once, at the end of SetUp, so a test must play before it steps a
  // frame for its times to hold.
  void SetUp() override {
    picture = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      return ui::Image("Picture", canvas, {0, 0}, {1920, 1080})
          ->gameObject()
          ->AddComponent<ImageViewTransition>();
    });
    StepFrames(1);
    t0 = Time::timeAsDouble();
  }
  double Now() const { return Time::timeAsDouble() - t0; }
  void RunTo(double seconds) {
    while (Now() < seconds - 1e-9) StepFrames(1);
  }
  bool Blocks() const { return picture->GetComponent<CanvasGroup>()->blocksRaycasts; }

  ImageViewTransition* picture = nullptr;
  double t0 = 0;
};

// The picture is dark by 0.5 s, when the centre action runs, stays dark until 1 s and is clear by
// 1.5 s, when the end action runs. Raycasts are released as the fade-out starts, so at 1.02 s it
// no longer blocks though it is still visible.
TEST_F(PictureTransitionTest, FadesInRunsTheCentreFadesOutThenFinishes) {
  EXPECT_EQ(GroupAlphaOf(picture), 0);
  EXPECT_FALSE(Blocks());
  EXPECT_EQ(ImageViewTransition::Instance(), picture);
  double centerAt = -1, finAt = -1;
  picture->Play([&] { centerAt = Now(); }, [&] { finAt = Now(); });
  EXPECT_TRUE(Blocks());
  RunTo(0.52);
  EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 1);
  EXPECT_NEAR(centerAt, 0.5, 0.02);
  RunTo(0.98);
  EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 1);
  EXPECT_TRUE(Blocks());
  RunTo(1.02);
  EXPECT_FALSE(Blocks());
  EXPECT_LT(GroupAlphaOf(picture), 1);
  EXPECT_LT(finAt, 0);
  RunTo(1.52);
  EXPECT_EQ(GroupAlphaOf(picture), 0);
  EXPECT_NEAR(finAt, 1.5, 0.02);
}

// Three seconds is twice the length of the run with actions, so a fade-out at the usual time would
// have shown.
TEST_F(PictureTransitionTest, ThePlainPlayStaysDark) {
  picture->Play();
  RunTo(3);
  EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 1);
  EXPECT_TRUE(Blocks());
}

TEST_F(PictureTransitionTest, AnAuthoringMarkerHidesAtCreation) {
  // The test steps no frame of its own, so the zero alpha must come from creating the component
  // and not from a later update.
  auto* marker = Build(
      [&] { return ui::Image("Note", nullptr)->gameObject()->AddComponent<DisplayInEditor>(); });
  EXPECT_EQ(marker->GetComponent<CanvasGroup>()->alpha(), 0);
  marker->Play();
  EXPECT_EQ(marker->GetComponent<CanvasGroup>()->alpha(), 0);
}

}  // namespace
}  // namespace game
