// Pictures copied to the renderer ahead of the frame that draws them, in steps: whatever the
// steps, the copy is the one a frame would have made (its pixels on the renderer and those kept
// for the renderer's own blends, its opacity), a frame drawing a picture copied in part makes
// it whole, and a picture changed in between is copied as it is now.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/texture.h"
#include "platform/render/render_blend.h"
#include "platform/render/render_textures.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using render::TextureCache;

// A picture whose every pixel differs, so a row out of place or left out shows.
std::shared_ptr<Texture2D> Gradient(int w, int h, bool opaque) {
  auto t = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    {std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x + y),
                     std::uint8_t(opaque ? 255 : 40 + x + 3 * y)});
  t->Apply();
  return t;
}

// Two caches on SDL's software renderer (padded, as headless drawing makes them): one copies
// pictures whole as a frame does, the other in steps.
class TextureUploadTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    whole = std::make_unique<TextureCache>(sdl, true);
    stepped = std::make_unique<TextureCache>(sdl, true);
  }
  void TearDown() override {
    whole.reset();
    stepped.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    WorldTest::TearDown();
  }

  // Calls Prepare until the copy is whole; how many calls it took.
  int PrepareAll(const std::shared_ptr<Texture2D>& picture, std::int64_t pixels) {
    int calls = 1;
    while (!stepped->Prepare(picture, pixels) && calls < 1000) ++calls;
    return calls;
  }

  // What the copy holds: the pixels kept for the renderer's blends, and the SDL texture's own,
  // copied onto a cleared surface without blending.
  struct Pixels {
    std::vector<std::uint32_t> kept, drawn;
  };
  Pixels Read(const TextureCache::Copy& copy) {
    Pixels out;
    if (auto* kept = static_cast<render::CpuPixels*>(SDL_GetTextureUserData(copy.texture)))
      out.kept.assign(kept->words().begin(), kept->words().end());
    SDL_FillRect(surface, nullptr, 0);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    int w = 0, h = 0;
    SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
    const SDL_Rect rect{0, 0, w, h};
    SDL_RenderCopy(sdl, copy.texture, nullptr, &rect);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
      out.drawn.insert(out.drawn.end(), row, row + w);
    }
    return out;
  }

  void ExpectSameCopy(const std::shared_ptr<Texture2D>& picture) {
    const TextureCache::Copy a = whole->Get(picture), b = stepped->Get(picture);
    ASSERT_NE(a.texture, nullptr);
    ASSERT_NE(b.texture, nullptr);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.opaque, a.opaque);
    const Pixels pa = Read(a), pb = Read(b);
    EXPECT_FALSE(pa.kept.empty());
    EXPECT_EQ(pb.kept, pa.kept) << "the pixels the renderer blends from";
    EXPECT_EQ(pb.drawn, pa.drawn) << "the SDL texture's pixels";
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<TextureCache> whole, stepped;
};

TEST_F(TextureUploadTest, ACopyMadeInStepsIsTheOneAFrameMakes) {
  struct Case {
    const char* what;
    int w, h;
    bool opaque;
    std::int64_t pixels;  // a step's texels
    int calls;            // to make the copy, then fill it
  };
  const Case cases[] = {
      {"a row a step (less than a row asked)", 9, 5, false, 3, 1 + 5},
      {"two rows a step, the last step short", 9, 5, true, 20, 1 + 3},
      {"all in one step", 9, 5, false, 1000, 1 + 1},
      {"one row", 6, 1, true, 1, 1 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto picture = Gradient(c.w, c.h, c.opaque);
    const std::uint64_t before = stepped->uploads();
    EXPECT_EQ(PrepareAll(picture, c.pixels), c.calls);
    EXPECT_EQ(stepped->uploads(), before + 1) << "counted once, when whole";
    EXPECT_TRUE(stepped->Prepare(picture, c.pixels)) << "copied: nothing more to do";
    ExpectSameCopy(picture);
    EXPECT_EQ(stepped->uploads(), before + 1) << "the frame finds the copy made";
  }
}

TEST_F(TextureUploadTest, AFrameDrawingAPictureCopiedInPartMakesItWhole) {
  auto picture = Gradient(8, 6, false);
  EXPECT_FALSE(stepped->Prepare(picture, 8));  // the copy made
  EXPECT_FALSE(stepped->Prepare(picture, 8));  // its first row filled
  ExpectSameCopy(picture);
  EXPECT_TRUE(stepped->Prepare(picture, 8));
}

TEST_F(TextureUploadTest, APictureChangedWhileCopiedIsCopiedAsItIsNow) {
  auto picture = Gradient(8, 6, true);
  EXPECT_FALSE(stepped->Prepare(picture, 16));
  EXPECT_FALSE(stepped->Prepare(picture, 16));
  picture->SetPixel32(3, 0, {1, 2, 3, 0});  // the bottom row, filled last; no longer opaque
  picture->Apply();
  PrepareAll(picture, 16);
  ExpectSameCopy(picture);
  EXPECT_FALSE(stepped->Get(picture).opaque);
}

// A frame that draws what the last one drew is kept unless a picture changed: copying a picture
// no frame has drawn yet changes nothing drawn, copying a new version of one does.
TEST_F(TextureUploadTest, OnlyCopiesOfPicturesAFrameMayHaveDrawnCountAsChanges) {
  auto drawn = Gradient(8, 6, true), next = Gradient(8, 6, false);
  stepped->Get(drawn);
  const std::uint64_t changes = stepped->changes();
  PrepareAll(next, 16);
  EXPECT_EQ(stepped->changes(), changes) << "a picture no frame drew";
  drawn->SetPixel32(0, 0, {1, 2, 3, 4});
  drawn->Apply();
  PrepareAll(drawn, 16);
  EXPECT_EQ(stepped->changes(), changes + 1) << "a new version of a picture drawn";
}

TEST_F(TextureUploadTest, NothingToCopyIsDoneAtOnce) {
  EXPECT_TRUE(stepped->Prepare(nullptr, 16));
  EXPECT_TRUE(stepped->Prepare(Texture2D::Create(0, 0), 16));
  EXPECT_EQ(stepped->uploads(), 0u);
}

}  // namespace
