// The engine log: four levels, records kept undecorated so that game texts (UTF-8, Chinese)
// can be compared verbatim, and replaceable sinks so tests can capture what was logged.
//
// The debug level is off by default: `Log::Debug` writes nothing (and costs one flag test)
// until `Log::SetDebugEnabled(true)`. Tests that check debug lines turn it on through their
// capture (`LogCapture::EnableDebug`), which turns it off again when it ends.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string text;
};

namespace Log {
void Debug(std::string_view text);  // nothing unless debug lines are enabled
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
void SetDebugEnabled(bool enabled);
bool DebugEnabled();

// Where records go. The default sink prints to standard error; `SetSink({})` restores it.
using Sink = std::function<void(const LogRecord&)>;
void SetSink(Sink sink);
}  // namespace Log

// Collects every record while it lives (and stops the default printing), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Records debug lines too, while this capture lives.
  void EnableDebug() { Log::SetDebugEnabled(true); }

  std::vector<LogRecord> Records() const;
  // True if some record of that level (any level when omitted) contains `part`.
  bool Contains(std::string_view part) const;
  bool Contains(LogLevel level, std::string_view part) const;
  // How many records contain `part`.
  int Count(std::string_view part) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogRecord> records_;
};

}  // namespace platform
