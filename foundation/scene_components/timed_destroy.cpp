/*
 * Schedules an object's removal once, in Start, either through a call whose name must match the
 * registered method or through Destroy's own delay.
 */
#include "foundation/scene_components/timed_destroy.h"

#include "platform/core/world.h"

namespace game {

REGISTER_COMPONENT(DestroyByTime, METHOD(DestorySelf))
REGISTER_COMPONENT(TimedDestroy)

void DestroyByTime::Start() { Invoke("DestorySelf", time); }

void DestroyByTime::DestorySelf() { platform::Destroy(gameObject()); }

void TimedDestroy::Start() { platform::Destroy(gameObject(), kLifetime); }

}  // namespace game
