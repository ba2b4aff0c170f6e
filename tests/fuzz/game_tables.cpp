// libFuzzer target for the readers of the data tables: any bytes as every table at once (the
// price table, the outfit table, the title table, the achievement table and the dialogue
// table), in Chinese or English (the input's last byte), read by the game's own consumers in a
// fresh world.
//
// Each consumer is checked against the rows the table reader gives: the prices are the rows up
// to the first short one; the outfits of a level are the numbered items of its row's ten
// cells; a title is its cell or "" with an error line; the achievements keep one entry per row;
// the dialogue of a level is exactly its rows. A bad table logs "csv解析:" and gives nothing;
// only the achievements and the dialogue let the reader's bad-quote error through, as
// documented, and nothing else may escape.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/utilities/array_tools.h"
#include "progression/rewards/achievements.h"
#include "progression/state/total_game_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::Check;
using game::CsvRow;
using game::CsvTable;
using game::TotalGameManager;
using platform::LogLevel;

constexpr std::string_view kBadTable = "csv解析:";

struct Tables {
  bool bad = false;  // the reader refuses the text (a bad quote)
  CsvTable rows;
};

// An achievement's whole number: spaces and tabs around it (and a row break after it) allowed.
std::optional<int> TrimmedInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return fuzz::WholeInt(text);
}

// The keys of the items of one outfit cell: numbers split at "," and "、", each N giving
// "type|type_<N-1>".
std::vector<std::string> CellKeys(std::string_view type, std::string_view cell) {
  std::vector<std::string> keys;
  for (const std::string& piece : fuzz::Pieces(cell))
    for (const std::string& id : fuzz::Pieces(piece, "\xE3\x80\x81"))
      if (const auto n = fuzz::WholeInt(id))
        keys.push_back(std::string(type) + "|" + std::string(type) + "_" +
                       std::to_string(std::int64_t(*n) - 1));
  return keys;
}

std::vector<std::string> Keys(const TotalGameManager::DressUpItems& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item->FullKey());
  return out;
}

void CheckPrices(TotalGameManager& tgm, const Tables& t, const fuzz::LogWatch& log) {
  tgm.GetDressUpInfo();
  std::vector<TotalGameManager::DressUpInfo> want;
  bool stopped = t.bad;
  for (const CsvRow& row : t.rows) {
    if (stopped) break;
    if (row[0].empty()) continue;
    if (row.size() < 4) {
      stopped = true;
      break;
    }
    want.push_back({row[0], row[1], row[2], game::ArrayTools::ToInt(row[3])});
  }
  Check(tgm.dressUpInfos.size() == want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& got = tgm.dressUpInfos[i];
    Check(got.typeName == want[i].typeName && got.itemName == want[i].itemName &&
          got.description == want[i].description && got.price == want[i].price);
  }
  Check((log.Count(LogLevel::Error, kBadTable) > 0) == stopped);
  // A lookup finds the first row of that type and item, or an empty row of price 0.
  for (const auto& info : want) {
    const auto found = tgm.GetDressUpInfo(info.typeName, info.itemName);
    const auto first = std::ranges::find_if(want, [&](const auto& w) {
      return w.typeName == info.typeName && w.itemName == info.itemName;
    });
    Check(found.price == first->price && found.description == first->description);
  }
  const auto none = tgm.GetDressUpInfo("\x01 no type", "\x01 no item");
  Check(none.typeName.empty() && none.itemName.empty() && none.price == 0);
}

void CheckOutfits(int chapter, int level, const Tables& t, fuzz::LogWatch& log) {
  static constexpr std::string_view kTypes[5][3] = {
      {"lianyiqun"}, {"yifu"}, {"toufa"}, {"xianglian", "erhuan", "toushi"}, {"xie"}};
  log.Clear();
  TotalGameManager::DressUpItems best, worst;
  TotalGameManager::GetBestArray(chapter, level, best, worst);
  std::vector<std::string> wantBest, wantWorst;
  const int rowIndex = TotalGameManager::GetArrayIndex(chapter, level) + 1;
  bool fault = t.bad || rowIndex < 0 || rowIndex >= static_cast<int>(t.rows.size());
  if (!fault) {
    const CsvRow& row = t.rows[rowIndex];
    for (int column = 3; column <= 12 && !fault; ++column) {
      if (column >= static_cast<int>(row.size())) {
        fault = true;
        break;
      }
      std::vector<std::string>& into = (column - 3) % 2 == 0 ? wantBest : wantWorst;
      for (std::string_view type : kTypes[(column - 3) / 2])
        if (!type.empty())
          for (std::string& key : CellKeys(type, row[column])) into.push_back(std::move(key));
    }
  }
  Check(Keys(best) == wantBest && Keys(worst) == wantWorst);
  Check((log.Count(LogLevel::Error, kBadTable) == 1) == fault);
}

void CheckTitle(const TotalGameManager& tgm, int level, bool chinese, const Tables& t,
                fuzz::LogWatch& log) {
  log.Clear();
  const std::string title = tgm.GetTitle(level);
  if (level == -1) level = tgm.levelIndex;
  const std::size_t column = chinese ? 12 : 13;
  const bool has = !t.bad && level >= 0 && level < static_cast<int>(t.rows.size()) &&
                   column < t.rows[level].size();
  Check(title == (has ? t.rows[level][column] : std::string()));
  Check((log.Count(LogLevel::Error) == 1) == !has);
}

void CheckAchievements(const Tables& t, fuzz::LogWatch& log) {
  log.Clear();
  std::vector<game::ChengJiuRow> rows;
  try {
    rows = game::ChengJiuRow::ReadTable();
  } catch (const game::CsvFormatError&) {
    return Check(t.bad);
  }
  Check(!t.bad && rows.size() == t.rows.size());
  int faults = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CsvRow& fields = t.rows[i];
    const game::ChengJiuRow& row = rows[i];
    Check(row.title == fields[0]);
    Check(row.englishTitle == (fields.size() > 5 ? fields[5] : std::string()));
    Check(row.complete == (fields.size() >= 6));
    const auto number = [&](std::size_t f) {
      return f < fields.size() ? TrimmedInt(fields[f]) : std::nullopt;
    };
    Check(row.coin == number(1).value_or(0) && row.level == number(2));
    if (row.stars)
      Check(fields.size() > 3 && fields[3].find_first_not_of(" \t\r") != std::string::npos);
    if (!row.complete || (!row.title.empty() && (!row.level || !row.stars))) ++faults;
  }
  Check(log.Count(LogLevel::Error, "ChengJiuCtrl: row ") == faults);
}

void CheckDialogue(int level, const Tables& t, fuzz::LogWatch& log) {
  log.Clear();
  CsvTable rows;
  std::string text;
  try {
    rows = game::MyReadCSV::GetDuiHua(level);
    text = game::MyReadCSV::GetDuiHuaWithFormat(level);
  } catch (const game::CsvFormatError&) {
    return Check(t.bad);
  }
  Check(!t.bad);
  CsvTable want;
  std::string wantText;
  int skipped = 0;
  for (const CsvRow& row : t.rows) {
    if (row[0] != std::to_string(level + 1)) continue;
    want.push_back(row);
    if (row.size() < 4)
      ++skipped;
    else
      wantText += row[2] + ":" + row[3] + "\n\n";
  }
  Check(rows == want && text == wantText);
  Check(log.Count(LogLevel::Warning, kBadTable) == skipped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool chinese = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();
  fuzz::FuzzWorld w;
  for (const char* name :
       {"fuzhuangprice", "fuzhuang", "dangao", "chengjiu", "duihua", "duihua_eng"})
    w.world().resources().AddText(std::string("ConstData/") + name, text);
  Tables t;
  try {
    t.rows = game::MyReadCSV::ReadText(text);
  } catch (const game::CsvFormatError&) {
    t.bad = true;
  }
  TotalGameManager* tgm =
      w.Build([&] { return w.Make("State")->AddComponent<TotalGameManager>(); });
  game::MyAppLanguage::Instance()->Set(chinese ? game::MyAppLanguageType::Chinese
                                               : game::MyAppLanguageType::English);
  fuzz::LogWatch log;
  CheckPrices(*tgm, t, log);
  const int rows = static_cast<int>(t.rows.size());
  for (auto [chapter, level] :
       {std::pair{0, 0}, {0, 1}, {1, 0}, {5, 4}, {6, 0}, {-1, 0}, {(rows - 2) / 5, (rows - 2) % 5}})
    CheckOutfits(chapter, level, t, log);
  for (int level : {-1, 0, 1, rows - 1, rows, -2}) CheckTitle(*tgm, level, chinese, t, log);
  CheckAchievements(t, log);
  for (int level : {-1, 0, 1, 2}) CheckDialogue(level, t, log);
  return 0;
}
