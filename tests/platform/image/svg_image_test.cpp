// SVG pictures rasterised into textures: the picture lands the right way up at the size asked
// for with soft edges, sizes are clamped, and a file that cannot be drawn gives an error (a log
// line and the checker for a sprite), never a crash.
#include "platform/image/svg_image.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;

// Red above, blue below, a grey disc in the middle whose edge the rasteriser smooths.
constexpr std::string_view kTwoBands =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <rect x="0" y="0" width="100" height="50" fill="#ff0000"/>
  <rect x="0" y="50" width="100" height="50" fill="#0000ff"/>
  <circle cx="50" cy="50" r="30" fill="#808080"/>
</svg>)";

class SvgImageTest : public test_support::WorldTest {};

TEST_F(SvgImageTest, RasterisesTheRightWayUpAtTheSizeAskedFor) {
  Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(kTwoBands, 64, 64);
  ASSERT_TRUE(tex) << tex.error();
  ASSERT_EQ((*tex)->width(), 64);
  ASSERT_EQ((*tex)->height(), 64);
  // Textures are bottom row first: the file's top (red) is the texture's top.
  EXPECT_EQ((*tex)->GetPixel32(2, 61), (Color32{255, 0, 0, 255}));
  EXPECT_EQ((*tex)->GetPixel32(2, 2), (Color32{0, 0, 255, 255}));
  EXPECT_EQ((*tex)->GetPixel32(32, 32), (Color32{128, 128, 128, 255}));
}

TEST_F(SvgImageTest, EdgesAreSmoothed) {
  constexpr std::string_view disc =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#000"/></svg>)";
  Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(disc, 100, 100);
  ASSERT_TRUE(tex) << tex.error();
  int partial = 0;
  for (const Color32& p : (*tex)->pixels()) partial += (p.a > 0 && p.a < 255);
  EXPECT_GT(partial, 40) << "the disc's rim should blend into the transparent corners";
}

TEST_F(SvgImageTest, AWidePictureIsFittedAndCentred) {
  Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(kTwoBands, 200, 100);
  ASSERT_TRUE(tex) << tex.error();
  EXPECT_EQ((*tex)->width(), 200);
  EXPECT_EQ((*tex)->GetPixel32(5, 50).a, 0) << "left of the square picture stays clear";
  EXPECT_EQ((*tex)->GetPixel32(100, 98), (Color32{255, 0, 0, 255}));
}

TEST_F(SvgImageTest, SizesAreClampedToASaneRange) {
  struct Case {
    int w, h, wantW, wantH;
  };
  for (const Case& c : {Case{0, -5, 1, 1}, Case{100000, 8, SvgImage::kMaxSide, 8}}) {
    Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(kTwoBands, c.w, c.h);
    ASSERT_TRUE(tex) << tex.error();
    EXPECT_EQ((*tex)->width(), c.wantW);
    EXPECT_EQ((*tex)->height(), c.wantH);
  }
}

TEST_F(SvgImageTest, AFileThatCannotBeDrawnIsAnError) {
  const std::string cut(kTwoBands.substr(0, 3));
  struct Case {
    const char* what;
    std::string_view bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"not an svg", "\x89PNG\r\n\x1a\n garbage"},
                        Case{"no viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"},
                        Case{"cut off", cut}}) {
    Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(c.bytes, 32, 32);
    EXPECT_FALSE(tex) << c.what;
  }
}

TEST_F(SvgImageTest, ABrokenSpriteLogsItsNameAndShowsTheChecker) {
  std::shared_ptr<Sprite> sprite = SvgImage::SpriteFromSvg("not a picture", 64, 32, "cars/broken");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "SvgImage: the picture \"cars/broken\" does not rasterise"));
  const Texture2D* tex = sprite->texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 64);
  EXPECT_EQ(tex->height(), 32);
  EXPECT_EQ(tex->CountPixelsEqual(Color32{255, 0, 255, 255}) +
                tex->CountPixelsEqual(Color32{255, 255, 255, 255}),
            std::size_t(64 * 32));
  EXPECT_GT(tex->CountPixelsEqual(Color32{255, 0, 255, 255}), std::size_t(64 * 32 / 3));
}

}  // namespace
