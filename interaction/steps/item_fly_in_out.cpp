/*
 * Takes an item through one visit: it flies in, is brought to its stand-by place, is set off, does
 * its action and leaves. Each stage starts the next through a timed call by name, a listener, a
 * message or a tween's end, so the order lives in these links and not in a state variable.
 * `mainItemSlot` is what the stages move from place to place, while `mainItem` carries the
 * components that take presses and drags. The panel is shown from `FlyIn` to `Finish`.
 */
#include "interaction/steps/item_fly_in_out.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"

namespace game {

// The stages reach each other by these names through `Invoke` and the tool's message, so a name
// dropped here or changed on one side breaks the chain.
REGISTER_COMPONENT(ItemFlyInOut, METHOD(Play), METHOD(FlyIn), METHOD(GuideShow), METHOD(GuideHide),
                   METHOD(StandBy), METHOD(Click), METHOD(MainItemPlay), METHOD(MoveOutScreen),
                   METHOD(Finish))

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

template <class T>
T* GetOrAdd(GameObject* go) {
  return MethodExtensionForObjects::GetOrAddComponent<T>(go);
}

// The slot moves under `place` and slides to its origin there; the slide's tween is returned.
platform::Tween SlideUnder(Transform* slot, Transform* place, float moveTime, float turnTime) {
  slot->SetParent(place);
  Tweens::LocalMove(slot, Vector3::zero(), moveTime);
  // Callers that wait on the result wait for `turnTime`; the move may end earlier or later. The
  // reparenting above has to come first, because zero is meant in the coordinates of `place`.
  return Tweens::LocalRotate(slot, Vector3::zero(), turnTime);
}

}  // namespace

platform::CanvasGroup* ItemFlyInOut::Group() {
  return GetOrAdd<platform::CanvasGroup>(gameObject());
}

// Hides by alpha and leaves the object active. Raycasts are switched along with it, since a
// transparent group would otherwise still take presses.
void ItemFlyInOut::Show(bool shown) {
  platform::CanvasGroup* group = Group();
  group->SetAlpha(shown ? 1 : 0);
  group->blocksRaycasts = shown;
}

// Hides whatever was shown before it, so `FlyIn` has to come after `Start`.
void ItemFlyInOut::Start() { Show(false); }

void ItemFlyInOut::FlyIn() {
  Show(true);
  // The flight needs all three objects; if one is missing the slot stays where it is and the later
  // stages still run.
  if (mainItemSlot && startPos && inPos) {
    Transform* slot = mainItemSlot->transform();
    slot->SetPosition(startPos->transform()->position());
    slot->SetRotation(startPos->transform()->rotation());
    Tweens::Move(slot, inPos->transform()->position(), kMoveTime);
  }
  MyPlaySound::Play(kInSound);
  if (!mainItem) {
    platform::Log::Error(gameObject()->name() + ": ItemFlyInOut has no mainItem");
    return;
  }
  if (isUseDragItem)
    ArmDragItem();
  else
    ArmTool();
  Invoke("GuideShow", kStepDelay);
}

void ItemFlyInOut::ArmDragItem() {
  auto* delivery = mainItem->GetComponent<DragItemTrigger1Time>();
  const bool added = !delivery;
  if (added) delivery = mainItem->AddComponent<DragItemTrigger1Time>();
  // Without a place its detector has no target and the delivery could never happen.
  if ((added || !delivery->triggerPos) && standByPos) delivery->ChangeTarget(standByPos.get());
  delivery->triggerEvent.AddListener(this, &ItemFlyInOut::StandBy);
  // The delayed call holds a reference and tests it, because the item may be destroyed before the
  // delay is over.
  platform::Ref<DragItemTrigger1Time> armed = delivery;
  MySuperInvoke::Run(kStepDelay, {this, [armed] {
                                    if (armed) armed->Play();
                                  }});
}

void ItemFlyInOut::ArmTool() {
  auto* tool = GetOrAdd<FollowMouse>(mainItem.get());
  // The settings are complete before `Init` and `Play`, which start the tool with them. Its
  // message leads to the same `StandBy` as the drag item's event.
  tool->targetPosGO = standByPos;
  tool->followStartType = FollowStartType::ClickStart;
  tool->NotCancel = true;
  tool->positionResetWhenUntouch = true;
  tool->ShakeWhenWait = true;
  tool->actionMessage = MyMessage(gameObject(), "StandBy", "ItemFlyInOut", {});
  tool->Init();
  tool->Play();
}

void ItemFlyInOut::GuideShow() {
  if (!mainItem) return;
  // The first press on the item ends the hint; the detector is added if the item has none.
  GetOrAdd<PointerDown>(mainItem.get())->trigger.AddListener(this, &ItemFlyInOut::GuideHide);
  if (Guide* guide = Guide::Instance()) guide->CreateAt(mainItem->transform());
}

void ItemFlyInOut::GuideHide() {
  if (Guide* guide = Guide::Instance()) guide->End();
  // Looks the detector up without adding one, and removes the listener so that later presses don't
  // end a guide again.
  if (mainItem)
    if (auto* down = mainItem->GetComponent<PointerDown>())
      down->trigger.RemoveListener(this, &ItemFlyInOut::GuideHide);
}

void ItemFlyInOut::StandBy() {
  if (!mainItem) return;
  if (isUseDragItem)
    if (auto* item = mainItem->GetComponent<DragItem>()) {
      if (item->UIIcon) item->UIIcon->gameObject()->SetActive(false);
      item->ActionStart();
    }
  // The tool's running snap is a tween of the item and lands with it; only its steps go.
  if (auto* tool = mainItem->GetComponent<FollowMouse>()) platform::Destroy(tool);
  GetOrAdd<platform::CanvasGroup>(mainItem.get())->blocksRaycasts = false;
  GetOrAdd<platform::Canvas>(mainItem.get())->SetOverrideSorting(false);
  if (mainItemSlot && standByPos)
    Tweens::Move(mainItemSlot->transform(), standByPos->transform()->position(), kMoveTime);
  // The timed path calls the same `Click` as a tap, so everything after this point is shared.
  if (ItemAutoPlay)
    Invoke("Click", kStepDelay);
  else
    GetOrAdd<PointerDown>(mainItem.get())->trigger.AddListener(this, &ItemFlyInOut::Click);
}

void ItemFlyInOut::Click() {
  if (mainItem)
    if (auto* down = mainItem->GetComponent<PointerDown>()) {
      // One tap only: the press detector goes at once, so a second press finds none.
      down->trigger.RemoveListener(this, &ItemFlyInOut::Click);
      platform::Destroy(down);
    }
  // Without a place of use or a slot there is no slide to wait for, so the action starts at once.
  if (!usePos || !mainItemSlot) {
    MainItemPlay();
    return;
  }
  SlideUnder(mainItemSlot->transform(), usePos->transform(), kMoveTime, kMoveTime);
  // The same time as the slide above, so the action starts as the slot arrives; change both
  // together.
  Invoke("MainItemPlay", kMoveTime);
}

void ItemFlyInOut::MainItemPlay() {
  if (mainItem) mainItem->SendMessage("Play", {}, true);
  // With 0 the item leaves right after its action is triggered, with 3 it leaves three seconds
  // later. A negative value schedules nothing, and the item stays until `MoveOutScreen` is called
  // from elsewhere.
  if (PlayingTime >= 0) Invoke("MoveOutScreen", PlayingTime);
}

void ItemFlyInOut::MoveOutScreen() {
  MyPlaySound::PlayDef(SoundName::SmallSuccess);
  if (!outPos || !mainItemSlot) {
    Finish();
    return;
  }
  MyPlaySound::Play(kOutSound);
  // `Finish` hangs on the rotation, so it comes after `kMoveTime` and not after `kOutMoveTime`.
  SlideUnder(mainItemSlot->transform(), outPos->transform(), kOutMoveTime, kMoveTime)
      .OnComplete([this] { Finish(); }, this);
}

void ItemFlyInOut::Finish() {
  // Hidden before anyone is told: a receiver that calls `FlyIn` again keeps its panel visible,
  // which hiding last would undo.
  Show(false);
  finishMessage.SendMessage();
  finEvent.Invoke();
}

}  // namespace game
