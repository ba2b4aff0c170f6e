// What both salon controllers (`DressUpSystemCreate3`, `DressUpSystemCreate2`) do alike, as
// plain helpers rather than a common base: the worn parts of a type, the exclusion rules, the
// outfit text, the tools' targets, the model zoom, and the menus' set-up and steps. The menu
// helpers are templates over the controller: they read its fields of the same names
// (`Class1View`, `class2View`, `classAllHideBtn`, `class1ShowBtnView`, `class1ShowBtn`,
// `finishBtn`, `lastClickTime`, `isfinishBtnShow`) and bind its `HideClassAll`, `ShowClass1` and
// `Finish`.
//
//   dress_up::SetUpMenus(this);                            // in Start
//   dress_up::ApplyExclusions(MEList, entityParentList, type);
//   platform::Prefs::SetString(DataKey, dress_up::OutfitText(entityDataList, saveTypes));
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"

namespace game {

class ScaleController;
class ScrollRectTable;

namespace dress_up {

inline constexpr float kHideAllInterval = 1;  // seconds of game time between hide-all presses

// A name after its first "_", or the whole name without one.
std::string_view AfterFirstUnderscore(std::string_view name);

// The worn parts of a type, list order, missing ones skipped.
std::vector<DressUpDataItem*> PartsOf(const std::vector<platform::Ref<DressUpDataItem>>& parts,
                                      std::string_view typeName);

// Every rule holding the type, in order: the parents of its own group shown (alpha 1 at once),
// those of the other group hidden (alpha 0); a parent's group is its name after the first "_".
void ApplyExclusions(const std::vector<MutuallyExclusiveDressUpItem>& rules,
                     const std::vector<platform::Ref<platform::Transform>>& parents,
                     std::string_view typeName);

// "{type|item}&" per worn part that counts as showing, in list order; types outside a non-empty
// `saveTypes` skipped. A part whose names hold one of "{|}&" is left out with an error line: its
// piece could not be read back.
std::string OutfitText(const std::vector<platform::Ref<DressUpDataItem>>& parts,
                       const std::vector<std::string>& saveTypes);

// Reads the stored outfit: the text split at "&" without empty pieces; one scratch record reads
// each piece in turn (a malformed piece keeps the previous names, so that piece applies them
// again), and `apply` gets it when both names are set and `accept(type)` holds. False, and
// nothing applied, when there is no piece.
bool ReadOutfit(std::string_view text, const std::function<bool(const std::string&)>& accept,
                const std::function<void(DressUpDataItem*)>& apply);

// Aims each tool below `toolParent` at the worn parts of its type: for each element named
// prefix + "_" + type (+ "_" + more), the first child of `toolParent` whose name begins with the
// element's name gets, on the `FollowMouse` at or below it, the type's parts as its targets.
void AimTools(platform::Transform* toolParent,
              const std::vector<platform::Ref<platform::Transform>>& tools,
              const std::vector<platform::Ref<DressUpDataItem>>& parts);

// The model zoom for a type: the first controller when its list holds the type, else the second
// when its list does, else the first back to normal.
void ZoomFor(ScaleController* first, const std::vector<std::string>& firstTypes,
             ScaleController* second, const std::vector<std::string>& secondTypes,
             std::string_view typeName);

// The worn part's DressUpEntityCtrl Show(value); a part without one is skipped (logged).
void ShowPart(platform::Transform* part, bool value);
// Every active worn part below the model shown in full (inactive ones are not searched).
void ShowWornParts(platform::GameObject* model);

// --- menus

// The carousel among the children of the category view, if any.
ScrollRectTable* Carousel(const ViewItemDisplay* class1View);
// The category carousel's page changes send "HideClass2" to the controller's object.
void HideClass2OnPageChange(platform::GameObject* controller, const ViewItemDisplay* class1View);

// The set-up of a model with menus: a press on the hide-all area runs HideClassAll, the menu
// button shows the categories and hides itself, the finish button (a button added when missing)
// runs Finish once per click, each missing one logging its line; the next frame, ShowDisplay.
template <class Controller>
void SetUpMenus(Controller* c) {
  MySuperInvoke::SkipFrame({c, &Controller::ShowDisplay});
  if (c->classAllHideBtn)
    c->classAllHideBtn->gameObject()
        ->template GetOrAddComponent<PointerDown>()
        ->trigger.AddListener(c, &Controller::HideClassAll);
  else
    platform::Log::Info("缺少classAllHideBtn");
  if (c->class1ShowBtn)
    c->class1ShowBtn->onClick.AddListener(c, [c] {
      c->ShowClass1();
      if (c->class1ShowBtnView) c->class1ShowBtnView->Hide();
    });
  else
    platform::Log::Info("缺少class1ShowBtn");
  if (c->finishBtn)
    MethodExtensionForEvents::AddListener1Time(
        c->finishBtn->gameObject()->template GetOrAddComponent<platform::Button>()->onClick, c,
        &Controller::Finish);
  else
    platform::Log::Info("FinishBtn is null");
}

// The menus hidden and the menu button shown; refused within a second of the last accepted call.
template <class Controller>
void HideClassAll(Controller* c) {
  const float now = platform::Time::time();
  if (now < c->lastClickTime + kHideAllInterval) return;
  c->lastClickTime = now;
  if (c->Class1View && c->Class1View->isShowing()) c->Class1View->Hide();
  if (c->class2View) c->class2View->Hide();
  if (c->class1ShowBtnView && !c->class1ShowBtnView->isShowing()) c->class1ShowBtnView->Show();
}

template <class Controller>
void ShowClass1(Controller* c) {
  if (c->Class1View && !c->Class1View->isShowing()) c->Class1View->Show();
}

// The menus of the end hidden (PlayEnd before its save).
template <class Controller>
void HideMenus(Controller* c) {
  if (c->Class1View && c->Class1View->isShowing()) c->Class1View->Hide();
  if (c->class2View) c->class2View->Hide();
  if (c->class1ShowBtnView && c->class1ShowBtnView->isShowing()) c->class1ShowBtnView->Hide();
}

// Finish's second pass over the menus, after PlayEnd.
template <class Controller>
void HideMenusAgain(Controller* c) {
  if (c->Class1View && c->Class1View->isShowing()) c->Class1View->Hide();
  if (c->class2View) c->class2View->Hide();
  if (c->class1ShowBtnView) c->class1ShowBtnView->Hide();
}

// The finish button's view shown, the first time only.
template <class Controller>
void ShowFinishBtn(Controller* c) {
  if (c->isfinishBtnShow) return;
  c->isfinishBtnShow = true;
  if (auto* view = c->finishBtn ? c->finishBtn->template GetComponent<ViewItemDisplay>() : nullptr)
    view->Show();
}

}  // namespace dress_up
}  // namespace game
