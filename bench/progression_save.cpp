// The game state's whole-progress save (`TotalGameManager::Save`: 7 ints, 30 floats, three task
// texts and the unlock list, 41 keys in one batch) through the SQLite store, against the raw
// store batch of the same rows with every key and text built beforehand. The difference is what
// the save adds: composing keys and texts. Argument 0 runs on the temp folder's disk (each
// commit waits for the disk); argument 1 on /dev/shm, where syncing costs nothing and the CPU
// cost shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "bench/bench_folder.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "progression/state/total_game_manager.h"

namespace {

namespace fs = std::filesystem;
using game::TotalGameManager;

// A game state in mid-game: three tasks, a dozen unlock keys, some scores.
TotalGameManager* MidGame() {
  auto* tgm = platform::GameObject::Create("State")->AddComponent<TotalGameManager>();
  tgm->currentRenWuInfos = {{0, "完成3单", "Finish 3 jobs", 1, 3},
                            {3, "赚500金币", "Earn 500 golds", 120, 500},
                            {5, "服务12位客人", "Serve 12 customers", 6, 12}};
  for (int i = 0; i < 12; ++i) tgm->dressUpKeyList.push_back("Hat_" + std::to_string(i));
  for (int i = 0; i < 10; ++i) tgm->scoreArray[i] = 2.5f + i;
  return tgm;
}

// The rows a save writes, as (key, value).
std::vector<platform::StoreChange> RowsOf(const TotalGameManager& tgm) {
  std::vector<platform::StoreChange> rows;
  auto set = [&](std::string key, platform::StoreValue v) {
    rows.push_back({platform::StoreChange::Kind::Set, std::move(key), std::move(v)});
  };
  for (auto [key, value] : {std::pair{"chapterIndex", tgm.chapterIndex},
                            {"levelIndex", tgm.levelIndex},
                            {"passChapterIndexMax", tgm.passChapterIndexMax},
                            {"passLevelIndexMax", tgm.passLevelIndexMax},
                            {"goldCoin", tgm.goldCoin},
                            {"goldCoin2", tgm.goldCoin2},
                            {"GamePassTime", tgm.GamePassTime}})
    set(key, value);
  for (int i = 0; i < TotalGameManager::kScoreCount; ++i)
    set(TotalGameManager::ScoreKey(i), tgm.scoreArray[i]);
  for (int i = 0; i < 3; ++i)
    set(TotalGameManager::TaskKey(i), tgm.currentRenWuInfos[i].ToSaveString());
  std::string keys;
  for (const std::string& k : tgm.dressUpKeyList) keys += k + ",";
  set(tgm.dressUpSaveKey, keys);
  return rows;
}

void BM_GameStateSave(benchmark::State& state) {
  fs::path folder = bench::BenchFolder("progression-save-bench", static_cast<int>(state.range(0)));
  platform::Prefs::Use(platform::OpenStoreFile(folder / "settings.db"));
  {
    platform::World world;
    TotalGameManager* tgm = MidGame();
    for (auto _ : state) {
      ++tgm->goldCoin;  // new values every save, as a real save has
      tgm->Save();
    }
  }
  platform::Prefs::Use(nullptr);
  fs::remove_all(folder);
}

void BM_RawBatchSameRows(benchmark::State& state) {
  fs::path folder = bench::BenchFolder("progression-save-bench", static_cast<int>(state.range(0)));
  platform::Prefs::Use(platform::OpenStoreFile(folder / "settings.db"));
  {
    platform::World world;
    TotalGameManager* tgm = MidGame();
    std::vector<platform::StoreChange> rows = RowsOf(*tgm);
    int round = 0;
    for (auto _ : state) {
      rows[4].value = ++round;  // "goldCoin"
      platform::StoreBatch batch = platform::Prefs::Batch();
      for (const platform::StoreChange& row : rows) {
        if (const int* i = std::get_if<int>(&row.value))
          batch.SetInt(row.key, *i);
        else if (const float* f = std::get_if<float>(&row.value))
          batch.SetFloat(row.key, *f);
        else
          batch.SetString(row.key, std::get<std::string>(row.value));
      }
      batch.Commit();
    }
  }
  platform::Prefs::Use(nullptr);
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_GameStateSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBatchSameRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
