// A cut-out mask: a dark full-screen layer with holes where chosen elements are, each hole
// shaped, placed and scaled like its element.
//
//   auto* mask = dark->AddComponent<CutoutMask>();
//   mask->holes = {hole1->transform(), hole2->transform()};
//   ... game code moves, scales and fades the hole elements ...
//   for (const CutoutHole& h : mask->Holes()) draw(h.localPosition, h.scale);
//
// The holes follow their elements: `Holes` reads them now, in list order. An element that is
// destroyed or inactive makes no hole. The renderer (renderer.h) draws the mask in place of the
// graphic on its object; tests read the holes as data. Hit testing (ui/raycast.h) lets a press
// in a lit hole through to what lies beneath; the hole elements take no presses.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Transform;

struct CutoutHole {
  Transform* element = nullptr;
  Vector3 position;       // world space
  Vector3 localPosition;  // in the mask's space
  Vector3 scale;          // the element's world scale over the mask's (per axis; 0 where the
                          // mask is flat)
};

class CutoutMask : public Component {
  COMPONENT(CutoutMask, Component)
 public:
  Color color = Color(0, 0, 0, 0.7f);
  std::vector<Ref<Transform>> holes;

  std::vector<CutoutHole> Holes() const;
};

}  // namespace platform
