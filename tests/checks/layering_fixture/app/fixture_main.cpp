#include "content/fixture_scenes.h"
#include "host/fixture_host.h"
