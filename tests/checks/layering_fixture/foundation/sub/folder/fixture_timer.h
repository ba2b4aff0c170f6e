#include "platform/base/fixture_log.h"
#include "platform/core/fixture_world.h"
