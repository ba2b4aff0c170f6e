// Images: a sprite (or a plain colour rect without one) filling the rect, and raw images showing
// a texture.
//
// How the sprite fills the rect (`imageType`):
// - Simple: stretched over the rect (`preserveAspect` fits it around the pivot instead).
// - Sliced: nine parts by the sprite's border (sprite.h): the corners keep their size, the edges
//   stretch along their length, the centre both ways (drawn only with `fillCenter`). A border
//   pixel is 1 / `pixelsPerUnitMultiplier` canvas units (one unit at the default 1); when the
//   rect is narrower or lower than its two borders, both shrink in proportion. A sprite without
//   a border draws as Simple.
// - Tiled: the sprite repeats at its size (pixels / `pixelsPerUnitMultiplier` canvas units)
//   from the rect's lower-left corner; the last column and row are cut, showing the matching
//   part of the picture. A sprite with a border keeps its corners, tiles its edges along their
//   length and its centre both ways (the centre only with `fillCenter`). A rect that would take
//   more than 4096 tiles gets larger tiles (whole multiples) instead.
// - Filled: `fillAmount` (clamped to [0, 1]) of the rect along `fillMethod` from `fillOrigin`:
//   - Horizontal: origin 0 left, 1 right; Vertical: 0 bottom, 1 top;
//   - Radial360, about the centre, the sweep starting from origin 0 bottom, 1 right, 2 top,
//     3 left;
//   - Radial180, about the middle of an edge: 0 bottom, 1 left, 2 top, 3 right;
//   - Radial90, about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial fills sweep clockwise with `fillClockwise` (on screen), else counter-clockwise; each
//   quarter of the rect takes an even share of the amount (so 0.125 of a Radial360 reaches a
//   corner whatever the rect's shape). Other origins draw as 0.
// Types and fills affect drawing only, not hits.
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
  // Sliced and tiled images: whether the centre part is drawn.
  bool fillCenter = true;
  // Sliced and tiled images: sprite pixels per canvas unit (values below 0.01 count as 0.01).
  float pixelsPerUnitMultiplier = 1;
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
