// The item appearance check scene (content/checks/presentation/views/item_show_check.h) played by
// itself: every flourish starts from its start message, is caught mid-way and ends at rest where it
// belongs.
#include "content/checks/presentation/views/item_show_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/item_display_anim.h"
#include "presentation/tweens/ui_move_path.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"

namespace content {
namespace {

using namespace platform;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::SameAngle;

// The scene runs by itself, so the test only moves time on and looks at three moments: before the
// start messages, a quarter second into the flourishes, and after they have come to rest.
class ItemShowCheckTest : public test_support::WorldTest {
 protected:
  // One frame builds the scene but does not reach the start messages, which leaves the waiting
  // state to be checked first.
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("ItemShowCheck");
    StepFrames(1);
  }
  // Paths are relative to "Canvas". The check inside is an EXPECT because a gtest ASSERT cannot be
  // used in a function that returns a value; callers use the result directly, so the path must
  // exist.
  static Transform* Item(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->transform() : nullptr;
  }
  static Vector2 Place(const std::string& path) { return RectOf(Item(path))->anchoredPosition(); }
};

TEST_F(ItemShowCheckTest, EveryFlourishStartsByItselfAndEndsAtRest) {
  // Before the start messages: the items wait unseen.
  for (const char* path : {"Pop", "Drop", "Track/Travel", "Grow", "NewItem", "Swap/new"})
    EXPECT_EQ(AlphaOf(Item(path)), 0) << path;
  EXPECT_EQ(AlphaOf(Item("Countdown/Digit3")), 1);
  // Read before the drop begins: mid-way the item must be above this place, and at the end back on
  // it.
  const Vector2 dropHome = Place("Drop");

  // The first 0.5 s is the wait before the start messages, the 0.25 s is the time into the
  // flourishes.
  Advance(0.5 + 0.25);  // a quarter second into every flourish
  EXPECT_EQ(AlphaOf(Item("Pop")), 1);
  // The item has a canvas of its own while it pops, at order 88; it must be gone again at rest, as
  // checked below.
  EXPECT_EQ(Item("Pop")->GetComponent<Canvas>()->sortingOrder(), 88);
  EXPECT_LT(Item("Pop")->localScale().x, 1.1f);
  EXPECT_GT(Place("Drop").y, dropHome.y);
  EXPECT_EQ(Item("Grow")->GetComponent<Canvas>()->sortingOrder(), 88);
  EXPECT_GT(Item("Grow")->localScale().x, 0.4f);
  // Strictly between 0 and 1, so the swap is caught while still fading.
  EXPECT_GT(AlphaOf(Item("Swap/new")), 0);
  EXPECT_LT(AlphaOf(Item("Swap/new")), 1);
  EXPECT_EQ(AlphaOf(Item("Countdown/Digit2")), 1);
  EXPECT_TRUE(log.Contains("AnimPlay 11"));
  EXPECT_TRUE(log.Contains("PlayAnim 11"));

  // Now 0.75 + 3.5 = 4.25 s after the build, well past the outline's 1.5 s.
  Advance(3.5);
  EXPECT_EQ(Item("Pop")->GetComponent<Canvas>(), nullptr);
  EXPECT_NEAR(Item("Pop")->localScale().x, 1, 1e-4f);
  EXPECT_TRUE(SameAngle(Item("Pop")->localEulerAngles().z, 0));
  ExpectNear(Place("Drop"), dropHome);
  EXPECT_EQ(AlphaOf(Item("Outline")), 1);  // the guide's outline, shown at 1.5 s
  auto* path = Item("Track/Travel")->GetComponent<game::UIMovePath>();
  // The end is taken from the path's last point, not from fixed numbers, so moving the track in
  // the scene does not break the check.
  ExpectNear(Item("Track/Travel")->position(), path->posArray.back()->position());
  EXPECT_EQ(Item("Grow")->GetComponent<Canvas>(), nullptr);
  EXPECT_NEAR(Item("Grow")->localScale().x, 1.2f, 1e-4f);
  EXPECT_EQ(AlphaOf(Item("NewItem")), 1);
  ExpectNear(Item("NewItemSlot/Picture")->localPosition(), {0, 0, 0});
  EXPECT_EQ(AlphaOf(Item("Swap/new")), 1);
  EXPECT_EQ(AlphaOf(Item("Swap/old")), 0);
  EXPECT_EQ(AlphaOf(Item("Countdown/Digit3")), 0);
  EXPECT_EQ(AlphaOf(Item("Countdown/Digit2")), 0);
  EXPECT_EQ(AlphaOf(Item("Countdown/Digit1")), 1);
  // The index counts from 0: Digit3, Digit2, Digit1, so 2 is the last digit, the one still
  // showing.
  EXPECT_EQ(Item("Countdown")->GetComponent<RevealRow>()->row.currentIndex, 2);
  for (const char* sound : {"huanyifu", "小成功", "小升级"})
    EXPECT_TRUE(log.Contains(std::string("play sound:") + sound)) << sound;
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace content
