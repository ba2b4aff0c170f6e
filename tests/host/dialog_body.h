// A recommendation dialog's body for tests that only need its showing flag: a `ViewItemDisplay`
// on a child of the dialog, shown or hidden at once with `SetShowing`.
#pragma once

#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace test_support {

inline void SetShowing(game::RecommendationDialog* dialog, bool showing) {
  if (!dialog->scaleView)
    dialog->scaleView =
        platform::kit::Rect("Body", dialog)->gameObject()->AddComponent<game::ViewItemDisplay>();
  if (showing)
    dialog->scaleView->ShowImmediately();
  else
    dialog->scaleView->HideImmediately();
}

}  // namespace test_support
