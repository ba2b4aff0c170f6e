// The photo check (content/checks/presentation/screens/photo_check.h) with its committed input
// script (tests/data/scripts/photo.input): the zoom slider to its end, a photo cropped to the
// frame, the photo shared. Fed frame by frame as the runner feeds it (the zoom, the preview's
// picture), and run by the runner itself (the pictures drawn, the shared photo's pixels).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/presentation/screens/photo_check.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/screenshot/photo_zoom.h"
#include "presentation/screenshot/screenshot_preview.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace photo = content::photo;

class PhotoCheckScript : public test_support::SceneRunTest {};

TEST_F(PhotoCheckScript, TheSliderZoomsToFullSizeAndThePreviewShowsTheCroppedPhoto) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/photo.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("PhotoCheck");
  for (int frame = 1; frame <= 190; ++frame) {
    script->Feed(frame);
    StepFrames(1);
  }
  auto* zoom = game::ScreenShotScale::Instance();
  ASSERT_NE(zoom, nullptr);
  EXPECT_FLOAT_EQ(zoom->scaleValue, 1);
  for (const auto& person : zoom->peopleTrans) EXPECT_FLOAT_EQ(person->localScale().x, 1);
  auto* preview = game::MyValidationCanvas::Instance();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->m_Texture->texture);
  EXPECT_EQ(preview->m_Texture->texture->width(), static_cast<int>(photo::kFrameSize.x) - 2);
  EXPECT_EQ(preview->m_Texture->texture->height(), static_cast<int>(photo::kFrameSize.y) - 2);
  EXPECT_TRUE(GameObject::Find("Canvas/Frame")->activeSelf()) << "the frame is back";
}

class PhotoCheckRun : public test_support::RunnerTest {
 protected:
  PhotoCheckRun() : RunnerTest("photo-check") {}
};

TEST_F(PhotoCheckRun, ThePhotoIsTheFramesInsideWithThePeopleAtFullSize) {
  const std::filesystem::path cache = root / "cache";
  Folders::Set(Root::Cache, cache);
  Play("PhotoCheck", "photo.input", 240, {90, 180});
  for (int frame : {90, 180}) EXPECT_EQ(Picture(frame).width(), 1920);

  Texture2D shared;
  ASSERT_TRUE(ImageCodec::ReadFile(cache / "shared img.png", shared));
  ASSERT_EQ(shared.width(), static_cast<int>(photo::kFrameSize.x) - 2);
  ASSERT_EQ(shared.height(), static_cast<int>(photo::kFrameSize.y) - 2);
  // Photo pixel (x, y) is screen pixel (x + 461, y + 241): the frame's lower-left corner and the
  // border. The girl at full size reaches 120 pixels left of her centre (700, 440); at the start
  // zoom only 102.
  const Color32 girl = Color32::From(photo::kGirlColor);
  EXPECT_TRUE(test_support::Near(shared.GetPixel32(700 - 461, 440 - 241), girl));
  EXPECT_TRUE(test_support::Near(shared.GetPixel32(585 - 461, 440 - 241), girl));
  EXPECT_FALSE(test_support::Near(shared.GetPixel32(570 - 461, 440 - 241), girl));
  EXPECT_EQ(log.Count("Screenshot cropped to (461, 241, 1458, 838)"), 1);
}

}  // namespace
