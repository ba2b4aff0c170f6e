#include "content/checks/levels/fixture_wash_check.h"
