// The privacy check scene (content/kits/host/privacy_views.h) played by the runner as the Ambery
// edition with a fresh data folder against the fake publisher server in this process: the
// personalisation page opens by itself with its switch on; the switch pressed off, the start
// button, then the domestic privacy text fetched and shown cleaned. Both shots look like their
// references (tests/data/reference/privacy_page.png and privacy_text.png).
#include <gtest/gtest.h>

#include <string>

#include "host/privacy/privacy_policy_view.h"
#include "platform/io/store.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class PrivacyCheckRun : public test_support::RunnerTest {
 protected:
  PrivacyCheckRun() : RunnerTest("privacy_check") { shotsOnly = true; }
  test_support::FakePublisherServer server;
};

TEST_F(PrivacyCheckRun, ThePersonalisationPageThenTheCleanedDomesticText) {
  test_support::PublisherData data = server.data();
  data.domestic_privacy_html =
      "<p>隐私政策</p><p>我们重视你的隐私。We&nbsp;value your privacy.</p>"
      "<p><b>联系我们</b> Contact us: service@example.com</p><br/>";
  server.SetData(data);
  publisherBase = server.url();
  Play("PrivacyCheck", "privacy.input", 210, {30, 200}, {}, game::AdSeam::ADType::Ambery);

  EXPECT_EQ(platform::Prefs::GetInt("Privacy consent", 0), 1);
  EXPECT_TRUE(platform::Prefs::HasKey(game::kCustomerServiceSwitchKey));
  EXPECT_EQ(platform::Prefs::GetInt(game::kCustomerServiceSwitchKey, -1), 0);
  EXPECT_EQ(log.Count("Host (desktop): GetPara()"), 1);
  EXPECT_EQ(log.Count("GetQuanXian"), 0) << "switched off: no permission request";
  EXPECT_EQ(log.Count("不获取权限"), 1);
  EXPECT_EQ(server.RequestsTo("/port/api/protocal").size(), 1u);
  EXPECT_TRUE(log.Contains("We\u00A0value\u00A0your\u00A0privacy."));
  test_support::ExpectLooksLikeReference(Shot(30), "privacy_page.png");
  test_support::ExpectLooksLikeReference(Shot(200), "privacy_text.png");
}

}  // namespace
