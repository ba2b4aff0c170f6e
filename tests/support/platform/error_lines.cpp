/*
 * Reduces a captured log to its Error records whose text contains none of the allowed parts, then
 * reports each one left as a non-fatal failure, so one run shows them together.
 */
#include "tests/support/platform/error_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {

std::vector<std::string> UnexpectedErrors(const platform::LogCapture& log,
                                          const std::vector<std::string>& allowed) {
  std::vector<std::string> unexpected;
  for (const platform::LogRecord& r : log.Records()) {
    if (r.level != platform::LogLevel::Error) continue;
    // With an empty `allowed` any_of is false, so every Error record counts as unexpected.
    const bool expected = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
      return r.text.find(a) != std::string::npos;
    });
    if (!expected) unexpected.push_back(r.text);
  }
  return unexpected;
}

void ExpectNoUnexpectedErrors(const platform::LogCapture& log,
                              const std::vector<std::string>& allowed) {
  for (const std::string& line : UnexpectedErrors(log, allowed))
    ADD_FAILURE() << "unexpected error line: " << line;
}

}  // namespace test_support
