/*
 * Lays out three kinds of screw and one wrench that serves them all. The screws are built first
 * because the wrench takes their transforms as its targets; once the wrench raises `finEvent`, the
 * flow component logs it.
 */
#include "content/checks/levels/repair/screw_check.h"

#include <vector>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/screw_reactions.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// `WrenchDone` is looked up by name from the listener call below, so it has to be registered.
REGISTER_COMPONENT(ScrewCheckFlow, METHOD(WrenchDone))

void ScrewCheckFlow::WrenchDone() { Log::Info(kScrewWrenchDone); }

void BuildScrewCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Take the screws out with the wrench", {0, 480}, {1850, 80}, 40);
  // Just the y is taken from the arrow screw, since all three screws sit at y 220. The panel is
  // 1500 wide around x 0, so it spans -750 to 750 and holds the screws at -550, 0 and 550.
  art::Show(
      demo::Backdrop("Panel", canvas, {0, kScrewArrowAt.y}, {1500, 340}, {0.25f, 0.3f, 0.38f, 1}),
      "repair/screw_board");
  auto* flow = canvas->gameObject()->AddComponent<ScrewCheckFlow>();
  game::BanShouAnimCtrl* arrows =
      BuildArrowScrew("ArrowScrew", canvas, kScrewArrowAt, kScrewRow1At, kScrewRow2At);
  game::BanShouAnimType2Ctrl1* gesture = BuildGestureScrew("GestureScrew", canvas, kScrewGestureAt);
  game::BanShouLuoSiAnim* held = BuildHeldScrew("HeldScrew", canvas, kScrewHeldAt);
  game::DragItem* wrench = BuildWrench("Wrench", canvas, kScrewWrenchHome);
  // One wrench gets all three screws as targets; a screw left out of this list would not be among
  // the places it is aimed at.
  wrench->ChangeTarget(
      std::vector<Transform*>{arrows->transform(), gesture->transform(), held->transform()});
  wrench->finEvent.AddSceneListener(flow, "WrenchDone");
  rewards::BuildSharedBar(canvas, {300, -470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content

CONTENT_SCENE("ScrewCheck", content::order::kDemo, content::BuildScrewCheck);
