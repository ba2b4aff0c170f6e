#include <content/fixture_scenes.h>
