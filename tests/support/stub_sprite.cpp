#include "tests/support/stub_sprite.h"

namespace test_support {
using namespace platform;

namespace {
// The stand-in behind a SpriteRef. The UI never looks into a sprite; it hands the pointer back
// to the hooks, which turn it back into this.
struct Stub {
  Vector2 size;
  StubSprites::AlphaFn alpha;
};
const Stub* AsStub(const Sprite* s) { return reinterpret_cast<const Stub*>(s); }
}  // namespace

StubSprites::StubSprites() {
  SpriteHooks hooks;
  hooks.spritePixelSize = [](const Sprite* s) { return AsStub(s)->size; };
  hooks.spriteAlphaAt = [](const Sprite* s, Vector2 uv) -> std::optional<float> {
    const Stub* stub = AsStub(s);
    if (!stub->alpha) return std::nullopt;
    return stub->alpha(uv);
  };
  previous_ = SetSpriteHooks(std::move(hooks));
}

StubSprites::~StubSprites() { SetSpriteHooks(std::move(previous_)); }

SpriteRef StubSprites::Make(Vector2 pixelSize, AlphaFn alpha) {
  auto stub = std::make_shared<Stub>(Stub{pixelSize, std::move(alpha)});
  // Shares ownership of the stub while pointing at it as an opaque sprite.
  return SpriteRef(stub, reinterpret_cast<Sprite*>(stub.get()));
}

}  // namespace test_support
