#include "presentation/fixture_view.h"
