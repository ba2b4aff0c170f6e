#include "platform/audio/fixture_audio.h"
