#include "app/catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/core/component.h"

namespace app::catalogue {

namespace fs = std::filesystem;

namespace {

// The pinyin words of component names and what they mean; the page lists those that some
// registered name holds. Longer phrases first where one holds another.
struct Gloss {
  std::string_view pinyin, meaning;
};
constexpr Gloss kGlossary[] = {
    {"ban shou", "wrench"},
    {"biao yan", "show, performance"},
    {"ca", "wipe, rub"},
    {"che", "car, truck"},
    {"che deng", "car lamp"},
    {"che gai", "car bonnet"},
    {"che xing", "car model"},
    {"cheng ji dan", "report card"},
    {"cheng jiu", "achievement"},
    {"chong", "insect, bug"},
    {"chui zi", "hammer"},
    {"da qi tong", "tyre pump"},
    {"dan ge", "single"},
    {"dao gu ti", "pour solid pieces"},
    {"dao li zi", "pour grains, powder"},
    {"dao ye ti", "pour a liquid"},
    {"dian xian", "electric wire"},
    {"dian yuan", "shop assistant"},
    {"fang ru", "put in"},
    {"fen shu", "score"},
    {"gan mian", "roll out dough"},
    {"gou mai", "buy"},
    {"gu ke", "customer"},
    {"guo nei", "domestic (the home-market edition)"},
    {"hai wai", "overseas (the overseas editions)"},
    {"hua xian cai jian", "cut along a drawn line"},
    {"hua zhuang", "make-up"},
    {"huan zhuang", "change clothes, dress up"},
    {"jia jiu", "add wine (a pour from a bottle)"},
    {"jian dao", "scissors"},
    {"jiao ban", "stir"},
    {"jiao ban ji", "mixer, blender"},
    {"jiao fu", "hand over, pay"},
    {"jie xian zhu", "wiring terminal"},
    {"jin bi", "gold coin"},
    {"kao xiang", "oven"},
    {"kuang", "box, frame"},
    {"li zi", "particles, grains"},
    {"lin yu", "shower"},
    {"liu hai", "notch (of a screen)"},
    {"luo si", "screw"},
    {"luo si dao", "screwdriver"},
    {"ma bu", "cloth, rag"},
    {"nan gu ke", "male customer, the shop owner's figure"},
    {"nie zi", "tweezers"},
    {"pao pao", "bubbles"},
    {"pao si", "grate into shreds"},
    {"pen se", "spray colour"},
    {"qian dao", "daily sign-in"},
    {"qiao ke li", "chocolate"},
    {"qie ge ji", "cutting machine"},
    {"qie shu cai", "cut vegetables"},
    {"qie shui guo", "cut fruit"},
    {"qing jie", "clean"},
    {"ren wu", "task"},
    {"sa guo li", "sprinkle into the pot"},
    {"sa xia ren", "sprinkle shrimps"},
    {"sao ba", "broom"},
    {"she bei", "device"},
    {"shi ling you xi", "age-appropriate game (the age-rating notice)"},
    {"shou cang pai zi", "collection sign"},
    {"shou kuan", "take payment, till"},
    {"shu gui", "a screwdriver variant's tag (sense not recorded)"},
    {"shua zi", "brush"},
    {"shui zhu", "water jet"},
    {"suo jin", "inset, shrink"},
    {"tan kuang", "pop-up box"},
    {"tuo che", "tow truck"},
    {"xiang ji ce shi", "camera test"},
    {"xiang zi", "box, crate"},
    {"xu qiu", "demand, what a customer wants"},
    {"xu qiu kuang", "demand box (a customer's wish bubble)"},
    {"yin qing", "engine"},
    {"yin si zheng ce", "privacy policy"},
    {"you qi", "paint"},
    {"you qi tong", "paint bucket"},
    {"zhen", "needle"},
    {"zheng que", "correct"},
    {"zhi zhu wang", "spider web"},
    {"zhuang shi", "decoration"},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// How often each identifier-like word occurs in `text`.
std::map<std::string, int, std::less<>> CountWords(std::string_view text) {
  std::map<std::string, int, std::less<>> words;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsWordChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    ++words[std::string(text.substr(i, end - i))];
    i = end;
  }
  return words;
}

// The names of the `COMPONENT(Name, Base)` lines in `text` (not REGISTER_COMPONENT...).
std::vector<std::string> DeclaredComponents(std::string_view text) {
  std::vector<std::string> names;
  constexpr std::string_view kMacro = "COMPONENT(";
  for (std::size_t at = text.find(kMacro); at != std::string_view::npos;
       at = text.find(kMacro, at + 1)) {
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    std::size_t begin = at + kMacro.size();
    while (begin < text.size() && text[begin] == ' ') ++begin;
    std::size_t end = begin;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    if (end > begin && end < text.size() && text[end] == ',')
      names.emplace_back(text.substr(begin, end - begin));
  }
  return names;
}

// The double-quoted texts of `text` (string literals of a source file), in order, as written
// (escapes kept). A quote in a character literal opens none; a literal ends at its line's end.
std::vector<std::string> QuotedTexts(std::string_view text) {
  std::vector<std::string> quoted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"' || (i > 0 && text[i - 1] == '\'')) continue;
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '"' && text[end] != '\n')
      end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) break;
    if (text[end] == '"') quoted.emplace_back(text.substr(i + 1, end - i - 1));
    i = end;
  }
  return quoted;
}

std::string SnakeCase(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = name[i];
    if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1])))
      out += '_';
    out += char(std::tolower(c));
  }
  return out;
}

// Every regular file under `root`/`folder` with one of `extensions`, as paths from `root`, sorted.
std::vector<std::string> FilesUnder(const fs::path& root, std::string_view folder,
                                    std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> files;
  std::error_code error;
  const fs::path top = root / folder;
  if (!fs::is_directory(top, error)) return files;
  for (auto it = fs::recursive_directory_iterator(top, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string extension = it->path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
      files.push_back(it->path().lexically_relative(root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Exists(const fs::path& root, std::string_view file) {
  std::error_code error;
  return !file.empty() && fs::is_regular_file(root / file, error);
}

std::string TopFolder(std::string_view file) {
  const std::size_t slash = file.find('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : file.substr(0, slash));
}

std::string Beside(std::string_view file, std::string_view extension) {
  return fs::path(file).replace_extension(extension).generic_string();
}

std::string Folder(std::string_view file) { return fs::path(file).parent_path().generic_string(); }

// The script a run test names, from the project root, or empty: tests name a script by its file
// name (the runner fixture looks in `kScripts`), from the tests folder ("data/scripts/x.input")
// or from the root; whichever names a file under `kScripts`.
std::string ScriptPath(std::string_view quoted, const fs::path& root) {
  if (!quoted.ends_with(".input") && !quoted.ends_with(".txt")) return "";
  const std::string scripts(kScripts), tests = TopFolder(kScripts);
  for (std::string path : {scripts + "/" + std::string(quoted), tests + "/" + std::string(quoted),
                           std::string(quoted)}) {
    path = fs::path(path).lexically_normal().generic_string();
    if (path.starts_with(scripts + "/") && Exists(root, path)) return path;
  }
  return "";
}

// A run test: its path, its text, and the scenes it plays with the script given with each (the
// first script quoted after the scene's name in one statement; "" for the script of no input).
struct RunTestFile {
  std::string path, text;
  std::vector<std::pair<std::string, std::string>> plays;
};

// The statements of a source's text: split at the semicolons outside quotes.
std::vector<std::string_view> Statements(std::string_view text) {
  std::vector<std::string_view> statements;
  std::size_t from = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"' && !(i > 0 && text[i - 1] == '\'')) {
      quoted = !quoted;
    } else if (c == '\n') {
      quoted = false;  // a quote never spans lines
    } else if (c == ';' && !quoted) {
      statements.push_back(text.substr(from, i - from));
      from = i + 1;
    }
  }
  statements.push_back(text.substr(from));
  return statements;
}

RunTestFile ReadRunTest(const std::string& path, const std::set<std::string, std::less<>>& scenes,
                        const fs::path& root) {
  RunTestFile test{path, ReadFile(root / path), {}};
  for (std::string_view statement : Statements(test.text)) {
    const std::vector<std::string> quoted = QuotedTexts(statement);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
      if (!scenes.contains(quoted[i])) continue;
      for (std::size_t j = i + 1; j < quoted.size(); ++j)
        if (std::string script = ScriptPath(quoted[j], root); !script.empty()) {
          if (fs::path(script).filename() == kNoInput) script.clear();
          test.plays.emplace_back(quoted[i], std::move(script));
          break;
        }
    }
  }
  return test;
}

// The run test and script of one scene among the run test files.
void FindRunTest(SceneFiles& scene, const std::vector<RunTestFile>& tests, const fs::path& root) {
  const std::string quoted = "\"" + scene.name + "\"", escaped = "\\\"" + scene.name + "\\\"";
  const std::string snake = SnakeCase(scene.name);
  const auto played = [&](const RunTestFile& test) {
    return std::find_if(test.plays.begin(), test.plays.end(),
                        [&](const auto& play) { return play.first == scene.name; });
  };
  // Better is lower: named exactly after the scene, named after it, playing it, naming it.
  auto rank = [&](const RunTestFile& test) {
    const std::string file = fs::path(test.path).filename().string();
    if (file == snake + "_run_test.cpp" || file == snake + "_script_test.cpp") return 0;
    if (file.starts_with(snake + "_")) return 1;
    if (played(test) != test.plays.end()) return 2;
    if (test.text.find(quoted) != std::string::npos || test.text.find(escaped) != std::string::npos)
      return 3;
    return 4;
  };
  const RunTestFile* found = nullptr;
  int best = 4;
  for (const RunTestFile& test : tests)
    if (const int r = rank(test); r < best) {
      best = r;
      found = &test;
    }
  if (!found) return;
  scene.runTest = found->path;
  // The script it plays the scene with (one named after the scene, if it plays it with several).
  const auto namedAfter = [&](const std::string& path) {
    const std::string base = fs::path(path).stem().string();
    return !path.empty() && (snake.starts_with(base) || base.starts_with(snake));
  };
  if (auto play = played(*found); play != found->plays.end()) {
    scene.script = play->second;
    for (; play != found->plays.end(); ++play)
      if (play->first == scene.name && namedAfter(play->second)) {
        scene.script = play->second;
        break;
      }
    return;
  }
  // Else a script it names that it plays no other scene with (unless named exactly after the
  // scene, as a scene reached from another is played), one named after the scene first.
  std::vector<std::string> scripts;
  for (const std::string& text : QuotedTexts(found->text)) {
    std::string path = ScriptPath(text, root);
    if (path.empty() || fs::path(path).filename() == kNoInput) continue;
    const bool other = std::any_of(found->plays.begin(), found->plays.end(),
                                   [&](const auto& play) { return play.second == path; });
    if (!other || fs::path(path).stem() == snake) scripts.push_back(std::move(path));
  }
  if (scripts.empty()) return;
  auto named = std::find_if(scripts.begin(), scripts.end(), namedAfter);
  scene.script = named != scripts.end() ? *named : scripts.front();
}

// Where each component name has its `COMPONENT(...)` line, among the sources of `layers`.
std::map<std::string, std::vector<std::string>, std::less<>> Declarations(
    const fs::path& root, const std::set<std::string>& layers) {
  std::map<std::string, std::vector<std::string>, std::less<>> declared;
  for (const std::string& layer : layers)
    for (const std::string& file : FilesUnder(root, layer, {".h", ".cpp"}))
      for (std::string& name : DeclaredComponents(ReadFile(root / file)))
        declared[std::move(name)].push_back(file);
  for (auto& [name, files] : declared) std::sort(files.begin(), files.end());
  return declared;
}

std::string HeaderOf(const Registered& type, const std::vector<std::string>& declaredIn,
                     const fs::path& root) {
  const std::string beside = Beside(type.file, ".h");
  auto has = [&](const std::string& f) {
    return std::find(declaredIn.begin(), declaredIn.end(), f) != declaredIn.end();
  };
  if (has(beside)) return beside;
  if (has(type.file)) return type.file;
  const std::string folder = Folder(type.file);
  for (const std::string& f : declaredIn)
    if (f.ends_with(".h") && Folder(f) == folder) return f;
  for (const std::string& f : declaredIn)
    if (f.ends_with(".h")) return f;
  if (!declaredIn.empty()) return declaredIn.front();
  return Exists(root, beside) ? beside : "";
}

std::string Cell(std::string_view text) {
  return text.empty() ? "" : "`" + std::string(text) + "`";
}

}  // namespace

fs::path SourceRoot() {
#ifdef GAME_SOURCE_DIR
  return GAME_SOURCE_DIR;
#else
  return {};
#endif
}

std::vector<SceneFiles> FindSceneFiles(const std::vector<content::SceneRecord>& scenes,
                                       const fs::path& root) {
  std::set<std::string, std::less<>> names;
  for (const content::SceneRecord& scene : scenes) names.emplace(scene.name);
  std::vector<RunTestFile> tests;
  for (const std::string& file : FilesUnder(root, kRunTests, {".cpp"}))
    if (file.ends_with("_run_test.cpp") || file.ends_with("_script_test.cpp"))
      tests.push_back(ReadRunTest(file, names, root));
  std::vector<SceneFiles> found;
  for (const content::SceneRecord& scene : scenes) {
    SceneFiles entry{scene.name, Exists(root, scene.file) ? std::string(scene.file) : "", "", ""};
    FindRunTest(entry, tests, root);
    found.push_back(std::move(entry));
  }
  return found;
}

std::string SceneListing(const std::vector<SceneFiles>& scenes) {
  auto field = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
  std::string out;
  for (const SceneFiles& s : scenes)
    out += s.name + "\t" + field(s.file) + "\t" + field(s.script) + "\t" + field(s.runTest) + "\n";
  return out;
}

std::vector<Registered> RegisteredTypes() {
  std::vector<Registered> types;
  for (const platform::TypeInfo* t : platform::TypeInfo::All())
    types.push_back({t->name, std::string(t->file)});
  return types;
}

std::vector<ComponentRow> FindComponents(const std::vector<Registered>& types,
                                         const std::vector<content::SceneRecord>& scenes,
                                         const fs::path& root) {
  std::set<std::string> layers;
  for (const Registered& t : types)
    if (std::string layer = TopFolder(t.file); !layer.empty()) layers.insert(layer);
  const auto declared = Declarations(root, layers);

  std::map<std::string,
           std::vector<std::pair<std::string, std::map<std::string, int, std::less<>>>>>
      pages;  // layer -> (page, its words)
  for (const std::string& layer : layers)
    for (const std::string& page : FilesUnder(root, std::string(kDocs) + "/" + layer, {".md"}))
      pages[layer].emplace_back(page, CountWords(ReadFile(root / page)));

  // Check and demonstration scenes first, each in build order; a file read once.
  std::vector<const content::SceneRecord*> ordered;
  for (const content::SceneRecord& s : scenes)
    if (s.orderKey >= content::order::kDemo) ordered.push_back(&s);
  for (const content::SceneRecord& s : scenes)
    if (s.orderKey < content::order::kDemo) ordered.push_back(&s);
  std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> sceneWords;
  for (const content::SceneRecord* s : ordered)
    if (!sceneWords.contains(s->file) && Exists(root, s->file))
      sceneWords.emplace(std::string(s->file), CountWords(ReadFile(root / s->file)));

  std::vector<ComponentRow> rows;
  for (const Registered& t : types) {
    ComponentRow row{t.name, TopFolder(t.file), t.file, "", "", ""};
    const auto decl = declared.find(t.name);
    row.header =
        HeaderOf(t, decl == declared.end() ? std::vector<std::string>{} : decl->second, root);
    int best = 0;
    for (const auto& [page, words] : pages[row.layer])
      if (auto it = words.find(t.name); it != words.end() && it->second > best) {
        best = it->second;
        row.doc = page;
      }
    // A scene of the registering file shows that file's own type (two types may share a name).
    for (const content::SceneRecord* s : ordered)
      if (s->file == t.file) {
        row.scene = s->name;
        break;
      }
    for (const content::SceneRecord* s : ordered) {
      if (!row.scene.empty()) break;
      if (auto it = sceneWords.find(s->file); it != sceneWords.end() && it->second.contains(t.name))
        row.scene = s->name;
    }
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const ComponentRow& a, const ComponentRow& b) {
    return std::tie(a.layer, a.name, a.file) < std::tie(b.layer, b.name, b.file);
  });
  return rows;
}

std::vector<std::string> NameWords(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (char ch : name) {
    const unsigned char c = ch;
    if (!std::isalpha(c)) {
      flush();
      continue;
    }
    if (std::isupper(c)) flush();
    word += char(std::tolower(c));
  }
  flush();
  return words;
}

std::string ComponentsPage(const std::vector<ComponentRow>& rows) {
  std::string out =
      "# Components\n"
      "\n"
      "Every registered component type: its layer (the top folder of the file that registers "
      "it),\nthe file that registers it, the header with its `COMPONENT` line, the page of "
      "`docs/<layer>/`\nthat names it most, and a check scene whose file uses it. Rules: "
      "`app/catalogue.h`.\n"
      "\n"
      "Written by `" +
      std::string(kRegenerate) +
      "` from the registrations and the source tree; do not edit it by hand.\n"
      "A test fails when this copy is stale.\n"
      "\n"
      "| Component | Layer | Registered in | Header | Doc page | Check scene |\n"
      "|---|---|---|---|---|---|\n";
  for (const ComponentRow& r : rows) {
    const std::string doc = r.doc.empty() ? ""
                                          : "[" + r.doc.substr(kDocs.size() + 1) + "](" +
                                                r.doc.substr(kDocs.size() + 1) + ")";
    out += "| " + Cell(r.name) + " | " + r.layer + " | " + Cell(r.file) + " | " + Cell(r.header) +
           " | " + doc + " | " + (r.scene.empty() ? "" : "\"" + r.scene + "\"") + " |\n";
  }

  // The glossary: each entry some name holds as a run of whole words, with the first such name.
  out +=
      "\n"
      "## Pinyin words in component names\n"
      "\n"
      "| Pinyin | Meaning | For example |\n"
      "|---|---|---|\n";
  std::vector<std::pair<std::string, std::vector<std::string>>> named;
  for (const ComponentRow& r : rows) named.emplace_back(r.name, NameWords(r.name));
  std::sort(named.begin(), named.end());
  for (const Gloss& g : kGlossary) {
    std::string joined;
    for (char c : g.pinyin)
      if (c != ' ') joined += c;
    const std::string* example = nullptr;
    for (const auto& [name, words] : named) {
      for (std::size_t i = 0; i < words.size() && !example; ++i) {
        std::string run;
        for (std::size_t j = i; j < words.size() && run.size() < joined.size(); ++j)
          run += words[j];
        if (run == joined) example = &name;
      }
      if (example) break;
    }
    if (example)
      out += "| " + std::string(g.pinyin) + " | " + std::string(g.meaning) + " | `" + *example +
             "` |\n";
  }
  return out;
}

std::string Staleness(std::string_view checkedIn, std::string_view generated) {
  if (checkedIn == generated) return "";
  std::size_t line = 1, at = 0;
  const std::size_t n = std::min(checkedIn.size(), generated.size());
  while (at < n && checkedIn[at] == generated[at])
    if (checkedIn[at++] == '\n') ++line;
  auto lineAt = [&](std::string_view text) {
    const std::size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string_view::npos || at == 0 ? 0 : begin + 1;
    return std::string(text.substr(from, text.find('\n', from) - from));
  };
  return std::string(kComponentsPage) + " is stale at line " + std::to_string(line) +
         ":\n  checked in: " + lineAt(checkedIn) + "\n  generated:  " + lineAt(generated) +
         "\nRegenerate it with: " + std::string(kRegenerate) + "\n";
}

}  // namespace app::catalogue
