// Images: a sprite (or a plain colour rect without one) filling the rect, and raw images showing
// a texture.
//
// Filled images show part of the rect: `fillAmount` (clamped to [0, 1]) of it along the fill
// method, from `fillOrigin` (horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top). The fill
// affects drawing only, not hits.
//
// The alpha hit test: with `alphaHitTestMinimumThreshold` above 0, a hit counts only where the
// sprite's pixel alpha is at least the threshold (0.1 lets touches through the transparent
// corners of a round button). A sprite whose pixels cannot be read counts as opaque.
#pragma once

#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/graphic.h"

namespace platform {

class Image : public Graphic {
  COMPONENT(Image, Graphic)
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef s) {
    sprite_ = std::move(s);
    UiSystem::MarkLayoutInputChanged();  // the sprite's size is the image's preferred size
  }
  Type imageType = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  float alphaHitTestMinimumThreshold = 0;

  // The sprite's size in pixels (0 without a sprite).
  Vector2 spritePixelSize() const { return SpritePixelSize(sprite_); }
  // Sizes the rect to the sprite's pixel size (a canvas unit per pixel).
  void SetNativeSize();
  // The part of the rect (local units) a horizontal or vertical fill shows; the whole rect for
  // other types and methods.
  Rect FilledRect() const;

  bool IsRaycastLocationValid(Vector2 localPoint) const override;

 private:
  SpriteRef sprite_;
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
  COMPONENT(RawImage, Graphic)
 public:
  TextureRef texture;
  Rect uvRect{0, 0, 1, 1};
  Vector2 texturePixelSize() const { return TexturePixelSize(texture); }
  void SetNativeSize();
};

}  // namespace platform
