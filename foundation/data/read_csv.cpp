#include "foundation/data/read_csv.h"

#include <filesystem>

#include "foundation/language/app_language.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"

namespace game {

namespace {

constexpr std::string_view kRowBreak = "\r\n";

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The resource path of a table path: one leading '/' and every ".csv" removed.
std::string ResourcePath(std::string_view filePath) {
  if (filePath.starts_with('/')) filePath.remove_prefix(1);
  std::string path(filePath);
  for (auto at = path.find(".csv"); at != std::string::npos; at = path.find(".csv", at))
    path.erase(at, 4);
  return path;
}

// One pass over the line, a field at a time: an unquoted field runs to the next separator; a
// quoted one to its closing quote, with "" read as one quote. Each step copies whole runs of
// characters rather than one character at a time.
class LineParser {
 public:
  explicit LineParser(std::string_view line) : line_(line), sep_(MyReadCSV::csvSeparator) {}

  CsvRow Parse() {
    if (line_.empty()) {  // the empty line's own field, plus the one an empty end gives
      row_.resize(2);
      return std::move(row_);
    }
    // A field starts at `at` (at the end of the line after a final separator: an empty one).
    std::size_t at = 0;
    bool more = true;
    while (more) {
      const bool quoted = at < line_.size() && line_[at] == '"';
      more = quoted ? Quoted(at + 1, at) : Unquoted(at, at);
    }
    return std::move(row_);
  }

 private:
  // Each returns true when the field ended at a separator, with `next` where the next starts.
  bool Unquoted(std::size_t from, std::size_t& next) {
    const auto sep = line_.find(sep_, from);
    Add(std::string(line_.substr(from, sep - from)));
    next = sep + 1;
    return sep != std::string_view::npos;
  }
  bool Quoted(std::size_t from, std::size_t& next) {
    std::string field;
    for (std::size_t at = from;;) {
      const auto quote = line_.find('"', at);
      if (quote == std::string_view::npos) {  // open at the end of the line
        field.append(line_.substr(at));
        if (at < line_.size()) field += kRowBreak;
        Add(std::move(field));
        return false;
      }
      field.append(line_.substr(at, quote - at));
      if (quote + 1 == line_.size()) break;  // the closing quote ends the line
      const char after = line_[quote + 1];
      if (after == sep_) {
        next = quote + 2;
        Add(std::move(field));
        return true;
      }
      if (after != '"') throw CsvFormatError();
      field += '"';
      at = quote + 2;
    }
    Add(std::move(field));
    return false;
  }
  void Add(std::string field) {
    row_.push_back(MyReadCSV::trimColumns ? std::string(Trimmed(field)) : std::move(field));
  }

  std::string_view line_;
  char sep_;
  CsvRow row_;
};

}  // namespace

CsvRow MyReadCSV::ParseLine(std::string_view line) { return LineParser(line).Parse(); }

CsvTable MyReadCSV::ReadText(std::string_view text) {
  CsvTable rows;
  while (!text.empty()) {
    const auto end = text.find(kRowBreak);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty()) rows.push_back(ParseLine(piece));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kRowBreak.size());
  }
  return rows;
}

CsvTable MyReadCSV::Read(std::string_view filePath, std::string_view /*encoding*/) {
  const std::string path = ResourcePath(filePath);
  const auto text = platform::World::Current().resources().LoadText(path);
  if (!text) {
    platform::Log::Warning("MyReadCSV: no table resource \"" + path + "\"");
    return {};
  }
  return ReadText(*text);
}

std::string MyReadCSV::GetCSVFormat(std::string_view str) {
  if (str.find(kRowBreak) != std::string_view::npos)
    platform::Log::Error("MyReadCSV: a field holding a row break cannot be read back: " +
                         std::string(str));
  if (str.find(csvSeparator) == std::string_view::npos && !str.starts_with('"'))
    return std::string(str);
  std::string out;
  out.reserve(str.size() + 8);
  out += '"';
  for (char c : str) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string MyReadCSV::GetCSVFormatLine(std::span<const std::string> strList) {
  if (strList.empty()) platform::Log::Warning("MyReadCSV: a table line needs at least one field");
  std::string line;
  for (std::size_t i = 0; i < strList.size(); ++i) {
    if (i > 0) line += csvSeparator;
    line += GetCSVFormat(strList[i]);
  }
  line += kRowBreak;
  return line;
}

bool MyReadCSV::WriteCsv(std::span<const std::string> strs, std::string_view filePath) {
  std::filesystem::path relative{std::string(filePath)};
  relative = relative.relative_path();  // "/ConstData/x.csv" lies under the folder
  for (const auto& part : relative)
    if (part == "..") {
      platform::Log::Error("MyReadCSV: refused to write outside the streaming assets: " +
                           std::string(filePath));
      return false;
    }
  std::string text;
  for (const std::string& s : strs) {
    text += s;
    text += kRowBreak;
  }
  if (relative.empty() ||
      !platform::Files::WriteText(platform::Folders::Assets() / relative, text)) {
    platform::Log::Error("MyReadCSV: could not write " + std::string(filePath));
    return false;
  }
  return true;
}

CsvTable MyReadCSV::ReadForLanguage(std::string_view name) {
  const bool chinese = MyAppLanguage::Instance()->IsChinese();
  return Read("/ConstData/" + std::string(name) + (chinese ? ".csv" : "_eng.csv"));
}

CsvTable MyReadCSV::GetChengJiu() { return ReadForLanguage("chengjiu"); }
CsvTable MyReadCSV::GetFuZhuang() { return ReadForLanguage("fuzhuang"); }
CsvTable MyReadCSV::GetFuZhuangPrice() { return ReadForLanguage("fuzhuangprice"); }
CsvTable MyReadCSV::GetZhuTi() { return ReadForLanguage("zhuti"); }
CsvTable MyReadCSV::GetDuiHua() { return ReadForLanguage("duihua"); }
CsvTable MyReadCSV::GetHuanZhuangDuiHua() { return ReadForLanguage("huanzhuangduihua"); }

CsvTable MyReadCSV::GetDuiHua(int levelIndex) {
  const std::string level = std::to_string(levelIndex + 1);
  CsvTable rows;
  for (CsvRow& row : GetDuiHua())
    if (row.front() == level) rows.push_back(std::move(row));
  return rows;
}

std::string MyReadCSV::GetDuiHuaWithFormat(int levelIndex) {
  std::string text;
  for (const CsvRow& row : GetDuiHua(levelIndex)) {
    if (row.size() < 4) {
      platform::Log::Warning("csv解析: a dialogue row of level " + std::to_string(levelIndex + 1) +
                             " has " + std::to_string(row.size()) + " fields, 4 needed");
      continue;
    }
    text += row[2] + ":" + row[3] + "\n\n";
  }
  return text;
}

}  // namespace game
