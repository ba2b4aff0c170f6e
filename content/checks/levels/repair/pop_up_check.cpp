/*
 * Stages the pop-up with a start component at one end and a log line at the other. Nothing here
 * follows the single screws: the pop-up runs its own steps, and this code hears from it once more
 * through `finEvent`.
 */
#include "content/checks/levels/repair/pop_up_check.h"

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/part_pop_up.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::pop_up {

using namespace platform;

// `AddSceneListener` is given the text "Finished", not a member pointer, so a rename of the method
// has to be made here and in that call.
REGISTER_COMPONENT(PopUpCheckReport, METHOD(Finished))

void PopUpCheckReport::Finished() { Log::Info(kFinished); }

void BuildPopUpCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Take the part off: the wrench on each screw, then circle", {0, 490},
            {1850, 70}, 40);
  game::Lv2CheXing4TanKuang1* popUp = BuildPartPopUp("PopUp", canvas);
  auto* report = canvas->gameObject()->AddComponent<PopUpCheckReport>();
  popUp->finEvent.AddSceneListener(report, "Finished");
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // Just the target and the delay are set; the message's other fields keep the values
  // `MyGameStart` gives them.
  start->myMessage.TargetGO = popUp->gameObject();
  start->delayTime = 0.5f;
  rewards::BuildSharedBar(canvas, {0, 440});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content::pop_up

CONTENT_SCENE("PopUpCheck", content::order::kDemo, content::pop_up::BuildPopUpCheck);
