#include "platform/base/fixture_log.h"
