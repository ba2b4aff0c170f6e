// The picture check's committed input script (tests/data/scripts/picture_check.input), fed
// frame by frame as the runner feeds it: it saves the drawing, loads it into the empty frame and
// slides the knob past the track's right end.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/presentation/effects/picture_check.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class PictureCheckScript : public test_support::WorldTest {};

TEST_F(PictureCheckScript, SavesLoadsAndSlidesTheKnobToTheEnd) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/picture_check.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("PictureCheck");
  for (int frame = 1; frame <= 50; ++frame) {
    script->Feed(frame);
    StepFrames(1);
  }
  auto* demo = FindObjectOfType<content::PictureCheckDemo>();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(Files::FileExists(Folders::Data() / "picture_check.png"));
  EXPECT_EQ(demo->status->text(), "Loaded");
  EXPECT_EQ(demo->copy->GetComponent<Image>()->sprite()->texture()->width(), 480);
  GameObject* knob = GameObject::Find("Track/Knob");
  ASSERT_NE(knob, nullptr);
  test_support::ExpectNear(knob->transform()->localPosition(), {600, 0, 0});
}

}  // namespace
