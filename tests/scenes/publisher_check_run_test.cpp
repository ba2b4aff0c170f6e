// The publisher check scene (content/checks/host/more_games/publisher_check.h) played by the runner
// as the Fenwick edition against the fake publisher server in this process, twice: as served, and
// with the cross-promotion lists answering a text that is not JSON, where only those rows fail.
// Both shots look like their references (tests/data/reference/publisher_lists.png and
// publisher_lists_broken.png).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class PublisherCheckRun : public test_support::RunnerTest {
 protected:
  PublisherCheckRun() : RunnerTest("publisher_check") { publisherBase = statsBase = server.url(); }
  int Rows(const std::string& part) const { return log.Count("Publisher check: " + part); }
  test_support::FakePublisherServer server;
};

TEST_F(PublisherCheckRun, EveryRowShowsWhatItsReplySaid) {
  Play("PublisherCheck", "fetch.input", 130, {120}, {}, game::AdSeam::ADType::Fenwick);
  for (const char* type : {"2", "5", "1"})
    EXPECT_EQ(Rows(std::string("/port/api/appList?type=") + type +
                   "&source_id=3  num 2: 洗车小镇, Ice Cream Van"),
              1)
        << type;
  EXPECT_EQ(Rows("/port/api/protocal?p_type=1  <p>隐私政策</p>"), 1);
  EXPECT_EQ(Rows("/v1/api/appList: Car Wash Town, 冰淇淋车"), 1);
  test_support::ExpectLooksLikeReference(Shot(120), "publisher_lists.png");
}

TEST_F(PublisherCheckRun, ABrokenListFailsItsRowsOnly) {
  server.ReplyNotJson("/port/api/appList");
  Play("PublisherCheck", "fetch.input", 130, {120}, {}, game::AdSeam::ADType::Fenwick);
  EXPECT_EQ(Rows("/port/api/appList?type=2&source_id=3  failed: not JSON"), 1);
  EXPECT_EQ(log.Count("publisher reply /port/api/appList: not JSON"), 3);
  EXPECT_EQ(Rows("/port/api/protocal?p_type=1  <p>隐私政策</p>"), 1);
  EXPECT_EQ(Rows("/v1/api/appList: Car Wash Town, 冰淇淋车"), 1);
  test_support::ExpectLooksLikeReference(Shot(120), "publisher_lists_broken.png");
}

}  // namespace
