// The runner's exit status tells a script whether the run did what it was asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/art_sheet.h"
#include "app/options.h"
#include "app/runner.h"
#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "tests/support/platform/render_support.h"

namespace {

TEST(Runner, AScreenshotThatIsNotSavedFailsTheRun) {
  platform::LogCapture log;
  auto options =
      app::ParseOptions({"--headless", "--frames", "2", "--screen", "64x48", "--screenshot",
                         "1:/proc/none/x.png", "--screenshot", "9:/tmp/never.png"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_NE(app::Run(*options), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "screenshot '/proc/none/x.png' not saved"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no screenshot '/tmp/never.png'"));

  options->screenshots.clear();
  EXPECT_EQ(app::Run(*options), 0);
}

// The contact sheet is every embedded picture on one picture: a PNG of the sheet's size, mostly
// not the backdrop's grey, written without an error line.
TEST(Runner, TheArtSheetOptionWritesEveryPictureOnOneSheet) {
  platform::LogCapture log;
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("art_sheet_" + std::to_string(::getpid()) + ".png");
  auto options = app::ParseOptions({"--art-sheet", out.string()});
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(app::Run(*options), 0);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, ""));
  ASSERT_TRUE(std::filesystem::exists(out));
  auto sheet = platform::Texture2D::Create();
  std::ifstream file(out, std::ios::binary);
  const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), {}};
  // The sheet grows with the pictures, past the cap decodes keep for the game's own files.
  const std::int64_t cap = platform::ImageCodec::PixelCap();
  platform::ImageCodec::SetPixelCap(platform::Texture2D::kMaxPixels);
  const bool decoded = bool(platform::ImageCodec::Decode(png, *sheet));
  platform::ImageCodec::SetPixelCap(cap);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(sheet->width(), app::ArtSheetScreen().width);
  EXPECT_EQ(sheet->height(), app::ArtSheetScreen().height);
  // The backdrop shows between the cards (a blank sheet would be all of it), and the pictures
  // cover a good part of it.
  const std::size_t all = std::size_t(sheet->width()) * sheet->height();
  const std::size_t grey = sheet->CountPixelsEqual(platform::Color32{237, 237, 237, 255});
  EXPECT_GT(grey, all / 20);
  EXPECT_LT(grey, all * 9 / 10) << content::art::Names().size() << " pictures";
  // The cards fill the whole sheet: its corners are the backdrop, no black band (a sheet taller
  // than wide would be shown in a 16:9 strip across its middle).
  for (int y : {0, sheet->height() - 1})
    for (int x : {0, sheet->width() - 1})
      EXPECT_EQ(sheet->GetPixel32(x, y), (platform::Color32{237, 237, 237, 255})) << x << ", " << y;
  std::filesystem::remove(out);
}

TEST(Runner, AnUnknownSceneListsTheScenesThereAre) {
  platform::LogCapture log;
  auto options = app::ParseOptions({"--headless", "--frames", "1", "--scene", "Nope"});
  ASSERT_TRUE(options);
  EXPECT_NE(app::Run(*options), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the scenes are: Start"));
}

TEST(Runner, TheEditionOptionBuildsTheAdvertManager) {
  platform::LogCapture log;
  auto options = app::ParseOptions({"--headless", "--frames", "60", "--screen", "64x48", "--scene",
                                    "HostCheck", "--edition=Fenwick"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(app::Run(*options), 0);
  content::SetEdition(game::AdSeam::ADType::Quillon);
  EXPECT_TRUE(log.Contains("Host (desktop): UMengStart()"));
  EXPECT_TRUE(log.Contains("Host (desktop): GetAppList()")) << "a domestic edition asks the host";
}

// Where a display is there (else skipped; CTest runs it again under a virtual display where
// xvfb-run is installed, as in CI), a window is drawn by the renderer the options ask for, says
// which in one line, and shows what a headless run shows.
TEST(Runner, AWindowIsDrawnByTheRendererAskedForWithTheHeadlessPicture) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("runner_window_" + std::to_string(::getpid()) + "_"))
                               .string();
  const auto run = [&](const std::string& mode) {
    platform::LogCapture log;
    const std::string shot = "3:" + base + mode + ".png";
    std::vector<std::string_view> args = {"--frames", "3",           "--screen",     "320x180",
                                          "--scene",  "VisualCheck", "--screenshot", shot};
    if (mode != "window") args.push_back(mode == "headless" ? "--headless" : "--software-renderer");
    auto options = app::ParseOptions(args);
    EXPECT_TRUE(options) << options.error();
    EXPECT_EQ(app::Run(*options), 0);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "")) << mode;
    return log.Records();
  };
  const auto count = [](const std::vector<platform::LogRecord>& lines, std::string_view part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const auto& r) { return r.text.find(part) != std::string::npos; });
  };
  const auto accelerated = run("window");
  if (count(accelerated, "running headless") > 0) GTEST_SKIP() << "no window on this display";
  const auto software = run("software");
  run("headless");
  EXPECT_EQ(count(accelerated, "the window is drawn by SDL's"), 1);
  EXPECT_EQ(count(accelerated, ", as asked"), 0);
  EXPECT_EQ(count(software, "the window is drawn by SDL's software renderer, as asked"), 1);
  const auto load = [&](const std::string& mode) {
    platform::Texture2D picture;
    std::ifstream file(base + mode + ".png", std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(platform::ImageCodec::Decode(png, picture)) << mode;
    std::filesystem::remove(base + mode + ".png");
    return picture;
  };
  const platform::Texture2D headless = load("headless");
  ASSERT_EQ(headless.width(), 320);
  for (const char* mode : {"window", "software"}) {
    const platform::Texture2D shown = load(mode);
    ASSERT_EQ(shown.width(), headless.width()) << mode;
    ASSERT_EQ(shown.height(), headless.height()) << mode;
    // Edges may differ (smooth-edge fringes, a text drawn at its rect's size on a GPU).
    EXPECT_EQ(test_support::PixelsApartInsideShapes(headless, shown), 0u) << mode;
    EXPECT_LT(test_support::PixelsApart(headless, shown, 24), headless.pixels().size() / 20)
        << mode;
  }
}

}  // namespace
