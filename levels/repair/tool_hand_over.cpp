/*
 * Helpers for passing a dropped tool to a level reaction and back: block its pointer input, park
 * it in a slot, then let its drag item carry on. They keep no state; everything lives in the
 * tool's components, so whoever switches blocking off must switch it on again.
 */
#include "levels/repair/tool_hand_over.h"

#include <string>

#include "foundation/utilities/object_list.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/my_ugui.h"

namespace game::ToolHandOver {

using platform::GameObject;

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

void SetBlocking(GameObject* tool, bool on) {
  if (Live(tool)) tool->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = on;
}

void SetAlpha(GameObject* tool, float alpha) {
  if (Live(tool)) MyUGUI::FadeImmediate(tool, alpha);
}

bool HoldIn(GameObject* tool, platform::Transform* slot, float duration,
            const platform::Component& by) {
  if (!Live(tool)) return false;
  auto* canvas = tool->GetComponent<platform::Canvas>();
  // Checked before anything moves, so a refused tool keeps its parent and position and the caller
  // can simply stop.
  if (!canvas) {
    platform::Log::Warning(by.type().name + " on '" + by.objectName() + "': the tool '" +
                           tool->name() + "' has no canvas of its own");
    return false;
  }
  canvas->SetOverrideSorting(true);
  platform::Transform* held = tool->transform();
  // Without a live slot the parent stays, and the tool slides to its present parent's origin.
  if (Live(slot)) held->SetParent(slot);
  platform::Tweens::LocalMove(held, platform::Vector3{}, duration);
  return true;
}

void ContinueCtrl(GameObject* tool) {
  if (!Live(tool)) return;
  if (auto* item = tool->GetComponent<DragItem>()) item->ContinueCtrl();
}

void RaiseOwnCanvas(platform::Component& reaction, bool on, int order) {
  GameObject* go = reaction.gameObject();
  auto* canvas = go->GetComponent<platform::Canvas>();
  if (!canvas) {
    // Lowering something that never had a canvas must not add one.
    if (!on) return;
    canvas = go->AddComponent<platform::Canvas>();
    go->GetOrAddComponent<platform::GraphicRaycaster>();
  }
  canvas->SetOverrideSorting(on);
  if (on) canvas->SetSortingOrder(order);
}

}  // namespace game::ToolHandOver
