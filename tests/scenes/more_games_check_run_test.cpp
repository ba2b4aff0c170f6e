// The more-games check scene (content/checks/host/more_games/more_games_check.cpp) played by the
// runner against the fake publisher server in this process with eight games of each kind: in Ambery
// the domestic group slid in with three games and the domestic exit dialog filled from its own
// fetch; in AmberyHaiWai both groups and the single tile, and the overseas exit dialog filled from
// the overseas list. The shots look like their references (tests/data/reference/more_games_*.png).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/promo_games.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using ADType = game::AdSeam::ADType;

class MoreGamesCheckRun : public test_support::RunnerTest {
 protected:
  MoreGamesCheckRun() : RunnerTest("more_games_check") {
    shotsOnly = true;
    publisherBase = statsBase = server.url();
    test_support::ServeEightGames(server);
  }
  test_support::FakePublisherServer server;
};

TEST_F(MoreGamesCheckRun, TheDomesticGroupSlidesInAndTheExitDialogOffersItsOwnFetch) {
  Play("MoreGamesCheck", "more_games.input", 320, {120, 300}, {}, ADType::Ambery);
  int exitFetches = 0;
  for (const auto& r : server.RequestsTo("/port/api/appList"))
    exitFetches += r.Query("type") == "1";
  EXPECT_EQ(exitFetches, 1);
  EXPECT_EQ(server.RequestsTo("/img/g0.png").size(), 0u) << "the installed game is not offered";
  test_support::ExpectLooksLikeReference(Shot(120), "more_games_start.png");
  test_support::ExpectLooksLikeReference(Shot(300), "more_games_exit.png");
}

TEST_F(MoreGamesCheckRun, OverseasBothGroupsSlideInAndTheExitDialogDrawsFromTheList) {
  Play("MoreGamesCheck", "more_games.input", 320, {120, 300}, {}, ADType::AmberyHaiWai);
  int exitFetches = 0;
  for (const auto& r : server.RequestsTo("/port/api/appList"))
    exitFetches += r.Query("type") == "1";
  EXPECT_EQ(exitFetches, 0) << "the overseas exit draws from the canvas's list";
  test_support::ExpectLooksLikeReference(Shot(120), "more_games_overseas_start.png");
  test_support::ExpectLooksLikeReference(Shot(300), "more_games_overseas_exit.png");
}

}  // namespace
