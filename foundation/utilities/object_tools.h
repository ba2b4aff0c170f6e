// Creating objects from templates, destroying and switching them, and getting components,
// all safe on none (a null pointer, an empty handle or a destroyed object): a helper given
// none does nothing, or returns none, and never throws.
//
//   GameObject* star = GameObjectTools::CreateEntity("Particle/Star", canvas);  // at 0, scale 1
//   GameObjectTools::SetActive(panels, 2);                  // only panels[2] shown
//   auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(go);
//
// Extension methods of other engines become free functions taking the extended object first:
// `tran.GetOrAddComponent<T>()` is `MethodExtensionForObjects::GetOrAddComponent<T>(tran)`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/utilities/object_list.h"
#include "platform/core/game_object.h"

namespace game {

using platform::Behaviour;
using platform::Component;
using platform::GameObject;
using platform::Transform;
using platform::TypeInfo;

namespace GameObjectTools {

// A copy of `prefab` (a template or a live object) under `parent` (none: a root), at local
// position 0 with local scale 1, its local rotation kept, named like the original (every
// "(Clone)" removed). None, with an error line, when `prefab` is none.
GameObject* CreateEntity(const GameObject* prefab, Transform* parent);
// The same for the template at a resource path; logs "不存在的prefab" and gives none when
// there is no template there.
GameObject* CreateEntity(std::string_view path, Transform* parent);

// Destroys the object (gone at once, freed at the end of the frame).
void Destroy(GameObject* go);
// Destroys the object the component (a behaviour or a transform) sits on.
void Destroy(Component* go);
// Destroys the object of every element at once (out of its parent's children before the call
// returns), in array order.
void Destroy(const ObjectList<Component>& goArray);

// Sets the object's own active flag, only when it differs.
void SetActive(GameObject* go, bool value);
// The same for the object of a transform or behaviour.
void SetActive(Component* go, bool value);
// Element `index` active, every other element inactive; an index outside the array leaves
// all inactive.
void SetActive(const ObjectList<GameObject>& goArray, int index);
void SetActive(const ObjectList<Component>& goArray, int index);

}  // namespace GameObjectTools

namespace MethodExtensionForObjects {

namespace detail {
// The `type` on `go`, added when missing; enabled when asked and it is a behaviour. On a
// failure logs "<what failed>__type:<type name>" as an error and gives none.
Component* GetOrAdd(GameObject* go, const TypeInfo& type, bool enable);
void RemoveNow(GameObject* go, const TypeInfo& type);
}  // namespace detail

// The T on the component's object, added when missing; enabled when `enable` and T is a
// behaviour.
template <class T>
T* GetOrAddComponent(Component* component, bool enable = false) {
  component = Live(component);
  return static_cast<T*>(detail::GetOrAdd(component ? component->gameObject() : nullptr,
                                          platform::TypeOf<T>(), enable));
}
// The T on the transform's object, added when missing; always enabled.
template <class T>
T* GetOrAddComponent(Transform* tran) {
  tran = Live(tran);
  return static_cast<T*>(
      detail::GetOrAdd(tran ? tran->gameObject() : nullptr, platform::TypeOf<T>(), true));
}
// The T on the object, added when missing; always enabled. Logs and gives none on failure.
template <class T>
T* GetOrAddComponent(GameObject* go) {
  return static_cast<T*>(detail::GetOrAdd(go, platform::TypeOf<T>(), true));
}

// Removes the object's first T at once, when it has one.
template <class T>
void RemoveComponentTry(GameObject* go) {
  detail::RemoveNow(go, platform::TypeOf<T>());
}

// Calls f(object) on `o`, then on every descendant, depth-first, each before its children, in
// child order. Children are read before f runs on them, so f may add or destroy objects.
void walk(GameObject* o, const std::function<void(GameObject*)>& f);

}  // namespace MethodExtensionForObjects

namespace MethodExtensionForComponent {
// Adds the component type of that name (game types first, then the engine's); none with an
// error line when no type has the name.
Component* AddComponentWithName(GameObject* go, std::string_view componentName);
Component* AddComponentWithName(Transform* tran, std::string_view componentName);
// The object's component of that type name, else `AddComponentWithName`.
Component* GetOrAddComponentWithName(GameObject* go, std::string_view componentName);
Component* GetOrAddComponentWithName(Transform* tran, std::string_view componentName);
}  // namespace MethodExtensionForComponent

namespace MyLayerMask {
// The mask with only the named layer's bit set; 0 when no layer has the name. Beware: the
// engine's physics queries read a mask of 0 as every layer, so test for 0 before querying.
int Get(std::string_view layerName);
}  // namespace MyLayerMask

}  // namespace game
