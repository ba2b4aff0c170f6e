// Pictures drawn at the size they are drawn at: the texture cache has a picture with a source
// drawn again once it settles at another size, within its bounds (sizes per picture, bytes, a
// frame's share of drawing), and the renderer then copies that drawing unscaled where the
// picture was. The source here paints a plain colour, so the screen tells which copy was taken.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/image/texture.h"
#include "platform/render/render_textures.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using render::TextureCache;
using test_support::kGreen;
using test_support::kRed;
namespace ui = test_support::ui;

constexpr int kSteady = TextureCache::kSteadyFrames;

// Draws every size asked for in one colour, or refuses; remembers what it was asked.
struct PaintSource final : PictureSource {
  explicit PaintSource(Color32 c, bool refuse = false) : colour(c), refuses(refuse) {}
  std::shared_ptr<Texture2D> Draw(int w, int h) const override {
    asked.emplace_back(w, h);
    if (refuses) return nullptr;
    auto t = Texture2D::Create(w, h);
    t->Fill(colour);
    t->Apply();
    return t;
  }
  Color32 colour;
  bool refuses;
  mutable std::vector<std::pair<int, int>> asked;
};

// A w x h red picture whose source paints green.
std::shared_ptr<Texture2D> Picture(int w, int h, std::shared_ptr<PaintSource> source) {
  auto t = Texture2D::Create(w, h);
  t->Fill(kRed);
  t->Apply();
  t->SetSource(std::move(source));
  return t;
}

// ----------------------------------------------------------------------- the cache alone

// The cache on SDL's software renderer (padded copies, as headless drawing makes them), driven
// a frame at a time: each frame draws the given pictures at the given sizes, then ends.
class PreScaleCacheTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    cache = std::make_unique<TextureCache>(sdl, true);
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    WorldTest::TearDown();
  }
  struct Draw {
    std::shared_ptr<Texture2D> picture;
    int width, height;
  };
  // One frame; the copies each draw took.
  std::vector<TextureCache::Copy> Frame(const std::vector<Draw>& draws) {
    std::vector<TextureCache::Copy> took;
    for (const Draw& d : draws)
      took.push_back(cache->AtSize(cache->Get(d.picture), d.width, d.height));
    cache->Sweep();
    return took;
  }
  TextureCache::Copy Frames(int n, const Draw& draw) {
    TextureCache::Copy last;
    for (int i = 0; i < n; ++i) last = Frame({draw})[0];
    return last;
  }
  bool PreScaled(const TextureCache::Copy& copy, int w, int h) {
    return copy.width == w && copy.height == h && copy.texture != nullptr;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(PreScaleCacheTest, APictureSettledAtAnotherSizeIsDrawnThereOnceByItsSource) {
  auto source = std::make_shared<PaintSource>(kGreen);
  auto picture = Picture(20, 10, source);
  const TextureCache::Copy plain = cache->Get(picture);

  EXPECT_EQ(Frames(kSteady, {picture, 40, 20}).texture, plain.texture) << "not settled yet";
  ASSERT_EQ(source->asked.size(), 1u) << "asked at the end of the settling frame";
  EXPECT_EQ(source->asked[0], std::make_pair(40, 20));
  const TextureCache::Copy drawn = Frames(30, {picture, 40, 20});
  EXPECT_TRUE(PreScaled(drawn, 40, 20));
  EXPECT_NE(drawn.texture, plain.texture);
  EXPECT_TRUE(drawn.opaque);
  EXPECT_EQ(source->asked.size(), 1u) << "kept, not drawn again";
  EXPECT_EQ(cache->preScaled(), 1u);
  EXPECT_EQ(Frame({{picture, 20, 10}})[0].texture, plain.texture) << "at its own size: itself";
}

// What keeps a picture from being drawn again: sizes that change every frame (a tween), a
// gap in the frames it is drawn in, a source that cannot draw that size, pixels changed after
// the source was named, and copies that are not the picture's own.
TEST_F(PreScaleCacheTest, OnlyASteadySizeOfAnUnchangedPictureIsAskedFor) {
  {
    SCOPED_TRACE("a tween: the size changes every frame");
    auto source = std::make_shared<PaintSource>(kGreen);
    auto picture = Picture(20, 20, source);
    for (int i = 0; i < 3 * kSteady; ++i) Frame({{picture, 30 + i, 30 + i}});
    EXPECT_TRUE(source->asked.empty());
  }
  {
    SCOPED_TRACE("a frame without it starts the count again");
    auto source = std::make_shared<PaintSource>(kGreen);
    auto picture = Picture(20, 20, source);
    Frames(kSteady - 1, {picture, 40, 40});
    Frame({});
    Frames(kSteady - 1, {picture, 40, 40});
    EXPECT_TRUE(source->asked.empty());
    Frame({{picture, 40, 40}});
    EXPECT_EQ(source->asked.size(), 1u);
  }
  {
    SCOPED_TRACE("a source that cannot draw it is asked once");
    auto source = std::make_shared<PaintSource>(kGreen, true);
    auto picture = Picture(20, 20, source);
    const TextureCache::Copy plain = cache->Get(picture);
    EXPECT_EQ(Frames(4 * kSteady, {picture, 40, 40}).texture, plain.texture);
    EXPECT_EQ(source->asked.size(), 1u);
  }
  {
    SCOPED_TRACE("painted on after the source was named");
    auto source = std::make_shared<PaintSource>(kGreen);
    auto picture = Picture(20, 20, source);
    picture->SetPixel32(0, 0, kGreen);
    picture->Apply();
    EXPECT_EQ(picture->source(), nullptr);
    EXPECT_EQ(cache->Get(picture).picture, nullptr);
    Frames(2 * kSteady, {picture, 40, 40});
    EXPECT_TRUE(source->asked.empty());
  }
  {
    SCOPED_TRACE("a grey copy");
    auto source = std::make_shared<PaintSource>(kGreen);
    auto picture = Picture(20, 20, source);
    for (int i = 0; i < 2 * kSteady; ++i) {
      cache->AtSize(cache->GetGrey(picture), 40, 40);
      cache->Sweep();
    }
    EXPECT_TRUE(source->asked.empty());
  }
}

TEST_F(PreScaleCacheTest, ANewVersionOfThePictureDropsItsDrawnSizes) {
  auto source = std::make_shared<PaintSource>(kGreen);
  auto picture = Picture(20, 20, source);
  ASSERT_TRUE(PreScaled(Frames(kSteady + 1, {picture, 40, 40}), 40, 40));
  picture->Fill(kGreen);
  picture->Apply();
  picture->SetSource(source);  // a new drawing, with its source again
  const TextureCache::Copy plain = cache->Get(picture);
  EXPECT_EQ(cache->preScaled(), 0u);
  EXPECT_EQ(Frame({{picture, 40, 40}})[0].texture, plain.texture);
  EXPECT_TRUE(PreScaled(Frames(kSteady, {picture, 40, 40}), 40, 40));
  EXPECT_EQ(source->asked.size(), 2u);
}

// A picture keeps at most kSizesPerPicture sizes, the one drawn least recently giving way; a
// size no longer drawn is freed after kIdleFrames; one drawn at two sizes in every frame keeps
// both.
TEST_F(PreScaleCacheTest, SizesPerPictureAreBoundedAndIdleOnesFreed) {
  static_assert(TextureCache::kSizesPerPicture == 2);
  auto source = std::make_shared<PaintSource>(kGreen);
  auto picture = Picture(20, 20, source);
  for (int side : {30, 40, 50}) Frames(kSteady + 1, {picture, side, side});
  EXPECT_EQ(source->asked.size(), 3u);
  EXPECT_EQ(cache->preScaled(), 2u) << "30 gave way to 50";
  EXPECT_TRUE(PreScaled(Frame({{picture, 40, 40}})[0], 40, 40)) << "40 kept";

  Frames(TextureCache::kIdleFrames, {picture, 40, 40});
  EXPECT_EQ(cache->preScaled(), 1u) << "50 not drawn for kIdleFrames";

  for (int i = 0; i < kSteady + 1; ++i) Frame({{picture, 40, 40}, {picture, 60, 60}});
  const auto both = Frame({{picture, 40, 40}, {picture, 60, 60}});
  EXPECT_TRUE(PreScaled(both[0], 40, 40));
  EXPECT_TRUE(PreScaled(both[1], 60, 60));
  EXPECT_EQ(source->asked.size(), 4u);
}

// All pictures' drawn sizes stay within the cache's bytes: the least recently drawn go first,
// none drawn in the current frame, and a size larger than the whole bound is never made.
TEST_F(PreScaleCacheTest, DrawnSizesStayWithinTheBytesBound) {
  const std::size_t oneCopy = std::size_t(41 * 41) * 4;  // padded; its pixels are the kept ones
  cache = std::make_unique<TextureCache>(sdl, true, 2 * oneCopy);
  auto sa = std::make_shared<PaintSource>(kGreen), sb = std::make_shared<PaintSource>(kGreen),
       sc = std::make_shared<PaintSource>(kGreen);
  auto a = Picture(20, 20, sa), b = Picture(20, 20, sb), c = Picture(20, 20, sc);
  Frames(kSteady + 1, {a, 40, 40});
  for (int i = 0; i < kSteady + 1; ++i) Frame({{a, 40, 40}, {b, 40, 40}});
  EXPECT_EQ(cache->preScaledBytes(), 2 * oneCopy);
  Frames(2, {b, 40, 40});  // a drawn less recently than b
  for (int i = 0; i < kSteady + 1; ++i) Frame({{b, 40, 40}, {c, 40, 40}});
  EXPECT_EQ(cache->preScaled(), 2u);
  EXPECT_LE(cache->preScaledBytes(), 2 * oneCopy);
  const auto now = Frame({{a, 40, 40}, {b, 40, 40}, {c, 40, 40}});
  EXPECT_FALSE(PreScaled(now[0], 40, 40)) << "a went";
  EXPECT_TRUE(PreScaled(now[1], 40, 40));
  EXPECT_TRUE(PreScaled(now[2], 40, 40));

  auto large = std::make_shared<PaintSource>(kGreen);
  auto d = Picture(20, 20, large);
  Frames(kSteady + 1, {d, 100, 100});
  EXPECT_TRUE(large->asked.empty()) << "larger than the bound: not drawn";
}

// Of two sizes last drawn in the same frame, the one its source drew first makes room, in either
// order the pictures were made: which one goes must not follow where they live in memory, or two
// runs of the same frames would show different pixels.
TEST_F(PreScaleCacheTest, SizesDrawnLastInTheSameFrameGoInTheOrderTheyWereMade) {
  const std::size_t oneCopy = std::size_t(41 * 41) * 4;
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "a made first" : "b made first");
    cache = std::make_unique<TextureCache>(sdl, true, 2 * oneCopy);
    auto a = Picture(20, 20, std::make_shared<PaintSource>(kGreen));
    auto b = Picture(20, 20, std::make_shared<PaintSource>(kGreen));
    auto c = Picture(20, 20, std::make_shared<PaintSource>(kGreen));
    Frames(kSteady + 1, {aFirst ? a : b, 40, 40});
    for (int i = 0; i < kSteady + 1; ++i) Frame({{a, 40, 40}, {b, 40, 40}});
    ASSERT_EQ(cache->preScaled(), 2u);
    Frames(kSteady + 1, {c, 40, 40});  // a and b last drawn together
    const auto now = Frame({{a, 40, 40}, {b, 40, 40}, {c, 40, 40}});
    EXPECT_NE(PreScaled(now[0], 40, 40), aFirst);
    EXPECT_EQ(PreScaled(now[1], 40, 40), aFirst);
    EXPECT_TRUE(PreScaled(now[2], 40, 40));
  }
}

// Pictures settling in one frame are drawn over the next frames, about a megapixel each.
TEST_F(PreScaleCacheTest, ManyPicturesSettlingAtOnceAreDrawnOverSeveralFrames) {
  std::vector<std::shared_ptr<PaintSource>> sources;
  std::vector<Draw> draws;
  for (int i = 0; i < 3; ++i) {
    sources.push_back(std::make_shared<PaintSource>(kGreen));
    draws.push_back({Picture(100, 100, sources.back()), 1024, 1024});
  }
  for (int i = 0; i < kSteady - 1; ++i) Frame(draws);
  auto askedSoFar = [&] {
    int n = 0;
    for (const auto& s : sources) n += int(s->asked.size());
    return n;
  };
  for (int expected : {1, 2, 3, 3}) {
    Frame(draws);
    EXPECT_EQ(askedSoFar(), expected);
  }
}

// ------------------------------------------------------------------- drawn by the renderer

class PreScaleRenderTest : public test_support::RenderTest {
 protected:
  // An image of `size` showing a 10 x 10 red picture whose source paints green (with a 3 px
  // border, for nine-slices).
  Image* Show(Vector2 size, std::shared_ptr<PaintSource> source, Image::Type type) {
    return Build([&] {
      Image* image = ui::Image("Picture", canvas, {0, 0}, size);
      image->SetSprite(Sprite::Create(Picture(10, 10, std::move(source)), Rect(0, 0, 10, 10),
                                      {0.5f, 0.5f}, 100, {3, 3, 3, 3}));
      image->imageType = type;
      return image;
    });
  }
};

// Steadily at four times its size, the picture is drawn again at that size and copied where the
// scaled one was, to the pixel; nine-slices (and tiles) keep their own pixels.
TEST_F(PreScaleRenderTest, APictureSettledAtAnotherSizeShowsItsSourcesDrawingInItsPlace) {
  struct Case {
    const char* name;
    Image::Type type;
    bool drawnAgain;
  };
  for (const Case& c :
       {Case{"simple", Image::Type::Simple, true}, Case{"filled", Image::Type::Filled, true},
        Case{"sliced", Image::Type::Sliced, false}}) {
    SCOPED_TRACE(c.name);
    auto source = std::make_shared<PaintSource>(kGreen);
    Image* image = Show({40, 40}, source, c.type);
    if (c.type == Image::Type::Filled) {
      image->fillMethod = Image::FillMethod::Horizontal;
      image->SetFillAmount(0.5f);
    }
    const float right = c.type == Image::Type::Filled ? -1 : 19;
    StepFrames(kSteady);
    EXPECT_COLOR(At(-20, 0), kRed);
    StepFrames(2);
    const Color32 shown = c.drawnAgain ? kGreen : kRed;
    EXPECT_COLOR(At(-20, -20), shown);
    EXPECT_COLOR(At(right, 19), shown);
    EXPECT_COLOR(At(right + 1, 19), test_support::kBlack) << "no wider than before";
    EXPECT_COLOR(At(-21, 0), test_support::kBlack);
    if (c.drawnAgain) {
      ASSERT_EQ(source->asked.size(), 1u);
      EXPECT_EQ(source->asked[0], std::make_pair(40, 40)) << "the whole picture's drawn size";
    } else {
      EXPECT_TRUE(source->asked.empty());
    }
    Destroy(image->gameObject());
    StepFrames(1);
  }
}

// On a screen where nothing else moves, the frames are walked until the picture has settled (a
// kept frame would never see it drawn), then kept; kept frames do not age its drawn size, so
// when something changes long after, it is still copied from its source's drawing.
TEST_F(PreScaleRenderTest, AnIdleScreenSettlesThenKeepsItsFramesAndItsPicturesDrawings) {
  auto source = std::make_shared<PaintSource>(kGreen);
  Show({40, 40}, source, Image::Type::Simple);
  StepFrames(kSteady + 2);
  ASSERT_EQ(source->asked.size(), 1u);
  EXPECT_COLOR(At(-20, -20), kGreen);
  StepFrames(2);
  EXPECT_FALSE(Renderer::Get().stats().recorded) << "settled: kept before the walk";
  StepFrames(TextureCache::kIdleFrames + 10);
  Image* other = Build([&] { return ui::Image("Other", canvas, {60, 60}, {4, 4}); });
  StepFrames(1);
  EXPECT_TRUE(Renderer::Get().stats().recorded);
  EXPECT_COLOR(At(-20, -20), kGreen) << "its drawing was not freed while the screen was kept";
  EXPECT_EQ(source->asked.size(), 1u);
  Destroy(other->gameObject());
}

// Within 2 px of its size the picture is copied at its own size (no source needed); a size that
// changes every frame (a tween scaling it) asks nothing.
TEST_F(PreScaleRenderTest, NearItsSizeOrScaledEveryFrameItIsNotDrawnAgain) {
  auto source = std::make_shared<PaintSource>(kGreen);
  Image* image = Show({12, 12}, source, Image::Type::Simple);
  StepFrames(3 * kSteady);
  EXPECT_TRUE(source->asked.empty());
  for (int i = 0; i < 3 * kSteady; ++i) {
    image->rectTransform()->SetSizeDelta({20.0f + i, 20.0f + i});
    StepFrames(1);
  }
  EXPECT_TRUE(source->asked.empty());
  EXPECT_COLOR(At(0, 0), kRed);
}

}  // namespace
