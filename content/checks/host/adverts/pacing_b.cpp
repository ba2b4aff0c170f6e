// The scene "PacingB": a plain scene that "PacingCheck"
// (content/checks/host/adverts/pacing_check.h) changes to and from through the scene loader.
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"

CONTENT_SCENE("PacingB", content::order::kDemo, [] {
  content::demo::PlainScene("PacingB", {0.5f, 0.3f, 0.25f, 1});
});
