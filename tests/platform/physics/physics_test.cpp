// 2D shapes, queries, layer masks, trigger contacts and bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;

// Records every trigger call of its object as "self enter other".
class TriggerRecorder : public Behaviour, public ITriggerHandler2D {
  COMPONENT(TriggerRecorder, Behaviour)
 public:
  // Static because recorders are made by AddComponent, which takes no constructor arguments here.
  // The fixture points it at its own vector; while it is null, calls are dropped.
  static inline std::vector<std::string>* events = nullptr;
  // Off unless a test asks, since stays repeat frame after frame while shapes overlap and would
  // bury the enters and exits.
  static inline bool recordStays = false;
  void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D* other) override {
    if (recordStays) Note("stay", other);
  }
  void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

 private:
  // Copies both names into a string at the time of the call, so a recorded event can still be read
  // after either object is destroyed.
  void Note(const char* what, Collider2D* other) {
    if (events) events->push_back(objectName() + " " + what + " " + other->objectName());
  }
};
REGISTER_COMPONENT(TriggerRecorder)

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  // Keeps the order of the query, so comparing the names checks the sorting as well as the set of
  // shapes hit.
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->objectName());
  return out;
}
std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& shapes) {
  std::vector<std::string> out;
  for (const auto& c : shapes) out.push_back(c->objectName());
  return out;
}

// Fixture for shapes and trigger calls. It owns the event list that the static recorder pointer
// leads to, so trigger calls from several objects land in one list, in the order they were made.
// Tests build shapes with Box or TriggerBox, step frames, then compare what TakeEvents returns.
class PhysicsTest : public test_support::WorldTest {
 protected:
  PhysicsTest() {
    // Both statics outlive a test, so they are set afresh here; an earlier test may have left
    // recordStays on.
    TriggerRecorder::events = &events;
    TriggerRecorder::recordStays = false;
  }
  // Runs before the events member and the base class are destroyed, so a trigger call made during
  // the rest of the teardown finds null instead of a dead vector.
  ~PhysicsTest() override { TriggerRecorder::events = nullptr; }

  // A box of `size` world units at `pos` (scale 1, no parent).
  BoxCollider2D* Box(const std::string& name, Vector2 pos, Vector2 size = {1, 1},
                     bool trigger = false) {
    GameObject* go = Make(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider2D>();
    // Replaces the size the box got when it was added, which is 100 x 100 by default and would
    // overlap everything else in these tests.
    box->SetSize(size);
    box->isTrigger = trigger;
    return box;
  }
  BoxCollider2D* TriggerBox(const std::string& name, Vector2 pos, Vector2 size = {1, 1}) {
    BoxCollider2D* b = Box(name, pos, size, true);
    // The recorder sits on the same object as the shape, because trigger calls go to the handlers
    // of the shape's object.
    b->gameObject()->AddComponent<TriggerRecorder>();
    return b;
  }
  std::vector<std::string> PointNames(Vector2 p, int mask = kAllLayers) {
    // A line of no length acts as a point query that reports triggers and solid shapes alike.
    return Names(Physics2D::LinecastAll(p, p, mask));
  }
  // Empties the list as it returns it, so the next check sees only calls made after this one.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

// ------------------------------------------------------------------------------ queries

TEST_F(PhysicsTest, PointCastOverStackedShapesGoesTopmostFirstThenCreationOrder) {
  Box("A", {0, 0});
  // Spans x from -0.8 to 1.2 and y from -1 to 1, so it shares the point (0.1, 0.1) with A and C.
  Box("B", {0.2f, 0}, {2, 2});
  Box("C", {0, 0.1f}, {1, 1}, /*trigger=*/true);  // triggers are hit too
  Box("Far", {5, 5});

  const auto hits = Physics2D::LinecastAll({0.1f, 0.1f}, {0.1f, 0.1f});
  EXPECT_EQ(Names(hits), (Strings{"A", "B", "C"}));  // no draw order yet: creation order
  for (const auto& h : hits) {
    EXPECT_EQ(h.distance, 0);
    EXPECT_EQ(h.point, Vector2(0.1f, 0.1f));
  }

  std::map<std::string, std::int64_t> rank{{"A", 1}, {"B", 7}, {"C", 7}};
  // The lambda refers to the local map, so later changes to a rank count without setting it again.
  // "Far" has no entry: asking for the rank of a shape that was not hit would throw.
  Physics2D::SetDrawRank([&](const Collider2D& c) { return rank.at(c.objectName()); });
  EXPECT_EQ(PointNames({0.1f, 0.1f}), (Strings{"B", "C", "A"}));  // B, C tie: creation order
  // 9 now beats the 7 shared by B and C, so A moves from last to first.
  rank["A"] = 9;
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f})), (Strings{"A", "B", "C"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f})->objectName(), "A");

  // Takes away the lambda before the map it refers to goes out of scope, and brings back creation
  // order.
  Physics2D::SetDrawRank(nullptr);
  EXPECT_EQ(PointNames({0.1f, 0.1f}), (Strings{"A", "B", "C"}));
  EXPECT_TRUE(PointNames({3, 3}).empty());
  EXPECT_FALSE(Physics2D::Linecast({3, 3}, {3, 3}));
}

TEST_F(PhysicsTest, LinecastOrdersByDistanceAndCountsAShapeHoldingTheStartAtZero) {
  // Created out of order along the line, so creation order cannot pass for order by distance.
  Box("x3", {3, 0});
  Box("x1", {1, 0});
  Box("start", {0, 0}, {0.4f, 0.4f});
  Box("x2", {2, 0});
  // Its lower edge is at y = 1.5, clear of a line along y = 0.
  Box("above", {2, 2});

  const auto hits = Physics2D::LinecastAll({0, 0}, {5, 0});
  ASSERT_EQ(Names(hits), (Strings{"start", "x1", "x2", "x3"}));
  // The unit boxes are met at their left faces, half a unit before their centres: x1 at 1 - 0.5 =
  // 0.5. "start" holds the line's first point and so counts as 0.
  const float distance[] = {0, 0.5f, 1.5f, 2.5f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, distance[i], 1e-5f) << i;
    EXPECT_NEAR(hits[i].fraction, distance[i] / 5, 1e-5f) << i;
    EXPECT_NEAR(hits[i].point.x, distance[i], 1e-5f) << i;
    // Holds for "start" too: a shape met at distance 0 has no face that was crossed, and its
    // normal points back along the line.
    EXPECT_EQ(hits[i].normal, Vector2(-1, 0)) << i;
  }
  // The end of the segment counts: stopping just inside x2 still meets it, not x3.
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {1.6f, 0})), (Strings{"start", "x1", "x2"}));
  // Backwards, from outside everything.
  EXPECT_EQ(Names(Physics2D::LinecastAll({5, 0}, {0.9f, 0})), (Strings{"x3", "x2", "x1"}));
}

// The world point of a local point of an object at `pos`, turned `deg` about z, scaled `s`.
Vector2 Place(Vector2 pos, float deg, Vector2 s, Vector2 local) {
  // Scales, then turns, then moves, worked out apart from the transform code under test. With the
  // values of the next test, (0.25, 0) scales to (0.5, 0), turns by 30 degrees to about (0.433,
  // 0.25) and lands at about (1.433, -1.75).
  const float r = deg * mathf::kDeg2Rad, x = local.x * s.x, y = local.y * s.y;
  return {pos.x + x * std::cos(r) - y * std::sin(r), pos.y + x * std::sin(r) + y * std::cos(r)};
}

TEST_F(PhysicsTest, ARotatedScaledBoxHoldsPointsJustInsideAndNotJustOutside) {
  const Vector2 pos{1, -2}, scale{2, 0.5f};
  const float deg = 30;
  BoxCollider2D* box = Box("Box", pos, {1, 1});
  box->transform()->SetLocalEulerAngles({0, 0, deg});
  box->transform()->SetLocalScale({scale.x, scale.y, 1});
  // Shifts the box in local space, before scale and turn, so it covers local x from -0.25 to 0.75
  // and y from -0.5 to 0.5.
  box->SetOffset({0.25f, 0});

  struct Case {
    Vector2 local;
    bool inside;
  };
  // Points 0.01 local units to either side of those edges; an offset applied after the scale or
  // the turn would put some of them on the wrong side.
  const Case cases[] = {
      {{0.25f, 0}, true},       {{0.74f, 0.49f}, true},  {{-0.24f, -0.49f}, true},
      {{0.76f, 0}, false},      {{-0.26f, 0}, false},    {{0.25f, 0.51f}, false},
      {{0.25f, -0.51f}, false}, {{0.74f, 0.51f}, false}, {{0.25f, 0.49f}, true},
  };
  for (const Case& c : cases) {
    const Vector2 p = Place(pos, deg, scale, c.local);
    EXPECT_EQ(box->OverlapPoint(p), c.inside) << c.local.x << "," << c.local.y;
    // Asks the world query as well as the shape itself, since both must agree on the placement.
    EXPECT_EQ(PointNames(p).size(), c.inside ? 1u : 0u) << c.local.x << "," << c.local.y;
  }
}

TEST_F(PhysicsTest, ShapesOnACanvasFollowTheParentChainScale) {
  // A root canvas at 0.01 world units per canvas unit, turned a quarter; a child at (200, 0).
  GameObject* canvas = Make("Canvas");
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
  canvas->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* item = Make("Item", canvas);
  // 200 x 0.01 = 2 world units along the canvas's x, which the quarter turn points along the
  // world's y: the item lands at (0, 2).
  item->transform()->SetLocalPosition({200, 0, 0});
  auto* box = item->AddComponent<BoxCollider2D>();  // 100 x 100 canvas units = 1 x 1 world
  EXPECT_EQ(box->size(), Vector2(100, 100));

  // These first queries run before the canvas moves, so the later ones would show a placement kept
  // from here.
  const Rect b = box->bounds();
  EXPECT_NEAR(b.center().x, 0, 1e-4f);
  EXPECT_NEAR(b.center().y, 2, 1e-4f);
  EXPECT_NEAR(b.width, 1, 1e-4f);
  EXPECT_EQ(PointNames({0.49f, 2.49f}), (Strings{"Item"}));
  EXPECT_TRUE(PointNames({0.51f, 2}).empty());

  // Moving the canvas moves the shape (the cached placement notices ancestors).
  canvas->transform()->SetPosition({10, 0, 0});
  EXPECT_TRUE(PointNames({0.49f, 2.49f}).empty());
  EXPECT_EQ(PointNames({10.49f, 2.49f}), (Strings{"Item"}));
  // 300 x 0.01 = 3 world units along y, from 0.5 to 3.5, so y = 3.4 is inside. The width along x
  // stays 1, so x = 11.4 is outside; it would be inside had the size grown along the wrong axis.
  box->SetSize({300, 100});  // the canvas's x runs along the world's y
  EXPECT_EQ(PointNames({10, 3.4f}), (Strings{"Item"}));
  EXPECT_TRUE(PointNames({11.4f, 2}).empty());
}

TEST_F(PhysicsTest, CirclesAndConcavePolygonsHoldTheRightPoints) {
  GameObject* round = Make("Round");
  round->transform()->SetPosition({-3, 0});
  round->transform()->SetLocalScale({2, 0.5f, 1});  // a circle stays round: larger scale wins
  // The world radius is 0.5 x 2 = 1.
  round->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

  // An L: the notch at the upper right is outside. Given clockwise on purpose.
  GameObject* ell = Make("Ell");
  auto* poly = ell->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});

  struct Case {
    Vector2 p;
    Strings hit;
  };
  // (-3.72, 0.72) lies inside the circle's bounding square but about 1.018 from its centre, so it
  // tells a round test from a square one. (1.5, 1.5) does the same for the L's notch.
  const Case cases[] = {
      {{-3, 0.99f}, {"Round"}}, {{-3.99f, 0}, {"Round"}}, {{-3, 1.01f}, {}},
      {{-3.72f, 0.72f}, {}},    {{0.5f, 1.5f}, {"Ell"}},  {{1.5f, 0.5f}, {"Ell"}},
      {{1.5f, 1.5f}, {}},       {{2.01f, 0.5f}, {}},      {{1.99f, 0.99f}, {"Ell"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PointNames(c.p), c.hit) << c.p.x << "," << c.p.y;

  // A line through the notch only, and one entering the L's lower arm.
  EXPECT_TRUE(PointNames({1.5f, 1.5f}).empty());
  EXPECT_TRUE(Physics2D::LinecastAll({1.2f, 3}, {3, 1.2f}).empty());
  auto hits = Physics2D::LinecastAll({3, 0.5f}, {1.5f, 0.5f});
  ASSERT_EQ(hits.size(), 1u);
  // From x = 3 to the arm's right edge at x = 2.
  EXPECT_NEAR(hits[0].distance, 1, 1e-5f);
}

TEST_F(PhysicsTest, CircleOverlapAndSweptCircleCasts) {
  Box("Box", {0, 0});
  GameObject* ball = Make("Ball");
  ball->transform()->SetPosition({3, 0});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

  // Tools probe with a circle of 0.1: a cast of distance 0 is an overlap test.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.55f, 0}, 0.1f)), (Strings{"Box"}));
  // The box ends at x = 0.5, so a circle of 0.1 reaches it from 0.55 but not from 0.65.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.65f, 0}, 0.1f).empty());
  EXPECT_EQ(Names(Physics2D::CircleCastAll({2.45f, 0}, 0.1f, {}, 0)), (Strings{"Ball"}));
  // This circle overlaps both shapes: the box is 1 away and the ball's centre 1.5, within 1.1 +
  // 0.5. With no draw rank the older shape is returned.
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1.1f)->objectName(), "Box");

  // Swept: face on, then grazing the box's corner, then the ball.
  auto face = Physics2D::CircleCastAll({-5, 0}, 0.5f, {1, 0}, 10);
  ASSERT_EQ(Names(face), (Strings{"Box", "Ball"}));
  // The circle's centre stops at x = -1, half a unit before the face at -0.5, having gone 4 from
  // -5. The point lies on the box, while the centroid is the circle's centre at that moment.
  EXPECT_NEAR(face[0].distance, 4, 1e-4f);
  EXPECT_NEAR(face[0].point.x, -0.5f, 1e-4f);
  EXPECT_NEAR(face[0].normal.x, -1, 1e-4f);
  EXPECT_NEAR(face[0].centroid.x, -1, 1e-4f);
  EXPECT_NEAR(face[1].distance, 7, 1e-4f);  // its centre stops at 3 - 0.5 - 0.5

  auto corner = Physics2D::CircleCastAll({-5, 0.8f}, 0.5f, {1, 0}, 10);
  ASSERT_FALSE(corner.empty());
  // The corner (-0.5, 0.5) is 0.3 below the path, so contact comes sqrt(0.25 - 0.09) = 0.4 before
  // it: the centre stops at x = -0.9, which is 4.1 from the start.
  EXPECT_NEAR(corner[0].distance, 4.1f, 1e-4f);
  EXPECT_NEAR(corner[0].point.x, -0.5f, 1e-4f);
  EXPECT_NEAR(corner[0].point.y, 0.5f, 1e-4f);
  // The circle's lowest point runs at y = 0.51, just above the tops of the box and the ball at
  // 0.5.
  EXPECT_TRUE(Physics2D::CircleCastAll({-5, 1.01f}, 0.5f, {1, 0}, 10).empty());
}

TEST_F(PhysicsTest, LayerMasksFilterByTheObjectsLayer) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_TRUE(LayerMask::SetLayerName(8, "Tools"));
  // Layers are bits of a 32-bit mask, so 31 is the last one that can be named.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
  EXPECT_EQ(LayerMask::LayerToName(8), "Tools");
  // An unknown name adds no bit; shifting by the -1 that NameToLayer gives for it would be
  // undefined.
  EXPECT_EQ(LayerMask::GetMask({"UI", "Tools", "Nope"}), (1 << 5) | (1 << 8));

  Box("Plain", {0, 0});
  Box("Ui", {0, 0})->gameObject()->layer = 5;
  Box("Tool", {0, 0})->gameObject()->layer = 8;
  Box("High", {0, 0})->gameObject()->layer = 31;

  EXPECT_EQ(PointNames({0, 0}, LayerMask::GetMask({"UI"})), (Strings{"Ui"}));
  EXPECT_EQ(PointNames({0, 0}, LayerMask::GetMask({"UI", "Tools"})), (Strings{"Ui", "Tool"}));
  // Bit 31 is the sign bit, so this mask is a negative int and must still select its layer.
  EXPECT_EQ(PointNames({0, 0}, 1 << 31), (Strings{"High"}));
  EXPECT_EQ(PointNames({0, 0}, ~(1 << 5)), (Strings{"Plain", "Tool", "High"}));
  EXPECT_EQ(PointNames({0, 0}, 0).size(), 4u);  // 0 means every layer
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f, 1 << 8)), (Strings{"Tool"}));
  // Mask 1 is bit 0, the Default layer, where "Plain" was left.
  EXPECT_EQ(Names(Physics2D::LinecastAll({-2, 0}, {2, 0}, 1)), (Strings{"Plain"}));
}

TEST_F(PhysicsTest, OnlyEnabledShapesOnActiveObjectsTakePartAndDestroyedOnesVanishAtOnce) {
  BoxCollider2D* off = Box("Off", {0, 0});
  BoxCollider2D* hidden = Box("Hidden", {0, 0});
  BoxCollider2D* gone = Box("Gone", {0, 0});
  BoxCollider2D* goneObject = Box("GoneObject", {0, 0});
  BoxCollider2D* flat = Box("Flat", {0, 0});
  Box("Kept", {0, 0});
  // Shows that six shapes take part before the changes, so the later absences come from those
  // changes.
  EXPECT_EQ(PointNames({0, 0}).size(), 6u);

  off->SetEnabled(false);
  hidden->gameObject()->SetActive(false);
  Destroy(gone);
  Destroy(goneObject->gameObject());
  flat->transform()->SetLocalScale({1, 0, 1});       // no area left
  EXPECT_EQ(PointNames({0, 0}), (Strings{"Kept"}));  // same frame, memory not yet freed
  EXPECT_TRUE(flat->bounds().width == 0 && flat->bounds().height == 0);

  off->SetEnabled(true);
  hidden->gameObject()->SetActive(true);
  flat->transform()->SetLocalScale({1, 1, 1});
  // Shapes that come back keep their place in creation order instead of moving to the end.
  EXPECT_EQ(PointNames({0, 0}), (Strings{"Off", "Hidden", "Flat", "Kept"}));
  StepFrames(1);
  // After a frame the two destroyed shapes are gone from the world's own list too, leaving four.
  EXPECT_EQ(world().Service<PhysicsWorld2D>().shapes().size(), 4u);
}

TEST_F(PhysicsTest, ABoxIsSizedWhenAddedUnlessCodeSizedItFirst) {
  // Gives a size to objects of one name only; for the others nullopt leaves the default of 100 x
  // 100.
  world().Service<PhysicsWorld2D>().SetBoxSizer([](const GameObject& go) -> std::optional<Vector2> {
    if (go.name() == "Sized") return Vector2(30, 40);
    return std::nullopt;
  });
  EXPECT_EQ(Make("Sized")->AddComponent<BoxCollider2D>()->size(), Vector2(30, 40));
  EXPECT_EQ(Make("Other")->AddComponent<BoxCollider2D>()->size(), Vector2(100, 100));
  // Build holds back Awake until the lambda returns, so SetSize comes before the sizer would run.
  // Without it the box would be sized as soon as it was added.
  BoxCollider2D* early = Build([&] {
    auto* b = Make("Sized")->AddComponent<BoxCollider2D>();
    b->SetSize({5, 6});  // before its Awake: the code's size stays
    return b;
  });
  EXPECT_EQ(early->size(), Vector2(5, 6));
  // A copy keeps the original's size and is a new, later shape.
  auto* copy = Instantiate(*early);
  EXPECT_EQ(copy->size(), Vector2(5, 6));
  // Creation order breaks ties in queries, so a copy needs a number of its own.
  EXPECT_GT(copy->creationOrder(), early->creationOrder());
}

// ------------------------------------------------------------------------------ triggers

TEST_F(PhysicsTest, AShapeThatAppearsOverlappingGetsItsEnterInTheNextContactsStep) {
  Build([&] {
    TriggerBox("A", {0, 0});
    TriggerBox("B", {0.5f, 0});
    TriggerBox("Far", {5, 0});
    return 0;
  });
  // Building overlapping shapes makes no calls by itself; contacts are looked for in the frame
  // step.
  EXPECT_TRUE(events.empty());
  StepFrames(1);
  // Both sides are told, the older shape first. "Far" touches nothing and gets no call.
  EXPECT_EQ(TakeEvents(), (Strings{"A enter B", "B enter A"}));
  TriggerRecorder::recordStays = true;
  StepFrames(2);
  // One pair of stays per frame, and no second enter while the overlap lasts.
  EXPECT_EQ(TakeEvents(), (Strings{"A stay B", "B stay A", "A stay B", "B stay A"}));
}

TEST_F(PhysicsTest, MovingShapesEnterAndExit) {
  BoxCollider2D* a = TriggerBox("A", {0, 0});
  BoxCollider2D* b = TriggerBox("B", {3, 0});
  StepFrames(1);
  EXPECT_TRUE(events.empty());

  // B's left edge is now at 0.4, inside A's right edge at 0.5.
  b->transform()->SetPosition({0.9f, 0});
  EXPECT_TRUE(events.empty());  // found in the frame's contacts step, not at once
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"A enter B", "B enter A"}));
  EXPECT_TRUE(a->IsTouching(*b));
  EXPECT_EQ(Names(a->GetContacts()), (Strings{"B"}));

  b->transform()->SetPosition({1.0f, 0});  // edges touching still count
  StepFrames(1);
  // Neither an exit nor a new enter: the contact carries on with both edges at x = 0.5.
  EXPECT_TRUE(events.empty());
  b->transform()->SetPosition({1.1f, 0});
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"A exit B", "B exit A"}));
  EXPECT_FALSE(a->IsTouching(*b));
}

TEST_F(PhysicsTest, DisablingAShapeEndsItsContactsAtOnce) {
  BoxCollider2D* a = TriggerBox("A", {0, 0});
  TriggerBox("B", {0.5f, 0});
  StepFrames(1);
  // Drops the enters, which are not under test here.
  TakeEvents();

  a->SetEnabled(false);
  // No frame is stepped in between: the exits are sent from within SetEnabled, and the disabled
  // shape's own object hears its exit too.
  EXPECT_EQ(TakeEvents(), (Strings{"A exit B", "B exit A"}));
  StepFrames(2);
  EXPECT_TRUE(events.empty());
  a->SetEnabled(true);
  // Unlike the exits, a new enter waits for the next contacts step.
  EXPECT_TRUE(events.empty());
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, DestroyingOrDeactivatingEndsContactsForTheOtherSide) {
  BoxCollider2D* hub = TriggerBox("Hub", {0, 0});
  BoxCollider2D* shape = TriggerBox("Shape", {0.6f, 0}, {0.4f, 0.4f});
  BoxCollider2D* object = TriggerBox("Object", {-0.6f, 0}, {0.4f, 0.4f});
  BoxCollider2D* hidden = TriggerBox("Hidden", {0, 0.6f}, {0.4f, 0.4f});
  StepFrames(1);
  // The three small boxes each overlap the hub but not one another: three pairs, two calls per
  // pair.
  EXPECT_EQ(TakeEvents().size(), 6u);

  Destroy(shape);  // the shape's own object stays and still hears of it
  EXPECT_EQ(TakeEvents(), (Strings{"Hub exit Shape", "Shape exit Hub"}));
  Destroy(object->gameObject());  // a destroyed object hears nothing
  EXPECT_EQ(TakeEvents(), (Strings{"Hub exit Object"}));
  hidden->gameObject()->SetActive(false);  // neither does a deactivated one
  EXPECT_EQ(TakeEvents(), (Strings{"Hub exit Hidden"}));
  EXPECT_EQ(world().Service<PhysicsWorld2D>().contactCount(), 0u);
  StepFrames(1);
  EXPECT_TRUE(events.empty());

  hidden->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"Hub enter Hidden", "Hidden enter Hub"}));
  EXPECT_TRUE(hub->IsTouching(*hidden));
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerOnDifferentObjectsMakeContacts) {
  // The two solid boxes overlap and have recorders, so silence here means that a pair without a
  // trigger makes no contact.
  Box("Solid1", {0, 0})->gameObject()->AddComponent<TriggerRecorder>();
  Box("Solid2", {0.5f, 0})->gameObject()->AddComponent<TriggerRecorder>();
  BoxCollider2D* trig = TriggerBox("Trig", {3, 0});
  trig->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.2f);  // same object: none
  StepFrames(2);
  EXPECT_TRUE(events.empty());

  // The trigger box now reaches down to y = 0.4, below the solid tops at 0.5. Its circle ends at y
  // = 0.7 and meets neither.
  trig->transform()->SetPosition({0.25f, 0.9f});  // a trigger meets both solid boxes
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"Solid1 enter Trig", "Trig enter Solid1", "Solid2 enter Trig",
                                   "Trig enter Solid2"}));
}

// Destroys the other side's object on enter, and throws afterwards.
class Crusher : public Behaviour, public ITriggerHandler2D {
  COMPONENT(Crusher, Behaviour)
 public:
  void OnTriggerEnter2D(Collider2D* other) override {
    // Comes before the throw, which would otherwise skip it. The exits this causes are sent while
    // the enter is still being handed out.
    Destroy(other->gameObject());
    throw std::runtime_error("crushed");
  }
};
REGISTER_COMPONENT(Crusher)

TEST_F(PhysicsTest, HandlersMayDestroyShapesAndThrowWithoutBreakingTheRest) {
  // Made with Box and not TriggerBox, so that the Crusher can be added ahead of the recorder.
  BoxCollider2D* press = Box("Press", {0, 0}, {1, 1}, true);
  press->gameObject()->AddComponent<Crusher>();
  press->gameObject()->AddComponent<TriggerRecorder>();  // after the thrower: still called
  TriggerBox("Can", {0.5f, 0});
  TriggerBox("Bystander", {5, 0});
  StepFrames(1);
  // The press hears the enter before the exit the crusher caused; the can was destroyed before
  // it heard its enter, so it hears nothing.
  EXPECT_EQ(TakeEvents(), (Strings{"Press enter Can", "Press exit Can"}));
  // The exception is caught by the engine and logged as an error, so the remaining handlers and
  // frames go on.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "crushed"));
  StepFrames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world().Service<PhysicsWorld2D>().contactCount(), 0u);
}

TEST_F(PhysicsTest, DisabledHandlersAreStillTold) {
  BoxCollider2D* a = TriggerBox("A", {0, 0});
  // Disables only the handler; the shape stays enabled and keeps making contacts.
  a->gameObject()->GetComponent<TriggerRecorder>()->SetEnabled(false);
  TriggerBox("B", {0.5f, 0});
  StepFrames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"A enter B", "B enter A"}));
}

// ------------------------------------------------------------------------------ bodies

TEST_F(PhysicsTest, BodiesMoveByVelocityAndGravityOnGameTime) {
  Physics2D::SetGravity({0, -10});
  GameObject* drop = Make("Drop");
  auto* body = drop->AddComponent<Rigidbody2D>();
  // Without gravity the velocity stays at 1 along x, so the distance moved measures game time
  // alone.
  body->gravityScale = 0;
  body->velocity = {1, 0};
  StepFrames(60);
  // 60 frames make one second of game time.
  EXPECT_NEAR(drop->transform()->position().x, 1, 1e-4f);

  SetTimeScale(0.5);
  // At half speed the same 60 frames add only 0.5; at a scale of 0 the body then stands still.
  StepFrames(60);
  EXPECT_NEAR(drop->transform()->position().x, 1.5f, 1e-4f);
  SetTimeScale(0);
  StepFrames(10);
  EXPECT_NEAR(drop->transform()->position().x, 1.5f, 1e-4f);
  SetTimeScale(1);

  // Gravity adds to the velocity first, then the position moves (semi-implicit steps).
  body->velocity = {};
  body->gravityScale = 1;
  // Bodies move in x and y only, so the z of 5 must come through unchanged.
  drop->transform()->SetPosition({0, 0, 5});
  StepFrames(60);
  EXPECT_NEAR(body->velocity.y, -10, 1e-3f);
  // With steps of 1/60 s, step n moves the body by -10 x n / 3600, and the sum of 1 to 60 is 1830:
  // about -5.083. Moving before adding gravity would sum 0 to 59 and give about -4.917.
  EXPECT_NEAR(drop->transform()->position().y, -10.0f * (60 * 61 / 2) / 3600, 1e-3f);
  EXPECT_EQ(drop->transform()->position().z, 5);

  body->isKinematic = true;
  body->velocity = {};
  StepFrames(5);
  // Gravity is still on at scale 1, so a velocity of zero shows that a kinematic body is not
  // pulled.
  EXPECT_EQ(body->velocity, Vector2(0, 0));
  body->isKinematic = false;
  body->simulated = false;
  StepFrames(5);
  EXPECT_EQ(body->velocity, Vector2(0, 0));
  // Deactivated before simulated is turned back on, so from here the inactive object alone keeps
  // gravity away.
  drop->SetActive(false);
  body->simulated = true;
  StepFrames(5);
  EXPECT_EQ(body->velocity, Vector2(0, 0));
}

TEST_F(PhysicsTest, ABodyMovedIntoATriggerEntersInTheSameFrame) {
  TriggerBox("Bin", {0, 0});
  // The item's right edge starts at -0.7 and goes to -0.55, then -0.4; the bin's left edge is at
  // -0.5.
  BoxCollider2D* item = TriggerBox("Item", {-1.2f, 0});
  auto* body = item->gameObject()->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  body->velocity = {9, 0};  // 0.15 per frame: overlaps in the second frame
  StepFrames(1);
  EXPECT_TRUE(events.empty());
  StepFrames(1);
  // The enter arrives in the very frame of the overlap only if bodies move before contacts are
  // looked for.
  EXPECT_EQ(TakeEvents(), (Strings{"Bin enter Item", "Item enter Bin"}));
}

}  // namespace
