// The character check scene (content/checks/presentation/effects/character_check.h) with the press
// of its input script (tests/data/scripts/eyes.input) held from frame 60 to 120, frame by frame at
// 60 frames a second: the pupils towards the press at 90 and back at 200, the walker's pose on
// every side of its square, sweat drops in flight with their velocities, and the star's trail.
#include "content/checks/presentation/effects/character_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/character_loops.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

constexpr Vector2 kPress{1800, 1000};  // screen pixels, as in eyes.input
constexpr int kPressFrame = 60, kReleaseFrame = 120;

class CharacterCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("CharacterCheck");
    StepFrames(1);
    frame = 1;
  }
  static Transform* Item(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->transform() : nullptr;
  }
  // Runs to frame `to`, pressing and releasing where the script does.
  void RunTo(int to) {
    for (; frame < to; ++frame) {
      if (frame + 1 == kPressFrame) {
        mouse.Press(kPress);
      } else if (frame + 1 == kReleaseFrame) {
        mouse.Release();
      } else {
        StepFrames(1);
      }
    }
  }
  // Where a pupil looks: its anchored position, and the one it should have while the press
  // is held (towards the press, as far as the pupil reaches).
  static Vector2 Pupil(const std::string& eye) {
    return RectOf(Item("Face/" + eye + "/Pupil"))->anchoredPosition();
  }
  static Vector2 LookingAtPress(const std::string& eye) {
    const Vector2 centre =
        kCharacterFace + Vector2{eye == "EyeL" ? -kCharacterEyeX : kCharacterEyeX, kCharacterEyeY};
    const Vector2 unit = (kPress - Vector2{960, 540} - centre).Normalized();
    return {unit.x * kCharacterPupilReach.x, unit.y * kCharacterPupilReach.y};
  }

  test_support::Pointer mouse = test_support::Pointer::Mouse();
  int frame = 0;
};

TEST_F(CharacterCheckTest, ThePupilsLookAtThePressAndComeBackWhenItEnds) {
  RunTo(kPressFrame - 1);
  EXPECT_EQ(Pupil("EyeL"), Vector2(0, 0));
  RunTo(90);
  for (const char* eye : {"EyeL", "EyeR"}) {
    const Vector2 want = LookingAtPress(eye);
    EXPECT_NEAR(Pupil(eye).x, want.x, 0.2f) << eye;
    EXPECT_NEAR(Pupil(eye).y, want.y, 0.2f) << eye;
    EXPECT_GT(want.x, 15) << eye;  // well off the middle, up and right
    EXPECT_GT(want.y, 5) << eye;
  }
  RunTo(200);
  EXPECT_EQ(Pupil("EyeL"), Vector2(0, 0));
  EXPECT_EQ(Pupil("EyeR"), Vector2(0, 0));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(CharacterCheckTest, TheWalkerShowsThePoseOfEverySideItWalks) {
  auto* walker = Item("Walker")->GetComponent<game::MoveItemAnim>();
  ASSERT_NE(walker, nullptr);
  const std::pair<game::Direction, const char*> sides[] = {{game::Direction::Right, "Right"},
                                                           {game::Direction::Down, "Down"},
                                                           {game::Direction::Left, "Left"},
                                                           {game::Direction::Up, "Up"}};
  const int leg = static_cast<int>(kCharacterWalkLeg * 60);
  for (int lap = 0; lap < 2; ++lap) {
    for (int i = 0; i < 4; ++i) {
      RunTo(2 + (lap * 4 + i) * leg + leg / 2);  // the middle of the side
      EXPECT_EQ(walker->lastDirection, sides[i].first) << sides[i].second;
      const Ref<Transform>* poses[] = {&walker->right, &walker->down, &walker->left, &walker->up};
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ((*poses[k])->gameObject()->activeSelf(), k == i)
            << sides[i].second << ": " << sides[k].second;
    }
  }
}

TEST_F(CharacterCheckTest, SweatDropsFlyTowardsTheAimAndTheStarLeavesATrail) {
  RunTo(90);
  Transform* from = Item("Face/SweatFrom");
  Transform* to = Item("Face/SweatTo");
  ASSERT_GT(from->childCount(), 5);
  const Vector3 aim = to->position() - from->position();
  for (Transform* drop : from->children()) {
    auto* body = drop->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_LE(std::abs(body->velocity.x - aim.x), kCharacterSweatOffset + 1e-4f);
    EXPECT_LE(body->velocity.y, aim.y + kCharacterSweatOffset + 1e-4f);  // gravity only takes
  }
  auto* sweat = Item("Face/Sweat")->GetComponent<game::SweatAnim>();
  EXPECT_FALSE(sweat->prefsbParent->gameObject()->activeSelf());
  EXPECT_EQ(sweat->prefabs.size(), 2u);

  int copies = 0;
  for (Transform* child : Item("TrailTrack")->children()) copies += child->objectName() == "Tail";
  EXPECT_GE(copies, 5);
  EXPECT_EQ(Item("TrailTrack")->GetChild(Item("TrailTrack")->childCount() - 1)->objectName(),
            "StarHolder");  // the copies behind the star

  auto* line = GameObject::Find("Line")->GetComponent<LineRenderer>();
  const Vector3 a = Item("MarkerA")->position(), b = Item("MarkerB")->position();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3(a.x, a.y, 0));
  EXPECT_EQ(line->GetPosition(1), Vector3(b.x, b.y, 0));
}

}  // namespace
}  // namespace content
