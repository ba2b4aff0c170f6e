// libFuzzer target for the table reader: any bytes as a table's text. The reader may refuse a
// bad quote with CsvFormatError and nothing else; every row it reads, written back with
// GetCSVFormatLine, must read back as the same row (except the rows the format cannot hold: a
// field holding "\r\n", and a row of one empty field, which reads as the empty line's two).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/data/read_csv.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::CsvTable rows;
  try {
    rows = game::MyReadCSV::ReadText(text);
  } catch (const game::CsvFormatError&) {
    return 0;
  }
  for (const game::CsvRow& row : rows) {
    if (row.empty()) std::abort();  // a row always has a field
    if (row.size() == 1 && row[0].empty()) continue;
    std::string line = game::MyReadCSV::GetCSVFormatLine(row);
    line.resize(line.size() - 2);
    if (line.find("\r\n") != std::string::npos) continue;
    if (game::MyReadCSV::ParseLine(line) != row) std::abort();
  }
  return 0;
}
