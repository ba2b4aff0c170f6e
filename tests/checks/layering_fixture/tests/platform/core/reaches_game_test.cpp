#include "tests/platform/fixture_helper.h"
