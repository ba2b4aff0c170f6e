#include "dressup/dress_up_data_item.h"

namespace game {

REGISTER_COMPONENT(DressUpDataItem)

}  // namespace game
