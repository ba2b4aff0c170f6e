#include "content/scenes.h"

#include "content/visual_check.h"

#include "platform/core/world.h"

namespace content {

namespace {
// The first scene. It grows with the game's content; for now it holds the camera root.
void BuildStart() { platform::GameObject::Create("Main Camera"); }
}  // namespace

void RegisterScenes(platform::World& world) {
  world.scenes().Register("Start", BuildStart);
  world.scenes().Register("VisualCheck", BuildVisualCheck);
}

}  // namespace content
