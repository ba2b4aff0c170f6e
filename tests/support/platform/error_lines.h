// Error lines nobody expected: a scene's normal run logs none. A run test names the error lines
// it expects (a part of each one's text, such as a missing server's address) and every other
// error line fails it, quoted in the failure.
//
//   allowedErrors = {"Connection refused"};     // RunnerTest checks at the end of the test
//   test_support::ExpectNoUnexpectedErrors(log, {"no stored outfit"});   // anywhere else
#pragma once

#include <string>
#include <vector>

#include "platform/base/log.h"

namespace test_support {

// The error lines of `log` that contain none of the `allowed` parts, in order.
std::vector<std::string> UnexpectedErrors(const platform::LogCapture& log,
                                          const std::vector<std::string>& allowed);

// Fails the running test once per error line of `log` that contains none of `allowed`.
void ExpectNoUnexpectedErrors(const platform::LogCapture& log,
                              const std::vector<std::string>& allowed = {});

}  // namespace test_support
