/*
 * Puts the lamp game on a stage and connects both ends of its run. The builder makes objects and
 * links only; afterwards the start component messages the game, and the game's `finEvent` reaches
 * the report, which writes the log line.
 */
#include "content/checks/levels/repair/lamp_check.h"

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/car_lamp_game.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::lamp {

using namespace platform;

// The listener in `BuildLampCheck` names its handler by the string "Finished", so the method is
// registered here and the two spellings must stay the same.
REGISTER_COMPONENT(LampCheckReport, METHOD(Finished))

void LampCheckReport::Finished() { Log::Info(kFinished); }

void BuildLampCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Swap the bulb: sweep the arrows", {0, 510}, {1850, 56}, 36);
  game::CheDengGame* lamp = BuildCarLamp("Lamp", canvas);
  auto* report = canvas->gameObject()->AddComponent<LampCheckReport>();
  lamp->finEvent.AddSceneListener(report, "Finished");
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // The message goes to the object that carries the game, so the game has to be built before this.
  start->myMessage.TargetGO = lamp->gameObject();
  start->delayTime = 0.5f;
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content::lamp

CONTENT_SCENE("LampCheck", content::order::kDemo, content::lamp::BuildLampCheck);
