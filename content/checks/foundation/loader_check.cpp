// The scene "LoaderCheck" (content/kits/foundation/loader_kit.h).
#include "content/kits/foundation/loader_kit.h"
#include "content/scenes.h"

namespace content {

namespace {

// The target "LoaderCheckB" names this scene as its own target, so the pair leads back and forth;
// renaming either scene affects both builders.
void BuildLoaderCheck() {
  BuildLoaderScene(
      "Next goes to the green scene with the loading page, Native with the advert page",
      {0.16f, 0.36f, 0.78f, 1}, "cars/car0_icon", "LoaderCheckB", true);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("LoaderCheck", content::order::kDemo, content::BuildLoaderCheck);
