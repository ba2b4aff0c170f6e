// Outcomes of operations that can fail, in one shape: `ok()` says whether it worked, `error()`
// says why not.
//
//   Status Save(...) {
//     if (!Files::WriteText(name, text)) return Status::Fail("cannot write " + name);
//     return {};                                       // success
//   }
//   Result<Options> ParseOptions(...);                 // a value or a reason
//   if (auto options = ParseOptions(args); !options) Log::Error("Runner: " + options.error());
//   else Run(*options);
//
// A failure always carries a reason: failing with an empty text gives "failed".
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

class Status {
 public:
  Status() = default;  // success
  static Status Ok() { return {}; }
  static Status Fail(std::string why) {
    Status s;
    s.error_ = why.empty() ? "failed" : std::move(why);
    return s;
  }

  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  // Why it failed; "" on success.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

// A value, or the reason there is none. Built from a value (success) or from a failed Status.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  // A Status that is ok carries no value, so it becomes a failure too.
  Result(Status failure)
      : error_(failure.ok() ? std::string("no value") : std::string(failure.error())) {}
  static Result Fail(std::string why) { return Result(Status::Fail(std::move(why))); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  // The outcome without the value.
  Status status() const { return ok() ? Status() : Status::Fail(error_); }

  // The value; only when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The value, or `fallback` on failure.
  T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
  // Holds exactly this value (a failure equals nothing).
  friend bool operator==(const Result& r, const T& v) { return r.ok() && *r.value_ == v; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace platform
