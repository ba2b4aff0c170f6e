#include "interaction/steps/repeated_drags.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/guide_hints.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/missing_piece.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(UniversalGame, METHOD(Play), METHOD(Hide))
REGISTER_COMPONENT(RepeatedlyDragItemToChange, METHOD(Play), METHOD(AnimPlay), METHOD(AnimStop),
                   METHOD(Finish), METHOD(HideSelf), METHOD(UnRaySelf), METHOD(ShowGuide))
REGISTER_COMPONENT(RepeatedlyDragItemToChange_withGuide, METHOD(PlayNext))
REGISTER_COMPONENT(StepFinish, METHOD(FinishCheck), METHOD(Finish))
REGISTER_COMPONENT(ItemFinish)
REGISTER_COMPONENT(RepeatedlyDragItem, METHOD(AnimPlay), METHOD(AnimStop), METHOD(Play))

namespace {

// The first `T` on or below `tran`'s object, active objects only.
template <class T>
T* FirstUnder(Transform* tran) {
  return tran ? tran->gameObject()->GetComponentInChildren<T>() : nullptr;
}

// The direct children of `parent`, in order.
std::vector<Transform*> Children(Transform& parent) {
  std::vector<Transform*> out;
  for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.GetChild(i));
  return out;
}

bool Visible(Transform& t) {
  const CanvasGroup* group = t.GetComponent<CanvasGroup>();
  return !group || group->alpha() > 0;
}

}  // namespace

// ------------------------------------------------------------------------------- UniversalGame

void UniversalGame::Hide() {
  if (auto* view = GetComponent<ViewDisplay>()) view->Hide();
  if (auto* item = GetComponent<ViewItemDisplay>()) item->Hide(true);
}

// ------------------------------------------------------------------ RepeatedlyDragItemToChange

StepFinish& RepeatedlyDragItemToChange::Finisher() {
  auto* finisher = GetComponent<StepFinish>();
  if (!finisher)
    throw platform::DestroyedObjectError("RepeatedlyDragItemToChange on '" + objectName() +
                                         "' has no StepFinish");
  return *finisher;
}

platform::Event<>& RepeatedlyDragItemToChange::GetFinEvent() { return Finisher().finishEvent; }

void RepeatedlyDragItemToChange::SetFinEvent(const platform::Event<>& event) {
  Finisher().finishEvent.Share(event);
}

MyMessage& RepeatedlyDragItemToChange::finMsg() { return Finisher().finishMessage; }

void RepeatedlyDragItemToChange::Start() {
  // The tools cannot be touched before `Play`.
  if (platform::Given(*this, DragItemParent, "DragItemParent"))
    if (auto* group =
            MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(DragItemParent.get()))
      group->blocksRaycasts = false;
  if (GuideWhen) Finisher().checkEvent.AddListener(this, &RepeatedlyDragItemToChange::ShowGuide);
}

void RepeatedlyDragItemToChange::PlayTools() {
  for (UIInteractiveManager* tool :
       DragItemParent->gameObject()->GetComponentsInChildren<UIInteractiveManager>())
    tool->Play();
}

void RepeatedlyDragItemToChange::Play() {
  if (auto* group = DragItemParent->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
  PlayTools();
  if (useAnim) AnimPlay();
  for (platform::Collider2D* target :
       TargetParent->gameObject()->GetComponentsInChildren<platform::Collider2D>()) {
    target->SetEnabled(true);
    if (auto* group = target->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
  }
  if (auto* view = GetComponent<ViewDisplay>()) view->Show();
  if (auto* item = GetComponent<ViewItemDisplay>()) item->Show();
  auto* finisher = GetComponent<StepFinish>();
  if (!finisher) return;
  if (closeWhenFinish)
    finisher->finishEvent.AddListener(this, &RepeatedlyDragItemToChange::HideSelf);
  if (unRayWhenFinish)
    finisher->finishEvent.AddListener(this, &RepeatedlyDragItemToChange::UnRaySelf);
}

void RepeatedlyDragItemToChange::AnimPlay() {
  if (isAnimPlaying) return;
  isAnimPlaying = true;
  for (Transform* child : Children(*DragItemParent)) {
    platform::Component* tool = FirstUnder<UIInteractiveManager>(child);
    if (!tool) tool = FirstUnder<DragItem>(child);
    if (tool) tool->gameObject()->SendMessage("AnimPlay");
  }
}

void RepeatedlyDragItemToChange::AnimStop() {
  if (!isAnimPlaying) return;
  isAnimPlaying = false;
  for (Transform* child : Children(*DragItemParent)) {
    UIInteractiveManager* tool = FirstUnder<UIInteractiveManager>(child);
    if (!tool)
      throw platform::DestroyedObjectError("RepeatedlyDragItemToChange: tool '" +
                                           child->gameObject()->name() + "' has no sequence");
    tool->gameObject()->SendMessage("AnimStop", {}, true);
  }
}

void RepeatedlyDragItemToChange::Finish() { Finisher().Finish(); }

void RepeatedlyDragItemToChange::HideSelf() {
  MySuperInvoke::Run(kHideDelay, {this, [this] { Hide(); }});
}

void RepeatedlyDragItemToChange::UnRaySelf() {
  if (disableDrag) DragItemParent->gameObject()->SetActive(false);
  if (disableTarget) TargetParent->gameObject()->SetActive(false);
}

void RepeatedlyDragItemToChange::ShowGuide() {
  MySuperInvoke::Run(kGuideDelay,
                     {this, [this] {
                        Guide* guide = Guide::Instance();
                        if (!guide) return;
                        for (Transform* child : Children(*DragItemParent))
                          if (FirstUnder<UIInteractiveManager>(child) && Visible(*child))
                            guide->CreateArrowAt(child);
                      }});
}

// -------------------------------------------------------- RepeatedlyDragItemToChange_withGuide

void RepeatedlyDragItemToChange_withGuide::Start() {
  RepeatedlyDragItemToChange::Start();
  if (isDragItemPlayInOrder)
    Finisher().checkEvent.AddListener(this, &RepeatedlyDragItemToChange_withGuide::PlayNext);
  if (dragManagers.empty())
    for (UIInteractiveManager* tool :
         DragItemParent->gameObject()->GetComponentsInChildren<UIInteractiveManager>())
      dragManagers.emplace_back(tool);
}

void RepeatedlyDragItemToChange_withGuide::PlayTools() {
  if (!isDragItemPlayInOrder) {
    for (const Ref<UIInteractiveManager>& tool : dragManagers)
      if (tool) tool->Play();
    return;
  }
  if (!dragManagers.empty() && dragManagers.front()) dragManagers.front()->Play();
}

void RepeatedlyDragItemToChange_withGuide::PlayNext() {
  ++dragItemIndex;
  if (dragItemIndex < 0 || dragItemIndex >= static_cast<int>(dragManagers.size())) return;
  if (UIInteractiveManager* tool = dragManagers[dragItemIndex].get()) tool->Play();
}

// ---------------------------------------------------------------------------------- StepFinish

void StepFinish::Start() {
  auto* runner = GetComponent<RepeatedlyDragItemToChange>();  // either kind
  if (!runner)
    throw platform::DestroyedObjectError("StepFinish on '" + objectName() +
                                         "' has no RepeatedlyDragItemToChange beside it");
  items.clear();
  for (ItemFinish* item :
       runner->TargetParent->gameObject()->GetComponentsInChildren<ItemFinish>()) {
    items.emplace_back(item);
    item->Init(this);
  }
}

void StepFinish::FinishCheck() {
  platform::Log::Info("FinishCheck");
  checkEvent.Invoke();
  for (const Ref<ItemFinish>& item : items)
    if (item && !item->isFinish) return;
  MySuperInvoke::Run(kFinishDelay, {this, &StepFinish::Finish});
}

void StepFinish::Finish() {
  MyPlaySound::SmallSuccess();
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

// ---------------------------------------------------------------------------------- ItemFinish

void ItemFinish::Start() {
  MethodExtensionForObjects::GetOrAddComponent<TriggerActivation>(gameObject())
      ->OnTrigger.AddListener(this, &ItemFinish::Reached);
}

void ItemFinish::Reached(platform::Vector3, GameObject*) {
  if (isFinish) return;
  isFinish = true;
  TriggerEvent.Invoke();
  if (auto* trigger = GetComponent<TriggerActivation>()) platform::Destroy(trigger);
  if (auto* shape = GetComponent<platform::Collider2D>()) platform::Destroy(shape);
  gameObject()->SendMessage("Show");
  stepFinish->FinishCheck();
}

// -------------------------------------------------------------------------- RepeatedlyDragItem

FollowMouse& RepeatedlyDragItem::Tool() {
  if (!tool_) tool_ = gameObject()->GetComponentInChildren<FollowMouse>(true);
  if (!tool_)
    throw platform::DestroyedObjectError("RepeatedlyDragItem on '" + objectName() +
                                         "' has no FollowMouse");
  return *tool_;
}

void RepeatedlyDragItem::Start() {
  Tool().dragStartEvent.AddListener(this, &RepeatedlyDragItem::AnimStop);
}

namespace {
ParticleGuide& Sparkles(platform::Component& owner) {
  auto* sparkles = owner.GetComponent<ParticleGuide>();
  if (!sparkles)
    throw platform::DestroyedObjectError("RepeatedlyDragItem on '" + owner.objectName() +
                                         "' has no ParticleGuide");
  return *sparkles;
}
}  // namespace

void RepeatedlyDragItem::AnimPlay() {
  platform::Log::Info("AnimPlay");
  Sparkles(*this).Play();
  FollowMouse& tool = Tool();
  tool.dragEndEvent.RemoveListener(this, &RepeatedlyDragItem::AnimPlay);
  tool.dragEndEvent.AddListener(this, &RepeatedlyDragItem::AnimPlay);
}

void RepeatedlyDragItem::AnimStop() {
  platform::Log::Info("AnimStop");
  Sparkles(*this).Stop();
}

}  // namespace game
