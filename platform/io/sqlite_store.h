// The settings store in a SQLite database file: the backend the runner installs under `Prefs`.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/io/store.h"

namespace platform {

namespace store_detail {
struct SqliteDb;
}

// Values in a SQLite database file (WAL journal, synchronous=FULL: each commit is on disk when
// it returns). Values are read from a copy in memory loaded at open; a save returns once the
// file holds it. Values keep their SQLite types (INTEGER, REAL, TEXT), so a float is stored as
// the exact double of the float and reads back bit for bit.
//
// A save the file refuses (a full disk, an I/O error) returns false and holds in memory. The
// next save that works writes, in its one transaction, every key where the file differs from
// memory (deleted keys deleted too), so the file never mixes the states of two saves: after a
// restart it holds what the run held at its last save that worked. One error line names the
// file and the cause; later saves failing for the same cause add only a debug line. The first
// save after failures that changed rows in the file says so in one info line with the number
// of keys it wrote; a save with nothing to write proves nothing and adds no line.
class SqliteStore : public Store {
 public:
  // Opens or creates the file (and its folder). A file that SQLite finds damaged or that is
  // not a settings database (not SQLite, corrupt pages, foreign schema) is renamed aside to
  // "<file>.damaged-<date>-<time>" (with its WAL) with a warning, and a fresh store is
  // created in its place. A file that merely cannot be opened (permissions, disk I/O errors,
  // locked by another program, folder not writable) or cannot be written (a read-only file)
  // may be intact: it is left as it is, and the open fails. Open returns nullptr then, with an
  // error log; TryOpen says why instead.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
  static Result<std::unique_ptr<SqliteStore>> TryOpen(const std::filesystem::path& file);
  ~SqliteStore() override;

  std::optional<StoreValue> Find(std::string_view key) const override;
  bool Apply(std::span<const StoreChange> changes) override;
  std::vector<std::string> Keys() const override;

  const std::filesystem::path& File() const { return file_; }

 private:
  using Db = store_detail::SqliteDb;
  SqliteStore(std::filesystem::path file, std::unique_ptr<Db> db, MemoryStore values);
  // Writes `changes` in one transaction, or, while the file lags memory, every difference
  // between the two. `values_` already holds the changes.
  bool Write(std::span<const StoreChange> changes);
  bool IsUnchanged(const StoreChange& change) const;
  // The state and log lines of a failed save and of a save that worked (`written`: the rows it
  // changed in the file).
  void Failed(const char* what, const std::string& cause);
  void Saved(std::size_t written);

  std::filesystem::path file_;
  std::unique_ptr<Db> db_;
  MemoryStore values_;
  // Skipping writes that change nothing is only sound while memory mirrors the file; after a
  // failed save the next write mends the file instead.
  bool file_matches_memory_ = true;
  std::string failing_;   // the cause of the last failed save, "" while saves work
  int failed_saves_ = 0;  // since the last save that worked
};

// The file store at `file`, or, when it cannot be opened, an in-memory store (one error line
// says why and that settings last only for this run). When the file cannot be opened for writing
// (a read-only folder or file, a full disk) but reads as an intact settings database, the memory
// store starts with what it holds. Never null.
std::unique_ptr<Store> OpenStoreFile(const std::filesystem::path& file);

}  // namespace platform
