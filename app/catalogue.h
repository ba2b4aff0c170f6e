// The catalogue of the game's scenes and components, read from their registrations (each records
// its source file) and from the source tree: what `game --list-scenes` prints and what
// `docs/components.md` holds (written by tools/catalogue.cpp, run by scripts/catalogue.sh).
//
// How a scene finds its run test and input script:
// - its run test is a `*_run_test.cpp` or `*_script_test.cpp` under `kRunTests`: the one
//   named exactly after the scene (snake case: "RepairCheck" -> repair_check_run_test.cpp),
//   else one whose name begins with it (repair_check_...), else one that plays it (names the
//   scene and then a script in one statement: `Play("Lv2", "lv2.input", ...)`), else one that
//   names the scene in double quotes (escaped ones too: a scene reached from another is named
//   in the log line the test waits for); the first by path of the best kind;
// - its input script is a `.input` or `.txt` file under `kScripts` that the run test names in
//   double quotes, by file name ("lv1.input"), from the tests folder ("data/scripts/lv1.input")
//   or from the root: the one the test plays the scene with, else (a test playing it through a
//   name of its own) among those it plays no other scene with (or named exactly after the
//   scene: a scene reached from another), the first named after the scene, else the first.
//   `kNoInput` is no script. A script is written for one scene, so no two scenes list the same.
// How a component finds its pieces (every path from the project root):
// - its layer is the top folder of its registering file;
// - its header is the file with its `COMPONENT(Name, Base)` line: the .h beside the registering
//   .cpp, else the registering .cpp itself (a type of that file alone), else another header
//   (same folder first); a type without that line (the root types) gets the .h beside;
// - its doc page is the page under docs/<layer>/ that names it most often (ties by path);
// - its check scene is the first scene, check and demonstration scenes before the game's own,
//   each in build order, declared in its registering file, else whose declaring file names it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes.h"

namespace app::catalogue {

// The folders the catalogue reads, from the project root: the one place to change when they move.
inline constexpr std::string_view kRunTests = "tests/scenes";
inline constexpr std::string_view kScripts = "tests/data/scripts";
// The script of no input (a scene opened and left alone), which any run test may play.
inline constexpr std::string_view kNoInput = "empty.input";
inline constexpr std::string_view kDocs = "docs";
inline constexpr std::string_view kComponentsPage = "docs/components.md";
inline constexpr std::string_view kRegenerate = "scripts/catalogue.sh";

// The project root this build was configured from; the tree may be gone where the game runs.
std::filesystem::path SourceRoot();

// A scene and the files found for it, paths from the project root ("": none that exists).
struct SceneFiles {
  std::string name, file, runTest, script;
};
std::vector<SceneFiles> FindSceneFiles(const std::vector<content::SceneRecord>& scenes,
                                       const std::filesystem::path& root);
// One line per scene, in the order given: name, file, input script and run test, split by tabs,
// "-" for none.
std::string SceneListing(const std::vector<SceneFiles>& scenes);

// A registered component type: its name and registering file from the project root.
struct Registered {
  std::string name, file;
};
// Every registered type now (platform::TypeInfo::All).
std::vector<Registered> RegisteredTypes();

struct ComponentRow {
  std::string name, layer, file, header, doc, scene;  // "" : none found
};
// The rows of `types`, by layer, then name, then file.
std::vector<ComponentRow> FindComponents(const std::vector<Registered>& types,
                                         const std::vector<content::SceneRecord>& scenes,
                                         const std::filesystem::path& root);
// The text of docs/components.md: the table of `rows` and the glossary of the pinyin words in
// their names.
std::string ComponentsPage(const std::vector<ComponentRow>& rows);

// The words of a type name, lower case: split at capitals, digits and underscores
// ("Lv2QieShuiGuoCtrl" -> lv, qie, shui, guo, ctrl).
std::vector<std::string> NameWords(std::string_view name);

// "" when `checkedIn` equals `generated`; else the first line that differs and the command that
// writes the fresh copy.
std::string Staleness(std::string_view checkedIn, std::string_view generated);

}  // namespace app::catalogue
