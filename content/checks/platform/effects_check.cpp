#include "content/checks/platform/effects_check.h"

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

namespace effects_check {

// ------------------------------------------------------------------------------ particles

void ParticleDemos(const Area& area) { (void)area; }

// ------------------------------------------------------------------------------ skeleton

void SkeletonDemos(const Area& area) { (void)area; }

// ------------------------------------------------------------------------------ images

void ImageDemos(const Area& area) { (void)area; }

// ------------------------------------------------------------------------------ edges

void EdgeDemos(const Area& area) { (void)area; }

}  // namespace effects_check

namespace {

effects_check::Area Panel(Transform* root, const std::string& title, Vector2 centre, Color color) {
  Image* panel = kit::Image(title, root, centre, {632, 352}, color);
  Text* label =
      kit::Text(title + " Title", panel, title, {0, 156}, {600, 36}, 26, Color(1, 1, 1, 0.85f));
  label->alignment = TextAnchor::MiddleLeft;
  return {panel->rectTransform(), {centre.x / 100, centre.y / 100, 0}};
}

}  // namespace

void BuildEffectsCheck() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1);

  Canvas* canvas = kit::ScreenCanvas("Canvas", {1280, 720}, 0);
  Transform* root = canvas->transform();
  effects_check::ParticleDemos(
      Panel(root, "Particles", {-320, 180}, Color(0.13f, 0.16f, 0.24f, 1)));
  effects_check::SkeletonDemos(Panel(root, "Skeleton", {320, 180}, Color(0.16f, 0.22f, 0.18f, 1)));
  effects_check::ImageDemos(Panel(root, "Images", {-320, -180}, Color(0.22f, 0.18f, 0.16f, 1)));
  effects_check::EdgeDemos(Panel(root, "Edges", {320, -180}, Color(0.18f, 0.16f, 0.22f, 1)));
}

}  // namespace content

CONTENT_SCENE("EffectsCheck", content::order::kDemo, content::BuildEffectsCheck);
