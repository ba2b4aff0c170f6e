// The "HostCheck" scene's committed input script (tests/data/scripts/host_replies.input), fed
// frame by frame as the runner feeds it, against the desktop host in the AmberyHaiWai edition:
// the host's country, parameters and app list asked for again reach the overseas start canvas,
// the https store link reaches the host and the plain http one is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/host_bridge_panel.h"
#include "content/scenes.h"
#include "host/adverts/ad_host.h"
#include "host/editions/start_canvases.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using ADType = game::AdSeam::ADType;

class HostRepliesScript : public test_support::WorldTest {
 protected:
  void TearDown() override {
    content::SetEdition(ADType::Quillon);
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
};

TEST_F(HostRepliesScript, AnswersReachTheOverseasShellAndThePlainLinkIsRefused) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/host_replies.input");
  ASSERT_TRUE(script) << script.error();
  Host::UseBackend(std::make_shared<DesktopHost>());
  content::SetEdition(ADType::AmberyHaiWai);
  content::RegisterScenes(world());
  world().scenes().LoadScene("HostCheck");
  for (int frame = 1; frame <= 120; ++frame) {
    script->Feed(frame);
    StepFrames(1);
  }
  auto* shell = FindObjectOfType<game::Canvas_Start_Ambery_overseas>();
  ASSERT_NE(shell, nullptr);
  // The start asks once (the consent stored at once asks a second time for the parameters and
  // the list); the buttons ask once more each.
  EXPECT_EQ(shell->countries, (std::vector<std::string>(2, "US")));
  EXPECT_EQ(shell->paras, (std::vector<std::string>(3, "carwash|com.example.carwash")));
  EXPECT_EQ(shell->appLists, (std::vector<std::string>(3, "com.example.paint,com.example.puzzle")));

  std::vector<std::string> links;
  for (const auto& e : game::HostTraffic::Get().entries())
    if (e.name == "onApp") links.push_back(e.text);
  EXPECT_EQ(links, std::vector<std::string>{std::string(content::HostBridgePanel::kHttpsLink)});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'http://store.example/carwash.apk'"));

  const std::string& records = GameObject::Find("Records")->GetComponent<Text>()->text();
  EXPECT_NE(records.find("Overseas start canvas"), std::string::npos) << records;
  EXPECT_NE(records.find("refused: http://store.example/carwash.apk"), std::string::npos)
      << records;
  const std::string& list = GameObject::Find("List")->GetComponent<Text>()->text();
  EXPECT_NE(list.find("-> onApp('https://store.example/app/carwash')"), std::string::npos) << list;
  EXPECT_EQ(list.find("http://"), std::string::npos) << "the refused link never reached the host";
}

}  // namespace
