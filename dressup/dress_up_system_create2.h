// The table-driven dress-up controller, in the form its buttons, worn parts and finish checks
// reach it: its change event, finish button and finish event; its choices arrive later, so
// ChangeClass1, ChangeItem, ClearType and ShowParticle do nothing yet.
#pragma once

#include "dressup/dress_up_data_item.h"
#include "foundation/dress_up_seam.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}

namespace game {

class DressUpSystemCreate2 : public DressUpChangeRecorder {
  COMPONENT(DressUpSystemCreate2, DressUpChangeRecorder)
 public:
  DressUpChangeEvent dressUpChangeEvent;
  platform::Ref<platform::Transform> finishBtn;  // with a ViewItemDisplay
  platform::Event<> finEvent;
  bool isfinishBtnShow = false;

  void ChangeClass1(DressUpDataItem*) {}
  void ChangeItem(DressUpDataItem*, bool) {}
  void ClearType(DressUpDataItem*) {}
  void ShowParticle(platform::Transform*) {}
  // Shows the finish button's view once.
  void ShowFinishBtn();
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
