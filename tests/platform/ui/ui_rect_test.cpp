/*
 * Checks the layout maths of canvas rects and the scaling of a screen canvas against numbers
 * worked out by hand. A test builds a small tree of rects, writes anchors, pivot, size and
 * position, and reads back the rect, the offsets and the world corners. The canvas tests add a
 * screen size in pixels and a root scaled by 0.01, so a value can be followed from pixels through
 * canvas units to world units. The last fixture repeats size reads while rect answers are being
 * kept, to catch a stale one.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using test_support::ExpectNear;
using namespace platform;

constexpr float kTol = 1e-3f;

class RectTest : public test_support::WorldTest {
 protected:
  RectTransform* NewRect(const std::string& name, Transform* parent) {
    return RectOf(GameObject::Create(name, parent, &RectTransform::StaticType()));
  }
  // A 400 x 200 parent rect at the world origin.
  RectTransform* Parent(Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* p = NewRect("Parent", nullptr);
    // With the default pivot the rect spans -200 to 200 and -100 to 100; with pivot (0, 0) it
    // spans 0 to 400 and 0 to 200.
    p->SetSizeDelta({400, 200});
    p->SetPivot(pivot);
    return p;
  }
};

// One row of the layout table. The size is the anchor span times the parent size plus sizeDelta,
// and the anchored position counts from the point the pivot picks between the anchors. In the
// "middle half, left pivot" row the width is 0.5 * 400 + 10 = 210, and pivot x 0 picks the left
// anchor at -100, so the rect runs from -100 to 110.
struct RectCase {
  const char* name;
  Vector2 parentPivot, anchorMin, anchorMax, pivot, sizeDelta, anchored;
  // Expected, worked out by hand from the layout rules.
  Rect rect;
  // local is the pivot measured from the parent's pivot. offsetMin is anchored - pivot * sizeDelta
  // and offsetMax is that plus sizeDelta: in the "centred" row 10 - 50 = -40 and -40 + 100 = 60.
  // The parent sits unscaled at the origin, so the world corners are plain parent coordinates.
  Vector2 local, offsetMin, offsetMax, worldMin, worldMax;
};

// Parent rect: 400 x 200 around its pivot.
const RectCase kRectCases[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {10, 20},
     {-50, -25, 100, 50},
     {10, 20},
     {-40, -5},
     {60, 45},
     {-40, -5},
     {60, 45}},
    {"stretched with insets",
     {.5f, .5f},
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -20},
     {0, 0},
     {-180, -90, 360, 180},
     {0, 0},
     {20, 10},
     {-20, -10},
     {-180, -90},
     {180, 90}},
    {"bottom-left corner",
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {0, 0},
     {50, 50},
     {5, 5},
     {0, 0, 50, 50},
     {-195, -95},
     {5, 5},
     {55, 55},
     {-195, -95},
     {-145, -45}},
    {"top-right corner",
     {.5f, .5f},
     {1, 1},
     {1, 1},
     {1, 1},
     {80, 40},
     {-10, -10},
     {-80, -40, 80, 40},
     {190, 90},
     {-90, -50},
     {-10, -10},
     {110, 50},
     {190, 90}},
    {"top bar",
     {.5f, .5f},
     {0, .5f},
     {1, .5f},
     {.5f, 1},
     {0, 30},
     {0, -5},
     {-200, -30, 400, 30},
     {0, -5},
     {0, -35},
     {0, -5},
     {-200, -35},
     {200, -5}},
    {"middle half, left pivot",
     {.5f, .5f},
     {.25f, 0},
     {.75f, 1},
     {0, .5f},
     {10, 0},
     {0, 0},
     {0, -100, 210, 200},
     {-100, 0},
     {0, 0},
     {10, 0},
     {-100, -100},
     {110, 100}},
    {"parent pivot at its corner",
     {0, 0},
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {200, 100},
     {-50, -25},
     {50, 25},
     {150, 75},
     {250, 125}},
};

TEST_F(RectTest, LayoutMathsMatchHandComputedCorners) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = Parent(c.parentPivot);
    RectTransform* r = NewRect("Child", parent);
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(r->rect(), c.rect);
    ExpectNear(r->localPosition(), Vector3(c.local));
    ExpectNear(r->offsetMin(), c.offsetMin);
    ExpectNear(r->offsetMax(), c.offsetMax);
    auto corners = r->GetWorldCorners();
    ExpectNear(corners[0], Vector3(c.worldMin));
    ExpectNear(corners[1], Vector3(c.worldMin.x, c.worldMax.y));
    ExpectNear(corners[2], Vector3(c.worldMax));
    ExpectNear(corners[3], Vector3(c.worldMax.x, c.worldMin.y));
    Destroy(parent->gameObject());
  }
}

// With anchors on the parent's corners the offsets are insets: the width is 400 - 10 - 30 = 360.
// Setting one offset has to change both size and anchored position, or the opposite edge would
// move.
TEST_F(RectTest, OffsetsSetTheEdgesAndKeepTheOtherEdge) {
  RectTransform* r = NewRect("Child", Parent());
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  EXPECT_EQ(r->rect().size(), Vector2(360, 140));
  auto c = r->GetWorldCorners();
  ExpectNear(c[0], {-190, -80, 0});
  ExpectNear(c[2], {170, 60, 0});
  r->SetOffsetMin({0, 0});  // the top-right edge stays where it was
  ExpectNear(r->GetWorldCorners()[2], {170, 60, 0});
  ExpectNear(r->GetWorldCorners()[0], {-200, -100, 0});
}

TEST_F(RectTest, SetWidthOrHeightKeepsTheOtherAndRespectsAnchors) {
  RectTransform* r = NewRect("Child", Parent());
  r->SetAnchors({0, 0}, {1, 0});  // stretched across
  r->SetSizeDelta({-100, 30});
  // The requested width is the final one, so the setter has to take off what the anchors already
  // give: 250 - 400 = -150.
  r->SetWidth(250);
  EXPECT_FLOAT_EQ(r->rect().width, 250);
  EXPECT_FLOAT_EQ(r->rect().height, 30);
  EXPECT_FLOAT_EQ(r->sizeDelta().x, -150);
  r->SetHeight(70);
  EXPECT_FLOAT_EQ(r->rect().width, 250);
  EXPECT_FLOAT_EQ(r->rect().height, 70);

  RectTransform* other = NewRect("Other", nullptr);
  other->SetSizeDelta({12, 34});
  // Copies the resulting size, not sizeDelta; writing (12, 34) into sizeDelta would give a width
  // of 412 under these anchors.
  r->SetSizeLike(*other);
  EXPECT_EQ(r->rect().size(), Vector2(12, 34));
}

TEST_F(RectTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentChanges) {
  RectTransform* parent = Parent();
  RectTransform* topLeft = NewRect("TopLeft", parent);
  topLeft->SetAnchors({0, 1}, {0, 1});
  topLeft->SetAnchoredPosition({20, -20});
  RectTransform* fill = NewRect("Fill", parent);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  RectTransform* grandchild = NewRect("Grandchild", fill);
  grandchild->SetAnchors({1, 0}, {1, 0});
  grandchild->SetAnchoredPosition({-5, 5});

  // The top-left corner is now at (-400, 300), which puts the child at (-380, 280). The grandchild
  // hangs from the corner of a stretched rect that has grown too: (400 - 5, -300 + 5).
  parent->SetSizeDelta({800, 600});
  // Read through the plain transform: the local positions moved at once.
  ExpectNear(topLeft->localPosition(), {-380, 280, 0});
  ExpectNear(grandchild->position(), {395, -295, 0});
  EXPECT_EQ(fill->rect().size(), Vector2(800, 600));
  ExpectNear(topLeft->anchoredPosition(), {20, -20});

  parent->SetPivot({0, 0});  // the parent rect moves around its pivot; children follow it
  // From a pivot at its corner the parent spans 0 to 800 and 0 to 600, so its top-left corner is
  // (0, 600).
  ExpectNear(topLeft->localPosition(), {20, 580, 0});
}

TEST_F(RectTest, WritingTheLocalPositionMovesTheAnchoredPosition) {
  RectTransform* parent = Parent();
  RectTransform* r = NewRect("Child", parent);
  r->SetAnchors({0, 0}, {0, 0});
  // The anchor is the parent's bottom-left corner, (-200, -100), so the anchored position is (-150
  // + 200, -50 + 100). z has no anchor and passes through unchanged.
  r->SetLocalPosition({-150, -50, 3});
  ExpectNear(r->anchoredPosition3D(), {50, 50, 3});
  r->SetPosition({0, 0, 0});
  ExpectNear(r->anchoredPosition(), {200, 100});
}

TEST_F(RectTest, ReparentingKeepsWorldPlaceOrAnchoredPosition) {
  RectTransform* a = Parent();
  RectTransform* b = NewRect("B", nullptr);
  b->SetSizeDelta({100, 100});
  b->SetPivot({0, 0});
  b->SetLocalPosition({1000, 0, 0});
  RectTransform* r = NewRect("Child", a);
  r->SetAnchoredPosition({30, 40});

  r->SetParent(b, /*keepWorld=*/true);
  ExpectNear(r->position(), {30, 40, 0});
  // The pivot of b is its corner, so its centre, where the child's default anchors sit, is at
  // (1050, 50). Staying at world (30, 40) needs an anchored position of (-1020, -10).
  ExpectNear(r->anchoredPosition(), {30 - 1000 - 50, 40 - 50});

  r->SetParent(a, /*keepWorld=*/false);
  r->SetAnchoredPosition({30, 40});
  r->SetParent(b, /*keepWorld=*/false);
  ExpectNear(r->anchoredPosition(), {30, 40});
  ExpectNear(r->position(), {1000 + 50 + 30, 50 + 40, 0});
}

TEST_F(RectTest, AddingOrRemovingARectKeepsThePlace) {
  GameObject* parent = Make("Plain");
  GameObject* go = Make("Child", parent);
  go->transform()->SetLocalPosition({7, 8, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  RectTransform* r = EnsureRect(go);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(EnsureRect(go), r);
  ExpectNear(r->position(), {7, 8, 0});
  // The parent has no rect and so no size for anchors to span; the anchored position equals the
  // local one.
  ExpectNear(r->anchoredPosition(), {7, 8});
  EXPECT_EQ(r->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(r->parent(), parent->transform());
  // And back to a plain transform.
  Transform* plain = go->SetTransformType(Transform::StaticType());
  EXPECT_EQ(RectOf(go), nullptr);
  ExpectNear(plain->position(), {7, 8, 0});
  EXPECT_EQ(plain->parent(), parent->transform());
}

TEST_F(RectTest, NonFiniteValuesAreRefused) {
  RectTransform* r = NewRect("R", nullptr);
  // One bad component refuses the whole write: y is a valid 1 here, yet the height stays at its
  // default of 100.
  r->SetSizeDelta({NAN, 1});
  r->SetAnchoredPosition({INFINITY, 0});
  r->SetPivot({0, NAN});
  EXPECT_EQ(r->sizeDelta(), Vector2(100, 100));
  EXPECT_EQ(r->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(r->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite"));
}

// ----------------------------------------------------------------------------- screen canvas

class CanvasScalingTest : public RectTest {
 protected:
  static Canvas* ScreenCanvas(Vector2 reference, float match) {
    return test_support::ui::MatchCanvas("Canvas", reference, match);
  }
};

struct ScreenCase {
  const char* name;
  int width, height;
  Vector2 reference;
  // 0 follows the width, 1 the height, and between them the logarithms of the two ratios are
  // blended. For 1080 x 2400 on 750 x 1334 the ratios are 1.44 and 1.799, so 0.5 gives sqrt(1.44 *
  // 1.799) = 1.6096 and a width of 1080 / 1.6096 = 670.99.
  float match;
  Vector2 rootSize;  // canvas units
};

TEST_F(CanvasScalingTest, RootCanvasFollowsTheScreen) {
  const ScreenCase cases[] = {
      {"landscape at reference", 1920, 1080, {1920, 1080}, 1, {1920, 1080}},
      {"landscape, follow height", 1920, 1080, {1334, 750}, 1, {1333.333f, 750}},
      {"landscape, follow width", 1920, 1080, {1334, 750}, 0, {1334, 750.375f}},
      {"portrait, follow height", 1080, 2400, {750, 1334}, 1, {600.3f, 1334}},
      {"portrait, blend", 1080, 2400, {750, 1334}, 0.5f, {670.99f, 1491.09f}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = ScreenCanvas(c.reference, c.match);
    RectTransform* rt = RectOf(canvas);
    ExpectNear(rt->rect().size(), c.rootSize, 0.05f);
    EXPECT_NEAR(canvas->scaleFactor() * rt->rect().height, float(c.height), 0.01f);
    // The root scale stays 0.01 whatever the screen, so 100 canvas units make one world unit; it
    // is the camera that adapts.
    EXPECT_EQ(rt->localScale(), Vector3(0.01f, 0.01f, 0.01f));
    // The main camera is fitted: the canvas corners are the screen corners.
    auto corners = rt->GetWorldCorners();
    ExpectNear(WorldToScreen(corners[0]), {0, 0}, 0.01f);
    ExpectNear(WorldToScreen(corners[2]), {float(c.width), float(c.height)}, 0.05f);
    DestroyImmediate(canvas->gameObject());
  }
}

// Expand keeps the whole reference visible: the smaller ratio, the canvas at least the reference
// both ways; Shrink the larger one. At the reference's shape both are the reference.
TEST_F(CanvasScalingTest, ExpandKeepsTheWholeReferenceAndShrinkFillsTheScreen) {
  using Mode = CanvasScaler::ScreenMatchMode;
  const struct {
    const char* name;
    int width, height;
    Mode mode;
    // Worked for 1024 x 768: the ratios to 1920 x 1080 are 0.5333 and 0.7111. Expand divides by
    // the smaller and gets 1920 x 1440; Shrink divides by the larger and gets 1440 x 1080.
    Vector2 rootSize;
  } cases[] = {
      {"16:9, expand", 1920, 1080, Mode::Expand, {1920, 1080}},
      {"16:9 small, expand", 960, 540, Mode::Expand, {1920, 1080}},
      {"4:3, expand: higher", 1024, 768, Mode::Expand, {1920, 1440}},
      {"21:9, expand: wider", 2400, 1080, Mode::Expand, {2400, 1080}},
      {"portrait, expand", 1080, 1920, Mode::Expand, {1920, 3413.33f}},
      {"4:3, shrink: narrower", 1024, 768, Mode::Shrink, {1440, 1080}},
      {"21:9, shrink: lower", 2400, 1080, Mode::Shrink, {1920, 864}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = test_support::ui::ScreenCanvas("Canvas", {1920, 1080});
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = 0.3f;  // ignored by both
    RectTransform* rt = RectOf(canvas);
    // The mode is assigned after the canvas was built, so the size has to be worked out again
    // before it is read.
    canvas->SyncScreen();
    ExpectNear(rt->rect().size(), c.rootSize, 0.05f);
    DestroyImmediate(canvas->gameObject());
  }
}

// A pinned rect sits where it was at the reference shape and keeps its distance to its edge on
// other shapes; one pinned to the middle of an axis stays centred on it.
TEST_F(CanvasScalingTest, PinnedRectsKeepToTheirEdgeOnEveryShape) {
  const struct {
    const char* name;
    int width, height;
    // At the reference the job's centre is 540 - 380 = 160 above the bottom edge. On 4:3 the
    // canvas is 1440 high, its bottom edge is at -720, and the job belongs at -720 + 160 = -560.
    Vector2 bottomRight, topMiddle;  // canvas units from the canvas centre
  } cases[] = {
      {"16:9: as built", 1920, 1080, {700, -380}, {0, 420}},
      {"4:3: the canvas is higher", 1024, 768, {700, -560}, {0, 600}},
      {"21:9: the canvas is wider", 2400, 1080, {940, -380}, {0, 420}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = test_support::ui::ScreenCanvas();
    RectTransform* job = test_support::ui::Rect("Job", canvas, {700, -380}, {300, 140});
    RectTransform* title = test_support::ui::Rect("Title", canvas, {0, 420}, {700, 120});
    // The canvas already has the shape of the case, while the positions were given for the
    // reference shape. Pinning has to measure the distance to the edge at the reference, or the
    // job would stay at -380 on 4:3.
    test_support::ui::PinToEdge(job, {1, 0});
    test_support::ui::PinToNearestEdges(title);
    EXPECT_EQ(title->anchorMin(), Vector2(0.5f, 1));
    const Vector3 centre = RectOf(canvas)->position();
    // World distance times 100 is canvas units, because the root is scaled by 0.01.
    ExpectNear((job->position() - centre) * 100, Vector3(c.bottomRight), 0.01f);
    ExpectNear((title->position() - centre) * 100, Vector3(c.topMiddle), 0.01f);
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(CanvasScalingTest, ABannerOfPixelsIsCanvasUnitsOnATallScreen) {
  Screen::SetSize(1080, 2400);
  Canvas* canvas = ScreenCanvas({750, 1334}, 1);
  // 120 px of a 2400 px screen on a root 1334 high is about 67 canvas units.
  EXPECT_NEAR(120 / canvas->scaleFactor(), 66.7f, 0.05f);
}

TEST_F(CanvasScalingTest, ScreenChangesReachStretchedAndAnchoredChildren) {
  Screen::SetSize(1920, 1080);
  Canvas* canvas = ScreenCanvas({1920, 1080}, 1);
  RectTransform* root = RectOf(canvas);
  RectTransform* top = NewRect("TopBar", root);
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({0, 100});
  ExpectNear(top->position(), {0, 5.4f, 0});

  Screen::SetSize(1080, 2400);
  // Match 1 keeps the root 1080 high, so the scale is 2400 / 1080 and the width 486 units. Half of
  // that is the 2.43 world units checked below.
  EXPECT_NEAR(top->rect().width, 1080 * 1080 / 2400.0f, 0.01f);  // read through the rect
  StepFrames(1);  // and once per frame for plain transform reads
  ExpectNear(top->position(), {0, 5.4f, 0});
  ExpectNear(top->GetWorldCorners()[1], {-2.43f, 5.4f, 0});
}

TEST_F(CanvasScalingTest, CameraMapsScreenToWorldAndCanvasLocal) {
  Screen::SetSize(1920, 1080);
  Canvas* canvas = ScreenCanvas({1920, 1080}, 1);
  GameObject* camGo = Make("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 0, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_NEAR(cam->OrthographicSize(), 5.4f, kTol);
  ExpectNear(ScreenToWorld({960, 540}), {0, 0, 0});
  ExpectNear(ScreenToWorld({0, 0}), {-9.6f, -5.4f, 0});
  ExpectNear(WorldToScreen({9.6f, 5.4f, 0}), {1920, 1080}, 0.01f);

  auto local = ScreenToRectLocal(*RectOf(canvas), {1920, 0});
  ASSERT_TRUE(local);
  ExpectNear(*local, {960, -540}, 0.01f);
  auto corners = ScreenCornersInRect(*RectOf(canvas));
  ASSERT_TRUE(corners);
  ExpectNear(corners->first, {-960, -540}, 0.01f);
  ExpectNear(corners->second, {960, 540}, 0.01f);
}

// The screen size is not set here, so the numbers rest on a starting size of 1920 x 1080. The
// default width of 100 shrinks to 90, which puts the right edge 45 px from the rect's centre: 45 /
// 0.9 = 50 in its own units, with 44 inside and 46 outside.
TEST_F(CanvasScalingTest, ScreenToRectLocalWorksFlattenedAndFailsEdgeOn) {
  Canvas* canvas = ScreenCanvas({1920, 1080}, 1);
  RectTransform* r = NewRect("Pulse", RectOf(canvas));
  r->SetAnchoredPosition({100, 0});
  // A z scale of 0 leaves the full matrix without an inverse, so the answer has to come from the
  // rect's plane alone.
  r->SetLocalScale({0.9f, 0.9f, 0});  // a pulsing button flattened in z
  auto local = ScreenToRectLocal(*r, {960 + 100 + 45, 540});
  ASSERT_TRUE(local);
  ExpectNear(*local, {50, 0}, 0.01f);
  EXPECT_TRUE(RectContainsScreenPoint(*r, {960 + 100 + 44, 540}));
  EXPECT_FALSE(RectContainsScreenPoint(*r, {960 + 100 + 46, 540}));

  // With no width many local points fall on one screen point, so there is no single answer and the
  // result is empty.
  r->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(ScreenToRectLocal(*r, {960, 540}));
  r->SetLocalScale({1, 1, 1});
  r->SetLocalEulerAngles({0, 90, 0});  // edge-on to the camera
  EXPECT_FALSE(ScreenToRectLocal(*r, {960, 540}));
}

}  // namespace

namespace {
using namespace platform;

// Kept rect answers (the UI refresh keeps them) follow every change that moves a rect: a new
// size up the chain, a new parent, a transform type swapped in between.
class KeptRectTest : public test_support::WorldTest {
 protected:
  RectTransform* NewRect(Transform* parent, Vector2 size) {
    RectTransform* r = RectOf(GameObject::Create("R", parent, &RectTransform::StaticType()));
    r->SetSizeDelta(size);
    return r;
  }
};

TEST_F(KeptRectTest, KeptAnswersFollowShapesAndParents) {
  RectTransform* outer = NewRect(nullptr, {400, 200});
  RectTransform* other = NewRect(nullptr, {100, 60});
  RectTransform* middle = NewRect(outer, {0, 0});
  middle->SetAnchors({0, 0}, {1, 1});  // stretched over its parent
  RectTransform* child = NewRect(middle, {0, 0});
  child->SetAnchors({0, 0}, {1, 1});
  // Answers are kept while this object lives, here to the end of the test.
  const RectTransform::KeepRects keep;
  // This read comes before the changes, so there is a kept answer that could go stale; without it
  // the later reads would prove little.
  EXPECT_EQ(child->rect().size(), Vector2(400, 200));
  outer->SetSizeDelta({300, 100});  // two levels up
  EXPECT_EQ(child->rect().size(), Vector2(300, 100));
  // Anchors and sizeDelta stay as they are, so the child, itself untouched, now spans the new
  // grandparent.
  middle->transform()->SetParent(other, false);
  EXPECT_EQ(child->rect().size(), Vector2(100, 60));
  // A plain transform has no size, so the stretched anchors span nothing and just sizeDelta, which
  // is 0, is left.
  other->gameObject()->SetTransformType(Transform::StaticType());  // no rect above any more
  EXPECT_EQ(child->rect().size(), Vector2(0, 0));
}

}  // namespace
