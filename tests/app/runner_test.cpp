// The runner's exit status tells a script whether the run did what it was asked.
#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
