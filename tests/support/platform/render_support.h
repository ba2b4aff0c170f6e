// Rendering tests: a headless renderer on a small screen whose canvas takes one unit a pixel,
// pixel reads of the last frame, and sprites painted by a function.
//
//   class MyTest : public test_support::RenderTest {};
//   TEST_F(MyTest, Red) {
//     test_support::ui::Image("Box", canvas, {0, 0}, {20, 20}, Color::red());
//     Frame();
//     EXPECT_TRUE(Near(Pixel(80, 45), {255, 0, 0, 255}));   // the screen centre
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

// Screen 160 x 90; `canvas` is a screen canvas at one unit a pixel, its (0, 0) at the screen
// centre (80, 45); no camera (the background is black).
class RenderTest : public WorldTest {
 public:
  static constexpr int kWidth = 160, kHeight = 90;

  void SetUp() override;
  void TearDown() override;

  // Runs a frame (drawn at its render step).
  void Frame() { StepFrames(1); }
  // A screen pixel of the last frame, (0, 0) at the bottom left.
  platform::Color32 Pixel(int x, int y) const;
  // The same at a canvas point of `canvas`.
  platform::Color32 At(float x, float y) const {
    return Pixel(int(x) + kWidth / 2, int(y) + kHeight / 2);
  }

  platform::Canvas* canvas = nullptr;
};

// Every channel within `tolerance`.
bool Near(platform::Color32 a, platform::Color32 b, int tolerance = 3);
std::string Describe(platform::Color32 c);

// The pure colours the renderer tests paint with.
inline constexpr platform::Color32 kBlack{0, 0, 0, 255};
inline constexpr platform::Color32 kRed{255, 0, 0, 255};
inline constexpr platform::Color32 kGreen{0, 255, 0, 255};
inline constexpr platform::Color32 kBlue{0, 0, 255, 255};
inline constexpr platform::Color32 kWhite{255, 255, 255, 255};

// A pixel near a colour, saying both when it is not.
#define EXPECT_COLOR(actual, expected)                \
  EXPECT_TRUE(::test_support::Near(actual, expected)) \
      << ::test_support::Describe(actual) << " is not " << ::test_support::Describe(expected)
// How many pixels of two pictures of one size differ by more than `tolerance` in a colour
// channel (reference-picture checks: fonts and rounding differ a little between machines).
std::size_t PixelsApart(const platform::Texture2D& a, const platform::Texture2D& b,
                        int tolerance = 8);

// How many pixels of `b` differ from `a` by more than `tolerance` in a colour channel where `a` is
// of one colour `radius` pixels all around: inside shapes, away from their edges (where a GPU's
// sampling and smoothing may differ a little from the software renderer's). A flipped, missing,
// moved or wrongly blended picture shows there.
std::size_t PixelsApartInsideShapes(const platform::Texture2D& a, const platform::Texture2D& b,
                                    int radius = 2, int tolerance = 24);

// A w x h texture painted by `paint(x, y)` (rows from the bottom), as a whole-texture sprite.
std::shared_ptr<platform::Sprite> PaintedSprite(
    int w, int h, const std::function<platform::Color32(int x, int y)>& paint);

}  // namespace test_support
