#include "dressup/dress_up_system_create2.h"

#include "platform/core/transform.h"
#include "presentation/view_item_display.h"

namespace game {

REGISTER_COMPONENT(DressUpSystemCreate2, METHOD(ShowFinishBtn), METHOD(Finish))

void DressUpSystemCreate2::ShowFinishBtn() {
  if (isfinishBtnShow) return;
  isfinishBtnShow = true;
  if (auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr) view->Show();
}

}  // namespace game
