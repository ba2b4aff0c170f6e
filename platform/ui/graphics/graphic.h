// Graphics: the drawable, hittable elements of a canvas (images, raw images, texts).
//
// A graphic draws in its nearest canvas, in the order of draw_order.h, tinted by `color`
// and faded by the canvas groups above it. It takes pointer hits when `raycastTarget` is on,
// it is enabled on an active object, its nearest canvas has a GraphicRaycaster and no canvas
// group above blocks raycasts; a colour alpha of 0 still takes hits. Subclasses may refuse a hit
// at a point (`IsRaycastLocationValid`, the image alpha test).
#pragma once

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite_source.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  COMPONENT(Graphic, Behaviour)
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget = true;
  // The material to draw with; none for the default.
  MaterialRef material;

  RectTransform* rectTransform() const;
  // The nearest enabled canvas on this object or above.
  Canvas* canvas() const;

  // False where a hit at this point of the rect (local units) should pass through.
  virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color color_ = Color::white();
};

}  // namespace platform
