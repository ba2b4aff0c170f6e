#include "foundation/sub/folder/fixture_timer.h"
#include "presentation/fixture_view.h"
