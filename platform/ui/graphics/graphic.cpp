/*
 * Sizes images to their source pixels, works out the part of the rect a straight fill shows, and
 * decides whether a press counts by the sprite's alpha. The methods fetch the object's
 * RectTransform on every call and keep no copy, so results follow the current layout. Without one,
 * sizing does nothing and the alpha test accepts the point.
 */
#include "platform/ui/graphics/graphic.h"

#include <cmath>

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Graphic)
REGISTER_PLATFORM_COMPONENT(Image)
REGISTER_PLATFORM_COMPONENT(RawImage)

RectTransform* Graphic::rectTransform() const { return RectOf(this); }

Canvas* Graphic::canvas() const { return Canvas::NearestOf(gameObject()); }

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

// ---------------------------------------------------------------------------------- image

void Image::SetFillAmount(float v) {
  // NaN or an infinity leaves the previous amount in place.
  if (std::isfinite(v)) fillAmount_ = mathf::Clamp01(v);
}

void Image::SetNativeSize() {
  Vector2 size = spritePixelSize();
  RectTransform* rt = rectTransform();
  if (!rt || size == Vector2()) return;
  rt->SetAnchorMax(rt->anchorMin());  // a native size is a fixed size
  rt->SetSizeDelta(size);
}

Rect Image::FilledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (imageType != Type::Filled) return r;
  const float f = fillAmount_;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    // With x -100, width 200 and amount 0.25, w is 50: origin 1 starts at 50, other origins at
    // -100.
    return {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    return {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
  }
  return r;
}

bool Image::IsRaycastLocationValid(Vector2 p) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  // No alpha exceeds 1, so this refuses every point, even without a sprite.
  if (alphaHitTestMinimumThreshold > 1) return false;
  if (!sprite_) return true;
  RectTransform* rt = rectTransform();
  if (!rt) return true;
  Rect r = rt->rect();
  // Guards the divisions below; the negated form also catches NaN.
  if (!(r.width > 0) || !(r.height > 0)) return true;
  std::optional<float> a = SpriteAlphaAt(sprite_, {(p.x - r.x) / r.width, (p.y - r.y) / r.height});
  return !a || *a >= alphaHitTestMinimumThreshold;
}

void RawImage::SetNativeSize() {
  Vector2 size = texturePixelSize();
  RectTransform* rt = rectTransform();
  if (!rt || size == Vector2()) return;
  // A mirrored uvRect has a negative size, so magnitudes count: 256 pixels at width -0.5 give 128.
  size = Vector2::Scale(size, {std::fabs(uvRect.width), std::fabs(uvRect.height)});
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

}  // namespace platform
