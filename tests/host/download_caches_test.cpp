// The picture cache: file names, cached and downloaded pictures, failed downloads, emptying the
// folder and a scene change during a download, against the fake publisher server.
#include "host/more_games/download_caches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/http_service.h"
#include "platform/core/scene.h"
#include "platform/image/image_codec.h"
#include "platform/io/files.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {

namespace fs = std::filesystem;
using game::DownloadCachesMgr;
using platform::Texture2D;
using test_support::FakePublisherServer;
using test_support::TestPicture;

// What a load handed back.
struct Delivery {
  // A count instead of a flag, so that a second callback for one load shows up; zero is what
  // WaitFor keeps waiting on.
  int calls = 0;
  // Null before the callback and also after a failed download, so read it together with calls.
  std::shared_ptr<Texture2D> texture;
};

class DownloadCachesTest : public test_support::WorldTest {
 protected:
  DownloadCachesMgr& Cache() { return *DownloadCachesMgr::Instance(); }
  // The callback holds its own share of the record, so one that arrives after the test has let go
  // of it still writes to live memory.
  std::shared_ptr<Delivery> Load(const std::string& url) {
    auto d = std::make_shared<Delivery>();
    Cache().LoadImage(url, {[d](std::shared_ptr<Texture2D> t) {
                        ++d->calls;
                        d->texture = std::move(t);
                      }});
    return d;
  }
  // Frames until the delivery has arrived (or a few seconds of real time have passed).
  void WaitFor(const Delivery& d) {
    // The limit keeps a lost callback from hanging the run. The loop gives up without failing, so
    // callers must check calls or texture themselves.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (d.calls == 0 && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  fs::path FileOf(const std::string& url) const {
    return fs::path(DownloadCachesMgr::ImagePathName()) / DownloadCachesMgr::StrToMD5(url);
  }
  // A failed ASSERT returns from this helper only: a wrong size stops the pixel loop, but the
  // calling test carries on.
  static void ExpectPixels(const Texture2D& t, const TestPicture& p) {
    ASSERT_EQ(t.width(), p.width);
    ASSERT_EQ(t.height(), p.height);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // The test picture counts rows from the top. With a height of 4, y = 0 reads texture row 3
        // and y = 3 reads row 0.
        const platform::Color32 c = t.GetPixel32(x, p.height - 1 - y);  // rows from the bottom
        // Packs red into the top byte and alpha into the lowest: 0x11, 0x22, 0x33, 0x44 gives
        // 0x11223344. The casts keep a red of 128 or more from being shifted into the sign bit of
        // an int.
        EXPECT_EQ(unsigned(c.r) << 24 | unsigned(c.g) << 16 | unsigned(c.b) << 8 | c.a,
                  p.Pixel(x, y))
            << x << "," << y;
      }
  }
  std::string Url(const TestPicture& p) const { return server.url() + p.path; }

  FakePublisherServer server;
};

TEST_F(DownloadCachesTest, FileNamesAreTheMd5OfTheAddressInUtf32) {
  struct Row {
    const char* text;
    const char* name;
  };
  // Two rows differ only in the case of the scheme and must get different names, so addresses are
  // not normalised. The last row holds a byte that is never valid in UTF-8 and must still give a
  // fixed name.
  for (const Row& row :
       {Row{"", "d41d8cd98f00b204e9800998ecf8427e"}, Row{"abc", "7cda010d05f6989c2bf3f27fa71fe33e"},
        Row{"http://127.0.0.1/img/a.png", "204da9b2a2477b30607ab48e02bf269e"},
        Row{"HTTP://127.0.0.1/img/a.png", "4de73f288c36b2837088180af593a959"},
        Row{"https://x/图.png", "03b5bfb889ab692cc7aa2aca6330f6df"},
        Row{"a\xFF", "79eed353fa9bfee93dca58cfb36de96b"}}) {
    EXPECT_EQ(DownloadCachesMgr::StrToMD5(row.text), row.name) << row.text;
    EXPECT_EQ(Cache().GetFileName(row.text), row.name);
  }
}

TEST_F(DownloadCachesTest, ANewPictureIsDownloadedAndStoredThenServedFromItsFile) {
  const TestPicture& png = FakePublisherServer::Png();
  auto first = Load(Url(png));
  EXPECT_EQ(first->calls, 0) << "a download calls back frames later";
  EXPECT_TRUE(log.Contains("Brimwell插页:" + Url(png)));
  WaitFor(*first);
  ASSERT_EQ(first->calls, 1);
  ASSERT_TRUE(first->texture);
  ExpectPixels(*first->texture, png);
  Texture2D stored;
  ASSERT_TRUE(platform::ImageCodec::ReadFile(FileOf(Url(png)), stored));
  ExpectPixels(stored, png);

  // Forgets the first download, so the empty list below speaks for the second load alone.
  server.ClearRequests();
  auto again = Load(Url(png));
  ASSERT_EQ(again->calls, 1) << "a cached picture calls back before LoadImage returns";
  ExpectPixels(*again->texture, png);
  // The cached load hands out a new texture object, not the one from the first load.
  EXPECT_NE(again->texture, first->texture);
  // Extra frames give a late request or a repeated callback the chance to show.
  StepFrames(3);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(again->calls, 1);
}

TEST_F(DownloadCachesTest, AJpegIsStoredAsPng) {
  const TestPicture& jpeg = FakePublisherServer::Jpeg();
  auto d = Load(Url(jpeg));
  WaitFor(*d);
  ASSERT_TRUE(d->texture);
  auto bytes = platform::Files::ReadBytes(FileOf(Url(jpeg)));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(platform::ImageCodec::Sniff(*bytes), platform::ImageFormat::Png);
  Texture2D stored;
  ASSERT_TRUE(platform::ImageCodec::Decode(*bytes, stored));
  // Compared with the delivered texture, not the source picture: JPEG loses detail, while PNG
  // keeps the decoded pixels exactly.
  EXPECT_EQ(stored.GetPixels32(), d->texture->GetPixels32());
}

TEST_F(DownloadCachesTest, AnEmptyAddressNeverCallsBack) {
  auto d = Load("");
  StepFrames(5);
  EXPECT_EQ(d->calls, 0);
  EXPECT_TRUE(log.Contains("Brimwell插页:"));
}

TEST_F(DownloadCachesTest, AFailedDownloadCallsBackWithNoneAndStoresNothing) {
  // All three rounds share one address and so one cache file, which means a file left by one round
  // would disturb the next.
  const std::string path = FakePublisherServer::Png().path;
  for (int kind = 0; kind < 3; ++kind) {
    const char* name[] = {"404", "truncated", "broken picture"};
    SCOPED_TRACE(name[kind]);
    // Lifts the previous round's fault; otherwise the 404 would still be in force in the truncated
    // round.
    server.RestoreAll();
    if (kind == 0) server.FailWithStatus(path, 404, "nope");
    if (kind == 1) server.TruncateReply(path);
    if (kind == 2) server.BreakPicture(path);
    log.Clear();
    auto d = Load(server.url() + path);
    WaitFor(*d);
    StepFrames(3);
    EXPECT_EQ(d->calls, 1);
    EXPECT_FALSE(d->texture);
    EXPECT_FALSE(platform::Files::Exists(FileOf(server.url() + path)));
    // The log is cleared each round, so this means one report per failure.
    EXPECT_EQ(log.Count("Picture cache: " + server.url() + path), 1);
  }
}

TEST_F(DownloadCachesTest, ACacheFileThatNoLongerDecodesIsDownloadedAgain) {
  const TestPicture& png = FakePublisherServer::Png();
  // The temporary record lives until the end of this statement, so the reference WaitFor holds
  // stays valid throughout.
  WaitFor(*Load(Url(png)));
  ASSERT_TRUE(platform::Files::WriteText(FileOf(Url(png)), "garbage"));
  server.ClearRequests();
  auto d = Load(Url(png));
  // A usable cache file would have called back before Load returned, so zero shows that the
  // download route was taken.
  EXPECT_EQ(d->calls, 0);
  WaitFor(*d);
  EXPECT_EQ(d->calls, 1);
  ASSERT_TRUE(d->texture);
  EXPECT_EQ(server.RequestsTo(png.path).size(), 1u);
  Texture2D stored;
  ASSERT_TRUE(platform::ImageCodec::ReadFile(FileOf(Url(png)), stored));
  ExpectPixels(stored, png);
}

TEST_F(DownloadCachesTest, EmptyingTheFolderKeepsMetaFilesAndRefusesRootsAndOutsiders) {
  const fs::path image = DownloadCachesMgr::ImagePathName();
  for (const char* name : {"x", "sub/x", "y.meta", "sub/z.meta"})
    ASSERT_TRUE(platform::Files::WriteText(image / name, "1"));
  EXPECT_TRUE(Cache().DeleteAllFile(image.string()));
  EXPECT_FALSE(platform::Files::Exists(image / "x"));
  EXPECT_FALSE(platform::Files::Exists(image / "sub/x"));
  EXPECT_TRUE(platform::Files::Exists(image / "y.meta"));
  EXPECT_TRUE(platform::Files::Exists(image / "sub/z.meta"));
  // The number matches the four files written above, so the meta files are counted although they
  // are kept.
  EXPECT_TRUE(log.Contains("4 files in"));

  // The data folder is tried with and without a trailing slash because the two spellings are not
  // equal as paths.
  for (const std::string& refused :
       {std::string(), std::string("/"), platform::Folders::Data().string(),
        platform::Folders::Data().string() + "/"}) {
    log.Clear();
    EXPECT_FALSE(Cache().DeleteAllFile(refused)) << refused;
    EXPECT_TRUE(log.Contains("refused to empty")) << refused;
  }
  EXPECT_TRUE(platform::Files::Exists(image / "y.meta"));
  log.Clear();
  // A missing folder returns false just as a refusal does; only the silent log tells them apart.
  EXPECT_FALSE(Cache().DeleteAllFile((image / "none").string()));
  EXPECT_TRUE(log.Records().empty()) << "a missing folder is no error";
}

TEST_F(DownloadCachesTest, EachSceneStartsWithAnEmptyFolder) {
  const fs::path image = DownloadCachesMgr::ImagePathName();
  ASSERT_TRUE(platform::Files::WriteText(image / "old", "1"));
  // Called for its side effect: the first use in a scene creates the cache, which empties the
  // folder.
  Cache();
  EXPECT_FALSE(platform::Files::Exists(image / "old"));
  AddScene("Next", [] {});
  world().scenes().LoadScene("Next");
  StepFrames(1);
  ASSERT_TRUE(platform::Files::WriteText(image / "older", "1"));
  Cache();
  EXPECT_FALSE(platform::Files::Exists(image / "older")) << "the new scene's cache emptied it";
}

TEST_F(DownloadCachesTest, ASceneChangeEndsADownloadWithoutCallbackOrFile) {
  const TestPicture& png = FakePublisherServer::Png();
  // The late reply keeps the download pending when the scene changes.
  server.DelayReply(png.path, 1);
  AddScene("First", [] {});
  AddScene("Second", [] {});
  world().scenes().LoadScene("First");
  StepFrames(1);
  auto d = Load(Url(png));
  world().scenes().LoadScene("Second");
  Advance(2);
  // Not even the empty delivery of a failed download may arrive, since its receiver belonged to
  // the old scene.
  EXPECT_EQ(d->calls, 0);
  EXPECT_FALSE(platform::Files::Exists(FileOf(Url(png))));
}

}  // namespace
