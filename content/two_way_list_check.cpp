#include "content/scenes.h"
#include "interaction/drag_item.h"
#include "interaction/scroll_list_drags.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

// The proxy over a list's drag item: a plain rect (sized to the item at its set-up) with an armed
// drag item that goes home on release, passing taps on to the item.
GameObject* BuildTwoWayProxy() {
  Image* rect = kit::Image("双向拖动DragItem", nullptr, {0, 0}, {100, 100}, {1, 1, 1, 1});
  rect->gameObject()->AddComponent<game::DragItem>()->AutoPlay = true;
  rect->gameObject()->AddComponent<game::DragItemWithScrollRect>()->isCanClick = true;
  return rect->gameObject();
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE(game::DragItemWithScrollRectCreater::kTemplate, content::BuildTwoWayProxy);
