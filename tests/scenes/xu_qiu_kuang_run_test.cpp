// The runner plays the demand box check (content/kits/progression/xu_qiu_kuang_kit.h) with its
// committed input script (tests/data/scripts/xu_qiu_kuang.input), headless on a 1920 x 1080 screen:
// the delivery marks eight slots right and the last one wrong, then the detail view opens.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class XuQiuKuangRun : public test_support::RunnerTest {
 protected:
  XuQiuKuangRun() : RunnerTest("xu-qiu-kuang") {}
};

// The compact slots' marks, screen centres x = 594 + 88 i, y = 974: 'R' the green right sign,
// 'W' the red wrong sign.
std::string MarksIn(const Texture2D& picture) {
  if (picture.width() != 1920 || picture.height() != 1080) return "(bad picture)";
  std::string marks;
  for (int i = 0; i < 9; ++i) {
    const Color32 c = picture.GetPixel32(594 + 88 * i, 974);
    marks += Near(c, {60, 200, 80, 255}) ? 'R' : Near(c, {220, 60, 50, 255}) ? 'W' : '.';
  }
  return marks;
}

TEST_F(XuQiuKuangRun, TheDeliveryMarksEachSlotAndTheDetailViewOpens) {
  Play("XuQiuKuangCheck", "xu_qiu_kuang.input", 200, {18, 130, 190});
  EXPECT_EQ(log.Count("XuQiuKuangCheck: delivered"), 1);
  const Texture2D before = Picture(18), after = Picture(130), detail = Picture(190);
  EXPECT_EQ(MarksIn(before), ".........");
  EXPECT_EQ(MarksIn(after), "RRRRRRRRW");
  // the detail view's round close button (left of its cross), red where the background was
  EXPECT_TRUE(Near(detail.GetPixel32(1640, 720), {232, 70, 60, 255}));
  EXPECT_FALSE(Near(after.GetPixel32(1640, 720), {232, 70, 60, 255}));
}

}  // namespace
