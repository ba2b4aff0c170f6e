/*
 * Checks the conversions between screen pixels, world positions and canvas units on a landscape
 * and a portrait screen. The fixture sets the screen size, then builds a canvas that follows the
 * screen height and a main camera, and the tests convert the same points along different paths and
 * compare the results. World canvases are covered through their own camera and through the main
 * one. The last test pins what comes back when there is no canvas or the canvas cannot be hit.
 */
#include "foundation/utilities/coordinate_conversion.h"

#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {
using test_support::ExpectNear;

using platform::Camera;
using platform::GameObject;
using platform::RectOf;
namespace Screen = platform::Screen;
using platform::Vector2;
using platform::Vector3;
namespace CC = CoordinateConversion;

// One phone screen: its pixels and the canvas reference the scaler lays the UI out for.
struct ScreenCase {
  const char* name;
  int width, height;
  Vector2 reference;
  Vector2 canvasSize;  // the screen canvas's rect in canvas units (match 1: follow the height)
};

// Runs each test once per ScreenCase. The canvas and the camera are built anew for every run,
// since they depend on the screen size.
class CoordinateConversionTest : public test_support::WorldTest,
                                 public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    const ScreenCase& s = GetParam();
    // The size comes first so that the canvas is built for the screen under test.
    Screen::SetSize(s.width, s.height);
    canvas = test_support::ui::MatchCanvas("Canvas", s.reference, 1);
    GameObject* cam = Make("Main Camera");
    // The tag marks this as the main camera, which serves a canvas that has no camera of its own.
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  Vector2 TopRight() const { return {float(GetParam().width), float(GetParam().height)}; }

  platform::Canvas* canvas = nullptr;
};

TEST_P(CoordinateConversionTest, ScreenCornersAndCentreOnTheScreenCanvas) {
  const ScreenCase& s = GetParam();
  Vector2 half = s.canvasSize * 0.5f;
  // The world origin lies at the canvas centre, so a screen corner is half the canvas size away
  // from it, scaled to world units.
  Vector2 worldHalf = half * CC::UIDistance2World;
  // The depth of 7 must not carry over: the resulting world point has z = 0.
  ExpectNear(CC::Screen2World(Vector3(s.width / 2.0f, s.height / 2.0f, 7)), {0, 0, 0});
  ExpectNear(CC::Screen2World(Vector3(0, 0, 0)), {-worldHalf.x, -worldHalf.y, 0});
  ExpectNear(CC::Screen2World(TopRight()), {worldHalf.x, worldHalf.y, 0});

  ExpectNear(CC::Screen2UI(Vector3(s.width / 2.0f, s.height / 2.0f, 0), canvas), {0, 0}, 0.01f);
  ExpectNear(CC::Screen2UI(Vector3(0, 0, 0), canvas), -half, 0.01f);
  ExpectNear(CC::Screen2UI(TopRight(), canvas), half, 0.01f);

  ExpectNear(CC::GetLeftBottom(canvas), CC::Screen2World(Vector3(0, 0, 0)));
  ExpectNear(CC::GetRightTop(canvas), CC::Screen2World(TopRight()));
  // A rect inside the canvas finds it.
  platform::RectTransform* panel = test_support::ui::Rect("Panel", canvas, {300, -200});
  ExpectNear(CC::GetLeftBottom(panel), CC::GetLeftBottom(canvas));
  ExpectNear(CC::GetRightTop(panel), CC::GetRightTop(canvas));
}

TEST_P(CoordinateConversionTest, ScreenWorldAndCanvasRoundTrip) {
  const ScreenCase& s = GetParam();
  platform::RectTransform* root = RectOf(canvas);
  for (Vector2 screen : {Vector2(0, 0), Vector2(s.width / 2.0f, s.height / 2.0f), TopRight(),
                         Vector2(123, 456), Vector2(s.width - 1.0f, 7)}) {
    // Names the screen and the point in a failure message, since the same checks run for five
    // points on each screen.
    SCOPED_TRACE(::testing::Message() << s.name << " at " << screen.x << ", " << screen.y);
    Vector3 world = CC::Screen2World(screen);
    Vector2 ui = CC::Screen2UI(screen, canvas);
    // Canvas units and pixels are much larger numbers than world units, so these comparisons allow
    // a wider error than the world one.
    ExpectNear(CC::World2UI(world, canvas), ui, 0.01f);         // world -> canvas
    ExpectNear(root->TransformPoint(Vector3(ui)), world);       // canvas -> world
    ExpectNear(platform::WorldToScreen(world), screen, 0.01f);  // world -> screen
  }
}

TEST_P(CoordinateConversionTest, CanvasDistancesTimesUIDistance2WorldAreWorldDistances) {
  platform::RectTransform* a = test_support::ui::Rect("A", canvas, {0, 0});
  platform::RectTransform* b = test_support::ui::Rect("B", canvas, {300, 400});
  StepFrames(1);
  // The offset of 300 by 400 canvas units has a length of 500, so a single factor must hold for a
  // slanted distance too.
  EXPECT_NEAR(Vector3::Distance(a->position(), b->position()), 500 * CC::UIDistance2World, 1e-4);
}

TEST_P(CoordinateConversionTest, AWorldCanvasSeenThroughItsOwnCamera) {
  const ScreenCase& s = GetParam();
  // A second camera, looking at (10, 0) with a view 4 units high, and a canvas there at z = 5
  // with 0.02 world units a canvas unit.
  GameObject* camGo = Make("Side Camera");
  camGo->transform()->SetPosition({10, 0, -10});
  auto* side = camGo->AddComponent<Camera>();
  // The corners expected below rest on a view size of 2, so this camera must not be fitted to the
  // screen canvas.
  side->fitScreenCanvas = false;
  side->orthographicSize = 2;
  platform::Canvas* board = test_support::ui::Rect("Board", nullptr, {0, 0}, {400, 200})
                                ->gameObject()
                                ->AddComponent<platform::Canvas>();
  RectOf(board)->SetPosition({10, 0, 5});
  RectOf(board)->SetLocalScale({0.02f, 0.02f, 0.02f});
  board->worldCamera = side;

  float aspect = float(s.width) / float(s.height);
  ExpectNear(CC::Screen2UI(Vector3(s.width / 2.0f, s.height / 2.0f, 0), board), {0, 0}, 0.01f);
  // Half the view is 2 units high and 2 * aspect wide. Divided by 0.02 this gives 100 canvas units
  // down and, at 1920 by 1080, about 178 to the left.
  ExpectNear(CC::Screen2UI(Vector3(0, 0, 0), board), {-2 * aspect / 0.02f, -2 / 0.02f}, 0.05f);
  // The corners lie on the board's own plane, hence z = 5 and not the 0 of the screen canvas.
  ExpectNear(CC::GetLeftBottom(board), {10 - 2 * aspect, -2, 5});
  ExpectNear(CC::GetRightTop(board), {10 + 2 * aspect, 2, 5});

  // Without its own camera the main camera sees it: the screen centre is the world origin,
  // 10 units left of the board's centre.
  board->worldCamera = nullptr;
  // 10 world units at 0.02 a canvas unit are 500 units.
  ExpectNear(CC::Screen2UI(Vector3(s.width / 2.0f, s.height / 2.0f, 0), board), {-500, 0}, 0.05f);
}

TEST_P(CoordinateConversionTest, NoCanvasOrAnEdgeOnCanvasGivesTheFallBacks) {
  const ScreenCase& s = GetParam();
  ExpectNear(CC::Screen2UI(Vector3(10, 10, 0), nullptr), {0, 0});
  // The casts choose between the canvas and the rectangle overload. Both fall back to the corners
  // of the screen in the world.
  ExpectNear(CC::GetLeftBottom(static_cast<platform::Canvas*>(nullptr)),
             CC::Screen2World(Vector3(0, 0, 0)));
  ExpectNear(CC::GetRightTop(static_cast<platform::RectTransform*>(nullptr)),
             CC::Screen2World(TopRight()));
  platform::RectTransform* loose = test_support::ui::Rect("Loose", nullptr);  // no canvas above
  ExpectNear(CC::GetLeftBottom(loose), CC::Screen2World(Vector3(0, 0, 0)));

  platform::Canvas* edgeOn =
      test_support::ui::Rect("EdgeOn", nullptr)->gameObject()->AddComponent<platform::Canvas>();
  // Turned by 90 degrees, the canvas plane runs along the viewing direction. A line of sight
  // through the screen has no single crossing point with it, so the result falls back to zero.
  RectOf(edgeOn)->SetLocalEulerAngles({0, 90, 0});
  ExpectNear(CC::Screen2UI(Vector3(s.width / 2.0f, s.height / 2.0f, 0), edgeOn), {0, 0});
  ExpectNear(CC::World2UI({1, 1, 0}, edgeOn), {0, 0});
}

// The portrait canvas is 1334 units high for 2400 pixels, so its width is 1080 * 1334 / 2400 =
// 600.3 and not the reference's 750. The last argument puts the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Screens, CoordinateConversionTest,
    ::testing::Values(ScreenCase{"landscape", 1920, 1080, {1920, 1080}, {1920, 1080}},
                      ScreenCase{
                          "portrait", 1080, 2400, {750, 1334}, {1080 * 1334 / 2400.0f, 1334}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
