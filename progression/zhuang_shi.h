// One entry of the garage decoration shop: the choice `itemName` of the decoration group
// `typeName`, selected with `selectBtn` (a button carrying a `GroupBtn`).
//
// For now the entry only carries what the hub reads to mark the stored choices
// (`MapCtrl2::HuanZhuangBtnInit`); buying, unlocking and selecting are still to come.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace platform {
class Button;
}

namespace game {

class ZhuangShiBuyItem : public platform::Behaviour {
  COMPONENT(ZhuangShiBuyItem, platform::Behaviour)
 public:
  std::string itemName;  // the garage child it selects
  std::string typeName;  // the decoration group
  platform::Ref<platform::Button> selectBtn;
};

}  // namespace game
