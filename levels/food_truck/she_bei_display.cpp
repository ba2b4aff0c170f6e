#include "levels/food_truck/she_bei_display.h"

#include <string>
#include <unordered_set>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/group_mark.h"
#include "interaction/guide.h"
#include "levels/food_truck/food_truck.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

REGISTER_COMPONENT(SheBeiDisplay, METHOD(AnimPlay), METHOD(AnZhuangFinish), METHOD(FirstGameEnd),
                   METHOD(AllItemDisable), METHOD(ResetTarget), METHOD(GuideShow),
                   METHOD(GuideHide), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(SheBeiDisplay2, METHOD(FirstGameEnd))
REGISTER_COMPONENT(SheBeiDisplay4)
REGISTER_COMPONENT(SheBeiDisplay3, METHOD(AnimPlay), METHOD(AnZhuangFinish), METHOD(FirstGameEnd),
                   METHOD(ShowDef), METHOD(AllItemDisable), METHOD(ResetTarget), METHOD(GuideShow),
                   METHOD(GuideHide), METHOD(Play), METHOD(Finish))

namespace {

using platform::GameObject;
using platform::Transform;

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

Lv5ItemChangeDisplay* ChangeDisplayOf(const platform::Ref<Transform>& variant) {
  return variant ? variant->GetComponent<Lv5ItemChangeDisplay>() : nullptr;
}

// What every slot kind shares: it lives on the slot, so templates over the two slot bases.

// Before the first frame: the category's drag items aimed at this slot alone, the outline shown
// while one of them is held.
template <class Slot>
void TakeDragItems(Slot& slot, bool logFailures) {
  slot.dragItems.clear();
  for (DragItem* item : Lv5Class2Manager::Instance()->GetDragItems(slot.objectName())) {
    if (!item || !item->GetItemActionTrigger()) {
      if (logFailures) platform::Log::Error("SheBeiDisplay " + slot.objectName());
      continue;
    }
    item->ChangeTarget(slot.transform());
    item->ChildActionStartEvent.AddListener(&slot, &Slot::GuideShow);
    item->ChildActionStopEvent.AddListener(&slot, &Slot::GuideHide);
    slot.dragItems.emplace_back(item);
  }
}

// A drop's first steps: the outline and guide gone, the item frozen and switched off, exactly
// the variant named like it shown.
template <class Slot>
bool TakeDrop(Slot& slot, GameObject* targetGO) {
  if (!Live(targetGO)) {
    level_kit::Error(&slot, "no item");
    return false;
  }
  SetShown(slot.xuXian, false);
  if (Guide* guide = Guide::Instance()) guide->End();
  slot.target = targetGO->transform();
  targetGO->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
  slot.DragItemActionStart(targetGO);
  targetGO->SetActive(false);
  Transform* shown = nullptr;
  for (Transform* child : slot.transform()->children()) {
    const bool match = child->objectName() == targetGO->name();
    child->gameObject()->SetActive(match);
    if (match) shown = child;
  }
  slot.displayTran = shown;
  if (Lv5ItemChangeDisplay* change = ChangeDisplayOf(slot.displayTran)) change->ShowDisplay2(0);
  return true;
}

// 0.5 s later the item is back: active, taking presses, aimed at this slot, home at once. The
// item is held from the drop, so a quicker second drop does not strand the first item.
template <class Slot>
void RestoreLater(Slot& slot) {
  platform::Ref<Transform> item = slot.target;
  platform::Ref<Transform> home = slot.transform();
  MySuperInvoke::Run(SheBeiDisplay::kRestoreDelay,
                     {&slot, [item, home] {
                        if (!item) return;
                        item->gameObject()->SetActive(true);
                        MyUGUI::Ray(item.get(), true);
                        if (auto* drag = item->GetComponent<DragItem>()) {
                          drag->ChangeTarget(home.get());
                          drag->BackHomeImmediate();
                        }
                      }});
}

// The report of a finished fitting, after the kind's sound.
template <class Slot>
void Report(Slot& slot) {
  Lv5Class2Manager* menus = Lv5Class2Manager::Instance();
  if (slot.isClass1Item) menus->ChangeClass1ItemFin();
  if (slot.isClass1_2Item) menus->ChangeClass1_2ItemFin();
  Lv5GameManager::Instance()->ShowRightMark();
  if (slot.target)
    if (auto* mark = slot.target->template GetComponent<GroupMark>()) mark->ShowMark();
}

template <class Slot>
void EmptySlot(Slot& slot) {
  for (Transform* child : slot.transform()->children()) child->gameObject()->SetActive(false);
}

template <class Slot>
void AimTarget(Slot& slot) {
  if (!slot.target) return;
  if (auto* item = slot.target->template GetComponent<DragItem>())
    item->ChangeTarget(slot.transform());
}

// The slot's fade loop stopped; false, logged, for a slot without one (the step it belongs to
// ends there).
template <class Slot>
bool StopFade(Slot& slot) {
  auto* fade = slot.template GetComponent<UIFadeAnim>();
  if (fade)
    fade->Stop();
  else
    level_kit::Error(&slot, "no UIFadeAnim");
  return fade != nullptr;
}

// A two-picture variant shows its first picture 0.25 s after the first-time game's end.
template <class Slot>
void ShowFirstPictureLater(Slot& slot) {
  Lv5ItemChangeDisplay* change = ChangeDisplayOf(slot.displayTran);
  if (!change) return;
  platform::Ref<Lv5ItemChangeDisplay> shown = change;
  MySuperInvoke::Run(0.25f, {&slot, [shown] {
                               if (shown) shown->ShowDisplay1(0.5f);
                             }});
}

// The end of a first-time game for the kinds that did not hide the slot: it fades back to 1.
template <class Slot>
void FadeBackAfterGame(Slot& slot, float time) {
  slot.isFirst = false;
  if (StopFade(slot)) MyUGUI::Fade(slot.transform(), 1.0f, time);
  ShowFirstPictureLater(slot);
}

}  // namespace

// --- SheBeiDisplay

void SheBeiDisplay::Start() {
  SetShown(xuXian, false);
  TakeDragItems(*this, LogsRetargetFailure());
}

void SheBeiDisplay::AnimPlay(GameObject* targetGO) {
  FitSound();
  if (!TakeDrop(*this, targetGO)) return;
  if (firstWithHandle && isFirst) {
    Lv5Class2Manager* menus = Lv5Class2Manager::Instance();
    menus->ShowNextBtn();
    menus->SetCurrentSheBei(this);
    MethodExtensionForEvents::ChangeListener(menus->nextBtnClickEvent, this,
                                             [this] { StartFirstGame(); });
  } else {
    DropIn();
    AnZhuangFinish();
  }
  ShowExtra();
  RestoreLater(*this);
  if (EmptiesGroup())
    for (const auto& other : groupItems)
      if (other) other->AllItemDisable();
}

void SheBeiDisplay::DropIn() {
  if (displayTran)
    MyUGUI::AnchorMoveToWithDisplay(displayTran.get(), {0, -kDropHeight}, kDropTime, true);
  ChangeDisplayLater();
}

void SheBeiDisplay::ChangeDisplayLater() {
  if (!ChangeDisplayOf(displayTran)) return;
  platform::Ref<Transform> variant = displayTran;
  MySuperInvoke::Run(kChangeDelay, {this, [variant] {
                                      MyPlaySound::Play("shua");
                                      if (Lv5ItemChangeDisplay* change = ChangeDisplayOf(variant))
                                        change->ShowDisplay1(0.5f);
                                    }});
}

void SheBeiDisplay::ShowExtra() { SetShown(displayGOEx, true); }

void SheBeiDisplay::StartFirstGame() {
  MyMessage::SendMessageOneTime(firstGameGO.get(), "Play");
  MyMessage::SendMessageOneTime(firstGameGO.get(), "SetFinEvent", componentName,
                                platform::Value(gameObject()));
  if (HidesForFirstGame()) MySuperInvoke::Run(kHideDelay, {this, &SheBeiDisplay::HideForFirstGame});
}

void SheBeiDisplay::HideForFirstGame() {
  if (StopFade(*this)) MyUGUI::FadeImmediate(transform(), 0);
}

void SheBeiDisplay::FirstGameEnd() {
  isFirst = false;
  if (StopFade(*this)) MyUGUI::FadeImmediate(transform(), 0);
  ShowFirstPictureLater(*this);
  MySuperInvoke::Run(kFirstEndDelay, {this, [this] {
                                        MyUGUI::FadeImmediate(transform(), 1);
                                        DropIn();
                                        AnZhuangFinish();
                                      }});
}

void SheBeiDisplay::AnZhuangFinish() {
  MyPlaySound::Play("安装装饰");
  Report(*this);
}

void SheBeiDisplay::AllItemDisable() { EmptySlot(*this); }
void SheBeiDisplay::ResetTarget() { AimTarget(*this); }
void SheBeiDisplay::GuideShow() { SetShown(xuXian, true); }
void SheBeiDisplay::GuideHide() { SetShown(xuXian, false); }

// --- SheBeiDisplay2

void SheBeiDisplay2::FitSound() { MyPlaySound::Play("简短喷漆"); }

void SheBeiDisplay2::FirstGameEnd() {
  FadeBackAfterGame(*this, kShowTime);
  AnZhuangFinish();
}

// --- SheBeiDisplay3

void SheBeiDisplay3::Start() {
  SetShown(xuXian, false);
  // The head of the chain takes the items; the slots after it are fitted through it.
  if (nextDisplay) TakeDragItems(*this, true);
}

void SheBeiDisplay3::AnimPlay(GameObject* targetGO) {
  // A chain that loops back on itself fits each slot once.
  if (chaining_ || !TakeDrop(*this, targetGO)) return;
  if (displayTran)
    MyUGUI::AnchorMoveToWithDisplay(displayTran.get(), {0, -kDropHeight}, SheBeiDisplay::kDropTime,
                                    true);
  if (!nextDisplay) return;
  RestoreLater(*this);
  chaining_ = true;
  nextDisplay->AnimPlay(targetGO);
  chaining_ = false;
  AnZhuangFinish();
}

void SheBeiDisplay3::AnZhuangFinish() { Report(*this); }

void SheBeiDisplay3::FirstGameEnd() { FadeBackAfterGame(*this, kShowTime); }

void SheBeiDisplay3::ShowDef() {
  // A chain that loops back on itself would never end: each slot is visited once.
  std::unordered_set<const SheBeiDisplay3*> seen;
  for (SheBeiDisplay3* slot = this; slot && seen.insert(slot).second;
       slot = slot->nextDisplay.get()) {
    // A slot without a default of its own uses the chain head's.
    const Transform* d = slot->defTran ? slot->defTran.get() : defTran.get();
    const std::string def = d ? d->gameObject()->name() : std::string();
    for (Transform* child : slot->transform()->children())
      child->gameObject()->SetActive(!def.empty() && child->gameObject()->name() == def);
  }
}

void SheBeiDisplay3::AllItemDisable() { EmptySlot(*this); }
void SheBeiDisplay3::ResetTarget() { AimTarget(*this); }
void SheBeiDisplay3::GuideShow() { SetShown(xuXian, true); }
void SheBeiDisplay3::GuideHide() { SetShown(xuXian, false); }

}  // namespace game
