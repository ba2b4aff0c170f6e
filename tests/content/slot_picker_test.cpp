// The slot picker scene (content/checks/dressup/slot_picker.h) played with a finger: a tapped hat
// reaches the slot and its thumbnail 0.3 s late, a hat pulled out of the list and dropped on the
// head shows at once, the brush list chooses the face's colour, the brush paints it, and "Done"
// ends the game once; no error line on the way.
#include "content/checks/dressup/slot_picker.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "dressup/slot_lists.h"
#include "dressup/slot_pickers.h"
#include "interaction/canvas/colouring_canvas.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

constexpr Vector2 kCentre{960, 540};

class SlotPickerSceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("SlotPicker");
    StepFrames(2);
    flow = FindObjectOfType<SlotPickerFlow>();
    ASSERT_NE(flow, nullptr);
    Advance(0.6);  // the menu and the hat list faded in
  }
  // The screen point of cell `i` of a list of `cells`.
  static Vector2 CellAt(int i, int cells) {
    return kCentre + kSlotListAt + Vector2{(i - (cells - 1) / 2.0f) * kSlotCellStep, 0};
  }
  void Tap(Vector2 p) { finger.Tap(p); }

  SlotPickerFlow* flow = nullptr;
  test_support::Pointer finger;
};

TEST_F(SlotPickerSceneTest, ATappedHatReachesTheSlotAndItsThumbnailLate) {
  EXPECT_EQ(flow->hatSlot->GetActiveName(), "hat_a");
  EXPECT_TRUE(flow->menu->class2Items[0]->isShowing());
  EXPECT_FALSE(flow->menu->class2Items[1]->isShowing());
  Tap(CellAt(1, 3));
  EXPECT_EQ(flow->hatSlot->GetActiveName(), "hat_a");
  Advance(kSlotHatDelay + 0.05);
  EXPECT_EQ(flow->hatSlot->GetActiveName(), "hat_b");
  EXPECT_EQ(flow->thumbnail->GetActiveName(), "hat_b");
}

TEST_F(SlotPickerSceneTest, AHatDroppedOnTheHeadShowsAtOnce) {
  const Vector2 from = CellAt(2, 3);
  finger.Press(from);
  finger.MoveTo(from + Vector2{0, 40}, 4);  // up out of the list: a copy follows the finger
  finger.MoveTo(kCentre + kSlotHatAt, 25);
  EXPECT_EQ(flow->hatSlot->GetActiveName(), "hat_c");
  EXPECT_EQ(flow->thumbnail->GetActiveName(), "hat_c");
  finger.Release();
  Advance(0.5);  // the list's own change arrives too, to the same hat
  EXPECT_EQ(flow->hatSlot->GetActiveName(), "hat_c");
}

TEST_F(SlotPickerSceneTest, TheChosenBrushPaintsTheFaceAndDoneEndsOnce) {
  Tap(kCentre + kSlotBrushTab);
  Advance(1);
  EXPECT_TRUE(flow->menu->class2Items[1]->isShowing());
  EXPECT_FALSE(flow->menu->class2Items[0]->isShowing());
  Tap(CellAt(0, 2));
  EXPECT_EQ(flow->face->currentBrushName, "red");
  EXPECT_FLOAT_EQ(flow->face->CheckFinish1Time(), 0);

  const Vector2 face = kCentre + kSlotHeadAt;
  finger.Press(kCentre + kSlotBrushHome);
  finger.MoveTo(face + Vector2{-100, -60}, 15);
  for (int row = 0; row < 3; ++row) {
    const float y = -60.0f + 60 * row;
    finger.MoveTo(face + Vector2{row % 2 ? -100.0f : 100.0f, y}, 25);
  }
  finger.Release();
  EXPECT_GT(flow->face->CheckFinish1Time(), 0.1f);

  Advance(0.5);
  Tap(kCentre + kSlotDoneAt);
  Tap(kCentre + kSlotDoneAt);
  EXPECT_EQ(flow->finished, 1);
  EXPECT_EQ(log.Count(kSlotFinished), 1);
  EXPECT_TRUE(log.Contains("brush 'red'"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace content
