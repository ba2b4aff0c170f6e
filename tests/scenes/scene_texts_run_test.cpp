// The words of every scene: each scene the game lists (`game --list-scenes`) is played with its
// own input script, and every text it draws along the way is a count or one of the scene's own
// texts, listed in tests/data/texts/<Scene>.txt (its buttons, titles and what it tells the player
// or the tester); never a caption that only names the shape it stands on. Every picture a scene
// asks for exists ("art: no picture" is never logged).
//
// Only what shows while the scene is the active one counts: a script that leads on to another
// scene (a button that opens the next one) is done with the scene there.
//
// A texts file holds one text per line exactly as drawn ("\n" inside a text is written \n, the
// run's data folder <data>); lines starting with '#' are comments. A scene with no texts file
// fails: a new scene lists its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "content/scenes.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTexts = fs::path(TESTS_SOURCE_DIR) / "data/texts";

// Texts are looked at every few frames: a text shown for less than that may slip by, but no
// caption naming a shape is that short-lived.
constexpr long long kEvery = 5;
// Frames played past the script's last line (or in all, for a scene with none): long enough for
// what the last input starts to show.
constexpr long long kAfterScript = 180;

// The lines of a file that are neither empty nor comments, with "\n" turned into a line break.
std::set<std::string, std::less<>> ReadLines(const fs::path& path) {
  std::set<std::string, std::less<>> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += line[i];
      }
    }
    lines.insert(text);
  }
  return lines;
}

// The frame of a script's last line ("<frame> <what> ..."), 0 for none.
long long LastFrame(const fs::path& script) {
  long long last = 0;
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    long long frame = 0;
    if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
    last = std::max(last, frame);
  }
  return last;
}

struct SceneCase {
  std::string name, script;  // script: the file name under tests/data/scripts, "" for none
};

void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.name; }

std::vector<SceneCase> Scenes() {
  std::vector<SceneCase> cases;
  const fs::path root = fs::path(TESTS_SOURCE_DIR).parent_path();
  for (const app::catalogue::SceneFiles& scene :
       app::catalogue::FindSceneFiles(content::SceneRecords(), root))
    cases.push_back({scene.name, scene.script.empty()
                                     ? std::string()
                                     : fs::path(scene.script).filename().string()});
  return cases;
}

class SceneTexts : public test_support::RunnerTest,
                   public ::testing::WithParamInterface<SceneCase> {
 protected:
  SceneTexts() : RunnerTest("scene-texts") {
    shotsOnly = true;
    // The scene's own run test holds what it logs; this one reads its texts.
    allowedErrors = {""};
  }
};

TEST_P(SceneTexts, DrawsOnlyItsOwnTextsAndPictures) {
  const SceneCase& scene = GetParam();
  const fs::path allowFile = kTexts / (scene.name + ".txt");
  ASSERT_TRUE(fs::exists(allowFile)) << "no " << allowFile << ": list the scene's own texts there";
  const std::set<std::string, std::less<>> allowed = ReadLines(allowFile);

  const std::string script = scene.script.empty() ? "empty.input" : scene.script;
  const long long frames =
      LastFrame(fs::path(TESTS_SOURCE_DIR) / "data/scripts" / script) + kAfterScript;
  std::set<std::string> stray;
  const std::string data = (root / "data").string();
  afterFrame = [&](long long frame) {
    if (frame % kEvery != 0 && frame != frames) return;
    // Once the script has led on to another scene, what shows is that scene's, checked in its
    // own case.
    platform::World* world = platform::World::TryCurrent();
    const platform::Scene* active = world ? world->scenes().activeScene() : nullptr;
    if (!active || active->name() != scene.name) return;
    for (std::string text : test_support::DrawnTexts()) {
      // The run's data folder is a fresh one each time: its texts file writes it as <data>.
      for (std::size_t at; (at = text.find(data)) != std::string::npos;)
        text.replace(at, data.size(), "<data>");
      if (!allowed.contains(text) && !test_support::IsCount(text)) stray.insert(text);
    }
  };
  Play(scene.name, script, frames, {});

  for (const std::string& text : stray)
    ADD_FAILURE() << scene.name << " draws \"" << text << "\": not in " << allowFile.filename();
  for (const platform::LogRecord& record : log.Records())
    EXPECT_EQ(record.text.find("art: no picture"), std::string::npos)
        << scene.name << ": " << record.text;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneTexts, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                           return info.param.name;
                         });

}  // namespace
