// Particle systems through the headless renderer: where they sort among sprites and canvases,
// what each particle shows, and that they cost nothing once none are alive. Screens are
// 160 x 90 with a canvas at one unit a pixel and 100 pixels a world unit
// (tests/support/platform/render_support.h).
#include <gtest/gtest.h>

#include "platform/render/render_particles.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using test_support::Describe;
using test_support::Near;
using test_support::PaintedSprite;
namespace ui = test_support::ui;

using test_support::kBlack;
using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::kWhite;

class ParticleRenderTest : public test_support::RenderTest {
 protected:
  // A system at the world origin that has fired `count` still particles of `size` world units.
  ParticleSystem* Still(int count, float size, std::shared_ptr<Sprite> sprite = nullptr) {
    auto* ps = Build([&] {
      auto* s = Make("Particles")->AddComponent<ParticleSystem>();
      s->loop = false;
      s->duration = 1;
      s->emission.rateOverTime = 0;
      s->emission.bursts = {{0, count}};
      s->startSpeed = 0;
      s->startSize = size;
      s->startLifetime = 10;
      s->shape.shapeType = ParticleShapeType::Point;
      s->renderer.sprite = std::move(sprite);
      return s;
    });
    return ps;
  }
  static std::shared_ptr<Sprite> Solid(Color32 c) {
    return PaintedSprite(4, 4, [c](int, int) { return c; });
  }
};

struct SortCase {
  const char* name;
  int particleOrder, spriteOrder, canvasOrder;
  Color32 centre, ring;  // under the canvas' small square; around it, over the sprite
};

class ParticleSortTest : public ParticleRenderTest,
                         public ::testing::WithParamInterface<SortCase> {};

TEST_P(ParticleSortTest, SystemsSortAmongSpritesAndCanvasesByOrder) {
  const SortCase c = GetParam();
  Build([&] {
    auto* s = Make("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = PaintedSprite(60, 60, [](int, int) { return kGreen; });  // 0.6 world units
    s->sortingOrder = c.spriteOrder;
    Canvas* above = ui::ScreenCanvas("Above", {160, 90});
    above->SetSortingOrder(c.canvasOrder);
    ui::Image("Square", above, {0, 0}, {10, 10}, Color::blue());
    return 0;
  });
  Still(1, 0.4f, Solid(kRed))->renderer.sortingOrder = c.particleOrder;
  Frame();
  EXPECT_COLOR(At(0, 0), c.centre) << c.name;
  EXPECT_COLOR(At(14, 0), c.ring) << c.name;
  EXPECT_COLOR(At(25, 0), kGreen) << c.name;
  EXPECT_COLOR(At(35, 0), kBlack) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ParticleSortTest,
    ::testing::Values(SortCase{"over the sprite, under the canvas", 88, 10, 100, kBlue, kRed},
                      SortCase{"under the sprite", 5, 10, 100, kBlue, kGreen},
                      SortCase{"over a canvas of its order", 88, 10, 88, kRed, kRed},
                      SortCase{"under a canvas one higher", 88, 10, 89, kBlue, kRed}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ParticleRenderTest, WithoutASpriteEachParticleIsASoftDotInItsColour) {
  // Placed and coloured before the first frame, when their bursts fire.
  Still(1, 0.4f)->transform()->SetPosition({-0.5f, 0, 0});
  ParticleSystem* tinted = Still(1, 0.4f);
  tinted->startColor = Color::red();
  tinted->transform()->SetPosition({0.5f, 0, 0});
  Frame();
  EXPECT_COLOR(At(-50, 0), kWhite) << "opaque in the middle";
  EXPECT_COLOR(At(50, 0), kRed) << "tinted by its colour";
  const Color32 soft = At(-50 + 15, 0);
  EXPECT_GT(soft.r, 30) << Describe(soft);
  EXPECT_LT(soft.r, 225) << "the rim fades: " << Describe(soft);
  EXPECT_COLOR(At(-50 + 21, 0), kBlack) << "nothing past the rim";
}

TEST(SoftDot, AlphaFallsSmoothlyFromTheMiddleToTheRim) {
  World world;
  auto dot = render::SoftDot(32);
  int last = 256, steps = 0;
  for (int x = 16; x < 32; ++x) {  // from the middle out along a row
    const int a = dot->GetPixel32(x, 16).a;
    EXPECT_LE(a, last) << x;
    steps += a > 0 && a < 255;
    last = a;
  }
  EXPECT_EQ(dot->GetPixel32(16, 16).a, 255);
  EXPECT_LE(dot->GetPixel32(31, 16).a, 2) << "all but gone at the rim";
  EXPECT_EQ(dot->GetPixel32(0, 0).a, 0) << "nothing in the corners";
  EXPECT_GE(steps, 6) << "a soft edge, not a cut one";
}

struct TurnCase {
  float degrees;
  Color32 bottomLeft, bottomRight, topLeft, topRight;
};

class ParticlePictureTest : public ParticleRenderTest,
                            public ::testing::WithParamInterface<TurnCase> {};

// A 2 x 2 picture (red bottom-left, green bottom-right, blue top-left, white top-right) turned
// counter-clockwise by the particle's rotation, quarter turns included.
TEST_P(ParticlePictureTest, SpriteShowsUprightTurnedByTheRotation) {
  const TurnCase c = GetParam();
  auto corners = PaintedSprite(2, 2, [](int x, int y) {
    return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite);
  });
  Still(1, 0.4f, corners)->startRotation = c.degrees;
  Frame();
  EXPECT_COLOR(At(-10, -10), c.bottomLeft) << c.degrees;
  EXPECT_COLOR(At(10, -10), c.bottomRight) << c.degrees;
  EXPECT_COLOR(At(-10, 10), c.topLeft) << c.degrees;
  EXPECT_COLOR(At(10, 10), c.topRight) << c.degrees;
  // Each quarter of the picture fills its quarter of the square, up to the middle.
  EXPECT_COLOR(At(-2, -2), c.bottomLeft) << c.degrees;
  EXPECT_COLOR(At(2, 2), c.topRight) << c.degrees;
  EXPECT_COLOR(At(-19, 19), c.topLeft) << c.degrees;
  EXPECT_COLOR(At(19, -19), c.bottomRight) << c.degrees;
}

INSTANTIATE_TEST_SUITE_P(Turns, ParticlePictureTest,
                         ::testing::Values(TurnCase{0, kRed, kGreen, kBlue, kWhite},
                                           TurnCase{90, kBlue, kRed, kWhite, kGreen},
                                           TurnCase{180, kWhite, kBlue, kGreen, kRed},
                                           TurnCase{270, kGreen, kWhite, kRed, kBlue}),
                         [](const auto& info) { return "Deg" + std::to_string(info.index * 90); });

// Turned particles go as one batch (the software renderer copies upright ones one by one, its
// fast path).
TEST_F(ParticleRenderTest, ASystemsParticlesGoInOneCallAndNoneCostNothing) {
  ParticleSystem* ps = Still(50, 0.05f);
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.size = {1.2f, 0.6f, 0};
  ps->startRotation = 30;
  Frame();
  EXPECT_EQ(Renderer::Get().stats().worldItems, 1);
  EXPECT_EQ(Renderer::Get().stats().drawCalls, 1);
  EXPECT_EQ(Renderer::Get().stats().triangles, 100);
  ps->Clear();
  Frame();
  EXPECT_EQ(Renderer::Get().stats().worldItems, 0);
  EXPECT_EQ(Renderer::Get().stats().drawCalls, 0);
}

TEST_F(ParticleRenderTest, FramesShowLocalParticlesWhereTheirSystemIsNow) {
  ParticleSystem* ps = Still(1, 0.2f, Solid(kWhite));
  Frame();
  EXPECT_COLOR(At(0, 0), kWhite);
  ps->transform()->SetPosition({0.4f, 0, 0});  // between frames, as a tween or script would
  Frame();
  EXPECT_COLOR(At(0, 0), kBlack);
  EXPECT_COLOR(At(40, 0), kWhite);
}

}  // namespace
