/*
 * Connects the buttons of a dress-up screen to its controller, a `DressUpSystemCreate2` or a
 * `DressUpSystemCreate3`. Category and item buttons read the `DressUpDataItem` on their own object
 * and pass the choice to the controller on `modelManager`. In the other direction, the
 * controller's `dressUpChangeEvent` reaches the finish button and the finish checks, which count
 * changes until the finish button is to be shown.
 */
#include "dressup/dress_up_buttons.h"

#include <algorithm>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create2.h"
#include "dressup/dress_up_system_create3.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/core/game_object.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

// `Start` invokes "InitInvoke" by name, so it has to be listed here.
REGISTER_COMPONENT(DressUpClass1BtnClick, METHOD(Click), METHOD(InitInvoke))
REGISTER_COMPONENT(DressUpClass2BtnClick, METHOD(Click))
REGISTER_COMPONENT(DressUpFinishBtn)
REGISTER_COMPONENT(DressUpFinishCheck)
REGISTER_COMPONENT(DressUpFinishCheck2)

namespace {

// An unset reference and an object without a T both give null, so callers can try one controller
// type after the other.
template <class T>
T* On(const platform::Ref<platform::GameObject>& go) {
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// --- category button

void DressUpClass1BtnClick::Awake() {
  gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
      this, &DressUpClass1BtnClick::Click);
}

void DressUpClass1BtnClick::Start() { Invoke("InitInvoke", kInitDelay); }

void DressUpClass1BtnClick::InitInvoke() {
  // Looked up only after the delay, so the component and its flags may be set up at any time
  // before that. Without it the button answers to `PointerDown` alone.
  auto* direction = GetComponent<DragDirectionCheckBtn>();
  if (!direction) return;
  // The axes are crossed: a button that checks the vertical direction gets its click from the
  // horizontal listener, and the other way round. With both flags set, `Click` is added to both.
  if (direction->checkVertical)
    direction->AddHorizontalListener(this, &DressUpClass1BtnClick::Click);
  if (direction->checkHorizontal)
    direction->AddVerticalListener(this, &DressUpClass1BtnClick::Click);
}

void DressUpClass1BtnClick::Click() {
  auto* item = GetComponent<DressUpDataItem>();
  if (!modelManager || !item) return;
  // `DressUpSystemCreate2` is tried first and takes the whole data item; `DressUpSystemCreate3`
  // takes only the type name.
  if (auto* v2 = On<DressUpSystemCreate2>(modelManager))
    v2->ChangeClass1(item);
  else if (auto* v3 = On<DressUpSystemCreate3>(modelManager))
    v3->ChangeClass1(item->typeName);
}

// --- item button

void DressUpClass2BtnClick::Awake() {
  gameObject()->GetOrAddComponent<platform::Button>()->onClick.AddListener(
      this, &DressUpClass2BtnClick::Click);
}

void DressUpClass2BtnClick::Click() {
  // The gate sits on the scene's particle spawner, so it is shared by every item button.
  if (!LimitExec::Instance()->IsUsable("DressUpClass2BtnClick", kClickInterval,
                                       ParticleManager::Instance()))
    return;
  auto* item = GetComponent<DressUpDataItem>();
  if (!modelManager || !item) return;
  auto* v2 = On<DressUpSystemCreate2>(modelManager);
  // Looked up only when there is no `v2`, so at most one of the two is set and a click reaches a
  // single controller.
  auto* v3 = v2 ? nullptr : On<DressUpSystemCreate3>(modelManager);
  if (item->isClearItem()) {
    if (v2)
      v2->ClearType(item);
    else if (v3)
      v3->ClearType(item);
    // Only a clear item plays its sound here; other items go to `ChangeItem` without one.
    MyPlaySound::Play("click_btn");
  } else if (v2) {
    v2->ChangeItem(item, true);
  } else if (v3) {
    v3->ChangeItem(item, false);
  }
}

// --- finish button and checks

void DressUpFinishBtn::Start() {
  count = 0;
  isShow = false;
  auto* button = gameObject()->GetOrAddComponent<platform::Button>();
  // The controller is searched for among the parents, so the button has to be placed beneath it;
  // `DressUpSystemCreate3` is considered only when no `DressUpSystemCreate2` is found.
  if (auto* v2 = gameObject()->GetComponentInParent<DressUpSystemCreate2>()) {
    v2->dressUpChangeEvent.AddListener(this, &DressUpFinishBtn::HandleEventAction);
    MethodExtensionForEvents::AddListener1Time(button->onClick, v2, &DressUpSystemCreate2::Finish);
  } else if (auto* v3 = gameObject()->GetComponentInParent<DressUpSystemCreate3>()) {
    // The controller binds its own finish button as well: one Finish per click either way.
    v3->dressUpChangeEvent.AddListener(this, &DressUpFinishBtn::HandleEventAction);
    MethodExtensionForEvents::AddListener1Time(button->onClick, v3, &DressUpSystemCreate3::Finish);
  }
}

// Counts every change whatever its type, so three changes of one type are enough: the first two do
// nothing, and the third shows the view. `isShow` keeps later changes from showing it again.
void DressUpFinishBtn::HandleEventAction(std::string, std::string) {
  ++count;
  if (count > 2 && !isShow) {
    isShow = true;
    if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
  }
}

void DressUpFinishCheck::Start() {
  if (auto* v2 = GetComponent<DressUpSystemCreate2>())
    v2->dressUpChangeEvent.AddListener(this, &DressUpFinishCheck::HandleEventAction);
  if (auto* v3 = GetComponent<DressUpSystemCreate3>())
    v3->dressUpChangeEvent.AddListener(this, &DressUpFinishCheck::HandleEventAction);
}

// Counts changes of the listed types only. With Hair, Shoe and Dress listed, `oneTypeOneTime` set
// and a `changeCount` of 3, the changes Hair, Hair, Shoe, Dress count 1, nothing, 2, 3, and the
// last one shows the button. Without `oneTypeOneTime` a repeated type counts again, and each
// listed change past the limit calls `ShowFinishBtn` once more.
void DressUpFinishCheck::HandleEventAction(std::string typeName, std::string) {
  auto listed = std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName);
  if (listed == targetTypeNames.end()) return;
  ++count;
  // Erasing invalidates `listed`, so it must not be used after this line.
  if (oneTypeOneTime) targetTypeNames.erase(listed);
  if (count < changeCount) return;
  if (auto* v2 = GetComponent<DressUpSystemCreate2>()) v2->ShowFinishBtn();
  if (auto* v3 = GetComponent<DressUpSystemCreate3>()) v3->ShowFinishBtn();
}

void DressUpFinishCheck2::Start() {
  if (auto* v2 = GetComponent<DressUpSystemCreate2>())
    v2->dressUpChangeEvent.AddListener(this, &DressUpFinishCheck2::HandleEventAction);
}

// The list is never shortened here, so repeats of one type count: with a `changeCount` of 3,
// changing the same listed type three times is enough. Each listed change after that calls
// `ShowFinishBtn` again.
void DressUpFinishCheck2::HandleEventAction(std::string typeName, std::string) {
  if (std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName) == targetTypeNames.end())
    return;
  if (++count < changeCount) return;
  if (auto* v2 = GetComponent<DressUpSystemCreate2>()) v2->ShowFinishBtn();
}

}  // namespace game
