// The ui button face (content/kits/platform/button_face.h) on a button far wider than the
// picture's own shape: it covers the button from end to end in the button's tint (a face kept
// in the picture's shape would shrink to the button's middle and leave its ends bare).
#include <gtest/gtest.h>

#include <filesystem>

#include "content/kits/platform/button_face.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/image/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class ButtonFaceTest : public test_support::WorldTest {
 protected:
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    WorldTest::TearDown();
  }
};

TEST_F(ButtonFaceTest, AWideButtonIsFacedFromEndToEndInItsTint) {
  const RendererSettings settings;
  ASSERT_TRUE(std::filesystem::exists(settings.fontFile)) << settings.fontFile;
  Screen::SetSize(480, 270);  // a quarter of the canvas: 4 canvas units a pixel
  ASSERT_TRUE(Renderer::Get().OpenHeadless(settings));
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::black();
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  Button* button = kit::Button("Wide", canvas, {0, 0}, {600, 90});
  ASSERT_EQ(content::ButtonFace(button, {0.9f, 0.2f, 0.2f, 1}), button);
  StepFrames(2);

  const PixelImage shot = ReadScreen();
  ASSERT_EQ(shot.width, 480);
  const auto at = [&](int x) { return shot.pixels[std::size_t(135) * shot.width + x]; };
  // The button spans pixels 165..315; its ends' insides and its middle show the tint.
  for (int x : {174, 240, 306}) {
    SCOPED_TRACE(x);
    EXPECT_GT(int(at(x).r), 170);
    EXPECT_LT(int(at(x).g), 90);
  }
  for (int x : {150, 330}) EXPECT_LT(int(at(x).r), 10) << x << ": outside the button";
}

}  // namespace
