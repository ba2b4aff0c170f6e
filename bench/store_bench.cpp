// A whole-progress save (a batch of 100 keys of all three types) through SqliteStore, against
// the same rows written in one raw SQLite transaction with the same schema and pragmas (WAL,
// synchronous=FULL). Argument 0 runs on the temp folder's disk (each commit waits for the
// disk); argument 1 on /dev/shm, where syncing costs nothing and the CPU cost shows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "platform/io/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 100;

std::string KeyOf(int k) { return "progress/item" + std::to_string(k); }

void BM_StoreBatch100(benchmark::State& state) {
  fs::path folder = bench::BenchFolder("store-bench", static_cast<int>(state.range(0)));
  auto store = platform::SqliteStore::Open(folder / "settings.db");
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back(KeyOf(k));
  int round = 0;
  for (auto _ : state) {
    ++round;  // new values every save, as a real save has
    auto batch = store->Batch();
    for (int k = 0; k < kKeys; ++k) {
      switch (k % 3) {
        case 0:
          batch.SetInt(keys[k], round + k);
          break;
        case 1:
          batch.SetFloat(keys[k], static_cast<float>(round) * 0.5f + k);
          break;
        default:
          batch.SetString(keys[k], "outfit-" + std::to_string(round + k));
          break;
      }
    }
    if (!batch.Commit()) state.SkipWithError("commit failed");
  }
  store.reset();
  fs::remove_all(folder);
}

void BM_RawSqlite100(benchmark::State& state) {
  fs::path folder = bench::BenchFolder("store-bench", static_cast<int>(state.range(0)));
  sqlite3* db = nullptr;
  sqlite3_open((folder / "settings.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS "
               "prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt *begin, *commit, *upsert;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                     nullptr);
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back(KeyOf(k));
  int round = 0;
  for (auto _ : state) {
    ++round;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (int k = 0; k < kKeys; ++k) {
      sqlite3_bind_text(upsert, 1, keys[k].data(), static_cast<int>(keys[k].size()), SQLITE_STATIC);
      std::string text;
      switch (k % 3) {
        case 0:
          sqlite3_bind_int(upsert, 2, round + k);
          break;
        case 1:
          sqlite3_bind_double(upsert, 2, static_cast<float>(round) * 0.5f + k);
          break;
        default:
          text = "outfit-" + std::to_string(round + k);
          sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT);
          break;
      }
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
    sqlite3_reset(commit);
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  fs::remove_all(folder);
}

BENCHMARK(BM_StoreBatch100)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqlite100)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
