// The game's own lists of the pictures each scene the loader opens on the main road asks for
// (content/resources/art/scenes.list, which a first run prepares those scenes from while
// "Loading" shows: content/art_preload.h) are what the catalogue's script of the road
// (tests/data/scripts/main_road.input: "Map", "Lv1", "Lv2", "Lv3" and "Map" again) makes them
// ask for from a fresh start, played headless with fresh data and cache folders
// (--shots-only). The lists the run keeps in its cache folder (art/scenes/<Scene>.list) must be
// the file's, scene by scene and line by line, so a scene that comes to ask for another picture,
// or for one at another size, fails here until the file is written again: run this test with
// UPDATE_REFERENCE=1 to write it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/art_preload.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

const fs::path kFile =
    fs::path(TESTS_SOURCE_DIR).parent_path() / "content/resources/art/scenes.list";

// The scenes listed, in the order a first run opens them, with the script that plays each.
struct Played {
  const char* first;  // the scene the script starts in
  const char* script;
  long long frames;
  std::vector<std::string> scenes;  // the lists it gives
};
const Played kPlayed[] = {
    {"Start", "main_road.input", 11450, {"Map", "Lv1", "Lv2", "Lv3"}},
};

constexpr const char* kHead =
    "# The pictures each scene the loader opens on the main road asks for (NAME W H in canvas\n"
    "# units), in the order first asked, as the road's script plays them from a fresh start: a\n"
    "# first run prepares them while \"Loading\" shows (content/art_preload.h). Written by\n"
    "# tests/scenes/scene_pictures_run_test.cpp (run it with UPDATE_REFERENCE=1), which fails\n"
    "# when this file is not what the scenes ask for.\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ScenePictures : public test_support::RunnerTest {
 protected:
  ScenePictures() : RunnerTest("scene-pictures") { shotsOnly = true; }

  // The lists a fresh start keeps when the script plays, as the file writes them.
  std::string Lists(const Played& played) {
    const fs::path cache = root / ("cache-" + std::string(played.first));
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    Folders::Set(Root::Cache, cache);
    Prefs::Use(std::make_unique<MemoryStore>());
    Play(played.first, played.script, played.frames, {});
    std::string text;
    for (const std::string& scene : played.scenes) {
      std::ifstream in(cache / "art" / "scenes" / (scene + ".list"));
      EXPECT_TRUE(in) << played.script << " kept no list for \"" << scene << "\"";
      text += "[" + scene + "]\n";
      for (std::string line; std::getline(in, line);) text += line + "\n";
    }
    return text;
  }
};

TEST_F(ScenePictures, TheGamesOwnListsAreWhatTheScriptsMakeTheScenesAskFor) {
  std::string made = kHead;
  for (const Played& played : kPlayed) made += Lists(played);

  const char* update = std::getenv("UPDATE_REFERENCE");
  if (update && std::string(update) == "1") {
    std::ofstream(kFile, std::ios::binary) << made;
    GTEST_SKIP() << "wrote " << kFile;
  }
  std::ifstream in(kFile, std::ios::binary);
  ASSERT_TRUE(in) << "no " << kFile << ": run this test with UPDATE_REFERENCE=1";
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> want = Lines(made), have = Lines(kept);
  std::string scene;
  for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string h = i < have.size() ? have[i] : "(nothing)";
    if (w.starts_with('[')) scene = w;
    if (w != h) {
      ADD_FAILURE() << kFile.filename() << " is stale at line " << i + 1 << " (" << scene
                    << "): the scene asks for \"" << w << "\", the file says \"" << h
                    << "\"; run this test with UPDATE_REFERENCE=1 to write it again";
      break;
    }
  }
  // What the game reads is the file: the lists it carries are those written here.
  for (const Played& played : kPlayed)
    for (const std::string& name : played.scenes)
      EXPECT_FALSE(content::art::preload::Listed(name).empty()) << name;
}

}  // namespace
