/*
 * Builds the "ScissorsCheck" scene: two dotted paths, each with its own scissors to drag and its
 * own travelling prop. `SegmentPath` wires a manager with explicit lists of points and pieces,
 * while `RunPath` hands its game one parent that holds the points. The scene builder then joins
 * both `finEvent`s to one report component, which logs them, and adds a start component for each
 * path. Small helpers make the pictures, dots, props and scissors that the two paths share.
 */
#include "content/checks/interaction/canvas/scissors_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/drag/drag_item.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace content::scissors_check {

using namespace platform;

// `PathCut` and `RunCut` are registered because the scene's listeners name them by string; a
// renamed method needs both places changed.
REGISTER_COMPONENT(ScissorsCheckReport, METHOD(PathCut), METHOD(RunCut))
REGISTER_COMPONENT(ScissorsCheckPoint)

void ScissorsCheckReport::PathCut() { Log::Info(kPathCut); }
void ScissorsCheckReport::RunCut() { Log::Info(kRunCut); }

// Runs the default reaction at once and raises `finEvent` from a delayed call, `kHandBackDelay`
// later, so listeners don't hear of the point while the scissors are still held back.
void ScissorsCheckPoint::AnimPlay(GameObject* targetGO) {
  DragItemAnimLauncher::AnimPlay(targetGO);
  game::MySuperInvoke::Run(kHandBackDelay, {this, [this] { finEvent.Invoke(); }});
}

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color kBlade{0.55f, 0.6f, 0.68f, 1};

// Scenery takes no pointer hits, so it can't block a press on the scissors.
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->raycastTarget = false;
  return image;
}

// The disc is white and leaves the colouring to the image, so one sprite shape serves each dot
// colour.
Image* Dot(const std::string& name, Component* parent, Vector2 at, float size, Color colour) {
  Image* dot = Picture(name, parent, at, {size, size}, colour);
  dot->SetSprite(kit::DiscSprite(kWhite, 32));
  return dot;
}

// The travelling prop: two blades crossing at a red pivot.
game::JianDaoCtrl* Prop(const std::string& name, Component* parent) {
  // Both blades sit on the root's centre, and the pivot dot is added after them so that it lies
  // over the crossing.
  RectTransform* root = kit::Rect(name, parent, {0, 0}, {10, 10});
  auto* prop = root->gameObject()->AddComponent<game::JianDaoCtrl>();
  prop->item1 =
      art::Show(Picture("Blade1", root, {0, 0}, {18, 120}, kBlade), "crafts/scissors_blade")
          ->transform();
  prop->item2 =
      art::Show(Picture("Blade2", root, {0, 0}, {18, 120}, kBlade), "crafts/scissors_blade")
          ->transform();
  Dot("Pivot", root, {0, 0}, 26, {0.85f, 0.2f, 0.2f, 1});
  return prop;
}

// Scissors the child drags, under a holder at `home`.
game::DragItem* Scissors(const std::string& name, Component* parent, Vector2 home) {
  // The picture sits at (0, 0) inside the holder, so the scissors' home is simply their local
  // origin. It is made with `kit::Image` rather than `Picture`, which would turn off the pointer
  // hits that dragging needs.
  RectTransform* holder = kit::Rect(name + "Home", parent, home, {130, 130});
  Image* picture = art::Show(kit::Image(name, holder, {0, 0}, {110, 110}, {0.95f, 0.55f, 0.3f, 1}),
                             "crafts/scissors");
  auto* item = picture->gameObject()->AddComponent<game::DragItem>();
  item->AddActionTrigger();
  return item;
}

// The path cut segment by segment, its line, prop and panel; the scissors in the panel.
game::DragDrawLineManager2* SegmentPath(Canvas* canvas) {
  // The centre is -750 + 1.5 * 300 = -300 and the width 3 * 300 + 200 = 1100, so the paper reaches
  // 100 units past the first and last points.
  Picture("Paper", canvas, {kPathX0 + 1.5f * kPathStep, kPathY}, {3 * kPathStep + 200, 220},
          {0.93f, 0.9f, 0.82f, 1});
  RectTransform* root = kit::Rect("Path", canvas, {0, 0}, {10, 10});
  auto* manager = root->gameObject()->AddComponent<game::DragDrawLineManager2>();
  // Piece k fills the gap between points k and k + 1, hence three pieces for four points. The
  // centres come out at x = -600, -300 and 0, and with a width of one step the pieces meet exactly
  // at the points.
  for (int k = 0; k < 3; ++k) {
    const float x = kPathX0 + (static_cast<float>(k) + 0.5f) * kPathStep;
    manager->displayArray.emplace_back(Picture("Piece" + std::to_string(k), root, {x, kPathY},
                                               {kPathStep, 14}, {0.35f, 0.3f, 0.6f, 1})
                                           ->transform());
  }
  // Points are added from left to right, at x = -750, -450, -150 and 150, in the same order as the
  // pieces between them.
  for (int k = 0; k < 4; ++k) {
    Image* point =
        Dot("Point" + std::to_string(k), root,
            {kPathX0 + static_cast<float>(k) * kPathStep, kPathY}, 50, {0.25f, 0.25f, 0.3f, 1});
    auto* reaction = point->gameObject()->AddComponent<game::DragDrawLineItemAnim>();
    reaction->imgNew = Dot("Done", point, {0, 0}, 30, {0.3f, 0.85f, 0.4f, 1})->gameObject();
    manager->pointArray.emplace_back(point->transform());
  }

  RectTransform* lineRoot = kit::Rect("Line", root, {0, 0}, {10, 10});
  auto* line = lineRoot->gameObject()->AddComponent<game::DrawLineManager>();
  line->image = Picture("Picture", lineRoot, {0, 0}, {8, 10}, {0.2f, 0.2f, 0.25f, 1});
  line->isShowing = true;
  manager->drawLineManager = line;

  game::JianDaoCtrl* prop = Prop("Travelling", root);
  // The same prop is given twice: its transform as the thing to move, its component as the thing
  // that snips.
  manager->jianDaoMoveSlot = prop->transform();
  manager->jianDaoCtrl = prop;

  Image* panel = Picture("ToolPanel", canvas, kScissorsHome + Vector2{0, 10}, {260, 220},
                         {0.3f, 0.36f, 0.45f, 1});
  auto* view = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->HideAtStart = false;
  manager->gongJuView = view;
  // The parking place hangs on the canvas and not on the panel, so it doesn't vanish when the
  // panel hides.
  Image* parking = art::Show(
      Picture("Parking", canvas, kParking, {150, 150}, {0.22f, 0.26f, 0.33f, 1}), "crafts/tray");
  manager->dragItemSlot = parking->transform();
  game::DragItem* scissors = Scissors("Scissors", panel, {0, -10});
  manager->dragItem = scissors;
  // The line's end can be set only here, as the scissors need the panel to exist first.
  line->endPos = scissors->transform();
  return manager;
}

// The path cut in one run, with its own scissors and prop; its first point pulses.
game::DrawLineAndScissorsGame* RunPath(Canvas* canvas) {
  RectTransform* root = kit::Rect("RunPath", canvas, {0, 0}, {10, 10});
  Picture("Paper", root, {kRunX0 + kRunStep, kRunY}, {2 * kRunStep + 200, 180},
          {0.85f, 0.92f, 0.9f, 1});
  // The game gets this parent instead of a list, so it holds the points and nothing else; the
  // paper and the prop stay outside it, under the root.
  RectTransform* points = kit::Rect("Points", root, {0, 0}, {10, 10});
  for (int k = 0; k < 3; ++k) {
    Image* point =
        Dot("Point" + std::to_string(k), points, {kRunX0 + static_cast<float>(k) * kRunStep, kRunY},
            50, {0.25f, 0.25f, 0.3f, 1});
    point->gameObject()->AddComponent<ScissorsCheckPoint>();
    // The first point alone gets a pulse, and with `autoStart` off the pulse waits to be started.
    if (k == 0) {
      auto* pulse = Dot("Pulse", point, {0, 0}, 80, {1, 0.85f, 0.2f, 0.6f})
                        ->gameObject()
                        ->AddComponent<game::UIScaleAnim>();
      pulse->autoStart = false;
    }
  }
  game::JianDaoCtrl* prop = Prop("Travelling", root);
  auto* game = root->gameObject()->AddComponent<game::DrawLineAndScissorsGame>();
  game->pointParent = points;
  game->jianDaoMoveSlot = prop->transform();
  game->jianDaoCtrl = prop;
  game->jianDaoDragItem = Scissors("RunScissors", canvas, kRunScissorsHome);
  return game;
}

// Adds a fresh `MyGameStart` on each call. The scene calls this twice with the same host, which
// therefore carries two, one aimed at each path.
void PlayAtStart(Component* host, Component* target) {
  host->gameObject()->AddComponent<game::MyGameStart>()->myMessage.TargetGO = target->gameObject();
}

void BuildScissorsCheck() {
  for (const char* clip : {"剪子", "小成功", "拿物品"}) Audio::AddClip(AudioClip(clip, false, 0.3));
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Cut from dot to dot", {0, 460}, {1600, 70}, 44);
  game::DragDrawLineManager2* path = SegmentPath(canvas);
  game::DrawLineAndScissorsGame* run = RunPath(canvas);

  RectTransform* root = kit::Rect("ScissorsCheck", canvas, {0, 0}, {10, 10});
  auto* report = root->gameObject()->AddComponent<ScissorsCheckReport>();
  // Each path reports through its own method, so the log tells the two finishes apart whichever
  // comes first.
  path->finEvent.AddSceneListener(report, "PathCut");
  run->finEvent.AddSceneListener(report, "RunCut");
  PlayAtStart(root, path);
  PlayAtStart(root, run);
}

}  // namespace

}  // namespace content::scissors_check

CONTENT_SCENE("ScissorsCheck", content::order::kDemo, content::scissors_check::BuildScissorsCheck);
