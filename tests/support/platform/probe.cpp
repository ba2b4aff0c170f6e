/*
 * Registers the methods callable by name, with ShowBool and ShowFloat filed under Show beside the
 * plain one.
 */
#include "tests/support/platform/probe.h"

namespace test_support {
REGISTER_COMPONENT(Probe, METHOD(Ping), METHOD(Show), METHOD(Fail), METHOD(Take),
                   platform::detail::MakeMethod<Probe, &Probe::ShowBool>("Show"),
                   platform::detail::MakeMethod<Probe, &Probe::ShowFloat>("Show"))
}  // namespace test_support
