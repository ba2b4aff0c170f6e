// Placement of an object and its place in the hierarchy.
//
// Every game object has exactly one transform, its first component. Local values are stored;
// world values are composed through the parent chain on demand. Scale 0 on any axis is legal:
// nothing here inverts a matrix, so a flattened object still converts points (that axis reads 0).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

enum class Space { Self, World };

class Transform : public Component {
  COMPONENT(Transform, Component)
 public:
  Transform() = default;
  // A copy has the same local placement and no place in a hierarchy.
  Transform(const Transform& other);
  ~Transform() override;

  // --- local placement
  Vector3 localPosition() const { return localPosition_; }
  // Inline: the most frequent write of all (tweens, layout, dragging).
  void SetLocalPosition(Vector3 p) {
    if (!p.IsFinite()) [[unlikely]]
      return RefuseNonFinite("position");
    localPosition_ = p;
    ++positionWrites_;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  // Read back in [0, 360) per axis; exactly what was written, once normalised.
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // --- world placement
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // The product of the scales up the chain (exact without rotations between them).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  // Local point -> world point, and back. Back conversion of a flattened axis gives 0.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  Vector3 TransformVector(Vector3 local) const;

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 euler, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  // --- hierarchy
  Transform* parent() const { return parent_; }
  // Becomes the last child of `parent` (none: a root). keepWorld keeps the world placement,
  // else the local values are kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The i-th child, or nullptr (with a log line) when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;  // self counts
  // A child by name, or by relative path "a/b"; active or not. Nullptr when missing.
  Transform* Find(std::string_view path) const;
  // Bumped by every change of this transform's placement or parent; cheap change detection.
  unsigned version() const { return version_; }
  // Bumped whenever any transform's parent changes (in any world): lets caches of values that
  // depend on the parent chain see that it may have moved.
  static std::uint64_t hierarchyChanges() { return hierarchyChanges_; }
  // Bumped by every write of any transform's local position (in any world).
  static std::uint64_t positionWrites() { return positionWrites_; }
  // True for the UI's rect transforms, so the UI tells them apart without a dynamic cast.
  bool isRect() const { return isRect_; }

 protected:
  // For the rect transform's constructors.
  void MarkRect() { isRect_ = true; }
  // Called after the parent changed (or the transform was moved in the child list).
  virtual void OnParentChanged() {}
  void Touch() { ++version_; }

 private:
  friend class GameObject;
  friend class World;
  static void RefuseNonFinite(const char* what);
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);
  // Every child whose object is to be freed leaves the list, in one pass over it.
  void DetachFreedChildren();
  // World <- local for points of this transform's space, and the inverse.
  Vector3 ParentToWorld(Vector3 p) const { return parent_ ? parent_->TransformPoint(p) : p; }
  Vector3 WorldToParent(Vector3 p) const { return parent_ ? parent_->InverseTransformPoint(p) : p; }

  // What a position write reads and writes, side by side.
  Transform* parent_ = nullptr;
  Vector3 localPosition_;
  unsigned version_ = 0;
  Quaternion localRotation_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
  bool isRect_ = false;
  static inline std::uint64_t hierarchyChanges_ = 0;
  static inline std::uint64_t positionWrites_ = 0;
};

}  // namespace platform
