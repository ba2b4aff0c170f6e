#include "content/game/fixture_lv1.h"
