/*
 * Registers the slot so that "FirstGameEnd" sent by name reaches its counter.
 */
#include "tests/support/first_game_slot.h"

namespace test_support {

REGISTER_COMPONENT(FirstGameSlot, METHOD(FirstGameEnd))

}  // namespace test_support
