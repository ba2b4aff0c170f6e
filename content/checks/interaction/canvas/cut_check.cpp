/*
 * Builds two separate activities on one canvas: a chain of dotted lines cut with a tool, and a
 * numbered drawing traced with a pen. Each gets its own drag item, its own "Play" message at the
 * start and its own finish event, and CutCheckReport listens to both. They share no state, so
 * either can be finished first. The sparkle used by the drawing is registered as a template at the
 * end and fetched by name while the scene is built.
 */
#include "content/checks/interaction/canvas/cut_check.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/connect_dots.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/drag/drag_item.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::cut_check {

using namespace platform;

// The finish events find these two methods by name, so the strings passed to AddSceneListener must
// match them.
REGISTER_COMPONENT(CutCheckReport, METHOD(PlateCut), METHOD(DrawingDone))

void CutCheckReport::PlateCut() { Log::Info(kPlateCut); }
void CutCheckReport::DrawingDone() { Log::Info(kDrawingDone); }

namespace {

constexpr const char* kSparkle = "CutCheck/Sparkle";
constexpr Color kLabel{0.1f, 0.1f, 0.15f, 1};
constexpr Color32 kWhite{255, 255, 255, 255};

// The particle copy of a reached point: a small white burst that ends with its last spark.
GameObject* BuildSparkle() {
  // The template is built without a parent, since it belongs to no canvas until a copy is used.
  RectTransform* root = kit::Rect("Sparkle", nullptr, {0, 0}, {10, 10});
  particles::StarBurst(*root->gameObject()->AddComponent<ParticleSystem>(), 8,
                       {{255, 255, 215, 255}, kWhite}, 220, 18, 0.5f, false);
  return root->gameObject();
}

// A drag item under a holder at `home`, showing `art` (a box of `colour` without it).
game::DragItem* Tool(const std::string& name, Canvas* canvas, Vector2 home, Color colour,
                     const char* art) {
  RectTransform* holder = kit::Rect(name + "Home", canvas, home, {130, 130});
  Image* picture = art::Show(kit::Image(name, holder, {0, 0}, {120, 120}, colour), art);
  auto* item = picture->gameObject()->AddComponent<game::DragItem>();
  item->AddActionTrigger();
  return item;
}

game::DragDrawLine* Drawing(Canvas* canvas) {
  // Five points have four gaps, so the line is 200 * 4 = 800 wide and its ends fall on the centres
  // of the first and last points.
  const float span = kPointStep * 4;
  Image* line =
      kit::Image("DrawingLine", canvas, {0, kDrawingY}, {span, 16}, {0.3f, 0.85f, 0.4f, 1});
  // The Filled type lets the line be shown in part, so it can grow as the points are reached.
  line->imageType = Image::Type::Filled;
  line->raycastTarget = false;
  RectTransform* root = kit::Rect("Drawing", canvas, {0, 0}, {10, 10});
  auto* drawing = root->gameObject()->AddComponent<game::DragDrawLine>();
  drawing->lineImg = line;
  // The name must be the one given to CONTENT_TEMPLATE at the end of the file.
  drawing->liZiPrefab = World::Current().resources().LoadTemplate(kSparkle);
  // The points stand at x = -400, -200, 0, 200 and 400. The count here and the factor 4 in `span`
  // belong together: with a sixth point the line would stop short of it.
  for (int i = 0; i < 5; ++i) {
    Image* point = kit::Image("Point" + std::to_string(i), root,
                              {-span / 2 + kPointStep * static_cast<float>(i), kDrawingY}, {70, 70},
                              {0.95f, 0.95f, 1, 1});
    point->SetSprite(kit::DiscSprite(kWhite, 32));
    point->raycastTarget = false;
    auto* anim = point->gameObject()->AddComponent<game::DrawPointAnim>();
    Image* frame = kit::Image("Frame", point, {0, 0}, {100, 100}, {1, 0.85f, 0.1f, 1});
    frame->SetSprite(RingSprite(48));
    frame->raycastTarget = false;
    anim->frameGO = frame->gameObject();
    // The text is left empty here; the builder gives the points no numbers of their own.
    anim->numTxt = kit::Text("Num", point, "", {0, 0}, {70, 70}, 34, kLabel);
    point->gameObject()->AddComponent<game::ViewItemDisplay>();
  }
  return drawing;
}

// Sends "Play" to `target` once the scene has started.
void PlayAtStart(Component* host, Component* target) {
  // Each call adds another MyGameStart to the host, so one object can start several targets, as
  // the scene's root does for the line and the drawing.
  auto* start = host->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage.TargetGO = target->gameObject();
}

}  // namespace

namespace {

void BuildCutCheck() {
  for (const char* clip : {"doudou", "切割机", "小成功", "拿物品"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Cut along the dots, then join the numbers", {0, 460}, {1600, 70}, 44);

  game::DrawDottedLine* first = BuildDottedLine("Line1", canvas, 4, {0, kLine1Y});
  game::DrawDottedLine* second = BuildDottedLine("Line2", canvas, 3, {0, kLine2Y});
  // The second line is reached through the first. That is why the marker, the tool, the finish
  // listener and the starting message are all given to `first` alone.
  first->nextLine = second;
  first->guide = BuildDotMarker(canvas)->gameObject();
  BuildCuttingMachine(canvas);
  first->dragItem = Tool("Tool", canvas, kToolHome, {0.45f, 0.7f, 0.95f, 1}, "crafts/cutter_tool");

  game::DragDrawLine* drawing = Drawing(canvas);
  drawing->dragItem = Tool("Pen", canvas, kPenHome, {0.95f, 0.6f, 0.8f, 1}, "crafts/pen");

  RectTransform* root = kit::Rect("CutCheck", canvas, {0, 0}, {10, 10});
  // The report sits on the same root object as the two starters, apart from the line and the
  // drawing it listens to.
  auto* report = root->gameObject()->AddComponent<CutCheckReport>();
  first->finEvent.AddSceneListener(report, "PlateCut");
  drawing->finEvent.AddSceneListener(report, "DrawingDone");
  PlayAtStart(root, first);
  PlayAtStart(root, drawing);
}

}  // namespace

}  // namespace content::cut_check

// Both builders are in unnamed namespaces, so these registrations have to stay in this file, where
// the names can still be seen.
CONTENT_TEMPLATE(content::cut_check::kSparkle, content::cut_check::BuildSparkle);
CONTENT_SCENE("CutCheck", content::order::kDemo, content::cut_check::BuildCutCheck);
