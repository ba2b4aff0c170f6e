#include "platform/io/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <span>
#include <system_error>

#include "platform/base/log.h"
#include "platform/io/files.h"

namespace platform {

using store_detail::IsNan;
using store_detail::SameValue;

namespace {

// Why an open failed, which decides whether the file is set aside.
enum class OpenFailure { None, Damaged, Unusable };

// Only what SQLite says about the content condemns a file: corrupt, not a database, or (while
// reading our table) a database whose "prefs" table is not ours.
OpenFailure Classify(int rc, std::string_view stage) {
  const bool readingOurTable = stage == "schema" || stage == "read" || stage == "prepare";
  switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return OpenFailure::Damaged;
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
      return readingOurTable ? OpenFailure::Damaged : OpenFailure::Unusable;
    default:  // a file that cannot be opened (permissions), I/O errors, a full disk, locked by
              // another process, out of memory...: the file may be intact, so it stays as it is
      return OpenFailure::Unusable;
  }
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

namespace store_detail {
struct SqliteDb {
  sqlite3* db = nullptr;
  Statement begin, commit, rollback, upsert, erase, erase_all;

  SqliteDb() = default;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb() {
    // Statements first; close_v2 then finishes the connection (and checkpoints the WAL).
    for (Statement* s : {&begin, &commit, &rollback, &upsert, &erase, &erase_all}) {
      sqlite3_finalize(s->stmt);
      s->stmt = nullptr;
    }
    sqlite3_close_v2(db);
  }

  std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  int Prepare(Statement& s, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr);
  }

  // Runs a prepared statement to completion and resets it.
  int Run(Statement& s) {
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(s.stmt);
    sqlite3_clear_bindings(s.stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // A statement yielding one text row, such as a pragma's answer. `out` receives the text.
  int QueryText(const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(s.stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  }
};
}  // namespace store_detail

namespace {

struct Opened {
  std::unique_ptr<store_detail::SqliteDb> db;
  MemoryStore values;
  OpenFailure failure = OpenFailure::None;
  std::string why;
};

// Builds the in-memory copy from the rows. A row whose value is none of our three types (a
// foreign writer) is left out, with a warning when `warn` is set, rather than failing the whole
// store.
int LoadRows(sqlite3* db, MemoryStore& values, bool warn = true) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::vector<StoreChange> rows;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 0)));
    StoreChange row{StoreChange::Kind::Set, std::move(key), 0};
    switch (sqlite3_column_type(s.stmt, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_column_int64(s.stmt, 1);
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
          if (warn)
            Log::Warning("Settings: \"" + row.key + "\" holds an integer out of range; ignored");
          continue;
        }
        row.value = static_cast<int>(i);
        break;
      }
      case SQLITE_FLOAT: {
        double d = sqlite3_column_double(s.stmt, 1);
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
          if (warn)
            Log::Warning("Settings: \"" + row.key + "\" holds a number out of range; ignored");
          continue;
        }
        row.value = static_cast<float>(d);
        break;
      }
      case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
        row.value =
            std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 1)));
        break;
      }
      default:
        if (warn)
          Log::Warning("Settings: \"" + row.key + "\" holds no int, float or string; ignored");
        continue;
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return rc;
  values.Apply(rows);
  return SQLITE_OK;
}

// The changes that turn `stored` into `wanted`: every key whose value differs or is missing is
// set, every key `wanted` no longer holds is deleted.
std::vector<StoreChange> Differences(const MemoryStore& stored, const MemoryStore& wanted) {
  std::vector<StoreChange> out;
  for (std::string& key : wanted.Keys()) {
    StoreValue value = *wanted.Find(key);
    const std::optional<StoreValue> old = stored.Find(key);
    if (!old || !SameValue(*old, value))
      out.push_back({StoreChange::Kind::Set, std::move(key), std::move(value)});
  }
  for (std::string& key : stored.Keys())
    if (!wanted.Find(key)) out.push_back({StoreChange::Kind::Delete, std::move(key), 0});
  return out;
}

Opened OpenDb(const std::filesystem::path& file) {
  Opened o;
  o.db = std::make_unique<store_detail::SqliteDb>();
  auto& d = *o.db;
  auto fail = [&](int rc, std::string what) {
    o.failure = Classify(rc, what);
    o.why = what + ": " + d.Message();
    return std::move(o);
  };
  int rc =
      sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  // SQLite opens a file it may not write read-only without a word; every save would then fail.
  // Found here, before any read, the file is read the way read-only files are (ReadValues),
  // and no journal or index file is made beside it.
  if (sqlite3_db_readonly(d.db, "main") == 1) {
    o.failure = OpenFailure::Unusable;
    o.why = "open: the file cannot be opened for writing";
    return o;
  }
  sqlite3_extended_result_codes(d.db, 1);
  sqlite3_busy_timeout(d.db, 2000);

  // Read-only checks first, so that a file found damaged is set aside as it was. The first
  // statement reads the header: a file that is not a database fails here.
  std::string check;
  rc = d.QueryText("PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, "integrity check");
  if (check != "ok") {
    o.failure = OpenFailure::Damaged;
    o.why = "integrity check: " + check;
    return o;
  }
  std::string tables;
  rc = d.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                   tables);
  if (rc != SQLITE_OK) return fail(rc, "schema");
  if (tables != "0" && (rc = LoadRows(d.db, o.values)) != SQLITE_OK) return fail(rc, "read");

  std::string mode;
  rc = d.QueryText("PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, "journal mode");
  if (mode != "wal") Log::Warning("Settings: the journal mode is \"" + mode + "\", not WAL");
  rc = sqlite3_exec(d.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "synchronous");
  rc = sqlite3_exec(d.db,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
                    "WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "schema");

  // Parameters are always bound: keys and values never become SQL text.
  if ((rc = d.Prepare(d.begin, "BEGIN IMMEDIATE")) != SQLITE_OK ||
      (rc = d.Prepare(d.commit, "COMMIT")) != SQLITE_OK ||
      (rc = d.Prepare(d.rollback, "ROLLBACK")) != SQLITE_OK ||
      (rc = d.Prepare(d.upsert, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)")) !=
          SQLITE_OK ||
      (rc = d.Prepare(d.erase, "DELETE FROM prefs WHERE key = ?1")) != SQLITE_OK ||
      (rc = d.Prepare(d.erase_all, "DELETE FROM prefs")) != SQLITE_OK)
    return fail(rc, "prepare");
  return o;
}

// The values of a file that cannot be opened for writing (a read-only folder or file, a full
// disk) but may well be intact. Without a journal beside it the file holds every commit, and it
// is read as an immutable file: nothing is made beside it (a read-only reader would otherwise
// leave a journal and an index its owner did not ask for, read-only like the file). With a
// journal, it is read as SQLite normally reads, so that the journal's commits count; when even
// that needs to write the shared-memory index (a WAL database in a read-only folder), the file
// alone is read. Only a file that passes the integrity check is served.
Result<MemoryStore> ReadValues(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Status::Fail("no file to read");
  const bool journal = std::filesystem::exists(file.string() + "-wal", ec) ||
                       std::filesystem::exists(file.string() + "-journal", ec);
  static constexpr const char* kModes[] = {"mode=ro", "immutable=1"};
  std::string why;
  for (const char* mode : std::span(kModes).subspan(journal ? 0 : 1)) {
    store_detail::SqliteDb d;
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
      // A URI path: the characters SQLite's URI parser treats specially are escaped.
      if (c == '%' || c == '?' || c == '#' || c < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 15];
      } else {
        uri += char(c);
      }
    }
    uri += std::string("?") + mode;
    int rc = sqlite3_open_v2(uri.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string check, tables;
    MemoryStore values;
    if (rc == SQLITE_OK) rc = d.QueryText("PRAGMA quick_check", check);
    if (rc == SQLITE_OK && check != "ok") return Status::Fail("integrity check: " + check);
    if (rc == SQLITE_OK)
      rc = d.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                       tables);
    if (rc == SQLITE_OK && tables != "0") rc = LoadRows(d.db, values);
    if (rc == SQLITE_OK) return values;
    why = d.Message();
  }
  return Status::Fail(why);
}

std::string DamagedSuffix() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, ".damaged-%Y%m%d-%H%M%S", &tm);
  return text;
}

// Renames the file and its WAL aside (the WAL must go with it: left behind, its frames would be
// replayed into the fresh database). The shared-memory index is rebuilt, so it is removed.
// Returns the new name, or "" if the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {};  // never rename a folder in our place
  std::string base = file.string() + DamagedSuffix();
  fs::path aside = base;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) return {};
  for (const char* extra : {"-wal", "-journal"}) {
    fs::path from = file.string() + extra;
    if (fs::exists(from, ec)) fs::rename(from, aside.string() + extra, ec);
  }
  fs::remove(file.string() + "-shm", ec);
  return aside;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, std::unique_ptr<Db> db, MemoryStore values)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file) {
  auto store = TryOpen(file);
  if (!store) Log::Error("Settings: cannot use " + file.string() + " (" + store.error() + ")");
  return store ? std::move(*store) : nullptr;
}

Result<std::unique_ptr<SqliteStore>> SqliteStore::TryOpen(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  Opened o = OpenDb(file);
  if (o.failure == OpenFailure::Damaged) {
    o.db.reset();  // close before renaming
    std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) {
      o.failure = OpenFailure::Unusable;
      o.why += " (and it could not be moved aside)";
    } else {
      Log::Warning("Settings: " + file.string() + " is damaged (" + o.why + "); moved aside to " +
                   aside.string() + ", starting from defaults");
      o = OpenDb(file);
    }
  }
  if (o.failure != OpenFailure::None) return Status::Fail(o.why);
  return std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(o.db), std::move(o.values)));
}

std::optional<StoreValue> SqliteStore::Find(std::string_view key) const {
  return values_.Find(key);
}

std::vector<std::string> SqliteStore::Keys() const { return values_.Keys(); }

bool SqliteStore::IsUnchanged(const StoreChange& c) const {
  if (!file_matches_memory_) return false;
  if (c.kind == StoreChange::Kind::Set) {
    auto v = values_.Find(c.key);
    return v && SameValue(*v, c.value);
  }
  if (c.kind == StoreChange::Kind::Delete) return !values_.Find(c.key);
  return false;
}

bool SqliteStore::Apply(std::span<const StoreChange> changes) {
  // Sliders and toggles often write the value already stored; that needs no disk sync.
  bool any = false;
  for (const StoreChange& c : changes) any = any || (!IsNan(c.value) && !IsUnchanged(c));
  // Memory takes the changes whatever the disk says: the run goes on with what it set, and a
  // save after failed ones writes what memory holds.
  values_.Apply(changes);
  return !any || Write(changes);
}

void SqliteStore::Failed(const char* what, const std::string& cause) {
  file_matches_memory_ = false;
  ++failed_saves_;
  if (cause == failing_) {
    Log::Debug(std::string("Settings: ") + what + " failed again in " + file_.string() + ": " +
               cause + " (" + std::to_string(failed_saves_) + " saves failed)");
    return;
  }
  failing_ = cause;
  Log::Error(std::string("Settings: ") + what + " failed in " + file_.string() + ": " + cause +
             "; the change is kept in memory and written by the next save that works, as are "
             "those of later saves that fail the same way (they are lost if the game ends "
             "first)");
}

void SqliteStore::Saved(std::size_t written) {
  file_matches_memory_ = true;
  // Only a commit that changed rows proves that the disk takes writes again.
  if (failed_saves_ == 0 || written == 0) return;
  Log::Info("Settings: saving to " + file_.string() + " works again, after " +
            std::to_string(failed_saves_) + " failed saves (" + failing_ + "); wrote " +
            std::to_string(written) + (written == 1 ? " key" : " keys"));
  failing_.clear();
  failed_saves_ = 0;
}

bool SqliteStore::Write(std::span<const StoreChange> changes) {
  Db& d = *db_;
  auto failed = [&](int rc, const char* what) {
    // SQLite's text for the code, and its message when that says more.
    std::string cause = sqlite3_errstr(rc);
    if (const std::string message = d.Message(); message != cause) cause += " (" + message + ")";
    if (!sqlite3_get_autocommit(d.db)) d.Run(d.rollback);
    Failed(what, cause);
    return false;
  };
  int rc = d.Run(d.begin);
  if (rc != SQLITE_OK) return failed(rc, "begin");
  // After failed saves the file lacks their changes. Rather than a list of them to replay, the
  // rows are compared with memory in this transaction and every difference is written: exact
  // whatever those saves did (a change undone later, a DeleteAll), and the whole state at once.
  std::vector<StoreChange> mend;
  if (!file_matches_memory_) {
    MemoryStore stored;
    if ((rc = LoadRows(d.db, stored, false)) != SQLITE_OK) return failed(rc, "read");
    mend = Differences(stored, values_);
    if (mend.empty()) {
      // The file holds what memory holds: nothing to write, and nothing proven about the disk.
      d.Run(d.rollback);
      file_matches_memory_ = true;
      return true;
    }
    changes = mend;
  }
  std::size_t written = 0;
  for (const StoreChange& c : changes) {
    switch (c.kind) {
      case StoreChange::Kind::Set: {
        if (IsNan(c.value)) continue;
        sqlite3_stmt* s = d.upsert.stmt;
        sqlite3_bind_text(s, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&c.value)) {
          sqlite3_bind_int(s, 2, *i);
        } else if (const float* f = std::get_if<float>(&c.value)) {
          sqlite3_bind_double(s, 2, static_cast<double>(*f));
        } else {
          const std::string& text = std::get<std::string>(c.value);
          sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = d.Run(d.upsert);
        break;
      }
      case StoreChange::Kind::Delete:
        sqlite3_bind_text(d.erase.stmt, 1, c.key.data(), static_cast<int>(c.key.size()),
                          SQLITE_STATIC);
        rc = d.Run(d.erase);
        break;
      case StoreChange::Kind::DeleteAll:
        rc = d.Run(d.erase_all);
        break;
    }
    if (rc != SQLITE_OK) return failed(rc, "write");
    written += static_cast<std::size_t>(sqlite3_changes(d.db));
  }
  rc = d.Run(d.commit);
  if (rc != SQLITE_OK) return failed(rc, "commit");
  Saved(written);
  return true;
}

std::unique_ptr<Store> OpenStoreFile(const std::filesystem::path& file) {
  auto store = SqliteStore::TryOpen(file);
  if (store) return std::move(*store);
  // The file may be intact and merely unwritable: the run starts from what it holds.
  if (Result<MemoryStore> held = ReadValues(file)) {
    Log::Error("Settings: cannot use " + file.string() + " (" + store.error() +
               "); read what it holds read-only, changes are kept in memory and will be lost "
               "when the game ends");
    return std::make_unique<MemoryStore>(std::move(*held));
  }
  Log::Error("Settings: cannot use " + file.string() + " (" + store.error() +
             "); keeping settings in memory, they will be lost when the game ends");
  return std::make_unique<MemoryStore>();
}
void Prefs::UseDataFolder() { Use(OpenStoreFile(Folders::Data() / "settings.db")); }

}  // namespace platform
