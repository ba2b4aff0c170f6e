// The pet shower: the child showers the pet with a shower step (`DragWithFloatValue2`, a tenth
// per washing step) and the leaves on the pet fall one by one as the value passes each share:
// with n leaves, leaf k falls the first time the value is above (k + 1) / n (single precision),
// the last with the final step. A leaf falls 200 canvas units in 2 s, fading over the last
// quarter. The shower's finish raises `finEvent`.
//
//   shower->finEvent.AddListener(this, &Lv::Washed);
//   shower->Play();   // again later: the listeners are added once
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragWithFloatValue2;

class PetShowerCtrl : public platform::Behaviour {
  COMPONENT(PetShowerCtrl, platform::Behaviour)
 public:
  static constexpr platform::Vector2 kFall{0, -200};  // canvas units
  static constexpr float kFallTime = 2;

  platform::Ref<DragWithFloatValue2> huaSa;                    // the shower
  std::vector<platform::Ref<platform::Transform>> shuYeArray;  // the leaves, in falling order
  platform::Event<> finEvent;

  void Play();
  void HuaSaValueChange(float value);
  void Finish() { finEvent.Invoke(); }

 private:
  bool listening_ = false;
};

}  // namespace game
