// Smooth edges: the fringe geometry (render_edges.h), what it puts on the screen headless, and
// the scene kit's coverage shapes (scene_kit.h). Screens are 160 x 90 with a canvas at one unit a
// pixel (tests/support/platform/render_support.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_edges.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using test_support::Describe;
using test_support::Near;
namespace ui = test_support::ui;

using test_support::kBlack;
using test_support::kRed;

// ------------------------------------------------------------------------------ geometry

render::Polygon Regular(int sides, float radius, float turn, bool clockwise) {
  render::Polygon poly;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + float(clockwise ? i : -i) * 2 * std::numbers::pi_v<float> / float(sides);
    poly.push_back({{50 + radius * std::cos(a), 50 + radius * std::sin(a)},
                    {255, 255, 255, 255},
                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  return poly;
}

float Area(std::span<const SDL_Vertex> v) {
  float a = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const SDL_FPoint p = v[i].position, q = v[(i + 1) % v.size()].position;
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

float Perimeter(const render::Polygon& poly) {
  float p = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const SDL_FPoint a = poly[i].position, b = poly[(i + 1) % poly.size()].position;
    p += std::hypot(b.x - a.x, b.y - a.y);
  }
  return p;
}

struct FringeCase {
  const char* name;
  int sides;
  float radius, turn;
  bool clockwise;
};

class FringeTest : public ::testing::TestWithParam<FringeCase> {};

// The inner polygon loses and the outer ring gains half a pixel along each edge, so the
// coverage (full inside, a ramp across the fringe) keeps the shape's area.
TEST_P(FringeTest, InnerAndOuterRingsLieHalfAPixelEitherSideOfEachEdge) {
  const FringeCase& c = GetParam();
  const render::Polygon poly = Regular(c.sides, c.radius, c.turn, c.clockwise);
  std::vector<std::uint8_t> smooth;
  ASSERT_TRUE(render::MarkSlantedEdges(poly, {}, smooth));
  render::Mesh mesh;
  render::AddFringe(poly, smooth, mesh);
  const std::size_t n = poly.size();
  ASSERT_EQ(mesh.vertices.size(), 2 * n);
  const std::span<const SDL_Vertex> inner(mesh.vertices.data(), n),
      outer(mesh.vertices.data() + n, n);
  const float area = Area(poly), half = 0.5f * Perimeter(poly);
  // Offsetting a regular polygon by d changes its area by d times its perimeter, plus
  // n d^2 tan(pi / n) at the corners either way.
  const float corners = float(n) * 0.25f * std::tan(std::numbers::pi_v<float> / float(n));
  EXPECT_NEAR(Area(outer), area + half + corners, 0.01f * area) << c.name;
  EXPECT_NEAR(Area(inner), area - half + corners, 0.01f * area) << c.name;
  for (std::size_t k = 0; k < n; ++k) {
    EXPECT_EQ(inner[k].color.a, 255) << c.name;
    EXPECT_EQ(outer[k].color.a, 0) << c.name;
    // Texture coordinates continue the polygon's own mapping, within its range.
    EXPECT_GE(outer[k].tex_coord.x, 0.0f);
    EXPECT_LE(outer[k].tex_coord.x, 1.0f);
  }
  std::size_t marked = 0;
  for (std::uint8_t s : smooth) marked += s;
  EXPECT_EQ(mesh.indices.size(), 3 * (n - 2) + 6 * marked);
  for (int i : mesh.indices) EXPECT_LT(std::size_t(i), mesh.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, FringeTest,
    ::testing::Values(FringeCase{"rotated square clockwise", 4, 20, 0.3f, true},
                      FringeCase{"rotated square counter-clockwise", 4, 20, 0.3f, false},
                      FringeCase{"triangle", 3, 30, 0.2f, true},
                      FringeCase{"triangle counter-clockwise", 3, 30, 0.2f, false},
                      FringeCase{"octagon", 8, 25, 0.1f, false},
                      FringeCase{"small square", 4, 3, 0.5f, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

TEST(RenderEdges, EdgesAlongThePixelGridOrOnAMaskStayHard) {
  // An upright square: nothing to smooth.
  render::Polygon square{
      {{10, 10}, {}, {}}, {{30, 10}, {}, {}}, {{30, 30}, {}, {}}, {{10, 30}, {}, {}}};
  std::vector<std::uint8_t> smooth;
  EXPECT_FALSE(render::MarkSlantedEdges(square, {}, smooth));
  // A diamond cut by a slanted mask edge through two of its corners: that edge stays hard.
  render::Polygon diamond{
      {{20, 0}, {}, {}}, {{40, 20}, {}, {}}, {{20, 40}, {}, {}}, {{0, 20}, {}, {}}};
  const SDL_FPoint mask[] = {{0, -20}, {80, 60}, {0, 140}, {-80, 60}};  // holds the diamond
  const std::span<const SDL_FPoint> masks[] = {mask};
  ASSERT_TRUE(render::MarkSlantedEdges(diamond, masks, smooth));
  EXPECT_EQ(smooth, (std::vector<std::uint8_t>{0, 1, 1, 1}));
  // Nothing of the fringe crosses the hard edge (x - y = 20 on its line, the diamond above it).
  render::Mesh mesh;
  render::AddFringe(diamond, smooth, mesh);
  for (const SDL_Vertex& v : mesh.vertices)
    EXPECT_LE(v.position.x - v.position.y, 20 + 1e-3f) << v.position.x << ", " << v.position.y;
}

TEST(RenderEdges, SliversKeepTheirEdgesAndFringeOutwardOnly) {
  // 0.4 pixels across: moving both long edges in would turn it inside out.
  render::Polygon sliver{
      {{0, 0}, {}, {}}, {{20, 20}, {}, {}}, {{20.3f, 19.7f}, {}, {}}, {{0.3f, -0.3f}, {}, {}}};
  std::vector<std::uint8_t> smooth;
  ASSERT_TRUE(render::MarkSlantedEdges(sliver, {}, smooth));
  render::Mesh mesh;
  render::AddFringe(sliver, smooth, mesh);
  for (std::size_t k = 0; k < sliver.size(); ++k) {
    EXPECT_FLOAT_EQ(mesh.vertices[k].position.x, sliver[k].position.x);
    EXPECT_FLOAT_EQ(mesh.vertices[k].position.y, sliver[k].position.y);
  }
  EXPECT_GT(Area(std::span(mesh.vertices).subspan(4)), Area(sliver));
}

TEST(RenderEdges, LinesFringeTheirLongSidesAndThinOnesFade) {
  const render::LinePoint wide[] = {{{0, 0}, {0, 1}, 3, {0, 0, 255, 255}},
                                    {{10, 0}, {0, 1}, 3, {0, 0, 255, 255}}};
  render::Mesh mesh;
  render::AddLine(wide, mesh);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices.size(), 3u * 6);
  // Across the first point: outer left, inner left, inner right, outer right.
  const float ys[] = {3.5f, 2.5f, -2.5f, -3.5f};
  const Uint8 alphas[] = {0, 255, 255, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(mesh.vertices[std::size_t(i)].position.y, ys[i]);
    EXPECT_EQ(mesh.vertices[std::size_t(i)].color.a, alphas[i]);
  }
  const render::LinePoint thin[] = {{{0, 0}, {0, 1}, 0.25f, {0, 0, 255, 255}},
                                    {{10, 0}, {0, 1}, 0.25f, {0, 0, 255, 255}}};
  render::AddLine(thin, mesh);
  EXPECT_EQ(mesh.vertices[1].color.a, 128);  // half a pixel wide: half as strong
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.y, 0);
}

// ------------------------------------------------------------------------------ on screen

class EdgesTest : public test_support::RenderTest {
 protected:
  // Pixels in the box (canvas units) whose red is neither 0 nor 255, and those at 255.
  void CountRed(int x0, int y0, int x1, int y1, int& partial, int& full) const {
    partial = full = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 c = At(float(x), float(y));
        partial += c.r > 8 && c.r < 247;
        full += c.r == 255;
      }
  }
};

TEST_F(EdgesTest, RotatedSquaresEdgePixelsBlendWhileItsInsideStaysExact) {
  Build([&] {
    ui::Image("Square", canvas, {0, 0}, {40, 40}, Color::red())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 30});
    return 0;
  });
  Frame();
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(40, 0), kBlack);
  int partial, full;
  CountRed(-30, -30, 30, 30, partial, full);
  // Four slanted edges of 40 pixels: about one blended pixel per pixel of edge length.
  EXPECT_GT(partial, 100);
  EXPECT_LT(partial, 260);
  // The coverage adds up to the square's area (1600 pixels), not half a pixel more all round.
  float covered = 0;
  for (int y = -30; y < 30; ++y)
    for (int x = -30; x < 30; ++x) covered += float(At(float(x), float(y)).r) / 255;
  // SDL's rasteriser rounds a little outward; a fringe laid outside the edges would add 80.
  EXPECT_NEAR(covered, 1600, 40);
}

TEST_F(EdgesTest, UprightRectsOnWholePixelsStayExactAndSharp) {
  Build([&] {
    ui::Image("Box", canvas, {0, 0}, {40, 20}, Color::red());
    return 0;
  });
  Frame();
  int partial, full;
  CountRed(-30, -20, 30, 20, partial, full);
  EXPECT_EQ(partial, 0);
  EXPECT_EQ(full, 40 * 20);
  EXPECT_EQ(At(-20, -10), kRed);  // its corner pixels
  EXPECT_EQ(At(19, 9), kRed);
  EXPECT_EQ(At(-21, 0), kBlack);  // and those just beside it
  EXPECT_EQ(At(20, 0), kBlack);
  EXPECT_EQ(At(0, 10), kBlack);
}

// A rotated square under a mask that cuts through it, upright and turned: nothing shows outside
// the mask, not even the fringe.
TEST_F(EdgesTest, MaskedRotatedRectsFringeStaysInsideTheMask) {
  for (float maskTurn : {0.0f, 20.0f}) {
    RectTransform* mask = Build([&] {
      RectTransform* m = ui::Rect("Mask", canvas, {0, 0}, {30, 30});
      m->gameObject()->AddComponent<RectMask2D>();
      m->SetLocalEulerAngles({0, 0, maskTurn});
      ui::Image("Square", m, {0, 0}, {36, 36}, Color::red())
          ->transform()
          ->SetLocalEulerAngles({0, 0, 45 - maskTurn});
      return m;
    });
    Frame();
    const float turn = maskTurn * std::numbers::pi_v<float> / 180;
    int outside = 0;
    for (int y = -40; y < 40; ++y)
      for (int x = -40; x < 40; ++x) {
        // The pixel's centre in the mask's own frame; a pixel wholly outside shows nothing.
        const float cx = x + 0.5f, cy = y + 0.5f;
        const float lx = cx * std::cos(turn) + cy * std::sin(turn);
        const float ly = -cx * std::sin(turn) + cy * std::cos(turn);
        if (std::max(std::fabs(lx), std::fabs(ly)) < 15 + 0.71f) continue;
        if (At(float(x), float(y)) != kBlack) ++outside;
      }
    EXPECT_EQ(outside, 0) << "mask turned " << maskTurn;
    EXPECT_EQ(At(0, 0), kRed);
    mask->gameObject()->SetActive(false);
  }
}

TEST_F(EdgesTest, DiagonalLinesBlendAlongTheirSides) {
  Build([&] {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}});  // 100 canvas units a world unit
    line->startWidth = line->endWidth = 0.06f;
    line->startColor = line->endColor = Color::red();
    return line;
  });
  Frame();
  EXPECT_EQ(At(0, 0), kRed);
  int partial, full;
  CountRed(-30, -30, 30, 30, partial, full);
  EXPECT_GT(partial, 60);  // two sides of about 85 pixels
  EXPECT_GT(full, 200);
}

// A disc's edge pixels take the share of them it covers, as a kit sprite and on screen.
TEST_F(EdgesTest, DiscEdgePixelsTakeIntermediateAlpha) {
  const auto disc = ui::DiscSprite({255, 0, 0, 255}, 32);
  const Texture2D& t = *disc->texture();
  int partial = 0;
  float covered = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t a = t.GetPixel32(x, y).a;
      partial += a > 8 && a < 247;  // as counted on screen below
      covered += float(a) / 255;
    }
  EXPECT_EQ(t.GetPixel32(16, 16).a, 255);
  EXPECT_EQ(t.GetPixel32(0, 0).a, 0);
  EXPECT_GT(partial, 60);  // about one a pixel of its edge (100 pixels round)
  EXPECT_NEAR(covered, std::numbers::pi_v<float> * 16 * 16, 8);

  Build([&] {
    ui::Image("Disc", canvas, {0, 0}, {32, 32})->SetSprite(disc);
    return 0;
  });
  Frame();
  int onScreen, full;
  CountRed(-20, -20, 20, 20, onScreen, full);
  EXPECT_EQ(onScreen, partial);  // drawn at its size: texel for pixel
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(-17, 0), kBlack);
}

// ------------------------------------------------------------------------------ kit shapes

struct DistanceCase {
  const char* name;
  float distance, expected;
};

TEST(KitShapes, SignedDistancesOfEachShape) {
  const Vector2 c{10, 10};
  const std::vector<Vector2> star = ui::StarPoints(c, 5, 10, 4);
  const Vector2 diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
  const DistanceCase cases[] = {
      {"disc centre", ui::DiscDistance(c, c, 5), -5},
      {"disc outside", ui::DiscDistance({18, 10}, c, 5), 3},
      {"ring on its circle", ui::RingDistance({15, 10}, c, 5, 2), -1},
      {"ring's hole", ui::RingDistance(c, c, 5, 2), 4},
      {"box side", ui::RoundedBoxDistance({10, 17}, c, {8, 6}, 3), 1},
      {"box corner rounded", ui::RoundedBoxDistance({18, 16}, c, {8, 6}, 3),
       3 * std::sqrt(2.0f) - 3},
      {"box inside", ui::RoundedBoxDistance(c, c, {8, 6}, 3), -6},
      {"square corner", ui::RoundedBoxDistance({19, 17}, c, {8, 6}, 0), std::sqrt(2.0f)},
      {"star tip", ui::PolygonDistance({10, 21}, star), 1},
      {"star centre", ui::PolygonDistance(c, star), -4},
      {"diamond outside", ui::PolygonDistance({0, 0}, diamond), std::sqrt(50.0f)},
      {"diamond inside", ui::PolygonDistance(c, diamond), -std::sqrt(50.0f)},
  };
  for (const DistanceCase& k : cases) EXPECT_NEAR(k.distance, k.expected, 1e-3f) << k.name;
}

TEST(KitShapes, EdgeAlphaRampsAcrossThePixelTheEdgeCrosses) {
  EXPECT_EQ(ui::EdgeAlpha(-2), 1);
  EXPECT_EQ(ui::EdgeAlpha(-0.5f), 1);
  EXPECT_EQ(ui::EdgeAlpha(0), 0.5f);
  EXPECT_EQ(ui::EdgeAlpha(0.25f), 0.25f);
  EXPECT_EQ(ui::EdgeAlpha(0.5f), 0);
  EXPECT_EQ(ui::EdgeAlpha(NAN), 0);
  EXPECT_EQ(ui::Covered({10, 20, 30, 200}, 0.5f), (Color32{10, 20, 30, 100}));
  EXPECT_EQ(ui::Covered({10, 20, 30, 200}, 0).a, 0);
}

}  // namespace
