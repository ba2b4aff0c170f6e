// The scene "Lv2Car0": a kept game state serving car 0, then "Lv2"
// (content/kits/progression/car_preset_kit.h).
#include "content/kits/progression/car_preset_kit.h"
#include "content/scenes.h"

CONTENT_SCENE(content::lv2::kCarSceneNames[0], content::order::kDemo,
              [] { content::lv2::BuildPreset(0); });
