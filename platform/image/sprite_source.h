// How the UI reads sprites and textures: pixel sizes (native size) and pixel alpha (the alpha
// hit test). A none sprite reads size 0, and its alpha test lets every hit through.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/math.h"

namespace platform {

class Sprite;
class Texture2D;
class Material;
using SpriteRef = std::shared_ptr<Sprite>;
using TextureRef = std::shared_ptr<Texture2D>;
using MaterialRef = std::shared_ptr<Material>;

Vector2 SpritePixelSize(const SpriteRef& sprite);
std::optional<float> SpriteAlphaAt(const SpriteRef& sprite, Vector2 uv);
Vector2 TexturePixelSize(const TextureRef& texture);

}  // namespace platform
