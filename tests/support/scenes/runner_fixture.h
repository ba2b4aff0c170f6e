// A runner test: the runner played headless with a committed input script
// (tests/data/scripts/), its data folder and settings store fresh per test, screenshots in a
// temporary folder. A run logs no error line but those the test lists in `allowedErrors`
// (checked at the end of every test).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/test_buttons.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/error_lines.h"

namespace test_support {

// Within 20 of `want` in each colour channel (a screenshot pixel against the colour drawn).
inline bool Near(platform::Color32 c, platform::Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

class RunnerTest : public ::testing::Test {
 protected:
  explicit RunnerTest(std::string name) : name_(std::move(name)) {}
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / (name_ + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    platform::Folders::Set(platform::Root::Data, root / "data");
    platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
  }
  void TearDown() override {
    ExpectNoUnexpectedErrors(log, allowedErrors);
    // The runner sets the store edition and the test buttons for the whole process; the next
    // test starts from the default ones.
    content::SetEdition(app::Options{}.edition);
    content::SetTestButtons(app::Options{}.testButtons);
    platform::Prefs::Use(nullptr);
    platform::App::Reset();
    platform::Folders::Reset();
    std::filesystem::remove_all(root);
  }
  // Runs `frames` frames of the scene with the script, shooting the frames asked for; the
  // advert manager is built as `edition` (the runner's --edition).
  void Play(const std::string& scene, const std::string& script, long long frames,
            const std::vector<int>& shots, std::optional<platform::LocalTime> now = {},
            game::AdSeam::ADType edition = game::AdSeam::ADType::Quillon) {
    app::Options options = RunOptions(scene, frames);
    options.edition = edition;
    options.now = now;
    options.inputFile =
        (std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts" / script).string();
    for (int frame : shots) options.screenshots.push_back({frame, Shot(frame).string()});
    ASSERT_EQ(app::Run(options), 0);
  }
  // The runner's options for a headless run of `frames` frames of `scene`, as this fixture's
  // settings below say (for a test that adds options of its own before app::Run).
  app::Options RunOptions(const std::string& scene, long long frames) const {
    app::Options options;
    options.headless = true;
    options.shotsOnly = shotsOnly;
    options.testButtons = testButtons;
    options.width = screenWidth;
    options.height = screenHeight;
    options.scene = scene;
    options.frames = frames;
    options.publisherBase = publisherBase;
    options.statsBase = statsBase;
    options.hostPara = hostPara;
    options.hostApps = hostApps;
    options.hostCountry = hostCountry;
    options.afterFrame = afterFrame;
    return options;
  }
  std::filesystem::path Shot(int frame) const {
    return root / ("frame" + std::to_string(frame) + ".png");
  }
  // The scenes the loader changed to so far, in order (its line "MySceneLoader: in scene 'X'").
  std::vector<std::string> ScenesReached() const {
    constexpr std::string_view kLine = "MySceneLoader: in scene '";
    std::vector<std::string> scenes;
    for (const auto& r : log.Records())
      if (r.text.starts_with(kLine))
        scenes.push_back(r.text.substr(kLine.size(), r.text.size() - kLine.size() - 1));
    return scenes;
  }
  // The screenshot of `frame`, read back (a failed read fails the test).
  platform::Texture2D Picture(int frame) const {
    platform::Texture2D picture;
    EXPECT_TRUE(platform::ImageCodec::ReadFile(Shot(frame), picture)) << Shot(frame);
    return picture;
  }

  // Pixels of `picture` passing `test` in the box [x0, x1) x [y0, y1), clipped to the picture
  // (screen pixels, (0, 0) at the bottom left).
  template <class Test>
  static int Count(const platform::Texture2D& picture, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = std::max(y0, 0); y < y1 && y < picture.height(); ++y)
      for (int x = std::max(x0, 0); x < x1 && x < picture.width(); ++x)
        n += test(picture.GetPixel32(x, y));
    return n;
  }

  // The distinct colours of a grid of pixels `step` apart: a blank picture has one or two.
  static std::size_t DistinctColours(const platform::Texture2D& picture, int step = 16) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += step)
      for (int x = 0; x < picture.width(); x += step) {
        const platform::Color32 c = picture.GetPixel32(x, y);
        colours.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
      }
    return colours.size();
  }

  std::filesystem::path root;
  platform::LogCapture log;
  // Parts of the error lines this test expects (a missing server's, a refused scene's...);
  // any other error line fails the test.
  std::vector<std::string> allowedErrors;
  std::string publisherBase, statsBase;         // the runner's --publisher-base and --stats-base
  bool shotsOnly = false;                       // the runner's --shots-only
  bool testButtons = false;                     // the runner's --test-buttons
  int screenWidth = 1920, screenHeight = 1080;  // the runner's --screen
  // Called after each frame of the run with its number: a look at the world while it runs.
  std::function<void(long long frame)> afterFrame;
  // The runner's --host-para, --host-apps and --host-country.
  std::optional<std::string> hostPara, hostApps, hostCountry;

 private:
  std::string name_;
};

}  // namespace test_support
