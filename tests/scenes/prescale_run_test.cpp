// "Start" through the runner on a 1280 x 720 screen, idle with its consent dialog, as
// `scripts/run.sh --headless --screen 1280x720 --input tests/data/scripts/empty.input
// --frames 60 --screenshot 60:start.png` would. Its pictures are rasterised for the screen's
// scale rounded up (3 % larger than the canvas shows them), so once they have held still they are
// drawn again at the size shown. That frame against the same frame drawn alone (--shots-only:
// every picture still scaled from its own pixels): the same screen within the reference
// tolerance (nothing moved, grew or was cut off), yet not the same pixels (the pictures drawn
// again), and no error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
#include "app/runner.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
namespace fs = std::filesystem;
using platform::Texture2D;

class PreScaleRun : public test_support::RunnerTest {
 protected:
  PreScaleRun() : RunnerTest("prescale-run") {}
  Texture2D Start720(bool alone, const char* name) {
    app::Options options;
    options.headless = true;
    options.shotsOnly = alone;
    options.scene = "Start";
    options.width = 1280;
    options.height = 720;
    options.frames = 60;
    options.inputFile = (fs::path(TESTS_SOURCE_DIR) / "data/scripts/empty.input").string();
    options.screenshots.push_back({60, (root / name).string()});
    EXPECT_EQ(app::Run(options), 0);
    Texture2D picture;
    EXPECT_TRUE(platform::ImageCodec::ReadFile(root / name, picture)) << name;
    return picture;
  }
};

TEST_F(PreScaleRun, PicturesDrawnAgainAtTheirSizeKeepTheScreenAsItWas) {
  const Texture2D settled = Start720(false, "settled.png");
  const Texture2D scaled = Start720(true, "scaled.png");
  ASSERT_EQ(settled.width(), 1280);
  ASSERT_EQ(scaled.width(), 1280);
  const std::size_t apart = test_support::PixelsApart(settled, scaled);
  EXPECT_LE(apart, settled.pixels().size() / 100);
  EXPECT_GT(test_support::PixelsApart(settled, scaled, 0), 1000u) << "nothing drawn again";
}

}  // namespace
