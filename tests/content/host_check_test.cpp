// The advert manager as the scene content builds it: first in "Start", kept for the run, one per
// run; and the "HostCheck" scene listing the host calls and the desktop host's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/host_bridge_panel.h"
#include "content/scenes.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/device/host_fake.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyADManager;
using ADType = game::AdSeam::ADType;

// Each test picks a host backend, and an edition where it needs another than Quillon, then loads a
// scene and reads what the start left behind: the manager, the start canvases, the traffic log or
// the text on screen.
class HostContentTest : public test_support::WorldTest {
 protected:
  // Scenes are only registered here. A test loads its own, because the backend and the edition
  // must be in place before the scene is built.
  void SetUp() override { content::RegisterScenes(world()); }
  // The edition and the backend are set through static calls, not on the test's world, so they are
  // put back by hand. Tests that load "Start" without naming an edition count on finding Quillon.
  void TearDown() override {
    content::SetEdition(ADType::Quillon);
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
  // Counts the calls made and skips the replies logged under the same name: the bool adds 1 for a
  // matching call and 0 for anything else.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : game::HostTraffic::Get().entries()) n += !e.reply && e.name == name;
    return n;
  }
};

TEST_F(HostContentTest, TheFirstSceneOpenedAgainKeepsTheFirstManager) {
  auto host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  Host::UseBackend(host);
  world().scenes().LoadScene("Start");
  StepFrames(3);
  MyADManager* first = MyADManager::Instance();
  ASSERT_NE(first, nullptr);
  // A mark set by hand: if it still reads true after the second load, the kept manager was not set
  // up afresh.
  first->isHuoQuQuanXian = true;  // some state of the run

  // Changing the edition between the loads makes a takeover visible: a manager set up by the
  // second load would carry Ambery, while the first must still say Quillon.
  content::SetEdition(ADType::Ambery);
  world().scenes().LoadScene("Start");
  StepFrames(3);
  EXPECT_EQ(MyADManager::Instance(), first);
  EXPECT_EQ(game::AdSeam::Instance(), first);
  EXPECT_EQ(first->aDType, ADType::Quillon);
  EXPECT_EQ(first->companyType, game::CompanyType::Pellory);
  EXPECT_TRUE(first->isHuoQuQuanXian);
  EXPECT_EQ(FindObjectsOfType<MyADManager>().size(), 1u);
  // One query over both loads shows that the second load did not run the manager's start again.
  EXPECT_EQ(host->Count("IsBannerReady"), 1);
}

TEST_F(HostContentTest, TheDomesticEditionsStartWithOneKeptStartCanvas) {
  Host::UseBackend(std::make_shared<FakeHost>(FakeHost::Profile::Silent));
  world().scenes().LoadScene("Start");
  StepFrames(2);
  EXPECT_EQ(game::Canvas_Start_Ambery::Instance(), nullptr) << "Quillon";
  EXPECT_NE(game::Canvas_Start_Ambery_overseas::Instance(), nullptr) << "Quillon";
  for (ADType e : {ADType::Ambery, ADType::Fenwick, ADType::Lunet}) {
    content::SetEdition(e);
    // Each edition loads "Start" twice, so a canvas that is kept and one that is built anew would
    // meet. The count of one must hold after the second load, and also after the editions before
    // it.
    for (int load = 0; load < 2; ++load) {
      world().scenes().LoadScene("Start");
      StepFrames(2);
    }
    EXPECT_EQ(FindObjectsOfType<game::Canvas_Start_Ambery>().size(), 1u);
    game::Canvas_Start_Ambery* canvas = game::Canvas_Start_Ambery::Instance();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->moreGameViewPrefab && canvas->moreGameViewSlot &&
                canvas->moreGameViewSlot2);
  }
}

TEST_F(HostContentTest, HostCheckListsTheStartAndTheDesktopAnswers) {
  Host::UseBackend(std::make_shared<DesktopHost>());
  world().scenes().LoadScene("HostCheck");
  Advance(3);
  EXPECT_EQ(Count("showOpen"), 3);
  EXPECT_EQ(Count("UMengStart"), 1);
  auto* list = GameObject::Find("List")->GetComponent<Text>();
  const std::string& text = list->text();
  // In the list "->" marks a call to the host and "<-" an answer from it. Streaming the text into
  // the check prints the whole list when a line is not found.
  EXPECT_NE(text.find("-> IsBannerReady"), std::string::npos) << text;
  EXPECT_NE(text.find("<- SetZentariPara"), std::string::npos) << text;
  EXPECT_NE(text.find("<- getBannerHeight('150')"), std::string::npos) << text;
  EXPECT_NE(GameObject::Find("LoadingAnim"), nullptr) << "overseas: the overlay stays";
}

TEST_F(HostContentTest, HostCheckInADomesticEditionHidesTheOverlay) {
  Host::UseBackend(std::make_shared<DesktopHost>());
  content::SetEdition(ADType::Fenwick);
  world().scenes().LoadScene("HostCheck");
  Advance(1.5);
  EXPECT_EQ(MyADManager::Instance()->aDType, ADType::Fenwick);
  // Find gives null for the overlay once it is switched off, so null here means hidden, where the
  // overseas test above expects to find it.
  EXPECT_EQ(GameObject::Find("LoadingAnim"), nullptr) << "switched off by Init";
  EXPECT_EQ(Count("UMengStart"), 1);
  EXPECT_EQ(Count("showAuthority"), 1);
}

// A domestic edition: the panel's Editor button stands in for the host, Apps asks it.
TEST_F(HostContentTest, TheBridgePanelInADomesticEdition) {
  auto host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  Host::UseBackend(host);
  content::SetEdition(ADType::Fenwick);
  world().scenes().LoadScene("HostCheck");
  StepFrames(2);
  auto* panel = FindObjectOfType<content::HostBridgePanel>();
  ASSERT_NE(panel, nullptr);
  auto* shell = FindObjectOfType<game::Canvas_Start_Ambery>();
  ASSERT_NE(shell, nullptr);
  // Forgets the calls made while the scene started, so that the exact list compared below holds
  // only what the three buttons caused.
  host->ClearCalls();
  panel->Editor();
  panel->Apps();
  panel->Https();
  StepFrames(1);
  EXPECT_EQ(shell->appLists, std::vector<std::string>{""});
  EXPECT_TRUE(MyADManager::Instance()->isRewardStandBY);
  EXPECT_EQ(GameObject::Find("LoadingAnim"), nullptr);
  // Names and order must both match: three presses leave just two host calls, since Editor plays
  // the host's part itself.
  EXPECT_EQ(host->CallNames(), (std::vector<std::string>{"GetAppList", "onApp"}));
  const std::string& records = GameObject::Find("Records")->GetComponent<Text>()->text();
  EXPECT_NE(records.find("Domestic start canvas"), std::string::npos) << records;
  EXPECT_NE(records.find("sent: https://store.example/app/carwash"), std::string::npos) << records;
}

}  // namespace
