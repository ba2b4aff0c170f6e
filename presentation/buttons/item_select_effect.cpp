/*
 * Moves a shared highlight under a picked list entry and plays a sparkle on it shortly afterwards.
 * A click or press reaches `ItemSelectEffectBtn::Click`, which gets the highlight from
 * `Instance()` and calls `Show`. The static handle behind `Instance()` is also set by the
 * highlight's own `Awake`, so one placed in a scene and one copied from a template are shared in
 * the same way.
 */
#include "presentation/buttons/item_select_effect.h"

#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"

namespace game {

using platform::Transform;

REGISTER_COMPONENT(SelectHighlight, METHOD(ShowParticle))
REGISTER_COMPONENT(ItemSelectEffectBG)
REGISTER_COMPONENT(ItemSelectEffectBG2)
REGISTER_COMPONENT(ItemSelectEffectBtn, METHOD(Click))

// --- both highlights

void SelectHighlight::Show(Transform* parent) {
  if (!Live(parent)) {
    platform::Log::Warning(type().name + ".Show: no parent; the highlight stays where it is");
    return;
  }
  Transform* t = transform();
  t->SetParent(parent, false);
  t->SetAsFirstSibling();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  Shown();
  // The sparkle takes its position when it fires: after `Show` on one entry and 0.05 s later on
  // another, a sparkle due at 0.1 s appears on the second.
  Invoke("ShowParticle", kParticleDelay);
}

void SelectHighlight::Show(Transform* parent, platform::Vector3 position) {
  // Hands a dead parent to the other overload for its warning and returns, so the highlight is not
  // moved to `position` either.
  if (!Live(parent)) return Show(parent);
  Show(parent);
  // Must follow `Show`, which resets the local position.
  transform()->SetPosition(position);
}

void SelectHighlight::ShowParticle() {
  if (auto* manager = ParticleManager::Instance())
    manager->Show(transform()->position(), ParticleName::SmallSuccess);
}

platform::Component* SelectHighlight::Copy(std::string_view path, const platform::TypeInfo& type) {
  const platform::GameObject* prefab = platform::World::Current().resources().LoadTemplate(path);
  if (!prefab) {
    platform::Log::Error(type.name + ": missing template " + std::string(path));
    return nullptr;
  }
  platform::GameObject* copy = platform::Instantiate(*prefab);
  // Looking the component up by the requested type is what makes the `static_cast` in
  // `CopyTemplate` valid.
  platform::Component* found = copy->GetComponent(type);
  if (!found) {
    platform::Log::Error(type.name + ": the template " + std::string(path) + " lacks it");
    // Otherwise each failed attempt would leave a stray copy in the scene.
    platform::Destroy(copy);
    return nullptr;
  }
  copy->transform()->SetLocalScale({1, 1, 1});
  if (auto* image = copy->GetComponent<platform::Image>()) image->raycastTarget = false;
  return found;
}

// --- the two highlights

ItemSelectEffectBG* ItemSelectEffectBG::Instance() {
  // Each step runs when the one before gave nothing. If all fail, the handle stays empty and the
  // next call tries again.
  if (!instance) instance = platform::FindObjectOfType<ItemSelectEffectBG>();
  if (!instance) instance = CopyTemplate<ItemSelectEffectBG>(kTemplate);
  return instance.get();
}

ItemSelectEffectBG2* ItemSelectEffectBG2::Instance() {
  if (!instance) instance = CopyTemplate<ItemSelectEffectBG2>(kTemplate);
  return instance.get();
}

void ItemSelectEffectBG2::Shown() { MyPlaySound::PlayDef(SoundName::Btn); }

// --- entries

void ItemSelectEffectBtn::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    button->onClick.AddListener(this, &ItemSelectEffectBtn::Click);
    return;
  }
  if (auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(this))
    down->trigger.AddListener(this, &ItemSelectEffectBtn::Click);
}

void ItemSelectEffectBtn::Click() {
  ItemSelectEffectBG* highlight = ItemSelectEffectBG::Instance();
  if (!highlight) return;
  // An entry without a parent passes null here, so `Show` logs a warning and the highlight stays
  // put.
  highlight->Show(ShowOnParent ? transform()->parent() : transform());
}

}  // namespace game
