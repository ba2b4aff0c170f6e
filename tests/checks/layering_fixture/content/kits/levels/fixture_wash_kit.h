#include "content/fixture_scenes.h"
#include "content/kits/presentation/fixture_buttons.h"
#include "levels/wash/fixture_wash.h"
