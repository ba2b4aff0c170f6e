/*
 * Runs the looping and one-shot picture animations on a test canvas and checks what is visible at
 * chosen game times. Each test builds its component inside Build, steps frames of 1/64 s and then
 * reads alphas, positions or indices. Most timing checks allow about a frame of slack, because a
 * step can only happen on a frame. A second theme is restarting: Play, Show or ItemPlay is called
 * twice in a row, and the count of live tweens or pending calls must still be that of one loop.
 */
#include "presentation/tweens/picture_cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/utilities/coordinate_conversion.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

// 64 frames a second: game times stay exact binary fractions.
using test_support::AlphaOf;
using test_support::kFrame64;

// Shown and Watch read only the alpha of the child pictures, so they work for any component that
// switches its children by fading them, whatever it calls its index.
class PictureCyclesTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // An element carrying T with `pictures` children, configured by `set` before its first frame.
  template <class T>
  T* Add(int pictures, std::function<void(T&)> set = {}) {
    return Build([&] {
      RectTransform* rect = ui::Rect("Anim", canvas, {0, 0}, {100, 100});
      for (int i = 0; i < pictures; ++i) ui::Image("P" + std::to_string(i), rect, {0, 0}, {50, 50});
      T* t = rect->gameObject()->AddComponent<T>();
      if (set) set(*t);
      return t;
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // The index of the only picture shown, or -1.
  static int Shown(const Component* parent) {
    int shown = -1;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
      if (AlphaOf(parent->transform()->GetChild(i)) < 0.5f) continue;
      // Two visible pictures give -1, just as none does, so a step that leaves the old picture up
      // is seen as a failure and not as the first match.
      if (shown >= 0) return -1;
      shown = i;
    }
    return shown;
  }
  // Steps frame by frame for `seconds`, noting each change of the picture shown and its time.
  std::vector<std::pair<int, double>> Watch(const Component* parent, double seconds) {
    std::vector<std::pair<int, double>> seen;
    int last = Shown(parent);
    for (double t = 0; t < seconds; t += kFrame64) {
      StepFrames(1, kFrame64);
      // The assignment inside the call updates the remembered picture and records it in one go.
      // Since -1 is a value like any other here, a moment with no single picture would be noted as
      // a change too.
      if (int now = Shown(parent); now != last) seen.emplace_back(last = now, Time::timeAsDouble());
    }
    return seen;
  }
  // Counts the delayed calls of the whole test world, not of one component, so it is only
  // meaningful while the component under test is the only one scheduling any.
  std::size_t Pending() { return world().delayedCalls().pendingCount(); }

  Canvas* canvas = nullptr;
};

TEST_F(PictureCyclesTest, FrameAnimationCyclesPlaysOnceStopsAndStepsBack) {
  auto* anim = Add<UIFrameAnim>(3, [](UIFrameAnim& a) { a.EditorInit(); });
  EXPECT_EQ(Shown(anim), -1);  // before the first frame nothing is set yet
  StepFrames(1, kFrame64);
  EXPECT_EQ(Shown(anim), 0);
  EXPECT_TRUE(anim->isPlaying);

  // At 1/64 s a frame, the first frame past 0.1 s is the seventh (0.109 s), so steps fall 7 frames
  // apart. The 31 frames watched here hold four of them, showing 1, 2, 0 and 1.
  auto seen = Watch(anim, 0.47);
  ASSERT_EQ(seen.size(), 4u);
  double last = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, static_cast<int>((i + 1) % 3));
    // A step in the first frame past the last step + 0.1 s.
    EXPECT_GT(seen[i].second - last, 0.1) << i;
    EXPECT_LE(seen[i].second - last, 0.1 + kFrame64) << i;
    last = seen[i].second;
  }

  anim->Stop();  // on frame 1
  Run(0.5);
  EXPECT_EQ(Shown(anim), 1);
  // The single run starts from picture 1, where Stop left it, and ends on picture 0, so it does
  // not show all three pictures again.
  anim->Play1Time();
  seen = Watch(anim, 0.6);
  ASSERT_EQ(seen.size(), 2u);  // 2, then 0, and it stops there
  EXPECT_EQ(seen[0].first, 2);
  EXPECT_EQ(seen[1].first, 0);
  EXPECT_FALSE(anim->isPlaying);
  EXPECT_FALSE(anim->isPlaying1Time);

  anim->ShowLast();  // before frame 0 comes the last
  StepFrames(1, kFrame64);
  EXPECT_EQ(anim->index, 2);
  EXPECT_EQ(Shown(anim), 2);
  anim->Play();  // continues from where it stands
  // The window of 0.15 s is longer than one step of 0.1 s, so it must contain the wrap from
  // picture 2 to 0.
  seen = Watch(anim, 0.15);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].first, 0);
}

// The frames are given in real time, and at half speed 0.1 s of game time takes 0.2 s of it. In
// the 32 frames the steps are therefore due at about 0.2 and 0.4 s, which makes exactly two.
TEST_F(PictureCyclesTest, FrameAnimationAtHalfSpeedTakesTwiceAsLong) {
  auto* anim = Add<UIFrameAnim>(2, [](UIFrameAnim& a) { a.EditorInit(); });
  SetTimeScale(0.5);
  std::vector<double> realTimes;
  int last = 0;
  for (int i = 0; i < 32; ++i) {  // 0.5 s of real time
    StepFrames(1, kFrame64);
    if (anim->index != last) realTimes.push_back(Time::unscaledTime());
    last = anim->index;
  }
  ASSERT_EQ(realTimes.size(), 2u);
  EXPECT_NEAR(realTimes[0], 0.2, 2 * kFrame64);
  EXPECT_NEAR(realTimes[1] - realTimes[0], 0.2, 2 * kFrame64);
}

TEST_F(PictureCyclesTest, FrameAnimationCrossFadesOverItsFadeTime) {
  auto* anim = Add<UIFrameAnim>(2, [](UIFrameAnim& a) {
    a.EditorInit();
    // Without the automatic cycle the ShowNext below is the only step, so no second fade mixes
    // into the alphas being measured.
    a.autoStart = false;
    a.fadeTime = 0.25f;
  });
  StepFrames(1, kFrame64);
  anim->ShowNext();
  // Halfway through the 0.25 s fade both pictures must be partly visible. The wide bounds of 0.1
  // to 0.9 leave the easing curve open. The next run brings the total to 0.275 s, past the end,
  // where both alphas must be exact.
  Run(0.125);
  const float old = AlphaOf(anim->imgs[0].get()), next = AlphaOf(anim->imgs[1].get());
  EXPECT_GT(old, 0.1f);
  EXPECT_LT(old, 0.9f);
  EXPECT_GT(next, 0.1f);
  EXPECT_LT(next, 0.9f);
  Run(0.15);
  EXPECT_EQ(AlphaOf(anim->imgs[0].get()), 0);
  EXPECT_EQ(AlphaOf(anim->imgs[1].get()), 1);
}

// Both components get two seconds to start by themselves and then an explicit ShowNext. The
// message must still appear once each, so neither a repeating step nor a repeated call may log
// again.
TEST_F(PictureCyclesTest, EmptyPictureListsLogOnceAndScheduleNothing) {
  auto* frames = Add<UIFrameAnim>(0);
  auto* loop = Add<LoopDisplayItem>(0);
  Run(2);
  frames->ShowNext();
  loop->ShowNext();
  Run(0.5);
  EXPECT_EQ(log.Count("no frames"), 1);
  EXPECT_EQ(log.Count("no pictures"), 1);
  EXPECT_FALSE(frames->isPlaying);
  EXPECT_FALSE(loop->IsInvoking("ShowNext"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PictureCyclesTest, LoopDisplayShowsTheSecondFirstAndKeepsOneCycle) {
  auto* loop = Add<LoopDisplayItem>(3);
  StepFrames(1, kFrame64);
  EXPECT_EQ(Shown(loop), 1);  // the first step runs before the first frame
  loop->ShowNext();           // called mid-cycle twice: still one step per 0.1 s
  loop->ShowNext();
  // The two calls advance from picture 1 to 2 and then to 0.
  EXPECT_EQ(Shown(loop), 0);
  const int before = loop->currentIndex;
  auto seen = Watch(loop, 1.0);
  // One cycle makes about ten steps in a second, and 9 to 11 allows for frame rounding. If the two
  // extra calls had each started a cycle of their own, there would be far more changes.
  EXPECT_GE(seen.size(), 9u);
  EXPECT_LE(seen.size(), 11u);
  EXPECT_NE(loop->currentIndex, -1);
  EXPECT_EQ(seen.front().first, (before + 1) % 3);
}

// With a single child the next index is (0 + 1) % 1 = 0, so the picture to hide and the picture to
// show are the same one. It has to be visible after every frame, and the 20 frames (about 0.31 s)
// span several steps.
TEST_F(PictureCyclesTest, LoopDisplayWithOneChildKeepsItVisible) {
  auto* loop = Add<LoopDisplayItem>(1);
  for (int i = 0; i < 20; ++i) {
    StepFrames(1, kFrame64);
    ASSERT_EQ(Shown(loop), 0) << i;
  }
}

TEST_F(PictureCyclesTest, BreathingImageHoldsAndFadesOnTimeAndRestartsAsOneLoop) {
  UIimageShowAndFade* breath = Build([&] {
    Image* image = ui::Image("Breath", canvas, {0, 0}, {50, 50});
    image->SetColor({1, 1, 1, 0});
    auto* b = image->gameObject()->AddComponent<UIimageShowAndFade>();
    b->changeTime = 0.5f;
    return b;
  });
  auto alpha = [&] { return breath->image->color().a; };
  Run(0.5 + kFrame64);
  EXPECT_NEAR(alpha(), 1, 1e-4);
  Run(1.5);  // held 1 s, then 0.5 s down
  EXPECT_NEAR(alpha(), 0, 1e-4);
  // The hidden state is held for a second as well: from 2 s on, 1 s of waiting and 0.5 s of fading
  // bring the image back to full.
  Run(1.5);
  EXPECT_NEAR(alpha(), 1, 1e-4);

  breath->Show();  // mid-hold, twice: the pending hide of the old loop is dropped
  breath->Hide();
  breath->Show();
  Run(10);
  // A single loop is either waiting on one delayed call or running one tween, so the sum of both
  // is at most 1. A leftover loop from the three calls above would add its own.
  EXPECT_LE(Pending() + static_cast<std::size_t>(TweenManager::Get().activeCount()), 1u);
}

TEST_F(PictureCyclesTest, FlowWordRisesFadesAndGoes) {
  UIFlowWord* word = Build([&] {
    return ui::Rect("Word", canvas, {0, 0}, {50, 50})->gameObject()->AddComponent<UIFlowWord>();
  });
  // A Ref turns false once its object is destroyed, whereas the raw word pointer would dangle.
  // Nothing may be read through word after the last Run.
  Ref<GameObject> go(word->gameObject());
  const Vector3 from = word->transform()->position();
  Run(1.5);
  EXPECT_NEAR(word->transform()->position().y - from.y, 2.5f, 0.1f);
  Run(1.25);
  ASSERT_TRUE(go);
  EXPECT_NEAR(word->transform()->position().y - from.y, 5 * 2.75f / 3, 0.1f);
  EXPECT_LT(AlphaOf(word->transform()), 0.6f);
  Run(0.3);
  EXPECT_FALSE(go);
}

TEST_F(PictureCyclesTest, AnimBGSpreadsItsItemsOverOneCrossing) {
  std::vector<Transform*> items;
  AnimBG* bg = Build([&] {
    auto* b = ui::Rect("BG", canvas)->gameObject()->AddComponent<AnimBG>();
    b->startPos = ui::Rect("Start", canvas, {-500, 0})->transform();
    b->endPos = ui::Rect("End", canvas, {300, 0})->transform();
    b->moveTime = 8;
    for (int i = 0; i < 4; ++i) {
      items.push_back(ui::Rect("Item" + std::to_string(i), canvas, {0, 300})->transform());
      b->items.emplace_back(items.back());
    }
    return b;
  });
  StepFrames(1, kFrame64);
  const float startX = bg->startPos->position().x;
  const float span = bg->endPos->position().x - startX;
  for (Transform* item : items) {
    EXPECT_TRUE(item->gameObject()->activeSelf());
    // One frame of 1/64 s moves an item by span / 8 / 64, which fits just within this tolerance.
    EXPECT_NEAR(item->position().x, startX, span / 8 / 60);  // at most one frame on its way
  }
  Run(7);  // item i started at 2i s
  for (int i = 0; i < 4; ++i) {
    // Four items share a crossing of 8 s, so they start 2 s apart. After 7 s the first has covered
    // 7/8 of the span and the last, started at 6 s, 1/8.
    const double moving = 7 - 2.0 * i;
    EXPECT_NEAR(items[i]->position().x, startX + span * moving / 8, span * 0.01) << i;
  }
  bg->ItemPlay(0);  // restarted mid-crossing, twice: one crossing
  bg->ItemPlay(0);
  EXPECT_FLOAT_EQ(items[0]->position().x, startX);
  Run(8.25);  // after a crossing it starts again at the start
  // 8 s of the run go into the restarted crossing, and the remaining 0.25 s into the next one.
  EXPECT_NEAR(items[0]->position().x, startX + span * 0.25f / 8, span * 0.01f);
  Run(10);
  // Counted after more than one further crossing, so a second tween left by the double restart
  // would have shown up by now.
  EXPECT_EQ(TweenManager::Get().Count(items[0]), 1);
}

TEST_F(PictureCyclesTest, BeltMakesSegmentsUpToSixThenReusesTheOldest) {
  UIBGLoopMoveBack* belt = Build([&] {
    RectTransform* slot = ui::Rect("Belt", canvas, {0, 0}, {1370, 200});
    RectTransform* holder = ui::Rect("Holder", slot);
    // The two ready-made segments lie one belt width (1370) apart, and the component counts them
    // as its first two.
    ui::Rect("Seg0", holder, {0, 0});
    ui::Rect("Seg1", holder, {-1370, 0});
    GameObject* prefab = ui::Rect("Segment", canvas)->gameObject();
    prefab->SetActive(false);
    auto* b = slot->gameObject()->AddComponent<UIBGLoopMoveBack>();
    b->chuanSongDaiSlot = slot;
    b->chuanSongDaiDiZuoSlot = holder;
    b->chuanSongDaiDiZuoItemPrefab = prefab;
    return b;
  });
  StepFrames(1, kFrame64);
  EXPECT_EQ(belt->diZuoItemCount, 2);
  ASSERT_EQ(belt->chuanSongDaiDiZuoList.size(), 2u);
  EXPECT_FALSE(log.Contains("Play"));  // it waits for Play
  auto* slot = RectOf(belt->chuanSongDaiSlot.get());
  Transform* holder = belt->chuanSongDaiDiZuoSlot.get();

  belt->Play();
  belt->Play();  // a restart: one move, the step made again
  // Each of the two Play calls takes a step at once, which brings the count from 2 to 4.
  EXPECT_EQ(belt->diZuoItemCount, 4);
  EXPECT_EQ(holder->childCount(), 4);
  for (int count = 5; count <= 9; ++count) {
    // The start is read anew for each step, so frame rounding does not add up over the five steps.
    const float x0 = slot->anchoredPosition().x;
    // One belt width in 3.425 s is 400 units per second, or 6.25 per frame. The tolerance of 15 is
    // thus a little over two frames.
    Run(3.425);
    EXPECT_NEAR(slot->anchoredPosition().x - x0, 1370, 15) << count;
    EXPECT_EQ(belt->diZuoItemCount, count);
    // The step counter runs on to 9, but the number of children stops at 6: from the seventh step
    // on, a segment already there is moved instead of a new one being made.
    EXPECT_EQ(holder->childCount(), std::min(count, 6));
    // The first child is the segment placed last, and its place follows the step counter: -6850 at
    // 5 and -12330 at 9. It moves ever further left because the slot itself keeps travelling
    // right.
    EXPECT_FLOAT_EQ(RectOf(holder->GetChild(0))->anchoredPosition().x, -1370.0f * count);
  }
  EXPECT_EQ(belt->chuanSongDaiDiZuoList.size(), 6u);
  EXPECT_EQ(TweenManager::Get().Count(slot), 1);
}

TEST_F(PictureCyclesTest, CloudFromHalfwayReachesTheEdgeThenCrossesInFull) {
  Cloud2DMoveAnim* cloud = Build([&] {
    RectTransform* rect = ui::Rect("Cloud", canvas, {0, 0}, {200, 100});
    return rect->gameObject()->AddComponent<Cloud2DMoveAnim>();
  });
  StepFrames(1, kFrame64);
  // The turning points lie 2 world units outside the canvas on either side.
  const float left = CoordinateConversion::GetLeftBottom(canvas).x - 2;
  const float right = CoordinateConversion::GetRightTop(canvas).x + 2;
  EXPECT_FLOAT_EQ(cloud->leftPos.x, left);
  EXPECT_FLOAT_EQ(cloud->rightPos.x, right);
  ASSERT_NEAR(cloud->transform()->position().x, (left + right) / 2, 0.05f);
  // Half the distance takes 7.5 s, so a full crossing takes 15 s. The run stops two frames short
  // to catch the cloud at the right edge, before it jumps back to the left.
  Run(7.5 - 2 * kFrame64);
  EXPECT_NEAR(cloud->transform()->position().x, right, 0.1f);
  Run(7.5 + 4 * kFrame64);  // jumped back, half a full crossing since
  EXPECT_NEAR(cloud->transform()->position().x, (left + right) / 2, 0.1f);
  cloud->Play();  // a restart ends the crossing at the edge; the next starts from the far side
  cloud->Play();
  Run(1);
  // One second is 1/15 of a crossing, which is below the tenth allowed. A cloud that had simply
  // gone on from the middle would be past the halfway point.
  EXPECT_LT(cloud->transform()->position().x, left + (right - left) / 10);
  EXPECT_EQ(TweenManager::Get().Count(cloud->transform()), 1);
}

TEST_F(PictureCyclesTest, CloudOnARouteIsHiddenUntilItsDelay) {
  CloudMoveAnim* anim = Build([&] {
    auto* a = ui::Rect("Route", canvas)->gameObject()->AddComponent<CloudMoveAnim>();
    a->cloud = ui::Rect("Cloud", canvas, {0, 0}, {100, 50})->transform();
    a->startPos = ui::Rect("From", canvas, {-400, 200})->transform();
    a->endPos = ui::Rect("To", canvas, {400, 200})->transform();
    // Equal limits pin the flight time to 4 s, so the position checked below can be predicted.
    a->flyTimeMin = a->flyTimeMax = 4;
    a->delayTime = 2;
    return a;
  });
  Transform* cloud = anim->cloud.get();
  Run(1.9);
  EXPECT_EQ(AlphaOf(cloud), 0);
  Run(0.2);
  EXPECT_EQ(AlphaOf(cloud), 1);
  Run(2);
  // 4.1 s have passed, of which 2 s were the delay. That is 2.1 s of a 4 s flight between -400 and
  // 400, so the cloud is close to 0.
  EXPECT_NEAR(cloud->position().x, 0, 0.3f);  // halfway along its 4 s route
  // The second call comes while the first is still waiting out its 3 s. After 10 s there must be
  // one flight and no waiting call, so the earlier delay may not start a flight of its own.
  anim->Play(3);
  anim->Play();
  Run(10);
  EXPECT_EQ(TweenManager::Get().Count(cloud), 1);
  EXPECT_EQ(Pending(), 0u);
}

}  // namespace
}  // namespace game
