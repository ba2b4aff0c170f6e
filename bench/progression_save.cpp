// The game state's whole-progress save (`TotalGameManager::Save`: 7 ints, 30 floats, three task
// texts and the unlock list, 41 keys in one batch) through the SQLite store, against raw SQLite
// writing the same rows into a file of the same schema with the same pragmas (WAL, synchronous
// FULL, one immediate transaction of prepared upserts), every key and value built beforehand.
// The gap is everything the game and the store add: composing keys and texts, the batch, the
// store's bookkeeping. The store's own batch of the same rows shows the store's share. Argument
// 0 runs on the temp folder's disk (each commit waits for the disk); argument 1 on /dev/shm,
// where syncing costs nothing and the CPU cost shows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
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

// The floor: the same rows through SQLite's own calls, nothing in between.
void BM_RawSqliteSameRows(benchmark::State& state) {
  fs::path folder = bench::BenchFolder("progression-save-bench", static_cast<int>(state.range(0)));
  std::vector<platform::StoreChange> rows;
  {
    platform::World world;
    rows = RowsOf(*MidGame());
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder / "settings.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                  nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt *begin = nullptr, *commit = nullptr, *upsert = nullptr;
  sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
  sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
  sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                     SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  auto run = [](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  };
  int round = 0;
  for (auto _ : state) {
    rows[4].value = ++round;  // "goldCoin"
    run(begin);
    for (const platform::StoreChange& row : rows) {
      sqlite3_bind_text(upsert, 1, row.key.data(), int(row.key.size()), SQLITE_STATIC);
      if (const int* i = std::get_if<int>(&row.value)) {
        sqlite3_bind_int(upsert, 2, *i);
      } else if (const float* f = std::get_if<float>(&row.value)) {
        sqlite3_bind_double(upsert, 2, double(*f));
      } else {
        const std::string& text = std::get<std::string>(row.value);
        sqlite3_bind_text(upsert, 2, text.data(), int(text.size()), SQLITE_STATIC);
      }
      run(upsert);
    }
    run(commit);
  }
  for (sqlite3_stmt* s : {begin, commit, upsert}) sqlite3_finalize(s);
  sqlite3_close(db);
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_GameStateSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBatchSameRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteSameRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
