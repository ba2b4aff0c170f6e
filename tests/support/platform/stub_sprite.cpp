/*
 * Paints a white texture pixel by pixel and makes a sprite from it.
 */
#include "tests/support/platform/stub_sprite.h"

#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace test_support {
using namespace platform;

SpriteRef StubSprites::Make(Vector2 pixelSize, AlphaFn alpha) {
  const int w = static_cast<int>(pixelSize.x), h = static_cast<int>(pixelSize.y);
  auto texture = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The half steps to pixel centres: w = 4 gives 0.125, 0.375, 0.625 and 0.875 across.
      float a = alpha ? alpha({(x + 0.5f) / w, (y + 0.5f) / h}) : 1.0f;
      texture->SetPixel(x, y, Color(1, 1, 1, a));
    }
  texture->Apply();
  return Sprite::Create(texture);
}

}  // namespace test_support
