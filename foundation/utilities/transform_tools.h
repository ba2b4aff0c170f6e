// Switching, finding and walking transforms, safe on none (a null pointer, an empty handle or
// a destroyed object: skipped, or none returned).
//
//   TransformTools::SetActiveTran(wheels, "Wheel2");      // exactly the elements named so shown
//   Transform* lid = MethodExtensionForTransform::FindFuzzy(box, {"Lid", "Cover"});
//
// Terms: a child is a direct child, in child order; a descendant is anything below, visited
// depth-first with each object before its own children; active is the object's own flag.
// Children already destroyed (waiting for the end of the frame) are never listed or found.
// Arrays are `ObjectList<T>` (object_list.h): vectors of pointers or handles, nones allowed.
// Extension methods of other engines become free functions taking the extended transform
// first: `thisTran.AddChild("Slot")` is `MethodExtensionForTransform::AddChild(thisTran, "Slot")`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/utilities/object_list.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

using platform::Component;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;

namespace TransformTools {

// Each element active exactly when its name is `activeName`; the last such element, or none.
Transform* SetActiveTran(const ObjectList<Transform>& tranArray, std::string_view activeName);
// Each element active exactly when its name is one of `activeNameArray`.
void SetActiveTran(const ObjectList<Transform>& tranArray,
                   const std::vector<std::string>& activeNameArray);
// Each element active exactly when its name is the name of one of `activeArray`.
void SetActiveTran(const ObjectList<Transform>& tranArray,
                   const ObjectList<Transform>& activeArray);
// Only element `index` active; returns it. An index outside the array leaves all inactive and
// gives none. Every form changes an element's flag only when it differs.
Transform* SetActiveTran(const ObjectList<Transform>& tranArray, int index);

// Shown: the object's own active flag is on and it has no canvas group, or its (first) canvas
// group's alpha is above 0.3. False for none.
bool IsActiveTran(const Transform* item);
// The first shown element, or none.
Transform* GetActiveTran(const ObjectList<Transform>& tranArray);
// The first shown child, or none.
Transform* GetActiveTran(const Transform* parentTran);
// The index of the first shown element (or child), or -1.
int GetActiveTranIndex(const ObjectList<Transform>& tranArray);
int GetActiveTranIndex(const Transform* tran);

// The first element named `tranName`, or none.
Transform* GetTran(const ObjectList<Transform>& tranArray, std::string_view tranName);
// The elements whose names are listed, in array order.
std::vector<Transform*> GetTrans(const ObjectList<Transform>& tranArray,
                                 const std::vector<std::string>& tranNameArray);

// The transforms of the elements (objects, or components of any kind), nones skipped.
std::vector<Transform*> GameObject2Tran(const ObjectList<GameObject>& goArray);
std::vector<Transform*> GameObject2Tran(const ObjectList<Component>& goArray);
// The objects of the transforms, nones skipped.
std::vector<GameObject*> Tran2GameObject(const ObjectList<Transform>& tranArray);

// Re-parents the child keeping its world placement (it becomes the last child), only when its
// parent differs. A none parent makes it a root.
void SetParent(Transform* childTran, Transform* parentTran);

// Shuffles world positions: for each element in order, swaps its world position with that of
// a uniformly random element (possibly itself). Nones take no part.
void RandomOrder(const ObjectList<Component>& tranArray);

}  // namespace TransformTools

namespace MethodExtensionForTransform {

// The children, in order.
std::vector<Transform*> GetAllChild(const Transform* thisTran);
// The children's rect transforms (none where a child has a plain transform).
std::vector<RectTransform*> GetAllChild(const RectTransform* thisTran);
// The T of each child (none where a child has none).
template <class T>
std::vector<T*> GetAllChild(const Transform* thisTran) {
  std::vector<T*> out;
  for (Transform* child : GetAllChild(thisTran)) out.push_back(child->GetComponent<T>());
  return out;
}
// The children's objects, in order.
std::vector<GameObject*> GetAllChildGO(const Transform* thisTran);
// Destroys every child's object at once, last child first: none is left when it returns.
void DestoryAllChild(Transform* thisTran);
// The topmost ancestor; itself when it has no parent.
Transform* GetRoot(Transform* thisTran);

// A new child object of that name at local position 0 with scale 1.
Transform* AddChild(Transform* thisTran, std::string_view childName);
// As `AddChild`, with a rect transform.
RectTransform* AddChildRect(Transform* thisTran, std::string_view childName);
// The child found by name or path ("a/b"), else `AddChild(childName)`.
Transform* FindOrAddChild(Transform* thisTran, std::string_view childName);
// The rect transform of the child found by name or path (given one when it has a plain
// transform), else `AddChildRect(childName)`.
RectTransform* FindOrAddChildRect(Transform* thisTran, std::string_view childName);

// Every descendant named exactly `childName`, depth-first.
std::vector<Transform*> FindChilds(const Transform* thisTran, std::string_view childName);
// For each name in order: the child found by that name or path, else by the lower-cased name;
// the first found, or none.
Transform* FindFuzzy(const Transform* thisTran, const std::vector<std::string>& childNames);
// The first child whose lower-cased name starts with `startName` as given, or none.
Transform* FindWithStartName(const Transform* thisTran, std::string_view startName);
// Every descendant whose lower-cased name starts with the lower-cased `startName`.
std::vector<Transform*> FindAllChildWithStartName(const Transform* thisTran,
                                                  std::string_view startName);
// Those of `FindAllChildWithStartName(startName)` whose names end with `endName` exactly
// (case-sensitive).
std::vector<Transform*> FindAllChildWith(const Transform* thisTran, std::string_view startName,
                                         std::string_view endName);

// The element at the smallest world distance from `thisTran`; the earlier one on a tie; none
// when there is no element.
Transform* GetClosestChild(const Transform* thisTran, const ObjectList<Transform>& childs);
// A uniformly random child; none when there is none.
Transform* GetRandomChild(const Transform* thisTran);
// A uniformly random element; none for an empty array.
Transform* GetRandomTran(const ObjectList<Transform>& tranArray);

}  // namespace MethodExtensionForTransform

namespace Transform2D {
// Turns `tran` about z so that its +x axis points at the target in the x-y plane (x and y
// rotation set to 0).
void LookAt(Transform* tran, const Transform* lookAtTarget);
}  // namespace Transform2D

}  // namespace game
