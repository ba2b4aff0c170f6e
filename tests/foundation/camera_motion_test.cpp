// Cameras circling and following a target.
#include "foundation/scene_components/camera_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::RotatingCamera;
using game::SWSimpleCameraFollow;
using test_support::ExpectNear;

class CameraMotionTest : public test_support::WorldTest {
 protected:
  // Makes a named object at a world position and returns its transform, which the tests use as
  // camera or as target.
  Transform* Place(const char* name, Vector3 at) {
    Transform* t = Make(name)->transform();
    t->SetPosition(at);
    return t;
  }
};

// ---------------------------------------------------------------------------------- RotatingCamera

TEST_F(CameraMotionTest, RotatingCameraLooksAtItsTargetAndTurnsTwentyDegreesASecond) {
  const Vector3 center{1, 2, 3};
  struct Case {
    float modifier;
    // The angle is 20 times the size of the modifier. Vector3::Angle has no sign, so -0.5 gives 10
    // here and the direction of the turn is not checked.
    float degrees;  // after one second
  } cases[] = {{0, 0}, {1, 20}, {-0.5f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifier);
    Transform* target = Place("Target", center);
    Transform* cam = nullptr;
    Build([&] {
      // An offset at right angles to the axis makes the angle between two offsets equal to the
      // turn itself. A slanted offset would give a smaller angle.
      cam = Place("Camera", center + Vector3{0, 0, -10});  // at right angles to the axis
      auto* r = cam->gameObject()->AddComponent<RotatingCamera>();
      r->Target = target;
      r->SpeedModifier = c.modifier;
    });
    const Vector3 startOffset = cam->position() - center;
    StepFrames(60);
    const Vector3 offset = cam->position() - center;
    EXPECT_NEAR(offset.Magnitude(), 10, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(startOffset, offset), c.degrees, 0.05f);
    ExpectNear(cam->forward(), (center - cam->position()).Normalized());  // still looking at it
    // Both objects go before the next case, so that a single camera and target exist at a time.
    Destroy(cam->gameObject());
    Destroy(target->gameObject());
  }
}

TEST_F(CameraMotionTest, RotatingCameraWithoutATargetStaysAndSaysSo) {
  Transform* cam = nullptr;
  Build([&] {
    cam = Place("Camera", {0, 0, -10});
    cam->gameObject()->AddComponent<RotatingCamera>()->SpeedModifier = 1;
  });
  StepFrames(10);
  ExpectNear(cam->position(), {0, 0, -10});
  // Ten frames pass and the message appears once, so it is not repeated per frame.
  EXPECT_EQ(log.Count("RotatingCamera on 'Camera': no Target"), 1);
}

// ----------------------------------------------------------------------------------
// SWSimpleCameraFollow

class FollowTest : public CameraMotionTest {
 protected:
  void SetUp() override {
    target = Place("Car", {2, 0, 0});
    Build([&] {
      cam = Place("Camera", {0, 0, -10});
      follow = cam->gameObject()->AddComponent<SWSimpleCameraFollow>();
      follow->target = target;
    });
  }
  Transform* target = nullptr;
  Transform* cam = nullptr;
  SWSimpleCameraFollow* follow = nullptr;
};

TEST_F(FollowTest, EachFrameStartsAMoveAsLongAsTheDistanceThatShortensAsItCloses) {
  ExpectNear(follow->startPos, {0, 0, -10});
  StepFrames(1);
  // The length in seconds equals the distance in units. A new move starts in the next frame from
  // the nearer position, so the lengths recorded below must fall strictly.
  EXPECT_FLOAT_EQ(follow->tweener.duration(), 2);  // 2 units away: a 2 s move
  std::vector<float> durations;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    durations.push_back(follow->tweener.duration());
  }
  for (std::size_t i = 1; i < durations.size(); ++i) EXPECT_LT(durations[i], durations[i - 1]);
  EXPECT_GT(cam->position().x, 0);
  EXPECT_LT(cam->position().x, 2);
  EXPECT_FLOAT_EQ(cam->position().z, -10);  // the depth stays
  EXPECT_FLOAT_EQ(cam->position().y, 0);
}

TEST_F(FollowTest, AtTheGoalZeroLengthMovesEndInTheNextFrame) {
  // The distance is measured without the depth, so it is 0 here, and so is the length of the move.
  target->SetPosition({0, 0, 7});  // only the depth differs: already at the goal
  for (int i = 0; i < 5; ++i) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(follow->tweener.duration(), 0);
  }
  ExpectNear(cam->position(), {0, 0, -10});
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(FollowTest, WithoutAnimationTheCameraJumps) {
  follow->animMove = false;
  StepFrames(1);
  ExpectNear(cam->position(), {2, 0, -10});
  // No move was started, so the handle is empty.
  EXPECT_FALSE(follow->tweener);
}

TEST_F(FollowTest, ChangeTargetJumpsAndHoldsStillForATenthOfASecond) {
  // A move towards the first car is still running here. ChangeTarget must end it, or it would pull
  // the camera back during the wait.
  StepFrames(10);  // under way to the first car
  Transform* next = Place("Next", {-3, 1, 0});
  follow->ChangeTarget(next);
  ExpectNear(cam->position(), {-3, 1, -10});
  EXPECT_FALSE(follow->isPlaying);
  next->SetPosition({-5, 1, 0});  // it drives on at once; the camera waits
  for (double t = 0; t < 0.09; t += test_support::kFrame) {
    StepFrames(1);
    ExpectNear(cam->position(), {-3, 1, -10});  // no jump back, no move
  }
  // These frames carry the time past the tenth of a second, after which following resumes by
  // itself.
  StepFrames(3);
  EXPECT_TRUE(follow->isPlaying);
  EXPECT_LT(cam->position().x, -3);  // following the new target
}

}  // namespace
