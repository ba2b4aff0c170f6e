// The runner plays the drag companions check (content/checks/interaction/drag/companion_check.h)
// with its committed input script (tests/data/scripts/companion_check.input), headless on a 1920 x
// 1080 screen: the item springs while it waits, is dragged against its box's edge (arrow shown,
// hint hidden), the button is tapped and the picture wiped clean.
#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class CompanionCheckRun : public test_support::RunnerTest {
 protected:
  CompanionCheckRun() : RunnerTest("companion-check") {}
  // The wrench's steel (light grey, a touch of blue), the arrow's green, the muddy sky of the
  // picture before the wipe and its clear sky after it.
  static bool Wrench(Color32 c) { return c.r > 160 && c.g > 170 && c.b > c.r && c.b - c.r < 40; }
  static bool Arrow(Color32 c) { return test_support::Near(c, {77, 230, 102, 255}); }
  static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
  static bool Dirty(Color32 c) { return test_support::Near(c, {185, 201, 166, 255}); }
  static bool Clean(Color32 c) { return test_support::Near(c, {143, 211, 244, 255}); }
};

TEST_F(CompanionCheckRun, TheItemSpringsStaysInItsBoxAndThePictureIsWipedClean) {
  log.EnableDebug();
  Play("CompanionCheck", "companion_check.input", 420, {275, 410});
  // Four springs in the 4 s of waiting (before the pick-up's sound): at the start, 0.5 s later,
  // and the pair after 3 s; the next pair comes at 6 s, once the item is home again.
  int springsBefore = 0;
  for (const LogRecord& r : log.Records()) {
    if (r.text == "play sound:doudou") break;
    springsBefore += r.text == "DragItemGuide on 'Wrench': spring";
  }
  EXPECT_EQ(springsBefore, 4);
  EXPECT_EQ(log.Count("DragItemGuide on 'Wrench': spring"), 6);
  EXPECT_EQ(log.Count("play sound:doudou"), 1);  // the pick-up

  // Mid-drag: the item held at the box's right edge (screen x 610; the finger is at 800), the
  // arrow shown, the "Drag me" hint gone.
  const Texture2D dragging = Picture(275);
  EXPECT_GT(Count(dragging, 540, 480, 680, 620, Wrench), 2000);
  EXPECT_EQ(Count(dragging, 700, 480, 900, 620, Wrench), 0);
  EXPECT_GT(Count(dragging, 660, 510, 860, 570, Arrow), 3000);
  EXPECT_EQ(Count(dragging, 210, 640, 510, 700, White), 0);

  // At the end: the item home, the hint back, "Clicked!" on, the clean picture.
  const Texture2D done = Picture(410);
  EXPECT_GT(Count(done, 290, 470, 430, 610, Wrench), 2000);
  EXPECT_GT(Count(done, 210, 640, 510, 700, White), 100);
  EXPECT_GT(Count(done, 760, 350, 1160, 410, White), 300);
  EXPECT_GT(Count(done, 1360, 700, 1540, 790, Clean), 10000);  // its sky, left of the sun
  EXPECT_EQ(Count(done, 1360, 500, 1660, 800, Dirty), 0);
}

}  // namespace
