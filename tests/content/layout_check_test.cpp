// The layout check scene (content/checks/presentation/screens/layout_check.h) on a landscape and an
// upright notch screen, before and after the banner arrives at frame 60.
#include "content/checks/presentation/screens/layout_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/screens/screen_layout.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

// Each test opens the scene at one screen size, checks the layout without the banner, then steps
// past frame 60 and checks it again with the banner in place.
class LayoutCheckTest : public test_support::WorldTest {
 protected:
  // The size is set before the load so that the layout starts from it. Thirty frames let it settle
  // and stay short of the banner's frame 60; the later 60 steps reach frame 90.
  void Open(int w, int h) {
    Screen::SetSize(w, h);
    RegisterScenes(world());
    world().scenes().LoadScene("LayoutCheck");
    StepFrames(30);
  }
  static RectTransform* Rect(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? RectOf(go) : nullptr;
  }
  // The cover picture reaches every edge of the canvas.
  static void ExpectCovered() {
    // At least as large in both directions: the picture may overhang the canvas but must not fall
    // short of it.
    const Vector2 canvas = Rect("Canvas")->rect().size();
    const Vector2 cover = Rect("Canvas/Cover")->rect().size();
    EXPECT_GE(cover.x, canvas.x);
    EXPECT_GE(cover.y, canvas.y);
  }
};

TEST_F(LayoutCheckTest, LandscapeNotchBeforeAndAfterTheBanner) {
  Open(2340, 1080);
  RectTransform* panel = Rect("Canvas/BottomPanel");
  ASSERT_NE(panel, nullptr);
  // The panel stretches with its parent, so its sizeDelta is negative. The notch takes 64 from
  // each side, 2 * 64 = 128, and the height stays as it was.
  ExpectNear(panel->sizeDelta(), {-80 - 128, -260});
  ExpectNear(panel->anchoredPosition(), {0, -90});
  ExpectNear(Rect("Canvas/ShelfRow")->sizeDelta(), {-80 - 128, 220});
  ExpectNear(Rect("Canvas/TopBar")->anchoredPosition(), {0, -75});
  // Back hangs on one side only, so it moves in by a single 64, from 95 to 159.
  ExpectNear(Rect("Canvas/TopBar/Back")->anchoredPosition(), {95 + 64, -55});
  EXPECT_FLOAT_EQ(GroupAlphaOf("BangCanvas/BangScreen"), 0);
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/Banner"), 0);
  ExpectCovered();
  EXPECT_TRUE(log.Contains("width:2340 height1080"));

  StepFrames(60);
  EXPECT_FLOAT_EQ(GroupAlphaOf("Canvas/Banner"), 1);
  ExpectNear(panel->sizeDelta(), {-80 - 128, -260 - 165});
  // The panel loses 165 of height and its middle rises by half of that, 82.5 cut to 82, so the top
  // edge stays in place.
  ExpectNear(panel->anchoredPosition(), {0, -90 + 82});
  // The panel's bottom edge now clears the banner and its margin.
  EXPECT_NEAR(panel->offsetMin().y, 40 + 165, 1);
}

TEST_F(LayoutCheckTest, UprightNotchBeforeAndAfterTheBanner) {
  Open(1080, 2340);
  RectTransform* panel = Rect("Canvas/BottomPanel");
  ASSERT_NE(panel, nullptr);
  ExpectNear(panel->sizeDelta(), {-80, -260 - 64});
  // Upright, the notch takes 64 from the top: the middle sinks by 32, and the bottom edge stays at
  // -122 + 162 = 40.
  ExpectNear(panel->anchoredPosition(), {0, -90 - 32});
  ExpectNear(Rect("Canvas/ShelfRow")->sizeDelta(), {-80, 220});  // upright: left alone
  EXPECT_FLOAT_EQ(GroupAlphaOf("BangCanvas/BangScreen"), 1);
  ExpectNear(Rect("BangCanvas/BangScreen")->anchoredPosition(), {0, -12 - 64});
  ExpectNear(Rect("BangCanvas/BangScreen/BGImg")->sizeDelta(), {0, 64});
  ExpectCovered();

  StepFrames(60);
  ExpectNear(panel->sizeDelta(), {-80, -260 - 64 - 165});
  ExpectNear(panel->anchoredPosition(), {0, -90 - 32 + 82});
  EXPECT_EQ(game::BangScreenView::Kept()->objectName(), "BangScreen");
}

TEST_F(LayoutCheckTest, PlainScreenOnlyGivesRoomToTheBanner) {
  Open(1920, 1080);
  RectTransform* panel = Rect("Canvas/BottomPanel");
  ASSERT_NE(panel, nullptr);
  ExpectNear(panel->sizeDelta(), {-80, -260});
  // With no notch, Back keeps its plain 95.
  ExpectNear(Rect("Canvas/TopBar/Back")->anchoredPosition(), {95, -55});
  StepFrames(60);
  ExpectNear(panel->sizeDelta(), {-80, -260 - 165});
}

}  // namespace
}  // namespace content
