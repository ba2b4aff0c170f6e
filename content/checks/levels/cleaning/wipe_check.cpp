/*
 * Lays out a board of small cleaning pieces that work side by side, with no piece waiting for
 * another. The tray tools (broom, duster, parcel and pump) are each aimed at the object carrying
 * the matching reaction. The rag and grating games are played from `WipeCheckFlow::Start`, and
 * their finishes come back to the flow as log lines. The needle is played by its button, and the
 * insect is linked to neither a tool nor the flow.
 */
#include "content/checks/levels/cleaning/wipe_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "levels/cleaning/wipe_reactions.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"

namespace content {

using namespace platform;

// Both names are used as strings in `BuildWipeCheck` and have to stay the same there.
REGISTER_COMPONENT(WipeCheckFlow, METHOD(RagDone), METHOD(RubbingDone))

void WipeCheckFlow::Start() {
  // Each game is tested by itself, so one that is missing doesn't keep the other from starting.
  if (rag) rag->Play();
  if (rubbing) rubbing->Play();
}

void WipeCheckFlow::RagDone() { Log::Info(kWipeRagDone); }

void WipeCheckFlow::RubbingDone() { Log::Info(kWipeRubbingDone); }

namespace {

// Builds the sweeping target. The pivot, the sweep's end and the dustpan's place are empty rects
// under the same root as the pictures, so moving `kWipeFloor` moves the whole piece together.
game::SaoBaAnim* Floor(Component* parent) {
  RectTransform* root = kit::Rect("Floor", parent, kWipeFloor, {240, 200});
  auto* broom = root->gameObject()->AddComponent<game::SaoBaAnim>();
  broom->saoBaRotateSlot = kit::Rect("Pivot", root, {-60, 40}, {10, 10});
  broom->saoBaPos = kit::Rect("SweepTo", root, {60, 40}, {10, 10});
  broom->boQi =
      art::Show(demo::FadingPicture("Dustpan", root, {200, -150}, {90, 40}, {90, 160, 90, 255}),
                "tools/wipe_dustpan")
          ->transform();
  broom->boQiPos = kit::Rect("DustpanAt", root, {100, -40}, {10, 10});
  // The pieces lie 45 apart: x is -50, -5 and 40 for i = 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    broom->lajiArray.emplace_back(
        art::Show(demo::FadingPicture("Rubbish" + std::to_string(i + 1), root,
                                      {-50.0f + 45 * i, -40}, {30, 30}, kWipeDirt, true),
                  "effects/wipe_rubbish")
            ->transform());
  return broom;
}

// The reaction sits on the box picture itself, so the transform given to the parcel as its target
// is the picture's.
game::XiangZiDisplayAnim* Box(Component* parent) {
  Transform* box =
      art::Show(demo::FadingPicture("Box", parent, kWipeBox, {160, 130}, {190, 140, 80, 255}),
                "tools/wipe_box")
          ->transform();
  return box->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
}

// The cloth hangs 170 above the button's middle, at (750, -230), so it follows when the button is
// moved.
game::ZhenCtrl* Needle(Component* parent) {
  RectTransform* root = kit::Rect("Cloth", parent, kWipeNeedleButton + Vector2{0, 170}, {200, 160});
  art::Show(demo::FadingPicture("Fabric", root, {0, 0}, {200, 140}, {200, 100, 160, 255}),
            "effects/wipe_fabric");
  auto* needle = root->gameObject()->AddComponent<game::ZhenCtrl>();
  needle->display =
      art::Show(demo::FadingPicture("Needle", root, {0, 0}, {8, 90}, {220, 220, 230, 255}),
                "tools/wipe_needle")
          ->transform();
  // Both ends are children of the cloth, like the needle, so the stitch is 60 units straight down,
  // from y 40 to -20, in the cloth's own space.
  needle->startPos = kit::Rect("From", root, {0, 40}, {10, 10});
  needle->endPos = kit::Rect("To", root, {0, -20}, {10, 10});
  return needle;
}

// The shadow is made before the bug so that it is drawn beneath it, and it lies 20 units lower. It
// is a sibling, not a child, so it doesn't move along with the bug by itself and is handed to
// `ChongMove` instead.
game::ChongMove* Insect(Component* parent) {
  Transform* shadow =
      demo::FadingPicture("BugShadow", parent, {0, -120}, {60, 20}, {0, 0, 0, 120}, true)
          ->transform();
  Transform* bug =
      art::Show(demo::FadingPicture("Bug", parent, {0, -100}, {50, 40}, {60, 140, 40, 255}, true),
                "effects/wipe_bug")
          ->transform();
  auto* insect = bug->gameObject()->AddComponent<game::ChongMove>();
  insect->OffsetX = 80;
  insect->timeMin = 1;
  insect->timeMax = 2;
  insect->shadow = shadow;
  return insect;
}

}  // namespace

void BuildWipeCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Rub, sweep, knock the web off, box it, pump, grate", {0, 480},
            {1850, 80}, 38);
  auto* flow = canvas->gameObject()->AddComponent<WipeCheckFlow>();
  // Home 0 belongs to the rag; the tray tools below take homes 1 to 4 in the order of the array.
  flow->rag = BuildRagGame(canvas, kWipeToolHomes[0], {kWipeSpots[0], kWipeSpots[1]});
  flow->rag->finEvent.AddSceneListener(flow, "RagDone");
  // The target is built inside the `ChangeTarget` call, after the tool, and nothing else here
  // keeps a pointer to it.
  BuildTrayTool("Broom", canvas, kWipeToolHomes[1], {170, 120, 60, 255}, {40, 160}, true,
                "tools/wipe_broom")
      ->ChangeTarget(Floor(canvas)->transform());
  BuildTrayTool("Duster", canvas, kWipeToolHomes[2], {230, 100, 200, 255}, {60, 120}, true,
                "tools/wipe_duster")
      ->ChangeTarget(BuildWeb(canvas, kWipeWeb)->transform());
  BuildTrayTool("Parcel", canvas, kWipeToolHomes[3], {190, 140, 80, 255}, {90, 70}, true,
                "tools/wipe_parcel")
      ->ChangeTarget(Box(canvas)->transform());
  BuildTrayTool("Pump", canvas, kWipeToolHomes[4], {200, 60, 60, 255}, {50, 150}, true,
                "tools/pump")
      ->ChangeTarget(BuildPumpTyre(canvas, kWipeTyre)->transform());
  // The grater has a home of its own outside the array, and its game is started by the flow like
  // the rag's.
  flow->rubbing = BuildRubbingGame(canvas, kWipeGraterHome, kWipeRows);
  flow->rubbing->finEvent.AddSceneListener(flow, "RubbingDone");
  game::ZhenCtrl* needle = Needle(canvas);
  Button* stitch = demo::LabelledButton("ButtonStitch", canvas, "Stitch", kWipeNeedleButton,
                                        {200, 90}, {0.6f, 0.3f, 0.6f, 1});
  art::Show(stitch->GetComponent<Image>(), "ui/button")->SetColor({0.6f, 0.3f, 0.6f, 1});
  // The click goes straight to the needle, not through the flow, so no line is logged for it.
  stitch->onClick.AddSceneListener(needle, "AnimPlay");
  Insect(canvas);
  rewards::BuildSharedBar(canvas, {0, -470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content

CONTENT_SCENE("WipeCheck", content::order::kDemo, content::BuildWipeCheck);
