// The back key check scene (content/checks/host/editions/back_key_check.cpp) played by the runner
// against the fake publisher server in this process. In Tovarin the first back key asks for the
// host's common dialog and the one after a reload for its exit dialog; the fourth opening shows the
// rate-us prompt, agreeing opens the rating page and the prompt is gone a second and a half later.
// In Ambery the back key first closes the native advert, then opens the exit dialog with its games.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/store.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/promo_games.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using ADType = game::AdSeam::ADType;
using platform::Color32;

class BackKeyCheckRun : public test_support::RunnerTest {
 protected:
  BackKeyCheckRun() : RunnerTest("back_key_check") {
    shotsOnly = true;
    publisherBase = statsBase = server.url();
    test_support::ServeEightGames(server);
  }

  // The host calls of the run among `names`, in order.
  std::vector<std::string> HostCalls(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const auto& r : log.Records())
      for (const std::string& n : names)
        if (r.text == "Host (desktop): " + n + "()") out.push_back(n);
    return out;
  }

  // Pixels of the prompt box's colour in a plain corner of the box.
  int PromptPixels(int frame) const {
    return Count(Picture(frame), 480, 290, 560, 340, [](Color32 c) {
      return test_support::Near(c, {245, 237, 217, 255});
    });
  }

  test_support::FakePublisherServer server;
};

TEST_F(BackKeyCheckRun, TovarinAsksCommonThenExitAndThePromptGoesAfterAgreeing) {
  Play("BackKeyCheck", "backkey.input", 480, {220, 470}, {}, ADType::Tovarin);
  EXPECT_EQ(HostCalls({"ShowCommon", "ShowExit", "RateUs", "ExitGame"}),
            (std::vector<std::string>{"ShowCommon", "ShowExit", "RateUs"}));
  EXPECT_GT(PromptPixels(220), 3000) << "the fourth opening shows the prompt";
  EXPECT_EQ(PromptPixels(470), 0) << "faded out after agreeing";
  EXPECT_EQ(platform::Prefs::GetInt("MapLoadTime"), 4);
  EXPECT_EQ(platform::Prefs::GetInt("RateUs1Time"), 1);
  EXPECT_EQ(server.RequestsTo("/v1/api/CommentClick").size(), 0u) << "no overseas canvas here";
}

TEST_F(BackKeyCheckRun, AmberyClosesTheNativeAdvertFirstThenOpensTheFilledExitDialog) {
  Play("BackKeyCheck", "backkey_ambery.input", 160, {150}, {}, ADType::Ambery);
  EXPECT_EQ(HostCalls({"showNative", "closeNative", "HideBanner"}),
            (std::vector<std::string>{"showNative", "closeNative", "HideBanner"}))
      << "the dialog (which hides the banner) opens only at the second back key";
  int exitFetches = 0;
  for (const auto& r : server.RequestsTo("/port/api/appList"))
    exitFetches += r.Query("type") == "1";
  EXPECT_EQ(exitFetches, 1);
  // The tiles show the games' pictures (a colour band per game).
  const int pictured = Count(Picture(150), 460, 480, 1460, 820, [](Color32 c) {
    for (int i = 0; i < 8; ++i) {
      const auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
      if (test_support::Near(c, {channel(0.2f + 0.1f * i), channel(0.9f - 0.1f * i),
                                 channel(0.3f + 0.08f * i), 255}))
        return true;
    }
    return false;
  });
  EXPECT_GT(pictured, 1000) << "the exit dialog shows, filled";
}

}  // namespace
