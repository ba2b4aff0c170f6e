// The pacing check (content/checks/host/adverts/pacing_check.h) in Tovarin with its committed input
// script (tests/data/scripts/pacing.input): fed frame by frame as the runner feeds it against the
// desktop host, for the interstitial requests, their game times and the host calls; and played by
// the runner for the picture after the sixth change (tests/data/reference/pacing.png;
// UPDATE_REFERENCE=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/io/store.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using game::MyADManager;
using ADType = game::AdSeam::ADType;

constexpr int kFrames = 1950;

class PacingCheckScript : public test_support::SceneRunTest {
 protected:
  void SetUp() override {
    Host::UseBackend(std::make_shared<DesktopHost>());
    content::SetEdition(ADType::Tovarin);
  }
  void TearDown() override {
    content::SetEdition(ADType::Quillon);
    Host::UseBackend(nullptr);
    SceneRunTest::TearDown();
  }
};

TEST_F(PacingCheckScript, FourAdmobRequestsThenChartBoostOnTheSixthChange) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/pacing.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("PacingCheck");
  std::vector<std::string> interCalls;
  std::vector<float> interTimes;
  std::size_t seen = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    script->Feed(frame);
    StepFrames(1, 1.0 / 60.0);
    const auto& traffic = game::HostTraffic::Get();
    for (; seen < traffic.total(); ++seen) {
      const auto& e = traffic.entries()[traffic.entries().size() - (traffic.total() - seen)];
      if (!e.reply && e.name.find("Interstitial") != std::string::npos) {
        interCalls.push_back(e.name);
        interTimes.push_back(e.time);
      }
    }
  }
  const MyADManager* m = MyADManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(interCalls, (std::vector<std::string>{"ShowAdmobInterstitial", "ShowAdmobInterstitial",
                                                  "ShowAdmobInterstitial", "ShowAdmobInterstitial",
                                                  "ShowChartBoostInterstitial"}));
  // The taps land 60 s of game time apart, the first at about 6.5 s (no step: under 10 s).
  ASSERT_EQ(interTimes.size(), 5u);
  for (std::size_t i = 0; i < interTimes.size(); ++i)
    EXPECT_NEAR(interTimes[i], 66.5 + 60.0 * double(i), 1.0) << i;
  ASSERT_EQ(m->interRequests.size(), 5u);
  for (const auto& r : m->interRequests) EXPECT_EQ(game::NameOf(r.outcome), "sent") << r.time;
  EXPECT_EQ(Prefs::GetInt("ShowADTime"), 5);
  EXPECT_FLOAT_EQ(m->lastADTime, interTimes.back());
}

class PacingCheckRun : public test_support::RunnerTest {
 protected:
  PacingCheckRun() : RunnerTest("pacing") { shotsOnly = true; }
  void TearDown() override {
    content::SetEdition(ADType::Quillon);
    RunnerTest::TearDown();
  }
};

TEST_F(PacingCheckRun, TheListAfterTheSixthChangeLooksLikeItsReference) {
  Play("PacingCheck", "pacing.input", kFrames, {1900}, {}, ADType::Tovarin);
  EXPECT_EQ(log.Count("Host (desktop): ShowAdmobInterstitial()"), 4);
  EXPECT_EQ(log.Count("Host (desktop): ShowChartBoostInterstitial()"), 1);
  EXPECT_EQ(Prefs::GetInt("ShowADTime"), 5);
  test_support::ExpectLooksLikeReference(Shot(1900), "pacing.png");
}

}  // namespace
