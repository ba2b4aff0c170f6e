// A simple 2D body: a velocity and gravity, integrated every frame on game time; no mass, no
// collision response (shapes pass through each other; triggers still see them).
//
//   auto* drop = go->AddComponent<Rigidbody2D>();
//   drop->velocity = {0.5f, 2};   // world units per second
//   drop->gravityScale = 0.3f;    // of Physics2D::gravity()
//
// Bodies move at the start of frame step 4, before trigger contacts are found, by the frame's
// game delta (so the time scale applies and a scale of 0 stops them): first the velocity takes
// gravity x gravityScale x delta, then the world position moves by velocity x delta (z kept).
// Only bodies on active objects that are `simulated` move; kinematic ones keep their velocity.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Rigidbody2D : public Component {
  COMPONENT(Rigidbody2D, Component)
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;

  Vector2 velocity;
  float gravityScale = 1;
  bool isKinematic = false;  // no gravity
  bool simulated = true;     // false: does not move at all

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  void Integrate(Vector2 gravity, double dt);
};

}  // namespace platform
