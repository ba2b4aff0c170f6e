// What the UI needs to know about sprites and textures, which the texture module defines.
//
// The UI holds sprites and textures as shared handles to types it never looks into; the module
// that defines them installs these hooks once (at start-up), and the UI asks through them for
// what it needs: pixel sizes (native size) and pixel alpha (the alpha hit test). Without hooks,
// or for a none sprite, sizes read 0 and the alpha test lets every hit through.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/math.h"

namespace platform {

class Sprite;
class Texture;
class Material;
using SpriteRef = std::shared_ptr<Sprite>;
using TextureRef = std::shared_ptr<Texture>;
using MaterialRef = std::shared_ptr<Material>;

struct SpriteHooks {
  // The sprite's size in pixels (its rectangle in its texture).
  std::function<Vector2(const Sprite*)> spritePixelSize;
  // The alpha (0..1) of the sprite's pixel at (u, v), each 0..1 across the sprite's rectangle
  // from its bottom-left; none when the pixels cannot be read.
  std::function<std::optional<float>(const Sprite*, Vector2 uv)> spriteAlphaAt;
  // A texture's size in pixels.
  std::function<Vector2(const Texture*)> texturePixelSize;
};

// Installs the hooks (empty members: not known); returns the previous ones.
SpriteHooks SetSpriteHooks(SpriteHooks hooks);

Vector2 SpritePixelSize(const SpriteRef& sprite);
std::optional<float> SpriteAlphaAt(const SpriteRef& sprite, Vector2 uv);
Vector2 TexturePixelSize(const TextureRef& texture);

}  // namespace platform
