/*
 * Sets up the car wash as a scene that runs by itself and logs one line when the wash is over. The
 * washing is all in the game that `BuildQingJieGame2` returns; here it only gets a reporter on its
 * `finEvent` and a start message.
 */
#include "content/checks/levels/cleaning/wash_check.h"

#include <string>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/foam_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/foam.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace content::wash {

using namespace platform;

// `AddSceneListener` below asks for "Washed" by name, so the method has to be registered here.
REGISTER_COMPONENT(WashCheckReport, METHOD(Washed))

void WashCheckReport::Washed() { Log::Info(kWashed); }

void BuildWashCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Foam the car, roll the foam off, then rinse it", {0, 500}, {1600, 60},
            40);
  game::QingJieGame2* game = BuildQingJieGame2(canvas, false, false, 0);
  // The reporter sits on the game's own object, beside the component whose end it reports.
  auto* report = game->gameObject()->AddComponent<WashCheckReport>();
  game->finEvent.AddSceneListener(report, "Washed");
  rewards::BuildSharedBar(canvas, kBar);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // The message gives the object, the method and the component by name, so renaming `Play` or
  // `QingJieGame2` means changing these strings too; the compiler won't point them out.
  start->myMessage = game::MyMessage(game->gameObject(), "Play", "QingJieGame2", {});
}

}  // namespace content::wash

CONTENT_SCENE("WashCheck", content::order::kDemo, content::wash::BuildWashCheck);
