// The runner plays the character check (content/checks/presentation/effects/character_check.h) with
// its committed input script (tests/data/scripts/eyes.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene CharacterCheck --input ... --screenshot 90:... --screenshot 200:...`
// would: the pupils up and right towards the held press at 90, in the middle again at 200, and
// the star's fading trail on the screen.
#include <gtest/gtest.h>

#include "content/checks/presentation/effects/character_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class CharacterCheckRun : public test_support::RunnerTest {
 protected:
  CharacterCheckRun() : RunnerTest("character-check") {}
  // The screen pixel at a canvas point (canvas units are pixels on this screen).
  static Color32 At(const Texture2D& p, Vector2 canvasPoint) {
    return p.GetPixel32(static_cast<int>(canvasPoint.x + 960),
                        static_cast<int>(canvasPoint.y + 540));
  }
  static bool Pupil(Color32 c) { return c.r < 80 && c.g < 80 && c.b < 110; }
  static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
  // Star-coloured pixels (yellow or its orange rim, at any fade over the dark background).
  static bool Starry(Color32 c) { return c.r > 90 && c.r > c.b + 50 && c.g > c.b; }
};

TEST_F(CharacterCheckRun, ThePupilsFollowTheHeldPressAndTheStarLeavesATrail) {
  shotsOnly = true;
  Play("CharacterCheck", "eyes.input", 200, {90, 200});
  const Texture2D look = Picture(90), rest = Picture(200);
  ASSERT_EQ(look.width(), 1920);
  ASSERT_EQ(rest.height(), 1080);

  for (float side : {-content::kCharacterEyeX, content::kCharacterEyeX}) {
    const Vector2 eye = content::kCharacterFace + Vector2{side, content::kCharacterEyeY};
    // Looking up and right: the pupil there, the white showing down and left.
    EXPECT_TRUE(Pupil(At(look, eye + Vector2{22, 8}))) << side;
    EXPECT_TRUE(White(At(look, eye + Vector2{-26, -8}))) << side;
    // At rest: the pupil in the middle, white all round it.
    EXPECT_TRUE(Pupil(At(rest, eye))) << side;
    EXPECT_TRUE(White(At(rest, eye + Vector2{30, 0}))) << side;
    EXPECT_TRUE(White(At(rest, eye + Vector2{-30, 0}))) << side;
  }

  // The star covers about 1,800 of its 90 x 90 pixels; its trail adds faded copies along the
  // track, more than another star's worth.
  const Vector2 track = content::kCharacterTrack;
  const int starry =
      Count(look, static_cast<int>(track.x + 960 - 400), static_cast<int>(track.y + 540 - 60),
            static_cast<int>(track.x + 960 + 400), static_cast<int>(track.y + 540 + 60), Starry);
  EXPECT_GT(starry, 2 * 1800);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
