/*
 * Switches, searches, creates and rearranges transforms for game code, keeping no state between
 * calls. Functions that work on a parent mostly start from Children, which copies the live direct
 * children into a vector, and the deep searches build on it through Collect. The SetActiveTran
 * forms decide per element whether it should be on and leave the change to one helper, while the
 * GetActiveTran forms all rest on IsActiveTran. That test also looks at canvas group alpha, so an
 * element just switched on can still count as not shown.
 */
#include "foundation/utilities/transform_tools.h"

#include <algorithm>
#include <limits>

#include "foundation/utilities/culture_text.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"

namespace game {

using platform::Vector3;

namespace {
// Live children, in order.
std::vector<Transform*> Children(const Transform* t) {
  // The result is a copy, so a caller may destroy or move children while looping over it without
  // disturbing the loop. A null or destroyed parent gives an empty list, which is why many callers
  // need no check of their own.
  std::vector<Transform*> out;
  if (!Live(t)) return out;
  out.reserve(t->children().size());
  for (Transform* c : t->children())
    if (Live(c)) out.push_back(c);
  return out;
}

// Every live descendant accepted by `keep`, depth-first, parent before children.
template <class Keep>
void Collect(const Transform* t, const Keep& keep, std::vector<Transform*>& out) {
  // The starting transform itself is never tested. A rejected child is still searched below, so a
  // match can sit under a parent that does not match. With children Lid (holding Hinge) and Base,
  // the visiting order is Lid, Hinge, Base.
  for (Transform* c : Children(t)) {
    if (keep(c)) out.push_back(c);
    Collect(c, keep, out);
  }
}

void SetActive(Transform* t, bool value) {
  // Expects a live transform, so callers skip null elements first. Comparing with the object's own
  // flag, not the state inherited from its parents, avoids a redundant SetActive call.
  GameObject* go = t->gameObject();
  if (go->activeSelf() != value) go->SetActive(value);
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}
}  // namespace

// ---------------------------------------------------------------------------------- TransformTools

Transform* TransformTools::SetActiveTran(const ObjectList<Transform>& tranArray,
                                         std::string_view activeName) {
  Transform* last = nullptr;
  // The loop runs on after a match because the remaining elements still have to be switched off or
  // on. When several share the name, all of them are shown and the last is returned.
  for (Transform* t : tranArray) {
    if (!t) continue;
    bool match = t->objectName() == activeName;
    SetActive(t, match);
    if (match) last = t;
  }
  return last;
}

void TransformTools::SetActiveTran(const ObjectList<Transform>& tranArray,
                                   const std::vector<std::string>& activeNameArray) {
  for (Transform* t : tranArray)
    if (t) SetActive(t, Listed(activeNameArray, t->objectName()));
}

void TransformTools::SetActiveTran(const ObjectList<Transform>& tranArray,
                                   const ObjectList<Transform>& activeArray) {
  // Matching goes by name and not by identity: an element that is absent from activeArray is still
  // shown when it shares a name with one that is there. An empty activeArray switches everything
  // off.
  std::vector<std::string> names;
  for (Transform* a : activeArray)
    if (a) names.push_back(a->objectName());
  SetActiveTran(tranArray, names);
}

Transform* TransformTools::SetActiveTran(const ObjectList<Transform>& tranArray, int index) {
  Transform* chosen = nullptr;
  for (std::size_t i = 0; i < tranArray.size(); ++i) {
    Transform* t = tranArray[i];
    // The sign is tested before the cast, since -1 converted to an unsigned size would become a
    // huge number. Null elements still take up a position, so index counts them too.
    bool match = index >= 0 && i == static_cast<std::size_t>(index);
    if (match) chosen = t;
    if (t) SetActive(t, match);
  }
  return chosen;
}

bool TransformTools::IsActiveTran(const Transform* item) {
  if (!Live(item) || !item->gameObject()->activeSelf()) return false;
  // Objects faded out through a canvas group count as hidden although their flag is on. The limit
  // is strict: alpha 0.5 is shown, 0.2 is not. Only a group on the item itself is looked at, not
  // one on a parent.
  const auto* group = item->GetComponent<platform::CanvasGroup>();
  return !group || group->alpha() > 0.3f;
}

Transform* TransformTools::GetActiveTran(const ObjectList<Transform>& tranArray) {
  int i = GetActiveTranIndex(tranArray);
  // A non-negative index always refers to a usable element, because IsActiveTran rejects null
  // ones.
  return i < 0 ? nullptr : tranArray[i];
}

Transform* TransformTools::GetActiveTran(const Transform* parentTran) {
  return GetActiveTran(Children(parentTran));
}

int TransformTools::GetActiveTranIndex(const ObjectList<Transform>& tranArray) {
  for (std::size_t i = 0; i < tranArray.size(); ++i)
    if (IsActiveTran(tranArray[i])) return static_cast<int>(i);
  return -1;
}

int TransformTools::GetActiveTranIndex(const Transform* tran) {
  // The index counts live children only, so it can be lower than the position in children() while
  // a destroyed child is still waiting there.
  return GetActiveTranIndex(Children(tran));
}

Transform* TransformTools::GetTran(const ObjectList<Transform>& tranArray,
                                   std::string_view tranName) {
  for (Transform* t : tranArray)
    if (t && t->objectName() == tranName) return t;
  return nullptr;
}

std::vector<Transform*> TransformTools::GetTrans(const ObjectList<Transform>& tranArray,
                                                 const std::vector<std::string>& tranNameArray) {
  std::vector<Transform*> out;
  // Walking tranArray and not the name list keeps array order and returns every element that
  // shares a listed name. Names without a match leave no gap, so results do not line up with
  // tranNameArray.
  for (Transform* t : tranArray)
    if (t && Listed(tranNameArray, t->objectName())) out.push_back(t);
  return out;
}

std::vector<Transform*> TransformTools::GameObject2Tran(const ObjectList<GameObject>& goArray) {
  std::vector<Transform*> out;
  for (GameObject* go : goArray)
    if (go) out.push_back(go->transform());
  return out;
}

std::vector<Transform*> TransformTools::GameObject2Tran(const ObjectList<Component>& goArray) {
  std::vector<Transform*> out;
  for (Component* c : goArray)
    if (c) out.push_back(c->transform());
  return out;
}

std::vector<GameObject*> TransformTools::Tran2GameObject(const ObjectList<Transform>& tranArray) {
  std::vector<GameObject*> out;
  for (Transform* t : tranArray)
    if (t) out.push_back(t->gameObject());
  return out;
}

void TransformTools::SetParent(Transform* childTran, Transform* parentTran) {
  if (!Live(childTran)) return;
  // A destroyed parent is turned into null before the comparison, so the child becomes a root
  // instead of being attached to a dying object. Skipping an unchanged parent also keeps the
  // child's place among its siblings.
  parentTran = Live(parentTran);
  if (childTran->parent() != parentTran) childTran->SetParent(parentTran, true);
}

void TransformTools::RandomOrder(const ObjectList<Component>& tranArray) {
  // Null elements are dropped first, so each random pick is usable. With no elements left the loop
  // body never runs and no empty range is passed to Random.
  std::vector<Transform*> live = GameObject2Tran(tranArray);
  int n = static_cast<int>(live.size());
  for (Transform* t : live) {
    Transform* other = live[platform::Random::Range(0, n)];
    // Only world positions are exchanged; parents, sibling order and rotation stay as they were.
    // An element may be swapped again when a later one picks it.
    Vector3 p = t->position();
    t->SetPosition(other->position());
    other->SetPosition(p);
  }
}

// ---------------------------------------------------------------------------------- extensions

std::vector<Transform*> MethodExtensionForTransform::GetAllChild(const Transform* thisTran) {
  return Children(thisTran);
}

std::vector<RectTransform*> MethodExtensionForTransform::GetAllChild(
    const RectTransform* thisTran) {
  std::vector<RectTransform*> out;
  // Null entries are kept, so position i here matches position i in the plain GetAllChild list.
  for (Transform* c : Children(thisTran)) out.push_back(platform::RectOf(c));
  return out;
}

std::vector<GameObject*> MethodExtensionForTransform::GetAllChildGO(const Transform* thisTran) {
  std::vector<GameObject*> out;
  for (Transform* c : Children(thisTran)) out.push_back(c->gameObject());
  return out;
}

void MethodExtensionForTransform::DestoryAllChild(Transform* thisTran) {
  // Destroying at once changes the parent's own child list, so the loop works on a copy. Each
  // entry is checked again just before use, because destroying one child may already have taken
  // another with it.
  std::vector<Transform*> children = Children(thisTran);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Live(*it)) platform::DestroyImmediate((*it)->gameObject());
}

Transform* MethodExtensionForTransform::GetRoot(Transform* thisTran) {
  return Live(thisTran) ? thisTran->root() : nullptr;
}

Transform* MethodExtensionForTransform::AddChild(Transform* thisTran, std::string_view childName) {
  if (!Live(thisTran)) return nullptr;
  Transform* t = GameObject::Create(std::string(childName), thisTran)->transform();
  // Set after parenting, so the values are relative to thisTran and the new child starts at its
  // parent's origin.
  t->SetLocalScale(Vector3::one());
  t->SetLocalPosition(Vector3::zero());
  return t;
}

RectTransform* MethodExtensionForTransform::AddChildRect(Transform* thisTran,
                                                         std::string_view childName) {
  if (!Live(thisTran)) return nullptr;
  GameObject* go =
      GameObject::Create(std::string(childName), thisTran, &RectTransform::StaticType());
  auto* rect = platform::RectOf(go);
  rect->SetLocalScale(Vector3::one());
  rect->SetLocalPosition(Vector3::zero());
  return rect;
}

RectTransform* MethodExtensionForTransform::FindOrAddChildRect(Transform* thisTran,
                                                               std::string_view childName) {
  if (!Live(thisTran)) return nullptr;
  if (Transform* found = thisTran->Find(childName))
    return platform::EnsureRect(found->gameObject());
  return AddChildRect(thisTran, childName);
}

Transform* MethodExtensionForTransform::FindOrAddChild(Transform* thisTran,
                                                       std::string_view childName) {
  if (!Live(thisTran)) return nullptr;
  Transform* found = thisTran->Find(childName);
  return found ? found : AddChild(thisTran, childName);
}

std::vector<Transform*> MethodExtensionForTransform::FindChilds(const Transform* thisTran,
                                                                std::string_view childName) {
  std::vector<Transform*> out;
  Collect(
      thisTran, [&](const Transform* t) { return t->objectName() == childName; }, out);
  return out;
}

Transform* MethodExtensionForTransform::FindFuzzy(const Transform* thisTran,
                                                  const std::vector<std::string>& childNames) {
  if (!Live(thisTran)) return nullptr;
  for (const std::string& name : childNames) {
    // Both spellings of one name are tried before the next name, so the order of childNames is the
    // order of preference. For {"Lid", "Cover"}, a child "lid" wins over a child "Cover".
    if (Transform* t = thisTran->Find(name)) return t;
    if (Transform* t = thisTran->Find(ToLower(name))) return t;
  }
  return nullptr;
}

Transform* MethodExtensionForTransform::FindWithStartName(const Transform* thisTran,
                                                          std::string_view startName) {
  for (Transform* c : Children(thisTran))
    if (ToLower(c->objectName()).starts_with(startName)) return c;
  return nullptr;
}

std::vector<Transform*> MethodExtensionForTransform::FindAllChildWithStartName(
    const Transform* thisTran, std::string_view startName) {
  // Lowered once here rather than for each descendant, which makes this search ignore case on both
  // sides.
  std::string start = ToLower(startName);
  std::vector<Transform*> out;
  Collect(
      thisTran, [&](const Transform* t) { return ToLower(t->objectName()).starts_with(start); },
      out);
  return out;
}

std::vector<Transform*> MethodExtensionForTransform::FindAllChildWith(const Transform* thisTran,
                                                                      std::string_view startName,
                                                                      std::string_view endName) {
  std::vector<Transform*> out = FindAllChildWithStartName(thisTran, startName);
  // The start is compared without case but the end with it: for "LID" and "_Btn", "lid_Btn" stays
  // and "lid_btn" is removed. An empty endName keeps everything.
  std::erase_if(out, [&](const Transform* t) { return !t->objectName().ends_with(endName); });
  return out;
}

Transform* MethodExtensionForTransform::GetClosestChild(const Transform* thisTran,
                                                        const ObjectList<Transform>& childs) {
  if (!Live(thisTran)) return nullptr;
  Vector3 from = thisTran->position();
  Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Transform* t : childs) {
    if (!t) continue;
    float d = Vector3::Distance(from, t->position());
    // The null test lets the first usable element in whatever its distance, even an infinite one.
    if (!best || d < bestDistance) {  // a later element wins only when strictly nearer
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

Transform* MethodExtensionForTransform::GetRandomChild(const Transform* thisTran) {
  std::vector<Transform*> children = Children(thisTran);
  if (children.empty()) return nullptr;
  // The upper bound of the integer Range is exclusive, so size() itself is never drawn. The empty
  // case has to return earlier.
  return children[platform::Random::Range(0, static_cast<int>(children.size()))];
}

Transform* MethodExtensionForTransform::GetRandomTran(const ObjectList<Transform>& tranArray) {
  if (tranArray.empty()) return nullptr;
  // Null elements are not filtered out, so the draw can land on one and return null even from a
  // non-empty array.
  return tranArray[platform::Random::Range(0, static_cast<int>(tranArray.size()))];
}

// ---------------------------------------------------------------------------------- Transform2D

void Transform2D::LookAt(Transform* tran, const Transform* lookAtTarget) {
  if (!Live(tran) || !Live(lookAtTarget)) return;
  Vector3 from = tran->position(), to = lookAtTarget->position();
  // Dropping z keeps a difference in depth from affecting the angle.
  Vector3 direction{to.x - from.x, to.y - from.y, 0};
  float angle = Vector3::Angle(direction, Vector3::right());
  // Angle is unsigned, from 0 to 180, so a target below has to be mirrored into the lower half
  // turn. From (0, 0), a target at (0, 1) gives 90, and one at (0, -1) also measures 90 but
  // becomes 360 - 90 = 270.
  tran->SetEulerAngles({0, 0, from.y > to.y ? 360 - angle : angle});
}

}  // namespace game
