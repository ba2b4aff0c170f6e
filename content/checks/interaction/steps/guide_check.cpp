/*
 * Puts two labelled discs and a guide on the demo stage, then starts a looping drag hint from the
 * left disc to the right one. The builder sets the start component's two references right after
 * adding it, because its Start hands both transforms straight to the guide, which it finds through
 * the static instance.
 */
#include "content/checks/interaction/steps/guide_check.h"

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/guide.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(GuideCheckStart)

void GuideCheckStart::Start() {
  if (game::Guide* guide = game::Guide::Instance())
    guide->CreateAtLoop(a.get(), b.get(), "TeachGuide");
}

namespace {

Transform* Mark(const char* name, Canvas* canvas, float x, Color color) {
  platform::Image* mark = kit::Image(name, canvas, {x, 0}, {160, 160}, color);
  mark->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
  demo::ButtonFace(mark, color, true);
  // The label is a child of the disc, so it moves with it, and it shows the object's own name, "A"
  // or "B".
  kit::Text("Label", mark, name, {0, 0}, {160, 160}, 72, Color::black());
  return mark->transform();
}

void BuildGuideCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Press B when the hand points there", {0, 380}, {1400, 90}, 48);
  auto* start = canvas->gameObject()->AddComponent<GuideCheckStart>();
  start->a = Mark("A", canvas, -kGuideMarkX, {0.35f, 0.75f, 0.95f, 1});
  start->b = Mark("B", canvas, kGuideMarkX, {0.45f, 0.9f, 0.45f, 1});
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("GuideCheck", content::order::kDemo, content::BuildGuideCheck);
