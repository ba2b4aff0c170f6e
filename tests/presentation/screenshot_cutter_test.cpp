// The screenshot cutter over a patterned screen read-back on a 320 x 180 screen (every pixel
// names its own place: red = x, green = y counted from the bottom), a frame on the screen canvas
// (6 canvas units per pixel), and the two capture test components.
#include "presentation/screenshot/screenshot_cutter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::MyScreenshotCutter;
namespace ui = test_support::ui;

constexpr int kW = 320, kH = 180;
constexpr float kUnitsPerPixel = 1920.0f / kW;

// Pixel (x, y), y from the bottom: red x mod 256, green y, blue 10 + x / 256, opaque.
Color32 PatternAt(int x, int y) {
  // Red wraps at 256 while blue steps from 10 to 11 there, so x = 5 gives (5, y, 10) and x = 261
  // gives (5, y, 11). Blue is at least 10, which keeps a pattern pixel apart from the black that
  // CropTable expects outside the screen.
  return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(10 + x / 256), 255};
}
CaptureImage Pattern() {
  CaptureImage img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Image rows run from the top, so y = 0 lands in row 179 and y = 179 in row 0.
      std::uint8_t* p = img.rgba.data() + ((kH - 1 - y) * kW + x) * 4;  // top row first
      const Color32 c = PatternAt(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  return img;
}

// The bytes of (x, y), y from the bottom.
const std::uint8_t* At(const CaptureImage& img, int x, int y) {
  // Flips with the image's own height rather than kH, so it also works on a cropped photo: in one
  // 58 rows high, y = 0 reads row 57.
  return img.at(x, img.height - 1 - y);
}

class ScreenshotCutterTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Screen::SetSize(kW, kH);
    // Runs while the capture takes the screen, so this is where a test can learn whether the frame
    // was on in the picture. Tests without a Cutter leave frame null, hence the check.
    ScreenCapture::SetScreenReadBack([this] {
      frameSeenActive = frame && frame->gameObject()->activeSelf();
      return Pattern();
    });
    // A size of 0 x 0 follows the screen: an uncropped photo comes out 320 x 180.
    screen = ScreenCapture::AddResolution("screen", 0, 0);
    Build([&] {
      Make("Main Camera")->AddComponent<Camera>();
      canvas = ui::ScreenCanvas();
      return 0;
    });
  }
  // A frame of w x h screen pixels whose centre is (cx, cy) pixels from the screen's centre,
  // and a cutter on the canvas.
  MyScreenshotCutter* Cutter(float w, float h, float cx = 0, float cy = 0, bool hide = false) {
    auto* cutter = Build([&] {
      frame = ui::Rect("Frame", canvas, {cx * kUnitsPerPixel, cy * kUnitsPerPixel},
                       {w * kUnitsPerPixel, h * kUnitsPerPixel});
      auto* c = Make("Cutter")->AddComponent<MyScreenshotCutter>();
      c->m_SelectionArea = frame;
      c->m_HideSelectionAreaDuringCapture = hide;
      return c;
    });
    StepFrames(1);
    return cutter;
  }
  // One capture, run to its end.
  const CaptureImage& Capture() {
    // The capture needs frames to finish, so the image is read only after two steps. The reference
    // points into the resolution's image: use it before the next capture or a reset of that image.
    EXPECT_TRUE(ScreenCapture::Capture());
    StepFrames(2);
    return *screen->image;
  }

  std::shared_ptr<CaptureResolution> screen;
  Canvas* canvas = nullptr;
  Ref<RectTransform> frame;
  bool frameSeenActive = false;
};

// In the first row the frame spans x 110 to 209 and y 60 to 119. A border of 1 takes one pixel off
// each side, leaving 111 to 208 and 61 to 118, which is 98 x 58. The logged corners are both
// inclusive.
TEST_F(ScreenshotCutterTest, CropTable) {
  struct Case {
    const char* name;
    float w, h, cx, cy;
    int border;
    int cropW, cropH;  // 0: uncropped
    const char* line;
  };
  // The 4-wide frame would keep 2 columns inside its border, and the cutter leaves that photo
  // whole. The last frame is centred on the right edge (160 + 160 = 320) and keeps its full 98
  // columns, although 271 to 368 runs past the screen.
  const Case cases[] = {
      {"centred 100 x 60", 100, 60, 0, 0, 1, 98, 58, "Screenshot cropped to (111, 61, 208, 118)"},
      {"no border", 100, 60, 0, 0, 0, 100, 60, "Screenshot cropped to (110, 60, 209, 119)"},
      {"4 wide", 4, 60, 0, 0, 1, 0, 0, nullptr},
      {"half off the right", 100, 60, 160, 0, 1, 98, 58,
       "Screenshot cropped to (271, 61, 368, 118)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyScreenshotCutter* cutter = Cutter(c.w, c.h, c.cx, c.cy);
    cutter->m_CropBorder = c.border;
    // The log keeps growing over the cases, so the uncropped case compares with the count from
    // before its capture.
    const int lines = log.Count("Screenshot cropped to");
    const CaptureImage& photo = Capture();
    if (!c.line) {
      EXPECT_EQ(photo.width, kW);
      EXPECT_EQ(photo.height, kH);
      EXPECT_EQ(log.Count("Screenshot cropped to"), lines);
    } else {
      ASSERT_EQ(photo.width, c.cropW);
      ASSERT_EQ(photo.height, c.cropH);
      EXPECT_EQ(log.Count(c.line), 1);
      // For the last row x0 = 160 - 50 + 160 + 1 = 271, so photo columns from 49 on lie past the
      // screen. cy is 0 in the whole table and is left out of y0; a case with another cy needs it
      // added here.
      const int x0 = 160 - static_cast<int>(c.w / 2) + static_cast<int>(c.cx) + c.border;
      const int y0 = 90 - static_cast<int>(c.h / 2) + c.border;
      for (int j = 0; j < photo.height; ++j)
        for (int i = 0; i < photo.width; ++i) {
          const std::uint8_t* p = At(photo, i, j);
          if (x0 + i < kW) {
            const Color32 want = PatternAt(x0 + i, y0 + j);
            ASSERT_EQ(p[0], want.r) << i << "," << j;
            ASSERT_EQ(p[1], want.g) << i << "," << j;
            ASSERT_EQ(p[2], want.b) << i << "," << j;
          } else {
            ASSERT_EQ(p[0] + p[1] + p[2], 0) << "outside: black at " << i;
            ASSERT_EQ(p[3], 255) << "opaque";
          }
        }
    }
    // A cutter left alive would also handle the next case's capture, so both objects go before the
    // next pass.
    Destroy(cutter->gameObject());
    Destroy(frame->gameObject());
    StepFrames(1);
  }
}

// The frame is 100 x 60 on the screen but 50 x 30 in a 160 x 90 photo, starting at (55, 30). The
// border is then one photo pixel, not one screen pixel: 56 to 103 and 31 to 58.
TEST_F(ScreenshotCutterTest, AHalfSizeResolutionCropsInItsOwnPixels) {
  screen->width = kW / 2;
  screen->height = kH / 2;
  Cutter(100, 60);
  const CaptureImage& photo = Capture();
  EXPECT_EQ(photo.width, 48);
  EXPECT_EQ(photo.height, 28);
  EXPECT_EQ(log.Count("Screenshot cropped to (56, 31, 103, 58)"), 1);
}

TEST_F(ScreenshotCutterTest, TheFrameIsOffWhileTheCaptureRendersAndBackAfter) {
  struct Case {
    bool hide, activeBefore, seen, after;
  };
  // The second case catches a cutter that simply switches the frame on afterwards: a frame that
  // was off must stay off.
  for (const Case& c : {Case{true, true, false, true}, Case{true, false, false, false},
                        Case{false, true, true, true}, Case{false, false, false, false}}) {
    SCOPED_TRACE(std::string(c.hide ? "hiding" : "not hiding") +
                 (c.activeBefore ? ", on" : ", off"));
    MyScreenshotCutter* cutter = Cutter(100, 60, 0, 0, c.hide);
    frame->gameObject()->SetActive(c.activeBefore);
    Capture();
    EXPECT_EQ(frameSeenActive, c.seen);
    EXPECT_EQ(frame->gameObject()->activeSelf(), c.after);
    Destroy(cutter->gameObject());
    Destroy(frame->gameObject());
    StepFrames(1);
    // Dropped so that the next case cannot read this photo by mistake.
    screen->image.reset();
  }
}

TEST_F(ScreenshotCutterTest, OneCropPerCaptureWhileEnabledNoneOnceDisabledOrDestroyed) {
  MyScreenshotCutter* cutter = Cutter(100, 60);
  cutter->SetEnabled(false);
  cutter->SetEnabled(true);  // subscribed once, not twice
  Capture();
  EXPECT_EQ(log.Count("Screenshot cropped to"), 1);
  EXPECT_EQ(ScreenCapture::latest()->width, 98);
  Folders::Set(Root::Data, TempDir());
  const auto files = ScreenCapture::ExportAllToFiles(Folders::Data() / "Screenshots");
  // Reset comes before the ASSERT below, which leaves the test at once on failure and would
  // otherwise keep the Data folder redirected.
  Folders::Reset();
  ASSERT_EQ(files.size(), 1u);
  Texture2D exported;
  ASSERT_TRUE(ImageCodec::ReadFile(files[0], exported));
  EXPECT_EQ(exported.width(), 98);
  EXPECT_EQ(exported.height(), 58);

  cutter->SetEnabled(false);
  EXPECT_EQ(Capture().width, kW);
  cutter->SetEnabled(true);
  // The cutter is enabled again first, so the destruction alone must end its cropping.
  Destroy(cutter->gameObject());
  EXPECT_EQ(Capture().width, kW);
  EXPECT_EQ(log.Count("Screenshot cropped to"), 1);
}

TEST_F(ScreenshotCutterTest, APressWritesThreePicturesOfTheScreen) {
  Folders::Set(Root::Data, TempDir());
  Build([&] {
    auto* shot = Make("Shot")->AddComponent<game::ScreenShot>();
    shot->targetCamera = Camera::main();
    return 0;
  });
  StepFrames(1);
  test_support::Pointer finger;
  // No control sits under the finger, so the component has to pick up the press itself.
  finger.Tap({10, 10});
  for (const char* name : {"ScreenShot_ScreenCapture.png", "ScreenShot_ReadPixels.png",
                           "ScreenShot_ReadPixelsWithCamera.png"}) {
    Texture2D picture;
    EXPECT_TRUE(ImageCodec::ReadFile(TempDir() / name, picture)) << name;
    EXPECT_EQ(picture.width(), kW) << name;
    EXPECT_EQ(picture.height(), kH) << name;
  }
  // Taking a picture through the camera must not leave the camera switched off.
  EXPECT_TRUE(Camera::main()->enabled());
  Folders::Reset();
}

TEST_F(ScreenshotCutterTest, TheTestCutTakesARectsPieceOnce) {
  game::XiangJiCeShi* test = nullptr;
  Ref<Transform> target, parent;
  int finished = 0;
  Build([&] {
    test = Make("Test")->AddComponent<game::XiangJiCeShi>();
    test->canvas = canvas;
    test->fullRect = ui::Rect("Full", canvas, {0, 0}, {1920, 1080});
    // 40.4 x 20 at (310, 170): a 40 x 20 piece from (290, 160), its last 10 columns past the
    // screen's right edge.
    test->cutRect = ui::Rect("Cut", canvas, {310, 170}, {40.4f, 20});
    test->image = ui::Rect("Image", canvas)->gameObject()->AddComponent<RawImage>();
    target = ui::Rect("Target", canvas)->transform();
    parent = ui::Rect("Parent", canvas)->transform();
    test->targetTran = target;
    test->targetParent = parent;
    test->finEvent.AddListener([&] { ++finished; });
    return 0;
  });
  StepFrames(1);
  test->Play();
  StepFrames(2);
  EXPECT_EQ(target->parent(), parent.get());
  // The piece starts at 310 - 20 = 290 and 170 - 10 = 160: the canvas numbers are taken as pixels,
  // without a division by 6.
  EXPECT_EQ(log.Count("offsetX:290 offsetY:160"), 1);
  ASSERT_TRUE(test->image->texture);
  EXPECT_EQ(test->image->texture->width(), 40);
  EXPECT_EQ(test->image->texture->height(), 20);
  // Inside the screen: its pixels; past the right edge (x >= 320): transparent.
  EXPECT_EQ(test->image->texture->GetPixel32(0, 0), PatternAt(290, 160));
  // Column 29 is screen column 319, the last one inside, and row 19 is the screen's top row 179;
  // column 30 is the first outside.
  EXPECT_EQ(test->image->texture->GetPixel32(29, 19), PatternAt(319, 179));
  EXPECT_EQ(test->image->texture->GetPixel32(30, 0).a, 0);
  EXPECT_EQ(test->image->texture->GetPixel32(39, 19).a, 0);
  ScreenCapture::CaptureAll();
  StepFrames(2);
  EXPECT_EQ(log.Count("offsetX:"), 1) << "the handler runs once";
  test->Finish();
  EXPECT_EQ(finished, 1);
}

}  // namespace
