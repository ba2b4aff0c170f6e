// The runner plays the button pack check (content/checks/presentation/views/button_pack_check.h)
// with its committed input script (tests/data/scripts/button_pack_check.input), headless on a 1920
// x 1080 screen: the pack unfolded by its settings button, folded by a tap on an empty spot, then
// the clock played.
#include <gtest/gtest.h>

#include <cmath>

#include "content/checks/presentation/views/button_pack_check.h"
#include "content/kits/presentation/button_pack_kit.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

constexpr Color32 kBackground{41, 48, 66, 255};  // the demo stage

Color32 At(const Texture2D& picture, Vector2 canvas) {
  return picture.GetPixel32(static_cast<int>(960 + canvas.x), static_cast<int>(540 + canvas.y));
}

class ButtonPackCheckRun : public test_support::RunnerTest {
 protected:
  ButtonPackCheckRun() : RunnerTest("button-pack-check") {}
};

TEST_F(ButtonPackCheckRun, ThePackUnfoldsAndFoldsAndTheClockSpinsItsHands) {
  Play("ButtonPackCheck", "button_pack_check.input", 360, {60, 140, 260});
  const Texture2D open = Picture(60), folded = Picture(140), clock = Picture(260);
  const Vector2 pack = content::kPackCheckPack, step{200, 0};
  const Vector2 corner{-45, 45};  // of an entry, clear of its label and its rounded rim

  // Unfolded: cancel in the settings button's place, Start to More in a row to its right.
  EXPECT_TRUE(Near(At(open, pack + corner), content::kButtonPackColors[1]));
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_TRUE(Near(At(open, pack + step * static_cast<float>(slot) + corner),
                     content::kButtonPackColors[slot + 1]))
        << slot;
  // Folded by the tap on the mask: only the settings button.
  EXPECT_TRUE(Near(At(folded, pack + corner), content::kButtonPackColors[0]));
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_TRUE(Near(At(folded, pack + step * static_cast<float>(slot) + corner), kBackground))
        << slot;

  // The clock, shown and spinning: its hands have left twelve o'clock.
  EXPECT_EQ(log.Count("play sound:钟表"), 4);
  const Vector2 centre = content::kPackCheckClock;
  EXPECT_TRUE(Near(At(clock, centre + Vector2{0, 100}), content::kPackCheckFace));
  EXPECT_TRUE(Near(At(clock, centre + Vector2{0, 60}), content::kPackCheckFace));
  int hand1 = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const float a = static_cast<float>(degree) * 3.14159265f / 180;
    hand1 +=
        Near(At(clock, centre + Vector2{std::cos(a), std::sin(a)} * 100), content::kPackCheckHand1);
  }
  EXPECT_GT(hand1, 0);  // hand 1 is somewhere on its circle
}

}  // namespace
