// The scene "PacingA": a plain scene with a car that "PacingCheck"
// (content/checks/host/adverts/pacing_check.h) changes to and from through the scene loader.
#include "content/checks/host/adverts/pacing_check.h"
#include "content/scenes.h"

CONTENT_SCENE("PacingA", content::order::kDemo, [] {
  content::BuildPacingScene({0.25f, 0.45f, 0.3f, 1}, "cars/car1_icon", {510, 306});
});
