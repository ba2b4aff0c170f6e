// What the fuzz targets share: silence for the log (a reader's warnings on bad input are
// expected by the million), a record of one input's log lines, a fresh world per input and the
// check of a picture decoder.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"

namespace fuzz {

// Call at the top of every input; sets the silent sink once.
inline void QuietLogs() {
  static const bool quiet = [] {
    platform::Log::SetSink([](const platform::LogRecord&) {});
    return true;
  }();
  (void)quiet;
}

// Stops the run when a property fails: libFuzzer keeps the input that did it.
inline void Check(bool property) {
  if (!property) std::abort();
}

// The references the readers are held to, written plainly here.
// The non-empty pieces of `text` between `separator`s, in order.
inline std::vector<std::string> Pieces(std::string_view text, std::string_view separator = ",") {
  std::vector<std::string> out;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t next = std::min(text.find(separator, at), text.size());
    if (next > at) out.emplace_back(text.substr(at, next - at));
    at = next + separator.size();
  }
  return out;
}
// A whole decimal int: a leading "-" (or "+" when `plus`) at most, then digits only, within int.
inline std::optional<int> WholeInt(std::string_view text, bool plus = false) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (plus && !text.empty() && text[0] == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t(1) << 40);
  }
  value = negative ? -value : value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Records the log lines of one input while it lives (then silence again).
class LogWatch {
 public:
  LogWatch() {
    QuietLogs();
    platform::Log::SetSink([this](const platform::LogRecord& r) { records_.push_back(r); });
  }
  ~LogWatch() {
    platform::Log::SetSink([](const platform::LogRecord&) {});
  }
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  // How many lines of that level (or worse) contain `part`.
  int Count(platform::LogLevel atLeast, std::string_view part = {}) const {
    int n = 0;
    for (const auto& r : records_)
      if (r.level >= atLeast && r.text.find(part) != std::string::npos) ++n;
    return n;
  }
  void Clear() { records_.clear(); }

 private:
  std::vector<platform::LogRecord> records_;
};

// A fresh world for one input, as a unit test has: the three folders in a scratch folder of
// this process (emptied for every input), the settings in memory, no pages opened.
class FuzzWorld {
 public:
  FuzzWorld() {
    QuietLogs();
    static const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("game-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::filesystem::create_directories(scratch, ec);
    platform::Folders::Set(platform::Root::Data, scratch / "data");
    platform::Folders::Set(platform::Root::Assets, scratch / "assets");
    platform::Folders::Set(platform::Root::Cache, scratch / "cache");
    platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
    platform::App::Reset();
    world_ = std::make_unique<platform::World>();
    world_->random().Seed(20261219);
  }
  ~FuzzWorld() { world_.reset(); }
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

  platform::World& world() { return *world_; }
  // Creates objects inside a build scope, so their hooks run once the whole tree exists.
  template <class F>
  auto Build(F&& f) {
    platform::World::BuildScope scope(*world_);
    return f();
  }
  static platform::GameObject* Make(const std::string& name,
                                    platform::GameObject* parent = nullptr) {
    return platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  void StepFrames(int n = 1) { world_->Step(1.0 / 60.0, n); }

 private:
  std::unique_ptr<platform::World> world_;
};

// Decoding fails with a reason, or gives a texture within what the data can hold.
inline int CheckDecoder(platform::ImageFormat format, const std::uint8_t* data, std::size_t size) {
  QuietLogs();
  platform::Texture2D texture;
  const auto bytes = std::span(data, size);
  const platform::Status s = format == platform::ImageFormat::Png
                                 ? platform::ImageCodec::DecodePng(bytes, texture)
                                 : platform::ImageCodec::DecodeJpeg(bytes, texture);
  if (!s) {
    if (s.error().empty()) std::abort();
    return 0;
  }
  const std::int64_t pixels = std::int64_t(texture.width()) * texture.height();
  if (pixels <= 0 || pixels > platform::ImageCodec::MaxPixelsFor(format, size)) std::abort();
  return 0;
}

}  // namespace fuzz
