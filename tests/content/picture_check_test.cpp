// The picture check scene (content/checks/presentation/effects/picture_check.h) played with real
// taps and drags, and drawn headless to see the loaded picture on screen.
#include "content/checks/presentation/effects/picture_check.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::TapOn;

// Works the check scene through its on-screen buttons and knob, then reads the result from the
// status text, the textures, the drawn pixels or the log.
class PictureCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("PictureCheck");
    StepFrames(2);
    demo = FindObjectOfType<PictureCheckDemo>();
    ASSERT_NE(demo, nullptr);
  }
  void Tap(const std::string& label) { TapOn("Canvas/Button" + label, finger); }
  // Returns the texture itself, not a copy, so comparing two results tells whether the picture was
  // swapped.
  Texture2D* Shown(game::Texture2DSL* holder) {
    return holder->GetComponent<Image>()->sprite()->texture();
  }

  PictureCheckDemo* demo = nullptr;
  test_support::Pointer finger;
};

TEST_F(PictureCheckTest, SaveThenLoadShowsTheDrawingInTheEmptyFrame) {
  // Loading comes first to test the empty case, which needs a data folder that does not yet hold
  // the picture.
  Tap("Load");
  EXPECT_EQ(demo->status->text(), "No picture saved yet");
  Texture2D* placeholder = Shown(demo->copy.get());

  Tap("Save");
  EXPECT_TRUE(Files::FileExists(Folders::Data() / "picture_check.png"));
  EXPECT_EQ(demo->status->text(), "Saved to " + (Folders::Data() / "picture_check.png").string());

  Tap("Load");
  EXPECT_EQ(demo->status->text(), "Loaded");
  Texture2D* loaded = Shown(demo->copy.get());
  // Stops here if the frame still has its old texture, as the comparisons below would then be
  // about the wrong picture.
  ASSERT_NE(loaded, placeholder);
  EXPECT_EQ(loaded->width(), 480);
  // PNG is lossless, so the pixels must match exactly.
  EXPECT_EQ(loaded->GetPixels32(), Shown(demo->drawing.get())->GetPixels32());
}

TEST_F(PictureCheckTest, TheLoadedPictureIsOnScreen) {
  Screen::SetSize(480, 270);
  ASSERT_TRUE(Renderer::Get().OpenHeadless(RendererSettings{}));
  // The middle of the right-hand frame (canvas (450, 130) on 1920 x 1080) on this screen.
  const int x = (960 + 450) / 4, y = (540 + 130) / 4;
  StepFrames(1);
  // Pixels lie row by row, 480 to a row. The point is x = 1410 / 4 = 352 and y = 670 / 4 = 167 in
  // whole numbers. Reading it before the load shows that the disc's colour was not there already.
  EXPECT_EQ(ReadScreen().pixels[y * 480 + x], (Color32{115, 115, 122, 255}));
  Tap("Save");
  Tap("Load");
  StepFrames(1);
  EXPECT_EQ(ReadScreen().pixels[y * 480 + x], (Color32{255, 215, 40, 255}));  // the disc
}

TEST_F(PictureCheckTest, TheKnobSlidesAlongItsTrackAndStopsAtItsEnd) {
  GameObject* knob = GameObject::Find("Track/Knob");
  ASSERT_NE(knob, nullptr);
  // The canvas fills the 1920 x 1080 screen: the knob is at (960, 160).
  finger.Press({960, 160});
  // The pointer moves 300 right and 100 up, but only the sideways part reaches the knob.
  finger.MoveTo({1260, 260}, 3);
  test_support::ExpectNear(knob->transform()->localPosition(), {300, 0, 0});
  // 1900 - 960 = 940 is past the end, so the knob stops at 600; the press at 100 below gives -860
  // and stops at -600.
  finger.MoveTo({1900, 200}, 3);
  test_support::ExpectNear(knob->transform()->localPosition(), {600, 0, 0});
  finger.Release();
  finger.Press({100, 100});  // away from the knob: it still follows while the pointer is down
  test_support::ExpectNear(knob->transform()->localPosition(), {-600, 0, 0});
  finger.Release();

  // The records are compared as one list, so an extra message, another order or a lost leading
  // space fails the test.
  std::vector<std::string> texts;
  for (const LogRecord& r : log.Records()) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{" Send message", " Receive message: Test message！"}));
}

}  // namespace
}  // namespace content
