// The visual check scene (content/checks/platform/visual_check.h) drawn headless at 320 x 180 and
// compared with its reference picture, tests/data/reference/visual_check.png. Fonts and rounding
// may differ a little between machines, so a pixel counts as different only beyond 8 per channel,
// and up to 1 % of the pixels may differ.
//
// To make a new reference (after a deliberate change of the renderer or the scene), run the
// test with UPDATE_REFERENCE=1, then look at the picture before committing it. On a mismatch
// the picture drawn is left in the system's temp folder (the failure message names it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

class VisualCheckTest : public test_support::WorldTest {};

TEST_F(VisualCheckTest, LooksLikeItsReference) {
  const RendererSettings settings;
  ASSERT_TRUE(fs::exists(settings.fontFile))
      << "the text font " << settings.fontFile << " is missing (scripts/install-deps.sh)";
  Screen::SetSize(320, 180);
  ASSERT_TRUE(Renderer::Get().OpenHeadless(settings));
  content::RegisterScenes(world());
  world().scenes().LoadScene("VisualCheck");
  StepFrames(3);

  PixelImage shot = ReadScreen();
  Texture2D actual;
  ASSERT_TRUE(actual.Assign(shot.width, shot.height, shot.pixels));
  const fs::path reference = fs::path(TESTS_SOURCE_DIR) / "data/reference/visual_check.png";
  // The engine's own writes stay inside its data folders; these pictures go to the source tree.
  auto write = [&](const fs::path& path) {
    std::vector<std::uint8_t> png;
    return ImageCodec::EncodePng(actual, png) && Files::WriteUserFile(path, png);
  };
  if (const char* update = std::getenv("UPDATE_REFERENCE"); update && std::string(update) == "1") {
    ASSERT_TRUE(write(reference)) << reference;
    GTEST_SKIP() << "wrote " << reference << "; look at it before committing it";
  }

  Texture2D expected;
  ASSERT_TRUE(ImageCodec::ReadFile(reference, expected)) << reference;
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  const std::size_t off = test_support::PixelsApart(actual, expected);
  const std::size_t allowed = shot.pixels.size() / 100;
  if (off > allowed) {
    const fs::path drawn = fs::temp_directory_path() / "visual_check_drawn.png";
    write(drawn);
    ADD_FAILURE() << off << " pixels differ (at most " << allowed << " may); the picture drawn is "
                  << drawn;
  }
}

}  // namespace
