// Finding objects and children by name with fall-backs: a lower-cased name, and names
// expanded with suffixes ("Lid" -> "Lid_Button", "Lid_Btn", then "Lid_button", "Lid_btn").
// Whole-scene finds see active objects only; child finds see inactive children too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace game {

using platform::GameObject;
using platform::Transform;

namespace GameObjectSelecter {
// The active object of that name (or "/a/b" path) in the loaded scenes, else the one with the
// lower-cased name; none when neither exists.
GameObject* Find(std::string_view name);
// The first object named name + "_" + suffix, trying every suffix as given, then every suffix
// lower-cased; none when none exists.
GameObject* FindWithExpand(std::string_view name, const std::vector<std::string>& expandNames);
// With the suffixes "Button" and "Btn".
GameObject* FindButton(std::string_view name);
// With the suffixes "Trigger" and "TriggerActivation".
GameObject* FindTrigger(std::string_view name);
// With the suffixes "DragItem" and "Drag".
GameObject* FindDragItem(std::string_view name);
}  // namespace GameObjectSelecter

namespace TransformSelecter {
// The child of `parent` found by name or path, else by the lower-cased name; none when neither.
Transform* FindChild(const Transform* parent, std::string_view name);
// The child that `FindChild` finds for the first name it finds one for; none when none or
// when the list is empty.
Transform* FindWithExpand(const Transform* parent, const std::vector<std::string>& expandNames);
}  // namespace TransformSelecter

}  // namespace game
