// Slots of a light dress-up of their own: a slot is an element whose children are its variants
// (named after them), and choosing a variant shows the child of that name and fades or hides
// the others. Items name their variant in their `GameObjectInfo::valueName`.
//
//   auto* hat = slotGO->AddComponent<ChangeDisplayManager>();   // children hat_a, hat_b, hat_c
//   hat->Association = thumbnail;      // a second slot that follows every change, without effect
//   hat->ChangeDisplay("hat_b");       // hat_b at full alpha; the others at alpha 0, still active
//   hat->ChangeDisplayWithName("hat_c");  // hat_c on; the others inactive
//   MyMessage::SendMessageOneTime(slotGO, "ChangeDisplay", {}, std::string("hat_a"));
//
// A slot reacts to a drag item dropped on it (it is a drop reaction: the item goes home at once
// and its variant is shown), to its `TriggerActivation` (a drag button reaching it), and to the
// message "ChangeDisplay" with a name (text value) or an item (object value).
//
// The change effect on the chosen variant runs at most every 0.25 s per slot: a copy of
// `dIYParticlePrefab` (its `Play` on the variant) or of `particlePrefab` (played) under the
// hierarchy's root, at the variant, with `soundName`; without either, the small-success burst
// with the default change sound. Associations change without it.
//
// An association chain that leads back to a slot which is still changing (A follows B and B
// follows A) stops there with one warning, instead of calling round for ever.
#pragma once

#include <string>

#include "foundation/services/messages.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DIYParticle;

class ChangeDisplayManager : public DragItemAnimLauncher {
  COMPONENT(ChangeDisplayManager, DragItemAnimLauncher)
 public:
  static constexpr float kParticleInterval = 0.25f;
  static constexpr const char* kParticleKey = "ChangeDisplayManager_Particle";

  platform::Ref<platform::Transform> content;  // holds the variants; unset at creation: own
  platform::Ref<ChangeDisplayManager> Association;
  platform::Event<> changeDisplayEvent;  // at the start of every change
  bool IsShowParticle = true;
  platform::Ref<DIYParticle> dIYParticlePrefab;
  platform::Ref<platform::GameObject> particlePrefab;
  platform::Ref<platform::Transform> defSelected;  // shown for the empty name (WithName only)
  std::string soundName = "换装";
  GameObjectEvent animEvent;  // a delayed trigger change starts, with the item
  float animTime = -1;        // delay of a trigger change; 0 or less: at once

  // The drop: the guide ends, the item goes home at once, its variant shows.
  void AnimPlay(platform::GameObject* targetGO) override;
  // The trigger: after `animTime` (then `animEvent` first) or at once, the item's variant.
  virtual void HandleEventAction(platform::Vector3 position, platform::GameObject* go);
  // The named variant on at full alpha, the others off at alpha 0; then the association;
  // last, for the empty name, `defSelected` on at full alpha.
  virtual void ChangeDisplayWithName(std::string goName, bool ShowParticle);
  virtual void ChangeDisplay(platform::GameObject* go);  // with the effect
  virtual void ChangeDisplay(std::string goName);        // with the effect
  // The named variant active at full alpha, the others at alpha 0 (left active); then the
  // association.
  virtual void ChangeDisplay(std::string goName, bool ShowParticle);
  // The item's variant as above when it has a `GameObjectInfo`; the event and the association
  // run either way.
  virtual void ChangeDisplay(platform::GameObject* go, bool ShowParticle);

  // The first variant in child order that shows (active, and above alpha 0.3 when it has a
  // canvas group): its name, or ""; its object, or none.
  std::string GetActiveName() const;
  platform::GameObject* GetActiveGO() const;
  void ShowTest() {}

 protected:
  void Awake() override;
  void Start() override;

  // The change effect on a variant, when shown and the throttle allows.
  void Particle(platform::Transform* variant);
  // The variant name an item stands for (its `GameObjectInfo`); false when it names none.
  static bool VariantOf(platform::GameObject* go, std::string& name);

  // Marks the slot as changing for one change; a change arriving while it is (an association
  // loop) is refused with a warning.
  class Change {
   public:
    Change(ChangeDisplayManager& slot, const char* what);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    explicit operator bool() const { return entered_; }

   private:
    ChangeDisplayManager& slot_;
    bool entered_;
  };

 private:
  bool changing_ = false;
};

// The same slot with a harder switch for items: the matching variant is activated at full
// alpha and sent "Show" (no receiver needed), the others are deactivated (not faded).
class ChangeDisplayManager2 : public ChangeDisplayManager {
  COMPONENT(ChangeDisplayManager2, ChangeDisplayManager)
 public:
  using ChangeDisplayManager::ChangeDisplay;
  void ChangeDisplay(platform::GameObject* go, bool ShowParticle) override;
};

}  // namespace game
