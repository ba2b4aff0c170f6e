// The salon's fixed-pixel pictures (content/kits/dressup/dress_up_kit.h): the canvases a game
// rubs or paints get a picture of exactly their size, a face paint changes the skin and only the
// skin, and a name with no picture leaves the canvas clear with the usual log line.
#include "content/kits/dressup/dress_up_kit.h"

#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class DressUpKitTest : public test_support::WorldTest {};

constexpr Color32 kSkin{245, 201, 160, 255};  // dressup::kSkinInPictures
constexpr Color32 kPaint{230, 40, 60, 255};

int Pixels(const Texture2D& t, Color32 c) {
  int n = 0;
  for (const Color32 p : t.pixels()) n += p == c;
  return n;
}

TEST_F(DressUpKitTest, AFacePaintTurnsTheSkinAndKeepsTheFeatures) {
  const auto face = dressup::PixelPicture("salon/face", 200, 200);
  const auto painted = dressup::PixelPicture("salon/face", 200, 200, kPaint);
  ASSERT_EQ(face->width(), 200);
  ASSERT_EQ(painted->height(), 200);
  const int skin = Pixels(*face, kSkin);
  EXPECT_GT(skin, 10000);  // most of the face
  EXPECT_EQ(Pixels(*painted, kSkin), 0);
  EXPECT_EQ(Pixels(*painted, kPaint), skin);  // the same pixels, in the paint
  const Color32 eye{0x3a, 0x2a, 0x20, 255};
  // Eyes and outline untouched (but for a few edge pixels, blended with a new colour).
  const int features = Pixels(*face, eye);
  EXPECT_GT(features, 1000);
  EXPECT_NEAR(Pixels(*painted, eye), features, features / 100);
  EXPECT_FALSE(log.Contains("art: no picture"));
}

TEST_F(DressUpKitTest, ANameWithNoPictureGivesAClearCanvasAndSaysSo) {
  const auto none = dressup::PixelPicture("salon/no_such_hair", 40, 30);
  ASSERT_EQ(none->width(), 40);
  ASSERT_EQ(none->height(), 30);
  EXPECT_EQ(Pixels(*none, {0, 0, 0, 0}), 40 * 30);
  EXPECT_EQ(log.Count("art: no picture \"salon/no_such_hair\""), 1);
}

}  // namespace
}  // namespace content
