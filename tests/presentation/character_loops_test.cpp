/*
 * Runs small looping animations in a test world stepped in frames of 1/64 s and compares what they
 * do to transforms, fades, logs and waiting calls with the timing they promise. The fixtures
 * assemble a scene inside one Build call, so a component's fields are set before it wakes. Random
 * durations and offsets are checked as ranges, usually widened by a frame or two, because a change
 * is seen only at the end of a frame. Several tests also destroy or restart a component midway and
 * count what is left waiting.
 */
#include "presentation/tweens/character_loops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/pointer.h"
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

class CharacterLoopsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Game time as a double. With frames of 1/64 s sums stay exact, so some tests compare times with
  // no tolerance.
  double Now() const { return Time::timeAsDouble(); }
  // Counts the delayed calls still waiting in the whole world, not those of one component. A count
  // of 0 after a Destroy shows that its waits were cancelled too.
  std::size_t Pending() { return world().delayedCalls().pendingCount(); }

  Canvas* canvas = nullptr;
};

// ------------------------------------------------------------------------------------- sweat

class SweatTest : public CharacterLoopsTest {
 protected:
  // A spawn point at the centre aiming at (2, 1) world units, and templates with bodies
  // (`bodies[i]` false: template i has none).
  SweatAnim* Add(std::vector<bool> bodies = {true, true},
                 std::function<void(SweatAnim&)> set = {}) {
    // The canvas maps 100 UI units to one world unit, so the aim at (200, 100) is the (2, 1) that
    // the launch velocities are compared with.
    return Build([&] {
      RectTransform* spawn = ui::Rect("Export", canvas, {0, 0});
      RectTransform* aim = ui::Rect("Aim", canvas, {200, 100});
      RectTransform* holder = ui::Rect("Templates", canvas);
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        Image* drop = ui::Image("Drop" + std::to_string(i), holder, {0, 0}, {20, 20});
        if (bodies[i]) drop->gameObject()->AddComponent<Rigidbody2D>();
      }
      auto* s = ui::Rect("Sweat", canvas)->gameObject()->AddComponent<SweatAnim>();
      s->export_ = spawn;
      s->movePos = aim;
      s->prefsbParent = holder;
      // Runs inside Build and after the default wiring, so a test can override any field before
      // the component wakes.
      if (set) set(*s);
      return s;
    });
  }
  struct Drop {
    // A weak reference, because drops are destroyed while the test still holds their records; it
    // then reads as empty.
    Ref<Transform> t;
    double born;
    Vector3 at;
    Vector2 velocity;
  };
  // Steps frame by frame for `seconds`, noting every new drop as it appears and the game time
  // of every burst (its sound).
  void Watch(const SweatAnim* sweat, double seconds, const std::string& sound = "") {
    // A drop counts as born at the end of the frame in which it first shows up among the spawn
    // point's children, so birth times are whole frames.
    for (double t = 0; t < seconds; t += kFrame64) {
      StepFrames(1, kFrame64);
      for (Transform* child : sweat->export_->children()) {
        if (std::any_of(drops.begin(), drops.end(), [&](const Drop& d) { return d.t == child; }))
          continue;
        auto* body = child->GetComponent<Rigidbody2D>();
        drops.push_back(
            {Ref<Transform>(child), Now(), child->position(), body ? body->velocity : Vector2{}});
      }
      mostAlive = std::max(mostAlive, sweat->export_->childCount());
      // The log only grows, so more sound lines than noted bursts means a new burst. One is noted
      // per frame at most.
      if (!sound.empty() && log.Count("play sound:" + sound) > static_cast<int>(bursts.size()))
        bursts.push_back(Now());
    }
  }
  std::vector<Drop> drops;
  std::vector<double> bursts;
  int mostAlive = 0;
};

TEST_F(SweatTest, BurstsOfTenOverlapEveryIntervalAndFlyWithinTheOffsets) {
  SweatAnim* sweat = Add({true, true}, [](SweatAnim& s) { s.soundName = "汗"; });
  // Gaps of more than 1 s and at most 1 s plus a frame are exactly 65 frames. From frame 1 the
  // bursts fall on frames 66, 131 and 196, the last at 3.06 s, so 3.5 s hold four of them and not
  // a fifth.
  Watch(sweat, 3.5, "汗");
  // The holder is switched off so that the templates themselves are not seen; only their copies
  // are.
  EXPECT_FALSE(sweat->prefsbParent->gameObject()->activeSelf());
  ASSERT_EQ(sweat->prefabs.size(), 2u);

  // A burst at once, then one in the first frame past each interval.
  ASSERT_EQ(bursts.size(), 4u);
  EXPECT_EQ(bursts[0], kFrame64);
  for (std::size_t i = 1; i < bursts.size(); ++i) {
    EXPECT_GT(bursts[i] - bursts[i - 1], 1.0) << i;
    EXPECT_LE(bursts[i] - bursts[i - 1], 1.0 + kFrame64) << i;
  }
  // Ten drops from each burst, spread over the second after it.
  const auto madeBetween = [&](double from, double to) {
    return std::count_if(drops.begin(), drops.end(),
                         [&](const Drop& d) { return d.born >= from && d.born < to; });
  };
  EXPECT_EQ(madeBetween(bursts[0], bursts[1]), 10);
  EXPECT_EQ(madeBetween(bursts[1], bursts[2]), 10);
  EXPECT_GT(madeBetween(bursts[0], bursts[0] + 0.5), 0);
  EXPECT_GT(mostAlive, 10);  // drops of two bursts in the air at once

  const Vector3 from = sweat->export_->position(), aim = sweat->movePos->position();
  for (const Drop& d : drops) {
    // Each axis may stray by up to one world unit from the spawn point, and the velocity by as
    // much from the way to the aim. With the aim at (2, 1), x speeds lie between 1 and 3 and y
    // speeds between 0 and 2.
    EXPECT_LE(std::abs(d.at.x - from.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(d.at.y - from.y), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(d.velocity.x - (aim.x - from.x)), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(d.velocity.y - (aim.y - from.y)), 1.0f + 1e-4f);
  }
  // Not every drop the same: the offsets are drawn per drop.
  EXPECT_NE(drops[0].velocity.x, drops[1].velocity.x);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(SweatTest, ADropFallsUnderGravityFadesFromNearlyOneSecondAndIsGoneAtOneAndAHalf) {
  // An interval far longer than the test leaves just the first burst.
  SweatAnim* sweat = Add({true}, [](SweatAnim& s) { s.loopIntervalTime = 100; });
  Watch(sweat, 0.2);
  ASSERT_FALSE(drops.empty());
  const Drop d = drops.front();
  // Valid only while the drop lives; it is last used at about half a second of age.
  auto* body = d.t->GetComponent<Rigidbody2D>();
  const auto age = [&] { return Now() - d.born; };
  while (age() < 0.5) StepFrames(1, kFrame64);
  const float g = Physics2D::gravity().y;
  // Velocity must grow by exactly gravity times age: no drag, and a gravity scale of 1.
  EXPECT_NEAR(body->velocity.y, d.velocity.y + g * static_cast<float>(age()), 1e-3f);
  EXPECT_NEAR(body->velocity.x, d.velocity.x, 1e-4f);
  EXPECT_LT(d.t->position().y, d.at.y + d.velocity.y * static_cast<float>(age()));
  while (age() < 0.78) StepFrames(1, kFrame64);
  // The four ages sampled bracket the life of a drop: still opaque at 0.78 s, partly faded at 1.05
  // s, invisible but alive at 1.78 s and destroyed by 1.82 s.
  EXPECT_EQ(AlphaOf(d.t.get()), 1);
  while (age() < 1.05) StepFrames(1, kFrame64);
  EXPECT_GT(AlphaOf(d.t.get()), 0.05f);
  EXPECT_LT(AlphaOf(d.t.get()), 0.95f);
  while (age() < 1.78) StepFrames(1, kFrame64);
  ASSERT_TRUE(d.t);
  EXPECT_EQ(AlphaOf(d.t.get()), 0);
  while (age() < 1.82) StepFrames(1, kFrame64);
  EXPECT_FALSE(d.t);
}

TEST_F(SweatTest, ATemplateWithoutABodyIsNamedOnceAndMakesNoDrops) {
  SweatAnim* sweat = Add({false, true});
  // Three seconds span several bursts, so the faulty template has many chances to be drawn, yet it
  // may be reported only once.
  Watch(sweat, 3);
  EXPECT_EQ(log.Count("drop template 'Drop0' has no Rigidbody2D"), 1);
  EXPECT_FALSE(drops.empty());
  // The name of a drop already destroyed cannot be read any more, so such a drop passes; the
  // living ones must all come from the second template.
  for (const Drop& d : drops) EXPECT_EQ(d.t ? d.t->objectName() : "Drop1", "Drop1");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SweatTest, PendingDropsDieWithTheComponent) {
  SweatAnim* sweat = Add();
  // Fetched beforehand because the component is destroyed below, while the spawn point belongs to
  // the canvas and stays.
  Transform* spawn = sweat->export_.get();
  Run(0.3);
  const int made = spawn->childCount();
  EXPECT_LT(made, 10);  // the rest of the burst still pending
  Destroy(sweat);
  // At 1.1 s in all, the whole burst would have been made, but the oldest drop has not reached the
  // 1.8 s at which it goes. An unchanged count therefore means that nothing was added, not that
  // births and deaths cancelled out.
  Run(0.8);
  EXPECT_EQ(spawn->childCount(), made);
  Run(1.5);  // the drops made fade and go as before
  EXPECT_EQ(spawn->childCount(), 0);
  EXPECT_EQ(Pending(), 0u);
}

// -------------------------------------------------------------------------------------- drip

class DripTest : public CharacterLoopsTest {
 protected:
  LinYuShuiZhuAnim* Add(int children = 3) {
    return Build([&] {
      // Placed off the centre so that the return to the origin at the start of a round can be
      // seen.
      RectTransform* item = ui::Rect("Drops", canvas, {40, 30});
      for (int i = 0; i < children; ++i) ui::Image("D" + std::to_string(i), item, {0, 0}, {20, 20});
      // Starts invisible, so that an alpha of 1 later on proves the fade-in has run.
      MyUGUI::FadeImmediate(item, 0);
      auto* d = ui::Rect("Shower", canvas)->gameObject()->AddComponent<LinYuShuiZhuAnim>();
      d->moveItem = item;
      return d;
    });
  }
  static int Shown(const Transform* item) {
    int shown = 0;
    for (Transform* c : item->children()) shown += c->gameObject()->activeSelf();
    return shown;
  }
  static float Y(const Transform* item) { return RectOf(item)->anchoredPosition().y; }
};

TEST_F(DripTest, OneDropFadesInSlidesFiftyDownWithItsFadeAndStartsAgain) {
  LinYuShuiZhuAnim* drip = Add();
  Transform* item = drip->moveItem.get();
  StepFrames(1, kFrame64);
  const double start = Now();
  EXPECT_EQ(Shown(item), 1);
  EXPECT_EQ(item->localPosition(), Vector3::zero());
  Run(0.25);
  EXPECT_NEAR(AlphaOf(item), 1, 1e-4f);

  for (int round = 0; round < 2; ++round) {
    // The slide starts after the pause, 1.5 to 2.5 s after the fade-in began.
    while (Y(item) == 0 && Now() - start < 10) StepFrames(1, kFrame64);
    // The first movement is seen one frame after the slide began, so that frame is taken off
    // again.
    const double slideFrom = Now() - kFrame64;
    // Only the first round can be measured from `start`; the second pause begins at the restart,
    // which this time does not follow.
    if (round == 0) {
      EXPECT_GE(slideFrom - start, 1.5 - kFrame64);
      EXPECT_LE(slideFrom - start, 2.5 + kFrame64);
    }
    // Down, fading over its last quarter, until it jumps back to 0 for the next round.
    float lowest = 0, alphaAtHalf = -1;
    double restart = 0;
    // Six seconds outlast the longest slide of 5 s. Without a jump back `restart` stays 0 and the
    // test fails instead of looping on.
    for (int i = 0; i < 6 * 64; ++i) {
      const float before = Y(item);
      StepFrames(1, kFrame64);
      // A slide only goes down, so the first rise in y is the jump back to the start of the next
      // round.
      if (Y(item) > before) {
        restart = Now();
        break;
      }
      lowest = std::min(lowest, Y(item));
      if (alphaAtHalf < 0 && Now() - slideFrom >= 1.5) alphaAtHalf = AlphaOf(item);
    }
    ASSERT_GT(restart, 0) << round;
    const double d = restart - slideFrom;
    EXPECT_GE(d, 3 - 2 * kFrame64) << round;
    EXPECT_LE(d, 5 + 2 * kFrame64) << round;
    // The last value seen is from the frame before the jump, which may lie slightly short of the
    // full 50.
    EXPECT_NEAR(lowest, -50, 0.5f) << round;
    // The shortest slide takes 3 s, and three quarters of that is 2.25 s, so at 1.5 s no fade-out
    // can have begun.
    EXPECT_EQ(alphaAtHalf, 1) << round;  // 1.5 s is before three quarters of any slide
    EXPECT_EQ(item->localPosition(), Vector3::zero());
    EXPECT_EQ(Shown(item), 1);
    Run(0.25);
    EXPECT_NEAR(AlphaOf(item), 1, 1e-4f);
  }
}

TEST_F(DripTest, PlayMidSlideRestartsTheOneLoopWithoutTheOldFadeOut) {
  LinYuShuiZhuAnim* drip = Add();
  Transform* item = drip->moveItem.get();
  while (Y(item) == 0) StepFrames(1, kFrame64);
  // Still short of the earliest fade-out at 2.25 s, which the restart then has to cancel.
  Run(2);  // before three quarters of any slide: its fade-out is still pending
  drip->Play();
  // The second call must replace the loop of the first one rather than start another beside it.
  drip->Play();
  EXPECT_EQ(item->localPosition(), Vector3::zero());
  // Until the next slide the drop stays shown: nothing of the old slide comes back.
  for (double t = 0; t < 1.5; t += kFrame64) {
    StepFrames(1, kFrame64);
    if (t > 0.3) {
      ASSERT_NEAR(AlphaOf(item), 1, 1e-4f) << t;
    }
    ASSERT_EQ(Y(item), 0) << t;
  }
  // Two loops, or a fade-out left over from the old slide, would show up here as further waiting
  // calls.
  EXPECT_EQ(Pending(), 1u);  // only the pause before the slide
  Destroy(drip);
  Run(0.1);
  EXPECT_EQ(Pending(), 0u);
}

TEST_F(DripTest, OneChildStaysAsItIs) {
  LinYuShuiZhuAnim* drip = Add(1);
  // Hidden beforehand: with a single child there is nothing to choose from, and the component must
  // not switch it on.
  drip->moveItem->GetChild(0)->gameObject()->SetActive(false);
  Run(0.5);
  EXPECT_EQ(Shown(drip->moveItem.get()), 0);
}

// --------------------------------------------------------------------------------------- eyes

class EyeTest : public CharacterLoopsTest {
 protected:
  EyeFollowMouse* Add(Component* parent) {
    return Build([&] {
      RectTransform* pupil = ui::Rect("Pupil", parent, {0, 0}, {20, 20});
      auto* e = pupil->gameObject()->AddComponent<EyeFollowMouse>();
      // Different limits for x and y, so that the pupil's range is an ellipse and mixed-up axes
      // would be noticed.
      e->xMax = 10;
      e->yMax = 5;
      e->defsultPos = {1, 2};
      return e;
    });
  }
  static Vector2 At(const EyeFollowMouse* e) { return RectOf(e)->anchoredPosition(); }
};

TEST_F(EyeTest, ThePupilLooksTowardsThePointerAndRestsWhenReleased) {
  EyeFollowMouse* eye = Add(ui::Rect("Eye", canvas, {0, 0}, {60, 60}));
  StepFrames(1, kFrame64);
  EXPECT_EQ(eye->canvas.get(), canvas);
  EXPECT_EQ(At(eye), Vector2(1, 2));  // nothing held: the rest position

  struct Case {
    const char* name;
    // Only matters within the 30 unit dead zone, where the pupil has to stay where it was instead
    // of going to a computed or rest position.
    Vector2 start;    // the pupil's anchored position before the press
    Vector2 pointer;  // from the eye's centre, UI units (pixels on this screen)
    Vector2 want;
    bool touch;
  };
  const float diagonal = 300 / std::sqrt(2.0f);
  // The wanted position is the unit direction to the pointer, scaled by xMax and yMax. For (-40,
  // -30) the length is 50 and the direction (-0.8, -0.6), which gives (-8, -3). The last pointer
  // is only about 22 units away, so the pupil does not move.
  const Case cases[] = {
      {"right", {0, 0}, {300, 0}, {10, 0}, false},
      {"right, a finger", {0, 0}, {300, 0}, {10, 0}, true},
      {"up-right at 45 degrees", {0, 0}, {diagonal, diagonal}, {7.0711f, 3.5355f}, false},
      {"left and down", {0, 0}, {-40, -30}, {-8, -3}, false},
      {"within 30 units", {2, -1}, {20, 10}, {2, -1}, false},
  };
  const Vector2 centre = {960, 540};
  for (const Case& c : cases) {
    RectOf(eye)->SetAnchoredPosition(c.start);
    test_support::Pointer pointer = c.touch ? test_support::Pointer::Finger(0, kFrame64)
                                            : test_support::Pointer::Mouse(kFrame64);
    pointer.Press(centre + c.pointer);
    EXPECT_NEAR(At(eye).x, c.want.x, 1e-3f) << c.name;
    EXPECT_NEAR(At(eye).y, c.want.y, 1e-3f) << c.name;
    // Letting go puts the pupil back at defsultPos, also after a press that left it where it was.
    pointer.Release();
    EXPECT_EQ(At(eye), Vector2(1, 2)) << c.name;
  }
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(EyeTest, OutsideACanvasItSaysMissingCanvasOnceAndStaysStill) {
  EyeFollowMouse* eye = Build([&] {
    auto* rect = GameObject::Create<RectTransform>("Loose");
    // Neither zero nor a limit, so any movement, even to the default rest position, would show.
    rect->SetAnchoredPosition({3, 4});
    auto* e = rect->gameObject()->AddComponent<EyeFollowMouse>();
    e->xMax = 10;
    e->yMax = 5;
    return e;
  });
  auto pointer = test_support::Pointer::Mouse(kFrame64);
  pointer.Press({1500, 900});
  // Held over many frames, because the error must be logged once and not per frame.
  test_support::Frames(20, kFrame64);
  pointer.Release();
  test_support::Frames(5, kFrame64);
  int errors = 0;
  for (const LogRecord& r : log.Records()) errors += r.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing Canvas"));
  EXPECT_EQ(At(eye), Vector2(3, 4));
}

// -------------------------------------------------------------------------------------- blink

TEST_F(CharacterLoopsTest, TheEyelidBlinksAtThreeSecondsThenFiveToSevenAfterReopening) {
  EyeWinkAnim* wink = Build([&] {
    Image* lid = ui::Image("Lid", canvas, {0, 0}, {60, 60});
    auto* w = lid->gameObject()->AddComponent<EyeWinkAnim>();
    // Sets up the image as the checks below expect it: filled from the top with an amount of 0, an
    // open eye.
    w->EditorInit();
    return w;
  });
  Image* lid = wink->eyelid.get();
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->imageType, Image::Type::Filled);
  EXPECT_EQ(lid->fillMethod, Image::FillMethod::Vertical);
  EXPECT_EQ(lid->fillOrigin, 1);  // from the top
  EXPECT_EQ(lid->fillAmount(), 0);

  std::vector<std::pair<float, double>> changes;  // (fill, game time)
  float last = 0;
  // Even the slowest cycle, 7 s open and 0.2 s closed, fits 17 blinks or 34 changes into two
  // minutes, so the 30 asked for below do not depend on luck.
  for (double t = 0; t < 120; t += kFrame64) {  // many pauses, so short ones are drawn too
    StepFrames(1, kFrame64);
    // The assignment inside the call records the new fill and remembers it for the next comparison
    // at once.
    if (lid->fillAmount() != last) changes.emplace_back(last = lid->fillAmount(), Now());
  }
  ASSERT_GE(changes.size(), 30u);
  const double first = kFrame64;  // the first frame
  EXPECT_EQ(changes[0].first, 1);
  EXPECT_NEAR(changes[0].second - first, 3, kFrame64 + 1e-9);
  EXPECT_EQ(changes[1].first, 0);
  EXPECT_NEAR(changes[1].second - changes[0].second, 0.2, kFrame64 + 1e-9);
  // Closings have even indices and reopenings odd ones, so the difference to the entry before is
  // the time the eye stayed open.
  for (std::size_t i = 2; i < changes.size(); i += 2) {
    EXPECT_EQ(changes[i].first, 1);
    EXPECT_GE(changes[i].second - changes[i - 1].second, 5 - kFrame64) << i;
    EXPECT_LE(changes[i].second - changes[i - 1].second, 7 + kFrame64) << i;
  }
  // The second blink from the start: 3 s of waiting, 0.2 s closed and 5 to 7 s open make 8.2 to
  // 10.2 s.
  EXPECT_GE(changes[2].second - first, 8.2 - kFrame64);
  EXPECT_LE(changes[2].second - first, 10.2 + kFrame64);

  wink->Play();  // nothing
  Destroy(wink);
  Run(0.1);
  EXPECT_EQ(Pending(), 0u);
}

// --------------------------------------------------------------------------------------- idle

class IdleTest : public CharacterLoopsTest {
 protected:
  // A 100 x 200 picture anchored at the parent's bottom edge, 100 above it.
  CharacterSampleAnim_idle* Add(std::function<void(CharacterSampleAnim_idle&)> set = {}) {
    // With its centre 100 above the edge and a height of 200, the body's feet stand exactly on the
    // parent's bottom edge.
    return Build([&] {
      RectTransform* body = ui::Rect("Body", canvas, {0, 0}, {100, 200});
      body->SetAnchorMin({0.5f, 0});
      body->SetAnchorMax({0.5f, 0});
      body->SetAnchoredPosition({0, 100});
      auto* idle = body->gameObject()->AddComponent<CharacterSampleAnim_idle>();
      if (set) set(*idle);
      return idle;
    });
  }
  struct Leg {
    float y, scale;
    double seconds;
  };
  // Steps frame by frame, cutting the run into legs where the scale turns.
  std::vector<Leg> Legs(const CharacterSampleAnim_idle* idle, double seconds) {
    RectTransform* rect = RectOf(idle);
    std::vector<Leg> legs;
    float last = rect->localScale().x;
    int sign = 0;
    double legStart = Now();
    for (double t = 0; t < seconds; t += kFrame64) {
      StepFrames(1, kFrame64);
      const float s = rect->localScale().x;
      // Frames without a change in scale give 0 and are ignored, so a standstill does not cut a
      // leg in two.
      const int now = s > last ? 1 : s < last ? -1 : 0;
      if (now != 0 && sign != 0 && now != sign) {
        // A turn is noticed one frame late, so the leg ends with the previous frame's y, scale and
        // time. The leg still running when the time is up is not returned.
        legs.push_back({legY, last, Now() - kFrame64 - legStart});
        legStart = Now() - kFrame64;
      }
      if (now != 0) sign = now;
      // Stored only after the turn check, which needs the values from the frame before.
      legY = rect->anchoredPosition().y;
      last = s;
    }
    return legs;
  }
  float legY = 0;
};

TEST_F(IdleTest, GrowsUpAndShrinksDownAroundItsAnchoredYKeepingTheFeetStill) {
  struct Case {
    float height;  // -1: the rect's 200
    float rise;
  };
  for (const Case c : {Case{-1, 1}, Case{300, 1.5f}}) {
    CharacterSampleAnim_idle* idle = Add([&](CharacterSampleAnim_idle& i) { i.height = c.height; });
    // Three legs of at most 7 s take 21 s, and the third is recorded once the fourth has begun, so
    // 26 s are enough.
    const std::vector<Leg> legs = Legs(idle, 26);
    EXPECT_EQ(idle->origionY, 100);
    // A negative height is replaced by the rect's own; a given one is kept.
    EXPECT_EQ(idle->height, c.height < 0 ? 200 : c.height);
    ASSERT_GE(legs.size(), 3u) << c.height;
    for (std::size_t i = 0; i < legs.size(); ++i) {
      // The loop starts by growing, so legs with an even index end large and the odd ones small.
      const bool grow = i % 2 == 0;
      EXPECT_NEAR(legs[i].scale, grow ? 1.01f : 0.99f, 1e-5f) << i;
      // Scaling works from the centre, so the centre has to rise by half the extra height to hold
      // the feet still. At 1.01 a height of 200 gains 2, which makes a rise of 1; a height of 300
      // makes 1.5.
      EXPECT_NEAR(legs[i].y, 100 + (grow ? c.rise : -c.rise), 1e-3f) << i;
      EXPECT_GE(legs[i].seconds, 5 - 2 * kFrame64) << i;
      EXPECT_LE(legs[i].seconds, 7 + 2 * kFrame64) << i;
    }
    Destroy(idle->gameObject());
    StepFrames(1, kFrame64);
  }
}

TEST_F(IdleTest, WithoutAutoStartItWaitsForPlayAnimAndARestartKeepsOneLoop) {
  CharacterSampleAnim_idle* idle = Add([](CharacterSampleAnim_idle& i) {
    i.autoStart = false;
    // Equal limits take the chance out of the duration: each leg lasts exactly 1 s.
    i.timeMin = i.timeMax = 1;
  });
  RectTransform* rect = RectOf(idle);
  // Long enough for three legs, had the loop started by itself.
  Run(3);
  EXPECT_EQ(rect->localScale().x, 1);
  EXPECT_EQ(rect->anchoredPosition().y, 100);
  idle->PlayAnim();
  Run(1.5);  // grown, shrinking halfway
  EXPECT_LT(rect->localScale().x, 1.01f);
  idle->PlayAnim();  // mid-leg, twice: one grow leg from where it stands
  idle->PlayAnim();
  // A second loop on top of the first would leave four tweens on the rect.
  EXPECT_EQ(TweenManager::Get().Count(rect), 2);  // its rise and its scale
  // The new leg starts from the scale in between but still takes its full second to reach 1.01.
  Run(1);
  EXPECT_NEAR(rect->localScale().x, 1.01f, 1e-5f);
  EXPECT_NEAR(rect->anchoredPosition().y, 101, 1e-3f);
  EXPECT_EQ(TweenManager::Get().Count(rect), 2);
}

// -------------------------------------------------------------------------------------- poses

class PoseTest : public CharacterLoopsTest {
 protected:
  void SetUp() override {
    CharacterLoopsTest::SetUp();
    walker = Build([&] {
      RectTransform* rect = ui::Rect("Walker", canvas, {0, 0});
      auto* m = rect->gameObject()->AddComponent<MoveItemAnim>();
      m->up = ui::Rect("Up", rect);
      m->down = ui::Rect("Down", rect);
      m->left = ui::Rect("Left", rect);
      m->right = ui::Rect("Right", rect);
      return m;
    });
    // Lets the component take its starting position before a test moves it.
    StepFrames(1, kFrame64);
  }
  // Moves by world units in one jump and gives the component a single frame to notice.
  void MoveBy(Vector3 d) {
    walker->transform()->SetPosition(walker->transform()->position() + d);
    StepFrames(1, kFrame64);
  }
  // The names of the poses shown.
  std::string Shown() const {
    std::string shown;
    // The fixed order up, down, left, right makes the result predictable when several poses are
    // active, as in "UpRight".
    for (const auto* pose : {&walker->up, &walker->down, &walker->left, &walker->right})
      if ((*pose)->gameObject()->activeSelf()) shown += (*pose)->objectName();
    return shown;
  }
  MoveItemAnim* walker = nullptr;
};

TEST_F(PoseTest, TheDirectionOfTravelPicksThePose) {
  EXPECT_EQ(walker->lastDirection, Direction::Null);
  struct Case {
    Vector3 move;
    Direction want;
    const char* pose;
  };
  // Each row starts where the last one ended and changes the direction, so the pose has to switch
  // every time. The last move of 0.11 is just beyond the tenth needed.
  const Case cases[] = {
      {{0.3f, -0.3f, 0}, Direction::Down, "Down"},  // equal sizes count as vertical
      {{0.3f, 0.1f, 0}, Direction::Right, "Right"}, {{-0.3f, 0.1f, 0}, Direction::Left, "Left"},
      {{0, 0.2f, 0}, Direction::Up, "Up"},          {{0, -0.11f, 0}, Direction::Down, "Down"},
  };
  for (const Case& c : cases) {
    MoveBy(c.move);
    EXPECT_EQ(walker->lastDirection, c.want) << c.pose;
    EXPECT_EQ(Shown(), c.pose);
    EXPECT_EQ(walker->lastPos, walker->transform()->position()) << c.pose;
  }
}

TEST_F(PoseTest, ACreepSwitchesOnceThePathPassesATenthAndTheSameDirectionChangesNothing) {
  const Vector3 from = walker->transform()->position();
  MoveBy({0.04f, 0, 0});
  MoveBy({0.04f, 0, 0});
  // The reference position stays put until the path is long enough, so small steps add up: 0.04
  // three times is 0.12. If it moved along each frame, a slow walk would never pick a pose.
  EXPECT_EQ(walker->lastPos, from);  // 0.08 so far: not yet
  EXPECT_EQ(walker->lastDirection, Direction::Null);
  MoveBy({0.04f, 0, 0});
  EXPECT_EQ(walker->lastDirection, Direction::Right);
  EXPECT_EQ(Shown(), "Right");

  walker->up->gameObject()->SetActive(true);  // a pose shown by someone else
  MoveBy({0.5f, 0, 0});                       // right again: the poses are left alone
  EXPECT_EQ(Shown(), "UpRight");
  // A change of direction settles all four poses, so the Up switched on from outside goes off as
  // well.
  MoveBy({-0.5f, 0, 0});
  EXPECT_EQ(Shown(), "Left");
  walker->Play();  // nothing
  EXPECT_EQ(Shown(), "Left");
}

// -------------------------------------------------------------------------------------- trail

class TrailTest : public CharacterLoopsTest {
 protected:
  void SetUp() override {
    CharacterLoopsTest::SetUp();
    tail = Build([&] {
      // The offset makes a mix-up of local and world positions visible in the copies.
      track = ui::Rect("Track", canvas, {100, 50}, {800, 200});  // off the world's origin
      RectTransform* holder = ui::Rect("Holder", track);
      Image* star = ui::Image("Star", holder, {0, 0}, {40, 30});
      star->SetSprite(ui::DiscSprite({255, 220, 40, 255}));
      star->transform()->SetLocalScale({1.5f, 1.5f, 1});
      return star->gameObject()->AddComponent<MySpriteTail>();
    });
    StepFrames(1, kFrame64);
  }
  int Copies() const {
    // Counts the children by name, whether in use or waiting to be reused, so this is the size of
    // the whole pool.
    int n = 0;
    for (Transform* c : track->children()) n += c->objectName() == "Tail";
    return n;
  }
  // Moves the star by `step` world units in x every frame for `seconds`, noting the game time
  // of every copy made.
  void Move(double seconds, float step) {
    for (double t = 0; t < seconds; t += kFrame64) {
      Transform* star = tail->transform();
      star->SetPosition(star->position() + Vector3{step, 0, 0});
      const Vector3 before = tail->lastPos;
      StepFrames(1, kFrame64);
      // The component moves lastPos only when it makes a copy, so a change stands for one copy,
      // new or reused.
      if (tail->lastPos != before) made.push_back(Now());
      // Overwritten until 0.7 s into the run, which leaves the size of the pool at that time.
      if (t < 0.7) poolAt07 = Copies();
    }
  }
  MySpriteTail* tail = nullptr;
  RectTransform* track = nullptr;
  std::vector<double> made;
  int poolAt07 = 0;
};

TEST_F(TrailTest, StandingStillMakesNoCopies) {
  // Not set by the fixture: the component takes its grandparent, the parent of its holder.
  EXPECT_EQ(tail->tailParent.get(), track);
  Run(1);
  EXPECT_EQ(Copies(), 0);
  Move(2 * kFrame64, 0.004f);  // 0.008 in all: not yet a hundredth from where it stood
  EXPECT_EQ(Copies(), 0);
  Move(kFrame64, 0.004f);  // past it: a creep counts once it adds up
  EXPECT_EQ(Copies(), 1);
}

TEST_F(TrailTest, MovingMakesAtMostOneCopyPerIntervalReusedAfterItsFade) {
  // Both steps exceed the hundredth needed in a single frame, so the interval alone limits the
  // copies, whatever the speed.
  for (float step : {0.02f, 3.0f}) {  // a walk and a dash
    made.clear();
    Move(2, step);
    ASSERT_GE(made.size(), 20u) << step;
    // More than 0.05 s means at least four frames, or 0.0625 s. With about 0.6 s before a copy is
    // free again, ten copies are enough.
    for (std::size_t i = 1; i < made.size(); ++i) EXPECT_GT(made[i] - made[i - 1], 0.05) << i;
    EXPECT_EQ(Copies(), poolAt07) << step;  // from about 0.6 s on the faded ones come back
    EXPECT_LE(Copies(), 10) << step;
  }
  // The newest copy is where the star was, first among its siblings, fading.
  Transform* newest = tail->tailItemUsingList.back().get();
  // First among the siblings means drawn first, so the trail stays behind the star's holder.
  EXPECT_EQ(newest->GetSiblingIndex(), 0);
  EXPECT_NEAR(newest->position().x, tail->lastPos.x, 1e-4f);
  EXPECT_NEAR(newest->position().y, tail->lastPos.y, 1e-4f);
  auto* rect = RectOf(newest);
  EXPECT_EQ(rect->sizeDelta(), Vector2(40, 30));
  EXPECT_EQ(rect->localScale(), Vector3(1.5f, 1.5f, 1));
  EXPECT_EQ(newest->GetComponent<Image>()->sprite(), tail->GetComponent<Image>()->sprite());
  EXPECT_FALSE(newest->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_LT(AlphaOf(newest), 1);
}

TEST_F(TrailTest, StopDestroysEveryCopyAndPlayStartsAFreshPool) {
  Move(1, 0.02f);
  std::vector<Ref<Transform>> old;
  // Takes both the waiting copies and those in use, before Stop empties the lists; otherwise the
  // test could not follow what becomes of them.
  for (const auto& list : {tail->tailItemList, tail->tailItemUsingList})
    old.insert(old.end(), list.begin(), list.end());
  ASSERT_FALSE(old.empty());
  tail->Stop();
  EXPECT_TRUE(tail->tailItemList.empty());
  EXPECT_TRUE(tail->tailItemUsingList.empty());
  // Checked with no frame in between: the copies must be gone when Stop returns.
  for (const auto& copy : old) EXPECT_FALSE(copy);
  Move(0.5, 0.02f);
  EXPECT_EQ(Copies(), 0);  // stopped

  tail->Play();
  made.clear();
  Move(0.3, 0.02f);
  EXPECT_FALSE(made.empty());
  ASSERT_FALSE(tail->tailItemUsingList.empty());
  for (const auto& copy : tail->tailItemUsingList)
    EXPECT_TRUE(std::none_of(old.begin(), old.end(), [&](const auto& o) { return o == copy; }));
}

// ---------------------------------------------------------------------- line, markers, layout aid

TEST_F(CharacterLoopsTest, TheLineFollowsBothEndsAtZDepthAndStopTurnsItOff) {
  Transform *a = nullptr, *b = nullptr;
  MyLine* line = Build([&] {
    a = Make("A")->transform();
    b = Make("B")->transform();
    // The ends differ in depth, so the zero z expected below cannot come from either of them.
    a->SetPosition({-1, 0, 5});
    b->SetPosition({2, 1, -3});
    GameObject* go = Make("Line");
    auto* l = go->AddComponent<MyLine>();
    l->line = go->AddComponent<LineRenderer>();
    l->tran1 = a;
    l->tran2 = b;
    return l;
  });
  Tweens::Move(a, {-3, 2, 5}, 1);
  Tweens::Move(b, {4, -1, -3}, 0.5f);
  // Seventy frames are about 1.09 s, so both moves, of 1 s and 0.5 s, are followed to their end
  // and a little beyond.
  for (int i = 0; i < 70; ++i) {
    StepFrames(1, kFrame64);
    const auto& points = line->line->positions();
    ASSERT_EQ(points.size(), 2u);
    // Compared exactly and in the same frame: the line has to be updated after the tweens have
    // moved its ends, or it would trail by one frame.
    ASSERT_EQ(points[0], Vector3(a->position().x, a->position().y, 0)) << i;
    ASSERT_EQ(points[1], Vector3(b->position().x, b->position().y, 0)) << i;
  }
  line->Stop();
  EXPECT_FALSE(line->gameObject()->activeSelf());
}

TEST_F(CharacterLoopsTest, LayoutAidLogsItsIndexAndPathAndStartPosCentres) {
  Build([&] {
    GameObject* grand = Make("Grand");
    GameObject* parent = Make("Parent", grand);
    for (const char* name : {"C0", "C1", "C2"}) Make(name, parent);
    parent->transform()->GetChild(0)->gameObject()->AddComponent<UIBGIndex>();
    parent->transform()->GetChild(2)->gameObject()->AddComponent<UIBGIndex>();
    GameObject* top = Make("Top");
    Make("T0", top);
    Make("T1", top)->AddComponent<UIBGIndex>();  // no grandparent
    return grand;
  });
  StepFrames(1, kFrame64);
  EXPECT_EQ(log.Count("UIBGIndex :0"), 1);
  EXPECT_EQ(log.Count("UIBGIndex :2"), 1);
  EXPECT_EQ(log.Count("UIBGIndex :1"), 1);
  // Two paths for three components: C0, at index 0, logs its index but no path.
  EXPECT_EQ(log.Count("UIBGIndexName :"), 2);
  EXPECT_TRUE(log.Contains("UIBGIndexName :Grand/Parent/C2"));
  // With no grandparent the path simply begins at the parent.
  EXPECT_TRUE(log.Contains("UIBGIndexName :Top/T1"));

  Transform* placed = Build([&] {
    GameObject* go = Make("Placed");
    go->transform()->SetLocalPosition({5, 6, 7});
    go->AddComponent<AwakeStartPos>();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 6, 7));  // not before its Awake
    return go->transform();
  });
  EXPECT_EQ(placed->localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace game
