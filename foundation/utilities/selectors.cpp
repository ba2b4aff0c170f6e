/*
 * Looks up objects and child transforms by name, retrying with a lower-cased name when the exact
 * one misses. The fixed-suffix helpers only choose which endings FindWithExpand tries, and the
 * child lookups all go through FindChild. The earliest hit in the order tried wins, and null means
 * nothing matched.
 */
#include "foundation/utilities/selectors.h"

#include "foundation/utilities/culture_text.h"
#include "foundation/utilities/object_list.h"

namespace game {

GameObject* GameObjectSelecter::Find(std::string_view name) {
  if (GameObject* go = GameObject::Find(name)) return go;
  return GameObject::Find(ToLower(name));
}

GameObject* GameObjectSelecter::FindWithExpand(std::string_view name,
                                               const std::vector<std::string>& expandNames) {
  std::string stem = std::string(name) + "_";
  for (const std::string& suffix : expandNames)
    if (GameObject* go = GameObject::Find(stem + suffix)) return go;
  // A separate second pass, so "Lid_Btn" is preferred to "Lid_button" even though "Button" comes
  // first in the list. Only the suffix is lowered; the name part keeps its case.
  for (const std::string& suffix : expandNames)
    if (GameObject* go = GameObject::Find(stem + ToLower(suffix))) return go;
  return nullptr;
}

GameObject* GameObjectSelecter::FindButton(std::string_view name) {
  return FindWithExpand(name, {"Button", "Btn"});
}

GameObject* GameObjectSelecter::FindTrigger(std::string_view name) {
  return FindWithExpand(name, {"Trigger", "TriggerActivation"});
}

GameObject* GameObjectSelecter::FindDragItem(std::string_view name) {
  return FindWithExpand(name, {"DragItem", "Drag"});
}

Transform* TransformSelecter::FindChild(const Transform* parent, std::string_view name) {
  if (!Live(parent)) return nullptr;
  if (Transform* t = parent->Find(name)) return t;
  return parent->Find(ToLower(name));
}

Transform* TransformSelecter::FindWithExpand(const Transform* parent,
                                             const std::vector<std::string>& expandNames) {
  // Unlike the scene version, each name is tried both as given and lower-cased before the next
  // one.
  for (const std::string& name : expandNames)
    if (Transform* t = FindChild(parent, name)) return t;
  return nullptr;
}

}  // namespace game
