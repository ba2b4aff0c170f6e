// The UI helpers demo scene (content/checks/presentation/views/ui_helpers.h) played through its
// buttons with real taps, as a player would.
#include "content/checks/presentation/views/ui_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"

namespace content {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::TapOn;

// Drives the demo scene by tapping its buttons and checks the state the card, wheel and panel
// reach once the tweens have had time to run. SetUp registers the scenes, loads this one and steps
// two frames before looking up the demo; if the lookup fails, the ASSERT keeps the test body from
// running on a null pointer. Tap turns a label into the button's path under the canvas, so "Fade"
// presses "Canvas/ButtonFade".
class UIHelpersDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("UIHelpers");
    StepFrames(2);
    demo = FindObjectOfType<UIHelpersDemo>();
    ASSERT_NE(demo, nullptr);
  }
  void Tap(const std::string& label) { TapOn("Canvas/Button" + label, finger); }
  CanvasGroup* CardGroup() { return demo->card->GetComponent<CanvasGroup>(); }

  UIHelpersDemo* demo = nullptr;
  test_support::Pointer finger;
};

TEST_F(UIHelpersDemoTest, FadeHidesTheCardAndLetsThePointerThroughThenShowsIt) {
  Tap("Fade");
  Advance(0.6);
  EXPECT_FLOAT_EQ(CardGroup()->alpha(), 0);
  // Alpha and raycast blocking are separate settings, so an invisible card could still catch the
  // pointer; both are checked.
  EXPECT_FALSE(CardGroup()->blocksRaycasts);
  Tap("Fade");
  Advance(0.6);
  EXPECT_FLOAT_EQ(CardGroup()->alpha(), 1);
  EXPECT_TRUE(CardGroup()->blocksRaycasts);
}

TEST_F(UIHelpersDemoTest, TurnMakesThreeStepsToMinus350) {
  Tap("Turn");
  Advance(0.45);
  EXPECT_TRUE(Tweens::IsTweening(demo->wheel.get()));
  Advance(1);
  // -350 + 360 = 10, so the end of the turn is compared as 10 degrees.
  EXPECT_TRUE(test_support::SameAngle(demo->wheel->localEulerAngles().z, 10));
}

TEST_F(UIHelpersDemoTest, PopShrinksTheCardAwayAndBack) {
  Tap("Pop");
  Advance(1.1);
  // The shrink stops at a tenth of the size; the zero alpha is what makes the card vanish.
  EXPECT_FLOAT_EQ(demo->card->localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(CardGroup()->alpha(), 0);
  Tap("Pop");
  Advance(1.1);
  EXPECT_FLOAT_EQ(demo->card->localScale().x, 1);
  EXPECT_FLOAT_EQ(CardGroup()->alpha(), 1);
}

TEST_F(UIHelpersDemoTest, StampSpringAndPunchEndWhereTheyBegan) {
  for (const char* label : {"Stamp", "Spring", "Punch"}) {
    Tap(label);
    // Checked before time passes: a dead button would also leave the card at rest and pass the
    // checks below.
    EXPECT_TRUE(Tweens::IsTweening(demo->card.get())) << label;
    Advance(1.6);
    ExpectNear(demo->card->localScale(), Vector3::one());
    EXPECT_TRUE(test_support::SameAngle(demo->card->localEulerAngles().z, 0)) << label;
  }
}

TEST_F(UIHelpersDemoTest, ThePanelComesInFromTheLeftTurningAndLeavesAgain) {
  // Read before the first tap, because In moves the panel away from its resting place at once.
  const Vector3 rest = demo->panel->anchoredPosition3D();
  Tap("In");
  EXPECT_LT(demo->panel->anchoredPosition3D().x, -1900);
  Advance(1.5);
  ExpectNear(demo->panel->anchoredPosition3D(), rest);
  EXPECT_TRUE(test_support::SameAngle(demo->panel->localEulerAngles().x, 0));
  Tap("Out");
  Advance(0.8);
  EXPECT_LT(demo->panel->anchoredPosition3D().x, -2000);
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
}

}  // namespace
}  // namespace content
