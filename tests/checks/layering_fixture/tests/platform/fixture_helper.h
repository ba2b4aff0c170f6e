#include "foundation/sub/folder/fixture_timer.h"
