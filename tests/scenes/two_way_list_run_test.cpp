// The runner plays the two-way list check (content/checks/interaction/lists/two_way_list_check.h)
// with its committed input script (tests/data/scripts/two_way_list.input), headless on a 1920 x
// 1080 screen: a sideways drag scrolls a page, an upward pull hands the item over (drawn above the
// page on its way to the face), a tap reaches the third item, a long swipe turns the page, and a
// sideways pull on the list's button starts the sponge, the button hidden meanwhile.
#include <gtest/gtest.h>

#include "content/checks/interaction/lists/two_way_list_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class TwoWayListRun : public test_support::RunnerTest {
 protected:
  TwoWayListRun() : RunnerTest("two-way-list") {}
  // The second item's orange and the sponge's yellow.
  static bool Red(Color32 c) { return c.r > 200 && c.g < 100 && c.b > 60 && c.b < 120; }
  static bool Orange(Color32 c) { return c.r > 220 && c.g > 140 && c.g < 200 && c.b < 90; }
  static bool Sponge(Color32 c) { return c.r > 230 && c.g > 190 && c.b > 50 && c.b < 110; }
};

TEST_F(TwoWayListRun, PagesScrollItemsHandOverAndTheButtonStartsTheSponge) {
  Play("TwoWayListCheck", "two_way_list.input", 330, {26, 95, 300});
  EXPECT_EQ(log.Count("获取不到ScrollRect"), 0);
  EXPECT_EQ(log.Count("TwoWayListCheck: tapped MakeUp3"), 1);
  EXPECT_EQ(log.Count("TwoWayListCheck: page 1"), 1);

  // The first page follows the sideways drag: the first item 60 pixels right of its place.
  const Texture2D scrolled = Picture(26);
  EXPECT_TRUE(Red(scrolled.GetPixel32(765, 290)));
  EXPECT_FALSE(Red(scrolled.GetPixel32(595, 290)));

  // Handed over: the second item under the finger on the face, above the page's row.
  const Texture2D handed = Picture(95);
  EXPECT_TRUE(Orange(handed.GetPixel32(960, 770)));
  EXPECT_FALSE(Orange(handed.GetPixel32(960, 290))) << "it left the page";

  // The sponge under the finger, its button hidden in the list.
  const Texture2D sponge = Picture(300);
  EXPECT_TRUE(Sponge(sponge.GetPixel32(900, 640)));
  EXPECT_FALSE(Sponge(sponge.GetPixel32(180, 590))) << "the button is hidden";
}

}  // namespace
