// The views demo scene (content/checks/presentation/views/views.h) played through its buttons with
// real taps, as a player would.
#include "content/checks/presentation/views/views.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"

namespace content {
namespace {

using namespace platform;
using test_support::GroupAlphaOf;
using test_support::TapOn;

// Taps through the views scene and checks which views are showing, where they stand and whether
// the controls still answer. SetUp loads the scene and steps two frames before finding the demo,
// and a failed lookup ends the test there. Tap takes a path below the canvas, while TapControl
// adds the button row's path, so "Card" becomes "Canvas/ControlLayer/Buttons/ButtonCard". Tests
// follow each tap with enough time for the view to finish moving before they read its state.
class ViewsDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("Views");
    StepFrames(2);
    demo = FindObjectOfType<ViewsDemo>();
    ASSERT_NE(demo, nullptr);
  }
  void Tap(const std::string& path) { TapOn("Canvas/" + path, finger); }
  void TapControl(const std::string& label) { Tap("ControlLayer/Buttons/Button" + label); }

  ViewsDemo* demo = nullptr;
  test_support::Pointer finger;
};

TEST_F(ViewsDemoTest, TheCardSlidesInAndOut) {
  // The card is hidden but not yet moved aside, so its position here is the one it must slide in
  // to. After hiding it stands left of -1900 instead.
  const Vector3 rest = RectOf(demo->card.get())->anchoredPosition3D();
  EXPECT_FALSE(demo->card->isShowing());
  TapControl("Card");
  Advance(1);
  EXPECT_TRUE(demo->card->isShowing());
  EXPECT_TRUE(test_support::Near(RectOf(demo->card.get())->anchoredPosition3D(), rest));
  TapControl("Card");
  Advance(1);
  EXPECT_FALSE(demo->card->isShowing());
  EXPECT_LT(RectOf(demo->card.get())->anchoredPosition3D().x, -1900);
}

TEST_F(ViewsDemoTest, RewardReplacesTheControlsAndBackBringsThemBack) {
  // The controls' display sits on the same object as the UIView instance.
  game::ViewDisplay* controls = game::UIView::Instance()->GetComponent<game::ViewDisplay>();
  TapControl("Reward");
  Advance(3);
  EXPECT_TRUE(demo->reward->isShowing());
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/Reward/group_starsmove/ButtonStar3"), 1);
  EXPECT_FALSE(controls->isShowing());
  Tap("Reward/group_backspring/ButtonBack");
  Advance(3);
  EXPECT_FALSE(demo->reward->isShowing());
  EXPECT_TRUE(controls->isShowing());
  // isShowing alone would not prove that the buttons take taps again; opening the card does.
  TapControl("Card");  // the controls answer again
  Advance(1);
  EXPECT_TRUE(demo->card->isShowing());
}

TEST_F(ViewsDemoTest, TheAlertPopsUpWithItsTextAndCloses) {
  TapControl("Alert");
  Advance(1);
  auto* alert = game::WordAlertView::Instance();
  EXPECT_EQ(alert->contentTxt->text(), "Not enough coins!");
  EXPECT_TRUE(alert->content->isShowing());
  Tap("WordAlert/Panel/ButtonClose");
  Advance(1);
  EXPECT_FALSE(alert->content->isShowing());
}

TEST_F(ViewsDemoTest, TheWaitingOverlayCoversTheScreenForAWhile) {
  TapControl("Wait");
  // Read before any Advance: the overlay must be opaque as soon as the button is tapped.
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/WaitView"), 1);
  TapControl("Card");  // blocked by the overlay
  Advance(1);
  EXPECT_FALSE(demo->card->isShowing());
  // With the second above, kWaitTime + 1 s have passed since the Wait tap, which leaves a second
  // for the overlay to go.
  Advance(ViewsDemo::kWaitTime);
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/WaitView"), 0);
  TapControl("Card");
  Advance(1);
  EXPECT_TRUE(demo->card->isShowing());
  // Strictly below Warning, so a warning or an error logged at any point of the test fails it.
  for (const LogRecord& r : log.Records()) EXPECT_LT(r.level, LogLevel::Warning) << r.text;
}

}  // namespace
}  // namespace content
