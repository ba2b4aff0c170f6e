/*
 * Places marker objects in a hierarchy and flattens the local depth of a tree. Markers come from
 * two factory calls or from scene content, and lift themselves to the top of their hierarchy only
 * when `Auto2Root` is set.
 */
#include "foundation/scene_components/markers.h"

#include "foundation/utilities/object_list.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

REGISTER_COMPONENT(TargetPos)
REGISTER_COMPONENT(PositionZ20, METHOD(Run))

void TargetPos::Awake() {
  if (!Auto2Root) return;
  platform::Transform* self = transform();
  platform::Transform* top = self->root();
  // Skips a marker that is itself the top, and one already directly under it.
  if (top != self && self->parent() != top) self->SetParent(top, true);
}

platform::GameObject* TargetPos::CreateTargetPosGO() {
  platform::GameObject* go = platform::GameObject::Create("targetPos");
  go->AddComponent<TargetPos>();
  return go;
}

platform::Transform* TargetPos::CreateNewTran(const std::string& name,
                                              platform::Transform* parent) {
  platform::GameObject* go = platform::GameObject::Create(name, Live(parent));
  go->transform()->SetLocalPosition({0, 0, 0});
  // `Auto2Root` is false by default, so the new marker stays under `parent`.
  go->AddComponent<TargetPos>();
  return go->transform();
}

void PositionZ20::Run() { Change(transform()); }

void PositionZ20::Change(platform::Transform* tran) {
  // Runs again for each child, as the recursion enters here.
  tran = Live(tran);
  if (!tran) return;
  platform::Vector3 p = tran->localPosition();
  p.z = 0;
  tran->SetLocalPosition(p);
  for (platform::Transform* child : tran->children()) Change(child);
}

}  // namespace game
