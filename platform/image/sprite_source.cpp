/*
 * Lets UI code query sizes and alpha through handles that may be null.
 */
#include "platform/image/sprite_source.h"

#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace platform {

Vector2 SpritePixelSize(const SpriteRef& sprite) {
  // Read from the sprite's own rectangle, so the size outlives a destroyed texture.
  return sprite ? sprite->pixelSize() : Vector2{};
}

std::optional<float> SpriteAlphaAt(const SpriteRef& sprite, Vector2 uv) {
  // AlphaAt gives 0 for a destroyed texture, which would look like a transparent pixel.
  if (!sprite || !sprite->texture()) return std::nullopt;
  return sprite->AlphaAt({mathf::Clamp01(uv.x), mathf::Clamp01(uv.y)});
}

Vector2 TexturePixelSize(const TextureRef& texture) {
  if (!texture || !texture->alive()) return {};
  return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace platform
