// The check scene "XuQiuKuangCheck": a demand box (content/kits/progression/xu_qiu_kuang_kit.h)
// drawn for the wanted car (the central game state's default, car 3) and a "Deliver" button that
// fits every demanded slot but the last at top grade, scores it and runs the delivery check.
#pragma once

#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

// The check scene's driver: the "Deliver" button's action.
class XuQiuKuangCheck : public platform::Behaviour {
  COMPONENT(XuQiuKuangCheck, platform::Behaviour)
 public:
  static constexpr const char* kDeliveredLog = "XuQiuKuangCheck: delivered";
  platform::Ref<game::XuQiuKuangCtrl> box;
  void Deliver();
};

}  // namespace content
