/*
 * Raises a target's event when it is activated, and finds targets for things that are dragged or
 * carried. The owner's set-up gives its listed objects a target component and a box, because the
 * cast in `Check` finds only objects with a 2D collider. From then on `Check` compares the point
 * with the last tested position, casts there and hands the result to the in or out method, which
 * keeps `isInTrigger` and raises the event. Activation is a separate path that the checks do not
 * call.
 */
#include "interaction/trigger_activation.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace game {

using platform::BoxCollider2D;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(TriggerActivation, METHOD_OVERLOAD(Activation, GameObject*), METHOD(EditorInit))

namespace {
constexpr Vector2 kDefaultBox{100, 100};
}  // namespace

// ---------------------------------------------------------------------------- TriggerActivation

void TriggerActivation::Activation(GameObject* go) { Activation(Vector3(), go); }

void TriggerActivation::Activation(Vector3 pos, GameObject* go) {
  // Both steps come before the event, so a listener that casts again already finds this target
  // used up.
  if (oneTime) {
    SetEnabled(false);
    // Gone from every cast at once, also from one later in this frame.
    if (auto* shape = GetComponent<platform::Collider2D>()) platform::Destroy(shape);
  }
  platform::Log::Info("Activation 1 time");
  OnTrigger.Invoke(pos, go);
}

void TriggerActivation::EditorInit() {
  // An existing 2D box keeps its size, so running this a second time changes nothing.
  if (GetComponent<BoxCollider2D>()) return;
  Vector2 size = kDefaultBox;
  const auto* image = GetComponent<platform::Image>();
  const platform::Texture2D* texture =
      image && image->sprite() ? image->sprite()->texture() : nullptr;
  if (texture) size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
}

// ------------------------------------------------------------------------------- MyTriggerCheck

void MyTriggerCheck::InitWithGO(GameObject* parent) {
  if (!checkPoint && parent) checkPoint = parent->transform();
  for (const platform::Ref<GameObject>& entry : targetTriggers) {
    GameObject* go = entry.get();
    if (!go) continue;
    go->GetOrAddComponent<TriggerActivation>();
    // A box that is already there keeps its size and trigger setting; only a new one is filled in
    // below.
    if (go->GetComponent<BoxCollider2D>()) continue;
    // Sized here rather than by the engine's rect sizing: only an image's rect counts.
    const platform::RectTransform* rect = platform::RectOf(go);
    const Vector2 size =
        rect && go->GetComponent<platform::Image>() ? rect->rect().size() : kDefaultBox;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->isTrigger = true;
  }
}

bool MyTriggerCheck::Accepts(const GameObject* hit) const {
  // A list holding only none entries is not empty, so clearing used entries does not widen the
  // search to any target.
  if (targetTriggers.empty()) return hit->GetComponent<TriggerActivation>() != nullptr;
  return std::any_of(targetTriggers.begin(), targetTriggers.end(),
                     [hit](const platform::Ref<GameObject>& entry) { return entry.get() == hit; });
}

void MyTriggerCheck::Check() {
  if (!checkPoint) return;
  const Vector3 p = checkPoint->position();
  // `lastPos` changes only when a test runs, so slow moves add up: with 0.2, a point tested at x
  // 1.0 is skipped at 1.15 and tested at 1.25.
  if (Vector3::Distance(lastPos, p) <= DetectionErrorValue) return;
  lastPos = p;
  // Listed targets are found on any layer; the mask only narrows the "any target" search.
  const int mask = targetTriggers.empty() ? castLayerMask : platform::kAllLayers;
  // Both ends are the same point, which turns the line cast into a point test.
  for (const platform::RaycastHit2D& hit : platform::Physics2D::LinecastAll(p.xy(), p.xy(), mask)) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (go && Accepts(go)) {
      InTriggerActionInvoke(p, go);
      return;
    }
  }
  OutTriggerActionInvoke();
}

void MyTriggerCheck::InTriggerActionInvoke(Vector3 position, GameObject* collisionGO) {
  isInTrigger = true;
  InTriggerEvent.Invoke(position, collisionGO);
}

void MyTriggerCheck::OutTriggerActionInvoke() {
  if (!isInTrigger) return;
  // Cleared before the event, so a listener that calls this method again does not raise it twice.
  isInTrigger = false;
  OutTriggerEvent.Invoke();
}

}  // namespace game
