// The cache folder's pictures as the runner meets them, headless on a 1920 x 1080 screen with the
// main road's script (tests/data/scripts/main_road.input) from "Start", its consent agreed to,
// until the start screen is up with its street, houses and road (frame 470):
// - a kept street whose pixel bytes are zeroed (its header and length kept, as a crash after an
//   unsynced write can leave it) is logged once by name, made again from its SVG and drawn as a
//   run with a fresh cache folder draws it; the next run reads it back whole and logs nothing;
// - a cache folder that is a file costs one warning naming it, over every picture of the start
//   screen and of the maker working on the later scenes' (debug lines for the rest), and the
//   screen is drawn the same, from pictures rasterised in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr int kStartScreen = 470;  // the street, houses and road, the loading overlay gone

class PictureCache : public test_support::RunnerTest {
 protected:
  PictureCache() : RunnerTest("picture-cache") { shotsOnly = true; }
  // One run as a new process plays it, with `cache` as its cache folder; its screenshot.
  Texture2D PlayStart(const fs::path& cache) {
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    Folders::Set(Root::Cache, cache);
    Prefs::Use(std::make_unique<MemoryStore>());
    Play("Start", "main_road.input", kStartScreen, {kStartScreen});
    return Picture(kStartScreen);
  }

  // The warnings about files and pictures (a run without servers warns of them too).
  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    for (const LogRecord& r : log.Records())
      if (r.level == LogLevel::Warning &&
          (r.text.starts_with("Files:") || r.text.starts_with("art:")))
        lines.push_back(r.text);
    return lines;
  }
};

TEST_F(PictureCache, AStreetWithZeroedPixelsIsLoggedOnceMadeAgainAndDrawnRight) {
  const fs::path cache = root / "cache";
  const Texture2D fresh = PlayStart(cache);
  EXPECT_GT(DistinctColours(fresh), 20u) << "the street, not a blank screen";

  const fs::path street = cache / "art/start/street-1920x1080.px";
  ASSERT_TRUE(fs::exists(street));
  const auto size = fs::file_size(street);
  {
    std::fstream f(street, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(28);
    const std::vector<char> zeros(size - 28, 0);
    f.write(zeros.data(), std::streamsize(zeros.size()));
  }
  log.Clear();
  const Texture2D again = PlayStart(cache);
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"art: the kept picture " + street.string() +
                                     " was damaged (its pixels fail their checksum); made again "
                                     "from its SVG"});
  EXPECT_EQ(test_support::PixelsApart(again, fresh), 0u);
  EXPECT_EQ(fs::file_size(street), size);

  log.Clear();
  const Texture2D read = PlayStart(cache);
  EXPECT_TRUE(Warnings().empty()) << ::testing::PrintToString(Warnings());
  EXPECT_EQ(test_support::PixelsApart(read, fresh), 0u);
}

TEST_F(PictureCache, ACacheFolderThatIsAFileIsOneWarningAndTheScreenIsDrawnTheSame) {
  const Texture2D fresh = PlayStart(root / "cache");
  const fs::path notAFolder = root / "cache-file";
  std::ofstream(notAFolder) << "a file where the cache folder should be";
  log.Clear();
  log.EnableDebug();
  const Texture2D drawn = PlayStart(notAFolder);
  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("cannot write into the cache folder " + notAFolder.string() +
                             ": Not a directory"),
            std::string::npos)
      << warnings[0];
  EXPECT_GT(log.Count("writes into the cache folder failed so"), 40);
  EXPECT_EQ(test_support::PixelsApart(drawn, fresh), 0u);
}

}  // namespace
