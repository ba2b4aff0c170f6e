/*
 * Passes log records to one process-wide sink, or prints them to standard error while none is set.
 * The level functions go through Write, which drops debug records while the flag is off and holds
 * one mutex during the sink call, so records arrive one at a time. A LogCapture installs itself as
 * that sink and keeps its copies under a second mutex of its own.
 */
#include "platform/base/log.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {
std::mutex g_sink_mutex;
Log::Sink g_sink;
std::atomic<bool> g_debug{false};

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Debug && !DebugEnabled()) return;
  std::lock_guard lock(g_sink_mutex);  // host replies may log from another thread
  LogRecord record{level, std::string(text)};
  if (g_sink) {
    // A sink must not log or call SetSink itself: g_sink_mutex is held here and is not recursive.
    g_sink(record);
  } else {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), record.text.c_str());
  }
}
void Log::Debug(std::string_view text) {
  if (DebugEnabled()) Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetDebugEnabled(bool enabled) { g_debug.store(enabled, std::memory_order_relaxed); }
bool Log::DebugEnabled() { return g_debug.load(std::memory_order_relaxed); }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(g_sink_mutex);
  g_sink = std::move(sink);
}

LogCapture::LogCapture() {
  // The sink keeps a bare `this`, so it must be removed before the capture's members go away.
  Log::SetSink([this](const LogRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}
LogCapture::~LogCapture() {
  // Goes back to standard error, not to a sink set earlier. SetSink waits for a Write in progress,
  // so no record reaches this object afterwards.
  Log::SetSink({});
  Log::SetDebugEnabled(false);
}

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}
bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : records_)
    if (r.level == level && r.text.find(part) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(std::string_view part) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& r : records_)
    if (r.text.find(part) != std::string::npos) ++n;
  return n;
}
void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace platform
