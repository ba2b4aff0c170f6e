// Compiled only by the `routine_owning_wait.*` tests (tests/CMakeLists.txt), never linked.
//
// A wait predicate that owns its captures must not be built inside the `co_await` operand (GCC 12
// destroys such captures twice there). Case 1 does so and must fail to compile with the "Name the
// wait first" message; case 0 names the wait first and must compile, so the failure of case 1 is
// the one meant.
#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace {

platform::Routine Waits(std::shared_ptr<int> token, std::string name) {
#if CHECK_CASE == 0
  auto ready = platform::WaitUntil([token, name] { return *token > 0 && !name.empty(); });
  co_await ready;
#else
  co_await platform::WaitUntil([token, name] { return *token > 0 && !name.empty(); });
#endif
}

}  // namespace

void UseWaits() { (void)Waits(std::make_shared<int>(1), "name"); }
