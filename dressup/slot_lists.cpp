/*
 * Turns a choice in a scroll list into a message to a slot, and drives the menu and the brush game
 * built on such lists. A chosen cell reaches ChangeDisplay(GameObject*), which finds the variant
 * name, passes it to the string overload for sending, and then raises valueChangeEvent, which
 * ShuaZiGame uses to pick its brush. Scrolling has two halves: ScrollTo records where a glide
 * starts, its direction and its length, and Update moves the view by game time until the end is
 * reached.
 */
#include "dressup/slot_lists.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "dressup/slot_pickers.h"
#include "foundation/data/display_savers.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/input/input.h"
#include "presentation/buttons/button_package.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Transform;

REGISTER_COMPONENT(ScrollViewWithDressUpBtn, METHOD(Play), METHOD(Hide), METHOD(finishBtnClick),
                   METHOD_OVERLOAD(ChangeDisplay, GameObject*),
                   METHOD_OVERLOAD(ChangeDisplay, std::string), METHOD(ScrollbarValueChange),
                   METHOD(ToLeft), METHOD(ToRight), METHOD(ToLeftImmediate),
                   METHOD(ToRightImmediate))
REGISTER_COMPONENT(LinkMenuCtrl, METHOD(BtnClick), METHOD(Show), METHOD(Hide), METHOD(Play),
                   METHOD(Finish))
REGISTER_COMPONENT(ShuaZiGame, METHOD(Play), METHOD(Finish))

namespace {

// Must match the registered component name, because AimDragButtons passes it as text in the
// trigger message and the compiler cannot catch a difference.
constexpr const char* kListType = "ScrollViewWithDressUpBtn";

// Acts only when the state differs, so a caller such as ScrollbarValueChange can run on every
// scroll step without repeating SetActive. A null object is ignored.
void SetShown(GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The template a cell creator copies: its `prafeb`, else its first child.
DragBtn* TemplateButton(const DragBtnCreater& creator) {
  GameObject* templateGO = creator.prafeb.get();
  if (!templateGO && creator.transform()->childCount() > 0)
    templateGO = creator.transform()->GetChild(0)->gameObject();
  return templateGO ? templateGO->GetComponent<DragBtn>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------- ScrollViewWithDressUpBtn

platform::ScrollRect* ScrollViewWithDressUpBtn::View() const {
  return GetComponent<platform::ScrollRect>();
}

// A view that scrolls both ways counts as horizontal, here as in ScrollValue and SetScrollValue,
// so all three work on the same axis.
platform::Scrollbar* ScrollViewWithDressUpBtn::Bar() const {
  const platform::ScrollRect* view = View();
  if (!view) return nullptr;
  return (view->horizontal ? view->horizontalScrollbar : view->verticalScrollbar).get();
}

float ScrollViewWithDressUpBtn::ScrollValue() const {
  if (const platform::Scrollbar* bar = Bar()) return bar->value();
  const platform::ScrollRect* view = View();
  if (!view) return 0;
  return view->horizontal ? view->horizontalNormalizedPosition()
                          : view->verticalNormalizedPosition();
}

// The view is moved as well as its bar, so the content follows at once even before the bar is
// linked to it.
void ScrollViewWithDressUpBtn::SetScrollValue(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (platform::ScrollRect* view = View()) {
    if (view->horizontal)
      view->SetHorizontalNormalizedPosition(value);
    else
      view->SetVerticalNormalizedPosition(value);
  }
  if (platform::Scrollbar* bar = Bar()) bar->SetValue(value);
}

ViewItemDisplay* ScrollViewWithDressUpBtn::FinishView() const {
  return finishBtn ? finishBtn->gameObject()->GetComponent<ViewItemDisplay>() : nullptr;
}

void ScrollViewWithDressUpBtn::Start() {
  // The arrows work only as a pair: with one missing, neither gets a listener, and
  // ScrollbarValueChange returns early on the same condition.
  if (leftBtn && rightBtn) {
    if (platform::Scrollbar* bar = Bar())
      bar->onValueChanged.AddListener(this, &ScrollViewWithDressUpBtn::ScrollbarValueChange);
    leftBtn->onClick.AddListener(this, &ScrollViewWithDressUpBtn::ToLeft);
    rightBtn->onClick.AddListener(this, &ScrollViewWithDressUpBtn::ToRight);
  }
  if (ViewItemDisplay* finish = FinishView()) finish->HideImmediately();
  // This first pass includes inactive cells and sets the trigger message. ChangeTriggerGameObject
  // later refreshes the targets alone, since the message keeps pointing at this same list.
  AimDragButtons(true, true);
}

void ScrollViewWithDressUpBtn::AimDragButtons(bool includeInactive, bool message) {
  std::vector<platform::Ref<GameObject>> targets = triggerGameObjects;
  for (DragBtnCreater* creator :
       gameObject()->GetComponentsInChildren<DragBtnCreater>(includeInactive)) {
    DragBtn* button = TemplateButton(*creator);
    if (!button) continue;
    // Each button gets its own copy of the targets, so editing triggerGameObjects directly does
    // not reach the buttons; ChangeTriggerGameObject does both.
    button->myTriggerCheck.targetTriggers = targets;
    if (message)
      button->triggerMessage =
          MyMessage(gameObject(), "ChangeDisplay", kListType, button->gameObject());
  }
}

void ScrollViewWithDressUpBtn::Play() {
  isPlaying = false;
  viewIsHide = false;
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
  if (auto* list = GetComponent<SampleScrollView2>()) {
    list->ToBottom();
    // The list component is looked up again when the delay ends, so one removed in the meantime is
    // simply skipped.
    MySuperInvoke::Run(kToTopDelay, Action(this, [this] {
                         if (auto* later = GetComponent<SampleScrollView2>()) later->ToTop();
                       }));
  }
  if (finishBtn) {
    auto* press = finishBtn->gameObject()->GetOrAddComponent<PointerDown>();
    // Removing the listener before adding it keeps a single registration however often Play runs.
    press->trigger.RemoveListener(this, &ScrollViewWithDressUpBtn::finishBtnClick);
    press->trigger.AddListener(this, &ScrollViewWithDressUpBtn::finishBtnClick);
  }
}

void ScrollViewWithDressUpBtn::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
}

void ScrollViewWithDressUpBtn::finishBtnClick() {
  if (viewIsHide) return;
  // Set before the message and the event go out, so a listener that leads back here returns at
  // once instead of finishing the list twice. Play clears it.
  viewIsHide = true;
  finMsg.SendMessage();
  finEvent.Invoke();
  Hide();
  if (ViewItemDisplay* finish = FinishView(); finish && finish->isShowing())
    finish->HideImmediately();
}

void ScrollViewWithDressUpBtn::ChangeTriggerGameObject(std::vector<GameObject*> triggerNews) {
  triggerGameObjects.assign(triggerNews.begin(), triggerNews.end());
  for (ButtonWithEvent* button : gameObject()->GetComponentsInChildren<ButtonWithEvent>())
    button->clickMsg.TargetGO = gameObject();
  AimDragButtons(false, false);
  // A finish button without a ViewItemDisplay gets one here. From then on FinishView finds it, and
  // the next choice can show the button.
  if (finishBtn) finishBtn->gameObject()->GetOrAddComponent<ViewItemDisplay>()->HideImmediately();
}

void ScrollViewWithDressUpBtn::ChangeDisplay(GameObject* paraGO) {
  if (!paraGO) {
    platform::Log::Error("ScrollViewWithDressUpBtn: ChangeDisplay on '" + gameObject()->name() +
                         "' without an item");
    return;
  }
  const auto* info = paraGO->GetComponent<GameObjectInfo>();
  // The object's name is used only when there is no GameObjectInfo; an empty valueName is passed
  // on as it is. The send is arranged before valueChangeEvent is raised, so listeners run after
  // the target index has moved on.
  ChangeDisplay(info ? info->valueName : paraGO->name());
  valueChangeEvent.Invoke(paraGO);
}

void ScrollViewWithDressUpBtn::ChangeDisplay(std::string paraGoName) {
  if (!triggerGameObjects.empty()) {
    // The list may have shrunk since the index was stored: it wraps round to the live count.
    const int count = static_cast<int>(triggerGameObjects.size());
    // With 3 targets, a stored index of 5 gives (2 + 3) % 3 = 2, and the next index becomes 0. A
    // stored -1 also gives 2: % keeps the sign in C++, so the added count is what keeps the result
    // from being negative.
    const int index = ((currentTargetGOIndex % count) + count) % count;
    // The target is fixed now rather than when the delay ends, so quick choices go to successive
    // slots and a new target list does not redirect a send already under way.
    platform::Ref<GameObject> target = triggerGameObjects[index];
    currentTargetGOIndex = (index + 1) % count;
    MySuperInvoke::Run(delayTime, Action(this, [target, paraGoName] {
                         MyMessage::SendMessageOneTime(target.get(), "ChangeDisplay", {},
                                                       platform::Value(paraGoName));
                       }));
  }
  // This part runs even with no targets, so a list used only for its valueChangeEvent still clicks
  // and offers its finish button.
  MyPlaySound::Play(clickSoundName);
  if (ViewItemDisplay* finish = FinishView()) finish->Show(true);
}

void ScrollViewWithDressUpBtn::ScrollbarValueChange(float value) {
  if (!leftBtn || !rightBtn) return;
  // Both limits are inclusive: at exactly 0.05 the left arrow still shows, and at 0.04 it is
  // hidden while the right one shows.
  SetShown(leftBtn->gameObject(), value >= kLeftArrowBelow);
  SetShown(rightBtn->gameObject(), value <= kRightArrowAbove);
}

void ScrollViewWithDressUpBtn::ScrollTo(bool toRight, float duration) {
  // Starting from the present position means a call during a glide turns it round without a jump.
  // The new glide takes its full duration however short the remaining way is.
  startValue = ScrollValue();
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, startValue);
  // to_chars writes no terminating zero, so the string is built from the range up to written.ptr.
  platform::Log::Info("startValue:" + std::string(text, written.ptr));
  Down2TopDuration = duration;
  startTime = platform::Time::time();
  isToRight = toRight;
  scrolling_ = true;
}

void ScrollViewWithDressUpBtn::ToLeft() { ScrollTo(false, kArrowTime); }
void ScrollViewWithDressUpBtn::ToRight() { ScrollTo(true, kArrowTime); }
void ScrollViewWithDressUpBtn::ToLeftImmediate() { ScrollTo(false, kArrowImmediateTime); }
void ScrollViewWithDressUpBtn::ToRightImmediate() { ScrollTo(true, kArrowImmediateTime); }

void ScrollViewWithDressUpBtn::Update() {
  if (scrolling_) {
    const float end = isToRight ? 1.0f : 0.0f;
    const float elapsed = platform::Time::time() - startTime;
    if (elapsed < Down2TopDuration) {
      // A glide to the right from 0.4 over 0.5 s stands at 0.4 + 0.6 * 0.5 = 0.7 after 0.25 s. The
      // test above also keeps a duration of zero from being used as a divisor.
      SetScrollValue(startValue + (end - startValue) * (elapsed / Down2TopDuration));
    } else {
      // The first frame at or past the end (or a glide of no time) writes the end itself: frames
      // rarely land on the end exactly, and the last in-between value would stay a step short.
      SetScrollValue(end);
      scrolling_ = false;
    }
  }
  // A glide runs whether or not the list is playing; only the switching of the scroll view below
  // depends on isPlaying.
  if (!isPlaying) return;
  platform::ScrollRect* view = View();
  if (!view) return;
  if (!isUseScrollRect)
    view->SetEnabled(false);
  else if (platform::Input::GetMouseButtonUp(0))
    view->SetEnabled(true);
}

std::string ScrollViewWithDressUpBtn::GetActiveName() const {
  if (triggerGameObjects.empty() || !triggerGameObjects.front()) return {};
  const auto* slot = triggerGameObjects.front()->GetComponent<ChangeDisplayManager>();
  return slot ? slot->GetActiveName() : std::string();
}

// ---------------------------------------------------------------------------------- LinkMenuCtrl

void LinkMenuCtrl::Start() {
  // The index is captured by value, so each button keeps its own number. An empty entry is passed
  // over without shifting the others: button 2 still opens list 2.
  for (std::size_t i = 0; i < class1Items.size(); ++i)
    if (class1Items[i])
      class1Items[i]->onClick.AddListener(this, [this, i] { BtnClick(static_cast<int>(i)); });
}

void LinkMenuCtrl::BtnClick(int index) {
  // Each array is walked over its own length, so the arrays may differ in size. For index 1, the
  // selected look shows at entry 1 alone and the unselected look hides at entry 1 alone.
  for (std::size_t i = 0; i < class1ItemSelecteds.size(); ++i)
    SetShown(class1ItemSelecteds[i].get(), static_cast<int>(i) == index);
  for (std::size_t i = 0; i < class1ItemUnSelecteds.size(); ++i)
    SetShown(class1ItemUnSelecteds[i].get(), static_cast<int>(i) != index);
  if (index < 0 || index >= static_cast<int>(class2Items.size()))
    platform::Log::Error("LinkMenuCtrl: BtnClick on '" + gameObject()->name() + "': no item list " +
                         std::to_string(index) + " (of " + std::to_string(class2Items.size()) +
                         "); the others hide");
  for (std::size_t i = 0; i < class2Items.size(); ++i) {
    ViewItemDisplay* items = class2Items[i].get();
    if (!items) continue;
    if (static_cast<int>(i) != index) {
      items->Hide(true);
      continue;
    }
    // The last sibling is drawn over the earlier ones, so the opened list covers those that are
    // still hiding.
    items->transform()->SetAsLastSibling();
    items->Show(true);
    if (auto* list = items->GetComponent<ScrollViewWithDressUpBtn>()) {
      list->ToLeftImmediate();
      // The action is bound to the menu, not to the list, so the list is held by a Ref and checked
      // when the delay ends. The 0.1 s glide to the start is normally over well before the 0.8 s
      // delay.
      platform::Ref<ScrollViewWithDressUpBtn> later = list;
      MySuperInvoke::Run(kToRightDelay, Action(this, [later] {
                           if (later) later->ToRight();
                         }));
    }
  }
  isItemShowing = true;
}

void LinkMenuCtrl::Show() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
}

void LinkMenuCtrl::Hide() {
  // A hidden list is left alone: hiding it again would play its hide from its resting look.
  for (const auto& items : class2Items)
    if (items) items->Hide(true);
  MySuperInvoke::Run(kHideDelay, Action(this, [this] {
                       if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
                     }));
}

// ------------------------------------------------------------------------------------ ShuaZiGame

void ShuaZiGame::Start() {
  if (scrollViewWithDressUpBtn)
    scrollViewWithDressUpBtn->valueChangeEvent.AddListener(this, &ShuaZiGame::ChangeBrush);
}

// Reached through valueChangeEvent, which only the object overload of ChangeDisplay raises; a
// choice sent to the list as a bare name leaves the brush as it was.
void ShuaZiGame::ChangeBrush(GameObject* item) {
  if (!item) return;
  for (const auto& canvas : imageChange3s)
    if (canvas) canvas->ChangeBrush(item->name());
}

void ShuaZiGame::Play() {
  if (scrollViewWithDressUpBtn) scrollViewWithDressUpBtn->Play();
  if (brushDragItem) {
    brushDragItem->imageChanges = imageChange3s;
    if (auto* detector = brushDragItem->GetComponent<ItemActionTrigger3>()) {
      // Cleared first, so another Play does not list a canvas twice. Empty entries are left out
      // here, though the array given to the brush item above keeps them.
      detector->targetTrans.clear();
      for (const auto& canvas : imageChange3s)
        if (canvas) detector->targetTrans.emplace_back(canvas->transform());
    }
  }
  // The canvases start last, once the brush item has been aimed at them.
  for (const auto& canvas : imageChange3s)
    if (canvas) canvas->Play();
}

}  // namespace game
