// Stand-in sprites for UI tests: a pixel size and an alpha function, read by the UI through the
// sprite hooks (platform/ui_sprite_source.h). Keep a `StubSprites` alive for the test: it
// installs the hooks and puts the previous ones back when it goes.
//
//   test_support::StubSprites sprites;
//   SpriteRef round = sprites.Make({64, 64}, [](Vector2 uv) { return uv.x > 0.5f ? 1.f : 0.f; });
#pragma once

#include <functional>
#include <memory>

#include "platform/ui_sprite_source.h"

namespace test_support {

class StubSprites {
 public:
  using AlphaFn = std::function<float(platform::Vector2 uv)>;

  StubSprites();
  ~StubSprites();
  StubSprites(const StubSprites&) = delete;
  StubSprites& operator=(const StubSprites&) = delete;

  // A sprite of that pixel size; without an alpha function its pixels cannot be read.
  platform::SpriteRef Make(platform::Vector2 pixelSize, AlphaFn alpha = {});

 private:
  platform::SpriteHooks previous_;
};

}  // namespace test_support
