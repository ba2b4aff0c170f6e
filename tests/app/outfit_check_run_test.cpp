// The outfit check scene (content/outfit_check.h) played by the runner headless with its input
// script (tests/content/data/outfit.txt): h2, s1 and d1 chosen and saved, so the stored outfit is
// {Hair|h2}&{Shoe|s1}&{Dress|d1}& (the top, faded out by the dress, is not worn), and the picture
// looks like its reference (tests/content/data/outfit_check.png; a pixel counts as different
// beyond 8 per channel, and up to 1 % may differ). UPDATE_REFERENCE=1 rewrites the reference: look
// at it before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/render_support.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

constexpr int kFrames = 130, kShot = 120;

class OutfitCheckRun : public test_support::RunnerTest {
 protected:
  OutfitCheckRun() : RunnerTest("outfit-check") {}
};

TEST_F(OutfitCheckRun, TheChosenOutfitIsStoredAndDrawn) {
  Play("OutfitCheck", "outfit.txt", kFrames, {kShot});
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h2}&{Shoe|s1}&{Dress|d1}&");
  EXPECT_EQ(log.Count("Display :"), 3);

  const Texture2D actual = Picture(kShot);
  const fs::path reference = fs::path(TESTS_SOURCE_DIR) / "content/data/outfit_check.png";
  if (const char* update = std::getenv("UPDATE_REFERENCE"); update && std::string(update) == "1") {
    fs::copy_file(Shot(kShot), reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << reference << "; look at it before committing it";
  }
  Texture2D expected;
  ASSERT_TRUE(ImageCodec::ReadFile(reference, expected)) << reference;
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  const std::size_t off = test_support::PixelsApart(actual, expected);
  if (off > actual.pixels().size() / 100) {
    const fs::path drawn = fs::temp_directory_path() / "outfit_check_drawn.png";
    fs::copy_file(Shot(kShot), drawn, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << off << " pixels differ (at most 1 % may); the picture drawn is " << drawn;
  }
}

}  // namespace
