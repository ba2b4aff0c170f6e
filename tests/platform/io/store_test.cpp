#include "platform/io/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/base/log.h"
#include "platform/io/files.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/platform/fillable_disk.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryStore;
using platform::SqliteStore;
using platform::Store;
using platform_test::TempFolder;
using test_support::FillableDisk;

// Runs `check` as an unprivileged user and gives its result: root opens and writes anything, so
// as root it runs in a child process that gives up root first (9: could not, 10: it crashed).
int AsUnprivileged(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : 9);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 10;
}
namespace fs = std::filesystem;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file with a connection of its own, as another program would.
void RawSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- Behaviour every backend shares ----

enum class Backend { Memory, Sqlite };

class StoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Memory) {
      store_ = std::make_unique<MemoryStore>();
    } else {
      store_ = SqliteStore::Open(dir_ / "settings.db");
      ASSERT_NE(store_, nullptr);
    }
  }
  // What a second run sees (the same store for the in-memory backend).
  Store& Reopened() {
    if (GetParam() == Backend::Sqlite) {
      store_.reset();
      store_ = SqliteStore::Open(dir_ / "settings.db");
    }
    return *store_;
  }

  TempFolder dir_;
  std::unique_ptr<Store> store_;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) {
                           return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST_P(StoreTest, AbsentKeysReadDefaults) {
  Store& s = *store_;
  EXPECT_EQ(s.GetInt("none"), 0);
  EXPECT_EQ(s.GetInt("none", 7), 7);
  EXPECT_EQ(s.GetFloat("none"), 0.0f);
  EXPECT_EQ(s.GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("none"), "");
  EXPECT_EQ(s.GetString("none", "fallback"), "fallback");
  EXPECT_FALSE(s.HasKey("none"));
}

TEST_P(StoreTest, WrongTypeReadsGiveTheDefault) {
  Store& s = *store_;
  s.SetInt("int", 5);
  s.SetFloat("float", 2.5f);
  s.SetString("string", "12");
  for (int run = 0; run < 2; ++run) {
    Store& r = run == 0 ? s : Reopened();
    EXPECT_EQ(r.GetInt("int"), 5);
    EXPECT_EQ(r.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(r.GetString("int", "d"), "d");
    EXPECT_EQ(r.GetFloat("float"), 2.5f);
    EXPECT_EQ(r.GetInt("float", -1), -1);
    EXPECT_EQ(r.GetString("float"), "");
    EXPECT_EQ(r.GetString("string"), "12");
    EXPECT_EQ(r.GetInt("string", -1), -1);  // a numeric string is still a string
    EXPECT_EQ(r.GetFloat("string"), 0.0f);
  }
  // Setting another type replaces the value and its type.
  Store& r = *store_;
  r.SetString("int", "now text");
  EXPECT_EQ(r.GetInt("int", -1), -1);
  EXPECT_EQ(Reopened().GetString("int"), "now text");
}

TEST_P(StoreTest, DeleteIsHarmlessForAbsentAndEmptyKeys) {
  Store& s = *store_;
  s.SetInt("a", 1);
  s.SetString("b", "x");
  EXPECT_TRUE(s.DeleteKey(""));
  EXPECT_TRUE(s.DeleteKey("never set"));
  EXPECT_TRUE(s.DeleteKey("a"));
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a", 9), 9);
  EXPECT_TRUE(Reopened().HasKey("b"));
  EXPECT_FALSE(store_->HasKey("a"));

  store_->SetInt("c", 3);
  EXPECT_TRUE(store_->DeleteAll());
  EXPECT_TRUE(store_->Keys().empty());
  EXPECT_TRUE(Reopened().Keys().empty());
}

TEST_P(StoreTest, KeysAndValuesAreUtf8Bytes) {
  const std::string nul_inside("a\0b", 3);
  store_->SetString("权限获取", "同意");
  store_->SetInt("", 4);  // the empty key is a key like any other
  store_->SetString(nul_inside, nul_inside);
  store_->SetString("quote'); DROP TABLE prefs; --", "\"'%_");
  Store& r = Reopened();
  EXPECT_EQ(r.GetString("权限获取"), "同意");
  EXPECT_EQ(r.GetInt(""), 4);
  EXPECT_EQ(r.GetString(nul_inside), nul_inside);
  EXPECT_EQ(r.GetString("quote'); DROP TABLE prefs; --"), "\"'%_");
  EXPECT_EQ(r.Keys().size(), 4u);
}

TEST_P(StoreTest, FloatsComeBackBitForBit) {
  const float values[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          16777217.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_TRUE(store_->SetFloat("f" + std::to_string(i), values[i]));
  Store& r = Reopened();
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(Bits(r.GetFloat("f" + std::to_string(i), 99.0f)), Bits(values[i])) << values[i];
}

TEST_P(StoreTest, NanIsRefusedAndTheKeyKeepsItsValue) {
  LogCapture log;
  store_->SetFloat("vol", 0.5f);
  EXPECT_FALSE(store_->SetFloat("vol", std::nanf("")));
  auto batch = store_->Batch();
  batch.SetFloat("vol", std::nanf("")).SetInt("other", 1);
  EXPECT_EQ(batch.Size(), 1u);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(Reopened().GetFloat("vol"), 0.5f);
  EXPECT_EQ(log.Count("NaN cannot be stored"), 2);
}

TEST_P(StoreTest, BatchIsInvisibleUntilCommitThenAppliesInOrder) {
  store_->SetInt("coins", 1);
  store_->SetInt("stale", 1);
  {
    auto batch = store_->Batch();
    batch.SetInt("coins", 10).SetString("outfit", "hat").DeleteKey("stale").SetInt("coins", 20);
    EXPECT_EQ(store_->GetInt("coins"), 1);
    EXPECT_FALSE(store_->HasKey("outfit"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(batch.Size(), 0u);
  }
  Store& r = Reopened();
  EXPECT_EQ(r.GetInt("coins"), 20);
  EXPECT_EQ(r.GetString("outfit"), "hat");
  EXPECT_FALSE(r.HasKey("stale"));

  // A reset-and-save: DeleteAll clears what came before it, later changes stay.
  auto reset = r.Batch();
  reset.SetInt("before", 1).DeleteAll().SetInt("after", 2);
  EXPECT_TRUE(reset.Commit());
  EXPECT_EQ(Reopened().Keys(), std::vector<std::string>{"after"});
}

TEST_P(StoreTest, ADroppedBatchWritesNothingAndSaysSo) {
  LogCapture log;
  {
    auto batch = store_->Batch();
    batch.SetInt("coins", 5);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped without Commit"));
  EXPECT_FALSE(Reopened().HasKey("coins"));
  log.Clear();
  {
    auto batch = store_->Batch();
    batch.SetInt("coins", 5);
    batch.Discard();
  }
  EXPECT_EQ(log.Records().size(), 0u);
}

// ---- The SQLite file ----

TEST(SqliteStore, SurvivesTwoRunsInWalMode) {
  TempFolder dir;
  fs::path file = dir / "nested" / "settings.db";  // the folder is created
  {
    auto first = SqliteStore::Open(file);
    ASSERT_NE(first, nullptr);
    first->SetInt("Coins", 120);
    first->SetString("权限获取", "1");
    auto batch = first->Batch();
    batch.SetFloat("BGMVol", 0.25f).SetInt("Level", 3);
    ASSERT_TRUE(batch.Commit());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);

  auto second = SqliteStore::Open(file);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInt("Coins"), 120);
  EXPECT_EQ(second->GetString("权限获取"), "1");
  EXPECT_EQ(second->GetFloat("BGMVol"), 0.25f);
  EXPECT_EQ(second->GetInt("Level"), 3);
}

std::string KeyOf(int k) { return "item" + std::to_string(k); }

// A child process saves whole generations in a loop and is killed at an arbitrary moment; the
// file must then hold exactly one generation, at least the last one whose Commit returned.
TEST(SqliteStore, AKillDuringBatchesLeavesOneWholeGeneration) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  constexpr int kKeys = 100;
  for (int round = 0; round < 6; ++round) {
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(reports[0]);
      auto store = SqliteStore::Open(file);
      if (!store) ::_exit(2);
      for (int gen = store->GetInt("generation") + 1;; ++gen) {
        auto batch = store->Batch();
        for (int k = 0; k < kKeys; ++k) batch.SetInt(KeyOf(k), gen);
        batch.SetString("label", "generation " + std::to_string(gen)).SetInt("generation", gen);
        if (!batch.Commit()) ::_exit(3);
        if (::write(reports[1], &gen, sizeof gen) != static_cast<ssize_t>(sizeof gen)) ::_exit(4);
      }
    }
    ::close(reports[1]);
    int committed = 0, seen = 0;
    while (seen<4 + 3 * round&& ::read(reports[0], &committed, sizeof committed)> 0) ++seen;
    ::kill(child, SIGKILL);  // most likely in the middle of the next batch
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int gen; ::read(reports[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen);)
      committed = gen;
    ::close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    int gen = store->GetInt("generation");
    EXPECT_GE(gen, committed);      // a committed batch is kept
    EXPECT_LE(gen, committed + 1);  // at most the one under way, and then whole
    EXPECT_EQ(store->GetString("label"), "generation " + std::to_string(gen));
    int mixed = 0;
    for (int k = 0; k < kKeys; ++k) mixed += store->GetInt(KeyOf(k)) != gen;
    EXPECT_EQ(mixed, 0) << "keys from another generation in round " << round;
  }
  for (const fs::path& name : FilesIn(dir.path()))
    EXPECT_EQ(name.string().find("damaged"), std::string::npos) << name;
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndDefaultsAreServed) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (int k = 0; k < 400; ++k) store->SetString(KeyOf(k), std::string(100, 'v'));
  }
  GetParam().apply(file);
  const std::string damaged_bytes = ReadFile(file);

  LogCapture log;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_EQ(store->GetInt("Coins", 5), 5);

  // The damaged bytes are kept beside it for inspection, nothing else of it is left.
  std::vector<fs::path> aside;
  for (const fs::path& name : FilesIn(dir.path()))
    if (name.string().find("settings.db.damaged-") == 0 && !name.string().ends_with("-wal"))
      aside.push_back(name);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadFile(dir / aside[0]) == damaged_bytes) << "the damaged file was changed";

  // Play goes on: the fresh store keeps new values across runs.
  EXPECT_TRUE(store->SetInt("Coins", 7));
  store.reset();
  EXPECT_EQ(SqliteStore::Open(file)->GetInt("Coins"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        Damage{"NotADatabase", [](const fs::path& f) { WriteFile(f, "this is no database\n"); }},
        Damage{"CorruptPages",
               [](const fs::path& f) {
                 std::string bytes = ReadFile(f);
                 ASSERT_GT(bytes.size(), 16384u);
                 for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\xA5';
                 WriteFile(f, bytes);
               }},
        Damage{"TruncatedHeader",
               [](const fs::path& f) { WriteFile(f, ReadFile(f).substr(0, 50)); }},
        Damage{"ForeignSchema",
               [](const fs::path& f) {
                 fs::remove(f);
                 RawSql(f, "CREATE TABLE prefs(a, b, c); INSERT INTO prefs VALUES(1, 2, 3);");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, AnEmptyFileIsAFreshStoreNotDamage) {
  TempFolder dir;
  WriteFile(dir / "settings.db", "");
  LogCapture log;
  auto store = SqliteStore::Open(dir / "settings.db");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(log.Contains("damaged"));
  EXPECT_TRUE(store->SetInt("a", 1));
}

TEST(SqliteStore, AFolderThatCannotHoldAFileFallsBackToMemory) {
  TempFolder dir;
  WriteFile(dir / "blocker", "a file where the folder should be");
  LogCapture log;
  EXPECT_EQ(SqliteStore::Open(dir / "blocker" / "settings.db"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot use"));

  auto store = platform::OpenStoreFile(dir / "blocker" / "settings.db");
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetInt("a", 1));
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping settings in memory"));
  EXPECT_EQ(log.Count("Settings:"), 2);               // one from Open above, one from OpenStoreFile
  EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));  // nothing was moved
}

// A settings file that cannot be opened for a permission reason may be intact: it stays where
// it is, byte for byte, and the run keeps its settings in memory, saying so in one line.
TEST(SqliteStore, AFileThatCannotBeOpenedIsLeftInPlace) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  SqliteStore::Open(file)->SetInt("Coins", 7);
  const std::string bytes = ReadFile(file);
  fs::permissions(file, fs::perms::none);
  // 0: as it should be; other values name the first check that failed.
  auto tryIt = [&]() -> int {
    LogCapture log;
    auto store = platform::OpenStoreFile(file);
    if (!store || !store->SetInt("x", 1) || store->GetInt("x") != 1) return 1;
    if (log.Count("Settings:") != 1 || !log.Contains(LogLevel::Error, "in memory")) return 2;
    if (log.Contains("moved aside") || log.Contains("damaged")) return 3;
    return 0;
  };
  EXPECT_EQ(AsUnprivileged(tryIt), 0);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(file), bytes);
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
  EXPECT_EQ(SqliteStore::Open(file)->GetInt("Coins"), 7);
}

// A read-only data folder (or a full disk) with an intact settings file: the run starts from
// what the file holds, keeps its own changes in memory, says so in one line, and leaves the
// file as it was. Root writes anywhere, so as root the check runs as an unprivileged user.
TEST(SqliteStore, AnIntactFileInAReadOnlyFolderServesWhatItHolds) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("GoldCoins", 2920));
    ASSERT_TRUE(store->SetString("name", "小车"));
  }
  const std::string bytes = ReadFile(file);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // 0: as it should be; other values name the first check that failed.
  auto tryIt = [&]() -> int {
    LogCapture log;
    platform::Folders::Set(platform::Root::Data, dir.path());
    platform::Prefs::UseDataFolder();
    namespace Prefs = platform::Prefs;
    if (Prefs::GetInt("GoldCoins") != 2920 || Prefs::GetString("name") != "小车") return 1;
    if (log.Count("Settings:") != 1 || !log.Contains(LogLevel::Error, "read-only")) return 2;
    Prefs::SetInt("GoldCoins", 3000);  // lasts the run
    if (Prefs::GetInt("GoldCoins") != 3000) return 3;
    if (log.Count("Settings:") != 1) return 4;
    platform::Prefs::Use(nullptr);
    return 0;
  };
  EXPECT_EQ(AsUnprivileged(tryIt), 0);
  platform::Folders::Reset();
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(SqliteStore::Open(file)->GetInt("GoldCoins"), 2920);
}

// A write the file refuses is reported, rolls the whole batch back in the file, and still
// holds for the rest of the run; the next save that works writes it with its own change.
TEST(SqliteStore, AFailedWriteIsReportedRolledBackAndWrittenLater) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  SqliteStore::Open(file)->SetInt("kept", 1);
  RawSql(file,
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  LogCapture log;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  auto batch = store->Batch();
  batch.SetInt("kept", 2).SetInt("new", 3).SetInt("poison", 4);
  EXPECT_FALSE(batch.Commit());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
  EXPECT_EQ(store->GetInt("kept"), 2);  // the run goes on with what it set
  EXPECT_EQ(store->GetInt("poison"), 4);
  {
    auto other = SqliteStore::Open(file);  // what the file holds: nothing of the batch
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetInt("kept"), 1);
    EXPECT_FALSE(other->HasKey("new"));
  }
  // Memory no longer mirrors the file: writing "the same" value writes what the file lacks,
  // which it still refuses, and then, the refusal gone, takes.
  EXPECT_FALSE(store->SetInt("kept", 2));
  RawSql(file, "DROP TRIGGER refuse;");
  EXPECT_TRUE(store->SetInt("kept", 2));
  store.reset();
  store = SqliteStore::Open(file);
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetInt("new"), 3);
  EXPECT_EQ(store->GetInt("poison"), 4);
}

// A read-only settings file in a folder its owner may write: found at open and named in one
// line, the run starts from what it holds, saves add no line, and no journal or index file is
// left beside it. Root writes any file, so as root the check runs as an unprivileged owner.
TEST(SqliteStore, AReadOnlyFileInAWritableFolderIsFoundAtOpen) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  ASSERT_TRUE(SqliteStore::Open(file)->SetInt("GoldCoins", 2920));
  const std::string bytes = ReadFile(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (::geteuid() == 0) {  // the folder and the file belong to the user the check runs as
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  // 0: as it should be; other values name the first check that failed.
  auto tryIt = [&]() -> int {
    namespace Prefs = platform::Prefs;
    LogCapture log;
    platform::Folders::Set(platform::Root::Data, dir.path());
    Prefs::UseDataFolder();
    if (Prefs::GetInt("GoldCoins") != 2920) return 1;
    if (log.Count("Settings:") != 1 || log.Count(file.string()) != 1 ||
        !log.Contains(LogLevel::Error, "cannot be opened for writing"))
      return 2;
    for (int save = 0; save < 3; ++save) Prefs::SetInt("GoldCoins", 3000 + save);
    if (Prefs::GetInt("GoldCoins") != 3002) return 3;
    if (log.Count("Settings:") != 1) return 4;
    Prefs::Use(nullptr);
    platform::Folders::Reset();
    return FilesIn(dir.path()) == std::vector<fs::path>{"settings.db"} ? 0 : 5;
  };
  EXPECT_EQ(AsUnprivileged(tryIt), 0);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"settings.db"});
  EXPECT_EQ(ReadFile(file), bytes);
}

// Counts the store's own lines of one level.
int SettingsLines(const LogCapture& log, LogLevel level) {
  int n = 0;
  for (const platform::LogRecord& r : log.Records())
    n += r.level == level && r.text.starts_with("Settings:");
  return n;
}

// A disk that fills mid-run: a purchase saved while it is full holds in memory, and the first
// save that works once space is back writes it with its own change, so that a restart finds
// the coins and the car that the run last had, never the one without the other. One error line
// for all the saves the disk refuses (a debug line each), one info line when a save works again.
TEST(SqliteStore, ADiskFillingMidRunLosesNothingOnceSavesWorkAgain) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  FillableDisk disk;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Batch().SetInt("GoldCoins", 100).SetString("hint", "car 3").Commit());
  LogCapture log;
  log.EnableDebug();

  disk.full = true;
  // Car 3 bought: the coins and the car in one save, and the hint that led to it taken away.
  EXPECT_FALSE(store->Batch().SetInt("GoldCoins", 40).SetString("car", "3").Commit());
  EXPECT_FALSE(store->DeleteKey("hint"));
  for (int save = 1; save <= 3; ++save) EXPECT_FALSE(store->SetInt("level", save));
  EXPECT_EQ(store->GetInt("GoldCoins"), 40);  // the run goes on with what it set
  EXPECT_EQ(store->GetString("car"), "3");
  EXPECT_EQ(SettingsLines(log, LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "database or disk is full"));
  EXPECT_EQ(SettingsLines(log, LogLevel::Debug), 4);
  EXPECT_EQ(SettingsLines(log, LogLevel::Info), 0);

  disk.full = false;                            // space freed
  EXPECT_TRUE(store->SetInt("GoldCoins", 45));  // five coins earned
  EXPECT_EQ(SettingsLines(log, LogLevel::Info), 1);
  // GoldCoins, car, level, and the deleted hint.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "works again, after 5 failed saves"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "wrote 4 keys"));
  EXPECT_TRUE(store->SetInt("level", 4));
  EXPECT_EQ(SettingsLines(log, LogLevel::Info), 1);
  EXPECT_EQ(SettingsLines(log, LogLevel::Error), 1);

  // Full again later: a new condition, so one new error line. The game ends before space
  // comes back: that last save is lost, and the file holds the save before it, whole.
  disk.full = true;
  EXPECT_FALSE(store->Batch().SetInt("GoldCoins", 0).SetString("car", "3,4").Commit());
  EXPECT_EQ(SettingsLines(log, LogLevel::Error), 2);
  disk.full = false;

  store.reset();
  store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("GoldCoins"), 45);
  EXPECT_EQ(store->GetString("car"), "3");
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_FALSE(store->HasKey("hint"));
}

// A disk left full: saves that bring nothing new of their own still have the refused purchase
// to write, so each fails, and none says that saving works again. A save that undoes what the
// file lacks has nothing to write: it is durable, and proves nothing about the disk either.
TEST(SqliteStore, ADiskLeftFullNeverSaysSavesWorkAgain) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  FillableDisk disk;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("GoldCoins", 100));
  LogCapture log;
  log.EnableDebug();

  disk.full = true;
  EXPECT_FALSE(store->Batch().SetInt("GoldCoins", 40).SetString("car", "3").Commit());
  struct Save {
    const char* name;
    std::function<bool(Store&)> run;
  };
  const Save saves[] = {
      {"the same coins again", [](Store& s) { return s.SetInt("GoldCoins", 40); }},
      {"an absent key deleted", [](Store& s) { return s.DeleteKey("task2"); }},
      {"the whole state unchanged, as a game save writes it",
       [](Store& s) {
         return s.Batch().SetInt("GoldCoins", 40).SetString("car", "3").DeleteKey("task2").Commit();
       }},
  };
  for (int round = 0; round < 2; ++round)
    for (const Save& save : saves) EXPECT_FALSE(save.run(*store)) << save.name;
  EXPECT_TRUE(store->Batch().SetInt("GoldCoins", 100).DeleteKey("car").Commit());
  EXPECT_EQ(store->GetInt("GoldCoins"), 100);
  EXPECT_FALSE(store->SetInt("GoldCoins", 95));  // still full
  EXPECT_EQ(SettingsLines(log, LogLevel::Info), 0);
  EXPECT_FALSE(log.Contains("works again"));
  EXPECT_EQ(SettingsLines(log, LogLevel::Error), 1);

  disk.full = false;
  store.reset();
  store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("GoldCoins"), 100);
  EXPECT_FALSE(store->HasKey("car"));
}

TEST(SqliteStore, RowsOfForeignTypesAreIgnored) {
  TempFolder dir;
  const fs::path file = dir / "settings.db";
  SqliteStore::Open(file)->SetInt("good", 1);
  RawSql(file, "INSERT INTO prefs VALUES('blob', x'00ff'), ('null', NULL), ('big', 9000000000);");
  LogCapture log;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
  EXPECT_EQ(log.Count("ignored"), 3);
}

// ---- The facade ----

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::Prefs::Use(nullptr);
    platform::Folders::Reset();
  }
};

TEST_F(PrefsTest, WithoutABackendItWarnsOnceAndKeepsValuesInMemory) {
  namespace Prefs = platform::Prefs;
  Prefs::Use(nullptr);
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("a", 3), 3);
  Prefs::SetInt("a", 4);
  EXPECT_EQ(Prefs::GetInt("a"), 4);
  EXPECT_EQ(log.Count("no store installed"), 1);
}

TEST_F(PrefsTest, BatchesCommitIntoTheInstalledStore) {
  namespace Prefs = platform::Prefs;
  auto batch = Prefs::Batch();
  batch.SetInt("coins", 3).SetFloat("vol", 0.5f).SetString("name", "车");
  Prefs::Use(std::make_unique<MemoryStore>());  // installed after the batch was made
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
  EXPECT_EQ(Prefs::GetFloat("vol"), 0.5f);
  EXPECT_EQ(Prefs::GetString("name"), "车");
  EXPECT_TRUE(Prefs::HasKey("coins"));
  EXPECT_TRUE(Prefs::DeleteKey("coins"));
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_TRUE(Prefs::DeleteAll());
  EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsTest, UseDataFolderKeepsSettingsInThePersistentFolder) {
  namespace Prefs = platform::Prefs;
  TempFolder dir;
  platform::Folders::Set(platform::Root::Data, dir.path());
  Prefs::UseDataFolder();
  Prefs::SetString("权限获取", "ok");
  Prefs::Use(nullptr);
  EXPECT_TRUE(fs::is_regular_file(dir / "settings.db"));
  Prefs::UseDataFolder();
  EXPECT_EQ(Prefs::GetString("权限获取"), "ok");
}

}  // namespace
