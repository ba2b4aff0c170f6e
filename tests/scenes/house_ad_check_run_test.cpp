// The house interstitial check scene (content/checks/host/adverts/house_ad_check.h) played by the
// runner as the AmberyHaiWai edition against the fake publisher server in this process: the card
// slides in with the server's picture over the nearly stopped game, the tap opens the advertised
// game's store page, the close slides it out and the game runs on. Both shots look like their
// references (tests/data/reference/house_card.png, house_closed.png).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using test_support::FakePublisherServer;

constexpr const char* kLink = "market://details?id=com.example.b";

class HouseAdCheckRun : public test_support::RunnerTest {
 protected:
  HouseAdCheckRun() : RunnerTest("house_ad_check") {
    shotsOnly = true;
    statsBase = server.url();
    hostPara = "code7|com.example.own";
    test_support::PublisherData data = server.data();
    data.advert = {server.url() + FakePublisherServer::Png().path,
                   server.url() + FakePublisherServer::Jpeg().path, kLink, "2", "42"};
    server.SetData(data);
  }
  test_support::FakePublisherServer server;
};

TEST_F(HouseAdCheckRun, TheCardShowsOverTheStoppedGameOpensTheStoreAndClosesBackToSpeed) {
  Play("HouseAdCheck", "house.input", 200, {60, 200}, {}, game::AdSeam::ADType::AmberyHaiWai);
  EXPECT_EQ(log.Count("Host (desktop): onApp('" + std::string(kLink) + "')"), 1);
  EXPECT_EQ(log.Count("Host (desktop): onApp("), 1);
  for (const char* report :
       {"/v1/api/Advert", "/v1/api/AdvertSuccess", "/v1/api/Click", "/v1/api/MoreClick"}) {
    SCOPED_TRACE(report);
    ASSERT_EQ(server.RequestsTo(report).size(), 1u);
  }
  EXPECT_EQ(server.RequestsTo("/v1/api/AdvertSuccess")[0].Field("advert_id"), "42");
  EXPECT_EQ(server.RequestsTo("/v1/api/Click")[0].Field("advert_id"), "42");
  const auto records = log.Records();
  std::string lastScale;
  for (const auto& r : records)
    if (r.text.starts_with("HouseAdCheck: ")) lastScale = r.text;
  EXPECT_TRUE(log.Contains("HouseAdCheck: time scale 0.001"));
  EXPECT_EQ(lastScale, "HouseAdCheck: time scale 1");
  test_support::ExpectLooksLikeReference(Shot(60), "house_card.png");
  test_support::ExpectLooksLikeReference(Shot(200), "house_closed.png");
}

}  // namespace
