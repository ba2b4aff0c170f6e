/*
 * Copies templates into the scene, destroys and switches objects, and finds or adds their
 * components. Pointers are reduced with Live or ObjectOf before use, so a null or destroyed
 * argument ends in no action or a null result. Overloads for a single component or transform
 * resolve the owning object and pass it to the GameObject version. GetOrAdd also catches standard
 * exceptions and turns a failure into one error line.
 */
#include "foundation/utilities/object_tools.h"

#include <exception>

#include "platform/base/log.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace game {

namespace Log = platform::Log;
using platform::World;

namespace {
std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // The search resumes where the erased text began, since the rest has moved up to that position:
  // in "Star(Clone)(Clone)" both matches are found at 4, leaving "Star".
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  return name;
}

// Checks the component before asking for its object, then the object itself, so callers get either
// a live object or null.
GameObject* ObjectOf(Component* c) {
  c = Live(c);
  return c ? Live(c->gameObject()) : nullptr;
}

template <class List>
void ActivateOnly(const List& goArray, int index) {
  // With four elements, index 2 gives off, off, on, off, and -1 or 4 turns all off. An object
  // listed twice ends in the state of its last position.
  for (std::size_t i = 0; i < goArray.size(); ++i)
    GameObjectTools::SetActive(goArray[i], index >= 0 && i == static_cast<std::size_t>(index));
}
}  // namespace

// ----------------------------------------------------------------------------------
// GameObjectTools

GameObject* GameObjectTools::CreateEntity(const GameObject* prefab, Transform* parent) {
  if (!Live(prefab)) {
    Log::Error("CreateEntity: the template is none");
    return nullptr;
  }
  GameObject* copy = platform::Instantiate(*prefab, Live(parent));
  if (!copy) return nullptr;
  // Set once the copy is under its parent, so scale and position are relative to that parent and
  // replace the values copied from the template.
  copy->transform()->SetLocalScale(platform::Vector3::one());
  copy->transform()->SetLocalPosition(platform::Vector3::zero());
  copy->SetName(WithoutClone(copy->name()));
  return copy;
}

GameObject* GameObjectTools::CreateEntity(std::string_view path, Transform* parent) {
  GameObject* prefab = World::Current().resources().LoadTemplate(path);
  if (!prefab) {
    Log::Error("不存在的prefab");
    return nullptr;
  }
  // The pointer version does the copying, so both ways of creating share the same placement and
  // naming.
  return CreateEntity(prefab, parent);
}

void GameObjectTools::Destroy(GameObject* go) {
  if (Live(go)) platform::Destroy(go);
}

void GameObjectTools::Destroy(Component* go) { Destroy(ObjectOf(go)); }

void GameObjectTools::Destroy(const ObjectList<Component>& goArray) {
  // ObjectOf runs at each element's turn, not up front. When two components sit on the same
  // object, the first destroys it and the second then resolves to null and is skipped.
  for (Component* c : goArray)
    if (GameObject* go = ObjectOf(c)) platform::DestroyImmediate(go);
}

void GameObjectTools::SetActive(GameObject* go, bool value) {
  // Compares the object's own flag, not whether it is visible through its parents, so a child of
  // an inactive parent can still be switched.
  if (Live(go) && go->activeSelf() != value) go->SetActive(value);
}

void GameObjectTools::SetActive(Component* go, bool value) { SetActive(ObjectOf(go), value); }

void GameObjectTools::SetActive(const ObjectList<GameObject>& goArray, int index) {
  ActivateOnly(goArray, index);
}

void GameObjectTools::SetActive(const ObjectList<Component>& goArray, int index) {
  ActivateOnly(goArray, index);
}

// ---------------------------------------------------------------------------------- components

Component* MethodExtensionForObjects::detail::GetOrAdd(GameObject* go, const TypeInfo& type,
                                                       bool enable) {
  // Holds the reason from whichever step fails; success returns from inside the try, so the log
  // line at the end is reached only on failure.
  std::string failure;
  try {
    if (!Live(go)) {
      failure = "GetOrAddComponent: the object is none";
    } else {
      Component* c = go->GetComponent(type);
      if (!c) c = go->AddComponent(type);
      if (c) {
        // Applies to a component that was already there as well, so a disabled one is switched on.
        // A component that is not a Behaviour fails the cast and is returned as it is.
        if (enable)
          if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(true);
        return c;
      }
      failure = "GetOrAddComponent: could not add the component to '" + go->name() + "'";
    }
  } catch (const std::exception& e) {
    failure = std::string("GetOrAddComponent: ") + e.what();
  }
  Log::Error(failure + "__type:" + type.name);
  return nullptr;
}

void MethodExtensionForObjects::detail::RemoveNow(GameObject* go, const TypeInfo& type) {
  if (!Live(go)) return;
  // Removes only the one component GetComponent returns; further ones of the same type stay.
  if (Component* c = go->GetComponent(type)) platform::DestroyImmediate(c);
}

void MethodExtensionForObjects::walk(GameObject* o, const std::function<void(GameObject*)>& f) {
  if (!Live(o)) return;
  f(o);
  // f may have destroyed `o`, in which case its children must not be read.
  if (!Live(o)) return;
  // The list is copied after f has run on `o`, so children f just added are visited too. Later
  // changes to the child list cannot disturb the loop, and a sibling destroyed meanwhile is
  // skipped by the Live test.
  std::vector<Transform*> children = o->transform()->children();
  for (Transform* child : children)
    if (Live(child)) walk(child->gameObject(), f);
}

Component* MethodExtensionForComponent::AddComponentWithName(GameObject* go,
                                                             std::string_view componentName) {
  return Live(go) ? go->AddComponent(componentName) : nullptr;
}

Component* MethodExtensionForComponent::AddComponentWithName(Transform* tran,
                                                             std::string_view componentName) {
  return AddComponentWithName(ObjectOf(tran), componentName);
}

Component* MethodExtensionForComponent::GetOrAddComponentWithName(GameObject* go,
                                                                  std::string_view componentName) {
  if (!Live(go)) return nullptr;
  Component* c = go->GetComponent(componentName);
  // AddComponent runs only when the lookup finds nothing, so repeated calls do not stack
  // components of that name.
  return c ? c : go->AddComponent(componentName);
}

Component* MethodExtensionForComponent::GetOrAddComponentWithName(Transform* tran,
                                                                  std::string_view componentName) {
  return GetOrAddComponentWithName(ObjectOf(tran), componentName);
}

// ---------------------------------------------------------------------------------- layers

int MyLayerMask::Get(std::string_view layerName) {
  int layer = platform::LayerMask::NameToLayer(layerName);
  // An unknown layer is negative and must not reach the shift. Layer 5 gives 32; the unsigned 1
  // keeps the shift for layer 31 out of signed overflow.
  return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

}  // namespace game
