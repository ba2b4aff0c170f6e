// The picture cache check scene (content/checks/host/more_games/picture_cache_check.h) played by
// the runner against the fake publisher server in this process: two pictures downloaded and one
// failed, then, after "Load again", the two served from the cache folder. Both shots look like
// their references (tests/data/reference/pictures_downloaded.png and pictures_cached.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "host/more_games/download_caches.h"
#include "platform/io/files.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using test_support::FakePublisherServer;

class PictureCacheCheckRun : public test_support::RunnerTest {
 protected:
  PictureCacheCheckRun() : RunnerTest("picture_cache_check") {}
  FakePublisherServer server;
};

TEST_F(PictureCacheCheckRun, TwoPicturesAreDownloadedThenServedFromTheCache) {
  publisherBase = server.url();
  Play("PictureCacheCheck", "pictures.input", 170, {90, 160});

  for (const char* line :
       {"a.png: downloaded", "b.jpg: downloaded", "a.png: cached", "b.jpg: cached"})
    EXPECT_EQ(log.Count("Picture cache check: " + std::string(line)), 1) << line;
  EXPECT_EQ(log.Count("Picture cache check: none.png: failed"), 2);
  EXPECT_EQ(server.RequestsTo("/img/a.png").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/img/b.jpg").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/img/none.png").size(), 2u) << "a failure is not cached";
  std::set<std::string> names;
  for (const std::string& file :
       platform::Files::ListFiles(game::DownloadCachesMgr::ImagePathName()))
    names.insert(std::filesystem::path(file).filename().string());
  EXPECT_EQ(names, (std::set<std::string>{
                       game::DownloadCachesMgr::StrToMD5(server.url() + "/img/a.png"),
                       game::DownloadCachesMgr::StrToMD5(server.url() + "/img/b.jpg")}));
  test_support::ExpectLooksLikeReference(Shot(90), "pictures_downloaded.png");
  test_support::ExpectLooksLikeReference(Shot(160), "pictures_cached.png");
}

TEST_F(PictureCacheCheckRun, WithoutABaseAddressNothingIsAsked) {
  Play("PictureCacheCheck", "empty.input", 5, {});
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(log.Count("no cross-promotion base address set"), 1);
  EXPECT_EQ(log.Count("Picture cache check: a.png: failed"), 1);
}

}  // namespace
