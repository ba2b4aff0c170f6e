#include "levels/wash/fixture_wash.h"
