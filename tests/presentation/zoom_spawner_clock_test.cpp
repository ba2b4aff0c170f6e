// The zoom controller, the flying-picture spawner and the two clocks, on game time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/effects/prefab_creator.h"
#include "presentation/tweens/clock_ctrl.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame64;  // binary-exact frames

// Shared base for the tests below: a fresh canvas for each test, and time moved on either by a
// number of frames or by seconds. Frame steps that are exact in binary add up without rounding, so
// a run can end right on a boundary.
class TimedTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  Canvas* canvas = nullptr;
};

// ------------------------------------------------------------------------------ ScaleController

class ZoomTest : public TimedTest {
 protected:
  ScaleController* Zoom(Vector3 zoomScale, Vector3 zoomPos) {
    auto* zoom = Build([&] {
      auto* z = ui::Rect("Panel", canvas)->gameObject()->AddComponent<ScaleController>();
      z->zoomScale = zoomScale;
      z->zoomPos = zoomPos;
      return z;
    });
    // Nothing in this helper sets targetRect; the tests read it after the controller has had this
    // first frame.
    Frames(1);
    return zoom;
  }
  static RectTransform* Rect(ScaleController* z) { return z->targetRect.get(); }
};

TEST_F(ZoomTest, OnlyThePartsThatDifferBetweenThePosesAreTweened) {
  // The normal pose is scale 1 at (0, 0), so the first case differs in position alone, the second
  // in scale alone and the third in both.
  struct Case {
    Vector3 zoomScale, zoomPos;
  } cases[] = {{{1, 1, 1}, {300, 200, 0}}, {{2, 2, 1}, {0, 0, 0}}, {{2, 2, 1}, {300, 200, 0}}};
  for (const Case& c : cases) {
    ScaleController* zoom = Zoom(c.zoomScale, c.zoomPos);
    // Moved away by other code: the equal part stays where it was put.
    Rect(zoom)->SetLocalScale({1.5f, 1.5f, 1});
    Rect(zoom)->SetAnchoredPosition({-50, -50});
    zoom->ToZoom();
    Run(1);
    // These flags repeat the comparison of the two poses; a part that is equal in both must keep
    // the 1.5 scale or the (-50, -50) set above, both on the way out and on the way back.
    const bool scales = c.zoomScale != zoom->normalScale, moves = c.zoomPos != zoom->normalPos;
    EXPECT_EQ(Rect(zoom)->localScale(), scales ? c.zoomScale : Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(Rect(zoom)->anchoredPosition(), moves ? c.zoomPos.xy() : Vector2(-50, -50));
    zoom->ToNormal();
    // Half a second is partway through the return, so the scale must still be above 1; the second
    // half completes it.
    Run(0.5);
    if (scales) {
      EXPECT_GT(Rect(zoom)->localScale().x, 1.0f);  // on its way back
    }
    Run(0.5);
    EXPECT_EQ(Rect(zoom)->localScale(), scales ? Vector3(1, 1, 1) : Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(Rect(zoom)->anchoredPosition(), moves ? Vector2(0, 0) : Vector2(-50, -50));
    Destroy(zoom->gameObject());
  }
}

// With equal poses a tweened call would leave the target alone, as the test above shows, but the
// immediate call must still bring the scale from 3 back to 1.
TEST_F(ZoomTest, ImmediatePosesIgnoreTheTestsAndTheCurrentPoseCanBecomeEither) {
  ScaleController* zoom = Zoom({1, 1, 1}, {0, 0, 0});  // both poses equal
  Rect(zoom)->SetLocalScale({3, 3, 1});
  zoom->ToNormalImmediate();
  EXPECT_EQ(Rect(zoom)->localScale(), Vector3(1, 1, 1));
  Rect(zoom)->SetLocalScale({2, 2, 1});
  Rect(zoom)->SetAnchoredPosition({100, 50});
  // Storing the current pose as the zoom pose also writes it to lastScale and lastPos. It makes
  // the two poses differ, which is what lets ToNormal and ToZoom below move the target again.
  zoom->CurrentValue2Zoom();
  EXPECT_EQ(zoom->zoomScale, Vector3(2, 2, 1));
  EXPECT_EQ(zoom->zoomPos, Vector3(100, 50, 0));
  EXPECT_EQ(zoom->lastScale, Vector3(2, 2, 1));
  EXPECT_EQ(zoom->lastPos, Vector3(100, 50, 0));
  zoom->ToNormal();
  Run(1);
  EXPECT_EQ(Rect(zoom)->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Rect(zoom)->anchoredPosition(), Vector2(0, 0));
  zoom->ToZoom();
  Run(1);
  EXPECT_EQ(Rect(zoom)->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(Rect(zoom)->anchoredPosition(), Vector2(100, 50));
  zoom->ToNormalImmediate();
  zoom->CurrentValue2Normal();
  EXPECT_EQ(zoom->normalScale, Vector3(1, 1, 1));
  // The target is already at scale 1, and the rollback must leave it there, not return to the (2,
  // 2, 1) that lastScale held earlier.
  zoom->RollBack1Time();
  EXPECT_EQ(Rect(zoom)->localScale(), Vector3(1, 1, 1));
}

// ------------------------------------------------------------------------------- PrefabCreater

class SpawnerTest : public TimedTest {
 protected:
  // Either part can be left out to test the refusal to shoot. The point member is set only when a
  // launch point is asked for, and Birds() counts that point's children, as copies are made under
  // it.
  PrefabCreater* Spawner(bool withPrefab, bool withPoint) {
    world().resources().RegisterTemplate("test/bird", [] { return GameObject::Create("Bird"); });
    auto* spawner = Build([&] {
      auto* s = GameObject::Create("Spawner")->AddComponent<PrefabCreater>();
      if (withPrefab) s->prefabs = {world().resources().LoadTemplate("test/bird")};
      if (withPoint) {
        point = GameObject::Create("Launch");
        point->transform()->SetPosition({1, 2, 0});
        // Turning by 90 degrees about z takes (1, 0, 0) to (0, 1, 0), so a bird must climb in y
        // while x stays at 1; flying along the world's right would show at once.
        point->transform()->SetLocalEulerAngles({0, 0, 90});  // its right is world up
        s->exports = {point};
      }
      s->durationMin = 1;
      s->durationMax = 2;
      return s;
    });
    Frames(1);
    return spawner;
  }
  int Birds() const { return static_cast<int>(point ? point->transform()->childCount() : 0); }
  GameObject* point = nullptr;
};

TEST_F(SpawnerTest, AShotFliesACopyAlongTheLaunchPointsRightAndRemovesIt) {
  PrefabCreater* spawner = Spawner(true, true);
  // Here and in the portrait test the distance is 0.012 times the longer side: 1920 gives 23.04
  // and 2400 gives 28.8.
  EXPECT_FLOAT_EQ(spawner->moveDistance, 23.04f);  // 1920 x 1080
  Random::InitState(7);
  spawner->Shot();
  ASSERT_EQ(Birds(), 1);
  Transform* bird = point->transform()->children()[0];
  // 0.99 s is under the shortest flight and 2.01 s in total is over the longest, so the checks
  // hold for whatever duration between 1 and 2 is drawn. The bird pointer must not be used after
  // the second run.
  Run(0.99);
  ASSERT_EQ(Birds(), 1);  // the shortest flight is 1 s
  EXPECT_NEAR(bird->position().x, 1, 1e-3);
  EXPECT_GT(bird->position().y, 2);  // along the point's right
  Run(1.02);
  EXPECT_EQ(Birds(), 0);  // gone once it landed, 2 s at the longest
}

TEST_F(SpawnerTest, TheLongerScreenSideSetsTheDistance) {
  // The size is changed before the spawner is built, so the distance is worked out for the
  // portrait screen.
  Screen::SetSize(1080, 2400);
  EXPECT_FLOAT_EQ(Spawner(true, true)->moveDistance, 28.8f);
}

TEST_F(SpawnerTest, WithoutATemplateOrALaunchPointNothingIsShot) {
  // Each round lacks exactly one part: first the template, then the launch point.
  for (bool prefab : {false, true}) {
    PrefabCreater* spawner = Spawner(prefab, !prefab);
    // Clearing the log makes the expected count of 1 apply to this round alone.
    log.Clear();
    spawner->Shot();
    EXPECT_EQ(Birds(), 0);
    EXPECT_EQ(log.Count("no template or no launch point"), 1);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
  }
}

// ----------------------------------------------------------------------------------- the clocks

class ClockTest : public TimedTest {
 protected:
  template <class C = ClockCtrl>
  C* Clock(bool showing, bool withDisplay = true) {
    Audio::AddClip(AudioClip(kClockSound, false, 0.2));
    auto* clock = Build([&] {
      RectTransform* face = ui::Rect("Clock", canvas, {0, 0}, {300, 300});
      if (withDisplay) {
        auto* view = face->gameObject()->AddComponent<ViewItemDisplay>();
        view->displayAnimType = DisplayAnimType::Fade;
        // The two start flags are kept opposite, so the clock is plainly shown or plainly hidden
        // before Play is called.
        view->HideAtStart = !showing;
        view->ShowAtStart = showing;
      }
      auto* c = face->gameObject()->AddComponent<C>();
      c->rotate1 = ui::Rect("Hand1", face);
      c->rotate2 = ui::Rect("Hand2", face);
      return c;
    });
    Run(1);  // any show at the start is over
    log.Clear();
    return clock;
  }
  ViewItemDisplay* View(ClockCtrl* c) { return c->GetComponent<ViewItemDisplay>(); }
  // Game times (from now) at which ticks start sounding while `seconds` run.
  std::vector<double> Ticks(double seconds) {
    // The recorder keeps the sounds of earlier cases too, so records from before this moment are
    // dropped and the rest are counted from it.
    const double start = world().clock().time();
    Run(seconds);
    std::vector<double> at;
    for (const AudioRecord& r : fakes.audio->records())
      if (r.kind == AudioRecord::Kind::Start && r.name == kClockSound && r.time >= start)
        at.push_back(r.time - start);
    return at;
  }
  test_support::MediaFakes fakes;
  static float Z(const Transform* t) {
    // Angles above 180 are folded to negative ones: 300 becomes -60, and 359.99 becomes -0.01, so
    // a hand just short of zero still counts as near zero.
    float z = t->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(ClockTest, TicksAreTwicePerSecondOfSpinWithHalvesToEven) {
  // Twice 1.25 is 2.5 and goes down to 2, while twice 1.75 is 3.5 and goes up to 4; plain rounding
  // up of halves would give 3 for the first. Likewise 0.25 gives 0.5 and so no tick at all.
  const std::vector<std::pair<float, int>> cases = {{3, 6},    {2.2f, 4},  {1.25f, 2}, {1.75f, 4},
                                                    {0.2f, 0}, {0.25f, 0}, {0.75f, 2}};
  for (auto [spin, ticks] : cases) EXPECT_EQ(ClockTicks(spin), ticks) << spin;
}

TEST_F(ClockTest, AShowingClockSpinsAtOnceAndAHiddenOneAfterItsShow) {
  struct Case {
    bool showing;
    // The show of a hidden clock takes 0.8 s out of the same 3 s, leaving a spin of 2.2 s and so 4
    // ticks instead of 6, still half a second apart.
    std::vector<double> ticks;
  } cases[] = {{true, {0, 0.5, 1, 1.5, 2, 2.5}}, {false, {0.8, 1.3, 1.8, 2.3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showing);
    ClockCtrl* clock = Clock(c.showing);
    clock->Play();
    EXPECT_TRUE(View(clock)->isShowing());
    std::vector<double> heard = Ticks(2.99);
    ASSERT_EQ(heard.size(), c.ticks.size());
    // The sizes were asserted equal above, so one index serves both lists; a tick may be off by up
    // to one and a half frames, since sounds can only start on a frame.
    for (std::size_t i = 0; i < heard.size(); ++i)
      EXPECT_NEAR(heard[i], c.ticks[i], 1.5 * kFrame64);
    EXPECT_TRUE(View(clock)->isShowing());
    // This takes the time from 2.99 s to 3.02 s, across the moment of hiding.
    Run(0.03);
    EXPECT_FALSE(View(clock)->isShowing());         // hidden at 3 s
    EXPECT_NEAR(Z(clock->rotate1.get()), 0, 0.01);  // two whole turns
    EXPECT_NEAR(Z(clock->rotate2.get()), -60, 0.01);
    Destroy(clock->gameObject());
  }
}

// Clockwise is negative z. Hand 1 turns 720 degrees in all, which ends where it began, so a
// rotation by the shortest way would not move it; the angles partway prove the full turns.
TEST_F(ClockTest, ClockwiseHandsTurnTheirWholeWay) {
  ClockCtrl* clock = Clock(true);
  clock->Play();
  Run(0.75);  // a quarter of the spin: hand 1 half a turn, hand 2 -15°
  // Near half a turn the folded angle may come out as 179 or -179, so its size is compared without
  // the sign.
  EXPECT_NEAR(std::abs(Z(clock->rotate1.get())), 180, 1);
  EXPECT_NEAR(Z(clock->rotate2.get()), -15, 0.5);
  Run(0.75);  // halfway: hand 1 one whole turn
  EXPECT_NEAR(Z(clock->rotate1.get()), 0, 1);
  EXPECT_NEAR(Z(clock->rotate2.get()), -30, 0.5);
}

TEST_F(ClockTest, AnAnticlockwiseClockStartsAtTheAnglesAndUnwindsToZero) {
  ClockCtrl* clock = Clock(true);
  clock->isClockwise = false;
  clock->Play();
  // No frame has run since Play, so the starting angle must be set by the call itself.
  EXPECT_NEAR(Z(clock->rotate2.get()), -60, 0.01);
  Run(1.5);
  EXPECT_NEAR(Z(clock->rotate1.get()), 0, 1);  // one turn of two unwound
  EXPECT_NEAR(Z(clock->rotate2.get()), -30, 0.5);
  // The two runs add up to exactly 3 s, and the hands must be at zero by then.
  Run(1.5);
  EXPECT_NEAR(Z(clock->rotate1.get()), 0, 0.01);
  EXPECT_NEAR(Z(clock->rotate2.get()), 0, 0.01);
}

TEST_F(ClockTest, TheShakingClockShakesWhenTheSpinEndsAndHidesAfterTheShake) {
  ClockCtrl2* clock = Clock<ClockCtrl2>(false);
  Transform* shaken = Build([&] { return ui::Rect("Shaken", canvas, {100, 0}); });
  clock->shakeTran = shaken;
  // The rest position is taken before Play, and the later comparisons are exact, so the shake must
  // put the object back without any drift.
  const Vector3 rest = shaken->localPosition();
  clock->Play();
  // The clock starts hidden, so these 2.99 s include its show; the shake must wait for the end of
  // the spin.
  Run(2.99);
  EXPECT_EQ(shaken->localPosition(), rest);
  Run(0.5);
  EXPECT_NE(shaken->localPosition(), rest);  // shaking from 3 s
  EXPECT_TRUE(View(clock)->isShowing());
  Run(1.55);                                 // 5.04 s
  EXPECT_EQ(shaken->localPosition(), rest);  // the shake ends at rest
  EXPECT_FALSE(View(clock)->isShowing());    // hidden at 5 s
}

TEST_F(ClockTest, AClockWithoutItsDisplayLogsAndDoesNotPlay) {
  ClockCtrl* clock = Clock(false, false);
  // An angle of 45 is neither the start nor the end of a spin, so finding it unchanged after 3.1 s
  // shows that the hand was never touched.
  clock->rotate1->SetLocalEulerAngles({0, 0, 45});
  clock->Play();
  Run(3.1);
  EXPECT_TRUE(log.Contains("no ViewItemDisplay"));
  EXPECT_EQ(log.Count(std::string("play sound:") + kClockSound), 0);
  EXPECT_NEAR(Z(clock->rotate1.get()), 45, 0.01);
}

TEST_F(ClockTest, TheCheckTurnsHandOneFromItsEndAngle) {
  ClockCtrl* clock = Clock(true);
  clock->Test();
  // After this turn hand 1 rests at 90, unlike after Play, where its whole turns bring it back to
  // 0.
  Run(3.02);
  EXPECT_NEAR(Z(clock->rotate1.get()), 90, 0.01);
}

}  // namespace
}  // namespace game
