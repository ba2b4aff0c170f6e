// The game's pictures by name: every embedded picture draws at two sizes, the scenes find every
// picture they ask for, pictures are rasterised for the screen and cached, and a missing name is
// logged once and leaves the caller's placeholder; all but the tiniest pictures are kept in the
// cache folder between runs.
#include "content/art.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/art_kept.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/image/svg_image.h"
#include "platform/io/files.h"
#include "platform/render/render_textures.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class ArtTest : public test_support::WorldTest {
 protected:
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    WorldTest::TearDown();
  }
};

// The share of a square a picture keeps its shape in: its viewBox's short side over its long one
// (a 720 x 26 fender fills a square's middle strip only).
float ShareOfSquare(std::string_view svg) {
  const std::size_t at = svg.find("viewBox=\"");
  if (at == std::string_view::npos) return 1;
  float x = 0, y = 0, w = 0, h = 0;
  const std::string box(svg.substr(at + 9, 64));
  if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) return 1;
  return std::min(w, h) / std::max(w, h);
}

// Scanning the embedded art folder: a picture added by anyone is checked here without a list.
// What counts is what clearly shows (at least half opaque), so a soft see-through picture (the
// title's glint) counts as well as a solid one.
TEST_F(ArtTest, EveryEmbeddedPictureRasterisesAtTwoSizes) {
  ASSERT_FALSE(art::Names().empty());
  for (std::string_view name : art::Names()) {
    for (int side : {64, 512}) {
      Result<std::shared_ptr<Texture2D>> tex = SvgImage::Rasterise(art::Svg(name), side, side);
      ASSERT_TRUE(tex) << name << " at " << side << ": " << tex.error();
      std::size_t shown = 0;
      for (const Color32& p : (*tex)->pixels()) shown += p.a >= 128;
      const float area = static_cast<float>(side * side) * ShareOfSquare(art::Svg(name));
      EXPECT_GT(shown, static_cast<std::size_t>(area / 20)) << name << " draws next to nothing";
    }
  }
}

TEST_F(ArtTest, PicturesAreRasterisedForTheScreenAndCached) {
  Screen::SetSize(1920, 1080);
  EXPECT_EQ(art::PixelSize({100, 50}), (Vector2{100, 50}));
  EXPECT_EQ(art::PixelSize({1920, 1080}), (Vector2{1920, 1080})) << "the shape kept exactly";
  Screen::SetSize(2560, 1440);  // 4/3, rounded up to 22/16
  EXPECT_EQ(art::PixelSize({120, 120}), (Vector2{165, 165}));
  Screen::SetSize(1280, 720);  // 2/3, rounded up to 11/16
  EXPECT_EQ(art::PixelSize({120, 120}), (Vector2{83, 83}));
  EXPECT_EQ(art::PixelSize({100000, 0}), (Vector2{float(SvgImage::kMaxSide), 1}));

  const std::string name(art::Names().front());
  std::shared_ptr<Sprite> first = art::Picture(name, {120, 120});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelSize(), (Vector2{83, 83}));
  EXPECT_EQ(art::Picture(name, {120, 120}), first) << "drawn once";
  EXPECT_NE(art::Picture(name, {240, 240}), first);
}

// The cache holds a picture for the scene it was asked for. Once another scene is up, one that
// nothing holds any more is let go (the next ask makes it again), one still shown (by a kept
// object, as the loader's page is) stays and is the one handed out again, and the cache's bytes
// follow; the renderer's copy goes with the picture.
TEST_F(ArtTest, PicturesNoLongerHeldGoWhenAnotherSceneIsUp) {
  Screen::SetSize(1920, 1080);
  ASSERT_TRUE(Renderer::Get().OpenHeadless());
  std::weak_ptr<Sprite> wheel, coin;
  AddScene("Bay", [&] {
    wheel =
        art::Show(kit::Image("Wheel", kit::ScreenCanvas(), {0, 0}, {120, 120}), "cars/car0_wheel")
            ->sprite();
    Canvas* kept = kit::ScreenCanvas("Kept");
    DontDestroyOnLoad(kept->gameObject());
    Image* badge = art::Show(kit::Image("Badge", kept, {0, 0}, {64, 64}), "ui/coin");
    coin = badge->sprite();
  });
  AddScene("Wait", [] {});
  world().scenes().LoadScene("Bay");
  StepFrames(2);
  ASSERT_FALSE(wheel.expired());
  const std::size_t both = art::CachedBytes();
  EXPECT_EQ(both, std::size_t(120 * 120 + 64 * 64) * 4);
  const std::size_t copies = Renderer::Get().stats().textureBytes;
  EXPECT_GT(copies, 0u);

  world().scenes().LoadScene("Wait");
  StepFrames(2);
  EXPECT_TRUE(wheel.expired()) << "nothing holds it";
  EXPECT_FALSE(coin.expired()) << "the kept badge shows it";
  EXPECT_EQ(art::CachedBytes(), std::size_t(64 * 64) * 4);
  EXPECT_LT(Renderer::Get().stats().textureBytes, copies);
  EXPECT_EQ(art::Picture("ui/coin", {64, 64}), coin.lock()) << "not made a second time";
  const std::shared_ptr<Sprite> again = art::Picture("cars/car0_wheel", {120, 120});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(art::CachedBytes(), both);
}

// A picture's texture names its source: the renderer has it drawn again at the size it keeps
// drawing it at, which must look as the picture rasterised there; a size of another shape (the
// picture stretched) cannot be drawn so and is left to scaling.
TEST_F(ArtTest, APictureIsDrawnAgainAtAnySizeOfItsShape) {
  const std::string_view name = "tools/wrench";
  const std::shared_ptr<Sprite> sprite = art::Picture(name, {200, 100});
  ASSERT_NE(sprite, nullptr);
  const PictureSource* source = sprite->texture()->source();
  ASSERT_NE(source, nullptr);
  struct Case {
    int w, h;
    bool drawn;
  };
  for (const Case& c : {Case{300, 150, true}, Case{137, 69, true}, Case{301, 149, true},
                        Case{300, 100, false}, Case{100, 100, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const std::shared_ptr<Texture2D> drawn = source->Draw(c.w, c.h);
    if (!c.drawn) {
      EXPECT_EQ(drawn, nullptr);
      continue;
    }
    ASSERT_NE(drawn, nullptr);
    const Result<std::shared_ptr<Texture2D>> direct = SvgImage::Rasterise(art::Svg(name), c.w, c.h);
    ASSERT_TRUE(direct);
    EXPECT_TRUE(std::ranges::equal(drawn->pixels(), (*direct)->pixels()));
  }
}

// On a 1280 x 720 screen the canvas shows a picture at two thirds of its canvas size, while it
// was rasterised for the scale rounded up (11/16): after it has settled, the screen holds the
// picture rasterised at its drawn size, not its larger pixels scaled down.
TEST_F(ArtTest, OnTheScreenASettledPictureIsItsSvgRasterisedAtItsDrawnSize) {
  Screen::SetSize(1280, 720);
  ASSERT_TRUE(Renderer::Get().OpenHeadless());
  const std::string_view name = "tools/wrench";
  Image* image = Build([&] {
    return art::Show(kit::Image("Pic", kit::ScreenCanvas(), {0, 0}, {240, 120}), name);
  });
  ASSERT_EQ(image->sprite()->pixelSize(), (Vector2{165, 83}));
  const Result<std::shared_ptr<Texture2D>> drawn = SvgImage::Rasterise(art::Svg(name), 160, 80);
  ASSERT_TRUE(drawn);
  // Pixels of the 160 x 80 rect at the screen's centre off the picture over black.
  const auto apart = [&] {
    const PixelImage screen = ReadScreen();
    int off = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) {
        const Color32 p = (*drawn)->GetPixel32(x, y);
        const Color32 s = screen.pixels[std::size_t(320 + y) * screen.width + 560 + x];
        const auto near = [&](std::uint8_t a, std::uint8_t b) {
          return std::abs(a * p.a / 255 - b) <= 3;
        };
        off += !(near(p.r, s.r) && near(p.g, s.g) && near(p.b, s.b));
      }
    return off;
  };
  StepFrames(1);
  EXPECT_GT(apart(), 100) << "scaled from its own pixels at first";
  StepFrames(2 * render::TextureCache::kSteadyFrames);
  EXPECT_EQ(apart(), 0);
}

TEST_F(ArtTest, AMissingNameIsLoggedOnceAndKeepsThePlaceholder) {
  EXPECT_EQ(art::Picture("cars/no_such_car", {100, 100}), nullptr);
  EXPECT_EQ(art::Picture("cars/no_such_car", {200, 100}), nullptr);
  EXPECT_EQ(log.Count("art: no picture \"cars/no_such_car\""), 1);

  Image* box = Build([] {
    Image* image = kit::Image("Box", kit::ScreenCanvas(), {0, 0}, {100, 100}, Color::red());
    return art::Show(image, "cars/no_such_car");
  });
  EXPECT_EQ(box->sprite(), nullptr);
  EXPECT_EQ(box->color(), Color::red());
}

TEST_F(ArtTest, ShowPutsThePictureOnTheImageInItsOwnColours) {
  const std::string name(art::Names().front());
  Image* image = Build([&] {
    return art::Show(kit::Image("Pic", kit::ScreenCanvas(), {0, 0}, {200, 100}, Color::red()),
                     name);
  });
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->pixelSize(), (Vector2{200, 100}));
  EXPECT_EQ(image->color(), Color::white());
  EXPECT_TRUE(image->preserveAspect);
}

// The first scene asks for its pictures by name: every one of them is there.
class ArtSceneTest : public test_support::WorldTest {
 protected:
  test_support::MediaFakes fakes;
};

TEST_F(ArtSceneTest, TheStartSceneFindsEveryPictureItAsksFor) {
  RegisterScenes(world());
  world().scenes().LoadScene("Start");
  StepFrames(300);
  EXPECT_FALSE(log.Contains("art: no picture"));
  EXPECT_FALSE(log.Contains("does not rasterise"));
}

// A cache folder that cannot be written (here a file in its place) costs one warning naming it
// however many pictures the scene keeps; the rest are debug lines, and the scene shows its
// pictures all the same, rasterised in memory.
TEST_F(ArtSceneTest, ACacheFolderThatCannotBeWrittenIsOneWarningOverTheScenesPictures) {
  const std::filesystem::path notAFolder = TempDir() / "cache-file";
  std::ofstream(notAFolder) << "a file where the cache folder should be";
  Folders::Set(Root::Cache, notAFolder);
  log.EnableDebug();
  RegisterScenes(world());
  world().scenes().LoadScene("Start");
  StepFrames(300);
  std::vector<std::string> warnings;
  int debugs = 0;
  for (const LogRecord& r : log.Records()) {
    if (r.level == LogLevel::Warning) warnings.push_back(r.text);
    debugs += r.level == LogLevel::Debug &&
              r.text.find("writes into the cache folder failed so") != std::string::npos;
  }
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("cannot write into the cache folder " + notAFolder.string() +
                             ": Not a directory"),
            std::string::npos)
      << warnings[0];
  EXPECT_GT(debugs, 40) << "each later picture a debug line";
  GameObject* street = GameObject::Find("Street");
  ASSERT_NE(street, nullptr);
  const Image* image = street->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite(), nullptr) << "the street shown, rasterised in memory";
  EXPECT_EQ(image->sprite()->pixelSize(), (Vector2{1920, 1080}));
}

// Each world stands for a run of the game; the cache folder outlives them.
class ArtKeptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("art-kept-" + std::to_string(::getpid()));
    Folders::Set(Root::Cache, folder);
  }
  void TearDown() override {
    Folders::Reset();
    std::filesystem::remove_all(folder);
  }
  // The pixels of the picture as a fresh run shows it on a 1920 x 1080 screen.
  static std::vector<Color32> Run(std::string_view name, Vector2 size) {
    World world;
    Screen::SetSize(1920, 1080);
    const std::shared_ptr<Sprite> sprite = art::Picture(name, size);
    if (!sprite) return {};
    const auto pixels = sprite->texture()->pixels();
    return {pixels.begin(), pixels.end()};
  }
  std::filesystem::path folder;
  LogCapture log;
};

TEST_F(ArtKeptTest, ALargePictureIsKeptAndReadBack) {
  const std::string_view name = "start/street";
  const std::vector<Color32> drawn = Run(name, {1920, 1080});
  ASSERT_FALSE(drawn.empty());
  const std::filesystem::path file = folder / "art/start/street-1920x1080.px";
  ASSERT_EQ(art::kept::File(name, 1920, 1080), file);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 28 + drawn.size() * 4);
  EXPECT_TRUE(art::kept::Present(name, art::Svg(name), 1920, 1080));

  // The next run reads the kept pixels: one kept marked (its checksum with it) shows.
  {
    World world;
    auto marked = Texture2D::Create(1920, 1080);
    std::copy(drawn.begin(), drawn.end(), marked->pixels().begin());
    marked->pixels()[0] = Color32{1, 2, 3, 4};
    art::kept::Keep(name, art::Svg(name), *marked);
  }
  const std::vector<Color32> read = Run(name, {1920, 1080});
  ASSERT_EQ(read.size(), drawn.size());
  EXPECT_EQ(read[0], (Color32{1, 2, 3, 4}));
  EXPECT_TRUE(std::equal(read.begin() + 1, read.end(), drawn.begin() + 1));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

// Cache files are written without syncs: a crash can leave one at its full length with other
// bytes (zeros) in it. One whose pixels fail their checksum is logged once by name and made
// again; one of another picture, another format or cut short is made again without a word.
// Either way the run draws the picture right and the file is whole again afterwards.
TEST_F(ArtKeptTest, AKeptFileThatDoesNotMatchIsMadeAgainAndOnlyDamagedPixelsAreLogged) {
  const std::string_view name = "start/street";
  const std::vector<Color32> drawn = Run(name, {1920, 1080});
  ASSERT_FALSE(drawn.empty());
  const std::filesystem::path file = folder / "art/start/street-1920x1080.px";
  const auto size = std::filesystem::file_size(file);
  const auto bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  };
  const auto write = [&](const std::vector<char>& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(content.data(), content.size());
  };
  const std::vector<char> whole = bytes();
  struct Case {
    const char* name;
    std::function<void()> damage;
    bool logged;
  };
  const Case cases[] = {
      {"pixels zeroed, header and length kept",
       [&] {
         std::vector<char> zeroed = whole;
         std::fill(zeroed.begin() + 28, zeroed.end(), 0);
         write(zeroed);
       },
       true},
      {"one pixel byte changed",
       [&] {
         std::vector<char> changed = whole;
         changed[28 + 4 * 1000 + 1] ^= 0x40;
         write(changed);
       },
       true},
      {"cut short", [&] { std::filesystem::resize_file(file, 100); }, false},
      {"another picture's (its SVG hash differs)",
       [&] {
         std::vector<char> other = whole;
         other[4] ^= 0x01;
         write(other);
       },
       false},
      {"the previous format (\"PIX1\", no checksum)",
       [&] {
         std::vector<char> old(whole.begin(), whole.begin() + 20);
         old[3] = '1';
         old.insert(old.end(), whole.begin() + 28, whole.end());
         write(old);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    c.damage();
    EXPECT_EQ(Run(name, {1920, 1080}), drawn);
    const std::string line = "art: the kept picture " + file.string() + " was damaged";
    EXPECT_EQ(log.Count(line), c.logged ? 1 : 0);
    EXPECT_EQ(log.Count(""), c.logged ? 1 : 0) << "nothing else logged";
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(bytes(), whole) << "kept anew as it was first";
    EXPECT_EQ(Run(name, {1920, 1080}), drawn);
    EXPECT_EQ(log.Count(line), c.logged ? 1 : 0) << "read back whole the next time";
  }
}

TEST_F(ArtKeptTest, OnlyTheTiniestPicturesAreNotKept) {
  ASSERT_FALSE(Run("ui/coin", {24, 24}).empty());
  EXPECT_TRUE(Files::ListFiles(folder).empty());
  ASSERT_FALSE(Run("ui/coin", {120, 120}).empty());
  EXPECT_EQ(Files::ListFiles(folder).size(), 1u);
}

}  // namespace
}  // namespace content
