/*
 * Forwards size and alpha queries to installed callbacks, checking first that both the handle and
 * the callback exist. The hooks are shared by the whole process.
 */
#include "platform/ui_sprite_source.h"

#include <cmath>

namespace platform {

namespace {
// Wiring installed once by the texture module, not per-world state.
SpriteHooks& Hooks() {
  static SpriteHooks hooks;
  return hooks;
}
// Each component is judged alone: a NaN, infinite or negative one becomes 0, so (64, NaN) gives
// (64, 0).
Vector2 Sane(Vector2 v) {
  return {std::isfinite(v.x) && v.x > 0 ? v.x : 0, std::isfinite(v.y) && v.y > 0 ? v.y : 0};
}
}  // namespace

SpriteHooks SetSpriteHooks(SpriteHooks hooks) {
  // Returning the old set lets a caller put it back later.
  SpriteHooks old = std::move(Hooks());
  Hooks() = std::move(hooks);
  return old;
}

Vector2 SpritePixelSize(const SpriteRef& sprite) {
  if (!sprite || !Hooks().spritePixelSize) return {};
  return Sane(Hooks().spritePixelSize(sprite.get()));
}

std::optional<float> SpriteAlphaAt(const SpriteRef& sprite, Vector2 uv) {
  if (!sprite || !Hooks().spriteAlphaAt) return std::nullopt;
  // Clamping keeps a point slightly outside the sprite on its edge.
  return Hooks().spriteAlphaAt(sprite.get(), {mathf::Clamp01(uv.x), mathf::Clamp01(uv.y)});
}

Vector2 TexturePixelSize(const TextureRef& texture) {
  if (!texture || !Hooks().texturePixelSize) return {};
  return Sane(Hooks().texturePixelSize(texture.get()));
}

}  // namespace platform
