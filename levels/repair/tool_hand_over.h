// The steps the tool reactions of the levels share around a dropped tool (the `targetGO` of a
// `DragItemAnimLauncher::AnimPlay`): the pointer blocking of its canvas group, holding it in a
// slot while it works, and handing it back to its drag item.
//
//   ToolHandOver::SetBlocking(tool, false);
//   if (!ToolHandOver::HoldIn(tool, slot, 0.2f, *this)) return;   // logged: no canvas of its own
//   ...
//   ToolHandOver::SetBlocking(tool, true);
//   ToolHandOver::ContinueCtrl(tool);
//
// Every step takes none (null, or destroyed) and then does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game::ToolHandOver {

// Ends the scene's tutorial guide, when there is one.
void EndGuide();
// The tool's pointer blocking (its canvas group, added when missing).
void SetBlocking(platform::GameObject* tool, bool on);
// The tool's alpha at once.
void SetAlpha(platform::GameObject* tool, float alpha);
// Holds the tool in `slot`: its own canvas draws above its neighbours, it goes under the slot
// (its world placement kept) and moves to the slot's origin over `duration`. A tool without a
// canvas of its own is not held: a warning naming `by` and false.
bool HoldIn(platform::GameObject* tool, platform::Transform* slot, float duration,
            const platform::Component& by);
// `DragItem::ContinueCtrl` when the tool has a drag item.
void ContinueCtrl(platform::GameObject* tool);
// The component's own canvas (added with a graphic raycaster when missing, so what lies under it
// stays pressable) overriding the draw order at `order`, or not overriding it any more.
void RaiseOwnCanvas(platform::Component& reaction, bool on, int order);

}  // namespace game::ToolHandOver
