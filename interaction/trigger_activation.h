// Trigger targets found by a point cast: a `TriggerActivation` on an object with a 2D shape is a
// place that dragged or carried things activate when they reach it; `MyTriggerCheck` is the
// settings object with which such things look for targets under their check point.
//
//   // a target: its shape is what the casts find; scene content listens to OnTrigger
//   auto* target = bin->AddComponent<TriggerActivation>();
//   target->OnTrigger.AddListener(this, &Bin::Swallow);       // (where, who reached it)
//
//   // an owner that carries something (a field, copied with the owner)
//   MyTriggerCheck check;
//   check.InitWithGO(gameObject());                          // in Start
//   check.InTriggerEvent.AddListener(this, &Carry::Reached);  // every check over a target
//   check.Check();                                           // every frame while carrying
//
// `MyTriggerCheck` never activates a target itself: its owner decides in its `InTriggerEvent`
// listener whether to call `TriggerActivation::Activation`.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace game {

// The place a target was reached (world units) and the object that reached it.
using TriggerEvent = Vector3GOEvent;

// A target of trigger checks; the object also carries a 2D shape (normally a box) that the
// casts hit. Its set-up and frame steps are empty: others activate it.
class TriggerActivation : public platform::Behaviour {
  COMPONENT(TriggerActivation, platform::Behaviour)
 public:
  // The first activation switches this component off and destroys its 2D shape, so casts no
  // longer find it. A direct `Activation` afterwards still raises `OnTrigger`.
  bool oneTime = false;
  TriggerEvent OnTrigger;

  // `Activation((0, 0, 0), go)`.
  void Activation(platform::GameObject* go);
  // Logs "Activation 1 time" (every time), then raises `OnTrigger(pos, go)`; `go` is the
  // activator (the dragged button, the tool).
  void Activation(platform::Vector3 pos, platform::GameObject* go);
  // Authoring: without a 2D box, adds one the pixel size of the texture behind the object's
  // image sprite, else 100 x 100.
  void EditorInit();
};

// The point test of dragged and carried things (a plain object held as a field; copying it
// copies every setting and the scene-set listeners of its events).
class MyTriggerCheck {
 public:
  // The last check that ran found a target. Starts true, so the first check over nothing
  // raises `OutTriggerEvent` once.
  bool isInTrigger = true;
  // The accepted targets; empty: any object carrying a `TriggerActivation`. None entries
  // match nothing (steps clear used entries to none).
  std::vector<platform::Ref<platform::GameObject>> targetTriggers;
  // Layers cast on while `targetTriggers` is empty; 0: every layer.
  int castLayerMask = 0;
  // The tested point; `InitWithGO` defaults it to the owner's object.
  platform::Ref<platform::Transform> checkPoint;
  // Raised by every check over a target, with the check point's position and the target.
  TriggerEvent InTriggerEvent;
  // Raised once when a check finds nothing after having found something.
  platform::Event<> OutTriggerEvent;
  // The check point's world position at the last check that ran.
  platform::Vector3 lastPos;
  // A check runs only after the point moved farther than this (world units) since the last.
  float DetectionErrorValue = 0.2f;

  // Called by the owner at its set-up: `checkPoint` defaults to `parent`'s transform; every
  // live entry gets a `TriggerActivation` and a trigger box, each when missing. A new box is
  // sized to the entry's rect when the entry has an image, else 100 x 100.
  void InitWithGO(platform::GameObject* parent);
  // The per-frame test: nothing until the point moved far enough; then a point cast, the first
  // accepted hit in cast order raising `InTriggerEvent`, no hit raising `OutTriggerEvent` when
  // the last check was in. Nothing without a check point.
  void Check();
  // In: `isInTrigger` true, `InTriggerEvent(position, collisionGO)` raised.
  void InTriggerActionInvoke(platform::Vector3 position, platform::GameObject* collisionGO);
  // When in: out, `OutTriggerEvent` raised.
  void OutTriggerActionInvoke();

 private:
  bool Accepts(const platform::GameObject* hit) const;
};

}  // namespace game
