#include "content/checks/interaction/canvas/rub_check.h"

#include <algorithm>
#include <memory>
#include <string>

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
  if (dirt) game::MyUGUI::FadeImmediate(dirt.get(), 1);
}

void RubCheckDirt::Anim1Time(game::DragItem* dragItem) {
  DragItemContinuousAnim::Anim1Time(dragItem);
  if (dirt) game::MyUGUI::FadeImmediate(dirt.get(), std::max(0.0f, 1 - value));
}

void RubCheckStatus::Finished() {
  Log::Info(kRubCheckFinished);
  if (status) status->SetText("Shiny!");
}

namespace {

// A yellow sponge with darker pores.
std::shared_ptr<Sprite> SpongePicture() {
  return kit::MakeSprite(64, 48, [](int x, int y, int, int) {
    const bool pore = (x * 7 + y * 13) % 23 == 0;
    return pore ? Color32{200, 170, 40, 255} : Color32{250, 220, 70, 255};
  });
}

// Brown blotches on transparent: the dirt over the hubcap.
std::shared_ptr<Sprite> DirtPicture() {
  return kit::MakeSprite(64, 64, [](int x, int y, int, int) {
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
    const bool inside = dx * dx + dy * dy < 30 * 30;
    const bool blotch = ((x / 6) + (y / 6)) % 3 != 0;
    return inside && blotch ? Color32{110, 70, 30, 255} : Color32{0, 0, 0, 0};
  });
}

void BuildRubCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Rub the hubcap clean", {0, 460}, {1400, 90}, 56);

  Image* hubcap = kit::Image("Hubcap", canvas, kRubCheckHubcap, {260, 260});
  hubcap->SetSprite(kit::DiscSprite({200, 205, 215, 255}, 64));
  hubcap->raycastTarget = false;
  Image* dirt = kit::Image("Dirt", hubcap, {0, 0}, {260, 260});
  dirt->SetSprite(DirtPicture());
  dirt->raycastTarget = false;
  auto* reaction = hubcap->gameObject()->AddComponent<RubCheckDirt>();
  reaction->dirt = dirt->transform();

  Image* sponge = kit::Image("Sponge", canvas, kRubCheckSponge, {160, 120});
  sponge->SetSprite(SpongePicture());
  auto* item = sponge->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  game::ItemActionTrigger* detector = item->AddActionTrigger();
  detector->is1Time1Target = false;
  detector->isShowGuide = false;
  detector->targetTrans = {hubcap->transform()};

  auto* status = canvas->gameObject()->AddComponent<RubCheckStatus>();
  status->status = kit::Text("Status", canvas, "Press the sponge", {0, -470}, {1400, 70}, 40);
  item->finEvent.AddSceneListener(status, "Finished");

  rewards::BuildSharedBar(canvas, kRubCheckBar);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("RubCheck", content::order::kDemo, content::BuildRubCheck);
