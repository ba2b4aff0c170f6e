// The data tables: comma-separated text resources read into rows of text fields, and lines
// written back to a file for authoring exports.
//
//   for (const CsvRow& row : MyReadCSV::Read("/ConstData/dangao.csv")) ...   // "ConstData/dangao"
//
// Reading rules (the tables' own, kept exactly for the shipped data):
// - Rows are separated by "\r\n" only; empty rows vanish; a lone "\n" or "\r" is part of a row.
// - Fields are separated by ','. A field that begins with '"' is quoted: inside it "" is one
//   quote and the closing quote must be followed by ',' or the end of the line; anything else
//   after it throws `CsvFormatError` ("格式错误，错误的双引号转义"), the one error callers catch.
// - A quote elsewhere in an unquoted field is an ordinary character.
// - A quoted field still open at the end of a row keeps its text plus "\r\n"; the next row is a
//   row of its own (a quoted row break cannot be read back: `GetCSVFormat` logs such fields).
// - An empty line gives two empty fields; `Read` never passes one.
// Fields are texts; nothing is converted or trimmed (unless `trimColumns` is set).
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

// A quote escape the reader cannot read. Its text is always kMessage.
class CsvFormatError : public std::runtime_error {
 public:
  static constexpr const char* kMessage = "格式错误，错误的双引号转义";
  CsvFormatError() : std::runtime_error(kMessage) {}
};

class MyReadCSV {
 public:
  static inline char csvSeparator = ',';
  // Trim spaces off both ends of every field (off by default: spaces stay).
  static inline bool trimColumns = false;

  // The rows of the text resource named by `filePath`: one leading "/" and every ".csv" are
  // removed ("/ConstData/dangao.csv" is the resource "ConstData/dangao"). A missing resource
  // gives no rows (logged as a warning). Throws CsvFormatError on a bad quote. `encoding` is
  // not used: tables are UTF-8.
  static CsvTable Read(std::string_view filePath, std::string_view encoding = "UTF-8");
  // The rows of a table's text (what `Read` does after loading the resource).
  static CsvTable ReadText(std::string_view text);
  // One line split into fields. Throws CsvFormatError on a bad quote.
  static CsvRow ParseLine(std::string_view line);

  // One field written so that ParseLine reads it back: a field holding the separator or
  // beginning with a quote is wrapped in quotes with its quotes doubled; any other field is
  // unchanged. A field holding "\r\n" cannot be read back (Read splits rows there): it is
  // logged as an error and written all the same.
  static std::string GetCSVFormat(std::string_view str);
  // The fields written with GetCSVFormat, joined by ',' and ended by "\r\n". An empty list
  // gives "\r\n" (a line no reader keeps) and logs a warning.
  static std::string GetCSVFormatLine(std::span<const std::string> strList);
  // Authoring export: writes every string as one line ended by "\r\n" (so `Read` reads it
  // back) to the streaming-assets folder + `filePath` ("/ConstData/fuzhuangprice.csv"),
  // replacing the file atomically. A path that climbs out of the folder is refused. False,
  // logged, when nothing was written.
  static bool WriteCsv(std::span<const std::string> strs, std::string_view filePath);

  // The tables of the current language: "/ConstData/" + name + ".csv" in Chinese, else
  // "/ConstData/" + name + "_eng.csv".
  static CsvTable GetChengJiu();
  static CsvTable GetFuZhuang();
  static CsvTable GetFuZhuangPrice();
  static CsvTable GetZhuTi();
  static CsvTable GetDuiHua();
  static CsvTable GetHuanZhuangDuiHua();
  // The dialogue rows of level `levelIndex` (first field levelIndex + 1 in decimal).
  static CsvTable GetDuiHua(int levelIndex);
  // Those rows as "speaker:line\n\n" each (fields 2 and 3); rows with fewer fields are
  // skipped with a warning.
  static std::string GetDuiHuaWithFormat(int levelIndex);

 private:
  static CsvTable ReadForLanguage(std::string_view name);
};

}  // namespace game
