// The runner plays the suit shop (content/game/suit_shop.h) with its committed input script
// (tests/data/scripts/suit.input), headless on a 1920 x 1080 screen: the pieces panel opened,
// each piece bought and confirmed, the bonus collected 1 s after the last; a second run on the
// same store shows the result in full colour (grey until then: the bonus turns it at the next
// set-up of the panel). The first picture looks like its reference
// (tests/data/reference/suit_bonus.png; UPDATE_REFERENCE=1 rewrites it).
#include <gtest/gtest.h>

#include "content/game/suit_shop.h"
#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class SuitShopRun : public test_support::RunnerTest {
 protected:
  SuitShopRun() : RunnerTest("suit-shop") { shotsOnly = true; }
  // The middle of the result picture on the 1920 x 1080 screen.
  static Color32 Result(const Texture2D& picture) {
    return picture.GetPixel32(960 + int(content::suits::kResultAt.x),
                              540 + int(content::suits::kResultAt.y));
  }
};

TEST_F(SuitShopRun, ThePiecesTheBonusAndItsFlagAreStoredAndTheNextVisitIsInColour) {
  Play("SuitShop", "suit.input", 420, {400});
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Suit|summer_1,Suit|summer_2,Suit|summer_3,");
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000);  // 2000 - 1000 + the bonus
  EXPECT_EQ(Prefs::GetInt("suitGoldssummer"), 1);
  EXPECT_EQ(log.Count("SuitPackCtrl: the bonus of suit summer collected"), 1);
  test_support::ExpectLooksLikeReference(Shot(400), "suit_bonus.png");
  const Color32 grey = Result(Picture(400));
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << "still grey after the bonus";
  EXPECT_GT(grey.r, 60);  // the picture, not the background

  log.Clear();
  Play("SuitShop", "empty.input", 40, {30});
  EXPECT_EQ(log.Count("SuitPackCtrl: bought"), 0);
  test_support::ExpectLooksLikeReference(Shot(30), "suit_colour.png");
  EXPECT_TRUE(test_support::Near(Result(Picture(30)), Color32{240, 150, 60, 255}, 20));
}

}  // namespace
