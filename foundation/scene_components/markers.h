// Helpers on a hierarchy's placement: target markers, and flattening a tree's depth.
//
//   Transform* slot = TargetPos::CreateNewTran("slot", truck);   // a marker at the truck
//   go->AddComponent<PositionZ20>()->Run();                      // every local z of the tree 0
#pragma once

#include <string>

#include "platform/core/component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

// A marker of a target position, found by code through its transform.
//
// With `Auto2Root`, at creation the marker becomes a direct child of the topmost object of its
// hierarchy, keeping its world placement, so moving the part it was placed under no longer moves
// it (a marker without a parent stays where it is). `radius` and `alwaysDisplay` describe how an
// editor would draw it (a sphere, always or only while selected); nothing is drawn at run time.
class TargetPos : public platform::Behaviour {
  COMPONENT(TargetPos, platform::Behaviour)
 public:
  bool Auto2Root = false;
  float radius = 0.2f;
  bool alwaysDisplay = false;

  // A new root object "targetPos" carrying a marker.
  static platform::GameObject* CreateTargetPosGO();
  // A new object `name` under `parent` (none: a root) at local position 0, carrying a marker.
  static platform::Transform* CreateNewTran(const std::string& name, platform::Transform* parent);

 protected:
  void Awake() override;
};

// Puts a tree into one depth plane.
class PositionZ20 : public platform::Behaviour {
  COMPONENT(PositionZ20, platform::Behaviour)
 public:
  // `Change` on this object's transform.
  void Run();
  // Local z of `tran` and of every descendant (depth-first) set to 0; x and y kept. None is
  // ignored.
  static void Change(platform::Transform* tran);
};

}  // namespace game
