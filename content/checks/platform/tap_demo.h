// The newcomer example (docs/newcomer.md): a scene "TapDemo" with a button and a number that
// counts the taps on it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"

namespace content {

// Counts the taps it is told of and shows the count.
class TapCounter : public platform::Behaviour {
  COMPONENT(TapCounter, platform::Behaviour)
 public:
  platform::Ref<platform::Text> label;  // a stored reference: always a handle
  int count = 0;
  void Tap();  // callable by name: the button calls it

 protected:
  void Start() override;
};

}  // namespace content
