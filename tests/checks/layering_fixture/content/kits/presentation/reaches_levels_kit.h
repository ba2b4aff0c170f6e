#include "content/kits/levels/fixture_wash_kit.h"
