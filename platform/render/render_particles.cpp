#include "platform/render/render_particles.h"

#include <SDL.h>

#include <cmath>

#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer_state.h"
#include "platform/scene2d/particles.h"

namespace platform {

namespace render {

std::shared_ptr<Texture2D> SoftDot(int side) {
  auto dot = Texture2D::Create(side, side);
  const float half = side * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;  // 1 at the rim
      const float t = mathf::Clamp01((1 - r) / 0.7f);                       // 0.7: the soft part
      dot->SetPixel32(x, y, {255, 255, 255, Color32::ToByte(t * t * (3 - 2 * t))});
    }
  dot->Apply();
  return dot;
}

}  // namespace render

using render::Vertex;

void Renderer::State::DrawParticles(const ParticleSystem& system) {
  const std::vector<Particle>& particles = system.particles();
  if (particles.empty()) return;
  render::TextureCache::Copy texture;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (const Sprite* sprite = system.renderer.sprite.get()) {
    if (const Texture2D* t = sprite->texture()) {
      texture = textures->Get(sprite->sharedTexture());
      const Rect& s = sprite->rect();
      u0 = s.x / float(t->width()), u1 = s.xMax() / float(t->width());
      v0 = s.y / float(t->height()), v1 = s.yMax() / float(t->height());
    }
  }
  if (!texture.texture) {
    if (!particleDot) particleDot = render::SoftDot();
    texture = textures->Get(particleDot);
    u0 = v0 = 0, u1 = v1 = 1;
  }
  if (!texture.texture) return;
  ++stats.worldItems;

  // The simulation space's origin and axes in output pixels: a local-space system's through its
  // transform, a world-space one's straight through the camera. Both maps are affine, so each
  // corner costs two multiply-adds.
  Vector3 origin{0, 0, 0}, ex{1, 0, 0}, ey{0, 1, 0};
  if (system.simulationSpace == ParticleSimulationSpace::Local) {
    const Transform* t = system.transform();
    origin = t->TransformPoint({0, 0, 0});
    ex = t->TransformVector({1, 0, 0});
    ey = t->TransformVector({0, 1, 0});
  }
  const SDL_FPoint o = mainMap(origin);
  const float ax = ex.x * mainMap.sx, ay = ex.y * mainMap.sy;
  const float bx = ey.x * mainMap.sx, by = ey.y * mainMap.sy;

  // Particle pictures fade out at their rims (the dot, stars): a fringe would only add triangles.
  struct NoFringes {
    bool& on;
    ~NoFringes() { on = true; }
  } noFringes{fringes};
  fringes = false;
  for (const Particle& p : particles) {
    const Color color = system.ColorOf(p);
    const float half = system.SizeOf(p) * 0.5f;
    if (!(color.a > 0) || !(half > 0)) continue;
    const SDL_Color c = render::ToSdlColor(color);
    const float turn = p.rotation * mathf::kDeg2Rad;
    const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
    auto at = [&](float i, float j) {
      const float x = p.position.x + cs * i - sn * j, y = p.position.y + sn * i + cs * j;
      return SDL_FPoint{o.x + ax * x + bx * y, o.y + ay * x + by * y};
    };
    poly.clear();
    poly.push_back(Vertex(at(-1, -1), c, u0, v0));
    poly.push_back(Vertex(at(-1, 1), c, u0, v1));
    poly.push_back(Vertex(at(1, 1), c, u1, v1));
    poly.push_back(Vertex(at(1, -1), c, u1, v0));
    // As every quad: batched, but on the software renderer an upright one is copied.
    Submit(texture.texture, texture.width, texture.height, texture.opaque);
  }
}

}  // namespace platform
