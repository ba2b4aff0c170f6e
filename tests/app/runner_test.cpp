// The runner's exit status tells a script whether the run did what it was asked.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/runner.h"
#include "content/kits/host/ad_manager_start.h"
#include "platform/base/log.h"

namespace {

TEST(Runner, AScreenshotThatIsNotSavedFailsTheRun) {
  platform::LogCapture log;
  auto options =
      app::ParseOptions({"--headless", "--frames", "2", "--screen", "64x48", "--screenshot",
                         "1:/proc/none/x.png", "--screenshot", "9:/tmp/never.png"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_NE(app::Run(*options), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "screenshot '/proc/none/x.png' not saved"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no screenshot '/tmp/never.png'"));

  options->screenshots.clear();
  EXPECT_EQ(app::Run(*options), 0);
}

TEST(Runner, AnUnknownSceneListsTheScenesThereAre) {
  platform::LogCapture log;
  auto options = app::ParseOptions({"--headless", "--frames", "1", "--scene", "Nope"});
  ASSERT_TRUE(options);
  EXPECT_NE(app::Run(*options), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the scenes are: Start"));
}

TEST(Runner, TheEditionOptionBuildsTheAdvertManager) {
  platform::LogCapture log;
  auto options = app::ParseOptions({"--headless", "--frames", "60", "--screen", "64x48", "--scene",
                                    "HostCheck", "--edition=Fenwick"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(app::Run(*options), 0);
  content::SetEdition(game::AdSeam::ADType::Quillon);
  EXPECT_TRUE(log.Contains("Host (desktop): UMengStart()"));
  EXPECT_TRUE(log.Contains("Host (desktop): GetAppList()")) << "a domestic edition asks the host";
}

}  // namespace
