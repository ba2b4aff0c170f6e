#include "foundation/sub/folder/fixture_timer.h"
#include "tests/support/game/fixture_fake.h"
