// The wiring check (content/checks/levels/repair/wiring_check.h) played by the runner with its
// committed script (tests/data/scripts/wiring.input): each post in its plug's colour, the red
// plug's line drawn mid-drag, every wire connected at the end, the game over once.
#include <gtest/gtest.h>

#include "content/checks/levels/repair/wiring_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;

constexpr int kMidDrag = 76, kConnected = 160;

class WiringCheckRun : public test_support::RunnerTest {
 protected:
  WiringCheckRun() : RunnerTest("wiring-check") {}
  // Pixels of `colour` in the 20 x 20 box around a screen point.
  int Around(const Texture2D& picture, int x, int y, Color32 colour) const {
    return Count(picture, x - 10, y - 10, x + 10, y + 10,
                 [colour](Color32 c) { return test_support::Near(c, colour); });
  }
};

TEST_F(WiringCheckRun, TheLineFollowsThePlugAndEveryWireEndsConnected) {
  Play("WiringCheck", "wiring.input", kConnected + 5, {kMidDrag, kConnected});
  const Color32 red = content::kWiringColours[0], green = content::kWiringColours[1],
                blue = content::kWiringColours[2];
  const Texture2D mid = Picture(kMidDrag), end = Picture(kConnected);
  // Halfway between the red socket (360, 790) and the held plug (960, 665).
  EXPECT_GT(Around(mid, 660, 727, red), 100);
  EXPECT_EQ(Around(mid, 960, 415, green), 0);
  EXPECT_GT(Around(mid, 330, 570, green), 100);  // the green plug still in its socket
  // The connected wires a tenth of the way from their sockets (clear of the big success in the
  // middle): red to the middle post, green to the lowest, blue to the top one.
  EXPECT_GT(Around(end, 480, 765, red), 100);
  EXPECT_GT(Around(end, 480, 515, green), 100);
  EXPECT_GT(Around(end, 480, 340, blue), 100);
  // Each post wears the colour of the plug that goes to it (top to bottom: blue, red, green), so
  // a child sees where each wire goes: its cap just above the wire that ends on it.
  EXPECT_GT(Around(end, 1560, 790 + 18, blue), 200);
  EXPECT_GT(Around(end, 1560, 540 + 18, red), 200);
  EXPECT_GT(Around(end, 1560, 290 + 18, green), 200);
  // The plugs are gone from their sockets (upper left of each, off the wire).
  const int socketYs[] = {790, 540, 290};
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(Around(end, 330, socketYs[row] + 30, content::kWiringColours[row]), 0) << row;
  EXPECT_EQ(log.Count(content::kWiringDone), 1);
  EXPECT_EQ(log.Count("play sound:错误音"), 1);
}

}  // namespace
