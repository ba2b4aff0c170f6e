// Pictures saved to and loaded from PNG files in the data folder.
#include "foundation/data/picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/image_samples.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::PictureSizeSource;
using game::Texture2DSL;
namespace fs = std::filesystem;

// A picture-size source of a fixed size.
class FixedSize : public PictureSizeSource {
  COMPONENT(FixedSize, PictureSizeSource)
 public:
  // The size matches neither the 300 x 200 rectangle nor the 10 x 20 given in the size test, so
  // the saved file tells which of the three sources was used.
  Vector2 PictureSize() const override { return {64, 32}; }
};
REGISTER_COMPONENT(FixedSize)

// Pixels that tell every position apart, with alphas 1/255 and 254/255 among them.
std::shared_ptr<Texture2D> Pattern(int w, int h) {
  // Red steps by 7 per column and green by 11 per row, which stays below 256 for the small sizes
  // used here. Alpha cycles with x + y: at (2, 1) the sum is 3, the remainder 0, and the pixel is
  // {14, 11, 3, 1}. An alpha of 1 would lose its colour if the picture were ever multiplied by
  // alpha on the way to the file.
  auto tex = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->SetPixel32(x, y,
                      Color32{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x ^ y),
                              std::uint8_t((x + y) % 3 == 0   ? 1
                                           : (x + y) % 3 == 1 ? 254
                                                              : 255)});
  return tex;
}

class PictureFiles : public test_support::WorldTest {
 protected:
  // Takes the bare name, the same form as picName, and adds the extension. The file is looked up
  // in the data folder of the test.
  fs::path File(const std::string& name) const { return Folders::Data() / (name + ".png"); }
  void WriteFile(const std::string& name, const test_support::Bytes& bytes) {
    // ASSERT_TRUE leaves only this helper, so after a failed write the test is marked as failed
    // but still runs on.
    ASSERT_TRUE(Files::WriteBytes(File(name), bytes));
  }
  // An image of `size` showing `picture`, with a Texture2DSL that does not load by itself.
  Texture2DSL* Holder(Vector2 size, std::shared_ptr<Texture2D> picture, bool autoLoad = false) {
    // autoLoad is set while the object is being built, before any frame runs. A null picture
    // leaves the image with nothing to save.
    return Build([&] {
      Image* img = kit::Image("Canvas", nullptr, {0, 0}, size);
      img->SetSprite(Sprite::Create(std::move(picture)));
      auto* sl = img->gameObject()->AddComponent<Texture2DSL>();
      sl->autoLoad = autoLoad;
      return sl;
    });
  }
  // The pointer is borrowed from the image, so it is good for reading only as long as the image
  // keeps that sprite.
  static Sprite* Shown(Texture2DSL* sl) { return sl->GetComponent<Image>()->sprite().get(); }
  // Lists whatever lies directly in the data folder, folders included, with extensions. That way a
  // leftover temporary file shows up as an extra name.
  std::vector<std::string> FilesInData() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folders::Data()))
      names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PictureFiles, SavingWritesTheNamedFileLogsItsPathAndReplacesItTheNextTime) {
  Texture2DSL* sl = Holder({8, 4}, Pattern(8, 4));
  sl->picName = "image0_1";
  ASSERT_TRUE(sl->SaveTexture());
  EXPECT_TRUE(log.Contains(LogLevel::Info, (Folders::Data() / "image0_1").string()));
  // The logged path is the name as set on the component; the extension is added for the file but
  // does not appear in the log.
  EXPECT_FALSE(log.Contains(".png"));
  auto first = Texture2DSL::LoadTexture("image0_1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 8);

  // The second size differs from the first on both sides, 16 x 2 against 8 x 4, so reading the old
  // file again would be noticed.
  sl->width = 16;
  sl->height = 2;
  ASSERT_TRUE(sl->SaveTexture());
  auto second = Texture2DSL::LoadTexture("image0_1");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->width(), 16);
  EXPECT_EQ(second->height(), 2);
  // Replaced through a temporary file renamed over it: nothing else is left beside it.
  EXPECT_EQ(FilesInData(), std::vector<std::string>{"image0_1.png"});
}

// A size set on the component wins, then a source on the same object, then the rectangle. A single
// zero side discards both: 50 x 0 is saved as 300 x 200, not as 50 x 200. The rectangle is rounded
// to the nearest pixel, so 300.4 x 199.6 gives 300 x 200, where cutting off the fraction would
// give 199.
TEST_F(PictureFiles, AMissingSizeComesFromAPictureSizeSourceElseTheRoundedRectangle) {
  struct Case {
    const char* name;
    bool withSource;
    int width, height;  // as set on the component
    int savedWidth, savedHeight;
  } cases[] = {
      {"rectangle", false, 0, 0, 300, 200},
      {"one side missing", false, 50, 0, 300, 200},
      {"size source", true, 0, 0, 64, 32},
      {"size given", true, 10, 20, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2DSL* sl = Holder({300.4f, 199.6f}, Pattern(4, 4));
    // The source sits on the image's own object, next to the Texture2DSL that asks for it.
    if (c.withSource) sl->gameObject()->AddComponent<FixedSize>();
    sl->width = c.width;
    sl->height = c.height;
    sl->picName = c.name;
    ASSERT_TRUE(sl->SaveTexture());
    EXPECT_EQ(sl->width, c.savedWidth);  // the size found stays
    EXPECT_EQ(sl->height, c.savedHeight);
    auto saved = Texture2DSL::LoadTexture(c.name);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), c.savedWidth);
    EXPECT_EQ(saved->height(), c.savedHeight);
  }
}

// The image is 100 x 100 and first shows a 4 x 4 picture, so a result of 512 can only come from
// the file: loading neither scales to the rectangle nor reuses the old texture.
TEST_F(PictureFiles, LoadingShowsTheWholePictureAtItsFileSizeWithItsPivotAtTheLowerLeft) {
  WriteFile("big",
            test_support::PngRgba(512, 512, std::vector<Color32>(512 * 512, {9, 8, 7, 255})));
  Texture2DSL* sl = Holder({100, 100}, Pattern(4, 4));
  sl->picName = "big";
  ASSERT_TRUE(sl->LoadTexture());
  Sprite* shown = Shown(sl);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->texture()->width(), 512);
  EXPECT_EQ(shown->texture()->height(), 512);
  EXPECT_EQ(shown->rect().width, 512);
  EXPECT_EQ(shown->pivot(), Vector2(0, 0));
  EXPECT_EQ(shown->texture()->GetPixel32(100, 100), (Color32{9, 8, 7, 255}));
}

// Sets only autoLoad and leaves picName at its default. The old 4-pixel-wide picture is still
// there right after building; the load happens in the first frame and brings the 3-pixel-wide one.
TEST_F(PictureFiles, TheDefaultsLoadTestPngBeforeTheFirstFrame) {
  WriteFile("Test", test_support::PngRgba(3, 2, std::vector<Color32>(6, {1, 2, 3, 4})));
  Texture2DSL* sl = Holder({100, 100}, Pattern(4, 4), /*autoLoad=*/true);
  EXPECT_EQ(sl->picName, "Test");
  EXPECT_EQ(Shown(sl)->texture()->width(), 4);
  StepFrames(1);
  EXPECT_EQ(Shown(sl)->texture()->width(), 3);
}

// A file that is missing or cannot be decoded: no picture, the sprite stays; only the second is
// an error.
TEST_F(PictureFiles, AMissingOrUndecodableFileGivesFalseAndKeepsTheSprite) {
  const test_support::Bytes good = test_support::PngRgba(8, 8, std::vector<Color32>(64));
  // The flipped byte 29 is the first checksum byte of the PNG header chunk: 8 signature bytes, 4
  // of length, 4 of type and 13 of data come before it. The pixel data itself stays intact.
  struct Case {
    const char* name;
    bool write;
    test_support::Bytes bytes;
  } cases[] = {
      {"missing", false, {}},
      {"truncated", true, test_support::Truncated(good, good.size() / 2)},
      {"bad checksum", true, test_support::Flipped(good, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the error logged for the truncated file would also satisfy the check for the
    // bad checksum.
    log.Clear();
    if (c.write) WriteFile(c.name, c.bytes);
    Texture2DSL* sl = Holder({100, 100}, Pattern(4, 4));
    Sprite* before = Shown(sl);
    sl->picName = c.name;
    EXPECT_FALSE(Texture2DSL::LoadTexture(c.name));
    EXPECT_FALSE(sl->LoadTexture());
    // The same sprite object must remain, not merely an equal one.
    EXPECT_EQ(Shown(sl), before);
    // The write flag doubles as the expectation: a file that exists but fails to decode is an
    // error, a file that is absent is not.
    EXPECT_EQ(log.Contains(LogLevel::Error, "Texture2DSL: cannot load"), c.write);
  }
}

TEST_F(PictureFiles, AFailedSaveReturnsFalseAndLeavesNoPartialFile) {
  // A plain file named "blocked" stands where "blocked/picture" would need a folder, and a folder
  // named "folder.png" stands where the finished picture would have to go. The other two names
  // point outside the data folder.
  ASSERT_TRUE(Files::WriteBytes(Folders::Data() / "blocked", std::vector<std::uint8_t>{1}));
  ASSERT_TRUE(Files::CreateFolder(File("folder")));
  const auto picture = Pattern(4, 4);
  for (const char* name : {"blocked/picture", "folder", "../outside", "/tmp/absolute"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Texture2DSL::SaveTextureToFile(*picture, name));
  }
  // Only the two entries made above remain, so a failed save also removes whatever it had begun to
  // write.
  EXPECT_EQ(FilesInData(), (std::vector<std::string>{"blocked", "folder.png"}));
  EXPECT_FALSE(fs::exists(Folders::Data().parent_path() / "outside.png"));
  // Nothing to save: no sprite on the image.
  Texture2DSL* sl = Holder({10, 10}, nullptr);
  EXPECT_FALSE(sl->SaveTexture());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no picture to save"));
}

TEST_F(PictureFiles, ARoundTripIsExactAndCopiesBetweenSizesKeepTheCommonCorner) {
  const auto picture = Pattern(6, 5);
  ASSERT_TRUE(Texture2DSL::SaveTextureToFile(*picture, "round"));
  auto back = Texture2DSL::LoadTexture("round");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetPixels32(), picture->GetPixels32());

  // A smaller, a larger and an equal size. The copy never scales: 3 x 2 crops the 6 x 5 picture,
  // and 9 x 8 keeps it in the corner at (0, 0).
  struct Case {
    int width, height;
  } sizes[] = {{3, 2}, {9, 8}, {6, 5}};
  for (const Case& c : sizes) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto copy = Texture2DSL::TextureToTexture2D(*picture, c.width, c.height);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->width(), c.width);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Pixels beyond the picture, such as (7, 1) in the 9 x 8 copy, must equal a default
        // Color32.
        const bool inside = x < picture->width() && y < picture->height();
        EXPECT_EQ(copy->GetPixel32(x, y), inside ? picture->GetPixel32(x, y) : Color32{})
            << x << "," << y;
      }
  }
}

TEST_F(PictureFiles, ConversionLeavesTheActiveTargetAndCopiesRenderTargets) {
  auto mine = RenderTexture::Create(4, 4);
  // An unrelated target is made active first, so the check after the conversion shows that the
  // caller's target is active again and not cleared or replaced.
  RenderTexture::SetActive(mine.get());
  auto target = RenderTexture::Create(3, 3);
  target->Clear({5, 6, 7, 200});
  auto copy = Texture2DSL::TextureToTexture2D(*target, 3, 3);
  EXPECT_EQ(RenderTexture::active(), mine.get());
  ASSERT_TRUE(copy);
  // All 3 x 3 pixels carry the clear colour, alpha 200 included.
  EXPECT_EQ(copy->CountPixelsEqual(Color32{5, 6, 7, 200}), 9u);
  ASSERT_TRUE(Texture2DSL::SaveTextureToFile(*target, "target"));
  EXPECT_EQ(Texture2DSL::LoadTexture("target")->GetPixel32(2, 2), (Color32{5, 6, 7, 200}));
  // The active target was set through a bare pointer, and its owner ends with this test, so it is
  // unset here.
  RenderTexture::SetActive(nullptr);

  // A texture without a size and a requested width of 0 both give no copy.
  auto empty = Texture2D::Create();
  EXPECT_FALSE(Texture2DSL::TextureToTexture2D(*empty, 4, 4));
  EXPECT_FALSE(Texture2DSL::TextureToTexture2D(*Pattern(2, 2), 0, 4));
}

TEST_F(PictureFiles, FinishRaisesTheFinishEvent) {
  Texture2DSL* sl = Holder({10, 10}, Pattern(2, 2));
  int raised = 0;
  sl->finEvent.AddListener([&] { ++raised; });
  // Playing alone does not raise the event; it is raised by the Finish message, sent by name.
  sl->Play();
  EXPECT_EQ(raised, 0);
  sl->SendMessage("Finish");
  EXPECT_EQ(raised, 1);
}

}  // namespace
