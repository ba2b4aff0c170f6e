/*
 * Builds the "ArrowSweepCheck" scene, whose one component sits on the canvas, creates the arrow
 * row when it starts, plays it and reports the finish in the log and on the status line.
 */
#include "content/checks/interaction/controls/arrow_sweep_check.h"

#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::ArrowOrbitBtn;

REGISTER_COMPONENT(ArrowSweepCheck, METHOD(Finished))

void ArrowSweepCheck::Start() {
  gesture = ArrowOrbitBtn::Create({0, 0, 0}, transform());
  // With no row created there is nothing to play, and the status line keeps its first prompt.
  if (!gesture) return;
  // The listener goes on before `Play`, so no finish can come before it is heard.
  gesture->finishEvent.AddListener(this, &ArrowSweepCheck::Finished);
  gesture->Play();
}

void ArrowSweepCheck::Finished() {
  Log::Info(kFinishedLog);
  if (status) status->SetText("Done!");
}

namespace {

void BuildArrowSweepCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Sweep the arrows", {0, 380}, {1200, 100}, 64);
  // A dim track under the row shows where the hidden arrows lie.
  kit::Image("Track", canvas, {0, 0}, {1040, 60}, {1, 1, 1, 0.08f})->raycastTarget = false;
  auto* check = canvas->gameObject()->AddComponent<ArrowSweepCheck>();
  check->status = kit::Text("Status", canvas, "Press left of the row and sweep right", {0, -300},
                            {1400, 80}, 40);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("ArrowSweepCheck", content::order::kDemo, content::BuildArrowSweepCheck);
