// The exception guard around every engine callback: an exception escaping a hook, message,
// routine step, delayed call, listener or handler is logged (naming the operation and the
// object) and ends only that callback; the frame goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/base/log.h"

namespace platform {

class Object;

namespace detail {
// "what (Type 'name')" or just "what".
std::string DescribeCall(std::string_view what, const Object* who);
void LogEscaped(std::string_view what, const Object* who, const char* error);
}  // namespace detail

// Runs fn; returns false if it threw (after logging).
template <class F>
bool Guarded(std::string_view what, const Object* who, F&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    detail::LogEscaped(what, who, e.what());
  } catch (...) {
    detail::LogEscaped(what, who, "unknown exception");
  }
  return false;
}

}  // namespace platform
