// Screenshot capture and the share sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/device/share.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/render/capture.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Notes the frame steps around a capture.
class FrameProbe : public Behaviour {
  COMPONENT(FrameProbe, Behaviour)
 public:
  // Borrowed from the fixture, which sets it right after adding the component. Note dereferences
  // it unchecked, so it has to be set before the first frame step.
  std::vector<std::string>* trace = nullptr;
  // A one-shot action for the next Update, used to make a request from inside a frame.
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    Note("Update");
    // The member is emptied before the action runs, so the action runs once and may itself install
    // another for the following Update.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  void Note(const std::string& s) {
    trace->push_back(s + "@" + std::to_string(Time::frameCount()));
  }
};
REGISTER_COMPONENT(FrameProbe)

// A 4 x 2 screen of four colour columns: pixel (x, y) = (x * 10, y * 100, 7, 255).
CaptureImage Pattern() {
  // The loop leaves the fourth byte of each pixel alone, so alpha is what the constructor filled
  // in.
  CaptureImage img(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Rows are packed top first at four bytes a pixel: pixel (3, 1) starts at (1 * 4 + 3) * 4 =
      // byte 28.
      std::uint8_t* p = img.rgba.data() + (y * 4 + x) * 4;
      p[0] = static_cast<std::uint8_t>(x * 10);
      p[1] = static_cast<std::uint8_t>(y * 100);
      p[2] = 7;
    }
  return img;
}

// A stand-in encoder: the PNG signature, then the size and the raw pixels.
bool StubPng(const CaptureImage& img, std::vector<std::uint8_t>& out) {
  // The assignment drops whatever the caller's buffer held. Width and height take one byte each,
  // so sizes above 255 would wrap.
  out = {0x89,
         'P',
         'N',
         'G',
         '\r',
         '\n',
         0x1A,
         '\n',
         static_cast<std::uint8_t>(img.width),
         static_cast<std::uint8_t>(img.height)};
  out.insert(out.end(), img.rgba.begin(), img.rgba.end());
  return true;
}

// Runs captures against a known 4 x 2 screen and gathers the probe's frame marks, the render hook
// and the capture events in one trace, so a test can compare their order and frame numbers.
class CaptureTest : public test_support::WorldTest {
 protected:
  CaptureTest() {
    ScreenCapture::SetScreenReadBack(Pattern);
    // Added first, so its picture is the one latest() returns after a capture that includes it.
    phone = ScreenCapture::AddResolution("phone", 2, 1);
    tablet = ScreenCapture::AddResolution("tablet", 0, 0);  // the screen's own size
    // Inactive: Capture passes it over, while CaptureAll takes it too.
    poster = ScreenCapture::AddResolution("poster", 8, 4, false);
    probe = Build([&] { return Make("Probe"); })->AddComponent<FrameProbe>();
    probe->trace = &trace;
    world().AddFrameHook(FrameStep::Render, [this] { Note("render"); });
    ScreenCapture::onResolutionStarted().Add(
        [this](const CaptureResolution& r) { Note("start:" + r.name); });
    ScreenCapture::onResolutionEnded().Add(
        [this](const CaptureResolution& r) { Note("end:" + r.name); });
    ScreenCapture::onCaptureEnded().Add([this] { Note("ended"); });
  }
  // Same "what@frame" format as FrameProbe::Note, since both write to the same trace.
  void Note(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }
  // The trace without the probe's own frame marks.
  std::vector<std::string> Events() const {
    // The search for "Update@" drops "LateUpdate@" marks as well, because it matches anywhere in
    // the entry.
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (t.find("Update@") == std::string::npos && t.find("render@") == std::string::npos)
        out.push_back(t);
    return out;
  }
  // Shared with ScreenCapture, so a test that changes active, width or image here changes what the
  // next capture does.
  std::shared_ptr<CaptureResolution> phone, tablet, poster;
  FrameProbe* probe;
  std::vector<std::string> trace;
};

TEST_F(CaptureTest, EndsAtTheEndOfTheFrameAfterTheRequest) {
  StepFrames(1);
  // The request is made in the Update of frame 2, the second frame of this test.
  probe->onUpdate = [] { ScreenCapture::Capture(); };
  StepFrames(2);
  // Frame 2 runs to its end with no capture event. The start events come before the Update of
  // frame 3, and the pictures and end events come after its render step, so the capture sees a
  // fully drawn frame.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "Update@1", "LateUpdate@1", "render@1", "Update@2", "LateUpdate@2",
                       "render@2", "start:phone@3", "start:tablet@3", "Update@3", "LateUpdate@3",
                       "render@3", "end:phone@3", "end:tablet@3", "ended@3"}));
  EXPECT_FALSE(ScreenCapture::isCapturing());
}

TEST_F(CaptureTest, PicturesAreScaledFromTheScreenReadBack) {
  EXPECT_EQ(ScreenCapture::latest(), nullptr) << "none before the first capture";
  // A request made between frames is finished by the end of the next one, so a single step is
  // enough here and in the tests below.
  ScreenCapture::Capture();
  StepFrames(1);
  ASSERT_TRUE(phone->image && tablet->image);
  EXPECT_EQ(poster->image, nullptr) << "inactive resolutions are not captured";
  // A resolution of 0 x 0 takes the screen's size, so its bytes match the read-back without
  // scaling.
  EXPECT_EQ(tablet->image->rgba, Pattern().rgba);
  ASSERT_EQ(phone->image->width, 2);
  EXPECT_EQ(phone->image->at(0, 0)[0], 0);  // nearest pixel: columns 0 and 2 of row 0
  EXPECT_EQ(phone->image->at(1, 0)[0], 20);
  EXPECT_EQ(ScreenCapture::latest(), phone->image);

  ScreenCapture::CaptureAll();
  StepFrames(1);
  ASSERT_TRUE(poster->image);
  // Scaling up from 4 x 2 to 8 x 4, pixel (7, 3) comes from column 7 * 4 / 8 = 3 and row 3 * 2 / 4
  // = 1, which gives red 30 and green 100.
  EXPECT_EQ(poster->image->at(7, 3)[0], 30);
  EXPECT_EQ(poster->image->at(7, 3)[1], 100);
}

TEST_F(CaptureTest, AReplacedPictureIsWrittenInPlace) {
  // Starts at a different size and colour, so the checks below show that the same object was
  // resized and refilled. Anyone holding the pointer sees the new picture.
  auto mine = std::make_shared<CaptureImage>(1, 1, 255, 255, 255);
  phone->image = mine;
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(phone->image, mine);
  EXPECT_EQ(mine->width, 2);
  EXPECT_EQ(mine->at(1, 0)[0], 20);
}

TEST_F(CaptureTest, DefaultReadBackIsAnOpaqueBlackScreen) {
  // Null selects the default read-back; with no screen reader set, it gives black at the size of
  // Screen.
  ScreenCapture::SetScreenReadBack(nullptr);
  Screen::SetSize(64, 32);
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(tablet->image->width, 64);
  EXPECT_EQ(tablet->image->height, 32);
  // The last pixel of the 64 x 32 picture, which shows that the fill reaches the end of the
  // buffer.
  EXPECT_EQ(tablet->image->at(63, 31)[3], 255);
  EXPECT_EQ(tablet->image->at(63, 31)[0], 0);
}

// The default read-back turns the renderer's rows (bottom first) top first and makes every
// pixel opaque; a second capture overwrites the kept screen buffer completely.
TEST_F(CaptureTest, DefaultReadBackFlipsTheRendererRowsAndRefillsItsBuffer) {
  ScreenCapture::SetScreenReadBack(nullptr);
  std::uint8_t shade = 1;
  world().Service<RenderTargets>().SetScreenReader([&shade] {
    PixelImage img;
    img.width = 2;
    img.height = 2;
    const auto s = shade;
    img.pixels = {{s, 0, 0, 0}, {s, 1, 0, 0}, {s, 2, 0, 0}, {s, 3, 0, 0}};  // bottom row first
    return img;
  });
  // The loop counts with the variable the reader captured by reference, so each capture reads a
  // screen with a new shade.
  for (shade = 1; shade <= 3; ++shade) {
    ScreenCapture::Capture();
    StepFrames(1);
    ASSERT_EQ(tablet->image->width, 2);
    // Green carries the renderer's row order: pixels 2 and 3, its upper row, come first here. The
    // alpha of 0 has become 255.
    const std::vector<std::uint8_t> expected = {shade, 2, 0, 255, shade, 3, 0, 255,
                                                shade, 0, 0, 255, shade, 1, 0, 255};
    EXPECT_EQ(tablet->image->rgba, expected) << int(shade);
    // The phone's single row is taken from the top of the flipped picture, whose second pixel has
    // green 3.
    EXPECT_EQ(phone->image->at(1, 0)[1], 3);
  }
}

// The default read-back writes straight into the picture taken at the screen's size, the same
// buffer every time; a picture shared by two resolutions is still filled right for both.
TEST_F(CaptureTest, TheDefaultReadBackFillsThePictureAtTheScreenSizeInPlace) {
  ScreenCapture::SetScreenReadBack(nullptr);
  std::uint8_t shade = 1;
  world().Service<RenderTargets>().SetScreenReader([&shade] {
    PixelImage img;
    img.width = 2;
    img.height = 1;
    img.pixels = {{shade, 0, 0, 0}, {0, shade, 0, 0}};
    return img;
  });
  const std::vector<std::uint8_t> first = {1, 0, 0, 255, 0, 1, 0, 255};
  ScreenCapture::Capture();
  StepFrames(1);
  ASSERT_EQ(tablet->image->rgba, first);
  // Kept to compare addresses later: equal bytes alone would not show that the storage was reused.
  const std::uint8_t* buffer = tablet->image->rgba.data();
  shade = 2;
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(tablet->image->rgba, (std::vector<std::uint8_t>{2, 0, 0, 255, 0, 2, 0, 255}));
  EXPECT_EQ(tablet->image->rgba.data(), buffer);
  EXPECT_EQ(ScreenCapture::latest(), phone->image);  // the first chosen resolution's

  auto both = ScreenCapture::AddResolution("both", 0, 0);
  both->image = tablet->image;  // one picture for two resolutions at the screen's size
  shade = 3;
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(tablet->image->rgba, (std::vector<std::uint8_t>{3, 0, 0, 255, 0, 3, 0, 255}));
  // The phone's 2 x 1 size equals this screen's, so its picture holds the same bytes even though
  // its source was shared.
  EXPECT_EQ(phone->image->rgba, (std::vector<std::uint8_t>{3, 0, 0, 255, 0, 3, 0, 255}));
}

// A renderer's copier that can fail part way (a window read through its driver) is handed a
// spare buffer, never the picture itself; one that cannot (a headless frame) writes straight
// into the picture at the screen's size.
TEST_F(CaptureTest, OnlyACopierThatCannotFailWritesIntoThePicture) {
  ScreenCapture::SetScreenReadBack(nullptr);
  // The order matters: the first run leaves the tablet with a 2 x 1 picture, so in the second run
  // there is already one to write into at capture 0.
  for (const bool mayFail : {true, false}) {
    SCOPED_TRACE(mayFail ? "may fail" : "cannot fail");
    std::vector<bool> intoThePicture;
    world().Service<RenderTargets>().SetScreenReader(
        {},
        [this, &intoThePicture](int& w, int& h, std::vector<std::uint8_t>& rgba) {
          // Compares the addresses of the two vectors, not their contents. The null test covers
          // the very first capture, when the tablet has no picture yet.
          intoThePicture.push_back(tablet->image && &rgba == &tablet->image->rgba);
          w = 2;
          h = 1;
          // One row of two opaque white pixels: 2 * 1 * 4 = 8 bytes.
          rgba.assign(8, 255);
          return true;
        },
        mayFail);
    for (int i = 0; i < 3; ++i) {
      ScreenCapture::Capture();
      StepFrames(1);
      ASSERT_EQ(tablet->image->rgba, std::vector<std::uint8_t>(8, 255));
      EXPECT_EQ(intoThePicture.back(), !mayFail) << "capture " << i;
    }
  }
}

// A read-back that fails part way leaves every picture of the last capture as it was: the
// capture still ends, takes nothing and says so.
TEST_F(CaptureTest, AFailedReadBackLeavesTheLastPicturesWhole) {
  ScreenCapture::SetScreenReadBack(nullptr);
  bool fail = false;
  world().Service<RenderTargets>().SetScreenReader(
      {}, [&fail](int& w, int& h, std::vector<std::uint8_t>& rgba) {
        w = 4;
        h = 2;
        // 4 * 2 * 4 = 32 bytes. The pattern is copied in top row first and comes out unchanged, so
        // a copier delivers its rows in picture order.
        rgba.resize(32);
        const CaptureImage pattern = Pattern();
        std::copy(pattern.rgba.begin(), pattern.rgba.end(), rgba.begin());
        // Spoils the first three pixels before reporting failure, so a copier writing straight
        // into a picture would leave visible 9s in it.
        if (fail) std::fill(rgba.begin(), rgba.begin() + 12, std::uint8_t(9));  // a torn read
        return !fail;
      });
  ScreenCapture::Capture();
  StepFrames(1);
  ASSERT_EQ(tablet->image->rgba, Pattern().rgba);
  // A copy of the bytes, because pictures are refilled in place and a kept pointer would show the
  // changed contents.
  const std::vector<std::uint8_t> phoneBefore = phone->image->rgba;
  const auto latestBefore = ScreenCapture::latest();

  fail = true;
  // Cleared so that the last event checked below belongs to the failed capture.
  trace.clear();
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(tablet->image->rgba, Pattern().rgba);
  EXPECT_EQ(phone->image->rgba, phoneBefore);
  EXPECT_EQ(ScreenCapture::latest(), latestBefore);
  EXPECT_TRUE(log.Contains("read-back failed"));
  EXPECT_EQ(Events().back(), "ended@" + std::to_string(Time::frameCount()));

  fail = false;  // and the next read-back is taken again
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_EQ(tablet->image->rgba, Pattern().rgba);
  EXPECT_EQ(phone->image->at(1, 0)[0], 20);
}

// A read-back into the given picture is handed the kept buffer: from the second capture on, the
// one of the screen's size the last capture gave back.
TEST_F(CaptureTest, AReadBackIntoAPictureIsGivenTheKeptBuffer) {
  std::vector<std::size_t> given;
  ScreenCapture::SetScreenReadBackInto([&given](CaptureImage& screen) {
    // The size is noted before the assignment replaces the buffer, so it tells what was handed in.
    given.push_back(screen.rgba.size());
    screen = Pattern();
  });
  for (int i = 0; i < 3; ++i) {
    ScreenCapture::Capture();
    StepFrames(1);
    EXPECT_EQ(tablet->image->rgba, Pattern().rgba);
    EXPECT_EQ(phone->image->at(1, 0)[0], 20);
  }
  // The first two calls get an empty buffer; the third gets one of 4 * 2 * 4 = 32 bytes.
  EXPECT_EQ(given, (std::vector<std::size_t>{0, 0, 32}));
}

TEST_F(CaptureTest, ARequestDuringACaptureIsIgnored) {
  EXPECT_TRUE(ScreenCapture::Capture());
  EXPECT_FALSE(ScreenCapture::CaptureAll());
  EXPECT_TRUE(log.Contains("under way"));
  // One frame more than the capture needs, so a second one, had it been queued, would show in the
  // checks below.
  StepFrames(2);
  EXPECT_EQ(poster->image, nullptr);
  // Two starts, two ends and one "ended": the events of a single capture of phone and tablet.
  EXPECT_EQ(Events().size(), 5u);
}

TEST_F(CaptureTest, ActionsMayRemoveThemselvesOrOthersWhileRunning) {
  int once = 0, removed = 0, owned = 0;
  // Declared ahead of the listeners, which capture them by reference; both are assigned before the
  // first raise reads them.
  ListenerToken self, other;
  auto& ended = ScreenCapture::onCaptureEnded();
  self = ended.Add([&] {
    ++once;
    ended.Remove(self);
    ended.Remove(other);
  });
  other = ended.Add([&] { ++removed; });
  auto* owner = Build([&] { return Make("Owner"); });
  // Tied to the owner object, which is destroyed before any capture, so this listener is not
  // called.
  ended.Add([&] { ++owned; }, owner);
  Destroy(owner);
  // The second round shows that a listener that removed itself during the first stays removed.
  for (int i = 0; i < 2; ++i) {
    ScreenCapture::Capture();
    StepFrames(1);
  }
  EXPECT_EQ(once, 1);
  EXPECT_EQ(removed, 0) << "removed before its turn in the same raise";
  EXPECT_EQ(owned, 0);
}

TEST_F(CaptureTest, ResolutionEventsCanBeUnsubscribed) {
  std::vector<std::string> mine;
  auto id = ScreenCapture::onResolutionEnded().Add(
      [&](const CaptureResolution& r) { mine.push_back(r.name); });
  ScreenCapture::Capture();
  StepFrames(1);
  EXPECT_TRUE(ScreenCapture::onResolutionEnded().Remove(id));
  ScreenCapture::Capture();
  StepFrames(1);
  // Both names come from the first capture; the second one ran after the removal.
  EXPECT_EQ(mine, (std::vector<std::string>{"phone", "tablet"}));
}

TEST_F(CaptureTest, CapturesThatTakeNothingStillEnd) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* logged;
  };
  // The cases build on each other and must keep their order: the first turns both resolutions off,
  // the second turns just the phone back on, and the third restores the read-back and spoils the
  // phone's width while the tablet is still off.
  const std::vector<Case> cases = {
      {"no active resolution", [this] { phone->active = tablet->active = false; },
       "no resolution to capture"},
      {"broken read-back",
       [this] {
         phone->active = true;
         ScreenCapture::SetScreenReadBack([] { return CaptureImage(); });
       },
       "no usable picture"},
      {"unusable size",
       [this] {
         ScreenCapture::SetScreenReadBack(Pattern);
         phone->width = -3;
       },
       "unusable size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.clear();
    c.arrange();
    ScreenCapture::Capture();
    StepFrames(1);
    EXPECT_EQ(Events().back(), "ended@" + std::to_string(Time::frameCount()));
    // The log is not cleared between cases here, so each looks for a text of its own.
    EXPECT_TRUE(log.Contains(c.logged));
  }
  EXPECT_EQ(ScreenCapture::latest(), nullptr);
}

TEST_F(CaptureTest, ExportWritesOnePngPerCapturedResolution) {
  const auto folder = Folders::Data() / "shots";
  EXPECT_TRUE(ScreenCapture::ExportAllToFiles(folder).empty());  // nothing captured yet

  ScreenCapture::SetPngEncoder(StubPng);
  // The name would lead out of the folder if used as a path. In the file name the leading dot and
  // the slash become underscores, giving "_._手机".
  ScreenCapture::AddResolution("../手机", 1, 1);
  ScreenCapture::AddResolution("phone", 2, 1);  // same file name as the first one
  ScreenCapture::Capture();
  StepFrames(1);
  // The poster was not captured, so it yields no file. The tablet's name carries the picture's
  // real size, 4x2, rather than its 0 x 0 setting.
  auto files = ScreenCapture::ExportAllToFiles(folder);
  std::vector<std::string> names;
  for (const auto& f : files) {
    EXPECT_EQ(f.parent_path(), folder);
    // The stub's bytes pass although they hold no compressed image data, so this check does not
    // decode the picture.
    EXPECT_TRUE(IsPngFile(f));
    names.push_back(f.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"phone_2x1.png", "tablet_4x2.png", "_._手机_1x1.png",
                                             "phone_2x1_2.png"}));
  // No temporary file may be left beside the finished pictures.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_NE(e.path().extension(), ".tmp");
}

TEST_F(CaptureTest, TakerKeepsThePictureOfItsCapture) {
  auto* taker = probe->gameObject()->AddComponent<ScreenshotTaker>();
  EXPECT_EQ(taker->latest(), nullptr);
  EXPECT_TRUE(taker->Take());
  EXPECT_TRUE(taker->waiting());
  // While the taker waits it has no picture to offer; the capture's end supplies it.
  EXPECT_EQ(taker->latest(), nullptr);
  StepFrames(1);
  EXPECT_FALSE(taker->waiting());
  EXPECT_EQ(taker->latest(), phone->image);
}

TEST_F(CaptureTest, ToTextureKeepsThePictureUpright) {
  const CaptureImage img = Pattern();
  const std::shared_ptr<Texture2D> texture = ToTexture(img);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->width(), 4);
  ASSERT_EQ(texture->height(), 2);
  // The picture's top row is the texture's top row (textures count rows from the bottom).
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Picture rows count from the top and texture rows from the bottom, so picture row 0 is
      // texture row 1.
      const Color32 c = texture->GetPixel32(x, 1 - y);
      EXPECT_EQ(c.r, img.at(x, y)[0]);
      EXPECT_EQ(c.g, img.at(x, y)[1]);
    }
  EXPECT_EQ(ToTexture(CaptureImage()), nullptr);
  CaptureImage torn(2, 2);
  // A 2 x 2 picture needs 16 bytes; with 15 it is refused instead of being read past its end.
  torn.rgba.pop_back();
  EXPECT_EQ(ToTexture(torn), nullptr);
}

// ------------------------------------------------------------------------------ share sheet

class ShareTest : public test_support::WorldTest {
 protected:
  test_support::MediaFakes fakes;
};

TEST_F(ShareTest, RecordingSheetRecordsAndChecksThePicture) {
  const auto png = TempDir() / "shared img.png";
  const auto text = TempDir() / "notes.txt";
  {
    std::vector<std::uint8_t> bytes;
    StubPng(CaptureImage(1, 1), bytes);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is shared.
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(text) << "not a picture";
  }
  // Moves the clock on so that the frame stamped on the records, 2, differs from the starting
  // value.
  StepFrames(2);
  Share(png, "Thanks for playing", "Enjoy Game!");
  Share(text, "s", "t");
  Share(TempDir() / "missing.png", "s", "t");
  const auto& r = fakes.share->records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].file, png);
  EXPECT_EQ(r[0].subject, "Thanks for playing");
  EXPECT_EQ(r[0].text, "Enjoy Game!");
  EXPECT_EQ(r[0].frame, 2);
  EXPECT_TRUE(r[0].fileExists && r[0].isPng);
  EXPECT_TRUE(r[1].fileExists);
  EXPECT_FALSE(r[1].isPng);
  EXPECT_FALSE(r[2].fileExists);
  EXPECT_EQ(log.Count("Share:"), 2);
}

TEST_F(ShareTest, DesktopSheetOnlyLogs) {
  // Null replaces the recording sheet with the desktop one, which is why the fake's records stay
  // empty below.
  UseShareSheet(nullptr);
  const auto png = TempDir() / "a.png";
  // The contents are not a PNG, yet the share is still logged as information; the missing file
  // gets a warning.
  std::ofstream(png) << "x";
  Share(png, "subject", "text");
  Share(TempDir() / "none.png", "subject", "text");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Share: '" + png.string() + "'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing shared"));
  EXPECT_TRUE(fakes.share->records().empty());
}

}  // namespace
