// The scene "PacingB": a plain scene with a burger that "PacingCheck"
// (content/checks/host/adverts/pacing_check.h) changes to and from through the scene loader.
#include "content/checks/host/adverts/pacing_check.h"
#include "content/scenes.h"

CONTENT_SCENE("PacingB", content::order::kDemo, [] {
  content::BuildPacingScene({0.5f, 0.3f, 0.25f, 1}, "food/burger", {380, 380});
});
