// Canvas groups: alpha, interactability and hit blocking for a whole subtree.
//
// - `alpha` is clamped to [0, 1] when set (a tween overshooting to 1.25 ends at 1). The drawn
//   alpha of a graphic is the product of the groups above it; hit testing ignores alpha.
// - `blocksRaycasts` off on a group stops hits on everything below it: the pointer reaches what
//   lies underneath instead.
// - `interactable` off makes the selectables below (buttons, sliders) ignore the pointer.
// - `ignoreParentGroups` stops the walk up: groups above this one no longer count.
// Disabled groups count for nothing; an object's first canvas group is the one that counts.
#pragma once

#include "platform/core/game_object.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
  COMPONENT(CanvasGroup, Behaviour)
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on `go` and above.
  static float GroupAlpha(const GameObject* go);
  // False if an enabled group on `go` or above has blocksRaycasts off.
  static bool AllowsRaycasts(const GameObject* go);
  // False if an enabled group on `go` or above has interactable off.
  static bool AllowsInteraction(const GameObject* go);

 private:
  float alpha_ = 1;
};

}  // namespace platform
