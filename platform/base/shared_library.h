// A shared library opened when it is first needed instead of when the game starts, and its
// functions taken into a table of typed pointers. The game's start then maps and binds only the
// libraries its first frame uses (the HTTP library brings a few dozen of its own along), and a
// machine without the library runs on without that service.
//
//   #define CURL_FUNCTIONS(X) X(curl_easy_init) X(curl_easy_cleanup)
//   struct Curl { CURL_FUNCTIONS(PLATFORM_LIBRARY_SLOT) };   // slots typed by curl.h
//
//   const Curl* CurlApi() {
//     static SharedLibrary library("HTTP", {"libcurl.so.4"}, "every request fails as if offline");
//     static const std::optional<Curl> api =
//         library.Load<Curl>([](SharedLibrary& lib, Curl& t) {
//           return CURL_FUNCTIONS(PLATFORM_LIBRARY_BIND) true;
//         });
//     return api ? &*api : nullptr;   // null: missing, logged once
//   }
//   ... if (const Curl* curl = CurlApi()) curl->curl_easy_init();
//
// The first attempt that fails (no file of that name loads, or the file lacks a function the
// table needs) logs one warning, "USER: cannot load FILE (WHY); FALLBACK", and the library
// counts as missing from then on, quietly. A library that opened stays open for the rest of
// the process: its functions may still run on threads of its own while the process ends.
// Open() may be called from any thread; SDL keeps a failed open's error text per thread, so a
// thread not made by SDL releases it with SDL_TLSCleanup() before it ends.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SharedLibrary {
 public:
  // `user` names who needs it in the log line ("Audio"), `files` are the file names to try in
  // order (a soname first, then the names other systems give it), `fallback` says what the
  // user does without it ("playing silence").
  SharedLibrary(std::string user, std::vector<std::string> files, std::string fallback);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens the library on the first call; true while it is open and lacks nothing asked of it.
  bool Open();
  // The file that opened; empty before, or when none did.
  const std::string& file() const { return file_; }

  // Takes the function `name` into `slot`. False, with the library then counting as missing,
  // when the library did not open or has no such function.
  template <class F>
  bool Bind(F*& slot, const char* name) {
    slot = reinterpret_cast<F*>(Function(name));
    return slot != nullptr;
  }

  // A table filled by `fill(library, table)` (a run of Bind calls, true when all bound), or
  // nothing when the library or one of the table's functions is missing.
  template <class Table, class Fill>
  std::optional<Table> Load(Fill fill) {
    Table table{};
    if (!Open() || !fill(*this, table)) return std::nullopt;
    return table;
  }

 private:
  void* Function(const char* name);
  void Fail(const std::string& why);

  const std::string user_, fallback_;
  const std::vector<std::string> files_;
  std::mutex mutex_;
  bool tried_ = false;
  void* handle_ = nullptr;  // null before the first Open() and once the library counts missing
  std::string file_;
};

}  // namespace platform

// One slot of a table, typed by the library's own declaration of `fn` (its header is needed
// for the types only: nothing is linked against it).
#define PLATFORM_LIBRARY_SLOT(fn) decltype(&::fn) fn = nullptr;
// One binding of a table's fill function whose parameters are named `lib` and `t`, for a list
// ended by `true`.
#define PLATFORM_LIBRARY_BIND(fn) lib.Bind(t.fn, #fn)&&
