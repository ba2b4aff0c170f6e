// The runner plays the button check (content/checks/presentation/views/button_check.h) with its
// committed input script (tests/data/scripts/button_check.input), headless on a 1920 x 1080 screen,
// as `scripts/run.sh --headless --scene ButtonCheck --input ... --screenshot 40:press.png
// --screenshot 160:select.png` would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "content/checks/presentation/views/button_check.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/error_lines.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

class ButtonCheckRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("button-check-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    Folders::Set(Root::Data, root / "data");
    Prefs::Use(std::make_unique<MemoryStore>());
  }
  void TearDown() override {
    test_support::ExpectNoUnexpectedErrors(log);
    Prefs::Use(nullptr);
    App::Reset();
    Folders::Reset();
    fs::remove_all(root);
  }
  fs::path Shot(const char* name) const { return root / name; }
  Texture2D Read(const char* name) const {
    Texture2D picture;
    EXPECT_TRUE(ImageCodec::ReadFile(Shot(name), picture)) << Shot(name);
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);
    return picture;
  }
  static bool Blue(Color32 c) { return c.r < 110 && c.g > 130 && c.g < 180 && c.b > 230; }

  fs::path root;
  LogCapture log;
};

TEST_F(ButtonCheckRun, TapsAnswerWithGuardPassThroughAndHighlight) {
  app::Options options;
  options.headless = true;
  options.scene = "ButtonCheck";
  options.frames = 170;
  options.inputFile = (fs::path(TESTS_SOURCE_DIR) / "data/scripts/button_check.input").string();
  options.screenshots.push_back({40, Shot("press.png").string()});
  options.screenshots.push_back({160, Shot("select.png").string()});
  ASSERT_EQ(app::Run(options), 0);

  EXPECT_EQ(log.Count("play sound:ok"), 2);  // the tap 0.3 s after the first is ignored
  EXPECT_EQ(log.Count(content::ButtonCheck::kSquareLog), 1);
  EXPECT_EQ(log.Count(content::ButtonCheck::kRoundLog), 0);

  // A (240 wide at x 240-480, y 840) is squashed: its left edge has moved in.
  const Texture2D press = Read("press.png");
  int left = -1;
  for (int x = 200; x < 360 && left < 0; ++x)
    if (Blue(press.GetPixel32(x, 840))) left = x;
  EXPECT_GT(left, 260);
  const Texture2D select = Read("select.png");
  EXPECT_FALSE(Blue(select.GetPixel32(230, 840)));
  EXPECT_TRUE(Blue(select.GetPixel32(250, 840)));  // back at scale 1

  // The highlight (200 x 200, yellow) behind cell 2 (160 x 160 at (960, 160)): its rim shows.
  const Color32 rim = select.GetPixel32(1050, 160);
  EXPECT_GT(rim.r, 150);
  EXPECT_GT(rim.g, 130);
  EXPECT_LT(rim.b, 100);
  const Color32 beside = select.GetPixel32(1300, 160);  // cell 3 has none
  EXPECT_LT(beside.r, 150);
}

}  // namespace
