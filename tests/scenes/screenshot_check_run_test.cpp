// The runner plays the screenshot check (content/checks/presentation/screens/screenshot_check.h)
// with its committed input script (tests/data/scripts/screenshot_check.input), headless on a 1920 x
// 1080 screen, as `scripts/run.sh --headless --scene ScreenshotCheck --cache-dir=D --input ...
// --screenshot 60:mode.png --screenshot 200:preview.png` would: the mode opens, two camera taps a
// second apart take one photo, and the photo is shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

class ScreenshotCheckRun : public test_support::RunnerTest {
 protected:
  ScreenshotCheckRun() : RunnerTest("screenshot-check") {}

  static Texture2D Read(const fs::path& file) {
    Texture2D picture;
    EXPECT_TRUE(ImageCodec::ReadFile(file, picture)) << file;
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);
    return picture;
  }
  // Screen pixels from the bottom-left corner, as the script's.
  static Color32 At(const Texture2D& picture, int x, int y) { return picture.GetPixel32(x, y); }
  static bool Frame(Color32 c) { return c.r > 230 && c.g > 180 && c.g < 225 && c.b < 90; }
  static bool Grass(Color32 c) { return c.g > 140 && c.r < 110 && c.b < 100; }
  static bool Cream(Color32 c) { return c.r > 230 && c.g > 225 && c.b > 200 && c.b < 230; }
  static bool Sky(Color32 c) { return c.b > 240 && c.g > 200 && c.r > 120 && c.r < 160; }
};

TEST_F(ScreenshotCheckRun, OpenTheModeTakeOnePhotoAndShareIt) {
  const fs::path cache = root / "cache";
  Folders::Set(Root::Cache, cache);
  Play("ScreenshotCheck", "screenshot_check.input", 240, {60, 200});

  // Two shutter sounds, one photo.
  EXPECT_EQ(log.Count("play sound:拍照"), 2);
  std::vector<std::string> files;  // beside the pictures kept between runs ("art")
  for (const auto& e : fs::directory_iterator(cache))
    if (e.path().filename() != "art") files.push_back(e.path().filename().string());
  ASSERT_EQ(files, std::vector<std::string>{"shared img.png"});
  EXPECT_TRUE(log.Contains("Thanks for playing"));

  // The mode: the level buttons are gone, the frame and the camera button are there.
  const Texture2D mode = Read(Shot(60));
  EXPECT_TRUE(Grass(At(mode, 400, 100))) << "Level1 still shows";
  EXPECT_TRUE(Frame(At(mode, 960, 1070)));
  EXPECT_TRUE(Sky(At(mode, 1700, 600)));

  // The shared photo is the mode as it was.
  const Texture2D photo = Read(cache / "shared img.png");
  EXPECT_TRUE(Grass(At(photo, 400, 100)));
  EXPECT_TRUE(Frame(At(photo, 960, 1070)));

  // The preview over it, showing the photo at half size (its top frame bar at the top).
  const Texture2D preview = Read(Shot(200));
  EXPECT_TRUE(Cream(At(preview, 460, 890)));
  EXPECT_TRUE(Frame(At(preview, 960, 872)));
}

}  // namespace
