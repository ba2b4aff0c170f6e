#include "platform/core/fixture_world.h"
#include "tests/support/platform/fixture_harness.h"
