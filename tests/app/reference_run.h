// A runner test whose screenshots are also compared with committed reference pictures in
// tests/content/data/: a pixel differs beyond 8 in a channel (`PixelsApart`), and at most 1 % of
// them may (fonts and rounding vary a little between machines). Run with UPDATE_REFERENCE=1 to
// write the references from the screenshots instead, then look at them before committing them;
// on a mismatch the picture drawn is kept in the temp folder under the reference's name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/render_support.h"

namespace test_support {

class ReferenceRunTest : public RunnerTest {
 protected:
  using RunnerTest::RunnerTest;

  void ExpectLikeReference(int frame, const std::string& reference) const {
    namespace fs = std::filesystem;
    const fs::path want = fs::path(TESTS_SOURCE_DIR) / "content/data" / reference;
    if (const char* update = std::getenv("UPDATE_REFERENCE");
        update && std::string(update) == "1") {
      fs::copy_file(Shot(frame), want, fs::copy_options::overwrite_existing);
      return;
    }
    const platform::Texture2D actual = Picture(frame);
    platform::Texture2D expected;
    ASSERT_TRUE(platform::ImageCodec::ReadFile(want, expected)) << want;
    ASSERT_EQ(expected.width(), actual.width());
    ASSERT_EQ(expected.height(), actual.height());
    const std::size_t off = PixelsApart(actual, expected);
    const std::size_t allowed = actual.pixels().size() / 100;
    if (off > allowed) {
      const fs::path drawn = fs::temp_directory_path() / reference;
      fs::copy_file(Shot(frame), drawn, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << off << " pixels differ from " << want << " (at most " << allowed
                    << " may); the picture drawn is " << drawn;
    }
  }
};

}  // namespace test_support
