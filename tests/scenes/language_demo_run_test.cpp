// The runner plays the language demo with its committed input script
// (tests/data/scripts/language_demo.input), headless, as `scripts/run.sh --scene Language
// --input ... --screenshot ...` would: the script picks Chinese, then English, and the
// screenshots show the flag of each. The script is written for a 1920 x 1080 screen; the test
// runs it on a quarter-size screen (the canvas scales with it), its positions scaled to match,
// so that drawing 860 frames stays quick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/error_lines.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

constexpr int kScale = 4;

// The script with every screen position divided by kScale.
std::string Scaled(const std::string& script) {
  std::istringstream lines(script);
  std::string out, line;
  while (std::getline(lines, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string frame, event, word;
    if (!(words >> frame >> event)) continue;
    out += frame + " " + event;
    // A touch names its finger before the position.
    if (event.starts_with("touch") && words >> word) out += " " + word;
    while (words >> word) out += " " + std::to_string(std::stoi(word) / kScale);
    out += "\n";
  }
  return out;
}

// The flag's colour in a screenshot: it sits at (-760, 400) on the 1920 x 1080 canvas.
Color32 FlagIn(const fs::path& shot) {
  Texture2D picture;
  EXPECT_TRUE(ImageCodec::ReadFile(shot, picture)) << shot;
  if (picture.width() != 1920 / kScale || picture.height() != 1080 / kScale) return {};
  return picture.GetPixel32((960 - 760) / kScale, (540 + 400) / kScale);
}

TEST(LanguageDemoRun, TheScriptPicksChineseThenEnglish) {
  const fs::path root = fs::temp_directory_path() / ("language-demo-" + std::to_string(::getpid()));
  const fs::path temp = root / "data";  // the run's files stay in its data folder
  fs::create_directories(temp);
  Folders::Set(Root::Data, temp);
  Prefs::Use(std::make_unique<MemoryStore>());
  App::SetLocale("C");  // a new player on an unknown system language: English first
  LogCapture log;

  app::Options options;
  options.headless = true;
  options.scene = "Language";
  options.frames = 860;
  options.width = 1920 / kScale;
  options.height = 1080 / kScale;
  const auto script =
      Files::ReadText(fs::path(TESTS_SOURCE_DIR) / "data/scripts/language_demo.input");
  ASSERT_TRUE(script);
  ASSERT_TRUE(Files::WriteText(temp / "script.input", Scaled(*script)));
  options.inputFile = (temp / "script.input").string();
  options.screenshots = {{20, (temp / "first.png").string()},
                         {420, (temp / "chinese.png").string()},
                         {850, (temp / "english.png").string()}};
  ASSERT_EQ(app::Run(options), 0);

  EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), 0);
  const Color32 red{220, 60, 60, 255}, blue{60, 100, 220, 255};
  EXPECT_EQ(FlagIn(temp / "first.png"), blue);
  EXPECT_EQ(FlagIn(temp / "chinese.png"), red);
  EXPECT_EQ(FlagIn(temp / "english.png"), blue);
  test_support::ExpectNoUnexpectedErrors(log);

  Prefs::Use(nullptr);
  App::Reset();
  Folders::Reset();
  fs::remove_all(root);
}

}  // namespace
