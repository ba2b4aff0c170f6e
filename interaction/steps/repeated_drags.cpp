/*
 * Runs a game part in which tools are dragged onto targets that each change once, from the first
 * touch to the finish event. The runner's `Play` makes tools and targets reachable; a hit arrives
 * in `ItemFinish::Reached`, which marks its target and calls `StepFinish::FinishCheck`. That
 * raises `checkEvent`, which can start the next tool or the guide's arrow, and schedules the
 * finish once no target is left. The `Start` methods must have run before `Play`, since they
 * collect the tools, hand each target its owner and register the listeners.
 */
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

// "AnimPlay" and "AnimStop" are sent further down as strings, so the names listed here and those
// strings must stay the same.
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

// The direct children of `parent`, in order (none without it).
std::vector<Transform*> Children(Transform* parent) {
  // The children are copied out first, so a message that adds or reorders children does not shift
  // the loop of the caller.
  std::vector<Transform*> out;
  if (!parent) return out;
  for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i));
  return out;
}

// `owner`'s part `what`, or none with its one log line.
Transform* Part(const platform::Component& owner, const Ref<Transform>& part, const char* what) {
  return platform::Given(owner, part, what) ? part.get() : nullptr;
}

// An object without a canvas group counts as visible; with one, only an alpha above 0 does. The
// groups of its parents are not looked at.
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

StepFinish* RepeatedlyDragItemToChange::Finisher() {
  auto* finisher = GetComponent<StepFinish>();
  return platform::Given(*this, finisher, "StepFinish") ? finisher : nullptr;
}

// Without a `StepFinish` the part's own event stands in: the part never finishes, but its
// listeners are kept.
platform::Event<>& RepeatedlyDragItemToChange::GetFinEvent() {
  // Callers get a reference to whichever event is in use now, so a listener added before the
  // `StepFinish` exists stays on the part's own event.
  StepFinish* finisher = Finisher();
  return finisher ? finisher->finishEvent : finEvent;
}

// Picks the event by the same test as `GetFinEvent`, so that the one shared here is also the one
// handed out there.
void RepeatedlyDragItemToChange::SetFinEvent(const platform::Event<>& event) {
  if (StepFinish* finisher = Finisher())
    finisher->finishEvent.Share(event);
  else
    finEvent.Share(event);
}

MyMessage* RepeatedlyDragItemToChange::finMsg() {
  StepFinish* finisher = Finisher();
  return finisher ? &finisher->finishMessage : nullptr;
}

// Adds the canvas group when it is missing, which is why `Play` can simply fetch it to undo the
// block. Should this run after `Play`, the tools would be blocked again.
void RepeatedlyDragItemToChange::Start() {
  // The tools cannot be touched before `Play`.
  if (platform::Given(*this, DragItemParent, "DragItemParent"))
    if (auto* group =
            MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(DragItemParent.get()))
      group->blocksRaycasts = false;
  // `GuideWhen` is read only here, so switching it on later has no effect.
  if (GuideWhen)
    if (StepFinish* finisher = Finisher())
      finisher->checkEvent.AddListener(this, &RepeatedlyDragItemToChange::ShowGuide);
}

void RepeatedlyDragItemToChange::PlayTools() {
  Transform* tools = Part(*this, DragItemParent, "DragItemParent");
  if (!tools) return;
  for (UIInteractiveManager* tool :
       tools->gameObject()->GetComponentsInChildren<UIInteractiveManager>())
    tool->Play();
}

// Each missing parent skips its own step only; the displays are still shown. The tools start
// through the virtual `PlayTools`, so a derived runner changes which of them start and keeps the
// rest of the order.
void RepeatedlyDragItemToChange::Play() {
  if (Transform* tools = Part(*this, DragItemParent, "DragItemParent"))
    if (auto* group = tools->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
  PlayTools();
  if (useAnim) AnimPlay();
  if (Transform* targets = Part(*this, TargetParent, "TargetParent"))
    for (platform::Collider2D* target :
         targets->gameObject()->GetComponentsInChildren<platform::Collider2D>()) {
      // The shape must be enabled for a tool to hit the target. The canvas group is looked for on
      // the shape's own object, not above it.
      target->SetEnabled(true);
      if (auto* group = target->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
    }
  if (auto* view = GetComponent<ViewDisplay>()) view->Show();
  if (auto* item = GetComponent<ViewItemDisplay>()) item->Show();
  // Fetched directly and not through `Finisher`, so a part without a `StepFinish` plays on without
  // a log line here.
  auto* finisher = GetComponent<StepFinish>();
  if (!finisher) return;
  // After the last hit the finish waits 1.5 s and the hiding 1 s more, so the part goes 2.5 s
  // after that hit. A direct `Finish()` leaves only the 1 s.
  if (closeWhenFinish)
    finisher->finishEvent.AddListener(this, &RepeatedlyDragItemToChange::HideSelf);
  if (unRayWhenFinish)
    finisher->finishEvent.AddListener(this, &RepeatedlyDragItemToChange::UnRaySelf);
}

void RepeatedlyDragItemToChange::AnimPlay() {
  // The flag lets the message through once per `AnimStop`, so repeated calls do not restart the
  // tools' animation.
  if (isAnimPlaying) return;
  isAnimPlaying = true;
  for (Transform* child : Children(Part(*this, DragItemParent, "DragItemParent"))) {
    // A sequence is preferred over a drag item, and the message goes to the object that holds the
    // component found, which may lie below the child.
    platform::Component* tool = FirstUnder<UIInteractiveManager>(child);
    if (!tool) tool = FirstUnder<DragItem>(child);
    if (tool) tool->gameObject()->SendMessage("AnimPlay");
  }
}

void RepeatedlyDragItemToChange::AnimStop() {
  if (!isAnimPlaying) return;
  isAnimPlaying = false;
  for (Transform* child : Children(Part(*this, DragItemParent, "DragItemParent"))) {
    UIInteractiveManager* tool = FirstUnder<UIInteractiveManager>(child);
    // A child without a sequence is logged and passed over, and the remaining children still get
    // their message.
    if (!tool) {
      platform::LogMissingPiece(*this,
                                "sequence on the tool '" + child->gameObject()->name() + "'");
      continue;
    }
    tool->gameObject()->SendMessage("AnimStop", {}, true);
  }
}

void RepeatedlyDragItemToChange::Finish() {
  if (StepFinish* finisher = Finisher()) finisher->Finish();
}

void RepeatedlyDragItemToChange::HideSelf() {
  MySuperInvoke::Run(kHideDelay, {this, [this] { Hide(); }});
}

void RepeatedlyDragItemToChange::UnRaySelf() {
  // `unRayWhenFinish` alone changes nothing: each parent is switched off as a whole, and only when
  // its own flag is set.
  if (disableDrag)
    if (Transform* tools = Part(*this, DragItemParent, "DragItemParent"))
      tools->gameObject()->SetActive(false);
  if (disableTarget)
    if (Transform* targets = Part(*this, TargetParent, "TargetParent"))
      targets->gameObject()->SetActive(false);
}

void RepeatedlyDragItemToChange::ShowGuide() {
  MySuperInvoke::Run(
      kGuideDelay,
      {this, [this] {
         // The guide and the tools' visibility are read after the delay, so a tool that faded to
         // alpha 0 in the meantime gets no arrow.
         Guide* guide = Guide::Instance();
         if (!guide) return;
         for (Transform* child : Children(Part(*this, DragItemParent, "DragItemParent")))
           if (FirstUnder<UIInteractiveManager>(child) && Visible(*child))
             guide->CreateArrowAt(child);
       }});
}

// -------------------------------------------------------- RepeatedlyDragItemToChange_withGuide

void RepeatedlyDragItemToChange_withGuide::Start() {
  RepeatedlyDragItemToChange::Start();
  // Every check raises `checkEvent`, so each target hit moves the order on by one tool, whichever
  // tool made the hit.
  if (isDragItemPlayInOrder)
    if (StepFinish* finisher = Finisher())
      finisher->checkEvent.AddListener(this, &RepeatedlyDragItemToChange_withGuide::PlayNext);
  // A list filled by hand is kept with its order; only an empty one is collected from the
  // hierarchy.
  if (dragManagers.empty())
    if (Transform* tools = Part(*this, DragItemParent, "DragItemParent"))
      for (UIInteractiveManager* tool :
           tools->gameObject()->GetComponentsInChildren<UIInteractiveManager>())
        dragManagers.emplace_back(tool);
}

void RepeatedlyDragItemToChange_withGuide::PlayTools() {
  if (!isDragItemPlayInOrder) {
    for (const Ref<UIInteractiveManager>& tool : dragManagers)
      if (tool) tool->Play();
    return;
  }
  // In order, only the first tool starts here; the others wait for `PlayNext`. An empty first
  // entry starts nothing, and the next hit goes on to the second.
  if (!dragManagers.empty() && dragManagers.front()) dragManagers.front()->Play();
}

void RepeatedlyDragItemToChange_withGuide::PlayNext() {
  // The index names the tool already started, so it is raised before use. With two tools the first
  // hit gives 1 and plays the second; the next hit gives 2, which is past the end, and nothing
  // plays.
  ++dragItemIndex;
  if (dragItemIndex < 0 || dragItemIndex >= static_cast<int>(dragManagers.size())) return;
  if (UIInteractiveManager* tool = dragManagers[dragItemIndex].get()) tool->Play();
}

// ---------------------------------------------------------------------------------- StepFinish

void StepFinish::Start() {
  // The lookup by base type also finds the `_withGuide` runner.
  auto* runner = GetComponent<RepeatedlyDragItemToChange>();  // either kind
  if (!platform::Given(*this, runner, "RepeatedlyDragItemToChange beside it")) return;
  Transform* targets = Part(*this, runner->TargetParent, "TargetParent of its runner");
  if (!targets) return;
  // Anything put in the list beforehand is dropped: the targets under the runner's parent are the
  // ones that count.
  items.clear();
  for (ItemFinish* item : targets->gameObject()->GetComponentsInChildren<ItemFinish>()) {
    items.emplace_back(item);
    item->Init(this);
  }
}

void StepFinish::FinishCheck() {
  platform::Log::Info("FinishCheck");
  // Raised before the targets are tested, so its listeners run at the last hit too.
  checkEvent.Invoke();
  // Entries whose target is gone are skipped and do not hold up the finish. With three targets the
  // first two hits return here and the third schedules `Finish`; an empty list schedules it at
  // once.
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
  // The flag is set before the event and the messages, so a second hit, even one caused by a
  // listener, does nothing and the target is counted once.
  if (isFinish) return;
  isFinish = true;
  TriggerEvent.Invoke();
  if (auto* trigger = GetComponent<TriggerActivation>()) platform::Destroy(trigger);
  if (auto* shape = GetComponent<platform::Collider2D>()) platform::Destroy(shape);
  gameObject()->SendMessage("Show");
  // Comes last, so that the check already sees this target as reached.
  stepFinish->FinishCheck();
}

// -------------------------------------------------------------------------- RepeatedlyDragItem

FollowMouse* RepeatedlyDragItem::Tool() {
  // The search includes inactive objects, so a tool that is still switched off is found. The
  // result is kept and looked up again only while it is empty.
  if (!tool_) tool_ = gameObject()->GetComponentInChildren<FollowMouse>(true);
  return platform::Given(*this, tool_, "FollowMouse") ? tool_.get() : nullptr;
}

// Only the pick-up is listened to here. The release is added by the first `AnimPlay`, so a tool
// that was never told to sparkle stays dark when let go.
void RepeatedlyDragItem::Start() {
  if (FollowMouse* tool = Tool())
    tool->dragStartEvent.AddListener(this, &RepeatedlyDragItem::AnimStop);
}

namespace {
ParticleGuide* Sparkles(platform::Component& owner) {
  auto* sparkles = owner.GetComponent<ParticleGuide>();
  return platform::Given(owner, sparkles, "ParticleGuide") ? sparkles : nullptr;
}
}  // namespace

void RepeatedlyDragItem::AnimPlay() {
  platform::Log::Info("AnimPlay");
  if (ParticleGuide* sparkles = Sparkles(*this)) sparkles->Play();
  if (FollowMouse* tool = Tool()) {
    // This method is itself the release listener and runs at every release; removing before adding
    // keeps it registered once instead of piling up.
    tool->dragEndEvent.RemoveListener(this, &RepeatedlyDragItem::AnimPlay);
    tool->dragEndEvent.AddListener(this, &RepeatedlyDragItem::AnimPlay);
  }
}

// Leaves the release listener in place, so the sparkles are off during a drag and return when the
// tool is let go.
void RepeatedlyDragItem::AnimStop() {
  platform::Log::Info("AnimStop");
  if (ParticleGuide* sparkles = Sparkles(*this)) sparkles->Stop();
}

}  // namespace game
