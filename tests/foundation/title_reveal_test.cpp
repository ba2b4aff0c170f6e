// The title reveal of the start screen: fill or mask, glint and sound, on game time.
#include "foundation/scene_components/title_reveal.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::TitleDisplay;
using game::TitleDisplay2;
using test_support::ExpectNear;
namespace ui = test_support::ui;

// Twenty frames a second. RunUntil moves in whole steps of this size, and its small tolerance
// keeps a rounded sum from costing an extra frame: 0.3 s is six steps, not seven.
constexpr double kStep = 0.05;

class TitleRevealTest : public test_support::WorldTest {
 protected:
  // Registered so that the play is recorded as a start; an unknown clip would leave the started
  // list empty.
  TitleRevealTest() { Audio::AddClip(AudioClip("开屏按钮", false, 1)); }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (Time::timeAsDouble() - from < seconds - 1e-6) StepFrames(1, kStep);
  }
  // The position is set after parenting and in world space, so `at` does not depend on where the
  // parent stands.
  Transform* Place(const char* name, Vector3 at, GameObject* parent = nullptr) {
    Transform* t = Make(name, parent)->transform();
    t->SetPosition(at);
    return t;
  }
  test_support::MediaFakes fakes;
};

// ---------------------------------------------------------------------------------- TitleDisplay

class TitleDisplayTest : public TitleRevealTest {
 protected:
  // The parts are wired inside the Build callback, so the component has its title, glint and end
  // marker before a test touches it.
  void SetUp() override {
    display = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      Image* title = ui::Image("Title", canvas, {0, 0}, {800, 200});
      title->imageType = Image::Type::Filled;
      auto* d = title->gameObject()->AddComponent<TitleDisplay>();
      d->title = title;
      d->effect = Place("Glint", {-4, 0, 0})->gameObject();
      // The marker lies higher than the glint on purpose: the test can then tell a move along x
      // from a move to the marker itself.
      d->movePos = Place("GlintEnd", {4, 1, 0});
      return d;
    });
  }
  float Fill() const { return display->title->fillAmount(); }
  float GlintX() const { return display->effect->transform()->position().x; }
  TitleDisplay* display = nullptr;
};

// The expected timeline: the fill waits 0.3 s and then takes 2 s, ending at 2.3 s, while the glint
// starts at once and arrives at 2 s.
TEST_F(TitleDisplayTest, FillsAfterADelayWhileTheGlintSweepsAndTheSoundPlays) {
  EXPECT_FLOAT_EQ(Fill(), 0);  // nothing shown from creation
  StepFrames(2, kStep);
  const double t0 = Time::timeAsDouble();
  display->Play();
  EXPECT_EQ(fakes.audio->Started(), std::vector<std::string>{"开屏按钮"});
  EXPECT_TRUE(log.Contains("play sound:开屏按钮"));
  RunUntil(t0, 0.3);
  EXPECT_NEAR(Fill(), 0, 1e-4f);
  EXPECT_GT(GlintX(), -4);  // the glint has no delay
  RunUntil(t0, 1.3);
  // Half of the fill's time has passed here. The bounds are wide, so this test does not pin down
  // the fill's easing.
  EXPECT_GT(Fill(), 0.2f);
  EXPECT_LT(Fill(), 1);
  RunUntil(t0, 2);
  EXPECT_NEAR(GlintX(), 4, 1e-4f);
  EXPECT_FLOAT_EQ(display->effect->transform()->position().y, 0);  // only x moves
  RunUntil(t0, 2.3);
  EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(TitleDisplayTest, ASecondPlayRestartsFromNothing) {
  display->Play();
  const double first = Time::timeAsDouble();
  // Breaks off in the middle of the first fill, which would otherwise run until 2.3 s.
  RunUntil(first, 1.5);
  ASSERT_GT(Fill(), 0.3f);
  display->Play();
  EXPECT_FLOAT_EQ(Fill(), 0);
  const double t0 = Time::timeAsDouble();
  // Still inside the second play's 0.3 s delay. A first fill left running would have written a
  // value above 0 by now.
  RunUntil(t0, 0.25);
  EXPECT_FLOAT_EQ(Fill(), 0);  // the first fill no longer writes
  RunUntil(t0, 2.3);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(fakes.audio->Count(AudioRecord::Kind::Start, "开屏按钮"), 2);
}

// One missing part must not stop the others: without a glint the fill still completes and the
// sound still starts.
TEST_F(TitleDisplayTest, MissingPartsAreSkippedWithAWarning) {
  display->effect = nullptr;
  display->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "TitleDisplay on 'Title': no effect"));
  RunUntil(Time::timeAsDouble(), 2.3);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(fakes.audio->Started().size(), 1u);
}

// ---------------------------------------------------------------------------------- TitleDisplay2

class TitleDisplay2Test : public TitleRevealTest {
 protected:
  // With `sparkles` false, liZi stays unset, and Play is then expected to schedule nothing.
  TitleDisplay2* BuildReveal(bool sparkles) {
    return Build([&] {
      GameObject* root = Make("Start");
      auto* d = root->AddComponent<TitleDisplay2>();
      d->mask = Place("Mask", {-6, 0, 0}, root);
      d->title = Place("Title", {1, 2, 0}, root);
      // The end marker's y of 5 differs from the mask's 0, so a mask that followed y as well would
      // be noticed.
      d->movePos = Place("MaskEnd", {0, 5, 0}, root);
      d->effect = Place("Glint", {-4, 0, 0}, root)->gameObject();
      d->effectMovePos = Place("GlintEnd", {4, 0, 0}, root);
      if (sparkles) {
        GameObject* stars = Make("Stars", root);
        // Starts hidden, so the test can see that the delayed call both activates the object and
        // plays the particles.
        stars->SetActive(false);
        d->liZi = stars->AddComponent<ParticleSystem>();
      }
      return d;
    });
  }
};

TEST_F(TitleDisplay2Test, TheTitleStandsStillOnScreenWhileTheMaskSlides) {
  TitleDisplay2* d = BuildReveal(false);
  // The title was placed under the root; by the end of the build it hangs under the mask, with its
  // world position kept in titlePos.
  EXPECT_EQ(d->title->parent(), d->mask.get());
  ExpectNear(d->titlePos, {1, 2, 0});
  const double t0 = Time::timeAsDouble();
  d->Play();
  EXPECT_EQ(world().delayedCalls().pendingCount(), 0u);  // no sparkles, no delayed call
  RunUntil(t0, 0.3);
  EXPECT_NEAR(d->mask->position().x, -6, 1e-4f);
  RunUntil(t0, 1.3);
  // Half the slide after the delay: (1.3 - 0.3) / 2 = 0.5, and -6 + 0.5 * 6 = -3. One frame moves
  // the mask by 0.15, so the tolerance of 0.05 would catch a slide that is one frame off.
  EXPECT_NEAR(d->mask->position().x, -3, 0.05f);  // linear: half way after half the time
  // The mask has carried its child 3 units to the right by now, so the title holds its place only
  // because its position is corrected while the mask moves.
  ExpectNear(d->title->position(), {1, 2, 0});
  RunUntil(t0, 2.3);
  EXPECT_NEAR(d->mask->position().x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(d->mask->position().y, 0);
  EXPECT_NEAR(d->effect->transform()->position().x, 4, 1e-4f);
  ExpectNear(d->title->position(), {1, 2, 0});
  EXPECT_EQ(fakes.audio->Started(), std::vector<std::string>{"开屏按钮"});
}

// The correction does not depend on Play: the mask is moved and turned from outside, and after one
// frame the title is back at its world position.
TEST_F(TitleDisplay2Test, WhoeverMovesTheMaskTheTitleStays) {
  TitleDisplay2* d = BuildReveal(false);
  d->mask->SetPosition({3, -2, 0});
  d->mask->SetLocalEulerAngles({0, 0, 30});
  StepFrames(1, kStep);
  ExpectNear(d->title->position(), {1, 2, 0});
}

TEST_F(TitleDisplay2Test, SparklesStartTwoSecondsAfterPlay) {
  TitleDisplay2* d = BuildReveal(true);
  const double t0 = Time::timeAsDouble();
  d->Play();
  // The checks at 1.9 s and 2.05 s enclose the two-second mark.
  RunUntil(t0, 1.9);
  EXPECT_FALSE(d->liZi->gameObject()->activeSelf());
  EXPECT_FALSE(d->liZi->isPlaying());
  RunUntil(t0, 2.05);
  EXPECT_TRUE(d->liZi->gameObject()->activeSelf());
  EXPECT_TRUE(d->liZi->isPlaying());
  // Activating the object and playing the system must add up to one start, not two.
  EXPECT_EQ(d->liZi->playCount(), 1);
}

}  // namespace
