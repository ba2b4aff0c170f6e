// The runner plays the slot picker (content/checks/dressup/slot_picker.h) with its committed input
// script (tests/data/scripts/slot.input), headless on a 1920 x 1080 screen: Hat, hat_b tapped,
// hat_c dragged onto the head, Brush, red, strokes over the face, Done. The end line says hat_c on
// the slot and on its thumbnail and the face painted red, the game ends once, no error line is
// logged, and the two shots look like their references (tests/data/reference/slot_hat.png,
// slot_brush.png; UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/checks/dressup/slot_picker.h"
#include "platform/base/log.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

class SlotPickerRun : public test_support::ReferenceRunTest {
 protected:
  SlotPickerRun() : ReferenceRunTest("slot-picker") {}
  // The painted share written at the end of the end line ("..., painted 0.25").
  double PaintedShare() const {
    for (const LogRecord& r : log.Records())
      if (auto at = r.text.find("painted ");
          r.text.find(content::kSlotFinished) == 0 && at != std::string::npos)
        return std::atof(r.text.c_str() + at + 8);
    return -1;
  }
};

TEST_F(SlotPickerRun, TheHatAndTheBrushChosenByScriptAreShownAndTheGameEndsOnce) {
  shotsOnly = true;
  Play("SlotPicker", "slot.input", 480, {200, 420});
  EXPECT_EQ(log.Count(content::kSlotFinished), 1);
  EXPECT_TRUE(log.Contains("hat 'hat_c', thumbnail 'hat_c', brush 'red'"));
  EXPECT_GT(PaintedShare(), 0);
  EXPECT_EQ(log.Count("play sound:点击1"), 3);  // hat_b, hat_c, red
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  ExpectLikeReference(200, "slot_hat.png");
  ExpectLikeReference(420, "slot_brush.png");
}

}  // namespace
