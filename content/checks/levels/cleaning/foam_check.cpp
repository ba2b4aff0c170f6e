/*
 * Builds a car to be foamed and rinsed, then a blob game, and logs the progress. The foam tool is
 * aimed at the patches while the scene is built, and its finish only writes a log line; the click
 * on the rinse button moves things on, turning the same patches to hiding and sending the water
 * gun to them. The gun's finish starts the blob game, whose own finish is logged. `FoamCheckFlow`
 * holds the references that join these stages, and they must be filled before its `Start`, which
 * walks them to add its listeners.
 */
#include "content/checks/levels/cleaning/foam_check.h"

#include <vector>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "levels/cleaning/foam.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// The scene listeners name their method by a string, so "Rinse", "StartBlobs" and "BlobsDone" in
// `BuildFoamCheck` have to match this list.
REGISTER_COMPONENT(FoamCheckFlow, METHOD(Rinse), METHOD(StartBlobs), METHOD(BlobsDone))

void FoamCheckFlow::Start() {
  for (const auto& patch : patches) {
    // The listener keeps its own Ref and tests it at each event, as the patch may be gone by then.
    // It reads `isDisplay` at that moment, so one listener reports both the foaming and the
    // rinsing.
    const Ref<game::PaoPaoItemDisplay> seen = patch;
    patch->finEvent.AddListener(this, [seen] {
      if (seen) Log::Info(seen->isDisplay ? kFoamPatchShown : kFoamPatchHidden);
    });
  }
  // `blobs` is tested before its `dragItem` is read; a tool that isn't set arrives as null and is
  // skipped.
  for (game::DragItem* tool : {foam.get(), gun.get(), blobs ? blobs->dragItem.get() : nullptr}) {
    if (!tool) continue;
    // The line is put together once and copied into the listener, which then needs nothing from
    // the tool when it runs.
    const std::string line = kFoamToolDone + tool->gameObject()->name();
    tool->finEvent.AddListener(this, [line] { Log::Info(line); });
  }
}

void FoamCheckFlow::Rinse() {
  std::vector<Transform*> targets;
  for (const auto& patch : patches) {
    if (!patch) continue;
    patch->is2Display = false;
    targets.push_back(patch->transform());
  }
  // The patches are switched by now, so without a gun they stay set to rinsing.
  if (!gun) return;
  gun->ChangeTarget(targets);
  gun->Play();
}

void FoamCheckFlow::StartBlobs() {
  if (blobs) blobs->Play();
}

void FoamCheckFlow::BlobsDone() { Log::Info(kFoamBlobsDone); }

namespace {

constexpr Color kMud{0.47f, 0.35f, 0.6f, 1};

// Lays out the mud spots, each with its foam as a child, and gives the game its tool. The game is
// returned unstarted; `StartBlobs` plays it.
game::PaoPaoDisplayGameCtrl* BuildBlobGame(Canvas* canvas) {
  RectTransform* root = kit::Rect("BlobGame", canvas, {0, 0}, {10, 10});
  auto* game = root->gameObject()->AddComponent<game::PaoPaoDisplayGameCtrl>();
  for (const float x : kFoamBlobXs) {
    // A splat of mud to foam over, the foam the wash's own.
    Image* spot = demo::Backdrop("Blob", root, {x, kFoamBlobY}, {170, 170},
                                 kit::DiscSprite({255, 255, 255, 255}, 48));
    // The disc stays when there is no splat picture; either one gets the mud tint.
    if (auto splat = art::Picture("effects/wash_splat", {170, 170})) spot->SetSprite(splat);
    spot->SetColor(kMud);
    Image* foam = art::Show(
        demo::Backdrop("Foam", spot, {0, 0}, {150, 150}, kit::DiscSprite(kFoamColour, 48)),
        "effects/foam");
    foam->gameObject()->AddComponent<CanvasGroup>();
    foam->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
        game::DisplayAnimType::Scale;
    spot->gameObject()->AddComponent<game::PaoPaoDisplayAnim>();
  }
  game->dragItem = BuildFoamTool("BlobTool", canvas, kFoamBlobToolHome, {250, 200, 60, 255}, false,
                                 false, "tools/foam_bottle");
  return game;
}

}  // namespace

void BuildFoamCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Foam the car, rinse it, then foam the blobs", {0, 480}, {1850, 80},
            40);
  // Car 0 as the wash draws it clean, its plain paint under the patches' middles.
  car_pictures::Build("Car", canvas, 0, {0, kFoamPatchY + 56}, wash::kCarScale);
  auto* flow = canvas->gameObject()->AddComponent<FoamCheckFlow>();
  std::vector<Transform*> targets;
  // The middles are 300 apart and a patch is 220 wide, which leaves gaps of 80.
  for (const float x : kFoamPatchXs) {
    game::PaoPaoItemDisplay* patch = BuildFoamPatch("Patch", canvas, {x, kFoamPatchY}, {220, 160});
    flow->patches.emplace_back(patch);
    targets.push_back(patch->transform());
  }
  game::DragItem* foam = BuildFoamTool("FoamTool", canvas, kFoamToolHome, {90, 200, 120, 255},
                                       false, true, "tools/foam_machine");
  foam->ChangeTarget(targets);
  flow->foam = foam;
  flow->gun = BuildFoamTool("WaterGun", canvas, kFoamGunHome, {80, 150, 245, 255}, true, false,
                            "tools/water_gun");
  flow->blobs = BuildBlobGame(canvas);
  // These two links make the chain: gun finished, blob game played, blob game finished, line
  // logged.
  flow->gun->finEvent.AddSceneListener(flow, "StartBlobs");
  flow->blobs->finEvent.AddSceneListener(flow, "BlobsDone");

  Button* rinse = demo::LabelledButton("ButtonRinse", canvas, "Rinse", kFoamRinseButton, {220, 100},
                                       {0.2f, 0.5f, 0.9f, 1});
  art::Show(rinse->GetComponent<Image>(), "ui/button")->SetColor({0.2f, 0.5f, 0.9f, 1});
  rinse->onClick.AddSceneListener(flow, "Rinse");

  rewards::BuildSharedBar(canvas, {0, -470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content

CONTENT_SCENE("FoamCheck", content::order::kDemo, content::BuildFoamCheck);
