/*
 * Registers DragItemWithScrollRectCreater with the component system, with Init callable by name.
 */
#include "interaction/scroll_list_drags.h"

namespace game {

REGISTER_COMPONENT(DragItemWithScrollRectCreater, METHOD(Init))

}  // namespace game
