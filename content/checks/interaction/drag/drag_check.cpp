/*
 * Builds one scene in which a single draggable wrench is offered two drop targets on a panel. The
 * builder lays out the tray, the panel and the targets, then gives the wrench its drag item and a
 * detector that lists both targets. When the item finishes, its finish event calls the status
 * component, which writes to the log and changes the text on the canvas.
 */
#include "content/checks/interaction/drag/drag_check.h"

#include <memory>
#include <string>

#include "content/art.h"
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

// The finish event is wired with the string "Finished", so the method has to be registered under
// that same name.
REGISTER_COMPONENT(DragCheckStatus, METHOD(Finished))

void DragCheckStatus::Finished() {
  // Logged outside the guard, so a run still reports the finish when no text is set.
  Log::Info(kDragCheckFinished);
  if (status) status->SetText("All done!");
}

namespace {

// A bolt in its socket, named under it (the title names them).
Image* Target(const std::string& name, Component* parent, Vector2 pos) {
  // The label is the last character of `name`: "TargetA" gives "A". An empty name would make
  // `substr` throw, so pass at least one character.
  Image* slot = demo::Art(name, parent, pos, {180, 180}, "ui/slot", {0.15f, 0.2f, 0.3f, 1});
  demo::Art("Bolt", slot, {0, 0}, {120, 120}, "tools/check_bolt");
  kit::Text("Label", slot, name.substr(name.size() - 1), {0, -120}, {100, 60}, 40);
  slot->gameObject()->AddComponent<game::DragItemAnimLauncher>();
  return slot;
}

void BuildDragCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Drag the wrench onto A, then B", {0, 460}, {1400, 90}, 56);

  // The tray comes before the panel: only the lift to the top keeps the wrench above the panel.
  RectTransform* tray = kit::Rect("Tray", canvas, kDragCheckItem, {260, 260});
  demo::Art("TrayBack", tray, {0, 0}, {240, 240}, "ui/slot", {0.3f, 0.3f, 0.3f, 1});
  Image* wrench = art::Show(kit::Image("Wrench", tray, {0, 0}, {160, 160}), "tools/wrench");
  demo::Art("Mark", wrench, {60, 60}, {64, 64}, "ui/mark_right", {0.24f, 0.78f, 0.31f, 1});

  Image* panel = demo::Backdrop("Panel", canvas, {300, 0}, {1000, 800}, {0.2f, 0.35f, 0.6f, 1});
  // Children are placed relative to the panel, so its centre (300, 0) is taken off: A at (300,
  // 200) becomes (0, 200), B becomes (0, -200). If the panel moves, change the offset in both
  // lines too.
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
