// One language switch with 500 table-translated texts on screen over a 2,000-row table: every
// text looks its key up again. Compared with the same 500 look-ups done as a plain first-match
// scan of the rows, what a table without an index costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/language/app_language.h"
#include "foundation/language/localization_items.h"
#include "foundation/language/mul_language_manager.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace {
using game::MulLanguageManager;
using Row = MulLanguageManager::MulLanguageClass;

std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  for (int i = 0; i < 2000; ++i)
    rows.push_back(
        {"键" + std::to_string(i), "中文" + std::to_string(i), "English " + std::to_string(i)});
  return rows;
}

// Keys of 500 texts spread over the table.
std::string KeyOfText(int i) { return "键" + std::to_string(i * 4 + 1); }

void BM_LanguageSwitch500TextsOver2000Rows(benchmark::State& state) {
  platform::World world;
  platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
  // Each text logs the event it received; the log's own cost (a terminal) is left out.
  platform::Log::SetSink([](const platform::LogRecord&) {});
  auto asset = std::make_shared<game::MulLanguageScriptableObject>();
  asset->dataList = MakeRows();
  world.resources().Add<game::MulLanguageScriptableObject>("ConstData/通用翻译", asset);
  for (int i = 0; i < 500; ++i)
    platform::kit::Text("Label", nullptr, KeyOfText(i))
        ->gameObject()
        ->AddComponent<game::MyLocalizationTextItem2>();
  world.Step(1 / 60.0);  // every text reads its key
  int language = 0;
  for (auto _ : state) {
    platform::Prefs::SetInt("MyAppLanguage", language ^= 1);
    game::MyLanguageEvent::UpdateValue();
  }
  platform::Prefs::Use(nullptr);
  platform::Log::SetSink({});
}
BENCHMARK(BM_LanguageSwitch500TextsOver2000Rows)->Unit(benchmark::kMicrosecond);

void BM_PlainScan500KeysOver2000RowsForComparison(benchmark::State& state) {
  const std::vector<Row> rows = MakeRows();
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) keys.push_back(KeyOfText(i));
  for (auto _ : state)
    for (const std::string& key : keys)
      for (const Row& row : rows)
        if (row.key == key) {
          benchmark::DoNotOptimize(row.englishValue.data());
          break;
        }
}
BENCHMARK(BM_PlainScan500KeysOver2000RowsForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
