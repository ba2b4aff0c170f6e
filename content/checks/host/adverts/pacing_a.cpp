// The scene "PacingA": a plain scene that "PacingCheck"
// (content/checks/host/adverts/pacing_check.h) changes to and from through the scene loader.
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"

CONTENT_SCENE("PacingA", content::order::kDemo, [] {
  content::demo::PlainScene("PacingA", {0.25f, 0.45f, 0.3f, 1});
});
