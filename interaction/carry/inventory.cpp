/*
 * Keeps item counts and shows them as slot alphas, and plays the entry that swallows a carried
 * good. A count change goes through the virtual `UpdateDisplay`, so a subclass alters the picture
 * without touching the counting. An entry is a chain: `Enter` starts the flight, its completion
 * calls `AtMouth`, the second tween's completion calls `Inside`, and a delayed call there destroys
 * the good and raises `finishEvent`. The hands at the end just switch pictures when told to show
 * or hide an item.
 */
#include "interaction/carry/inventory.h"

#include <cmath>
#include <stdexcept>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(ItemInventory, METHOD(AddItem), METHOD(RemoveItem), METHOD(UpdateDisplay),
                   METHOD(UpdateDisplayTest))
REGISTER_COMPONENT(ItemInventory2)
REGISTER_COMPONENT(ItemEntersInventory)
REGISTER_COMPONENT(ItemCarryHand, METHOD(ShowItem), METHOD(HideItem))
REGISTER_COMPONENT(ItemCarryHand2, METHOD(ShowItem), METHOD(HideItem))
REGISTER_COMPONENT(PickUpItemAnimBase, METHOD(PickUp), METHOD(PickDown))

// ----------------------------------------------------------------------------- ItemInventory

void ItemInventory::Start() {
  // The first entry decides for the whole list: when it is unset, later slots are dropped too.
  if (displayArray.empty() || !displayArray.front()) displayArray = {transform()};
  for (const Ref<Transform>& slot : displayArray)
    if (slot) slot->gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  // Time 0 puts the starting level up without a fade or sparkles. The call is virtual, so a
  // subclass draws its own version.
  UpdateDisplay(0);
}

// The count changes before `fullEvent` goes out, because listeners such as
// `ItemDrag2InventoryType2::Finish` read `HaveSpace()`. With a capacity of 10, going from 9 to 10
// raises it, and a further addition to 11 raises it again.
void ItemInventory::AddItem() {
  ++itemCount;
  UpdateDisplay(kChangeTime);
  if (itemCount >= itemCountMax) fullEvent.Invoke();
}

void ItemInventory::RemoveItem() {
  --itemCount;
  UpdateDisplay(kChangeTime);
}

float ItemInventory::SlotAlpha(float a, int i, int n) {
  const float low = static_cast<float>(i) / static_cast<float>(n);
  const float high = static_cast<float>(i + 1) / static_cast<float>(n);
  if (a < low) return 0;
  if (a >= high) return 1;
  return (a - low) / (high - low);
}

void ItemInventory::UpdateDisplay(float time) {
  const float a = FillShare();
  const int n = static_cast<int>(displayArray.size());
  for (int i = 0; i < n; ++i) {
    Transform* slot = displayArray[i].get();
    if (!slot) continue;
    const float alpha = SlotAlpha(a, i, n);
    auto* group = slot->gameObject()->GetOrAddComponent<platform::CanvasGroup>();
    Tweens::Kill(group);  // without completion: the new level replaces the old one
    if (time <= 0) {
      group->SetAlpha(alpha);
      continue;
    }
    MyUGUI::Fade(slot, alpha, time);
    // `GetChild(0)` needs a child, and a slot may be a bare picture.
    if (slot->childCount() == 0) continue;
    GameObject* sparkle = slot->GetChild(0)->gameObject();
    auto* particles = sparkle->GetComponent<platform::ParticleSystem>();
    if (!particles) continue;
    // A partly filled slot counts as showing. Each timed update calls `Play` on every showing slot
    // with particles, not just on the one whose level changed.
    sparkle->SetActive(alpha > 0);
    if (alpha > 0) particles->Play();
  }
}

// ---------------------------------------------------------------------------- ItemInventory2

// The base's steps; they reach this display through the virtual call.
void ItemInventory2::AddItem() { ItemInventory::AddItem(); }

void ItemInventory2::RemoveItem() { ItemInventory::RemoveItem(); }

int ItemInventory2::FullSlots(float a, int n) {
  return static_cast<int>(std::nearbyint(a * static_cast<float>(n)));
}

// `k` needs no clamping: a negative share leaves no `i` below it, and a share above 1 puts every
// `i` below it.
void ItemInventory2::UpdateDisplay(float time) {
  const int n = static_cast<int>(displayArray.size());
  const int k = FullSlots(FillShare(), n);
  for (int i = 0; i < n; ++i)
    if (Transform* slot = displayArray[i].get()) MyUGUI::Fade(slot, i < k ? 1.0f : 0.0f, time);
}

// ----------------------------------------------------------------------- ItemEntersInventory

void ItemEntersInventory::Awake() {
  if (!effectDisplayPos) effectDisplayPos = transform();
}

void ItemEntersInventory::Enter(Transform* item) {
  if (!item || !item->alive()) {
    platform::Log::Warning("ItemEntersInventory on '" + objectName() + "': no good to take in");
    return;
  }
  // Thrown before the previous good or the tweens are touched, so a failed entry leaves the
  // running one as it was.
  if (!Entranc || !Inner)
    throw std::runtime_error("ItemEntersInventory on '" + objectName() +
                             "' has no mouth or inside to take goods in");
  // A good entering again is not treated as its own predecessor. `lastGoods` is not cleared after
  // a swallow; a destroyed good reads as none here, so it raises no second event.
  if (Transform* previous = lastGoods.get(); previous && previous != item) {
    platform::Destroy(previous->gameObject());
    finishEvent.Invoke();
  }
  lastGoods = item;
  // The two members hold one flight at a time, so the old tweens are stopped before new ones are
  // stored. The delayed swallow started by `Inside` is not held here and still runs.
  tweener.Kill();
  tweener2.Kill();

  item->SetParent(transform(), true);
  Tweens::LocalRotate(item, {0, 0, 0}, kTurnTime);
  // Two relative legs of 180 degrees in 0.1 s each make one full turn in 0.2 s, the time the turn
  // to upright takes.
  Tweens::LocalRotate(item, {0, 0, 180}, kSpinLegTime, platform::RotateMode::Full)
      .SetRelative()
      .SetLoops(2, platform::LoopType::Incremental);
  // Held as a `Ref`, not a raw pointer, so that `AtMouth` can tell when the good was destroyed
  // during the flight.
  Ref<Transform> good = item;
  tweener = Tweens::Move(item, Entranc->position(), kMouthTime)
                .OnComplete([this, good] { AtMouth(good); }, this);
}

void ItemEntersInventory::AtMouth(Ref<Transform> item) {
  if (!item) return;
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  if (const GameObject* effect = effectPrafab.get()) {
    GameObject* copy = platform::Instantiate(*effect, effectDisplayPos.get());
    copy->transform()->SetLocalPosition({0, 0, 0});
  }
  // The good becomes a child of `Inner` first, because the move to local zero is measured from its
  // parent.
  item->SetParent(Inner.get(), true);
  tweener2 = Tweens::LocalMove(item.get(), {0, 0, 0}, kInnerTime)
                 .OnComplete([this, item] { Inside(item); }, this);
}

void ItemEntersInventory::Inside(Ref<Transform> item) {
  // `ItemCarry::ToStep2` shows the inventory again when the next good is picked up.
  gameObject()->GetOrAddComponent<ViewItemDisplay>()->Hide();
  // The swallow belongs to the inventory, not the good: a good destroyed meanwhile (by a later
  // entry) still ends in `finishEvent`.
  MySuperInvoke::Run(kSwallowDelay, {this, [this, item] {
                                       if (Transform* good = item.get())
                                         platform::Destroy(good->gameObject());
                                       finishEvent.Invoke();
                                     }});
}

// ------------------------------------------------------------------------------------ hands

void ItemCarryHand::Start() {
  // `ItemDrag2InventoryType2::EditorInit` adds this component without setting a picture, so none
  // is accepted here.
  if (DisplayGoods) MyUGUI::FadeImmediate(DisplayGoods.get(), 0);
}

void ItemCarryHand::ShowItem() { MyUGUI::Fade(DisplayGoods.get(), 1.0f, kFadeTime); }

void ItemCarryHand::HideItem() { MyUGUI::Fade(DisplayGoods.get(), 0.0f, kFadeTime); }

void ItemCarryHand2::Start() { Show(false); }

// Hides the base's `ShowItem` without overriding it, as that one is not virtual: a direct call
// through an `ItemCarryHand` pointer would run the fading version. The same holds for `HideItem`.
void ItemCarryHand2::ShowItem() { Show(true); }

void ItemCarryHand2::HideItem() { Show(false); }

void ItemCarryHand2::Show(bool holding) {
  MyUGUI::FadeImmediate(touchDisplay.get(), holding ? 1.0f : 0.0f);
  MyUGUI::FadeImmediate(cancelDisplay.get(), holding ? 0.0f : 1.0f);
}

void PickUpItemAnimBase::PickUp() { platform::Log::Info("PickUp"); }

void PickUpItemAnimBase::PickDown() { platform::Log::Info("PickDown"); }

}  // namespace game
