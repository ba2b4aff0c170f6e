// Textures, render targets, read-back and sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/screen.h"
#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;

// Checks pixel storage in textures, the copying of pixels between render targets, the screen and
// textures, and the rectangles, pivots and borders of sprites. Most tests fill a source with
// colours that encode their own coordinates, run one operation, then compare single pixels and
// count how many marker pixels survived. ReadPixels takes its source from the active render
// target, or from the screen reader when none is active, so tests set that shared state before
// reading. Refused calls are checked twice: by the result, and by the old contents still being
// there.
class TextureTest : public test_support::WorldTest {
 protected:
  // A distinct colour per pixel (bottom row first), so any shift or flip shows.
  static std::vector<Color32> Numbered(int w, int h, std::uint8_t tag = 0) {
    // Each coordinate is stored in one byte, so colours stay distinct only up to 256 x 256.
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back({std::uint8_t(x), std::uint8_t(y), tag, 255});
    return px;
  }
  // Alpha 9 never occurs in Numbered, whose pixels are opaque, nor in cleared pixels, so counting
  // markers counts exactly the pixels left untouched.
  static constexpr Color32 kMarker{9, 9, 9, 9};
};

TEST_F(TextureTest, FloatColoursStoreAsRoundedClampedBytes) {
  struct Case {
    float value;
    std::uint8_t byte;
  };
  // Values scale by 255 and round to nearest: 0.01 gives 2.55 and stores 3, 0.025 gives 6.375 and
  // stores 6, 0.5 gives 127.5 and stores 128. Truncation would fail on 0.01, 0.05 and 0.5. The
  // last two cases lie outside 0 to 1 and must clamp, not wrap.
  const Case cases[] = {{1 / 255.0f, 1}, {0.01f, 3},  {0.025f, 6}, {0.05f, 13}, {0, 0},
                        {1, 255},        {0.5f, 128}, {-0.5f, 0},  {1.5f, 255}};
  Texture2D tex(1, 1);
  for (const Case& c : cases) {
    tex.SetPixel(0, 0, Color(c.value, c.value, c.value, c.value));
    EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{c.byte, c.byte, c.byte, c.byte})) << c.value;
    // The whole-picture setter must round the same way as the single-pixel one.
    ASSERT_TRUE(tex.SetPixels(std::vector<Color>{Color(0, 0, 0, c.value)}));
    EXPECT_EQ(tex.GetPixel32(0, 0).a, c.byte) << c.value;
  }
  // 1/255 reads back exactly, so comparing with the colour written works.
  tex.SetPixel(0, 0, Color(1, 1, 1, 1 / 255.0f));
  EXPECT_EQ(tex.GetPixel(0, 0), Color(1, 1, 1, 1 / 255.0f));
  EXPECT_EQ(tex.GetPixels()[0].a, 1 / 255.0f);
}

TEST_F(TextureTest, ReadsClampToTheEdgesAndWritesOutsideAreIgnored) {
  Texture2D tex(3, 2);
  ASSERT_TRUE(tex.SetPixels32(Numbered(3, 2)));
  // Each axis clamps on its own: x = -5 becomes 0 while y stays 1, and (10, 10) becomes the far
  // corner (2, 1).
  EXPECT_EQ(tex.GetPixel32(-5, 1), tex.GetPixel32(0, 1));
  EXPECT_EQ(tex.GetPixel32(10, 10), tex.GetPixel32(2, 1));
  EXPECT_EQ(tex.GetPixel32(1, -3), tex.GetPixel32(1, 0));
  // One step past each of the four edges. With rows stored end to end, an unchecked (3, 0) would
  // land on pixel (0, 1), which is why the whole picture is compared afterwards.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) tex.SetPixel32(x, y, kMarker);
  EXPECT_EQ(tex.CountPixelsEqual(kMarker), 0u);
  EXPECT_EQ(tex.GetPixels32(), Numbered(3, 2));

  Texture2D empty;  // textures start at 0 x 0
  EXPECT_EQ(empty.width(), 0);
  // An empty texture has no edge pixel to clamp to, so a read gives the clear colour.
  EXPECT_EQ(empty.GetPixel(4, 4), Color::clear());
  empty.SetPixel(0, 0, Color::red());
  EXPECT_TRUE(empty.GetPixels().empty());
}

TEST_F(TextureTest, WholePictureSettersNeedTheExactPixelCount) {
  Texture2D tex(2, 2);
  tex.Fill(kMarker);
  // One pixel too few here and one too many on the next line; both are refused before anything is
  // written.
  EXPECT_FALSE(tex.SetPixels32(Numbered(3, 1)));
  EXPECT_FALSE(tex.SetPixels(std::vector<Color>(5, Color::red())));
  EXPECT_EQ(tex.CountPixelsEqual(kMarker), 4u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPixels32 got 3 pixels for 2 x 2"));

  EXPECT_FALSE(tex.Resize(-1, 4));
  EXPECT_FALSE(tex.Resize(Texture2D::kMaxSide + 1, 1));
  // Each side alone is within kMaxSide, so only the limit on the total can refuse this.
  EXPECT_FALSE(tex.Resize(Texture2D::kMaxSide, Texture2D::kMaxSide));  // too many pixels
  EXPECT_FALSE(tex.Assign(2, 2, Numbered(2, 1)));
  EXPECT_EQ(tex.width(), 2);
  // Checked after the whole run of refusals, so any one of them that resized or cleared the
  // picture shows here.
  EXPECT_EQ(tex.CountPixelsEqual(kMarker), 4u);
  ASSERT_TRUE(tex.Resize(5, 1));
  // A successful resize does not carry old pixels over: all five are blank.
  EXPECT_EQ(tex.CountPixelsEqual(Color32{}), 5u);
}

TEST_F(TextureTest, CountsPixelsEqualToAColour) {
  Texture2D tex(100, 50);
  tex.Fill({255, 255, 255, 255});
  // Points (0, 0), (2, 1) up to (72, 36) are all distinct and inside 100 x 50, so exactly 37
  // pixels turn red.
  for (int i = 0; i < 37; ++i) tex.SetPixel(i * 2, i, Color::red());
  tex.SetPixel(99, 49, Color(1, 0, 0, 254 / 255.0f));  // differs in alpha only
  EXPECT_EQ(tex.CountPixelsEqual(Color::red()), 37u);
  // 37 red pixels and the one nearly red pixel at (99, 49) leave 4962 white.
  EXPECT_EQ(tex.CountPixelsEqual(Color32{255, 255, 255, 255}), 5000u - 38);
  EXPECT_EQ(tex.CountPixelsEqual(Color32{255, 0, 0, 254}), 1u);
  EXPECT_EQ(Texture2D().CountPixelsEqual(Color::red()), 0u);
}

TEST_F(TextureTest, ApplyBumpsTheVersionAndCopiesAreIndependent) {
  auto tex = Texture2D::Create(4, 4);
  tex->SetName("paint");
  EXPECT_EQ(tex->version(), 0u);
  tex->Apply();
  tex->Apply();
  EXPECT_EQ(tex->version(), 2u);

  tex->Fill(kMarker);
  // A copy keeps the name but gets an instance id of its own, and writing to it leaves the
  // original's 16 markers alone.
  auto copy = tex->Copy();
  EXPECT_NE(copy->instanceId(), tex->instanceId());
  EXPECT_EQ(copy->name(), "paint");
  copy->SetPixel32(0, 0, {});
  EXPECT_EQ(tex->CountPixelsEqual(kMarker), 16u);
  EXPECT_EQ(copy->CountPixelsEqual(kMarker), 15u);

  // Destroy kills every handle at once; the memory stays with its owners.
  Ref<Texture2D> handle = tex.get();
  // The shared pointer still owns the object, so alive() can be asked below, while the Ref handle
  // already tests false and throws when used.
  Destroy(tex.get());
  EXPECT_FALSE(handle);
  EXPECT_THROW(handle->width(), DestroyedObjectError);
  EXPECT_FALSE(tex->alive());
  EXPECT_TRUE(copy->alive());
}

// ------------------------------------------------------------------------------ targets

TEST_F(TextureTest, ReadPixelsCopiesAtTheCornerClippedToBothSizes) {
  // The tag of 1 keeps source pixel (0, 0) from being all zero in its colour channels; alpha 255
  // separates every source pixel from the cleared ones.
  RenderTexture* small = RenderTexture::GetTemporary(4, 3);
  small->image().pixels = Numbered(4, 3, 1);
  // Must come before the reads below, since ReadPixels takes no source argument.
  RenderTexture::SetActive(small);

  // The target is larger than the picture: the rest turns transparent.
  Texture2D big(6, 5);
  big.Fill(kMarker);
  big.ReadPixels(Rect(0, 0, 6, 5));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const Color32 want =
          x < 4 && y < 3 ? Color32{std::uint8_t(x), std::uint8_t(y), 1, 255} : Color32{};
      EXPECT_EQ(big.GetPixel32(x, y), want) << x << "," << y;
    }

  // The target is smaller: only its corner's worth is read.
  Texture2D tiny(2, 2);
  tiny.ReadPixels(Rect(0, 0, 2, 2));
  EXPECT_EQ(tiny.GetPixels32(),
            (std::vector<Color32>{{0, 0, 1, 255}, {1, 0, 1, 255}, {0, 1, 1, 255}, {1, 1, 1, 255}}));

  // A block of the source placed inside the target; the rest of the target is kept, and the
  // part of the block beyond the source's edge turns transparent.
  Texture2D part(4, 4);
  part.Fill(kMarker);
  // Takes source columns 3 and 4 and rows 1 and 2, and places them at (1, 2). Column 4 is past the
  // source's width of 4, so target column 2 is cleared. Four of the 16 pixels change, leaving 12
  // markers.
  part.ReadPixels(Rect(3, 1, 2, 2), 1, 2);
  EXPECT_EQ(part.GetPixel32(1, 2), (Color32{3, 1, 1, 255}));
  EXPECT_EQ(part.GetPixel32(1, 3), (Color32{3, 2, 1, 255}));
  EXPECT_EQ(part.GetPixel32(2, 2), Color32{});
  EXPECT_EQ(part.GetPixel32(2, 3), Color32{});
  EXPECT_EQ(part.CountPixelsEqual(kMarker), 12u);
  // The block starts at the target's last pixel, so only source (0, 0) fits. It replaces one
  // marker, hence 11.
  part.ReadPixels(Rect(0, 0, 4, 3), 3, 3);  // mostly off the target: one pixel lands
  EXPECT_EQ(part.GetPixel32(3, 3), (Color32{0, 0, 1, 255}));
  EXPECT_EQ(part.CountPixelsEqual(kMarker), 11u);

  // Pictures of one width: whole rows at once, shifted rows too.
  Texture2D same(4, 3);
  same.ReadPixels(Rect(0, 0, 4, 3));
  EXPECT_EQ(same.GetPixels32(), Numbered(4, 3, 1));
  same.Fill(kMarker);
  // Source rows 1 and 2 land in target rows 0 and 1; row 2 is outside the block and keeps its four
  // markers.
  same.ReadPixels(Rect(0, 1, 4, 2));
  EXPECT_EQ(same.GetPixel32(2, 0), (Color32{2, 1, 1, 255}));
  EXPECT_EQ(same.GetPixel32(2, 1), (Color32{2, 2, 1, 255}));
  EXPECT_EQ(same.CountPixelsEqual(kMarker), 4u);
  Texture2D tall(4, 5);
  tall.Fill(kMarker);
  tall.ReadPixels(Rect(0, 0, 4, 5));
  EXPECT_EQ(tall.GetPixel32(3, 2), (Color32{3, 2, 1, 255}));
  // Rows 3 and 4 have no source row: 2 x 4 cleared pixels.
  EXPECT_EQ(tall.CountPixelsEqual(Color32{}), 8u);

  RenderTexture::SetActive(nullptr);
  RenderTexture::ReleaseTemporary(small);
}

TEST_F(TextureTest, WithNoActiveTargetReadsComeFromTheScreen) {
  Screen::SetSize(320, 200);
  PixelImage screen = ReadScreen();
  EXPECT_EQ(screen.width, 320);
  EXPECT_EQ(screen.height, 200);
  // Before a reader is set, the screen reads as blank pixels at the current screen size.
  EXPECT_EQ(screen.pixels, std::vector<Color32>(320 * 200));

  // The replacement reader supplies a picture of its own size, 3 x 1, with red counting up from 1
  // so that the column offset can be seen.
  world().Service<RenderTargets>().SetScreenReader([] {
    PixelImage img;
    img.width = 3;
    img.height = 1;
    img.pixels = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}};
    return img;
  });
  // An active target would take precedence over the screen reader.
  ASSERT_EQ(RenderTexture::active(), nullptr);
  Texture2D tex(2, 1);
  tex.ReadPixels(Rect(1, 0, 2, 1));
  EXPECT_EQ(tex.GetPixels32(), (std::vector<Color32>{{2, 0, 0, 255}, {3, 0, 0, 255}}));
}

TEST_F(TextureTest, ReleasedTemporaryTargetsAreGoneAtOnce) {
  RenderTexture* rt = RenderTexture::GetTemporary(8, 4, 24);
  EXPECT_EQ(rt->width(), 8);
  EXPECT_EQ(rt->height(), 4);
  EXPECT_EQ(rt->depth(), 24);
  EXPECT_EQ(rt->image().pixels, std::vector<Color32>(32));
  Ref<RenderTexture> handle = rt;
  RenderTexture::SetActive(rt);
  EXPECT_EQ(RenderTexture::active(), rt);
  // Released while still active on purpose: the release has to clear the active target as well as
  // end the handle.
  RenderTexture::ReleaseTemporary(rt);
  EXPECT_FALSE(handle);
  EXPECT_EQ(RenderTexture::active(), nullptr);  // reads fall back to the screen
  RenderTexture::ReleaseTemporary(rt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a temporary target"));

  auto own = RenderTexture::Create(0, 5);
  // The zero width is raised to 1 with a warning, while the valid height of 5 is kept.
  EXPECT_EQ(own->width(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "clamped to 1 x 5"));
}

TEST_F(TextureTest, BlitCopiesSameSizesExactlyAndScalesOthers) {
  Texture2D src(2, 2);
  ASSERT_TRUE(src.SetPixels32(std::vector<Color32>{
      {0, 0, 0, 255}, {200, 0, 0, 255}, {0, 100, 0, 255}, {200, 100, 0, 255}}));
  RenderTexture* same = RenderTexture::GetTemporary(2, 2);
  Graphics::Blit(src, *same);
  EXPECT_EQ(same->image().pixels, src.GetPixels32());

  RenderTexture* up = RenderTexture::GetTemporary(4, 4);
  Graphics::Blit(src, *up);
  auto at = [&](int x, int y) { return up->image().pixels[y * 4 + x]; };
  EXPECT_EQ(at(0, 0), src.GetPixel32(0, 0));  // corners clamp to the source corners
  EXPECT_EQ(at(3, 3), src.GetPixel32(1, 1));
  // Sampling goes by pixel centres: target x = 1 maps to 1.5 * 2 / 4 - 0.5 = 0.25, and a quarter
  // of 200 is 50. For x = 2 it is 0.75, giving 150; x = 0 maps to -0.25 and clamps to the corner.
  EXPECT_EQ(at(1, 0), (Color32{50, 0, 0, 255}));  // a quarter of the way across
  EXPECT_EQ(at(2, 0), (Color32{150, 0, 0, 255}));

  RenderTexture* down = RenderTexture::GetTemporary(1, 1);
  Graphics::Blit(*up, *down);
  // Red across a row is 0, 50, 150, 200. The middle two and all four both average 100, so this
  // holds for either way of averaging.
  EXPECT_EQ(down->image().pixels[0], (Color32{100, 50, 0, 255}));  // the average
}

// ------------------------------------------------------------------------------ sprites

TEST_F(TextureTest, SpritesCutARectangleWithAPivotAndReadItsAlpha) {
  auto tex = Texture2D::Create(8, 8);
  // Alpha peaks at 7 * 30 + 7 = 217, so it fits a byte and is different for every pixel.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel32(x, y, {0, 0, 0, std::uint8_t(x * 30 + y)});
  auto sprite = Sprite::Create(tex, Rect(2, 1, 4, 4), {0.5f, 0});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture(), tex.get());
  EXPECT_EQ(sprite->pixelSize(), Vector2(4, 4));
  // The pivot is a fraction of the sprite's rectangle, not of the texture: 0.5 * 4 = 2.
  EXPECT_EQ(sprite->pivotInPixels(), Vector2(2, 0));
  // Four pixels measure 0.04, so the default scale is 100 pixels to a unit.
  EXPECT_EQ(sprite->size(), Vector2(0.04f, 0.04f));

  struct Case {
    Vector2 at;
    int x, y;
  };
  // Positions are fractions of the rectangle, which starts at (2, 1). 0.5 * 4 = 2 gives pixel (4,
  // 3); 1 would give column 4 and clamps to 3, so pixel (5, 4); (-1, 2) clamps to the top-left
  // pixel (2, 4).
  const Case cases[] = {
      {{0, 0}, 2, 1}, {{1, 1}, 5, 4}, {{0.5f, 0.5f}, 4, 3}, {{0.99f, 0}, 5, 1}, {{-1, 2}, 2, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(sprite->AlphaAt(c.at), (c.x * 30 + c.y) / 255.0f) << c.at.x << "," << c.at.y;

  auto whole = Sprite::Create(tex);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->rect(), Rect(0, 0, 8, 8));
  EXPECT_EQ(whole->pivot(), Vector2(0.5f, 0.5f));

  Destroy(tex.get());
  // A sprite outlives its destroyed texture: it reports no texture and reads alpha as 0.
  EXPECT_EQ(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->AlphaAt({0.5f, 0.5f}), 0);
}

TEST_F(TextureTest, SpritesWithNoPictureAreRefused) {
  auto tex = Texture2D::Create(8, 8);
  struct Case {
    const char* name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
  };
  // Rectangles are refused, not clipped: the outside case starts within the 8 x 8 texture but
  // would end at 10.
  const Case cases[] = {
      {"no texture", nullptr, Rect(0, 0, 1, 1)},    {"zero width", tex, Rect(0, 0, 0, 4)},
      {"negative", tex, Rect(4, 4, -2, 2)},         {"outside", tex, Rect(6, 6, 4, 4)},
      {"before the start", tex, Rect(-1, 0, 2, 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Sprite::Create(c.texture, c.rect), nullptr) << c.name;
  EXPECT_EQ(Sprite::Create(Texture2D::Create()), nullptr);  // 0 x 0: never an empty sprite
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite refused"));
}

// A border that leaves no overlap is kept; one whose sides overlap, or that is negative, is
// refused and the old border stays.
TEST_F(TextureTest, SpriteBordersAreKeptUnlessTheyOverlap) {
  // The texture is wider than the sprite's 30-pixel rectangle, so the cases below show that the
  // rectangle sets the limit: 16 + 15 = 31 is refused although 40 pixels exist.
  auto tex = Texture2D::Create(40, 20);
  auto sprite = Sprite::Create(tex, Rect(0, 0, 30, 20), {0.5f, 0.5f}, 100, {10, 5, 20, 15});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->border(), (SpriteBorder{10, 5, 20, 15}));  // sides may meet

  struct Case {
    const char* name;
    SpriteBorder border;
  };
  // Sides run left, bottom, right, top. Vertically 11 + 10 = 21 exceeds 20. NAN needs a check of
  // its own, as comparisons with it are false and an overlap test alone could let it through.
  const Case refused[] = {{"left and right overlap", {16, 0, 15, 0}},
                          {"bottom and top overlap", {0, 11, 0, 10}},
                          {"negative", {-1, 0, 0, 0}},
                          {"not finite", {0, NAN, 0, 0}}};
  for (const Case& c : refused) {
    // Without this, an earlier case's message would satisfy the log check for a later one.
    log.Clear();
    EXPECT_FALSE(sprite->SetBorder(c.border)) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite border refused")) << c.name;
    EXPECT_EQ(sprite->border(), (SpriteBorder{10, 5, 20, 15})) << c.name;
  }
  // Creation applies the same rule and gives no sprite at all: 20 + 20 fits the texture's 40 but
  // not the rectangle's 30.
  EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 30, 20), {0.5f, 0.5f}, 100, {20, 0, 20, 0}), nullptr);
  EXPECT_TRUE(sprite->SetBorder({}));
  EXPECT_TRUE(sprite->border().empty());
}

}  // namespace
