/*
 * Gives the arm a fresh working copy of a piece and hands that copy back when the operation ends.
 * PickUp empties the holder, puts the copy under it and sets the flags that mark a piece as held;
 * PickDown hides the arm, clears those flags and returns what WorkingCopy finds. Without `content`
 * the arm's own transform is the holder.
 */
#include "interaction/operating_arm.h"

#include "foundation/object_tools.h"
#include "interaction/primary_pointer.h"
#include "interaction/puzzle.h"
#include "platform/core/world.h"
#include "presentation/view_item_display.h"

namespace game {

REGISTER_COMPONENT(OperatingArmCtrl, METHOD(ViewHide))

namespace {
ViewItemDisplay* DisplayOf(platform::GameObject* go) {
  return MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(go);
}
}  // namespace

void OperatingArmCtrl::PickUp(platform::GameObject* item) {
  if (!item) return;
  platform::Transform* holder = content ? content.get() : transform();
  holder->gameObject()->SetActive(true);
  // Backwards, because each destroyed child leaves the list at once: with three children the loop
  // takes 2, 1, 0 and no index shifts under it.
  for (int i = holder->childCount() - 1; i >= 0; --i)
    platform::DestroyImmediate(holder->GetChild(i)->gameObject());
  DisplayOf(gameObject())->Show();

  // Before the copy is placed, since `content` lies under `hand` and a later move would carry the
  // copy along.
  if (hand) hand->SetPosition(item->transform()->position());
  platform::GameObject* copy = platform::Instantiate(*item, holder);
  copy->transform()->SetPosition(item->transform()->position());
  copy->transform()->SetLocalScale(item->transform()->localScale());
  if (PuzzleItem* piece = copy->GetComponent<PuzzleItem>()) {
    piece->isActive = true;
    piece->collisionGOs.clear();  // the copy's own contacts arrive at the next contacts step
    dragItem = piece;
  }
  lastMousePos = PrimaryPointer::World();
  isActive = true;
  isDraging = true;
}

platform::GameObject* OperatingArmCtrl::PickDown() {
  ViewHide();
  platform::Transform* holder = content ? content.get() : transform();
  holder->gameObject()->SetActive(true);
  isActive = false;
  isDraging = false;
  return WorkingCopy();
}

platform::GameObject* OperatingArmCtrl::WorkingCopy() const {
  const platform::Transform* holder = content ? content.get() : transform();
  for (int i = 0; i < holder->childCount(); ++i) {
    platform::GameObject* child = holder->GetChild(i)->gameObject();
    if (child->alive()) return child;
  }
  return nullptr;
}

void OperatingArmCtrl::ViewHide() { DisplayOf(gameObject())->Hide(); }

}  // namespace game
