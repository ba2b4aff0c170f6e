// The particles panel of the effects check (content/checks/platform/effects_check.h), played
// headless at 1280 x 720: the fountain rises and falls back, the one-off burst fires, dies out
// and fires again two seconds later, and under the swinging parent the world-space particles
// trail where they were born while the local-space ones stay in a column over their system.
// A normal run logs no error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/image/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/particles.h"
#include "tests/support/platform/scene_run_test.h"

namespace {
using namespace platform;

class EffectsParticlesTest : public test_support::SceneRunTest {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(Renderer::Get().OpenHeadless());
    Renderer::Get().SkipFrames(true);  // drawn only where a test looks
    content::RegisterScenes(world());
    world().scenes().LoadScene("EffectsCheck");
    StepFrames(1);
  }
  static ParticleSystem* System(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<ParticleSystem>() : nullptr;
  }
  // Seconds of game time since the scene came in.
  void RunTo(double seconds) { Advance(seconds - world().clock().time()); }
  // The lowest and highest world x of a system's particles now.
  static std::pair<float, float> SpreadX(const ParticleSystem& ps) {
    float lo = 1e9f, hi = -1e9f;
    for (const Particle& p : ps.particles()) {
      const float x = ps.simulationSpace == ParticleSimulationSpace::World
                          ? p.position.x
                          : ps.transform()->TransformPoint(p.position).x;
      lo = std::min(lo, x), hi = std::max(hi, x);
    }
    return {lo, hi};
  }
};

TEST_F(EffectsParticlesTest, FountainRisesAndFallsBack) {
  ParticleSystem* fountain = System("Fountain");
  ASSERT_NE(fountain, nullptr);
  RunTo(3);
  EXPECT_GT(fountain->particleCount(), 120);
  EXPECT_LE(fountain->particleCount(), 70 * 2.5 + 1);
  float top = 0;
  int falling = 0;
  for (const Particle& p : fountain->particles()) {
    top = std::max(top, p.position.y);
    falling += p.velocity.y < 0;
  }
  EXPECT_GT(top, 180) << "canvas units above its base";
  EXPECT_LT(top, 260);
  EXPECT_GT(falling, 30);
}

TEST_F(EffectsParticlesTest, OneOffBurstFiresDiesOutAndFiresAgain) {
  ParticleSystem* burst = System("Burst");
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->loop);
  RunTo(0.3);
  EXPECT_EQ(burst->particleCount(), 40);
  RunTo(1.5);
  EXPECT_EQ(burst->particleCount(), 0) << "a burst ends with its particles";
  EXPECT_FALSE(burst->isPlaying());
  const int plays = burst->playCount();
  RunTo(2.3);
  EXPECT_EQ(burst->playCount(), plays + 1);
  EXPECT_EQ(burst->particleCount(), 40);
}

TEST_F(EffectsParticlesTest, WorldSpaceTrailsWhileLocalSpaceIsCarried) {
  ParticleSystem* world = System("World Space");
  ParticleSystem* local = System("Local Space");
  ASSERT_NE(world, nullptr);
  ASSERT_NE(local, nullptr);
  RunTo(2.5);
  const auto [wLo, wHi] = SpreadX(*world);
  const auto [lLo, lHi] = SpreadX(*local);
  EXPECT_GT(wHi - wLo, 0.8f) << "world units: the trail spans most of the swing";
  EXPECT_LT(lHi - lLo, 0.01f) << "one column over the system";
  EXPECT_NEAR(lLo, local->transform()->position().x, 0.01f);
}

TEST_F(EffectsParticlesTest, PanelShowsTheParticles) {
  RunTo(2.5);
  Renderer::Get().SkipFrames(false);
  StepFrames(1);
  const PixelImage shot = ReadScreen();
  // The panel is dark blue-grey; the fountain's water light blue to white. Its column rises
  // from screen (120, 405) (the panel's centre at 320, 540 less 200, 135).
  auto bright = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 c = shot.pixels[std::size_t(y) * shot.width + x];
        n += c.b > 200 && c.g > 150;
      }
    return n;
  };
  EXPECT_GT(bright(100, 420, 140, 600), 400) << "the fountain";
  EXPECT_EQ(bright(480, 600, 560, 680), 0) << "the panel's empty top right";
}

}  // namespace
