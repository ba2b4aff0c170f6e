#include "platform/core/fixture_world.h"
