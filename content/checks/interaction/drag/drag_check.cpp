#include "content/checks/interaction/drag/drag_check.h"

#include <memory>
#include <string>

#include "content/kits/interaction/guide_kit.h"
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

namespace content {

using namespace platform;

REGISTER_COMPONENT(DragCheckStatus, METHOD(Finished))

void DragCheckStatus::Finished() {
  Log::Info(kDragCheckFinished);
  if (status) status->SetText("All done!");
}

namespace {

// An orange wrench on transparent: a ring head at the top and a handle down the middle.
std::shared_ptr<Sprite> WrenchPicture() {
  return kit::MakeSprite(64, 64, [](int x, int y, int, int) {
    const float dx = x + 0.5f - 32, dy = y + 0.5f - 46;
    const float r2 = dx * dx + dy * dy;
    const bool head = r2 < 15 * 15 && !(dx > -6 && dx < 6 && dy > 0);
    const bool handle = x >= 26 && x < 38 && y < 36;
    return head || handle ? Color32{255, 150, 30, 255} : Color32{0, 0, 0, 0};
  });
}

// A bolt head: a grey hexagon-ish disc on a dark ring.
Image* Target(const std::string& name, Component* parent, Vector2 pos) {
  Image* slot = kit::Image(name, parent, pos, {180, 180}, {0.15f, 0.2f, 0.3f, 1});
  slot->raycastTarget = false;
  Image* bolt = kit::Image("Bolt", slot, {0, 0}, {120, 120});
  bolt->SetSprite(kit::DiscSprite({170, 170, 180, 255}, 48));
  bolt->raycastTarget = false;
  kit::Text("Label", slot, name.substr(name.size() - 1), {0, -120}, {100, 60}, 40);
  slot->gameObject()->AddComponent<game::DragItemAnimLauncher>();
  return slot;
}

void BuildDragCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Drag the wrench onto A, then B", {0, 460}, {1400, 90}, 56);

  // The tray comes before the panel: only the lift to the top keeps the wrench above the panel.
  RectTransform* tray = kit::Rect("Tray", canvas, kDragCheckItem, {260, 260});
  kit::Image("TrayBack", tray, {0, 0}, {240, 240}, {0.3f, 0.3f, 0.3f, 1})->raycastTarget = false;
  Image* wrench = kit::Image("Wrench", tray, {0, 0}, {160, 160});
  wrench->SetSprite(WrenchPicture());
  Image* mark = kit::Image("Mark", wrench, {60, 60}, {64, 64});
  mark->SetSprite(kit::DiscSprite({60, 200, 80, 255}, 32));
  mark->raycastTarget = false;

  Image* panel = kit::Image("Panel", canvas, {300, 0}, {1000, 800}, {0.2f, 0.35f, 0.6f, 1});
  panel->raycastTarget = false;
  Image* a = Target("TargetA", panel, kDragCheckTargetA - Vector2{300, 0});
  Image* b = Target("TargetB", panel, kDragCheckTargetB - Vector2{300, 0});

  auto* item = wrench->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  item->MarkWhenFinish = true;
  game::ItemActionTrigger* detector = item->AddActionTrigger();
  detector->targetTrans = {a->transform(), b->transform()};

  auto* status = canvas->gameObject()->AddComponent<DragCheckStatus>();
  status->status = kit::Text("Status", canvas, "Press the wrench", {0, -470}, {1400, 70}, 40);
  item->finEvent.AddSceneListener(status, "Finished");

  rewards::BuildMarkDisplayEffect(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("DragCheck", content::order::kDemo, content::BuildDragCheck);
