/*
 * Registers the decoration shop entry as a component; its data fields are declared in the header.
 */
#include "progression/zhuang_shi.h"

namespace game {

REGISTER_COMPONENT(ZhuangShiBuyItem)

}  // namespace game
