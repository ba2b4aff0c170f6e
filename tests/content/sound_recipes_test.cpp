// The stand-in sounds: every recipe renders a clean, distinct sound of sensible length, loops
// join without a step, and every sound and music name the game's code plays has a recipe.
#include "content/kits/platform/sound_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/io/files.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Used both to render and to turn a sample count back into seconds, so the two agree. At this rate
// the shortest length allowed below, 0.02 s, is 882 samples.
constexpr int kRate = 44100;

struct Rendered {
  std::string name;
  std::vector<std::int16_t> samples;
  bool loop, music;
};

// Renders each recipe once, on the first call, and hands the same read-only list to the tests that
// ask for it, so that several tests don't pay for the rendering again.
const std::vector<Rendered>& All() {
  static const std::vector<Rendered> all = [] {
    std::vector<Rendered> out;
    for (const std::string& name : content::SoundRecipeNames()) {
      const auto recipe = content::FindSoundRecipe(name);
      out.push_back(
          {name, Synth::Render(*recipe, kRate), recipe->loop, content::IsMusicName(name)});
    }
    return out;
  }();
  return all;
}

TEST(SoundRecipes, EachRendersACleanSoundOfSensibleLength) {
  ASSERT_GT(All().size(), 100u);
  for (const Rendered& r : All()) {
    SCOPED_TRACE(r.name);
    const double seconds = double(r.samples.size()) / kRate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LE(seconds, r.music ? 20.0 : 3.0);
    // Summed as double because the squares outgrow an int at once: a single full-scale sample
    // already gives about 1.07 billion, and two of them pass the int limit.
    double sum = 0;
    int peak = 0;
    for (std::int16_t v : r.samples) {
      sum += double(v) * v;
      // The peak is taken in int, where -32768 has a positive counterpart; a 16-bit value could
      // not hold it.
      peak = std::max(peak, std::abs(int(v)));
    }
    // The root mean square must pass 300, about 1% of full scale. An empty render divides zero by
    // zero, and the resulting NaN fails the comparison too.
    EXPECT_GT(std::sqrt(sum / double(r.samples.size())), 300) << "heard";
    // The limit is 26213.6, so a peak of 26213 passes and 26214 fails.
    EXPECT_LT(peak, 32767 * 0.8) << "room left for a few sounds at once";
    // Checked both ways: a looping effect must have the "Loop" ending, and a name with that ending
    // must loop.
    EXPECT_EQ(r.loop, r.music || r.name.ends_with("Loop")) << "loops are the looping names";
  }
}

TEST(SoundRecipes, NoTwoNamesSoundTheSame) {
  // Keyed by the whole sample data, so two recipes clash only when they match in length and in
  // every sample. On a clash emplace keeps the earlier entry, which lets the message name both
  // sounds.
  std::map<std::vector<std::int16_t>, std::string> seen;
  for (const Rendered& r : All()) {
    auto [it, added] = seen.emplace(r.samples, r.name);
    EXPECT_TRUE(added) << r.name << " renders as " << it->second;
  }
}

TEST(SoundRecipes, LoopsJoinWithoutAStep) {
  for (const Rendered& r : All()) {
    if (!r.loop) continue;
    SCOPED_TRACE(r.name);
    const auto& s = r.samples;
    // The jump from the last sample back to the first is judged as one more step of the sound
    // itself. If the steepest step inside is 1500, a join of 1400 passes and one of 1600 fails.
    // The fixed limit of 2000 then covers harsh sounds, whose own steps are so large that the
    // first check would let a click through.
    int largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    EXPECT_LT(std::abs(s.front() - s.back()), 2000);
  }
}

class SoundRegistry : public test_support::WorldTest {};

TEST_F(SoundRegistry, MakesAClipOfEachName) {
  content::RegisterSounds();
  for (const std::string& name : content::SoundRecipeNames()) {
    auto clip = Audio::FindClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip->recipe) << name;
    EXPECT_EQ(clip->loop, clip->recipe->loop) << name;
    EXPECT_GT(clip->length, 0) << name;
  }
}

// ------------------------------------------------------------------------------ names in use

// Names the game plays from the source: string literals on lines that play or stop sounds and
// music, constants and fields named for a sound, clip or music, and the clip lists check scenes
// register. A name read from an identifier ending in "Key" is a lookup key, not a sound.
std::map<std::string, std::string> NamesInTheCode() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TESTS_SOURCE_DIR).parent_path();
  // An escaped character is consumed as a pair, so an escaped quote inside a literal does not end
  // it. Group 1 is the text between the quotes.
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  // Group 1 is the identifier and group 2 the name given to it: clickSound = "dianji" yields
  // clickSound and dianji. The identifier is kept so that the "Key" ones can be dropped later.
  const std::regex field(R"re(\b(\w*(?:[Ss]ound|[Cc]lip|Music|BGM)\w*)\s*(?:=|\{)\s*"([^"]+)")re");
  // Three alternatives with one group each, so two of the groups are empty in any match. The first
  // group keeps its quotes because the text goes on to the literal pattern, which needs them.
  const std::regex lists(
      R"re((?:AudioClip\(\s*("[^"]+")|const char\* clip : \{([^}]*)\}|kClipNames = \{([^}]*)\}))re");
  const char* triggers[] = {"MyPlaySound::", "PlayWithInterval", "Audio::Play",
                            "Audio::Stop",   "PlayMusic",        "Music::Play"};
  // Emplace keeps the first file that mentions a name; later mentions change nothing.
  std::map<std::string, std::string> names;  // name -> where
  auto add = [&](const std::string& text, const std::string& where) {
    for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
      if (!(*m)[1].str().empty()) names.emplace((*m)[1].str(), where);
  };
  for (const char* dir : {"content", "foundation", "presentation", "progression", "dressup",
                          "levels", "interaction", "host", "app"}) {
    // A listed directory that does not exist makes the iterator throw, so a renamed folder fails
    // the test and does not quietly shrink the search.
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream all;
      all << in.rdbuf();
      const std::string text = all.str();
      const std::string where = fs::relative(e.path(), root).string();
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        // Besides saving work, this guarantees a character other than a space on the line, so the
        // position found next is valid for compare.
        if (line.find('"') == std::string::npos) continue;
        const auto code = line.find_first_not_of(' ');
        if (line.compare(code, 2, "//") == 0) continue;
        if (std::any_of(std::begin(triggers), std::end(triggers),
                        [&](const char* t) { return line.find(t) != std::string::npos; }))
          add(line, where);
        for (std::sregex_iterator m(line.begin(), line.end(), field), end; m != end; ++m)
          if (!(*m)[1].str().ends_with("Key")) names.emplace((*m)[2].str(), where);
      }
      // Run over the whole text and not line by line, because a braced list may span several
      // lines.
      for (std::sregex_iterator m(text.begin(), text.end(), lists), end; m != end; ++m)
        add((*m)[1].str() + (*m)[2].str() + (*m)[3].str(), where);
    }
  }
  return names;
}

TEST(SoundRecipes, EveryNameTheGamePlaysHasARecipeOrAFile) {
  const auto names = NamesInTheCode();
  // Spot checks that the collection reads each way a name is written.
  for (const char* known : {"click_btn", "开车", "烤箱运行Loop", "错误音", "bgm_start", "3金币",
                            "打招呼_女", "小成功", "放下", "倒面粉"})
    EXPECT_TRUE(names.contains(known)) << known;
  // The child's own recording, made by the microphone while the game runs.
  const std::set<std::string> recorded = {"UseMicrophone"};
  const auto files = Folders::Assets() / "Sounds";
  for (const auto& [name, where] : names) {
    // A recipe is enough by itself; the asset folder is consulted only for names without one.
    if (recorded.contains(name) || content::FindSoundRecipe(name)) continue;
    const bool file = std::filesystem::exists(files / (name + ".ogg")) ||
                      std::filesystem::exists(files / (name + ".wav"));
    EXPECT_TRUE(file) << "no recipe or file for \"" << name << "\" (" << where << ")";
  }
}

}  // namespace
