/*
 * Registers Probe as a component with its methods.
 */
#include "tests/support/probe.h"

namespace test_support {
// ShowBool and ShowFloat both go in as "Show", beside Show itself.
REGISTER_COMPONENT(Probe, METHOD(Ping), METHOD(Show), METHOD(Fail), METHOD(Take),
                   platform::detail::MakeMethod<Probe>("Show", &Probe::ShowBool),
                   platform::detail::MakeMethod<Probe>("Show", &Probe::ShowFloat))
}  // namespace test_support
