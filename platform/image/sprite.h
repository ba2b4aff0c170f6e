// Sprites: a rectangle of a texture with a pivot.
//
//   auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0});   // pivot bottom-centre
//   auto whole = Sprite::Create(tex);                                    // all of it, centred
//
// The rectangle is in texture pixels with the origin at the texture's lower-left corner; the
// pivot is normalised over the rectangle ((0, 0) lower-left, (1, 1) upper-right). A sprite never
// has an empty rectangle: Create refuses one (nullptr, with a log line), so callers show their
// placeholder instead of an invisible picture.
//
// A sliced sprite has a border (`SpriteBorder`, sprite pixels in from each edge of the
// rectangle): the corners keep their size and the edges stretch one way only when a sliced or
// tiled image draws it (platform/ui/graphics/image.h).
//
//   auto panel = Sprite::Create(tex, Rect(0, 0, 48, 48), {0.5f, 0.5f}, 100, {12, 12, 12, 12});
//   sprite->SetBorder({8, 8, 8, 8});                    // false (logged) when they overlap
//
// Ownership as textures (texture.h): `Ref<Sprite>` handles, memory held by shared_ptr. A sprite
// holds its texture's memory; once the texture is destroyed, `texture()` reads nullptr.
#pragma once

#include <memory>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/image/texture.h"

namespace platform {

// Sprite pixels in from each edge of the rectangle (left, bottom, right, top); all 0 for none.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;

  constexpr bool operator==(const SpriteBorder&) const = default;
  constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // Nullptr (with a log line) for no texture, an empty rectangle or one reaching outside it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The same with a border; nullptr (logged) also when the border is refused (SetBorder).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        Vector2 pivot, float pixelsPerUnit, SpriteBorder border);
  // The whole texture, pivot centred.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

  Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit);

  // The texture, or nullptr once it is destroyed.
  Texture2D* texture() const { return texture_ && texture_->alive() ? texture_.get() : nullptr; }
  const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
  // In texture pixels, lower-left origin.
  const Rect& rect() const { return rect_; }
  // Width and height in pixels.
  Vector2 pixelSize() const { return rect_.size(); }
  // Normalised over the rectangle.
  Vector2 pivot() const { return pivot_; }
  Vector2 pivotInPixels() const { return Vector2::Scale(pivot_, rect_.size()); }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The size in world units at scale 1.
  Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

  const SpriteBorder& border() const { return border_; }
  // Sets the border. Refused (false, with a log line, the old border kept) when a side is
  // negative or not finite, or when left + right or bottom + top exceed the rectangle (the
  // borders would overlap).
  bool SetBorder(SpriteBorder border);

  // The alpha (0..1) of the pixel at a normalised point of the sprite ((0, 0) lower-left,
  // (1, 1) upper-right; points outside are clamped to the edge). 0 once the texture is gone.
  // Used by the UI's alpha hit test.
  float AlphaAt(Vector2 normalized) const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  SpriteBorder border_;
};

}  // namespace platform
