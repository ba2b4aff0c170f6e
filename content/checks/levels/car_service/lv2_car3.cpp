// The scene "Lv2Car3": a kept game state serving car 3, then "Lv2"
// (content/kits/progression/car_preset_kit.h).
#include "content/kits/progression/car_preset_kit.h"
#include "content/scenes.h"

CONTENT_SCENE(content::lv2::kCarSceneNames[3], content::order::kDemo,
              [] { content::lv2::BuildPreset(3); });
