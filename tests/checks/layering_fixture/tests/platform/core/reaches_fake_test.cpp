#include "tests/support/game/fixture_fake.h"
