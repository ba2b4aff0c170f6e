// A runner screenshot against its committed reference picture in tests/data/reference/: a pixel
// counts as different beyond 8 per channel, and up to 1 % may differ (the picture drawn is then
// kept in the temporary folder). With UPDATE_REFERENCE=1 the screenshot becomes the reference:
// look at it before committing it.
//
//   Play("Salon", "salon.input", 330, {290});
//   test_support::ExpectLooksLikeReference(Shot(290), "salon_ready.png");
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/platform/render_support.h"

namespace test_support {

inline void ExpectLooksLikeReference(const std::filesystem::path& shot, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path reference = fs::path(TESTS_SOURCE_DIR) / "data/reference" / name;
  if (const char* update = std::getenv("UPDATE_REFERENCE"); update && std::string(update) == "1") {
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  platform::Texture2D actual, expected;
  ASSERT_TRUE(platform::ImageCodec::ReadFile(shot, actual)) << shot;
  ASSERT_TRUE(platform::ImageCodec::ReadFile(reference, expected)) << reference;
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  const std::size_t off = PixelsApart(actual, expected);
  if (off > actual.pixels().size() / 100) {
    const fs::path drawn = fs::temp_directory_path() / ("drawn_" + name);
    fs::copy_file(shot, drawn, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << name << ": " << off << " pixels differ (at most 1 % may); drawn: " << drawn;
  }
}

}  // namespace test_support
