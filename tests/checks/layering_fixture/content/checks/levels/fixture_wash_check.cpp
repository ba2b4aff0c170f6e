#include "content/checks/levels/fixture_wash_check.h"
#include "content/kits/levels/fixture_wash_kit.h"
#include "levels/wash/fixture_wash.h"
