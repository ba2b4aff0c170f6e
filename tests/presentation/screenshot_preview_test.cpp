// The photo preview: throttled and unthrottled captures, the picture it shows, the banner around
// a capture, sharing, saving and throwing away, and the scene's one preview.
#include "presentation/screenshot/screenshot_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;
using Form = void (MyValidationCanvas::*)();

// A w x h picture whose pixels all differ: (x * 20 + seed, y * 40, seed, 255), top row first.
CaptureImage Picture(int w, int h, int seed) {
  // Alpha is not written in the loop, so it stays at the 255 that CaptureImage starts with.
  CaptureImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
      // The values stay below 256 for the pictures used here, so no two pixels wrap onto the same
      // colour: the largest red is 7 * 20 + 99 = 239 and the largest green is 3 * 40 = 120.
      p[0] = static_cast<std::uint8_t>(x * 20 + seed);
      p[1] = static_cast<std::uint8_t>(y * 40);
      p[2] = static_cast<std::uint8_t>(seed);
    }
  return img;
}

// The texture shows `img` (texture rows run bottom first).
void ExpectShows(const Texture2D& texture, const CaptureImage& img) {
  // An ASSERT leaves just this helper, not the calling test. The size check must come first,
  // because the loop reads the texture with the picture's bounds.
  ASSERT_EQ(texture.width(), img.width);
  ASSERT_EQ(texture.height(), img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Flips the row: in a picture 4 high, row 0 is compared with texture row 3.
      const Color32 c = texture.GetPixel32(x, img.height - 1 - y);
      const std::uint8_t* p = img.at(x, y);
      // The channels are widened to int so that a failure prints numbers rather than characters.
      ASSERT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{p[0], p[1], p[2], p[3]}))
          << "pixel " << x << ", " << y;
    }
}

class ScreenshotPreviewTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Stands in for reading the real screen. It reads `screen` at the moment of the capture, so a
    // test can change the picture between two captures, and it copies the advert calls made so
    // far, which lets a test prove what came before the read back.
    ScreenCapture::SetScreenReadBack([this] {
      ++readBacks;
      if (ad) callsAtCapture = ad->calls;
      return screen;
    });
    // The size 0 x 0 means the screen's own size: an 8 x 4 screen gives an 8 x 4 picture. This is
    // the one active resolution unless a test changes the list.
    ScreenCapture::AddResolution("screen", 0, 0);
  }

  // A preview panel with its picture, buttons and hidden canvas, and a taker in the scene.
  MyValidationCanvas* Preview(bool withTaker = true, bool isInstance = true) {
    return Build([&] {
      Canvas* canvas = ui::ScreenCanvas("Canvas");
      // The taker sits on the root canvas, not on the preview. Tests that build several scenes
      // destroy the preview's parent, which removes the taker along with it.
      if (withTaker) canvas->gameObject()->AddComponent<ScreenshotTaker>();
      RectTransform* panel = ui::Rect("Preview", canvas, {0, 0}, {1200, 800});
      auto* preview = panel->gameObject()->AddComponent<MyValidationCanvas>();
      // Set after AddComponent but still inside Build. That is early enough to decide whether the
      // preview registers as the instance, which the last test depends on.
      preview->isInstance = isInstance;
      Canvas* own = ui::SubCanvas("PreviewCanvas", panel, 50);
      // Starts disabled, so finding it enabled later proves that a capture did it.
      own->SetEnabled(false);
      preview->m_Canvas = own;
      preview->m_Texture = ui::Rect("Photo", own)->gameObject()->AddComponent<RawImage>();
      preview->saveBtn = ui::Button("Save", own, {-300, -300});
      preview->cancelBtn = ui::Button("Discard", own, {0, -300});
      preview->shareBtn = ui::Button("Share", own, {300, -300});
      return preview;
    });
  }
  ViewItemDisplay* Display(MyValidationCanvas* preview) {
    // The fixture adds no ViewItemDisplay itself; the preview component brings its own.
    return preview->GetComponent<ViewItemDisplay>();
  }
  std::filesystem::path SharedFile() const { return Folders::Cache() / kSharedImageName; }

  // The picture the fake screen returns, 8 x 4 unless a test replaces it.
  CaptureImage screen = Picture(8, 4, 10);
  int readBacks = 0;
  // Stays null unless a test installs the fake, and the read back checks for that.
  test_support::FakeAdManager* ad = nullptr;
  std::vector<std::string> callsAtCapture;
  test_support::MediaFakes fakes;
};

TEST_F(ScreenshotPreviewTest, ThrottledFormsCaptureOncePerIntervalCapture2Always) {
  struct Case {
    const char* name;
    Form form;
    double gap;
    int captures;
  };
  // The throttled forms refuse a second call 1 s after the first and accept one after 2 s.
  // Capture2 has no such limit, but two calls within one frame still end in a single read back.
  const Case cases[] = {
      {"Capture 1 s apart", &MyValidationCanvas::Capture, 1, 1},
      {"Capture 2 s apart", &MyValidationCanvas::Capture, 2, 2},
      {"banner form 1 s apart", &MyValidationCanvas::CaptureWithHideBanner, 1, 1},
      {"banner form 2 s apart", &MyValidationCanvas::CaptureWithHideBanner, 2, 2},
      {"Capture2 1 s apart", &MyValidationCanvas::Capture2, 1, 2},
      {"Capture2 twice in one frame", &MyValidationCanvas::Capture2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readBacks = 0;
    // Each case gets a new preview, and its first call must go through although the previous case
    // captured a short time ago. The throttle therefore has to belong to the preview and not be
    // shared.
    MyValidationCanvas* preview = Preview();
    (preview->*c.form)();
    // With a gap of 0 no time passes, so both calls land in the same frame.
    if (c.gap > 0) Advance(c.gap);
    (preview->*c.form)();
    // A call only asks for a capture; the read back happens as frames run, so let some pass before
    // counting.
    Advance(0.5);
    EXPECT_EQ(readBacks, c.captures);
    // Every end step removed itself once it ran.
    EXPECT_TRUE(ScreenCapture::onCaptureEnded().empty());
    // Removes the whole canvas, so the next case does not find a second taker or preview.
    Destroy(preview->transform()->parent()->gameObject());
  }
}

TEST_F(ScreenshotPreviewTest, TheEndStepShowsTheFirstActivePictureOnce) {
  auto thumb = std::make_shared<CaptureResolution>();
  thumb->name = "thumb";
  thumb->width = 2;
  thumb->height = 1;
  thumb->active = false;
  // Placed first and inactive, so code that took the front entry without looking at `active` would
  // be caught. A 2 x 1 picture would also fail the size check in ExpectShows.
  ScreenCapture::resolutions().insert(ScreenCapture::resolutions().begin(), thumb);
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  preview->Capture();
  // The picture is read at the end of the frame, so nothing may show straight after the call.
  EXPECT_FALSE(Display(preview)->isShowing());
  StepFrames(1);
  ASSERT_NE(preview->m_Texture->texture, nullptr);
  ExpectShows(*preview->m_Texture->texture, screen);
  EXPECT_TRUE(Display(preview)->isShowing());
  EXPECT_TRUE(preview->m_Canvas->enabled());

  // The step is gone: a later capture by anyone else leaves the preview alone.
  preview->m_Texture->texture = nullptr;
  // The second read back shows that this capture did take place, so the texture staying null means
  // the preview's step really had been removed.
  ScreenCapture::Capture();
  StepFrames(2);
  EXPECT_EQ(readBacks, 2);
  EXPECT_EQ(preview->m_Texture->texture, nullptr);
}

TEST_F(ScreenshotPreviewTest, Capture2OnlyPutsThePictureInAndEnablesTheCanvas) {
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  preview->Capture2();
  StepFrames(1);
  ASSERT_NE(preview->m_Texture->texture, nullptr);
  ExpectShows(*preview->m_Texture->texture, screen);
  EXPECT_TRUE(preview->m_Canvas->enabled());
  // This is the difference from Capture: the canvas is enabled but the display's show is not
  // started.
  EXPECT_FALSE(Display(preview)->isShowing());
}

TEST_F(ScreenshotPreviewTest, WithoutAnActivePictureThePreviewKeepsItsOldOneAndStillShows) {
  // The front entry is the one SetUp registered, so no active resolution is left.
  ScreenCapture::resolutions().front()->active = false;
  MyValidationCanvas* preview = Preview();
  auto old = Texture2D::Create(3, 3);
  preview->m_Texture->texture = old;
  preview->Capture();
  StepFrames(1);
  // Compares the texture object itself, not its pixels: the old one must not be swapped for an
  // equal copy.
  EXPECT_EQ(preview->m_Texture->texture, old);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeps its old one"));
  EXPECT_TRUE(Display(preview)->isShowing());
  EXPECT_TRUE(preview->m_Canvas->enabled());
}

TEST_F(ScreenshotPreviewTest, TheBannerHidesForTheCaptureAndComesBackAtItsEnd) {
  ad = test_support::FakeAdManager::Install();
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  preview->CaptureWithHideBanner();
  // The banner is hidden inside the call, before the frame ends, so that it is gone when the
  // screen is read.
  EXPECT_EQ(ad->calls, std::vector<std::string>{"HideBanner"});
  StepFrames(1);
  // This copy was taken during the read back. ShowBanner is missing from it, so the banner came
  // back after the picture was taken.
  EXPECT_EQ(callsAtCapture, std::vector<std::string>{"HideBanner"});
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
  EXPECT_TRUE(Display(preview)->isShowing());
}

TEST_F(ScreenshotPreviewTest, TheBannerFormWorksWithoutAnAdvertManager) {
  MyValidationCanvas* preview = Preview();
  preview->CaptureWithHideBanner();
  StepFrames(1);
  EXPECT_EQ(readBacks, 1);
  EXPECT_TRUE(Display(preview)->isShowing());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(ScreenshotPreviewTest, NoTakerInTheSceneIsAnErrorAndNothingElse) {
  // Installed so that a HideBanner call would be recorded; without a fake the count below would
  // have nothing to look at.
  ad = test_support::FakeAdManager::Install();
  const Form forms[] = {&MyValidationCanvas::Capture, &MyValidationCanvas::Capture2,
                        &MyValidationCanvas::CaptureWithHideBanner};
  for (Form form : forms) {
    MyValidationCanvas* preview = Preview(/*withTaker=*/false);
    // Clears what the earlier forms logged, so the count of 1 belongs to this form alone.
    log.Clear();
    (preview->*form)();
    EXPECT_EQ(log.Count("no ScreenshotTaker"), 1);
    // A step left behind here would run at the end of some later capture that this preview did not
    // ask for.
    EXPECT_TRUE(ScreenCapture::onCaptureEnded().empty());
    // The banner returns in the capture's end step. With no capture coming, hiding it would leave
    // it hidden.
    EXPECT_EQ(ad->Count("HideBanner"), 0);
    StepFrames(2);
    EXPECT_EQ(readBacks, 0);
    EXPECT_FALSE(Display(preview)->isShowing());
    Destroy(preview->transform()->parent()->gameObject());
  }
}

TEST_F(ScreenshotPreviewTest, ShareWritesThePhotoAtTheEndOfTheFrameAndReplacesTheOldOne) {
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  preview->Capture();
  StepFrames(1);
  preview->shareBtn->onClick.Invoke();
  // Sharing waits for the end of the frame, so neither the file nor the share record exists yet.
  EXPECT_FALSE(std::filesystem::exists(SharedFile()));
  EXPECT_TRUE(fakes.share->records().empty());
  StepFrames(1);
  ASSERT_EQ(fakes.share->records().size(), 1u);
  const ShareRecord& first = fakes.share->records()[0];
  EXPECT_EQ(first.file, SharedFile());
  EXPECT_EQ(first.subject, "Thanks for playing");
  EXPECT_EQ(first.text, "Enjoy Game!");
  EXPECT_TRUE(first.isPng);
  Texture2D read;
  ASSERT_TRUE(ImageCodec::ReadFile(SharedFile(), read));
  ExpectShows(read, screen);

  // The new seed changes the red and blue of each pixel, so reading the old file again could not
  // pass as the new photo.
  screen = Picture(8, 4, 99);
  // Gets past the throttle, which would otherwise refuse this second Capture.
  Advance(2);
  preview->Capture();
  StepFrames(1);
  preview->Share();
  StepFrames(1);
  ASSERT_EQ(fakes.share->records().size(), 2u);
  std::vector<std::string> files;
  // Lists the whole cache folder: a second share must overwrite the file under the same name and
  // leave no other file beside it.
  for (const auto& e : std::filesystem::directory_iterator(Folders::Cache()))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{kSharedImageName});
  ASSERT_TRUE(ImageCodec::ReadFile(SharedFile(), read));
  ExpectShows(read, screen);
}

TEST_F(ScreenshotPreviewTest, SharingBeforeAnyCaptureWritesAndSharesNothing) {
  MyValidationCanvas* preview = Preview();
  preview->Share();
  // Gives a wrongly queued write or share time to run before checking that there was none.
  StepFrames(2);
  EXPECT_FALSE(std::filesystem::exists(SharedFile()));
  EXPECT_TRUE(fakes.share->records().empty());
  EXPECT_TRUE(log.Contains("no photo taken yet"));
}

TEST_F(ScreenshotPreviewTest, SaveWritesTheCapturesAndHides) {
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  preview->Capture();
  StepFrames(1);
  ASSERT_TRUE(Display(preview)->isShowing());
  preview->saveBtn->onClick.Invoke();
  // The file name joins the resolution's name with the real picture size, 8 x 4, not the
  // registered 0 x 0.
  const std::filesystem::path saved = Folders::Data() / "Screenshots" / "screen_8x4.png";
  Texture2D read;
  ASSERT_TRUE(ImageCodec::ReadFile(saved, read));
  ExpectShows(read, screen);
  Advance(1.5);  // after the show under way
  EXPECT_FALSE(Display(preview)->isShowing());
}

TEST_F(ScreenshotPreviewTest, ASaveWithNothingToWriteIsLoggedAndHidesAnyway) {
  MyValidationCanvas* preview = Preview();
  // Shown first, so that finding it hidden afterwards proves the failed save still closed the
  // preview.
  Display(preview)->ShowImmediately();
  preview->OnSaveCallback();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no photo saved"));
  EXPECT_FALSE(Display(preview)->isShowing());
}

TEST_F(ScreenshotPreviewTest, DiscardPlaysItsSoundAtOnceAndHides) {
  MyValidationCanvas* preview = Preview();
  StepFrames(1);
  Display(preview)->ShowImmediately();
  // Only the difference counts, as building the scene or showing the preview may have asked for
  // sounds already.
  const auto before = fakes.audio->Of(Kind::Request).size();
  preview->cancelBtn->onClick.Invoke();
  const auto plays = fakes.audio->Of(Kind::Request);
  ASSERT_EQ(plays.size(), before + 1);
  EXPECT_EQ(plays.back().name, "daojuchuxian");
  EXPECT_FALSE(Display(preview)->isShowing());
}

TEST_F(ScreenshotPreviewTest, TheFirstRegisteredPreviewIsTheInstanceWhileItLives) {
  EXPECT_EQ(MyValidationCanvas::Instance(), nullptr);
  Preview(true, /*isInstance=*/false);
  EXPECT_EQ(MyValidationCanvas::Instance(), nullptr);
  MyValidationCanvas* first = Preview();
  // A later preview does not take over from the first while that one lives.
  Preview();
  EXPECT_EQ(MyValidationCanvas::Instance(), first);
  Destroy(first->gameObject());
  // The second preview is still in the scene but does not move up: registering happens once, so
  // the place stays empty until a new preview arrives.
  EXPECT_EQ(MyValidationCanvas::Instance(), nullptr);
  MyValidationCanvas* next = Preview();
  EXPECT_EQ(MyValidationCanvas::Instance(), next);
}

}  // namespace
}  // namespace game
