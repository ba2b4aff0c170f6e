/*
 * Registers the spray paint component, which holds references and adds no behaviour.
 */
#include "levels/pen_se_game.h"

#include "interaction/colouring_canvas.h"

namespace game {

REGISTER_COMPONENT(Lv5PenSeGame)

}  // namespace game
