// The newcomer example scene (content/checks/platform/tap_demo.h) played with its input script,
// frame by frame as the runner feeds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/platform/tap_demo.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class TapDemoScript : public test_support::WorldTest {};

TEST_F(TapDemoScript, TwoScriptedTapsCountTwo) {
  const std::filesystem::path tests = TESTS_SOURCE_DIR;
  auto script = app::InputScript::Load(tests / "data/scripts/tap_demo.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("TapDemo");
  for (int frame = 1; frame <= 30; ++frame) {
    script->Feed(frame);
    StepFrames(1);
  }
  auto* counter = FindObjectOfType<content::TapCounter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->count, 2);
}

}  // namespace
