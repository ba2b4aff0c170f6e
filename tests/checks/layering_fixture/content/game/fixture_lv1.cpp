#include "content/game/fixture_lv1.h"
#include "content/kits/levels/fixture_wash_kit.h"
#include "host/fixture_host.h"
