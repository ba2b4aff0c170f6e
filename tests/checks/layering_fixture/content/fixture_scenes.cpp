#include "content/fixture_scenes.h"
#include "content/checks/levels/fixture_wash_check.h"
#include "content/game/fixture_lv1.h"
