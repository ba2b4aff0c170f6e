/*
 * Switches a slot between its child variants and carries the same switch on to an associated slot.
 * A drop, a trigger and a message lead to the two-argument `ChangeDisplay` overloads, while
 * `ChangeDisplayWithName` is a separate entry with a harder on/off rule. A change takes the
 * `Change` guard, fires `changeDisplayEvent`, walks the children of `content`, then calls the
 * association with the guard still held. No chosen name is stored: the getters read it back from
 * the children, so a new way of switching must leave them in a state the getters can tell apart.
 */
#include "dressup/slot_pickers.h"

#include <vector>

#include "foundation/data/display_savers.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "presentation/effects/particle_effects.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Transform;

REGISTER_COMPONENT(ChangeDisplayManager, METHOD(ShowTest),
                   METHOD_OVERLOAD(ChangeDisplay, GameObject*),
                   METHOD_OVERLOAD(ChangeDisplay, std::string))
REGISTER_COMPONENT(ChangeDisplayManager2)

namespace {

// The variants, copied: an effect may add its copy under the content when it is the root.
std::vector<Transform*> VariantsOf(const Transform* content) {
  // Without content the list is empty, so the callers' loops do nothing and need no check of their
  // own.
  return content ? content->children() : std::vector<Transform*>{};
}

void Fade(Transform* variant, float alpha) { MyUGUI::FadeImmediate(variant, alpha); }

}  // namespace

// `entered_` records whether this guard was the one that set the flag. With A following B and B
// following A, A's second guard finds `changing_` set, stays false and makes that nested call
// return.
ChangeDisplayManager::Change::Change(ChangeDisplayManager& slot, const char* what)
    : slot_(slot), entered_(!slot.changing_) {
  if (entered_) {
    slot_.changing_ = true;
    return;
  }
  platform::Log::Warning(std::string("ChangeDisplayManager: ") + what + " on '" +
                         slot.gameObject()->name() +
                         "' stopped: its associations lead back to it while it changes");
}

ChangeDisplayManager::Change::~Change() {
  // A refused guard leaves the flag alone; clearing it here would reopen the slot while the outer
  // change is still running.
  if (entered_) slot_.changing_ = false;
}

void ChangeDisplayManager::Awake() {
  if (!content) content = transform();
}

void ChangeDisplayManager::Start() {
  if (auto* trigger = GetComponent<TriggerActivation>())
    trigger->OnTrigger.AddListener(this, &ChangeDisplayManager::HandleEventAction);
}

// On failure `name` keeps its old value, so callers must test the result before using it.
bool ChangeDisplayManager::VariantOf(GameObject* go, std::string& name) {
  const auto* info = go ? go->GetComponent<GameObjectInfo>() : nullptr;
  if (!info) return false;
  name = info->valueName;
  return true;
}

void ChangeDisplayManager::HandleEventAction(platform::Vector3, GameObject* go) {
  // The immediate path passes the item itself, so `ChangeDisplayManager2` answers with its own
  // override.
  if (animTime <= 0) {
    ChangeDisplay(go, true);
    return;
  }
  // The event fires before the name is looked up, so its listeners run even for an item that names
  // no variant.
  animEvent.Invoke(go);
  std::string name;
  if (!VariantOf(go, name)) {
    platform::Log::Error("ChangeDisplayManager: HandleEventAction on '" + gameObject()->name() +
                         "': the item names no variant (no GameObjectInfo); nothing changes");
    return;
  }
  // Only the name is kept for the delay, so the change does not depend on the item still existing
  // when it runs. It therefore takes the name overload, which fades the other variants in
  // `ChangeDisplayManager2` too.
  MySuperInvoke::Run(animTime, Action(this, [this, name] { ChangeDisplay(name, true); }));
}

void ChangeDisplayManager::AnimPlay(GameObject* targetGO) {
  if (!targetGO) {
    platform::Log::Error("ChangeDisplayManager: AnimPlay on '" + gameObject()->name() +
                         "' without an item");
    return;
  }
  if (Guide* guide = Guide::Instance()) guide->End();
  // An item that cannot be sent home still changes the slot; only the return is skipped.
  if (auto* item = targetGO->GetComponent<DragItem>())
    item->BackHomeImmediate();
  else
    platform::Log::Warning("ChangeDisplayManager: AnimPlay on '" + gameObject()->name() + "': '" +
                           targetGO->name() + "' is no drag item; nothing sent home");
  ChangeDisplay(targetGO, true);
}

void ChangeDisplayManager::ChangeDisplay(GameObject* go) { ChangeDisplay(go, true); }

void ChangeDisplayManager::ChangeDisplay(std::string goName) { ChangeDisplay(goName, true); }

void ChangeDisplayManager::ChangeDisplay(std::string goName, bool ShowParticle) {
  // Taken before the event, so a listener that tries to change this same slot is refused as well.
  Change change(*this, "ChangeDisplay");
  if (!change) return;
  changeDisplayEvent.Invoke();
  for (Transform* variant : VariantsOf(content.get())) {
    if (!variant) continue;
    if (variant->gameObject()->name() == goName) {
      // `ChangeDisplayWithName` may have switched this child off earlier, and alpha alone would
      // not bring it back.
      variant->gameObject()->SetActive(true);
      Fade(variant, 1);
      if (ShowParticle) Particle(variant);
    } else {
      // A name that matches no child ends here for all of them: the slot goes blank instead of
      // keeping the former variant.
      Fade(variant, 0);
    }
  }
  if (Association) Association->ChangeDisplay(goName, false);
}

void ChangeDisplayManager::ChangeDisplay(GameObject* go, bool ShowParticle) {
  Change change(*this, "ChangeDisplay");
  if (!change) return;
  changeDisplayEvent.Invoke();
  std::string name;
  // Unlike an unknown name, an item without a variant name leaves the current variant as it is.
  if (VariantOf(go, name) && content) {
    for (Transform* variant : VariantsOf(content.get())) {
      if (!variant) continue;
      if (variant->gameObject()->name() == name) {
        variant->gameObject()->SetActive(true);
        Fade(variant, 1);
        if (ShowParticle) Particle(variant);
      } else {
        Fade(variant, 0);
      }
    }
  }
  // The item is handed on, not the name, so the associated slot looks the variant up itself and
  // may apply its own override.
  if (Association) Association->ChangeDisplay(go, false);
}

void ChangeDisplayManager::ChangeDisplayWithName(std::string goName, bool ShowParticle) {
  Change change(*this, "ChangeDisplayWithName");
  if (!change) return;
  changeDisplayEvent.Invoke();
  for (Transform* variant : VariantsOf(content.get())) {
    if (!variant) continue;
    const bool chosen = variant->gameObject()->name() == goName;
    variant->gameObject()->SetActive(chosen);
    Fade(variant, chosen ? 1 : 0);
    if (chosen && ShowParticle) Particle(variant);
  }
  if (Association) Association->ChangeDisplayWithName(goName, false);
  // Comes last because the loop above has just switched off `defSelected` if it is one of the
  // variants.
  if (goName.empty() && defSelected) {
    defSelected->gameObject()->SetActive(true);
    Fade(defSelected.get(), 1);
  }
}

std::string ChangeDisplayManager::GetActiveName() const {
  const GameObject* go = GetActiveGO();
  return go ? go->name() : std::string();
}

GameObject* ChangeDisplayManager::GetActiveGO() const {
  // Reads what is visible now, so a change still waiting for `animTime` is not reported yet.
  for (Transform* variant : VariantsOf(content.get()))
    if (TransformTools::IsActiveTran(variant)) return variant->gameObject();
  return nullptr;
}

void ChangeDisplayManager::Particle(Transform* variant) {
  // `IsShowParticle` is tested first, so a slot with effects off never asks the throttle. When the
  // throttle refuses, for instance on a second change 0.1 s after the first, the variant still
  // switches but neither burst nor sound plays.
  if (!IsShowParticle || !LimitExec::Instance()->IsUsable(kParticleKey, kParticleInterval, this))
    return;
  Transform* root = MethodExtensionForTransform::GetRoot(transform());
  // This prefab wins when both are set. The sound plays even if no copy could be made.
  if (dIYParticlePrefab) {
    if (auto* effect = platform::Instantiate(*dIYParticlePrefab, root)) {
      effect->transform()->SetPosition(variant->position());
      effect->Play(variant);
    }
    MyPlaySound::Play(soundName);
  } else if (particlePrefab) {
    GameObject* effect = platform::Instantiate(*particlePrefab, root);
    effect->transform()->SetPosition(variant->position());
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) particles->Play();
    MyPlaySound::Play(soundName);
  } else {
    ParticleManager::SmallSuccess(variant);
    MyPlaySound::PlayDef(SoundName::ChangeItem);
  }
}

// ------------------------------------------------------------------------ ChangeDisplayManager2

void ChangeDisplayManager2::ChangeDisplay(GameObject* go, bool ShowParticle) {
  std::string name;
  // Handed to the base before any guard is taken: the base takes its own, and would refuse if this
  // method already held one.
  if (!VariantOf(go, name) || !content) {
    ChangeDisplayManager::ChangeDisplay(go, ShowParticle);
    return;
  }
  Change change(*this, "ChangeDisplay");
  if (!change) return;
  changeDisplayEvent.Invoke();
  for (Transform* variant : VariantsOf(content.get())) {
    if (!variant) continue;
    if (variant->gameObject()->name() == name) {
      variant->gameObject()->SetActive(true);
      // An earlier change by name may have left this child at alpha 0, so activating it is not
      // enough.
      Fade(variant, 1);
      MyMessage::SendMessageOneTime(variant->gameObject(), "Show");
      if (ShowParticle) Particle(variant);
    } else {
      variant->gameObject()->SetActive(false);
    }
  }
  if (Association) Association->ChangeDisplay(go, false);
}

}  // namespace game
