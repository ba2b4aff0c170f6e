// The newcomer example scene (content/checks/platform/tap_demo.h) played with real taps.
#include <gtest/gtest.h>

#include "content/checks/platform/tap_demo.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class TapDemoTest : public test_support::WorldTest {};

TEST_F(TapDemoTest, EveryTapCountsOnceAndShows) {
  content::RegisterScenes(world());
  world().scenes().LoadScene("TapDemo");
  StepFrames(2);  // the switch happens at the end of the first frame
  auto* counter = FindObjectOfType<content::TapCounter>();
  ASSERT_NE(counter, nullptr);

  test_support::Pointer finger;
  const Vector2 button =
      test_support::ScreenPointOf(GameObject::Find("Canvas/Button")->transform());
  finger.Tap(button);
  finger.Tap(button);
  EXPECT_EQ(counter->count, 2);
  EXPECT_EQ(counter->label->text(), "2");
}

}  // namespace
