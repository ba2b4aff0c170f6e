// Image types and materials: the parts sliced, tiled and radially filled images are cut into
// (pure geometry), what they put on the screen through the headless renderer (160 x 90, one
// canvas unit a pixel), and how materials tint and desaturate what they draw.
#include "platform/render/render_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/image/material.h"
#include "platform/image/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using render::ImagePolygon;
using render::ImageQuad;
using test_support::Describe;
using test_support::Near;
using test_support::PaintedSprite;
namespace ui = test_support::ui;

using test_support::kBlack;
using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::kWhite;

// Tolerance for rects and texture coordinates, and the slack in the polygon side tests below,
// where it is compared with a cross product rather than a distance.
constexpr float kEps = 1e-4f;

// Compares the four fields one by one, so two rects covering the same area from different corners
// (a negative width, say) do not match.
bool SameRect(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps &&
         std::fabs(a.width - b.width) < kEps && std::fabs(a.height - b.height) < kEps;
}
std::string Show(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + ")";
}
// Write the arguments as Rect(...) or a variable: the commas of a bare brace list would split it
// into several macro arguments. Both are evaluated a second time when the check fails, so they
// must have no side effects.
#define EXPECT_RECT(actual, expected) \
  EXPECT_TRUE(SameRect(actual, expected)) << Show(actual) << " is not " << Show(expected)

// Adds up the parts without looking for overlaps. Compared with the area of the whole rect it
// catches a gap or a doubled part, unless one happens to make up for the other.
float Area(const std::vector<ImageQuad>& quads) {
  float a = 0;
  for (const ImageQuad& q : quads) a += q.rect.width * q.rect.height;
  return a;
}

// ------------------------------------------------------------------------------ sliced

// A 30 x 30 sprite filling its texture.
constexpr render::ImageSource kSquare{{0, 0, 1, 1}, {30, 30}, {10, 10, 10, 10}};

// The cases fill this by position, so a new field or a changed order has to be carried through
// each entry of the list below.
struct SliceCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only characters
  // GoogleTest accepts there.
  const char* name;
  Rect rect;
  SpriteBorder border;
  // Scales the border from sprite pixels to rect units: a 10 pixel border at 0.5 comes out 5 units
  // wide, while its texture coordinates stay a third of the picture.
  float unitsPerPixel;
  bool fillCenter;
  // Empty rows and columns are not emitted. A left border alone leaves two columns and one row, so
  // 2 parts; a rect with no room for a middle column has 2 x 3 = 6.
  std::size_t parts;
  ImageQuad first, last;  // lower-left and upper-right parts
};

class SliceGeometry : public ::testing::TestWithParam<SliceCase> {};

// Checks only the two ends of the list, which relies on the lower-left part being emitted first
// and the upper-right part last. With the count and the total area, that pins down the layout
// between them.
TEST_P(SliceGeometry, CornersKeepTheirSizeAndTheRestStretches) {
  const SliceCase& c = GetParam();
  std::vector<ImageQuad> quads;
  render::SliceImage(c.rect, {kSquare.uv, kSquare.pixels, c.border}, c.unitsPerPixel, c.fillCenter,
                     quads);
  // Has to stop the test on a mismatch: front() and back() on an empty vector are undefined.
  ASSERT_EQ(quads.size(), c.parts);
  EXPECT_RECT(quads.front().rect, c.first.rect);
  EXPECT_RECT(quads.front().uv, c.first.uv);
  EXPECT_RECT(quads.back().rect, c.last.rect);
  EXPECT_RECT(quads.back().uv, c.last.uv);
  // Without the centre the parts cannot add up to the rect. In the hollow case 100 x 50 loses its
  // 80 x 30 middle and leaves 2600 of 5000.
  if (c.fillCenter) {
    EXPECT_NEAR(Area(quads), c.rect.width * c.rect.height, 1e-2f);
  }
}

// The share of the picture a 10 pixel border takes on a 30 pixel side.
constexpr float kThird = 1.0f / 3;
// The upper-right corner is found from the far edges of the rect. For the half size case at (-50,
// -25) these are 50 and 25, so a 5 unit corner starts at (45, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, SliceGeometry,
    ::testing::Values(SliceCase{"Nine",
                                {0, 0, 100, 50},
                                {10, 10, 10, 10},
                                1,
                                true,
                                9,
                                {{0, 0, 10, 10}, {0, 0, kThird, kThird}},
                                {{90, 40, 10, 10}, {2 * kThird, 2 * kThird, kThird, kThird}}},
                      SliceCase{"HalfSizeBorders",
                                {-50, -25, 100, 50},
                                {10, 10, 10, 10},
                                0.5f,
                                true,
                                9,
                                {{-50, -25, 5, 5}, {0, 0, kThird, kThird}},
                                {{45, 20, 5, 5}, {2 * kThird, 2 * kThird, kThird, kThird}}},
                      SliceCase{"HollowCentre",
                                {0, 0, 100, 50},
                                {10, 10, 10, 10},
                                1,
                                false,
                                8,
                                {{0, 0, 10, 10}, {0, 0, kThird, kThird}},
                                {{90, 40, 10, 10}, {2 * kThird, 2 * kThird, kThird, kThird}}},
                      // Narrower than its two borders: both shrink to half, no middle column, the
                      // corners still show the whole corner of the picture.
                      SliceCase{"NarrowerThanTheBorders",
                                {0, 0, 10, 50},
                                {10, 10, 10, 10},
                                1,
                                true,
                                6,
                                {{0, 0, 5, 10}, {0, 0, kThird, kThird}},
                                {{5, 40, 5, 10}, {2 * kThird, 2 * kThird, kThird, kThird}}},
                      SliceCase{"LeftBorderOnly",
                                {0, 0, 100, 50},
                                {10, 0, 0, 0},
                                1,
                                true,
                                2,
                                {{0, 0, 10, 50}, {0, 0, kThird, 1}},
                                {{10, 0, 90, 50}, {kThird, 0, 2 * kThird, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the parameterised cases are registered under
// the prefix Cases/, which makes them a separate suite.
TEST(SliceGeometry, APartOfAnAtlasKeepsItsTextureCoordinates) {
  std::vector<ImageQuad> quads;
  // 30 x 30 pixels at the upper right of a 60 x 60 texture.
  render::SliceImage({0, 0, 60, 60}, {{0.5f, 0.5f, 0.5f, 0.5f}, {30, 30}, {10, 10, 10, 10}}, 1,
                     true, quads);
  // The sprite's 30 pixels span half the texture, so 10 pixels of border are a third of 0.5, or
  // 1/6. Parts 0, 4 and 8 lie on the diagonal of the 3 x 3 grid, so these checks hold whether
  // parts are listed by row or by column.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_RECT(quads[0].uv, Rect(0.5f, 0.5f, 1.0f / 6, 1.0f / 6));
  EXPECT_RECT(quads[4].uv, Rect(0.5f + 1.0f / 6, 0.5f + 1.0f / 6, 1.0f / 6, 1.0f / 6));
  EXPECT_RECT(quads[8].uv, Rect(0.5f + 2.0f / 6, 0.5f + 2.0f / 6, 1.0f / 6, 1.0f / 6));
}

// ------------------------------------------------------------------------------ tiled

TEST(TileGeometry, RepeatsFromTheLowerLeftAndCutsTheLastColumnAndRow) {
  std::vector<ImageQuad> quads;
  // A 10 x 10 sprite at the upper right of its texture, over 25 x 15.
  render::TileImage({0, 0, 25, 15}, {{0.5f, 0.5f, 0.5f, 0.5f}, {10, 10}, {}}, 1, true, quads);
  // Columns start at 0, 10 and 20 and rows at 0 and 10, which makes 3 x 2 tiles listed row by row
  // from the bottom. Index 2 is therefore the cut end of the first row and index 5 the tile cut
  // both ways.
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_RECT(quads[0].rect, Rect(0, 0, 10, 10));
  EXPECT_RECT(quads[0].uv, Rect(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_RECT(quads[2].rect, Rect(20, 0, 5, 10));
  // A tile cut to 5 of its 10 units also shows half of its picture: 0.5 of texture width becomes
  // 0.25. Keeping the full width here would squeeze the picture instead of cutting it.
  EXPECT_RECT(quads[2].uv, Rect(0.5f, 0.5f, 0.25f, 0.5f));
  EXPECT_RECT(quads[5].rect, Rect(20, 10, 5, 5));
  EXPECT_RECT(quads[5].uv, Rect(0.5f, 0.5f, 0.25f, 0.25f));
  EXPECT_NEAR(Area(quads), 25 * 15, 1e-3f);
}

TEST(TileGeometry, ABorderedSpriteKeepsItsCornersAndTilesItsEdgesAndCentre) {
  std::vector<ImageQuad> quads;
  render::TileImage({0, 0, 100, 50}, kSquare, 1, true, quads);
  // 4 corners, 8 + 8 tiles along the bottom and top edges, 3 + 3 up the sides, 8 x 3 inside.
  EXPECT_EQ(quads.size(), 4u + 16u + 6u + 24u);
  EXPECT_NEAR(Area(quads), 100 * 50, 1e-2f);
  // Tiles may be cut but not stretched, so nothing exceeds the sprite's 10 pixel middle at one
  // unit a pixel.
  for (const ImageQuad& q : quads) {
    EXPECT_LE(q.rect.width, 10 + kEps) << Show(q.rect);
    EXPECT_LE(q.rect.height, 10 + kEps) << Show(q.rect);
  }
  EXPECT_RECT(quads[0].rect, Rect(0, 0, 10, 10));
  EXPECT_RECT(quads[1].rect, Rect(10, 0, 10, 10));  // the first bottom edge tile
  // Edge tiles repeat only the middle third of the border strip, not the corner next to it.
  EXPECT_RECT(quads[1].uv, Rect(kThird, 0, kThird, kThird));

  // Emptied so that the second count cannot include parts of the first call.
  quads.clear();
  // Leaving out the centre drops the 8 x 3 inner tiles only; the corners and all four tiled edges
  // remain.
  render::TileImage({0, 0, 100, 50}, kSquare, 1, false, quads);
  EXPECT_EQ(quads.size(), 4u + 16u + 6u);
}

// One unit tiles over 1000 x 1000 would need a million parts. The count has to stay within
// kMaxTiles, and the lower bound keeps the tiles from growing far more than the limit calls for.
TEST(TileGeometry, AHugeRectTakesLargerTilesRatherThanMillions) {
  std::vector<ImageQuad> quads;
  render::TileImage({0, 0, 1000, 1000}, {{0, 0, 1, 1}, {1, 1}, {}}, 1, true, quads);
  EXPECT_LE(quads.size(), std::size_t(render::kMaxTiles));
  EXPECT_GT(quads.size(), std::size_t(render::kMaxTiles) / 4);
  // The tolerance is wide because rounding errors build up over a long float sum; one unit is
  // still only a millionth of the area.
  EXPECT_NEAR(Area(quads), 1000.0f * 1000.0f, 1.0f);
}

// ------------------------------------------------------------------------------ radial

bool Inside(const ImagePolygon& p, Vector2 q) {
  // A point is inside when it lies to the left of every edge, which holds only for convex,
  // counter-clockwise polygons. For the edge (0, 0) to (1, 0) and the point (0.5, -0.1) the cross
  // product is -0.1, so the point is outside. Points on an edge count as inside, and the modulo
  // closes the outline from the last point to the first.
  for (int i = 0; i < p.count; ++i) {
    const Vector2 a = p.points[i].position, b = p.points[(i + 1) % p.count].position;
    if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < -kEps) return false;
  }
  return true;
}
// The fill is the union of its pieces, so one hit is enough. An empty list covers nothing, which
// is what the cases with amount 0 rely on.
bool Covered(const std::vector<ImagePolygon>& pieces, Vector2 q) {
  for (const ImagePolygon& p : pieces)
    if (Inside(p, q)) return true;
  return false;
}
// Convex and counter-clockwise: every turn goes left.
bool Convex(const ImagePolygon& p) {
  for (int i = 0; i < p.count; ++i) {
    const Vector2 a = p.points[i].position, b = p.points[(i + 1) % p.count].position,
                  c = p.points[(i + 2) % p.count].position;
    // The slack lets points in a straight line, or two that coincide, pass as a turn of zero.
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -kEps) return false;
  }
  return true;
}
// Shoelace formula: each edge adds half the cross product of its ends. Counter-clockwise pieces
// count positive wherever they lie, and a clockwise one would be subtracted. The triangle (0, 0),
// (1, 0), (0, 1) gives 0 + 0.5 + 0 = 0.5.
float Area(const std::vector<ImagePolygon>& pieces) {
  float a = 0;
  for (const ImagePolygon& p : pieces)
    for (int i = 0; i < p.count; ++i) {
      const Vector2 u = p.points[i].position, v = p.points[(i + 1) % p.count].position;
      a += 0.5f * (u.x * v.y - v.x * u.y);
    }
  return a;
}

using Method = Image::FillMethod;
struct RadialCase {
  const char* name;
  Method method;
  // What the number stands for depends on the method. In the cases below 0 to 3 are bottom, right,
  // top, left for Radial360; bottom, left, top, right for Radial180; and bottom-left, top-left,
  // top-right, bottom-right for Radial90.
  int origin;
  bool clockwise;
  // A share of the method's own full sweep, not of a circle: 0.5 is two quadrants for Radial360,
  // but half of the rect for Radial180 and Radial90 as well.
  float amount;
  std::vector<Vector2> in, out;  // points of the unit square inside and outside the fill
};

class RadialGeometry : public ::testing::TestWithParam<RadialCase> {};

// Samples points rather than comparing polygons, so the fill may be cut into pieces in any way.
// Keep the points of a new case off the line where the sweep stops, since Covered counts an edge
// as filled.
TEST_P(RadialGeometry, FillsFromItsOriginInItsDirection) {
  const RadialCase& c = GetParam();
  std::vector<ImagePolygon> pieces;
  render::RadialFill({0, 0, 1, 1}, {0, 0, 1, 1}, c.method, c.origin, c.clockwise, c.amount, pieces);
  for (const ImagePolygon& p : pieces) {
    // Fewer points would enclose nothing, and Inside would accept any point for a polygon with
    // none. Convexity is checked first because Inside is meaningless without it.
    EXPECT_GE(p.count, 3);
    EXPECT_TRUE(Convex(p));
  }
  for (Vector2 q : c.in) EXPECT_TRUE(Covered(pieces, q)) << q.x << ", " << q.y << " not filled";
  for (Vector2 q : c.out) EXPECT_FALSE(Covered(pieces, q)) << q.x << ", " << q.y << " filled";
}

// Directions are as seen with y pointing up. Clockwise from the bottom therefore heads left, and a
// quarter of Radial360 fills the lower-left quadrant, holding (0.25, 0.25); counter-clockwise it
// fills the lower-right one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialGeometry,
    ::testing::Values(
        // Radial360 about the centre; quadrants as points.
        RadialCase{"R360BottomClockwise",
                   Method::Radial360,
                   0,
                   true,
                   0.25f,
                   {{0.25f, 0.25f}},
                   {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
        RadialCase{"R360BottomCounter",
                   Method::Radial360,
                   0,
                   false,
                   0.25f,
                   {{0.75f, 0.25f}},
                   {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        RadialCase{"R360RightClockwise",
                   Method::Radial360,
                   1,
                   true,
                   0.25f,
                   {{0.75f, 0.25f}},
                   {{0.75f, 0.75f}, {0.25f, 0.25f}}},
        RadialCase{"R360TopClockwise",
                   Method::Radial360,
                   2,
                   true,
                   0.25f,
                   {{0.75f, 0.75f}},
                   {{0.25f, 0.75f}, {0.75f, 0.25f}}},
        RadialCase{"R360LeftClockwise",
                   Method::Radial360,
                   3,
                   true,
                   0.25f,
                   {{0.25f, 0.75f}},
                   {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        RadialCase{"R360TopHalf",
                   Method::Radial360,
                   2,
                   true,
                   0.5f,
                   {{0.75f, 0.75f}, {0.75f, 0.25f}},
                   {{0.25f, 0.75f}, {0.25f, 0.25f}}},
        RadialCase{"R360TopThreeQuarters",
                   Method::Radial360,
                   2,
                   true,
                   0.75f,
                   {{0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}},
                   {{0.25f, 0.75f}}},
        // An eighth from the top: the wedge up to the top-right corner.
        RadialCase{"R360TopEighth",
                   Method::Radial360,
                   2,
                   true,
                   0.125f,
                   {{0.6f, 0.9f}},
                   {{0.9f, 0.6f}, {0.4f, 0.9f}}},
        RadialCase{"R360None",
                   Method::Radial360,
                   0,
                   true,
                   0,
                   {},
                   {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.1f}}},
        RadialCase{"R360Whole",
                   Method::Radial360,
                   0,
                   true,
                   1,
                   {{0.01f, 0.01f}, {0.99f, 0.01f}, {0.01f, 0.99f}, {0.99f, 0.99f}},
                   {}},
        // Radial180 about the middle of an edge.
        RadialCase{"R180BottomClockwise",
                   Method::Radial180,
                   0,
                   true,
                   0.5f,
                   {{0.25f, 0.5f}},
                   {{0.75f, 0.5f}}},
        RadialCase{"R180BottomCounter",
                   Method::Radial180,
                   0,
                   false,
                   0.5f,
                   {{0.75f, 0.5f}},
                   {{0.25f, 0.5f}}},
        RadialCase{"R180LeftClockwise",
                   Method::Radial180,
                   1,
                   true,
                   0.5f,
                   {{0.5f, 0.75f}},
                   {{0.5f, 0.25f}}},
        RadialCase{
            "R180TopClockwise", Method::Radial180, 2, true, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
        RadialCase{"R180RightClockwise",
                   Method::Radial180,
                   3,
                   true,
                   0.5f,
                   {{0.5f, 0.25f}},
                   {{0.5f, 0.75f}}},
        RadialCase{"R180Whole",
                   Method::Radial180,
                   0,
                   false,
                   1,
                   {{0.01f, 0.99f}, {0.99f, 0.99f}, {0.5f, 0.5f}},
                   {}},
        // Radial90 about a corner: the first half lies along the edge the sweep starts from.
        RadialCase{"R90BottomLeftClockwise",
                   Method::Radial90,
                   0,
                   true,
                   0.5f,
                   {{0.2f, 0.8f}},
                   {{0.8f, 0.2f}}},
        RadialCase{"R90BottomLeftCounter",
                   Method::Radial90,
                   0,
                   false,
                   0.5f,
                   {{0.8f, 0.2f}},
                   {{0.2f, 0.8f}}},
        RadialCase{
            "R90TopLeftClockwise", Method::Radial90, 1, true, 0.5f, {{0.8f, 0.8f}}, {{0.2f, 0.2f}}},
        RadialCase{"R90TopRightClockwise",
                   Method::Radial90,
                   2,
                   true,
                   0.5f,
                   {{0.8f, 0.2f}},
                   {{0.2f, 0.8f}}},
        RadialCase{"R90BottomRightClockwise",
                   Method::Radial90,
                   3,
                   true,
                   0.5f,
                   {{0.2f, 0.2f}},
                   {{0.8f, 0.8f}}},
        RadialCase{"R90None", Method::Radial90, 2, false, 0, {}, {{0.5f, 0.5f}}},
        RadialCase{
            "R90Whole", Method::Radial90, 2, false, 1, {{0.01f, 0.01f}, {0.99f, 0.99f}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadialGeometry, EachQuarterTakesAnEvenShareWhateverTheRectsShape) {
  std::vector<ImagePolygon> pieces;
  // An eighth of a 360 fill of a wide rect reaches the corner: a triangle of an eighth the area.
  render::RadialFill({10, 20, 200, 50}, {0, 0, 1, 1}, Method::Radial360, 0, true, 0.125f, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  // The triangle runs from the centre (110, 45) to the bottom middle (110, 20) and the corner (10,
  // 20): 100 x 25 / 2 = 1250, an eighth of 10000. A true 45 degree cut would meet the bottom edge
  // at x = 85 and cover only 312.5, so the sweep must be measured on the unit square and then
  // stretched.
  EXPECT_NEAR(Area(pieces), 200 * 50 / 8.0f, 1e-2f);
  const ImagePolygon& p = pieces[0];
  bool corner = false;  // the lower-left one
  for (int i = 0; i < p.count; ++i)
    corner = corner || (std::fabs(p.points[i].position.x - 10) < kEps &&
                        std::fabs(p.points[i].position.y - 20) < kEps);
  EXPECT_TRUE(corner);

  pieces.clear();
  // A whole fill, here counter-clockwise from the top, still comes in four pieces, and together
  // they must cover the rect exactly once.
  render::RadialFill({10, 20, 200, 50}, {0, 0, 1, 1}, Method::Radial360, 2, false, 1, pieces);
  EXPECT_EQ(pieces.size(), 4u);
  EXPECT_NEAR(Area(pieces), 200 * 50, 1e-1f);
}

TEST(RadialGeometry, TextureCoordinatesFollowThePositions) {
  std::vector<ImagePolygon> pieces;
  // Neither rect starts at zero or is square, so a forgotten offset or a swapped axis shows up.
  const Rect rect{-20, -10, 40, 20}, uv{0.5f, 0.25f, 0.25f, 0.5f};
  render::RadialFill(rect, uv, Method::Radial180, 1, true, 0.7f, pieces);
  // Without this the loops below would pass on an empty list.
  ASSERT_FALSE(pieces.empty());
  for (const ImagePolygon& p : pieces)
    for (int i = 0; i < p.count; ++i) {
      // The position as a fraction of the rect, which must give the same fraction of the texture
      // part. A point at x = 0 is (0 + 20) / 40 = 0.5 of the way across, so its u is 0.5 + 0.5 x
      // 0.25 = 0.625.
      const Vector2 s{(p.points[i].position.x - rect.x) / rect.width,
                      (p.points[i].position.y - rect.y) / rect.height};
      EXPECT_NEAR(p.points[i].uv.x, uv.x + s.x * uv.width, kEps);
      EXPECT_NEAR(p.points[i].uv.y, uv.y + s.y * uv.height, kEps);
    }
}

// RadialFill yields no polygons for these two methods, even at half amount, so a caller must draw
// them in some other way.
TEST(RadialGeometry, HorizontalAndVerticalAreNotRadial) {
  std::vector<ImagePolygon> pieces;
  render::RadialFill({0, 0, 1, 1}, {0, 0, 1, 1}, Method::Horizontal, 0, true, 0.5f, pieces);
  render::RadialFill({0, 0, 1, 1}, {0, 0, 1, 1}, Method::Vertical, 0, true, 0.5f, pieces);
  EXPECT_TRUE(pieces.empty());
}

// ------------------------------------------------------------------------------ on screen

class ImageTypesTest : public test_support::RenderTest {
 protected:
  // The last frame, read once.
  PixelImage Screen() const { return ReadScreen(); }
  // Rows are stored from the bottom up, which is why the tests can use the same coordinates as
  // Placed. The index is not checked, so x and y must lie on the screen.
  static Color32 At(const PixelImage& s, int x, int y) {
    return s.pixels[std::size_t(y) * s.width + x];
  }
  // An image of `size` whose lower-left corner is the screen pixel (x0, y0).
  Image* Placed(Vector2 size, int x0, int y0) {
    return Build([&] {
      Image* i = ui::Image("Image", canvas, {0, 0}, size);
      i->rectTransform()->SetPivot({0, 0});
      // The position is measured from the middle of the canvas, so half the screen is taken off:
      // pixel (10, 5) becomes (-70, -40). With the pivot at the lower-left corner, that is the
      // corner being placed.
      i->rectTransform()->SetAnchoredPosition({float(x0 - kWidth / 2), float(y0 - kHeight / 2)});
      return i;
    });
  }
};

// A 12 x 12 sprite with a 4 pixel border: corners red, edges green, the centre blue.
std::shared_ptr<Sprite> BorderedSprite() {
  auto sprite = PaintedSprite(12, 12, [](int x, int y) {
    // Counts the axes on which the pixel lies in the border: 2 makes a corner, 1 an edge, 0 the
    // centre. Pixel (1, 5) is in the left border only and comes out green.
    const int edges = (x < 4 || x >= 8) + (y < 4 || y >= 8);
    return edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
  });
  EXPECT_TRUE(sprite->SetBorder({4, 4, 4, 4}));
  return sprite;
}

// The expected corner is the 4 pixel border divided by the multiplier, so 2 gives corners of 2
// pixels. It does not depend on the panel's size.
struct PanelCase {
  int width, height;
  float multiplier;  // pixelsPerUnitMultiplier
  int corner;        // the corners' size on screen
};

// WithParamInterface adds only the parameter; the GoogleTest base class already comes through
// ImageTypesTest, and TestWithParam would bring in a second one.
class SlicedPanel : public ImageTypesTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SlicedPanel, CornersKeepTheirPixelSize) {
  const PanelCase& c = GetParam();
  // x1 and y1 are one past the last pixel: a 20 x 20 panel covers x 10 to 29 and y 5 to 24.
  const int x0 = 10, y0 = 5, x1 = x0 + c.width, y1 = y0 + c.height;
  Image* image = Placed({float(c.width), float(c.height)}, x0, y0);
  image->SetSprite(BorderedSprite());
  image->imageType = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = c.multiplier;
  Frame();
  const PixelImage s = Screen();
  const int k = c.corner;
  // Each corner block is red to its last pixel, and the edges begin right after it.
  for (int cx : {x0, x1 - k})
    for (int cy : {y0, y1 - k})
      for (int y = cy; y < cy + k; ++y)
        for (int x = cx; x < cx + k; ++x) EXPECT_COLOR(At(s, x, y), kRed) << x << ", " << y;
  // One sample on each side of the panel, directly next to a corner block, so corners even a pixel
  // too large would fail.
  EXPECT_COLOR(At(s, x0 + k, y0), kGreen);
  EXPECT_COLOR(At(s, x1 - k - 1, y1 - 1), kGreen);
  EXPECT_COLOR(At(s, x0, y0 + k), kGreen);
  EXPECT_COLOR(At(s, x1 - 1, y1 - k - 1), kGreen);
  EXPECT_COLOR(At(s, (x0 + x1) / 2, (y0 + y1) / 2), kBlue);
  // The first pixel to the right of the panel is still background.
  EXPECT_COLOR(At(s, x1, y0), kBlack);
}

// The largest panel ends at x = 150 and y = 85, inside the 160 x 90 screen. A larger one would
// make the test read past the picture.
INSTANTIATE_TEST_SUITE_P(Sizes, SlicedPanel,
                         ::testing::Values(PanelCase{20, 20, 1, 4}, PanelCase{60, 30, 1, 4},
                                           PanelCase{140, 80, 1, 4}, PanelCase{60, 30, 2, 2}));

TEST_F(ImageTypesTest, ASlicedPanelWithoutItsCentreShowsWhatIsBehind) {
  Image* image = Placed({40, 40}, 10, 10);
  image->SetSprite(BorderedSprite());
  image->imageType = Image::Type::Sliced;
  image->fillCenter = false;
  Frame();
  const PixelImage s = Screen();
  // The 4 pixel border leaves a hole from 14 to 45 both ways, so (30, 30) shows the background
  // while the bottom edge and the corner are still drawn.
  EXPECT_COLOR(At(s, 30, 30), kBlack);
  EXPECT_COLOR(At(s, 30, 10), kGreen);
  EXPECT_COLOR(At(s, 10, 10), kRed);
}

TEST_F(ImageTypesTest, ASpriteWithoutABorderDrawsSlicedAsSimple) {
  Image* image = Placed({40, 40}, 10, 10);
  image->SetSprite(PaintedSprite(2, 1, [](int x, int) { return x == 0 ? kRed : kGreen; }));
  image->imageType = Image::Type::Sliced;
  Frame();
  const PixelImage s = Screen();
  // The two sprite pixels are stretched over 40 screen pixels from x = 10, so the colours meet
  // between 29 and 30.
  EXPECT_COLOR(At(s, 29, 30), kRed);
  EXPECT_COLOR(At(s, 30, 30), kGreen);
}

TEST_F(ImageTypesTest, TiledImagesRepeatTheSpriteAndCutTheLastTiles) {
  // 10 x 10, in 5 x 5 quarters: red and green at the bottom, blue and white at the top.
  auto sprite = PaintedSprite(10, 10, [](int x, int y) {
    return y < 5 ? (x < 5 ? kRed : kGreen) : (x < 5 ? kBlue : kWhite);
  });
  Image* image = Placed({25, 15}, 40, 20);
  image->SetSprite(sprite);
  image->imageType = Image::Type::Tiled;
  Frame();
  const PixelImage s = Screen();
  // Along the bottom row: a tile boundary every 10 pixels, the last tile half wide.
  const Color32 bottom[] = {kRed, kGreen, kRed, kGreen, kRed};
  for (int i = 0; i < 5; ++i) {
    // Samples the lower-left and upper-right pixel of each 5 x 5 block, so a boundary shifted by
    // one pixel either way is noticed.
    EXPECT_COLOR(At(s, 40 + 5 * i, 20), bottom[i]) << "column " << 5 * i;
    EXPECT_COLOR(At(s, 44 + 5 * i, 24), bottom[i]) << "column " << 5 * i + 4;
  }
  EXPECT_COLOR(At(s, 65, 20), kBlack);
  // Up the first column: bottom, top, then the cut row shows the bottom half again.
  EXPECT_COLOR(At(s, 40, 25), kBlue);
  EXPECT_COLOR(At(s, 40, 29), kBlue);
  // The second row of tiles starts at 20 + 10 = 30 and has 5 of its 10 pixels left before the
  // image ends at 35.
  EXPECT_COLOR(At(s, 40, 30), kRed);
  EXPECT_COLOR(At(s, 40, 34), kRed);
  EXPECT_COLOR(At(s, 40, 35), kBlack);
}

// A 2 x 2 picture: red bottom-left, green bottom-right, blue top-left, white top-right.
std::shared_ptr<Sprite> Corners() {
  return PaintedSprite(2, 2, [](int x, int y) {
    return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite);
  });
}

TEST_F(ImageTypesTest, Radial360AtAQuarterDrawsOneQuadrantFromTheTopClockwise) {
  Image* image = Placed({40, 40}, 40, 20);  // centre (60, 40)
  image->SetSprite(Corners());
  image->imageType = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  // The top. fillClockwise is not set here, so the test also depends on clockwise being the
  // default.
  image->fillOrigin = 2;
  image->SetFillAmount(0.25f);
  Frame();
  PixelImage s = Screen();
  EXPECT_COLOR(At(s, 70, 50), kWhite);  // top right, with its part of the picture
  EXPECT_COLOR(At(s, 79, 59), kWhite);
  EXPECT_COLOR(At(s, 50, 50), kBlack);
  EXPECT_COLOR(At(s, 70, 30), kBlack);
  EXPECT_COLOR(At(s, 50, 30), kBlack);

  // An eighth: the wedge from straight up to the top-right corner.
  image->SetFillAmount(0.125f);
  Frame();
  s = Screen();
  // Relative to the centre (60, 40) this is (3, 15), above the diagonal to the corner and so
  // inside the wedge. (15, 5) is past the diagonal, and (-3, 15) lies on the other side of the
  // start line.
  EXPECT_COLOR(At(s, 63, 55), kWhite);
  EXPECT_COLOR(At(s, 75, 45), kBlack);
  EXPECT_COLOR(At(s, 57, 55), kBlack);
}

// No sprite is set, so the fill has to work from the graphic's colour alone.
TEST_F(ImageTypesTest, RadialFillsOfAPlainRectDrawInItsColour) {
  Image* image = Placed({40, 40}, 40, 20);
  image->SetColor(Color::green());
  image->imageType = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial180;
  image->fillOrigin = 0;
  image->fillClockwise = false;  // from the right, up over the top
  image->SetFillAmount(0.5f);
  Frame();
  const PixelImage s = Screen();
  // The sweep turns about the bottom middle (60, 20), and half of it ends straight up. The right
  // half is filled and the left half stays background.
  EXPECT_COLOR(At(s, 70, 30), kGreen);
  EXPECT_COLOR(At(s, 50, 30), kBlack);
}

// ------------------------------------------------------------------------------ materials

// A picture of many colours, opaque.
std::shared_ptr<Sprite> Colourful() {
  return PaintedSprite(16, 16, [](int x, int y) {
    // With x and y up to 15 the largest values are 240, 255 and 225, so nothing wraps around in a
    // byte.
    return Color32{std::uint8_t(x * 16), std::uint8_t(255 - y * 16), std::uint8_t(x * y), 255};
  });
}

// Every pixel of the box [x0, x1) x [y0, y1) has R = G = B; and the box is not one colour.
void ExpectGrey(const PixelImage& s, int x0, int y0, int x1, int y1) {
  // Mismatches are counted and reported once instead of failing for each pixel.
  int wrong = 0;
  std::set<int> shades;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color32 p = s.pixels[std::size_t(y) * s.width + x];
      wrong += p.r != p.g || p.g != p.b;
      shades.insert(p.r);
    }
  EXPECT_EQ(wrong, 0);
  // An empty black box would pass the grey test as well; asking for several shades proves that a
  // picture was drawn.
  EXPECT_GT(shades.size(), 4u) << "the picture shows through in shades of grey";
}

TEST_F(ImageTypesTest, AGreyMaterialDrawsEveryPixelOfAColouredPictureGrey) {
  Image* image = Placed({32, 32}, 10, 10);
  image->SetSprite(Colourful());
  image->SetColor({1, 0.6f, 0.3f, 1});  // a tint is taken to grey too
  image->material = Material::Grey();
  Frame();
  ExpectGrey(Screen(), 10, 10, 42, 42);

  // Turned, it goes as triangles; still grey.
  image->rectTransform()->SetLocalEulerAngles({0, 0, 30});
  Frame();
  // The turned picture no longer fills this box. The black background showing in the gaps has
  // equal channels too, so the check still holds.
  ExpectGrey(Screen(), 10, 10, 42, 42);

  // Without the material, the colours come back.
  image->rectTransform()->SetLocalEulerAngles({0, 0, 0});
  image->material = nullptr;
  Frame();
  // Picture pixel (10, 5), as each is drawn 2 x 2: its colour (160, 175, 50) under the tint is
  // about (160, 105, 15), clearly not grey.
  const Color32 p = At(Screen(), 30, 20);
  EXPECT_FALSE(p.r == p.g && p.g == p.b) << Describe(p);
}

TEST_F(ImageTypesTest, GreyReachesPlainRectsRawImagesAndSprites) {
  Image* rect = Placed({20, 20}, 10, 10);
  rect->SetColor(Color::red());
  rect->material = Material::Grey();
  auto* raw = Build([&] {
    auto* r = ui::Rect("Raw", canvas, {0, 0}, {32, 32})->gameObject()->AddComponent<RawImage>();
    r->texture = Colourful()->sharedTexture();
    r->material = Material::Grey();
    return r;
  });
  auto* sprite = Build([&] {
    auto* s = Make("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = Colourful();  // 0.16 world units: 16 pixels
    s->transform()->SetPosition({0.5f, 0, 0});
    s->material = Material::Grey();
    return s;
  });
  Frame();
  const PixelImage s = Screen();
  const Color32 red = At(s, 15, 15);
  EXPECT_EQ(red.r, red.g);
  EXPECT_EQ(red.g, red.b);
  // Red's weight in the luma is 0.299, and 0.299 x 255 is about 76.
  EXPECT_NEAR(red.r, 76, 2);  // the luma of red
  // The raw image is 32 x 32 about the screen centre (80, 45), which gives x 64 to 95 and y 29 to
  // 60.
  ExpectGrey(s, 64, 29, 96, 61);
  // At 100 pixels a world unit, 0.5 puts the sprite's centre at x = 130, and its 16 pixels span
  // 122 to 137.
  ExpectGrey(s, 122, 37, 138, 53);
  (void)raw;
  (void)sprite;
}

TEST_F(ImageTypesTest, TheGreyCopyIsMadeOncePerVersion) {
  auto sprite = Colourful();
  Image* image = Placed({32, 32}, 10, 10);
  image->SetSprite(sprite);
  image->material = Material::Grey();
  // Held by reference so that later reads see the running count, while the next line copies the
  // number to compare with.
  const auto& stats = Renderer::Get().stats();
  const auto before = stats.textureUploads;
  StepFrames(3);
  // Two uploads over three frames: later frames reuse both copies. The change to the texture below
  // makes both stale, which costs exactly two more.
  EXPECT_EQ(stats.textureUploads, before + 2);  // the plain copy and the grey one
  sprite->texture()->Fill(kRed);
  sprite->texture()->Apply();
  StepFrames(2);
  EXPECT_EQ(stats.textureUploads, before + 4);
  const Color32 p = At(Screen(), 20, 20);
  // Shows that the grey copy was rebuilt from the new red pixels and not merely uploaded again.
  EXPECT_NEAR(p.r, 76, 2);
  EXPECT_EQ(p.r, p.b);
}

TEST_F(ImageTypesTest, AMaterialsColourMultipliesTheGraphicsColour) {
  Image* image = Placed({20, 20}, 10, 10);
  // White leaves the product to the two colours alone.
  image->SetSprite(PaintedSprite(2, 2, [](int, int) { return kWhite; }));
  image->SetColor({1, 0.5f, 1, 1});
  image->material = std::make_shared<Material>(Material::kDefaultName, Color(0.5f, 1, 1, 1));
  Image* plain = Placed({20, 20}, 40, 10);
  plain->SetColor(Color::white());
  plain->material = std::make_shared<Material>("", Color(0, 0, 1, 1));
  Frame();
  const PixelImage s = Screen();
  // Channel by channel, (1, 0.5, 1) times (0.5, 1, 1) is (0.5, 0.5, 1), and 0.5 x 255 = 127.5 is
  // rounded up to 128.
  EXPECT_COLOR(At(s, 20, 20), (Color32{128, 128, 255, 255}));
  EXPECT_COLOR(At(s, 50, 20), kBlue);
  EXPECT_FALSE(log.Contains("unknown material"));
}

TEST_F(ImageTypesTest, AnUnknownMaterialDrawsAsTheDefaultAndIsLoggedOnce) {
  auto shiny = std::make_shared<Material>("Shiny");
  for (int x0 : {10, 40}) {
    Image* image = Placed({20, 20}, x0, 10);
    image->SetSprite(PaintedSprite(2, 2, [](int, int) { return kGreen; }));
    image->material = shiny;
  }
  StepFrames(3);
  // Two images share the material for three frames, so a message for each image in each frame
  // would come to six.
  EXPECT_EQ(log.Count("unknown material 'Shiny'"), 1);
  const PixelImage s = Screen();
  EXPECT_COLOR(At(s, 20, 20), kGreen);
  EXPECT_COLOR(At(s, 50, 20), kGreen);
}

}  // namespace
