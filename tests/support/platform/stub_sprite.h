// Sprites for UI tests, made from a small texture whose alpha follows a function.
//
//   test_support::StubSprites sprites;
//   SpriteRef round = sprites.Make({64, 64}, [](Vector2 uv) { return uv.x > 0.5f ? 1.f : 0.f; });
#pragma once

#include <functional>

#include "platform/image/sprite_source.h"

namespace test_support {

class StubSprites {
 public:
  using AlphaFn = std::function<float(platform::Vector2 uv)>;

  // A white sprite of that pixel size; its alpha at each pixel centre is alpha(uv), or opaque.
  platform::SpriteRef Make(platform::Vector2 pixelSize, AlphaFn alpha = {});
};

}  // namespace test_support
