/*
 * Builds the "RubCheck" scene and the two components that answer to it. The sponge's trigger has
 * the hubcap as its target, and the hubcap carries the reaction whose inherited `value` sets how
 * much dirt still shows. The sponge's `finEvent` goes to a separate component on the canvas, which
 * writes the log line and changes the status text.
 */
#include "content/checks/interaction/canvas/rub_check.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/my_ugui.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(RubCheckDirt)
REGISTER_COMPONENT(RubCheckStatus, METHOD(Finished))

void RubCheckDirt::Start() {
  DragItemContinuousAnim::Start();
  // Alpha 1 is what `Anim1Time` would give for a value of 0, so the fade begins without a jump.
  if (dirt) game::MyUGUI::FadeImmediate(dirt.get(), 1);
}

// The base step runs first, then the dirt's alpha is set to 1 - `value`: 0.25 gives 0.75.
// `std::max` holds it at 0 once the value passes 1.
void RubCheckDirt::Anim1Time(game::DragItem* dragItem) {
  DragItemContinuousAnim::Anim1Time(dragItem);
  if (dirt) game::MyUGUI::FadeImmediate(dirt.get(), std::max(0.0f, 1 - value));
}

void RubCheckStatus::Finished() {
  Log::Info(kRubCheckFinished);
  if (status) status->SetText("Shiny!");
}

namespace {

void BuildRubCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Rub the hubcap clean", {0, 460}, {1400, 90}, 56);

  Image* hubcap = kit::Image("Hubcap", canvas, kRubCheckHubcap, {260, 260});
  hubcap->SetSprite(kit::DiscSprite({200, 205, 215, 255}, 64));
  art::Show(hubcap, "crafts/hubcap");
  hubcap->raycastTarget = false;
  Image* dirt = art::Show(kit::Image("Dirt", hubcap, {0, 0}, {260, 260}, {0.43f, 0.27f, 0.12f, 1}),
                          "crafts/hubcap_dirt");
  dirt->raycastTarget = false;
  auto* reaction = hubcap->gameObject()->AddComponent<RubCheckDirt>();
  reaction->dirt = dirt->transform();

  Image* sponge =
      art::Show(kit::Image("Sponge", canvas, kRubCheckSponge, {160, 120}, {0.98f, 0.86f, 0.27f, 1}),
                "tools/sponge");
  auto* item = sponge->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  game::ItemActionTrigger* detector = item->AddActionTrigger();
  detector->is1Time1Target = false;
  detector->isShowGuide = false;
  detector->targetTrans = {hubcap->transform()};

  auto* status = canvas->gameObject()->AddComponent<RubCheckStatus>();
  status->status = kit::Text("Status", canvas, "Press the sponge", {0, -470}, {1400, 70}, 40);
  // The listener is found by its name, so this string must match the METHOD entry in the
  // registration of `RubCheckStatus`.
  item->finEvent.AddSceneListener(status, "Finished");

  rewards::BuildSharedBar(canvas, kRubCheckBar);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("RubCheck", content::order::kDemo, content::BuildRubCheck);
