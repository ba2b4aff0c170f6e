// Captures read the screen through the render targets' read-back and export real PNG files.
#include <gtest/gtest.h>

#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class CapturePng : public test_support::WorldTest {};

TEST_F(CapturePng, ExportedPicturesDecodeToTheScreenPixelsTopRowFirst) {
  // A 4 x 2 screen whose bottom row is red and top row is blue.
  world().Service<RenderTargets>().SetScreenReader([] {
    PixelImage img;
    img.width = 4;
    img.height = 2;
    img.pixels.assign(8, Color32{0, 0, 255, 255});
    for (int x = 0; x < 4; ++x) img.pixels[x] = Color32{255, 0, 0, 255};
    return img;
  });
  ScreenCapture::AddResolution("screen", 4, 2);
  ScreenCapture::Capture();
  StepFrames(2);
  auto files = ScreenCapture::ExportAllToFiles(Folders::Data() / "shots");
  ASSERT_EQ(files.size(), 1u);
  Texture2D back;
  ASSERT_TRUE(ImageCodec::ReadFile(files[0], back));
  ASSERT_EQ(back.width(), 4);
  EXPECT_EQ(back.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));  // bottom row stays at the bottom
  EXPECT_EQ(back.GetPixel32(0, 1), (Color32{0, 0, 255, 255}));
}

}  // namespace
