// Sprite renderers: sprites placed in the world (not on a canvas), sorted by sorting layer,
// then order in layer, then distance (larger z further away, drawn first), then the order they
// were enabled.
//
// Sorting layers are named in draw order per world; "Default" is always there. A renderer whose
// layer name is unknown draws in "Default" (logged once per name).
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite_source.h"

namespace platform {

class SpriteRenderer : public Behaviour {
  COMPONENT(SpriteRenderer, Behaviour)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  // The material to draw with (material.h); none for the default.
  MaterialRef material;
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The layers in draw order (first behind). "Default" is kept (added first if missing).
  static void SetSortingLayers(std::vector<std::string> names);
  static int SortingLayerIndex(const std::string& name);
  // Enabled renderers on active objects, first drawn first.
  static std::vector<SpriteRenderer*> InDrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
