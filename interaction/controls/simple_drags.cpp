/*
 * Moves UI objects with the pointer and turns what they touch into triggers. UIDragFSM follows the
 * pointer through drag events or its follow mode, probes 2D physics at one point and activates the
 * TriggerActivation found there. CutOpen listens to a target of that type and swings its two
 * halves open once. UIDragAbility stands apart: a press relay starts its drag, and its own Update
 * moves the object and watches for the release.
 */
#include "interaction/controls/simple_drags.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Vector3;
using platform::Input::mousePosition;

REGISTER_COMPONENT(PointerEnter)
REGISTER_COMPONENT(UIDragFSM, METHOD(FollowMouseStart), METHOD(FollowMouseEnd),
                   METHOD_NOARG(TriggerCheck), METHOD_OVERLOAD(TriggerCheck, Vector3),
                   METHOD(SendEvent))
REGISTER_COMPONENT(UIDragAbility, METHOD(Touch), METHOD(SetEnable))
REGISTER_COMPONENT(CutOpen, METHOD(Play), METHOD(AnimPlay))

namespace {
// The world point under the primary pointer.
Vector3 PointerWorld() { return CoordinateConversion::Screen2World(mousePosition()); }
}  // namespace

// --------------------------------------------------------------------------------- PointerEnter

void PointerEnter::OnPointerEnter(platform::PointerEventData&) {
  platform::Log::Info("PointerEnter");
  trigger.Invoke();
}

// ------------------------------------------------------------------------------------ UIDragFSM

void UIDragFSM::Start() {
  if (TopLayerWhenDrag) {
    // The parent at Start counts as home: OnBeginDrag lifts the object out of it, and OnEndDrag
    // puts it back there.
    platform::Transform* parent = transform()->parent();
    parentTran = platform::RectOf(parent);
    parentCanvas = parent ? platform::Canvas::NearestOf(parent->gameObject()) : nullptr;
  }
  if (!mainGO) mainGO = gameObject();
  if (UseStartPos)
    if (const auto* rect = platform::RectOf(this)) defaultPos = rect->anchoredPosition3D();
}

void UIDragFSM::OnBeginDrag(platform::PointerEventData&) {
  if (!TopLayerWhenDrag) return;
  if (!parentCanvas) {
    platform::Log::Error("UIDragFSM on '" + gameObject()->name() +
                         "': no canvas above to lift it under; dragged where it is");
    return;
  }
  transform()->SetParent(parentCanvas->transform(), true);
}

void UIDragFSM::OnDrag(platform::PointerEventData&) {
  isDraging = true;
  FollowPointer();
  if (isTriggerWithDraging) TriggerCheck();
}

void UIDragFSM::OnEndDrag(platform::PointerEventData&) {
  isDraging = false;
  const Vector3 p = transform()->position();  // where it was let go, before any snap back
  if (TopLayerWhenDrag && parentTran && transform()->parent() != parentTran.get())
    transform()->SetParent(parentTran.get(), true);
  // The home parent must be back first, since an anchored position is measured against the current
  // parent.
  if (ResetPosWhenDragEnd)
    if (auto* rect = platform::RectOf(this)) rect->SetAnchoredPosition(defaultPos.xy());
  // Probes where the object was let go: dropped at (3, 2) with home at (0, 0), the check is at (3,
  // 2), though the object may already be home.
  if (isTriggerWithDragEnd) TriggerCheck(p);
}

void UIDragFSM::Update() {
  // OnDrag probes only when a drag event arrives; this one also probes in frames where the finger
  // rests.
  if (isTriggerWithHover && isDraging) TriggerCheck();
  if (!followMouse) return;
  // Follow mode ends by itself at the release, without a probe.
  if (!platform::Input::GetMouseButton(0)) {
    followMouse = false;
    return;
  }
  FollowPointer();
  TriggerCheck();
}

void UIDragFSM::FollowPointer() { transform()->SetPosition(PointerWorld()); }

void UIDragFSM::TriggerCheck() {
  TriggerCheck(Point ? Point->position() : transform()->position());
}

// A line from a point to itself hits the colliders covering that point. Those without a
// TriggerActivation are passed over, and the first target found ends the search, so overlapping
// targets give one activation per probe.
void UIDragFSM::TriggerCheck(Vector3 position) {
  for (const platform::RaycastHit2D& hit :
       platform::Physics2D::LinecastAll(position.xy(), position.xy(), castLayerMask)) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (auto* target = go ? go->GetComponent<TriggerActivation>() : nullptr) {
      target->Activation(position, mainGO.get());
      return;
    }
  }
}

void UIDragFSM::SendEvent(std::string) {}

// -------------------------------------------------------------------------------- UIDragAbility

void UIDragAbility::Start() {
  gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(this, &UIDragAbility::Touch);
  OwnCanvas();
  gameObject()->GetOrAddComponent<platform::GraphicRaycaster>();
}

platform::Canvas* UIDragAbility::OwnCanvas() {
  if (!canvas) canvas = gameObject()->GetOrAddComponent<platform::Canvas>();
  return canvas.get();
}

void UIDragAbility::Touch() {
  if (!isEnable) return;
  m_isDraging = true;
  platform::Canvas* c = OwnCanvas();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(2);
}

void UIDragAbility::Update() {
  if (!m_isDraging) return;
  if (platform::Input::GetMouseButtonUp(0)) {
    Drop();
    return;
  }
  transform()->SetPosition(PointerWorld());
  // Only x and y follow the pointer; a zero local z keeps the object in its parent's plane.
  Vector3 local = transform()->localPosition();
  local.z = 0;
  transform()->SetLocalPosition(local);
}

void UIDragAbility::SetEnable(bool value) {
  isEnable = value;
  // Update looks at m_isDraging alone, so without this drop a disabled object would go on
  // following until the release.
  if (!value && m_isDraging) Drop();
}

void UIDragAbility::Drop() {
  m_isDraging = false;
  OwnCanvas()->SetOverrideSorting(false);
}

// -------------------------------------------------------------------------------------- CutOpen

void CutOpen::Start() {
  triggerActivation = gameObject()->GetComponentInChildren<TriggerActivation>();
  if (triggerActivation) triggerActivation->OnTrigger.AddListener(this, &CutOpen::Cut);
}

void CutOpen::Cut(Vector3, GameObject*) {
  // Cut once: a target reached again before its box went (two activators in one frame, a
  // direct call) opens nothing more.
  if (cut_) return;
  cut_ = true;
  // A box left on could still be the first target a UIDragFSM probe finds and take it from another
  // one at the same point.
  if (triggerActivation)
    if (auto* box = triggerActivation->GetComponent<platform::BoxCollider2D>())
      box->SetEnabled(false);
  // Play is named by string, so renaming the method means changing this and its METHOD entry too.
  Invoke("Play", kOpenDelay);
}

void CutOpen::Play() {
  if (!left || !right) {
    platform::Log::Warning("CutOpen on '" + gameObject()->name() + "': a half is missing");
    return;
  }
  platform::Tweens::LocalRotate(left.get(), {0, 0, 90}, kTurnTime);
  // Both halves turn for the same time, so the end of the right one stands for both. The fades
  // work likewise, and the message goes out only after them.
  platform::Tweens::LocalRotate(right.get(), {0, 0, -90}, kTurnTime)
      .OnComplete(
          [this] {
            MyUGUI::Fade(left.get(), 0, kFadeTime);
            MyUGUI::Fade(right.get(), 0, kFadeTime)
                .OnComplete([this] { finishMessage.SendMessage(); }, this);
          },
          this);
}

}  // namespace game
