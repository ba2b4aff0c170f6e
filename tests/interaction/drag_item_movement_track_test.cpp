// The track-following drag item, its guide and its fill display, driven by real pointer input:
// the projection onto the nearest reachable segment, the reach limit, one segment a frame, the
// progress value, the parts it shares with the free drag item, and the guide's round trip.
#include "interaction/drag/drag_item_movement_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/ui_move_path.h"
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

using test_support::kFrame64;
// A bent track of four segments: right, up, right, down (canvas units).
const std::vector<Vector2> kBent = {
    {-400, -200}, {-100, -200}, {-100, 100}, {200, 100}, {200, -200}};

Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

class TrackTest : public test_support::WorldTest {
 protected:
  void SetUp() override { MakeTrack(kBent); }
  // The knob at the first point (its home) on a track through `points`, listed as children of
  // "Track" (none listed on the item: it gathers them).
  void MakeTrack(const std::vector<Vector2>& points) {
    Build([&] {
      canvas = ui::ScreenCanvas();
      track = ui::Rect("Track", canvas);
      for (std::size_t i = 0; i < points.size(); ++i)
        ui::Rect("P" + std::to_string(i), track, points[i], {4, 4});
      const Vector2 start = points.empty() ? Vector2{-400, -200} : points.front();
      home = ui::Rect("Home", canvas, start, {10, 10});
      Image* icon = ui::Image("Knob", home, {0, 0}, {80, 80});
      knob = icon->gameObject()->AddComponent<DragItemMovementTrack>();
      knob->AutoPlay = true;
      knob->movePosParent = track;
      knob->finEvent.AddListener([this] { ++finished; });
      return 0;
    });
    Frames(1);
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  Vector2 KnobCanvas() const { return knob->transform()->position().xy() * 100; }

  Canvas* canvas = nullptr;
  RectTransform* track = nullptr;
  RectTransform* home = nullptr;
  DragItemMovementTrack* knob = nullptr;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
  int finished = 0;
};

TEST_F(TrackTest, TheKnobFollowsTheNearestSegmentAndReportsWholeSegments) {
  ASSERT_EQ(knob->movePosArray.size(), 5u);  // gathered from the children
  struct Case {
    Vector2 pointer, expected;
    int index;
    float value;
  };
  const std::vector<Case> cases = {
      {{-250, -190}, {-250, -200}, 0, 0},  {{-90, -50}, {-100, -50}, 1, 1.0f / 3},
      {{50, 110}, {50, 100}, 2, 2.0f / 3}, {{210, -50}, {200, -50}, 3, 1},
      {{200, -240}, {200, -200}, 3, 1},  // just past the end: the end point, not beyond
  };
  finger.Press(Screen(kBent[0]));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    finger.MoveTo(Screen(c.pointer), 1);
    EXPECT_EQ(knob->movePosIndex, c.index);
    ExpectNear(KnobCanvas(), c.expected, 0.01f);
    EXPECT_NEAR(knob->value, c.value, 1e-6f);
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().z, 0);
  }
  EXPECT_TRUE(log.Contains("movePosIndex:3"));
  finger.Release();  // home again; the value stays
  Run(0.3);
  ExpectNear(KnobCanvas(), kBent[0], 0.01f);
  EXPECT_FLOAT_EQ(knob->value, 1);
}

TEST_F(TrackTest, AJumpToTheLastSegmentIsCaughtUpOneSegmentAFrame) {
  finger.Press(Screen(kBent[0]));
  finger.MoveTo(Screen({-300, -200}), 1);
  finger.MoveTo(Screen({210, -100}), 1);  // beside the last segment: only 0 and 1 are looked at
  EXPECT_EQ(knob->movePosIndex, 1);
  ExpectNear(KnobCanvas(), {-300, -200}, 0.01f);  // too far from segment 1 to follow
  finger.MoveTo(Screen({210, -100}), 1);
  EXPECT_EQ(knob->movePosIndex, 2);
  ExpectNear(KnobCanvas(), {-300, -200}, 0.01f);
  finger.MoveTo(Screen({210, -100}), 1);
  EXPECT_EQ(knob->movePosIndex, 3);
  ExpectNear(KnobCanvas(), {200, -100}, 0.01f);
  EXPECT_FLOAT_EQ(knob->value, 1);
}

TEST_F(TrackTest, OnACornerTheLowerSegmentWins) {
  finger.Press(Screen(kBent[0]));
  finger.MoveTo(Screen({-90, -100}), 1);
  finger.MoveTo(Screen({-90, -100}), 1);  // on segment 1 now
  ASSERT_EQ(knob->movePosIndex, 1);
  finger.MoveTo(Screen(kBent[1]), 1);  // on the shared point of segments 0 and 1
  EXPECT_EQ(knob->movePosIndex, 0);
  EXPECT_FLOAT_EQ(knob->value, 0);
}

TEST_F(TrackTest, TheReachLimitDecidesWhetherTheKnobFollows) {
  struct Case {
    float maxDistance;
    Vector2 pointer, expected;
  };
  const std::vector<Case> cases = {
      {50, {-250, -160}, {-250, -200}},  // 40 units off: followed
      {50, {-250, -140}, kBent[0]},      // 60 units off: stays
      {0, {-250, -200}, kBent[0]},       // never follows
      {-1, {-250, -600}, {-250, -200}},  // no limit: anywhere maps onto the reachable segments
      {-1, {-250, 400}, {-100, 100}},    // ... the nearer of segments 0 and 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    knob->maxDistance = c.maxDistance;
    finger.Press(Screen(kBent[0]));
    finger.MoveTo(Screen(c.pointer), 1);
    ExpectNear(KnobCanvas(), c.expected, 0.01f);
    knob->BackHomeImmediate();  // home at once
    ExpectNear(KnobCanvas(), kBent[0], 0.01f);
    finger.Release();
    Frames(2);
  }
}

TEST_F(TrackTest, ShortTracksReportNothingOrNeverMoveButCountTravel) {
  for (const auto& points : std::vector<std::vector<Vector2>>{{{-400, -200}, {200, -200}}, {}}) {
    SCOPED_TRACE(points.size());
    DestroyImmediate(canvas->gameObject());
    MakeTrack(points);
    knob->isCanClick = true;
    int clicks = 0;
    knob->clickEvent.AddListener([&] { ++clicks; });
    finger.Press(Screen({-400, -200}));
    finger.MoveTo(Screen({100, -180}), 1);
    if (points.empty()) {
      ExpectNear(KnobCanvas(), {-400, -200}, 0.01f);  // no segment: it never moves
    } else {
      ExpectNear(KnobCanvas(), {100, -200}, 0.01f);
      EXPECT_FLOAT_EQ(knob->value, 0);  // one segment always reports 0
    }
    EXPECT_GT(knob->moveDistance, 400);  // counted either way
    finger.Release();
    EXPECT_EQ(clicks, 0);
    Frames(2);
  }
}

TEST_F(TrackTest, HeldFramesOffTheTrackCountClickTravel) {
  knob->isCanClick = true;
  int clicks = 0;
  knob->clickEvent.AddListener([&] { ++clicks; });
  finger.Press(Screen(kBent[0]));
  finger.MoveTo(Screen({-400, 200}), 1);  // far off the track: not followed, still counted
  finger.MoveTo(Screen(kBent[0]), 1);
  finger.Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(knob->moveDistance, 800, 0.5f);
}

TEST_F(TrackTest, TheKnobDropsInDrawOrderAsItsReturnBegins) {
  finger.Press(Screen(kBent[0]));
  auto* own = knob->GetComponent<Canvas>();
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 88);
  finger.MoveTo(Screen({-250, -200}), 1);
  finger.Release();
  EXPECT_TRUE(knob->isBackHomeAniming);
  EXPECT_FALSE(own->overrideSorting());  // at once, not after the return
}

TEST_F(TrackTest, ThePicturesSwapOnlyWhenBothAreSet) {
  Transform* icon = Build([&] { return ui::Rect("Icon", knob); });
  knob->UIIcon = icon;
  finger.Press(Screen(kBent[0]));
  EXPECT_TRUE(icon->gameObject()->activeSelf());  // no drag picture: nothing swapped
  finger.Release();
  Run(0.3);
  EXPECT_TRUE(icon->gameObject()->activeSelf());
}

TEST_F(TrackTest, EachKindOfItemHasItsOwnOneAtATimeFlag) {
  DragItem* free = Build([&] {
    Image* icon = ui::Image("Free", canvas, {500, 300}, {80, 80});
    auto* d = icon->gameObject()->AddComponent<DragItem>();
    d->AutoPlay = true;
    d->oneTimeOneDrag = true;
    return d;
  });
  knob->oneTimeOneDrag = true;
  Frames(1);
  EXPECT_EQ(FindObjectOfType<DragItem>(), free);  // the knob is not a DragItem
  test_support::Pointer other{test_support::Pointer::Mode::Touch, 1, kFrame64};
  for (bool knobFirst : {true, false}) {
    SCOPED_TRACE(knobFirst);
    test_support::Pointer& first = knobFirst ? finger : other;
    test_support::Pointer& second = knobFirst ? other : finger;
    first.Press(Screen(knobFirst ? kBent[0] : Vector2{500, 300}));
    second.Press(Screen(knobFirst ? Vector2{500, 300} : kBent[0]));
    EXPECT_TRUE(knob->isPickUp);
    EXPECT_TRUE(free->isPickUp);
    knob->BackHomeImmediate();
    free->BackHomeImmediate();
    other.Release();
    finger.Release();
    Frames(2);
  }
}

TEST_F(TrackTest, ADetectorOnTheKnobOnlyHoldsTheListAndAnEmptyOneFinishesOnce) {
  auto* detector = Build([&] { return knob->AddActionTrigger(); });
  Frames(1);
  // It binds to a DragItem: the missing item is named and its set-up skipped.
  EXPECT_TRUE(log.Contains("no DragItem on it or above it"));
  EXPECT_FALSE(log.Contains("Exception in"));
  knob->ChangeTarget(home);
  EXPECT_EQ(knob->targetTrans().size(), 1u);
  knob->RemoveTarget(home);
  EXPECT_TRUE(detector->targetTrans.empty());
  finger.Press(Screen(kBent[0]));
  EXPECT_FALSE(detector->isActive);  // the pick-up arms nothing
  finger.Release();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(knob->isFinish);
}

// --- the guide and the fill

class TrackGuideTest : public TrackTest {
 protected:
  // A guide over the knob's track with the hint "Hand".
  DragItemMovementTrackGuide* MakeGuide() {
    auto* g = Build([&] {
      RectTransform* root = ui::Rect("Guide", canvas);
      auto* guide = root->gameObject()->AddComponent<DragItemMovementTrackGuide>();
      guide->dragItem = knob;
      guide->guideItem = ui::Rect("Hand", root, {0, 0}, {40, 40});
      return guide;
    });
    Frames(1);
    return g;
  }
  Vector2 HandCanvas(const DragItemMovementTrackGuide* g) const {
    return g->guideItem->position().xy() * 100;
  }
};

TEST_F(TrackGuideTest, TheHintGoesThereAndBackOnceASecondEndlessly) {
  DestroyImmediate(canvas->gameObject());
  MakeTrack({{-400, 0}, {0, 0}, {400, 0}});  // equal legs: a quarter second each
  auto* g = MakeGuide();
  ASSERT_EQ(g->posArray.size(), 5u);
  const std::vector<std::string> names = {"P0", "P1", "P2", "P1", "P0"};
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(g->posArray[i]->gameObject()->name(), names[i]);
  const double start = Time::time();
  auto at = [&](double t) { Run(start + t - Time::time()); };
  at(0.25);
  ExpectNear(HandCanvas(g), {0, 0}, 8);
  at(0.5);
  ExpectNear(HandCanvas(g), {400, 0}, 8);
  at(1.0);
  ExpectNear(HandCanvas(g), {-400, 0}, 8);
  at(2.5);  // endless; each lap opens with the jump to p0, which takes a frame
  ExpectNear(HandCanvas(g), {400 - 2 * 25, 0}, 8);
}

TEST_F(TrackGuideTest, TheRoundTripIsSharedOutByLength) {
  DestroyImmediate(canvas->gameObject());
  MakeTrack({{-400, 0}, {200, 0}, {400, 0}});  // 600 then 200 units
  auto* g = MakeGuide();
  const double start = Time::time();
  Run(0.375);  // three eighths of the round trip: just at the middle point
  ExpectNear(HandCanvas(g), {200, 0}, 8);
  Run(start + 1 - Time::time());
  ExpectNear(HandCanvas(g), {-400, 0}, 8);
}

TEST_F(TrackGuideTest, TheHintHidesWhileTheKnobIsHeld) {
  auto* g = MakeGuide();
  finger.Press(Screen(kBent[0]));
  EXPECT_FLOAT_EQ(AlphaOf(g), 0);
  finger.Release();
  EXPECT_FLOAT_EQ(AlphaOf(g), 1);
  int fins = 0;
  g->finEvent.AddListener([&] { ++fins; });
  g->Finish();
  EXPECT_EQ(fins, 1);
}

TEST_F(TrackGuideTest, AGuideWithoutTwoDistinctPointsRestsOnTheFirst) {
  for (const auto& points :
       std::vector<std::vector<Vector2>>{{{100, 50}}, {{100, 50}, {100, 50}, {100, 50}}}) {
    SCOPED_TRACE(points.size());
    DestroyImmediate(canvas->gameObject());
    MakeTrack(points);
    auto* g = MakeGuide();
    EXPECT_EQ(g->GetComponent<UIMovePath>(), nullptr);
    Run(0.5);
    const Vector2 hand = HandCanvas(g);
    EXPECT_TRUE(std::isfinite(hand.x) && std::isfinite(hand.y));
    ExpectNear(hand, {100, 50}, 0.01f);
  }
}

TEST_F(TrackGuideTest, TheFillFollowsTheValue) {
  auto* display = Build([&] {
    Image* bar = ui::Image("Bar", canvas, {0, 400}, {400, 40});
    bar->imageType = Image::Type::Filled;
    auto* d = bar->gameObject()->AddComponent<DragItemScheduleDisplay>();
    d->img = bar;
    d->dragItem = knob;
    return d;
  });
  Frames(1);
  EXPECT_FLOAT_EQ(display->img->fillAmount(), 0);
  finger.Press(Screen(kBent[0]));
  finger.MoveTo(Screen({-90, -50}), 1);
  finger.MoveTo(Screen({50, 110}), 1);
  Frames(1);
  EXPECT_NEAR(display->img->fillAmount(), 2.0f / 3, 1e-6f);
}

}  // namespace
}  // namespace game
