/*
 * Builds three repair games on one canvas and passes control from one to the next. A start message
 * plays the body, whose finish event calls `BodyDone` to play the hood; the engine's finish event
 * calls `Repaired`, which logs and fills the label. The flow component holds the references that
 * this chain needs.
 */
#include "content/checks/levels/repair/repair_check.h"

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
#include "foundation/services/messages.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/repair/repair_games.h"
#include "levels/repair/screw_reactions.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::repair {

using namespace platform;

REGISTER_COMPONENT(RepairCheckFlow, METHOD(BodyDone), METHOD(Repaired))

void RepairCheckFlow::Start() {
  // The builder assigns `body` and `engine` after `AddComponent` returns, so the listeners are
  // attached in `Start`, when the references are there. An unset reference is skipped, and that
  // link of the chain then stays silent.
  if (body) body->finEvent.AddListener(this, &RepairCheckFlow::BodyDone);
  if (engine) engine->finEvent.AddListener(this, &RepairCheckFlow::Repaired);
}

// The hood is reached through its `Instance()`, not a stored reference, and the result is used
// unchecked, so `BuildHoodGame` must have run in this scene.
void RepairCheckFlow::BodyDone() { game::Lv4CheGaiGame::Instance()->Play(); }

void RepairCheckFlow::Repaired() {
  Log::Info(kDone);
  // The log line comes first and does not depend on the label, so a flow without a label still
  // reports the end.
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
  // The label starts with empty text and so shows nothing until `Repaired` sets it.
  flow->doneLabel = kit::Text("Done", canvas, "", {0, 480}, {800, 90}, 64, {1, 0.95f, 0.4f, 1});
  flow->doneLabel->raycastTarget = false;
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(body->gameObject(), "Play", "Lv4CheXing4Game", {});
}

}  // namespace content::repair

CONTENT_SCENE("RepairCheck", content::order::kDemo, content::repair::BuildRepairCheck);
