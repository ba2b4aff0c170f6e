// The cross-promotion check scene (content/checks/host/more_games/promo_check.h) played by the
// runner as the Ambery edition against the fake publisher server in this process, with the desktop
// host answering this build's package and one installed game: both lists without the installed
// game, the download flag of the own entry, then "more 1" opening the view of tiles with the banner
// off. Both shots look like their references (tests/data/reference/promo_lists.png,
// promo_view.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using test_support::PromotedApp;

class PromoCheckRun : public test_support::RunnerTest {
 protected:
  PromoCheckRun() : RunnerTest("promo_check") {
    publisherBase = server.url();
    hostPara = "com.example.own";
    hostApps = "com.example.a";
    test_support::PublisherData data = server.data();
    const auto app = [](const std::string& title, const std::string& package,
                        const std::string& recommend) {
      return PromotedApp{title, "", "market://details?id=" + package, recommend};
    };
    data.promoted_apps_by_type = {
        {"2",
         {app("Car Wash Town", "com.example.a", "0"), app("Ice Cream Van", "com.example.b", "0"),
          app("Own Game", "com.example.own", "1")}},
        {"5", {app("Bakery Bus", "com.example.c", "0")}}};
    server.SetData(data);
  }
  test_support::FakePublisherServer server;
};

TEST_F(PromoCheckRun, TheListsComeInWithoutTheInstalledGameAndMoreOneOpensTheView) {
  Play("PromoCheck", "promo.input", 160, {90, 150}, {}, game::AdSeam::ADType::Ambery);
  std::vector<std::string> types;
  for (const auto& r : server.RequestsTo("/port/api/appList")) types.push_back(r.Query("type"));
  EXPECT_EQ(types, (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(log.Count("GetJsonDataList 排除已经安装的app：com.example.a"), 1);
  EXPECT_EQ(log.Count("Host (desktop): HideBanner()"), 1) << "the view hides the banner";
  test_support::ExpectLooksLikeReference(Shot(90), "promo_lists.png");
  test_support::ExpectLooksLikeReference(Shot(150), "promo_view.png");
}

}  // namespace
