/*
 * Converts between local and world placement and edits the tree of transforms. World reads climb
 * the parent chain; world writes are turned into the parent's space and handed to the local
 * setters, which check, store and bump the version. Each link is held twice, as parent_ in the
 * child and an entry in children_, and both sides must change together. Moving an ancestor does
 * not bump its descendants' versions, so a cached world value cannot rely on version() alone.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Transform)

namespace {
// Division that reads a flattened axis as 0 instead of infinity.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
// Per axis: (6, 4, 5) over (2, 0, 5) gives (3, 0, 1).
Vector3 SafeDiv(Vector3 a, Vector3 b) {
  return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localEuler_(other.localEuler_),
      localScale_(other.localScale_),
      isRect_(other.isRect_) {}

Transform::~Transform() = default;

// Setters return through here before they write, so the old value and version stand. A stored NaN
// would spread to the world values of the whole subtree.
void Transform::RefuseNonFinite(const char* what) {
  Log::Warning(std::string("Transform: refused a non-finite ") + what);
}

void Transform::SetLocalRotation(Quaternion q) {
  if (!q.IsFinite()) return RefuseNonFinite("rotation");
  localRotation_ = q.Normalized();
  localEuler_ = localRotation_.EulerAngles();
  Touch();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  if (!e.IsFinite()) return RefuseNonFinite("rotation");
  // 370 reads back as 10. The angles come from the input, not from the quaternion, which could
  // yield a different triple for the same rotation.
  localEuler_ = {mathf::Repeat360(e.x), mathf::Repeat360(e.y), mathf::Repeat360(e.z)};
  localRotation_ = Quaternion::Euler(e);
  Touch();
}

void Transform::SetLocalScale(Vector3 s) {
  if (!s.IsFinite()) return RefuseNonFinite("scale");
  localScale_ = s;
  Touch();
}

Vector3 Transform::position() const { return ParentToWorld(localPosition_); }

void Transform::SetPosition(Vector3 p) {
  if (!p.IsFinite()) return RefuseNonFinite("position");
  SetLocalPosition(WorldToParent(p));
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Ancestors multiply from the left, nearest first: grandparent * parent * local.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  if (!q.IsFinite()) return RefuseNonFinite("rotation");
  // World is parent * local, so the parent's inverse on the left leaves the local part.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move, then on up through the parent. Unrotated at position 10 with
  // scale 2, local 3 becomes 16 in the parent's space.
  return ParentToWorld(localPosition_ + localRotation_ * Vector3::Scale(localScale_, local));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order, outermost parent first: 16 - 10 = 6, and 6 / 2 = 3.
  Vector3 p = WorldToParent(world) - localPosition_;
  return SafeDiv(localRotation_.Inverse() * p, localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
  // Subtracting the image of the origin cancels the translation but keeps the scale, which
  // TransformDirection leaves out.
  return TransformPoint(local) - TransformPoint(Vector3::zero());
}

void Transform::Translate(Vector3 delta, Space space) {
  // A Self delta is rotated but not scaled: its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion r = Quaternion::Euler(euler);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the pivot: 180 degrees about y takes (2, 0, 0) around the origin to (-2,
  // 0, 0). The same turn is then applied to the orientation.
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (dir.SqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// ------------------------------------------------------------------------------- hierarchy

void Transform::AttachChild(Transform* child, int index) {
  // The child must already have left its former parent or the root list; nothing is unlinked here.
  index = std::clamp(index, 0, childCount());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  ++hierarchyChanges_;
}

void Transform::DetachChild(Transform* child) {
  // From the back: the child that leaves is most often the last one (a list emptied from its
  // end, an object just parented here and moved on).
  auto it = std::find(children_.rbegin(), children_.rend(), child);
  // base() of a reverse iterator lies one past its element, hence the step before converting.
  if (it != children_.rend()) children_.erase(std::next(it).base());
  child->parent_ = nullptr;
  ++hierarchyChanges_;
}

void Transform::DetachFreedChildren() {
  // The predicate also clears the back link, so both sides are cut in the same pass; the order of
  // the remaining children is kept.
  std::erase_if(children_, [](Transform* child) {
    if (!child->gameObject()->freeQueued_) return false;
    child->parent_ = nullptr;
    return true;
  });
  ++hierarchyChanges_;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  GameObject* go = gameObject();
  if (!go || !alive() || parent == parent_) return;
  // IsChildOf counts the transform itself, so this also refuses making it its own parent. A cycle
  // would make the walks up the chain endless.
  if (parent && (!parent->alive() || parent->IsChildOf(this))) {
    Log::Warning("SetParent refused for '" + go->name() + "': the parent is destroyed or below it");
    return;
  }
  World& w = World::Current();
  // Read before unlinking, since these depend on the old parent chain.
  Vector3 pos = position(), scale = lossyScale();
  Quaternion rot = rotation();
  Scene* scene = go->scene();
  if (parent_)
    parent_->DetachChild(this);
  else
    w.Unroot(go);
  if (parent) {
    parent->AttachChild(this, parent->childCount());
  } else {
    go->scene_ = scene;
    w.AddRoot(go);
  }
  if (keepWorld) {
    // The setters convert through parent_, so this must follow the relinking. Under a parent of
    // scale 2, a world scale of 3 becomes a local 1.5.
    SetRotation(rot);
    SetPosition(pos);
    SetLocalScale(parent ? SafeDiv(scale, parent->lossyScale()) : scale);
  }
  Touch();
  OnParentChanged();
  w.RefreshActivity(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " +
               std::to_string(childCount()) + " under '" + objectName() + "'");
    return nullptr;
  }
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = World::Current().roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  Transform* p = parent_;
  p->DetachChild(this);
  // The index counts without this child: moving A to 1 in A B C gives B A C.
  p->AttachChild(this, index);
  Touch();
  OnParentChanged();
}

// With 3 children this passes 3, which AttachChild clamps to 2 because the child has been taken
// out by then.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first living match is taken with no way back: for "a/b" with two children named a, only
    // the first is searched for b.
    for (Transform* c : t->children_)
      if (c->alive() && c->objectName() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and counts as missing.
  return t == this ? nullptr : const_cast<Transform*>(t);
}

}  // namespace platform
