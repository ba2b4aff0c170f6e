// Target markers and flattening a tree's depth.
#include "foundation/scene_components/markers.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::PositionZ20;
using game::TargetPos;
using test_support::ExpectNear;

class MarkersTest : public test_support::WorldTest {};

TEST_F(MarkersTest, AutoToRootKeepsTheWorldPlacementUnderTheTopmostObject) {
  Transform *root = nullptr, *part = nullptr, *marker = nullptr;
  Vector3 world;
  Build([&] {
    // The marker's world position, worked through: local (1, 0) scaled by 2 is (2, 0), turned by
    // 90 degrees it is (0, 2), plus the door's (1, 2) is (1, 4), plus the truck's (10, 0) is (11,
    // 4).
    root = Make("Truck")->transform();
    root->SetPosition({10, 0, 0});
    part = Make("Door", root->gameObject())->transform();
    part->SetLocalPosition({1, 2, 0});
    part->SetLocalEulerAngles({0, 0, 90});
    part->SetLocalScale({2, 2, 1});
    marker = Make("Slot", part->gameObject())->transform();
    marker->SetLocalPosition({1, 0, 0});
    // Read before the marker component is added, so it is the position under the old parent that
    // the move has to preserve.
    world = marker->position();
    marker->gameObject()->AddComponent<TargetPos>()->Auto2Root = true;
  });
  // The marker skips the door and goes straight to the topmost object. No frame is stepped first,
  // so the move is finished when Build returns.
  EXPECT_EQ(marker->parent(), root);
  ExpectNear(marker->position(), world);
  ExpectNear(world, {11, 4, 0});
  part->SetLocalPosition({5, 5, 0});  // the part moves, the marker stays
  ExpectNear(marker->position(), world);
}

TEST_F(MarkersTest, MarkersThatStay) {
  // Without the flag, and without a parent, nothing moves.
  Transform *root = nullptr, *plain = nullptr, *alone = nullptr;
  Build([&] {
    root = Make("Root")->transform();
    // The extra level matters: directly under Root, an unwanted move to the root could not be
    // noticed.
    plain = Make("Plain", Make("Mid", root->gameObject()))->transform();
    plain->gameObject()->AddComponent<TargetPos>();
    alone = Make("Alone")->transform();
    alone->SetPosition({3, 4, 5});
    alone->gameObject()->AddComponent<TargetPos>()->Auto2Root = true;
  });
  EXPECT_EQ(plain->parent()->gameObject()->name(), "Mid");
  EXPECT_EQ(alone->parent(), nullptr);
  ExpectNear(alone->position(), {3, 4, 5});
}

TEST_F(MarkersTest, MadeByCode) {
  GameObject* go = TargetPos::CreateTargetPosGO();
  EXPECT_EQ(go->name(), "targetPos");
  EXPECT_NE(go->GetComponent<TargetPos>(), nullptr);

  Transform* parent = Make("Parent")->transform();
  parent->SetPosition({2, 3, 4});
  Transform* t = TargetPos::CreateNewTran("slot", parent);
  EXPECT_EQ(t->gameObject()->name(), "slot");
  EXPECT_EQ(t->parent(), parent);
  // The new object sits at the parent's origin, so its world position equals the parent's (2, 3,
  // 4).
  ExpectNear(t->localPosition(), {0, 0, 0});
  ExpectNear(t->position(), {2, 3, 4});
  EXPECT_NE(t->GetComponent<TargetPos>(), nullptr);
  // Without a parent the object is made at the top level.
  EXPECT_EQ(TargetPos::CreateNewTran("root slot", nullptr)->parent(), nullptr);
}

TEST_F(MarkersTest, PositionZ20FlattensEveryLocalZAndKeepsXAndY) {
  GameObject* root = Make("Root");
  root->transform()->SetLocalPosition({1, 2, 5});
  GameObject* a = Make("A", root);
  a->transform()->SetLocalPosition({3, 4, -3});
  GameObject* b = Make("B", a);
  b->transform()->SetLocalPosition({-5, 6, 5});
  GameObject* c = Make("C", root);
  c->transform()->SetLocalPosition({7, -8, -3});
  // One call on the root covers all its descendants. The z values have mixed signs, and B is two
  // levels down, so handling direct children alone would fail.
  root->AddComponent<PositionZ20>()->Run();
  ExpectNear(root->transform()->localPosition(), {1, 2, 0});
  ExpectNear(a->transform()->localPosition(), {3, 4, 0});
  ExpectNear(b->transform()->localPosition(), {-5, 6, 0});
  ExpectNear(c->transform()->localPosition(), {7, -8, 0});
  PositionZ20::Change(nullptr);  // none is ignored
}

}  // namespace
