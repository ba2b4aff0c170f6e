/*
 * Builds sprites, which are rectangles cut from a shared texture, and answers how opaque a sprite
 * is at a point. The Create overloads end in one checking version that logs the reason and returns
 * null on bad input. The constructor checks nothing, so code that calls it directly must pass
 * valid values. SetBorder can also be called later, and a refused border leaves the old one in
 * place.
 */
#include "platform/image/sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace platform {

namespace {
bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       Vector2 pivot, float pixelsPerUnit) {
  auto refuse = [&](const std::string& why) -> std::shared_ptr<Sprite> {
    Log::Error("Sprite refused: " + why);
    return nullptr;
  };
  if (!texture || !texture->alive()) return refuse("no texture");
  // Finiteness is tested first because NaN would slip through these comparisons and the bounds
  // checks below.
  if (!Finite(rect) || rect.width <= 0 || rect.height <= 0)
    return refuse("empty rectangle on texture '" + texture->name() + "'");
  if (rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() || rect.yMax() > texture->height())
    return refuse("rectangle outside the " + std::to_string(texture->width()) + " x " +
                  std::to_string(texture->height()) + " texture '" + texture->name() + "'");
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) return refuse("non-finite pivot");
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
    return refuse("pixels per unit must be above 0");
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
  std::shared_ptr<Sprite> sprite = Create(std::move(texture), rect, pivot, pixelsPerUnit);
  // A bad border costs the whole sprite: the caller gets null, not a sprite without borders.
  if (sprite && !sprite->SetBorder(border)) return nullptr;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  if (!texture) return Create(nullptr, Rect());
  // The size is read before the move below empties the pointer. A texture with a zero side is then
  // refused as an empty rectangle.
  const Rect whole(0, 0, float(texture->width()), float(texture->height()));
  return Create(std::move(texture), whole);
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

bool Sprite::SetBorder(SpriteBorder b) {
  auto refuse = [&](const std::string& why) {
    Log::Error("Sprite border refused on texture '" + (texture_ ? texture_->name() : "") +
               "': " + why);
    return false;
  };
  for (float side : {b.left, b.bottom, b.right, b.top})
    if (!std::isfinite(side) || side < 0) return refuse("a side is negative or not finite");
  // Borders may meet but not cross: on a sprite 10 wide, 4 + 6 is accepted and 4 + 7 refused.
  if (b.left + b.right > rect_.width || b.bottom + b.top > rect_.height)
    return refuse("the borders overlap in the " + std::to_string(int(rect_.width)) + " x " +
                  std::to_string(int(rect_.height)) + " sprite");
  border_ = b;
  return true;
}

float Sprite::AlphaAt(Vector2 normalized) const {
  const Texture2D* tex = texture();
  // Without a texture or a finite point the answer is 0, the same as a fully transparent pixel.
  if (!tex || !std::isfinite(normalized.x) || !std::isfinite(normalized.y)) return 0;
  // The pixel under the point; the far edge belongs to the last pixel.
  auto pixel = [](float start, float extent, float t) {
    // With start 0 and extent 4, t = 1 lands on 4, which is clamped to last = 3. A fractional
    // rectangle counts the pixels it partly covers: start 2.5 and extent 4 span pixels 2 to 6.
    const float first = std::floor(start), last = std::ceil(start + extent) - 1;
    return static_cast<int>(
        std::clamp(std::floor(start + mathf::Clamp01(t) * extent), first, last));
  };
  const int x = pixel(rect_.x, rect_.width, normalized.x);
  const int y = pixel(rect_.y, rect_.height, normalized.y);
  return tex->GetPixel32(x, y).a / 255.0f;
}

}  // namespace platform
