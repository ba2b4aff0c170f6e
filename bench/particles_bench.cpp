// 2,000 live particles simulated and drawn in a headless 1280 x 720 frame, against the same
// 2,000 pictures (32 x 32 pixels, at the same places) drawn as sprite renderers, the engine's
// own sprite path, in the same run. Each iteration is a whole world frame: the particles' step,
// the scene walk, the submission and SDL's software rasterising.
//
// The *Turned variants turn every particle and sprite 30 degrees (SDL's triangle path);
// BM_ParticleSimulate is the simulation alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_renderer.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"

namespace {
using namespace platform;

using bench::OpenDrawingEveryFrame;

constexpr int kCount = 2000, kSide = 32;
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<Sprite> Disc() {
  auto tex = Texture2D::Create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
      const bool in = dx * dx + dy * dy <= kSide * kSide / 4;
      tex->SetPixel32(x, y, {255, 200, 80, std::uint8_t(in ? 255 : 0)});
    }
  tex->Apply();
  return Sprite::Create(tex);  // 100 pixels a unit: 0.32 world units
}

// The screen spans 12.8 x 7.2 world units about the origin.
Vector3 Place(int i) {
  return {float((i * 37) % 1200) / 100 - 6, float((i * 53) % 650) / 100 - 3.25f, 0};
}

struct Frame {
  World world;
  std::shared_ptr<Sprite> disc = Disc();
  Frame() {
    Screen::SetSize(1280, 720);
    OpenDrawingEveryFrame();
  }
};

// One system holding kCount particles that live for ever, all born at once from a burst over
// the area the sprites below spread over, drifting slowly, turned if asked.
ParticleSystem* Particles(bool withSprite, float turn) {
  auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
  ps->maxParticles = kCount;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, kCount}};
  ps->startLifetime = 1e6f;
  ps->startSpeed = 0.001f;
  ps->startSize = 0.32f;
  ps->startRotation = turn;
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.size = {12, 6.5f, 0};
  ps->shape.randomDirection = true;
  ps->colorOverLifetime.enabled = true;  // read for every particle, every frame
  ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {1, 1}};
  ps->simulationSpace = ParticleSimulationSpace::World;
  if (withSprite) ps->renderer.sprite = Sprite::Create(Disc()->sharedTexture());
  return ps;
}

void Report(benchmark::State& state) {
  const RendererStats& s = Renderer::Get().stats();
  state.counters["worldItems"] = s.worldItems;
  state.counters["drawCalls"] = s.drawCalls;
}

void ParticleFrames(benchmark::State& state, bool withSprite, float turn) {
  Frame f;
  ParticleSystem* ps = Particles(withSprite, turn);
  f.world.Step(kFrame);
  for (auto _ : state) f.world.Step(kFrame);
  if (ps->particleCount() != kCount) state.SkipWithError("particles died");
  Report(state);
}

void SpriteFrames(benchmark::State& state, float turn) {
  Frame f;
  for (int i = 0; i < kCount; ++i) {
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = f.disc;
    s->transform()->SetPosition(Place(i));
    s->transform()->SetLocalEulerAngles({0, 0, turn});
  }
  f.world.Step(kFrame);
  for (auto _ : state) f.world.Step(kFrame);
  Report(state);
}

void BM_Particles2000(benchmark::State& state) { ParticleFrames(state, true, 0); }
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMillisecond);

void BM_Particles2000SoftDot(benchmark::State& state) { ParticleFrames(state, false, 0); }
BENCHMARK(BM_Particles2000SoftDot)->Unit(benchmark::kMillisecond);

void BM_Sprites2000(benchmark::State& state) { SpriteFrames(state, 0); }
BENCHMARK(BM_Sprites2000)->Unit(benchmark::kMillisecond);

void BM_Particles2000Turned(benchmark::State& state) { ParticleFrames(state, true, 30); }
BENCHMARK(BM_Particles2000Turned)->Unit(benchmark::kMillisecond);

void BM_Sprites2000Turned(benchmark::State& state) { SpriteFrames(state, 30); }
BENCHMARK(BM_Sprites2000Turned)->Unit(benchmark::kMillisecond);

// The step alone: ageing and moving 2,000 particles under gravity.
void BM_ParticleSimulate(benchmark::State& state) {
  World world;
  ParticleSystem* ps = Particles(false, 0);
  ps->gravityModifier = 1;
  world.Step(kFrame);
  for (auto _ : state) ps->Simulate(float(kFrame));
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

}  // namespace
