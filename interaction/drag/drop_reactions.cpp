#include "interaction/drag/drop_reactions.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(Item2BoxAnim, METHOD(Play))
REGISTER_COMPONENT(ItemChangeBoxAnim, METHOD(Play))
REGISTER_COMPONENT(ItemOutBoxAnim, METHOD(Play))
REGISTER_COMPONENT(ItemMoveToNewPosAnim, METHOD(Play), METHOD(DragItemUnlock))
REGISTER_COMPONENT(EatAnim, METHOD(Play))
REGISTER_COMPONENT(ItemDrag2DIsplay)

namespace {

platform::CanvasGroup* GroupOf(GameObject* item) {
  return item->GetOrAddComponent<platform::CanvasGroup>();
}

// The opening every reaction shares: the guide ended, the item no longer blocking the pointer,
// and frozen. Returns the item's drag item; an item without one ends in the engine's guard here.
DragItem& Open(DragItemAnimLauncher& reaction, GameObject* item) {
  if (!Live(item)) throw platform::DestroyedObjectError("no item to react to");  // to the guard
  if (Guide* guide = Guide::Instance()) guide->End();
  GroupOf(item)->blocksRaycasts = false;
  reaction.DragItemActionStart(item);
  return *Ref<DragItem>(item->GetComponent<DragItem>());
}

// Draws the item above the rest (or in its parent's order again); an item without a canvas of
// its own has no order to change.
void OnTop(GameObject* item, bool top) {
  if (auto* canvas = item->GetComponent<platform::Canvas>()) canvas->SetOverrideSorting(top);
}

// Under `parent` (its world placement kept), then a slide to the parent's origin.
void SlideInto(GameObject* item, Transform* parent, float duration) {
  Transform* t = item->transform();
  t->SetParent(parent, true);
  Tweens::LocalMove(t, Vector3{}, duration);
}

// The hand-back of the reactions: blocking the pointer again, and the item's `ContinueCtrl`.
void HandBack(const Ref<GameObject>& item, const Ref<DragItem>& drag) {
  if (item) GroupOf(item.get())->blocksRaycasts = true;
  if (drag) drag->ContinueCtrl();
}

void FadeIfSet(const Ref<Transform>& t, float alpha, float duration) {
  if (t) MyUGUI::Fade(t.get(), alpha, duration);
}

}  // namespace

// --------------------------------------------------------------------------------- Item2BoxAnim

void Item2BoxAnim::Awake() {
  if (!startPos) startPos = transform();
  if (!content) content = transform();
}

void Item2BoxAnim::AnimPlay(GameObject* targetGO) {
  Open(*this, targetGO);
  OnTop(targetGO, false);
  targetGO->transform()->SetParent(content.get(), true);
  if (startPos) Tweens::Move(targetGO->transform(), startPos->position(), kGlideTime);
  Ref<GameObject> item = targetGO;
  MySuperInvoke::Run(kGlideTime, {this, [this, item] {
                                    if (!item) return;
                                    if (!startPos || !endPos) return Settle(item.get());
                                    Tweens::Move(item->transform(), endPos->position(),
                                                 kSettleTime);
                                    Tweens::Scale(item->transform(), 1, kSettleTime);
                                    MySuperInvoke::Run(kSettleTime, {this, [this, item] {
                                                                       if (item) Settle(item.get());
                                                                     }});
                                  }});
}

void Item2BoxAnim::Settle(GameObject* item) {
  GroupOf(item)->blocksRaycasts = true;
  if (auto* drag = item->GetComponent<DragItem>()) {
    drag->ChangeParent(content.get());  // the box is its home from now on
    drag->ContinueCtrl();
  }
  FadeIfSet(displayItem, 1, kFadeTime);
  FadeIfSet(hideItem, 0, kFadeTime);
  MyPlaySound::Play(soundName);
}

// ---------------------------------------------------------------------------- ItemChangeBoxAnim

namespace {

// Step 1 of the pour and the take-out: frozen once more, drawn on top, held in `slot`.
Ref<DragItem> HoldOnTop(DragItemAnimLauncher& reaction, GameObject* item, Transform* slot) {
  DragItem& drag = Open(reaction, item);
  drag.ActionStart();
  OnTop(item, true);
  SlideInto(item, slot, ItemChangeBoxAnim::kSlideTime);
  Tweens::LocalRotate(item->transform(), Vector3{}, ItemChangeBoxAnim::kSlideTime);
  return &drag;
}

// The small-success particles at `at` and the small-success sound.
void SmallSuccessAt(Transform* at) {
  ParticleManager::SmallSuccess(at);
  MyPlaySound::PlayDef(SoundName::SmallSuccess);
}

}  // namespace

void ItemChangeBoxAnim::Start() {
  if (itemNew) MyUGUI::FadeImmediate(itemNew.get(), 0);
}

void ItemChangeBoxAnim::AnimPlay(GameObject* targetGO) {
  Ref<DragItem> drag = HoldOnTop(*this, targetGO, slot ? slot.get() : transform());
  Ref<GameObject> item = targetGO;
  MySuperInvoke::Run(kSlideTime, {this, [this] {
                                    if (moveItemShadow)
                                      moveItemShadow->gameObject()->SetActive(false);
                                    if (moveItem && slotNew)
                                      Tweens::Move(moveItem.get(), slotNew->position(),
                                                   kTravelTime);
                                  }});
  MySuperInvoke::Run(kSlideTime + kTravelTime, {this, [this] {
                                                  FadeIfSet(moveItem, 0, kSwapTime);
                                                  if (!itemNew) return;
                                                  itemNew->gameObject()->SetActive(true);
                                                  MyUGUI::Fade(itemNew.get(), 1, kSwapTime);
                                                  SmallSuccessAt(itemNew.get());
                                                }});
  MySuperInvoke::Run(kEndAt, {this, [this, item, drag] {
                                HandBack(item, drag);
                                finEvent.Invoke();
                              }});
}

// ------------------------------------------------------------------------------- ItemOutBoxAnim

void ItemOutBoxAnim::Start() {
  if (displayTran) MyUGUI::FadeImmediate(displayTran.get(), 0);
  if (liZi) liZi->gameObject()->SetActive(false);
}

void ItemOutBoxAnim::AnimPlay(GameObject* targetGO) {
  Ref<DragItem> drag = HoldOnTop(*this, targetGO, slot ? slot.get() : transform());
  Ref<GameObject> item = targetGO;
  constexpr float kSwapAt = ItemChangeBoxAnim::kSlideTime;
  MySuperInvoke::Run(kSwapAt, {this, [this] {
                                 FadeIfSet(hideTran, 0, kSwapTime);
                                 FadeIfSet(displayTran, 1, kSwapTime);
                                 ParticleManager::Play(liZi.get());
                               }});
  MySuperInvoke::Run(kSwapAt + kSwapTime, {this, [this] {
                                             if (liZi) liZi->Stop();
                                             SmallSuccessAt(displayTran.get());
                                           }});
  MySuperInvoke::Run(ItemChangeBoxAnim::kEndAt, {this, [this, item, drag] {
                                                   HandBack(item, drag);
                                                   finEvent.Invoke();
                                                 }});
}

// ------------------------------------------------------------------------- ItemMoveToNewPosAnim

void ItemMoveToNewPosAnim::Awake() {
  if (!slot) slot = transform();
}

void ItemMoveToNewPosAnim::AnimPlay(GameObject* targetGO) {
  Ref<DragItem> drag = &Open(*this, targetGO);
  target = targetGO->transform();
  OnTop(targetGO, false);
  SlideInto(targetGO, slot.get(), kSlideTime);
  Tweens::Scale(targetGO->transform(), 1, kSlideTime);
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  Ref<GameObject> item = targetGO;
  MySuperInvoke::Run(kSlideTime, {this, [this, item, drag] {
                                    itemMoveToEvent.Invoke();
                                    if (item) GroupOf(item.get())->blocksRaycasts = true;
                                    if (!drag) return;
                                    drag->ChangeParent(slot.get());  // the slot is its new home
                                    drag->ContinueCtrl();
                                  }});
}

void ItemMoveToNewPosAnim::DragItemUnlock() {
  if (target) GroupOf(target->gameObject())->blocksRaycasts = true;
}

// -------------------------------------------------------------------------------------- EatAnim

void EatAnim::AnimPlay(GameObject* targetGO) {
  Open(*this, targetGO);
  OnTop(targetGO, false);
  SlideInto(targetGO, slot ? slot.get() : transform(), kSlideTime);
  Ref<GameObject> food = targetGO;
  MySuperInvoke::Run(kSlideTime, {this, [this] { MyPlaySound::Play(soundName); }});
  MySuperInvoke::Run(kSlideTime + kEatTime, {this, [this, food] {
                                               if (food) Finish(food.get());
                                             }});
}

void EatAnim::Finish(GameObject* food) {
  if (eatAnimFinType != EatAnimFinTypeEnum::FoodBakcHome) {
    // Eaten (also when moved out, which has no way out of the mouth of its own): hidden and
    // handed back, still invisible.
    MyUGUI::Fade(food, 0, kHideFadeTime);
    MyUGUI::FadeWithRay(food->transform(), 0, 0);
  }
  if (auto* drag = food->GetComponent<DragItem>()) drag->ContinueCtrl();
}

// ----------------------------------------------------------------------------- ItemDrag2DIsplay

void ItemDrag2DIsplay::Start() { MyUGUI::FadeImmediate(transform(), 0); }

void ItemDrag2DIsplay::AnimPlay(GameObject* targetGO) {
  Ref<DragItem> drag = &Open(*this, targetGO);
  targetGO->SetActive(false);
  ParticleManager::SmallSuccess(transform(), true, true);
  // Handed back in the next frame: the detector still counts this hit after the reaction, and a
  // hand-back inside it would re-arm the item on a list about to run empty, so it never finished.
  MySuperInvoke::SkipFrame({this, [drag] {
                              if (drag) drag->ContinueCtrl();
                            }});
}

}  // namespace game
