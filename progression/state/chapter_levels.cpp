// The chapter-and-level model of the central game state: six chapters of five levels with their
// best scores, ratings, the best and worst outfits of the table "fuzhuang", the titles of the
// table "dangao" and the numbered slots of saved pictures.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/utilities/array_tools.h"
#include "platform/base/log.h"
#include "platform/io/store.h"
#include "progression/rewards/achievements.h"
#include "progression/state/total_game_manager.h"

namespace game {

namespace {
namespace Log = platform::Log;

constexpr std::string_view kOutfitTable = "/ConstData/fuzhuang.csv";
constexpr std::string_view kTitleTable = "/ConstData/dangao.csv";
constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";  // "、"
// Ten zero-based columns form five best/worst pairs, one per entry of kOutfitTypes. GetBestArray
// indexes that array by pair number, so a wider range needs more entries there.
constexpr int kFirstOutfitColumn = 3, kLastOutfitColumn = 12;
constexpr int kChineseTitleColumn = 12, kOtherTitleColumn = 13;

// The types of each pair of outfit columns (best, worst), from column 3 on.
const std::array<std::vector<std::string_view>, 5> kOutfitTypes = {{
    {"lianyiqun"},
    {"yifu"},
    {"toufa"},
    {"xianglian", "erhuan", "toushi"},
    {"xie"},
}};

bool ValidChapter(int chapter, std::string_view what) {
  if (chapter >= 0 && chapter < TotalGameManager::kChapterCount) return true;
  Log::Warning("TotalGameManager: " + std::string(what) + " of chapter " + std::to_string(chapter) +
               ", which does not exist");
  return false;
}

bool ValidFlat(int flat, std::string_view what) {
  if (flat >= 0 && flat < TotalGameManager::kScoreCount) return true;
  Log::Warning("TotalGameManager: " + std::string(what) + " of level " + std::to_string(flat) +
               ", which does not exist");
  return false;
}

// A whole decimal int: an optional "-", then digits only, within the int range.
std::optional<std::int64_t> DecimalInt(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // By here the text is digits with at most one leading "-", so what can still fail is the range:
  // "2147483648" is refused. The wider return type lets GetDressUpDataItems subtract 1 from the
  // lowest int without overflow.
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int TotalGameManager::GetArrayIndex() const { return GetArrayIndex(chapterIndex, levelIndex); }

float TotalGameManager::GetStarCount(int chapter) const {
  if (!ValidChapter(chapter, "the stars")) return 0;
  // Comes after the chapter check, so a chapter that does not exist still gives 0.
  if (openAllLevel) return 20;
  float sum = 0;
  for (int level = 0; level < kLevelsPerChapter; ++level)
    sum += scoreArray[GetArrayIndex(chapter, level)];
  return sum;
}

float TotalGameManager::GetStarCount(int chapter, int level) const {
  const int flat = GetArrayIndex(chapter, level);
  if (!ValidFlat(flat, "the score")) return 0;
  return scoreArray[flat];
}

bool TotalGameManager::IsLevelOpen(int flat) const {
  if (!ValidFlat(flat, "the opening")) return false;
  // Flat level 0 has no level before it, so this return also keeps the next line from reading
  // index -1. With scores only on levels 0 to 2, level 3 is open and level 4 is not.
  if (flat == 0 || openAllLevel) return true;
  return scoreArray[flat] > 0 || scoreArray[flat - 1] > 0;
}

// passChapterIndexMax holds the frontier chapter plus one. With passChapterIndexMax 3 and
// passLevelIndexMax 1, chapters 0 and 1 give 99, beyond any level index, and frontier chapter 2
// gives 2, the level after the last one passed.
int TotalGameManager::OpenLevelIndex(int chapter) const {
  if (!ValidChapter(chapter, "the open levels")) return 0;
  return chapter < passChapterIndexMax - 1 ? 99 : passLevelIndexMax + 1;
}

// Counts the passed levels up to the first gap: scores 80, 60, 0, 90 give 2. With no gap the
// result is the size of scoreArray, so it is not always a valid index.
int TotalGameManager::GetPassLevelCountIndex() const {
  const auto firstOpen = std::ranges::find_if(scoreArray, [](float s) { return s <= 0; });
  return static_cast<int>(firstOpen - scoreArray.begin());
}

void TotalGameManager::MoveFrontier(int chapter, int level) {
  // Before the first pass passChapterIndexMax is 0, which alone would put the frontier at -1; the
  // max makes it chapter 0.
  const int frontier = std::max(passChapterIndexMax - 1, 0);
  const bool ahead = chapter > frontier || (chapter == frontier && level > passLevelIndexMax);
  if (!ahead) return;  // a replay behind the frontier
  // Passing chapter 0, level 4 stores 2 and -1, so chapter 1, level 0 is the next pass that counts
  // as ahead. The last chapter has no successor and stores 6 and 4.
  if (level == kLevelsPerChapter - 1 && chapter < kChapterCount - 1) {
    passChapterIndexMax = chapter + 2;  // the next chapter opens at its start
    passLevelIndexMax = -1;
  } else {
    passChapterIndexMax = chapter + 1;
    passLevelIndexMax = level;
  }
}

void TotalGameManager::PassLevel(float score) {
  const int flat = GetArrayIndex();
  if (!ValidFlat(flat, "the pass")) return;
  MoveFrontier(chapterIndex, levelIndex);
  // A worse replay keeps the old best, while the achievement call below gets the score of this
  // run. Save comes last so that the new frontier and best score are both stored.
  scoreArray[flat] = std::max(scoreArray[flat], score);
  isPassLevel = ChengJiuCtrl::ChengJiuFinish(flat, score);
  Save();
}

// Tested from the top down, so the first bound reached decides: 86 gives 3 and 85 gives 2. The
// result stays within 0 to 4 for any int, which GetPingJiaStr relies on to index its five words.
int TotalGameManager::GetPingJiaLevel(int score) {
  if (score >= 95) return 4;
  if (score >= 86) return 3;
  if (score >= 71) return 2;
  if (score >= 50) return 1;
  return 0;
}

std::string TotalGameManager::GetPingJiaStr(int score) {
  static constexpr std::array<const char*, 5> kWords = {"失败", "一般", "可口", "超赞", "完美"};
  return kWords[GetPingJiaLevel(score)];
}

TotalGameManager::DressUpItems TotalGameManager::GetDressUpDataItems(std::string_view typeName,
                                                                     std::string_view idValues) {
  DressUpItems items;
  if (!dressUpItemMaker) {
    Log::Error("TotalGameManager: no dress-up item maker, no items of " + std::string(typeName));
    return items;
  }
  // A cell may mix both separators. Ids in the table are one higher than in the item key: "3、5"
  // for type "yifu" makes "yifu_2" and "yifu_4". Pieces that are not whole numbers are dropped
  // without a log.
  for (std::string_view piece : ArrayTools::SplitDroppingEmpty(idValues, ","))
    for (std::string_view id : ArrayTools::SplitDroppingEmpty(piece, kIdeographicComma))
      if (const auto n = DecimalInt(id))
        items.push_back(
            dressUpItemMaker(typeName, std::string(typeName) + "_" + std::to_string(*n - 1)));
  return items;
}

void TotalGameManager::GetBestArray(int chapter, int level, DressUpItems& bestArray,
                                    DressUpItems& worstArray) {
  bestArray.clear();
  worstArray.clear();
  if (!dressUpItemMaker) {
    Log::Error("TotalGameManager: no dress-up item maker, no outfit of level " +
               std::to_string(GetArrayIndex(chapter, level)));
    return;
  }
  try {
    const CsvTable table = MyReadCSV::Read(kOutfitTable);
    // Flat level 0 reads row 1, whereas GetTitle uses its level as the row unshifted.
    const int rowIndex = GetArrayIndex(chapter, level) + 1;
    if (rowIndex < 0 || rowIndex >= static_cast<int>(table.size()))
      throw std::out_of_range("no row " + std::to_string(rowIndex));
    const CsvRow& row = table[rowIndex];
    for (int column = kFirstOutfitColumn; column <= kLastOutfitColumn; ++column) {
      // A short row throws midway, and the items gathered from earlier columns stay in the two
      // arrays.
      if (column >= static_cast<int>(row.size()))
        throw std::out_of_range("row " + std::to_string(rowIndex) + " has no column " +
                                std::to_string(column));
      // Column 10 has offset 7: odd, so worst, and pair 3, whose three types each read the same
      // ids from the cell.
      const int offset = column - kFirstOutfitColumn;
      DressUpItems& into = offset % 2 == 0 ? bestArray : worstArray;
      for (std::string_view type : kOutfitTypes[offset / 2])
        for (auto& item : GetDressUpDataItems(type, row[column])) into.push_back(std::move(item));
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("csv解析:") + e.what() + " (TotalGameManager.GetBestArray)");
  }
}

std::string TotalGameManager::GetTitle(int level) const {
  if (level == -1) level = levelIndex;
  const int column =
      MyAppLanguage::Instance()->IsChinese() ? kChineseTitleColumn : kOtherTitleColumn;
  try {
    const CsvTable table = MyReadCSV::Read(kTitleTable);
    if (level < 0 || level >= static_cast<int>(table.size()) ||
        column >= static_cast<int>(table[level].size())) {
      Log::Error("TotalGameManager: the title table has no row " + std::to_string(level) +
                 " with a column " + std::to_string(column));
      return {};
    }
    return table[level][column];
  } catch (const std::exception& e) {
    Log::Error(std::string("csv解析:") + e.what() + " (TotalGameManager.GetTitle)");
    return {};
  }
}

std::string TotalGameManager::GetTitle2(int /*level*/) const {
  // Numbers run in groups of six: levelIndex 7 gives "2-2 " followed by the title.
  return std::to_string(levelIndex / 6 + 1) + "-" + std::to_string(levelIndex % 6 + 1) + " " +
         GetTitle(levelIndex);
}

// Each call advances and stores the slot, so call it once per saved picture. With two slots the
// names end in 0, 1, 0 and so on; chapters 1 and 3 have one slot and reuse 0.
std::string TotalGameManager::GetSaveImageName() const {
  const std::string key = "LastSaveImageName_ChapterIndex_" + std::to_string(chapterIndex);
  const int slots = chapterIndex == 1 || chapterIndex == 3 ? 1 : 2;
  const int stored = platform::Prefs::GetInt(key, -1);  // a negative slot counts as absent
  const int slot = stored >= 0 ? (stored + 1) % slots : 0;
  platform::Prefs::SetInt(key, slot);
  return "image" + std::to_string(chapterIndex) + "_" + std::to_string(slot);
}

}  // namespace game
