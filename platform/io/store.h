// Stored settings: small typed values by key that outlive the run (progress, consents,
// purchases, outfits, volumes).
//
// Game code goes through the process-wide `Prefs` facade:
//
//   int coins = Prefs::GetInt("Coins");           // absent: 0
//   Prefs::SetString("权限获取", "yes");             // durable when it returns
//   auto batch = Prefs::Batch();                  // a whole save as one transaction
//   batch.SetInt("Coins", coins).SetFloat("BGMVol", 0.5f).DeleteKey("OldKey");
//   batch.Commit();
//
// Semantics, the same for every backend:
// - A key holds one int, float or string. Reading it as another type gives the default, as
//   does reading an absent key (0, 0.0f, "" unless a default is given). Setting a key
//   replaces its value and type.
// - Keys and values are UTF-8 (any bytes are kept as they are); "" is a key like any other.
//   Deleting an absent key, "" included, does nothing.
// - Floats come back bit for bit. NaN cannot be stored (SQLite has no NaN): setting it is
//   refused with a warning and the key keeps its value.
// - Every setter outside a batch is durable when it returns: a kill right after it keeps it.
//   A batch is applied as one unit: after a kill at any moment the store holds either all of
//   its changes or none. Changes in a batch are not visible until Commit.
// - Setters return false when the change could not be written to disk (logged as an error).
//   The change still holds in memory for the rest of the run, so the game sees what it set.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One stored value: exactly one of the three types.
using StoreValue = std::variant<int, float, std::string>;

// One change: set a value, delete a key, or delete every key (the key is ignored then).
struct StoreChange {
  enum class Kind { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::string key;
  StoreValue value;
};

class StoreBatch;
namespace store_detail {
bool IsNan(const StoreValue& v);
// Same type and same bits: 0.0f and -0.0f are different stored values.
bool SameValue(const StoreValue& a, const StoreValue& b);
}  // namespace store_detail

// A key-value backend. Implementations provide lookup and one atomic "apply these changes";
// the typed accessors are built on those two, so every backend behaves alike.
class Store {
 public:
  virtual ~Store() = default;

  // The value under `key`, if any.
  virtual std::optional<StoreValue> Find(std::string_view key) const = 0;
  // Applies the changes in order as one unit. True when they are durable; false (logged) when
  // they could not be written, though they still hold in memory for this run.
  virtual bool Apply(std::span<const StoreChange> changes) = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> Keys() const = 0;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;

  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // A batch writing into this store.
  StoreBatch Batch();
};

// Many changes written as one transaction by Commit. Build it, then commit it; a batch that is
// destroyed with changes still pending drops them and logs a warning (a forgotten Commit would
// otherwise lose a save silently).
class StoreBatch {
 public:
  // A batch for `store`; nullptr means the `Prefs` facade's store at the time of Commit.
  explicit StoreBatch(Store* store = nullptr) : store_(store) {}
  StoreBatch(StoreBatch&& other) noexcept;
  StoreBatch& operator=(StoreBatch&& other) noexcept;
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;
  ~StoreBatch();

  StoreBatch& SetInt(std::string_view key, int value);
  StoreBatch& SetFloat(std::string_view key, float value);  // NaN: warning, left out
  StoreBatch& SetString(std::string_view key, std::string_view value);
  StoreBatch& DeleteKey(std::string_view key);
  // Deletes every key, including ones set earlier in this batch; later changes still apply.
  StoreBatch& DeleteAll();

  // Writes every pending change in one transaction and empties the batch. True when durable
  // (an empty batch is); see Store::Apply.
  bool Commit();
  // Drops the pending changes without writing them.
  void Discard() { changes_.clear(); }
  std::size_t Size() const { return changes_.size(); }

 private:
  Store* store_;
  std::vector<StoreChange> changes_;
};

// Values in a map; nothing is kept after the run. For unit tests, and the fallback when no
// file can be used.
class MemoryStore : public Store {
 public:
  std::optional<StoreValue> Find(std::string_view key) const override;
  bool Apply(std::span<const StoreChange> changes) override;
  std::vector<std::string> Keys() const override;

 private:
  std::map<std::string, StoreValue, std::less<>> values_;
};

// The process-wide settings that game code uses. Until a backend is installed the facade
// serves an in-memory store (and logs one warning saying settings are not kept). Calls may
// come from any thread.
namespace Prefs {
// Installs the backend; nullptr returns to "none installed". The runner calls
// `Prefs::UseDataFolder()`; tests install a MemoryStore or a SqliteStore in a temp folder.
void Use(std::unique_ptr<Store> store);
// Installs OpenStoreFile(<persistent data folder>/"settings.db") (sqlite_store.h, files.h).
void UseDataFolder();

int GetInt(std::string_view key, int def = 0);
float GetFloat(std::string_view key, float def = 0.0f);
std::string GetString(std::string_view key, std::string_view def = {});
bool HasKey(std::string_view key);
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool DeleteKey(std::string_view key);
bool DeleteAll();
std::vector<std::string> Keys();
// A batch that commits into whatever backend is installed when Commit runs.
StoreBatch Batch();
// Applies changes to the installed backend (what StoreBatch::Commit uses).
bool Apply(std::span<const StoreChange> changes);
}  // namespace Prefs

}  // namespace platform
