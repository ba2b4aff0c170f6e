// The cross-promotion check scene (content/checks/host/more_games/promo_check.h) played by the
// runner as the AmberyHaiWai edition against the fake publisher server in this process, the desktop
// host answering the country "TW", "code7|com.example.own" and one installed game: the locale
// "en-US" and English, the list without the installed game and this build, this build's flag,
// the device code of the set local time, then "more 1" opening the panel. Both shots look like
// their references (tests/data/reference/promo_overseas.png, promo_overseas_panel.png).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/wall_clock.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using test_support::StatisticsApp;

class PromoCheckOverseasRun : public test_support::RunnerTest {
 protected:
  PromoCheckOverseasRun() : RunnerTest("promo_check_overseas") {
    statsBase = server.url();
    hostCountry = "TW";
    hostPara = "code7|com.example.own";
    hostApps = "com.example.a";
    test_support::PublisherData data = server.data();
    const auto app = [](const std::string& bag, const std::string& tag, const std::string& title) {
      return StatisticsApp{bag, tag, title, "", "https://store.example/" + bag, "c"};
    };
    data.statistics_apps = {app("com.example.a", "1", "Car Wash Town"),
                            app("com.example.own", "2", "Own Game"),
                            app("com.example.b", "1", "Ice Cream Van")};
    server.SetData(data);
  }
  test_support::FakePublisherServer server;
};

TEST_F(PromoCheckOverseasRun, TheTaiwanCountryGivesEnglishAndMoreOneOpensThePanel) {
  Play("PromoCheck", "more.input", 170, {120, 160},
       platform::WallClock::Parse("2025-03-01T20:00:00"), game::AdSeam::ADType::AmberyHaiWai);
  const auto lists = server.RequestsTo("/v1/api/appList");
  ASSERT_FALSE(lists.empty());
  EXPECT_EQ(lists[0].Field("country"), "en-US");
  EXPECT_EQ(server.RequestsTo("/v1/api/checkCode").size(), 2u) << "the consent step's second Init";
  EXPECT_EQ(log.Count("ADS GetAppList ShowItem"), static_cast<int>(lists.size()));
  test_support::ExpectLooksLikeReference(Shot(120), "promo_overseas.png");
  test_support::ExpectLooksLikeReference(Shot(160), "promo_overseas_panel.png");
}

}  // namespace
