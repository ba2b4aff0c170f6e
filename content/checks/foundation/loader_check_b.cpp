// The scene "LoaderCheckB" (content/kits/foundation/loader_kit.h).
#include "content/kits/foundation/loader_kit.h"
#include "content/scenes.h"

namespace content {

namespace {

// Leads back to "LoaderCheck" and passes false where that scene passes true; the caption here
// accordingly mentions Back alone.
void BuildLoaderCheckB() {
  BuildLoaderScene("Back goes to the blue scene", {0.18f, 0.60f, 0.28f, 1}, "cars/car2_icon",
                   "LoaderCheck", false);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("LoaderCheckB", content::order::kDemo, content::BuildLoaderCheckB);
