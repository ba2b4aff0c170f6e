// The runner plays the reaction check (content/checks/interaction/drag/reaction_check.h) with its
// committed input script (tests/data/scripts/reaction_check.input), headless on a 1920 x 1080
// screen: the toy goes into its box, the cup pours into the bowl and cereal appears, the biscuit is
// eaten and the sticker turns into the hidden picture.
#include <gtest/gtest.h>

#include "content/checks/interaction/drag/reaction_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class ReactionCheckRun : public test_support::RunnerTest {
 protected:
  ReactionCheckRun() : RunnerTest("reaction-check") {}
  // The band round the ball's middle, the cup's blue, the lid's red, an empty tray's cream, the sky
  // of the hidden picture and the bowl's white.
  static constexpr Color32 kToy{255, 210, 63, 255}, kCup{63, 143, 224, 255}, kLid{232, 70, 60, 255},
      kTray{255, 253, 246, 255}, kPicture{143, 211, 244, 255}, kBowl{230, 230, 230, 255};
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(ReactionCheckRun, TheFourItemsReachTheirTargetsAndChangeTheScene) {
  Play("ReactionCheck", "reaction_check.input", 430, {188, 420});
  const Texture2D pour = Picture(188), end = Picture(420);
  // 1.3 s after the cup's drop: held over the bowl, the cereal fading in over the milk's place.
  EXPECT_TRUE(Near(Pixel(pour, content::kReactionCupSlot), kCup));
  const Color32 bowl = Pixel(pour, content::kReactionBowl + Vector2{0, -20});  // a yellow ring
  EXPECT_LT(bowl.b, kBowl.b - 40);
  EXPECT_GT(bowl.r, 200);
  // The end: the toy settled in its box with the lid gone, the biscuit eaten (its tray empty),
  // the cup home, the picture shown.
  EXPECT_TRUE(Near(Pixel(end, content::kReactionBoxBottom), kToy));
  EXPECT_FALSE(Near(Pixel(end, content::kReactionLid), kLid));
  EXPECT_TRUE(Near(Pixel(end, content::kReactionBiscuit), kTray));
  EXPECT_TRUE(Near(Pixel(end, content::kReactionCup), kCup));
  EXPECT_TRUE(Near(Pixel(end, content::kReactionSticker), kTray));
  EXPECT_TRUE(Near(Pixel(end, content::kReactionPicture + Vector2{-80, 0}), kPicture));
  EXPECT_EQ(log.Count("play sound:小成功"), 2);  // the pour and the picture
  EXPECT_EQ(log.Count("play sound:吃东西"), 1);
  EXPECT_EQ(log.Count("play sound:放入"), 1);
  EXPECT_EQ(log.Count("count = 0"), 4);  // every item finished on its one target
}

}  // namespace
