/*
 * Typed reads and writes of settings, reduced to two virtual operations: getters go through Find,
 * and setters build StoreChange records for Apply. A StoreBatch gathers such records and hands
 * them over in one Apply call when Commit runs. MemoryStore carries both operations out on a map,
 * while Prefs forwards static calls to one process-wide store under a mutex. Float NaN is refused
 * at every entry, so stored values can be compared reliably.
 */
#include "platform/io/store.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

#include "platform/base/log.h"
#include "platform/io/files.h"

namespace platform {

namespace store_detail {

bool IsNan(const StoreValue& v) {
  const float* f = std::get_if<float>(&v);
  // An int or string gives a null pointer here and so counts as not NaN.
  return f && std::isnan(*f);
}

bool SameValue(const StoreValue& a, const StoreValue& b) {
  // The types must match first: int 1 and float 1.0f are different values, so replacing one with
  // the other counts as a change.
  if (a.index() != b.index()) return false;
  // Floats are compared by bits, not with ==, so 0.0f and -0.0f differ and a change of sign alone
  // is still saved.
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace store_detail

namespace {

using store_detail::IsNan;

void WarnNan(std::string_view key) {
  Log::Warning("Settings: NaN cannot be stored; \"" + std::string(key) + "\" keeps its value");
}

}  // namespace

// ---- Store: typed accessors over Find/Apply ----

int Store::GetInt(std::string_view key, int def) const {
  auto v = Find(key);
  // Nothing is converted between types: a key set with SetInt to 3 makes GetFloat return its
  // default, just like a missing key.
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  auto v = Find(key);
  const float* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  auto v = Find(key);
  std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
  // Find returned a copy, so moving the text out of it leaves the store untouched.
  return s ? std::move(*s) : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return Find(key).has_value(); }

bool Store::SetInt(std::string_view key, int value) {
  StoreChange c{StoreChange::Kind::Set, std::string(key), value};
  return Apply({&c, 1});
}

bool Store::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    WarnNan(key);
    return false;
  }
  StoreChange c{StoreChange::Kind::Set, std::string(key), value};
  return Apply({&c, 1});
}

bool Store::SetString(std::string_view key, std::string_view value) {
  StoreChange c{StoreChange::Kind::Set, std::string(key), std::string(value)};
  return Apply({&c, 1});
}

bool Store::DeleteKey(std::string_view key) {
  // The 0 only fills the value field, which Apply ignores for deletions.
  StoreChange c{StoreChange::Kind::Delete, std::string(key), 0};
  return Apply({&c, 1});
}

bool Store::DeleteAll() {
  StoreChange c{StoreChange::Kind::DeleteAll, {}, 0};
  return Apply({&c, 1});
}

StoreBatch Store::Batch() { return StoreBatch(this); }

// ---- StoreBatch ----

StoreBatch::StoreBatch(StoreBatch&& other) noexcept
    : store_(other.store_), changes_(std::move(other.changes_)) {
  // The destructor warns about changes still held, so the source must end up empty.
  other.changes_.clear();
}

StoreBatch& StoreBatch::operator=(StoreBatch&& other) noexcept {
  if (this != &other) {
    store_ = other.store_;
    changes_ = std::move(other.changes_);
    other.changes_.clear();
  }
  return *this;
}

StoreBatch::~StoreBatch() {
  if (!changes_.empty())
    Log::Warning("Settings: a batch of " + std::to_string(changes_.size()) +
                 " changes was dropped without Commit");
}

StoreBatch& StoreBatch::SetInt(std::string_view key, int value) {
  changes_.push_back({StoreChange::Kind::Set, std::string(key), value});
  return *this;
}

StoreBatch& StoreBatch::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    WarnNan(key);
  } else {
    changes_.push_back({StoreChange::Kind::Set, std::string(key), value});
  }
  return *this;
}

StoreBatch& StoreBatch::SetString(std::string_view key, std::string_view value) {
  changes_.push_back({StoreChange::Kind::Set, std::string(key), std::string(value)});
  return *this;
}

StoreBatch& StoreBatch::DeleteKey(std::string_view key) {
  changes_.push_back({StoreChange::Kind::Delete, std::string(key), 0});
  return *this;
}

StoreBatch& StoreBatch::DeleteAll() {
  changes_.push_back({StoreChange::Kind::DeleteAll, {}, 0});
  return *this;
}

bool StoreBatch::Commit() {
  // The list is taken out before Apply, so the batch is empty even if saving fails: the destructor
  // stays quiet, and a second Commit has nothing to send and returns true.
  std::vector<StoreChange> changes = std::move(changes_);
  changes_.clear();
  if (changes.empty()) return true;
  // A null store_ marks a batch from Prefs, which goes to whichever store is installed at commit
  // time. Otherwise the pointer is not owned, and the store must still exist here.
  return store_ ? store_->Apply(changes) : Prefs::Apply(changes);
}

// ---- MemoryStore ----

std::optional<StoreValue> MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::Apply(std::span<const StoreChange> changes) {
  // Order counts: Set a, DeleteAll, Set b leaves only b.
  for (const StoreChange& c : changes) {
    switch (c.kind) {
      case StoreChange::Kind::Set:
        if (IsNan(c.value)) {
          // This break leaves only the switch, so the changes after a NaN are still applied and
          // the result is still true.
          WarnNan(c.key);
          break;
        }
        values_.insert_or_assign(c.key, c.value);
        break;
      case StoreChange::Kind::Delete:
        if (auto it = values_.find(c.key); it != values_.end()) values_.erase(it);
        break;
      case StoreChange::Kind::DeleteAll:
        values_.clear();
        break;
    }
  }
  return true;
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

// ---- Prefs ----

namespace {

// Held for the whole of each forwarded call, and not recursive: a store that called Prefs from its
// own Find or Apply would deadlock.
std::mutex g_prefs_mutex;
std::unique_ptr<Store> g_prefs;

// The installed store; the lock must be held.
Store& Installed() {
  // Also reached after Use(nullptr). The fallback stays installed, so the warning is not repeated
  // on each call.
  if (!g_prefs) {
    Log::Warning("Settings: no store installed; settings are kept in memory for this run only");
    g_prefs = std::make_unique<MemoryStore>();
  }
  return *g_prefs;
}

template <class F>
auto WithStore(F&& f) {
  std::lock_guard lock(g_prefs_mutex);
  // The plain auto return type yields a value, so no reference into the store outlives the lock.
  return f(Installed());
}

}  // namespace

void Prefs::Use(std::unique_ptr<Store> store) {
  std::lock_guard lock(g_prefs_mutex);
  // The previous store is destroyed under the lock, when no Prefs call can be inside it. Its
  // values are not carried over.
  g_prefs = std::move(store);
}

int Prefs::GetInt(std::string_view key, int def) {
  return WithStore([&](Store& s) { return s.GetInt(key, def); });
}
float Prefs::GetFloat(std::string_view key, float def) {
  return WithStore([&](Store& s) { return s.GetFloat(key, def); });
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return WithStore([&](Store& s) { return s.GetString(key, def); });
}
bool Prefs::HasKey(std::string_view key) {
  return WithStore([&](Store& s) { return s.HasKey(key); });
}
bool Prefs::SetInt(std::string_view key, int value) {
  return WithStore([&](Store& s) { return s.SetInt(key, value); });
}
bool Prefs::SetFloat(std::string_view key, float value) {
  return WithStore([&](Store& s) { return s.SetFloat(key, value); });
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return WithStore([&](Store& s) { return s.SetString(key, value); });
}
bool Prefs::DeleteKey(std::string_view key) {
  return WithStore([&](Store& s) { return s.DeleteKey(key); });
}
bool Prefs::DeleteAll() {
  return WithStore([&](Store& s) { return s.DeleteAll(); });
}
std::vector<std::string> Prefs::Keys() {
  return WithStore([&](Store& s) { return s.Keys(); });
}
StoreBatch Prefs::Batch() { return StoreBatch(nullptr); }
bool Prefs::Apply(std::span<const StoreChange> changes) {
  return WithStore([&](Store& s) { return s.Apply(changes); });
}

}  // namespace platform
