/*
 * Sets up the body, hood and engine games together and runs them as a chain of events. The start
 * message plays the body; `BodyDone` answers its finish by playing the hood, and `Repaired`
 * answers the engine's finish with a log line and the label. The flow component does not listen to
 * the hood, so the step from hood to engine lies outside it.
 */
#include "content/checks/levels/repair_check.h"

#include <string>
#include <vector>

#include "content/kits/interaction/cut_kit.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/levels/wipe_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/messages.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/dotted_line_cut.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_trigger.h"
#include "interaction/follow_mouse.h"
#include "interaction/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "interaction/turning_controls.h"
#include "interaction/value_drag_steps.h"
#include "levels/cleaning.h"
#include "levels/repair_games.h"
#include "levels/screw_reactions.h"
#include "levels/wipe_reactions.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"
#include "presentation/view_item_display.h"

namespace content::repair {

using namespace platform;

REGISTER_COMPONENT(RepairCheckFlow, METHOD(BodyDone), METHOD(Repaired))

void RepairCheckFlow::Start() {
  // Listening has to wait for `Start`, because the builder fills in `body` and `engine` after the
  // component has been added. With either one unset, its listener is left out and the other still
  // works.
  if (body) body->finEvent.AddListener(this, &RepairCheckFlow::BodyDone);
  if (engine) engine->finEvent.AddListener(this, &RepairCheckFlow::Repaired);
}

// There is no null check on `Instance()`, so the hood game must exist by the time the body
// finishes.
void RepairCheckFlow::BodyDone() { game::Lv4CheGaiGame::Instance()->Play(); }

void RepairCheckFlow::Repaired() {
  Log::Info(kDone);
  if (doneLabel) doneLabel->SetText("Done!");
}

void BuildRepairCheck() {
  Canvas* canvas = demo::Stage();
  game::Lv4CheXing4Game* body = BuildBodyGame(canvas);
  BuildHoodGame(canvas);
  game::Lv4YinQingGame* engine = BuildEngineGame(canvas);
  rewards::BuildSharedBar(canvas, wash::kBar);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  auto* flow = canvas->gameObject()->AddComponent<RepairCheckFlow>();
  flow->body = body;
  flow->engine = engine;
  flow->doneLabel = kit::Text("Done", canvas, "", {0, 480}, {800, 90}, 64, {1, 0.95f, 0.4f, 1});
  // The label is built after the games and lies over them, so it is kept out of raycasts and does
  // not take pointer input meant for what is below.
  flow->doneLabel->raycastTarget = false;
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // "Play" and "Lv4CheXing4Game" are plain text, so renaming the method or class means changing
  // them here too.
  start->myMessage = game::MyMessage(body->gameObject(), "Play", "Lv4CheXing4Game", {});
}

}  // namespace content::repair

CONTENT_SCENE("RepairCheck", content::order::kDemo, content::repair::BuildRepairCheck);
