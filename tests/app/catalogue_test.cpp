// The catalogue of scenes and components: how a scene finds its run test and script, how a
// component finds its header, doc page and check scene (on a small tree of its own), the page's
// freshness check, and the real tree's listing naming only files that exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/options.h"
#include "content/scenes.h"

namespace {
namespace fs = std::filesystem;
namespace catalogue = app::catalogue;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "RepairCheck" -> "repair_check", "UIHelpers" -> "uihelpers".
std::string Snake(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto up = [&](std::size_t j) {
      return std::isupper(static_cast<unsigned char>(name[j]));
    };
    if (up(i) && i > 0 && !up(i - 1)) out += '_';
    out += char(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return out;
}

bool Quotes(const std::string& text, const std::string& what) {
  return text.find("\"" + what + "\"") != std::string::npos;
}

// A project tree of a few files: sources, docs pages, run tests and scripts.
class CatalogueTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("catalogue-" + std::to_string(::getpid()));
    const std::string tests(catalogue::kRunTests), scripts(catalogue::kScripts);
    const std::map<std::string, std::string> files = {
        {"levels/wash.h", "class Wash : public Behaviour {\n  COMPONENT(Wash, Behaviour)\n};\n"},
        {"levels/wash.cpp",
         "REGISTER_COMPONENT(Wash)\nclass LocalBit : public Behaviour {\n"
         "  COMPONENT( LocalBit, Behaviour)\n};\nREGISTER_COMPONENT(LocalBit)\n"},
        // Registered in a file with no header of its own; its registration is no declaration.
        {"levels/tool_games.cpp", "REGISTER_COMPONENT(Hammer, METHOD(Knock))\n"},
        {"levels/tools.h", "// COMPONENT(Hammer) in a comment\nCOMPONENT(Hammer, Behaviour)\n"},
        {"platform/core/component.h", "class Behaviour : public Component {};\n"},
        {"platform/core/component.cpp", "REGISTER_PLATFORM_COMPONENT(Behaviour)\n"},
        {"docs/levels/tools.md", "`Hammer` knocks; `Wash` is elsewhere.\n"},
        {"docs/levels/wash.md", "`Wash` washes. Wash::Play plays. WashCheck shows it.\n"},
        {"docs/platform/core.md", "Nothing of note.\n"},
        {"content/lv1.cpp", "// Lv1 with a Wash and a LocalBit.\n"},
        {"content/wash_check.cpp",
         "CONTENT_SCENE(\"WashCheck\", kDemo, Build); // Wash with a DoneLabel\n"},
        {"content/tool_check.cpp",
         "// HammerTime is no hammer.\nCOMPONENT(DoneLabel, "
         "Label)\nREGISTER_COMPONENT(DoneLabel)\n"},
        {tests + "/wash_check_run_test.cpp",
         "Play(\"WashCheck\", \"missing.txt\");\nPlay(\"Lv1\", \"lv1.input\");\n"
         "Play(\"WashCheck\", \"wash.txt\");\n"},
        // Named after the scene too, but not exactly: the exact one wins.
        {tests + "/wash_check_edges_run_test.cpp", "Play(\"WashCheck\", \"wash.txt\");\n"},
        {tests + "/lv1_run_test.cpp",
         "Play(\"Lv1\", \"other.txt\");\nPlay(\"Lv1\", \"lv1.input\");\n"},
        {tests + "/main_road_run_test.cpp",
         "Play(\"Lv1\", \"road.input\");\nSee(\"to scene \\\"Garage\\\"\");\n"},
        // Named after the scene, which it reaches from another.
        {tests + "/hub_run_test.cpp", "Play(\"Start\", \"hub.input\");\n"},
        {tests + "/tool_check_script_test.cpp",
         // Escaped quotes and a quote character open no literal.
         "See(\"log \\\"a.txt\\\" x\", '\"');\n"
         "Play(\"ToolCheck\", \"gone.txt\", \"taps.input\");\n"},
        // A script named from the tests folder, and from the root after one outside the
        // scripts folder.
        {tests + "/rewards_script_test.cpp",
         "Play(\"Rewards\", \"data/scripts/rewards.input\");\n"},
        {tests + "/language_run_test.cpp",
         "Play(\"Language\", \"data/other/language.input\");\n"
         "Play(\"Language\", \"tests/data/scripts/language.input\");\n"},
        {"content/more_checks.cpp", ""},
        // A scene played with no input.
        {tests + "/idle_run_test.cpp", "Play(\"Idle\", \"empty.input\");\n"},
        {scripts + "/empty.input", ""},
        {"tests/data/other/language.input", ""},
        {scripts + "/rewards.input", ""},
        {scripts + "/language.input", ""},
        {tests + "/options_test.cpp", "Parse(\"Map\");\n"},
        {scripts + "/lv1.input", ""},
        {scripts + "/other.txt", ""},
        {scripts + "/road.input", ""},
        {scripts + "/hub.input", ""},
        {scripts + "/wash.txt", ""},
        {scripts + "/taps.input", ""},
        {scripts + "/missing.txt.bak", ""},
    };
    for (const auto& [path, text] : files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
  }
  void TearDown() override { fs::remove_all(root); }

  const std::vector<content::SceneRecord> scenes = {
      {"Lv1", content::order::kLv1, "content/lv1.cpp"},
      {"Map", content::order::kMap, "content/map.cpp"},  // its file is gone
      {"Hub", content::order::kMap, "content/lv1.cpp"},
      {"Garage", content::order::kLv2, "content/lv1.cpp"},
      {"WashCheck", content::order::kDemo, "content/wash_check.cpp"},
      {"ToolCheck", content::order::kDemo + 1, "content/tool_check.cpp"},
      {"Rewards", content::order::kDemo + 2, "content/more_checks.cpp"},
      {"Language", content::order::kDemo + 3, "content/more_checks.cpp"},
      {"Idle", content::order::kDemo + 4, "content/more_checks.cpp"},
  };
  const std::vector<catalogue::Registered> types = {
      {"Wash", "levels/wash.cpp"},
      {"LocalBit", "levels/wash.cpp"},
      {"Hammer", "levels/tool_games.cpp"},
      {"Behaviour", "platform/core/component.cpp"},
      {"DoneLabel", "content/tool_check.cpp"},
  };
  fs::path root;
};

TEST_F(CatalogueTree, AScenesRunTestAndScriptAreTheOnesThatNameIt) {
  const std::string tests(catalogue::kRunTests), scripts(catalogue::kScripts);
  const std::vector<catalogue::SceneFiles> found = catalogue::FindSceneFiles(scenes, root);
  struct Want {
    std::string name, file, runTest, script;
  };
  const Want want[] = {
      // The test named after the scene, though another names it first; in it the script
      // named after the scene, though another comes first.
      {"Lv1", "content/lv1.cpp", tests + "/lv1_run_test.cpp", scripts + "/lv1.input"},
      // No file, and only a unit test names it.
      {"Map", "", "", ""},
      // The test named after it, though it does not name it.
      {"Hub", "content/lv1.cpp", tests + "/hub_run_test.cpp", scripts + "/hub.input"},
      // Named in escaped quotes only: reached from the scene the test plays with its script,
      // which is that scene's.
      {"Garage", "content/lv1.cpp", tests + "/main_road_run_test.cpp", ""},
      // A script that does not exist is passed over.
      {"WashCheck", "content/wash_check.cpp", tests + "/wash_check_run_test.cpp",
       scripts + "/wash.txt"},
      // No script named after the scene: the first that exists.
      {"ToolCheck", "content/tool_check.cpp", tests + "/tool_check_script_test.cpp",
       scripts + "/taps.input"},
      // Named from the tests folder.
      {"Rewards", "content/more_checks.cpp", tests + "/rewards_script_test.cpp",
       scripts + "/rewards.input"},
      // Named from the root; a script outside the scripts folder is passed over.
      {"Language", "content/more_checks.cpp", tests + "/language_run_test.cpp",
       scripts + "/language.input"},
      // Played with the script of no input, which is no script of its own.
      {"Idle", "content/more_checks.cpp", tests + "/idle_run_test.cpp", ""},
  };
  ASSERT_EQ(found.size(), std::size(want));
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(found[i].name, want[i].name);
    EXPECT_EQ(found[i].file, want[i].file);
    EXPECT_EQ(found[i].runTest, want[i].runTest);
    EXPECT_EQ(found[i].script, want[i].script);
  }
  EXPECT_EQ(catalogue::SceneListing(found),
            "Lv1\tcontent/lv1.cpp\t" + scripts + "/lv1.input\t" + tests +
                "/lv1_run_test.cpp\n"
                "Map\t-\t-\t-\n"
                "Hub\tcontent/lv1.cpp\t" +
                scripts + "/hub.input\t" + tests +
                "/hub_run_test.cpp\n"
                "Garage\tcontent/lv1.cpp\t-\t" +
                tests +
                "/main_road_run_test.cpp\n"
                "WashCheck\tcontent/wash_check.cpp\t" +
                scripts + "/wash.txt\t" + tests +
                "/wash_check_run_test.cpp\n"
                "ToolCheck\tcontent/tool_check.cpp\t" +
                scripts + "/taps.input\t" + tests + "/tool_check_script_test.cpp\n" +
                "Rewards\tcontent/more_checks.cpp\t" + scripts + "/rewards.input\t" + tests +
                "/rewards_script_test.cpp\n" + "Language\tcontent/more_checks.cpp\t" + scripts +
                "/language.input\t" + tests + "/language_run_test.cpp\n" +
                "Idle\tcontent/more_checks.cpp\t-\t" + tests + "/idle_run_test.cpp\n");
}

TEST_F(CatalogueTree, AComponentFindsItsHeaderDocPageAndCheckScene) {
  const std::vector<catalogue::ComponentRow> rows = catalogue::FindComponents(types, scenes, root);
  const catalogue::ComponentRow want[] = {
      // The scene of its own file, though an earlier check scene names it too.
      {"DoneLabel", "content", "content/tool_check.cpp", "content/tool_check.cpp", "", "ToolCheck"},
      // Declared in a header of another name (its registration line is no declaration).
      {"Hammer", "levels", "levels/tool_games.cpp", "levels/tools.h", "docs/levels/tools.md", ""},
      // Declared in its own .cpp; only a game scene's file names it.
      {"LocalBit", "levels", "levels/wash.cpp", "levels/wash.cpp", "", "Lv1"},
      // The page naming it most; a check scene before an earlier game scene.
      {"Wash", "levels", "levels/wash.cpp", "levels/wash.h", "docs/levels/wash.md", "WashCheck"},
      // No COMPONENT line (a root type): the header beside.
      {"Behaviour", "platform", "platform/core/component.cpp", "platform/core/component.h", "", ""},
  };
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(rows[i].name, want[i].name);
    EXPECT_EQ(rows[i].layer, want[i].layer);
    EXPECT_EQ(rows[i].file, want[i].file);
    EXPECT_EQ(rows[i].header, want[i].header);
    EXPECT_EQ(rows[i].doc, want[i].doc);
    EXPECT_EQ(rows[i].scene, want[i].scene);
  }
}

TEST_F(CatalogueTree, ThePageIsTheSameEachTimeAndAStaleCopyFails) {
  const std::string page =
      catalogue::ComponentsPage(catalogue::FindComponents(types, scenes, root));
  std::vector<catalogue::Registered> shuffled(types.rbegin(), types.rend());
  EXPECT_EQ(catalogue::ComponentsPage(catalogue::FindComponents(shuffled, scenes, root)), page);
  EXPECT_NE(page.find("| `Wash` | levels | `levels/wash.cpp` | `levels/wash.h` | "
                      "[levels/wash.md](levels/wash.md) | \"WashCheck\" |\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(catalogue::Staleness(page, page), "");

  // A doctored copy: one row's header changed by hand.
  std::string doctored = page;
  const std::size_t at = doctored.find("`levels/tools.h`");
  ASSERT_NE(at, std::string::npos);
  doctored.replace(at, 16, "`levels/hammer.h`");
  const int line = int(std::count(page.begin(), page.begin() + long(at), '\n')) + 1;
  const std::string stale = catalogue::Staleness(doctored, page);
  for (const std::string& part :
       {std::string(catalogue::kComponentsPage) + " is stale at line " + std::to_string(line),
        std::string("levels/hammer.h"), std::string("levels/tools.h"),
        "Regenerate it with: " + std::string(catalogue::kRegenerate)})
    EXPECT_NE(stale.find(part), std::string::npos) << part << "\n" << stale;
  // A missing copy, and one cut short.
  EXPECT_NE(catalogue::Staleness("", page).find("stale at line 1"), std::string::npos);
  EXPECT_NE(catalogue::Staleness(page.substr(0, page.size() - 1), page), "");
}

TEST(CatalogueWords, NamesSplitIntoLowerCaseWords) {
  struct Case {
    std::string_view name;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"XuQiuKuangCtrl", {"xu", "qiu", "kuang", "ctrl"}},
      {"Lv2QieShuiGuoCtrl", {"lv", "qie", "shui", "guo", "ctrl"}},
      {"Lv3_1JiandaoAnim", {"lv", "jiandao", "anim"}},
      {"MoreGameBtnAnim_guoNei", {"more", "game", "btn", "anim", "guo", "nei"}},
      {"UIMoveAnim", {"u", "i", "move", "anim"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogue::NameWords(c.name), c.words) << c.name;
}

TEST(CatalogueWords, TheGlossaryHoldsTheWordsNamesUseAndNoPieceOfAWord) {
  std::vector<catalogue::ComponentRow> rows;
  for (const char* name : {"XuQiuKuangCtrl", "Lv3_1JiandaoAnim", "Canvas", "CheckBox", "Zhenzi"})
    rows.push_back({name, "levels", "levels/x.cpp", "levels/x.h", "", ""});
  const std::string page = catalogue::ComponentsPage(rows);
  const std::string glossary = page.substr(page.find("## Pinyin"));
  for (const char* entry : {"| xu qiu kuang | demand box", "| xu qiu | demand", "| kuang | box",
                            "| jian dao | scissors | `Lv3_1JiandaoAnim` |"})
    EXPECT_NE(glossary.find(entry), std::string::npos) << entry << "\n" << glossary;
  // "Canvas", "CheckBox" and "Zhenzi" hold "ca", "che" and "zhen" only as pieces of a word.
  for (const char* entry : {"| ca |", "| che |", "| zhen |", "| ren wu |"})
    EXPECT_EQ(glossary.find(entry), std::string::npos) << entry << "\n" << glossary;
}

// ---------------------------------------------------------------------- the real tree

fs::path Root() { return fs::path(TESTS_SOURCE_DIR).parent_path(); }

TEST(CatalogueOfTheGame, TheBuildKnowsItsSourceRoot) {
  EXPECT_EQ(fs::canonical(catalogue::SourceRoot()), fs::canonical(Root()));
}

TEST(CatalogueOfTheGame, ListScenesIsAnOptionOfItsOwn) {
  const char* args[] = {"game", "--list-scenes"};
  const auto options = app::ParseOptions(2, args);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->listScenes);
  EXPECT_FALSE(app::ParseOptions(1, args)->listScenes);
  const char* valued[] = {"game", "--list-scenes=yes"};
  EXPECT_FALSE(app::ParseOptions(2, valued));
  EXPECT_NE(app::Help({}).find("--list-scenes"), std::string::npos);
}

TEST(CatalogueOfTheGame, EverySceneListsItsFileAndOnlyFilesThatExistAndNameIt) {
  const std::vector<content::SceneRecord> records = content::SceneRecords();
  const std::vector<catalogue::SceneFiles> found = catalogue::FindSceneFiles(records, Root());
  ASSERT_EQ(found.size(), records.size());
  int withScript = 0;
  for (const catalogue::SceneFiles& s : found) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.file.empty());
    EXPECT_TRUE(fs::is_regular_file(Root() / s.file)) << s.file;
    EXPECT_TRUE(s.file.starts_with("content/")) << s.file;
    if (!s.runTest.empty()) {
      const std::string test = Read(Root() / s.runTest);
      EXPECT_TRUE(Quotes(test, s.name) ||
                  test.find("\\\"" + s.name + "\\\"") != std::string::npos ||
                  fs::path(s.runTest).filename().string().starts_with(Snake(s.name) + "_"))
          << s.runTest;
      if (!s.script.empty()) {
        EXPECT_TRUE(fs::is_regular_file(Root() / s.script)) << s.script;
        const std::string name = fs::path(s.script).filename().string();
        EXPECT_TRUE(Quotes(test, name) || Quotes(test, "data/scripts/" + name) ||
                    Quotes(test, s.script))
            << s.script;
        ++withScript;
      }
    } else {
      EXPECT_EQ(s.script, "");
    }
  }
  EXPECT_GT(withScript, 0);  // the rules find something at all
  // Scenes whose tests name their scripts from the tests folder (the newcomer example too, whose
  // listing docs/newcomer.md prints).
  for (const char* name : {"Lv3", "ButtonCheck", "GameState", "GuideCheck", "HostCheck", "Language",
                           "PictureCheck", "RewardCheck", "Rewards", "TapDemo"}) {
    const auto scene =
        std::find_if(found.begin(), found.end(), [&](const auto& s) { return s.name == name; });
    ASSERT_NE(scene, found.end()) << name;
    EXPECT_NE(scene->script, "") << name << " plays a script in " << scene->runTest;
  }
  // A script is written for one scene: no two list the same.
  std::map<std::string, std::string> claimed;
  for (const catalogue::SceneFiles& s : found)
    if (!s.script.empty())
      if (const auto [at, fresh] = claimed.emplace(s.script, s.name); !fresh)
        ADD_FAILURE() << s.script << " is listed for " << at->second << " and " << s.name;
  const auto repair = std::find_if(found.begin(), found.end(),
                                   [](const auto& s) { return s.name == "RepairCheck"; });
  ASSERT_NE(repair, found.end());
  EXPECT_TRUE(Quotes(Read(Root() / repair->file), "RepairCheck"));
  EXPECT_NE(repair->runTest, "");
  EXPECT_NE(repair->script, "");
}

TEST(CatalogueOfTheGame, EveryComponentHasAHeaderThatDeclaresItOrSitsBeside) {
  const std::vector<catalogue::ComponentRow> rows =
      catalogue::FindComponents(catalogue::RegisteredTypes(), content::SceneRecords(), Root());
  const std::vector<std::string> scenes = content::SceneNames();
  ASSERT_FALSE(rows.empty());
  for (const catalogue::ComponentRow& r : rows) {
    SCOPED_TRACE(r.name + " of " + r.file);
    EXPECT_TRUE(fs::is_regular_file(Root() / r.file));
    EXPECT_EQ(r.layer, r.file.substr(0, r.file.find('/')));
    ASSERT_FALSE(r.header.empty());
    const std::string header = Read(Root() / r.header);
    EXPECT_FALSE(header.empty()) << r.header;
    EXPECT_TRUE(header.find("COMPONENT(" + r.name + ",") != std::string::npos ||
                fs::path(r.header).stem() == fs::path(r.file).stem())
        << r.header;
    if (!r.doc.empty()) {
      EXPECT_TRUE(r.doc.starts_with("docs/" + r.layer + "/")) << r.doc;
      EXPECT_NE(Read(Root() / r.doc).find(r.name), std::string::npos) << r.doc;
    }
    if (!r.scene.empty()) {
      EXPECT_NE(std::find(scenes.begin(), scenes.end(), r.scene), scenes.end()) << r.scene;
    }
  }
}

}  // namespace
