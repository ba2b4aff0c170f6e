// The tile check scene (content/checks/host/more_games/tile_check.cpp) played by the runner as the
// Ambery edition against the fake publisher server in this process, eight games of each kind with
// pictures of their own and "com.example.g0" installed: the domestic view with its pictures, a grid
// tile pressed (the store page of its game), the view closed, then the overseas panel. Both shots
// look like their references (tests/data/reference/tiles_domestic.png, tiles_overseas.png).
#include <gtest/gtest.h>

#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/scenes/promo_games.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class TileCheckRun : public test_support::RunnerTest {
 protected:
  TileCheckRun() : RunnerTest("tile_check") {
    shotsOnly = true;
    publisherBase = statsBase = server.url();
    test_support::ServeEightGames(server);
  }
  test_support::FakePublisherServer server;
};

TEST_F(TileCheckRun, TheDomesticViewOpensItsGameAndTheOverseasPanelSlidesIn) {
  Play("TileCheck", "tiles.input", 340, {150, 330}, {}, game::AdSeam::ADType::Ambery);
  EXPECT_EQ(log.Count("Host (desktop): onApp('market://details?id=com.example.g1')"), 1)
      << "the first grid tile: the first game of the second list";
  EXPECT_EQ(server.RequestsTo("/img/g0.png").size(), 0u) << "the installed game is not offered";
  test_support::ExpectLooksLikeReference(Shot(150), "tiles_domestic.png");
  test_support::ExpectLooksLikeReference(Shot(330), "tiles_overseas.png");
}

}  // namespace
