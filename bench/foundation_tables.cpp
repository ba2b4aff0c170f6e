// Reading a data table: `MyReadCSV::Read` of a 5,000-row table against the least any reader
// must do, a plain split of the same text at row breaks and commas into strings.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/read_csv.h"
#include "platform/core/world.h"

namespace {
using game::CsvTable;
using game::MyReadCSV;

// 5,000 rows of six fields like the price table's: ids, Chinese and English names, numbers,
// and one quoted field with a comma in every tenth row.
std::string MakeTable() {
  std::string text = "类型,名字,描述,价格,解锁,备注\r\n";
  for (int i = 0; i < 5000; ++i) {
    text += "Coat,外套" + std::to_string(i) + ",a warm coat," + std::to_string(i * 10) + ",0,";
    text += (i % 10 == 0) ? "\"red, blue\"" : "plain";
    text += "\r\n";
  }
  return text;
}

void BM_ReadTable5000Rows(benchmark::State& state) {
  platform::World world;
  world.resources().AddText("ConstData/bench", MakeTable());
  for (auto _ : state) {
    CsvTable rows = MyReadCSV::Read("/ConstData/bench.csv");
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ReadTable5000Rows)->Unit(benchmark::kMicrosecond);

void BM_PlainSplitForComparison(benchmark::State& state) {
  const std::string text = MakeTable();
  for (auto _ : state) {
    CsvTable rows;
    std::string_view rest = text;
    while (!rest.empty()) {
      const auto end = rest.find("\r\n");
      std::string_view line = rest.substr(0, end);
      auto& row = rows.emplace_back();
      for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;
           line.remove_prefix(comma + 1))
        row.emplace_back(line.substr(0, comma));
      row.emplace_back(line);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 2);
    }
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PlainSplitForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
