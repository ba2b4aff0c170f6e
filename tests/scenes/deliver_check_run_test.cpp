// The runner plays the deliver check (content/checks/interaction/drag/deliver_check.h) with its
// committed input script (tests/data/scripts/deliver_check.input), headless on a 1920 x 1080
// screen: the cup is brought to its plate twice (releases during the deliveries are ignored) and
// finishes at home, the parcel is replaced by the green one on the shelf, and the knob slides along
// its bent track to the end, the bar filling in whole segments.
#include <gtest/gtest.h>

#include "content/checks/interaction/drag/deliver_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class DeliverCheckRun : public test_support::RunnerTest {
 protected:
  DeliverCheckRun() : RunnerTest("deliver-check") {}
  // The cup's blue, the plate's rim, the empty tray's cream, the ribbon of the parcel on the
  // shelf, the knob and the bar.
  static constexpr Color32 kCup{63, 143, 224, 255}, kPlate{230, 230, 230, 255},
      kTray{255, 253, 246, 255}, kNewParcel{232, 70, 60, 255}, kKnob{255, 150, 30, 255},
      kFill{77, 204, 102, 255}, kBarBack{38, 38, 51, 255};
  // The screen point of a canvas point.
  static Vector2 At(Vector2 canvas) { return canvas + Vector2{960, 540}; }
  static Color32 Pixel(const Texture2D& picture, Vector2 screen) {
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // The bar's pixel `share` of the way along it.
  static Color32 Bar(const Texture2D& picture, float share) {
    const Vector2 left = At(content::kDeliverBar) - Vector2{content::kDeliverBarSize.x / 2, 0};
    return Pixel(picture, left + Vector2{content::kDeliverBarSize.x * share, 0});
  }
};

TEST_F(DeliverCheckRun, BothItemsAreDeliveredAndTheKnobSlidesToTheEnd) {
  Play("DeliverCheck", "deliver_check.input", 420, {326, 410});
  const Texture2D mid = Picture(326), end = Picture(410);
  // Mid-track: the knob on the third segment, the bar at two thirds.
  EXPECT_TRUE(Near(Pixel(mid, {1435, 540}), kKnob));
  EXPECT_TRUE(Near(Bar(mid, 0.6f), kFill));
  EXPECT_TRUE(Near(Bar(mid, 0.75f), kBarBack));
  // The end: the cup home, the plate empty, the parcel gone and the green one on the shelf, the
  // knob at the track's end and the bar full.
  EXPECT_TRUE(Near(Pixel(end, At(content::kDeliverCup)), kCup));
  EXPECT_TRUE(Near(Pixel(end, At(content::kDeliverPlate) + Vector2{0, 80}), kPlate));
  EXPECT_TRUE(Near(Pixel(end, At(content::kDeliverParcel)), kTray));
  EXPECT_TRUE(Near(Pixel(end, At(content::kDeliverShelf)), kNewParcel));
  EXPECT_TRUE(Near(Pixel(end, At(content::kDeliverTrack.back())), kKnob));
  EXPECT_TRUE(Near(Bar(end, 0.98f), kFill));
  EXPECT_EQ(log.Count("DeliverCheck: delivery 1"), 1);
  EXPECT_EQ(log.Count("DeliverCheck: delivery 2"), 1);
  EXPECT_EQ(log.Count(content::kDeliverCupFinished), 1);
  EXPECT_EQ(log.Count(content::kDeliverParcelDone), 1);
  EXPECT_EQ(log.Count("play sound:放下"), 1);
  EXPECT_EQ(log.Count(content::kDeliverTrackDone), 1);
  EXPECT_TRUE(log.Contains("movePosIndex:3"));
}

}  // namespace
